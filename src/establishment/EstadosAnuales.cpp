// The entry conditions a student may be inscribed with: the annual states of the type of
// education and level, as each branch offers them for the first year and the others.
#include "establishment/EstablecimientoGral.h"
#include "establishment/EstablecimientoRama.h"

namespace {

using C = ClaseEstablecimiento;

// filtro is joined to the SQL as it stands, so it must be fixed text that begins with " AND"; type
// and level travel as parameters, in the order of the two question marks.
ConsultaSql listaAnual(qint32 tipoEducacion, qint32 nivel, const QString& filtro = {})
{
    return {"SELECT ESTADOS_ANUALES.CT_TIPO_ED, ESTADOS_ANUALES.CT_NIVEL, ESTADO.DESCR_ESTADO, "
            "ESTADOS_ANUALES.ID_ESTADO FROM ESTADO INNER JOIN ESTADOS_ANUALES "
            "ON ESTADO.ID_ESTADO = ESTADOS_ANUALES.ID_ESTADO "
            "WHERE ESTADOS_ANUALES.CT_TIPO_ED = ? AND ESTADOS_ANUALES.CT_NIVEL = ?" +
                filtro + " ORDER BY ESTADO.DESCR_ESTADO",
            {tipoEducacion, nivel}};
}

}  // namespace

ConsultaSql EstablecimientoGral::estadosAnuales(qint32 tipoEducacion, qint32 codigoNivel)
{
    // State 99 is withheld here but not in the first-year list, which leaves out 55, 56 and 58
    // instead.
    return listaAnual(tipoEducacion, codigoNivel, " AND ESTADOS_ANUALES.ID_ESTADO <> 99");
}

ConsultaSql EstablecimientoGral::estadosAnualesPrimerAnio(short tipoEducacion, qint32 codigoNivel)
{
    return listaAnual(tipoEducacion, codigoNivel,
                      " AND ESTADOS_ANUALES.ID_ESTADO <> 55 AND ESTADOS_ANUALES.ID_ESTADO <> 56 "
                      "AND ESTADOS_ANUALES.ID_ESTADO <> 58");
}

ConsultaSql EstablecimientoRama::estadosAnuales(qint32 codigoNivel, qint32 anioEstudio)
{
    const qint32 tipo = tipoEducacion().toInt();
    const C c = clase();
    // These cases leave before the year is considered, so they get the full list in the first year
    // too. Polimodal does so for level 45 alone; its level 7 goes on to the tests below.
    if (c == C::AE || c == C::FP || c == C::FC || c == C::Especial || (c == C::Polimodal && codigoNivel == 45) ||
        (c == C::AA && codigoNivel == 38))
        return listaAnual(tipo, codigoNivel);
    const bool primero = anioEstudio == gral().primeranio(tipo, codigoNivel);
    if (primero)
        return gral().estadosAnualesPrimerAnio(static_cast<short>(tipo), codigoNivel);
    // Reached after the first year only: Inicial and CEC then see all states, the remaining
    // classes lose 99.
    if (c == C::Inicial || c == C::CEC)
        return listaAnual(tipo, codigoNivel);
    return gral().estadosAnuales(tipo, codigoNivel);
}
