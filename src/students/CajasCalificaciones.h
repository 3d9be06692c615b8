#pragma once

#include "students/CalificacionesEgb.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace ui {
class DataGrid;
class SqlQueryModel;
}

// The grade, observation and absence boxes of the grade windows, showing one row of the work
// table.
class CajasCalificaciones {
    // The absences typed that are a number the columns hold.
    InasistenciasTecleadas inasistenciasTecleadas() const;

public:
    // The seven grade boxes (tx_1Calif ... tx_final) with tx_observacion, and the three absence
    // boxes (tx_1Inas ... tx_3Inas), the latter in their own frame.
    void construir(QWidget* padre);

    QGroupBox* marcoNotas = nullptr;
    QGroupBox* marcoInasistencias = nullptr;
    std::array<QLineEdit*, 7> notas{};  // in the order of kMomentosCalificacion
    QPlainTextEdit* tx_observacion = nullptr;
    std::array<QLineEdit*, 3> inasistencias{};

    // Shows the row of the model (an out-of-range row empties the boxes).
    void mostrarFila(const ui::SqlQueryModel& modelo, int fila, bool conInasistencias);
    NotasMomentos leerNotas() const;
    QString observacion() const;
    // The absences typed; an empty box is 0. A value the column cannot hold shows an error
    // and gives nothing.
    std::optional<Inasistencias> leerInasistencias() const;
    // Writes the grades and observation typed onto the work-table row whose `columnaClave`
    // (id_area or id_inscripcion) is `clave`, as boxes bound to the row do; with
    // `conInasistencias`, the absences too (those that are not a number stay as they were).
    void volcarEnTablaTrabajo(const char* columnaClave, const QVariant& clave, bool conInasistencias) const;
    // Writes only the absences typed onto the rows whose `columnaClave` is `clave`.
    void volcarInasistencias(const char* columnaClave, const QVariant& clave) const;
    // Writes what was typed on row `fila` into the work table and reads the table again,
    // keeping the grid's current row; `cargando` is set meanwhile, so the row change this
    // causes is not taken for the user's. An error is shown and the boxes stay as they are.
    void volcarFila(ui::DataGrid& grilla, ui::SqlQueryModel& modelo, int fila, const char* columnaClave,
                    bool conInasistencias, bool& cargando) const;
    // The grid moved to another row: the row left is written first, then the boxes show the new one.
    void cambiarFila(ui::DataGrid& grilla, ui::SqlQueryModel& modelo, const char* columnaClave,
                     bool conInasistencias, int& filaActual, bool& cargando);
    // Grades and observation emptied, absences "0".
    void limpiar();
    void bloquear();
    // The boxes in tab order.
    QList<QWidget*> ordenTab() const;
};

// Absence and working-day boxes: digits, and the decimal comma when `conComa`.
void filtrarCantidad(QLineEdit* caja, bool conComa);
// The value of a quantity box: empty is 0; the comma is the decimal mark. Gives nothing after
// an error naming `campo` when the text is not a number from 0 to `maximo`.
std::optional<double> leerCantidad(const QLineEdit* caja, const QString& campo, double maximo, bool conComa);
// The number as the boxes show it ("2,5", "3").
QString textoCantidad(double valor);
// Asked before the boxes are emptied by "&Borrar datos".
bool confirmarBorrarDatos();
