/*
 * Keeps the one report control of the run and prints with it. Callers set the template name and
 * formulas on controlReporte(), then call imprimirReporte, which completes the set-up, prints,
 * clears the control and only then shows an error.
 */
#include "core/Reporte.h"

#include "core/ModuleMensajes.h"
#include "data/Contexto.h"
#include "data/Mdb.h"
#include "platform/shell/Paths.h"

#include <QCursor>
#include <QGuiApplication>
#include <QStringList>
#include <exception>

namespace {

std::shared_ptr<report::ReportControl>& servicio()
{
    static std::shared_ptr<report::ReportControl> control;
    return control;
}

}  // namespace

void asignarControlReporte(std::shared_ptr<report::ReportControl> control)
{
    if (!servicio())
        servicio() = std::move(control);
}

report::ReportControl& controlReporte()
{
    // A control made here counts as the first one: asignarControlReporte ignores whatever comes
    // later.
    if (!servicio())
        servicio() = std::make_shared<report::ReportControl>();
    return *servicio();
}

QString rutaPlantillaReporte(const QString& carpeta, const QString& nombre)
{
    // Empty parts are dropped, so "VAZIzoZ\" gives one folder and a trailing separator adds
    // nothing.
    QStringList partes = QString(carpeta).replace('\\', '/').split('/', Qt::SkipEmptyParts);
    if (partes.isEmpty())
        partes << "Rpts";
    QString ruta = retornarCarpetaBase();
    for (const QString& parte : partes)
        ruta = shell::resolveCaseInsensitive(ruta, parte);
    return shell::resolveCaseInsensitive(ruta, nombre);
}

void imprimirReporte(const QString& carpeta)
{
    report::ReportControl& control = controlReporte();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The box is shown once the pointer is back to normal.
    QString error;
    QString errorEjecucion;
    try {
        control.setDestination(report::Destination::Window);
        control.setWindowState(0);
        control.setDataSource(&baseDatos());
        control.setPrintDate(hoy());
        // The bare name set by the caller becomes a full path here; limpiarReporte empties it
        // afterwards, so it must be set again before each print.
        control.setReportFileName(rutaPlantillaReporte(carpeta, control.reportFileName()));
        const int codigo = control.printReport();
        if (codigo != 0)
            error = "Error: " + QString::number(codigo) + " de crystalreport." + control.lastErrorText() + " ";
    } catch (const db::DbError& e) {
        errorEjecucion = e.text();
    } catch (const std::exception& e) {
        errorEjecucion = QString::fromStdString(e.what());
    }
    // Reached after a caught exception too, so each override cursor is matched by one restore.
    QGuiApplication::restoreOverrideCursor();
    // The control lets go of the database: it may be closed before the next print.
    control.setDataSource(nullptr);
    limpiarReporte();
    if (!error.isEmpty())
        mostrarError(error);
    if (!errorEjecucion.isEmpty())
        mostrarMensaje(errorEjecucion, ui::MessageIcon::Critical, "Reporte");
}

// Destination, window state and print date stay as they are, since imprimirReporte sets them on
// every print.
void limpiarReporte()
{
    report::ReportControl& control = controlReporte();
    for (int i = 0; i < report::ReportControl::FormulaCount; ++i)
        control.setFormula(i, QString());
    control.setSelectionFormula(QString());
    control.setReportFileName(QString());
    control.setWindowTitle(QString());
}
