/*
 * Answers two queries through inherited members: the study years for editing are the ordinary
 * ones, and promotion passes its own condition and the destination year to sqlSecciones.
 */
#include "establishment/EstablecimientoBS.h"

#include "data/mod_Variables.h"
#include "establishment/ListaSecciones.h"

ConsultaSql EstablecimientoBS::aniosEstudioModif(qint32 lNivel)
{
    return aniosEstudio(lNivel);
}

ConsultaSql EstablecimientoBS::sqlSeccionesPromocionES(qint32 codigoNivel, short idEstado, short anioEstudioActual)
{
    return sqlSecciones(condicionPromocionSecundariaBasica(codigoNivel, idEstado, anioEstudioActual),
                        retornarAnioDestino());
}
