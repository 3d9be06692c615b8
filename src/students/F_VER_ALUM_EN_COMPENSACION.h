#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
namespace ui {
class DataGrid;
class SqlQueryModel;
}  // namespace ui

// The students of the school and working year whose open state is 80 (in compensation), with
// a surname finder, their condition and the compensation movement.
class F_VER_ALUM_EN_COMPENSACION : public QDialog {
    Q_OBJECT

public:
    explicit F_VER_ALUM_EN_COMPENSACION(QWidget* parent = nullptr);

    void mostrar();

    QLineEdit* TX_NOM_ESC = nullptr;
    QLineEdit* TX_ANIO_LECTIVO = nullptr;
    QLineEdit* TX_BUSCAR = nullptr;
    ui::SqlQueryModel* Dt_egresados = nullptr;
    ui::DataGrid* DBG_EGRESADOS = nullptr;
    QPushButton* BTN_ACEPTAR = nullptr;
    QPushButton* BTN_PROMOCIONAR = nullptr;
    QPushButton* BTN_CANCELAR = nullptr;

private:
    void cargar();
    void buscar(const QString& texto);
    void abrirCondicion();
    void moverAlumno();
};
