// The branches' student listings and their new inscriptions of a period: the general part's,
// but for the branches that write their own texts.
#include "establishment/EstablecimientoRama.h"

#include "data/mod_Variables.h"
#include "establishment/EstablecimientoGral.h"
#include "establishment/ListadosAlumnos.h"
#include "establishment/RasgosRama.h"

namespace {

// The aesthetic-education and CEC branches write their own texts, with the cycle's year of study.
bool listaPorCiclo(ClaseEstablecimiento clase)
{
    return contiene(kListasPorCiclo, clase);
}

}  // namespace

// This and the three listings below differ only in the ListadoAlumnos value: classes outside
// kListasPorCiclo get the base class's query, the others one for this school, the given section
// and the year that retornarAnioLectivo() gives at the time of the call.
ConsultaSql EstablecimientoRama::alumnoTutores(qint32 idSeccion)
{
    if (!listaPorCiclo(clase()))
        return Establecimiento::alumnoTutores(idSeccion);
    return consultaListadoAlumnos(ListadoAlumnos::Tutores, Clave(), retornarAnioLectivo(), idSeccion, true);
}

ConsultaSql EstablecimientoRama::alumnoOtrosDatos(qint32 idSeccion)
{
    if (!listaPorCiclo(clase()))
        return Establecimiento::alumnoOtrosDatos(idSeccion);
    return consultaListadoAlumnos(ListadoAlumnos::OtrosDatos, Clave(), retornarAnioLectivo(), idSeccion, true);
}

ConsultaSql EstablecimientoRama::alumnoSalud(qint32 idSeccion)
{
    if (!listaPorCiclo(clase()))
        return Establecimiento::alumnoSalud(idSeccion);
    return consultaListadoAlumnos(ListadoAlumnos::Salud, Clave(), retornarAnioLectivo(), idSeccion, true);
}

ConsultaSql EstablecimientoRama::alumnoSae(qint32 idSeccion)
{
    if (!listaPorCiclo(clase()))
        return Establecimiento::alumnoSae(idSeccion);
    return consultaListadoAlumnos(ListadoAlumnos::Sae, Clave(), retornarAnioLectivo(), idSeccion, true);
}

namespace {

bool conRepitencia(ClaseEstablecimiento clase)
{
    using C = ClaseEstablecimiento;
    // One test decides both the query of nuevasInscripciones and the report file of
    // reporteNuevasInscripciones. Keep it shared: if the two chose apart, a report could be fed by
    // the query meant for the other.
    return clase == C::EGB || clase == C::BS || clase == C::Polimodal || clase == C::CENS;
}

}  // namespace

ConsultaSql EstablecimientoRama::nuevasInscripciones(const QString& f_desde, const QString& f_hasta)
{
    // EGB, for example, takes the query with repetition here and the matching con_repitencia file
    // below, while EGBA takes the other pair.
    EstablecimientoGral& g = gral();
    return conRepitencia(clase()) ? g.nuevasInscripciones_ConRepitencia(f_desde, f_hasta)
                                  : g.nuevasInscripciones_SinRepitencia(f_desde, f_hasta);
}

QString EstablecimientoRama::reporteNuevasInscripciones()
{
    return conRepitencia(clase()) ? QStringLiteral("rpt_ver_alumnos_con_repitencia_ad.rpt")
                                  : QStringLiteral("rpt_ver_alumnos_sin_repitencia_ad.rpt");
}
