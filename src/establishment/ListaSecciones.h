#pragma once

#include "data/ConsultaSql.h"
#include "establishment/ProtocoloEstablecimiento.h"

#include <QString>

// The query of a school's sections in a school year, as each class lists them: its columns and
// descriptions, the state of the section, an extra condition and the sort. Inicial, EGB, BS and
// EGBA list them as the general part does.
bool tieneListaSeccionesPropia(ClaseEstablecimiento clase);

// condicionWhere: an extra SQL condition or ""; bajas: the dropped sections instead of the live
// ones; sCampo: the grid column to sort by first ("" none); iOrden: 0 ascending, else descending.
ConsultaSql construirSqlSecciones(ClaseEstablecimiento clase, const QString& clave, const QString& condicionWhere,
                                  short anioLectivo, bool bajas, const QString& sCampo, short iOrden);

// The conditions that the fixed-purpose lists add to the class's list. One section's takes its id
// as a parameter after the school's key, so its text is the same for every section.
QString condicionUnaSeccion(ClaseEstablecimiento clase);
QString condicionReubicar(ClaseEstablecimiento clase, qint32 idSeccion);
// The target sections of a student of level N and study year E who leaves the year with state
// idEstado; "" for every live section.
QString condicionPromocion(ClaseEstablecimiento clase, qint32 codigoNivel, short idEstado, short anioEstudio,
                           short ciclo, short modalidad);
QString condicionPromocionSecundariaBasica(qint32 codigoNivel, short idEstado, short anioEstudio);
