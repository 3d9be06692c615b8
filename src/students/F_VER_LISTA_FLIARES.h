#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DataGrid;
class SqlQueryModel;
}  // namespace ui

// Every recorded family member or tutor, by surname and name. Typing a surname's beginning
// moves to the first tutor whose surname begins with it; the chosen tutor comes back through
// seleccionarTutor, raised just before the list closes. Closing it without a choice raises
// nothing.
class F_VER_LISTA_FLIARES : public QDialog {
    Q_OBJECT
public:
    explicit F_VER_LISTA_FLIARES(QWidget* parent = nullptr);

    void abrir();

signals:
    void seleccionarTutor(const QString& tipo_doc, const QString& nro_doc, const QString& apellido,
                          const QString& nombre);

private:
    void TX_BUSCAR_Change();
    void BTN_asignar_fliar_Click();

    QLineEdit* TX_BUSCAR = nullptr;
    ui::SqlQueryModel* Dt_tutores = nullptr;
    ui::DataGrid* DBG_lista_familiares = nullptr;
    QLabel* L_RESULTADO = nullptr;
    QPushButton* BTN_asignar_fliar = nullptr;
    QPushButton* BTN_CERRAR = nullptr;
};
