/*
 * Prepares and prints the student report of one section. The work tables, the students and the
 * formulas are set up in one guarded step under a wait cursor, and printing starts once that step
 * has returned. The report control and the current establishment come from global accessors, so
 * their state outlives a call.
 */
#include "sections/ImpresionSecciones.h"

#include "core/Mdb_TolkReportes.h"
#include "core/Reporte.h"
#include "establishment/EstablecimientoActual.h"

#include <QCursor>
#include <QGuiApplication>
#include <functional>

namespace {

constexpr int kLargoDescripcion = 150;
constexpr int kPrimeraFormulaDescripcion = 7;

IdentidadEstablecimiento identidadActual()
{
    Establecimiento& e = establecimientoActual();
    // Matched to the fields by position, so the order must follow IdentidadEstablecimiento.
    return {e.Clave(), e.Nombre(), e.distrito(), e.localidad(), e.numero(), e.Rama()};
}

// Builds the print's data and formulas; a step that fails empties the control before the
// error goes on, so the next print never inherits half of this one.
void prepararReporte(const std::function<void()>& preparar)
{
    // Override cursors stack up, so each way out restores this one exactly once.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        preparar();
    } catch (...) {
        QGuiApplication::restoreOverrideCursor();
        limpiarReporte();
        throw;
    }
    QGuiApplication::restoreOverrideCursor();
}

}  // namespace

QStringList formulasCaracteristicasSeccion(const QString& descripcion)
{
    const QString primera = QStringLiteral("FCaracteristicasSeccion='");
    const QString segunda = QStringLiteral("FCaracteristicasSeccion1='");
    if (descripcion.size() <= kLargoDescripcion)
        return {primera + descripcion + '\''};
    // With 160 characters and a blank at index 155, the cut is 156: the first formula keeps 156
    // characters, blank included, and the second gets the last 4. A blank at index 150 itself
    // opens the second formula.
    int corte = kLargoDescripcion;
    if (descripcion.at(kLargoDescripcion) != ' ') {
        const int blanco = descripcion.indexOf(' ', kLargoDescripcion + 1);
        corte = blanco >= 0 ? blanco + 1 : descripcion.size();
    }
    return {primera + descripcion.left(corte) + '\'', segunda + descripcion.mid(corte) + '\''};
}

void imprimirSeccion(qint32 idSeccion, const QString& descripcion)
{
    Establecimiento& e = establecimientoActual();
    prepararReporte([&] {
        e.CrearTabla_SintesisDeSeccion();
        imprimirAlumnosSeccion(idSeccion, e.Clave(), e.ConsultaAlumnosSeccion());
        asignarFormulasEstablecimiento(identidadActual());
        const QStringList formulas = formulasCaracteristicasSeccion(descripcion);
        for (int i = 0; i < formulas.size(); ++i)
            controlReporte().setFormula(kPrimeraFormulaDescripcion + i, formulas.at(i));
        e.ReporteSeccion();
    });
    // Runs outside the guarded step, so the cursor is normal again and an error here does not
    // empty the control.
    imprimirReporte(QString());
}
