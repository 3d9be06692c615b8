#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
namespace ui {
class DataGrid;
class SqlQueryModel;
}  // namespace ui

// The definitive graduates of the school and working year, with the undoing of a graduation.
class F_VER_EGRESADOS_DEFINITIVOS : public QDialog {
    Q_OBJECT

public:
    explicit F_VER_EGRESADOS_DEFINITIVOS(QWidget* parent = nullptr);

    void mostrar();

    QLineEdit* TX_NOM_ESC = nullptr;
    QLineEdit* TX_ANIO_LECTIVO = nullptr;
    ui::SqlQueryModel* Dt_egresados = nullptr;
    ui::DataGrid* DBG_EGRESADOS = nullptr;
    QPushButton* BTN_ELIMINAR_EGRESO = nullptr;
    QPushButton* BTN_CANCELAR = nullptr;
    QPushButton* BTN_AYUDA = nullptr;

private:
    void cargar();
    void eliminarEgreso();
};
