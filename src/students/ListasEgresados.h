#pragma once

#include "data/ConsultaSql.h"

#include <QDialog>
#include <QList>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
namespace ui {
class DataGrid;
class SqlQueryModel;
}  // namespace ui

// What the lists of graduates and of students in compensation share.

// Reads the list again, keeping the current row when it is still there (else the first one),
// and enables the buttons only when the list has rows.
void cargarListaAlumnos(ui::SqlQueryModel& modelo, ui::DataGrid& grilla, const ConsultaSql& consulta,
                        const QList<QPushButton*>& botones);
// The condition of the row's student in graduate mode (the establishment's window).
void abrirCondicionFila(const ui::SqlQueryModel& modelo, int fila);
// Undoes the graduation of the row's student once the user agrees, in one transaction; true
// when it was undone.
bool eliminarEgresoFila(const ui::SqlQueryModel& modelo, int fila);

// A list of graduates of the school and working year (states 1 and 2, or 4) with the undoing
// of a graduation; the list is read again after every action.
class ListaEgresados : public QDialog {
    Q_OBJECT

public:
    void mostrar();

    QLineEdit* TX_NOM_ESC = nullptr;
    QLineEdit* TX_ANIO_LECTIVO = nullptr;
    ui::SqlQueryModel* Dt_egresados = nullptr;
    ui::DataGrid* DBG_EGRESADOS = nullptr;
    QPushButton* BTN_ELIMINAR_EGRESO = nullptr;
    QPushButton* BTN_CANCELAR = nullptr;
    QPushButton* BTN_AYUDA = nullptr;

protected:
    ListaEgresados(const char* nombre, const QString& titulo, const QString& ayuda, bool conAreasPendientes,
                   QWidget* parent);
    // A button of the list's own, before "Eliminar egreso" on screen and in the Tab chain; like
    // it, enabled only while the list has rows.
    QPushButton* agregarBoton(const char* nombre, const QString& titulo);
    void cargar();

private:
    bool conAreasPendientes_;
    QHBoxLayout* botones_ = nullptr;
    QList<QPushButton*> conFilas_;
};
