#include "history/ImpresionHistorico.h"

#include "core/CursorEspera.h"
#include "core/Mdb_TolkReportes.h"
#include "core/Reporte.h"
#include "data/AnioHistorico.h"
#include "data/Mdb.h"
#include "data/consultasHistorico.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Value.h"
#include "sections/ImpresionSecciones.h"

namespace {

// Formulas 0 to 6 of the school, the year being the one shown.
void asignarFormulasHistorico()
{
    Establecimiento& e = establecimientoActual();
    asignarFormulasEstablecimiento({e.Clave(), e.Nombre(), e.distrito(), e.localidad(), e.numero(), e.Rama()});
    controlReporte().setFormula(5, "FAnioLectivo='" + QString::number(retornarAnioHistorico()) + "'");
}

// Builds the print's tables and formulas; a step that fails empties the control before the
// error goes on, so the next print never inherits half of this one.
void preparar(const std::function<void()>& pasos)
{
    const CursorEspera espera;
    try {
        pasos();
    } catch (...) {
        limpiarReporte();
        throw;
    }
}

}  // namespace

void imprimirSeccionHistorico(qint32 idSeccion, const QString& descripcion)
{
    preparar([&] {
        Establecimiento& e = establecimientoActual();
        crearTablaRptAlumnos(idSeccion, retornarAnioHistorico());
        asignarFormulasHistorico();
        report::ReportControl& control = controlReporte();
        const QStringList caracteristicas = formulasCaracteristicasSeccion(descripcion);
        for (int i = 0; i < caracteristicas.size(); ++i)
            control.setFormula(7 + i, caracteristicas.at(i));
        const QVariant tipo =
            baseDatos().scalar("SELECT DESCRIP FROM COD_TIPO_ED WHERE CODIGO = ?", {e.tipoEducacion().toInt()});
        control.setFormula(9, "FTipoEducacion='" + db::toText(tipo) + "'");
        control.setReportFileName(QStringLiteral("alumnoseccion_historico.rpt"));
    });
    imprimirReporte(QString());
}

void imprimirSintesisHistorico()
{
    preparar([] {
        Establecimiento& e = establecimientoActual();
        e.CrearTabla_SintesisDeSeccionH();
        asignarFormulasHistorico();
        e.ReporteSintesis_historico();
    });
    imprimirReporte(QString());
}
