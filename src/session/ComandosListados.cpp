/*
 * Prints the attendance sheet of a section picked by the user. The work table PLANILLA_ASISTENCIAS
 * links the steps: it is dropped, built again for the chosen section and counted before the report
 * is set up.
 */
#include "session/ComandosListados.h"

#include "core/ModuleMensajes.h"
#include "core/Reporte.h"
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "abridores/AbridoresSecciones.h"
#include "session/F_MENU_PPAL.h"


void imprimirPlanillaAsistencia()
{
    // Dropped before the picker opens, so cancelling leaves no table from an earlier run.
    if (existeTabla(QStringLiteral("PLANILLA_ASISTENCIAS")))
        baseDatos().execute(QStringLiteral("DROP TABLE PLANILLA_ASISTENCIAS"));
    const std::optional<SeccionElegida> eleccion = abridoresSecciones().F_SELECCIONAR_SECCIONES.abrir(false, -1);
    if (!eleccion)
        return;
    Establecimiento& e = establecimientoActual();
    e.planillaAsistencias(eleccion->idSeccion);
    // Tested before the report control is touched, so an empty section leaves its formulas alone.
    if (contarRegistros(QStringLiteral("PLANILLA_ASISTENCIAS")) == 0) {
        mostrarInformacion(QStringLiteral("No hay alumnos inscriptos."));
        return;
    }
    report::ReportControl& control = controlReporte();
    const QStringList seccion = formulasSeccionPlanilla(eleccion->caracteristica);
    control.setFormula(0, "establecimiento = '" + e.Nombre() + "'");
    control.setFormula(1, "anio_Lectivo = '" + QString::number(retornarAnioLectivo()) + "'");
    // value() gives an empty string when the list is shorter, where at() would assert.
    control.setFormula(2, seccion.value(0));
    control.setFormula(3, seccion.value(1));
    control.setReportFileName(QStringLiteral("planilla_asistencia.rpt"));
    imprimirReporte(QString());
}
