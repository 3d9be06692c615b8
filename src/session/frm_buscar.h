#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
class SqlQueryModel;
}  // namespace ui

// The picker of schools: searches the establishment master by district, dependency,
// branch, organisation type, name, key and number, and hands the chosen school's key back
// through ClaveSeleccionada. Each caller creates its own, opens it and releases it.
class frm_buscar : public QDialog {
    Q_OBJECT
public:
    explicit frm_buscar(QWidget* parent = nullptr);

    // Shows the picker modally.
    void abrir();
    // The same with "&Nuevo" enabled, so that a new school can be created from it.
    void AbrirNuevoEst();
    // Only the branches "B" and "M" are offered, "B" chosen; "&Limpiar" goes back to "B".
    void abrirPaseABS();

signals:
    // The key of the chosen school, raised before the picker closes.
    void ClaveSeleccionada(const QString& clave);

private:
    void DBCRama_Click();
    void BTN_BUSCAR_Click();
    void BTN_LIMPIAR_Click();
    void BTN_NUEVO_Click();
    void BTN_SELECCIONAR_Click();
    void ejecutar(void (frm_buscar::*manejador)());

    bool modoPaseABS_ = false;
    ui::SqlQueryModel* resultado_ = nullptr;
    QComboBox* DBCDistrito = nullptr;
    QComboBox* DBCDependencia = nullptr;
    QComboBox* DBCRama = nullptr;
    QComboBox* DBCTOrganizacion = nullptr;
    QLineEdit* txtNombre = nullptr;
    QLineEdit* txtClave = nullptr;
    QLineEdit* txtNumeroEstablecimiento = nullptr;
    ui::DataGrid* DBGListado = nullptr;
    QLabel* lblestab = nullptr;
    QPushButton* BTN_BUSCAR = nullptr;
    QPushButton* BTN_LIMPIAR = nullptr;
    QPushButton* BTN_NUEVO = nullptr;
    QPushButton* BTN_SELECCIONAR = nullptr;
    QPushButton* BTN_CERRAR = nullptr;
};
