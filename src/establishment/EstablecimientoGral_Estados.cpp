// The conditions of a type of education and level that the general part offers: the entry
// conditions a student may be inscribed with (annual states) and the end-of-year ones
// (promotion states). The branches build their lists from these.
#include "establishment/EstablecimientoGral.h"

namespace {

// Each of these pieces starts with " AND", so they can be chained in any order after a complete
// condition. The column carries its table's name because ESTADO has an ID_ESTADO too.
const QString kSinCondicionFinal =
    QStringLiteral(" AND ESTADOS_PROMOCION.ID_ESTADO <> 1 AND ESTADOS_PROMOCION.ID_ESTADO <> 2"
                   " AND ESTADOS_PROMOCION.ID_ESTADO <> 4 AND ESTADOS_PROMOCION.ID_ESTADO <> 10");
const QString kSinRepitencia =
    QStringLiteral(" AND ESTADOS_PROMOCION.ID_ESTADO <> 5 AND ESTADOS_PROMOCION.ID_ESTADO <> 6"
                   " AND ESTADOS_PROMOCION.ID_ESTADO <> 7");
const QString kSinCompensacion = QStringLiteral(" AND ESTADOS_PROMOCION.ID_ESTADO <> 80");

}  // namespace

// `filtro` is pasted into the SQL behind the two bound values, so it must start with " AND" and
// hold no placeholder of its own.
ConsultaSql listaAnual(qint32 tipoEducacion, qint32 nivel, const QString& filtro)
{
    return {"SELECT ESTADOS_ANUALES.CT_TIPO_ED, ESTADOS_ANUALES.CT_NIVEL, ESTADO.DESCR_ESTADO, "
            "ESTADOS_ANUALES.ID_ESTADO FROM ESTADO INNER JOIN ESTADOS_ANUALES "
            "ON ESTADO.ID_ESTADO = ESTADOS_ANUALES.ID_ESTADO "
            "WHERE ESTADOS_ANUALES.CT_TIPO_ED = ? AND ESTADOS_ANUALES.CT_NIVEL = ?" +
                filtro + " ORDER BY ESTADO.DESCR_ESTADO",
            {tipoEducacion, nivel}};
}

// The state's id comes third and its description fourth, the reverse of listaAnual, which matters
// to code reading by position. Unordered, the text ends in the condition and can still be
// extended.
ConsultaSql listaPromocion(qint32 tipoEducacion, qint32 nivel, const QString& filtro, bool ordenada)
{
    return {"SELECT ESTADOS_PROMOCION.CT_TIPO_ED, ESTADOS_PROMOCION.CT_NIVEL, ESTADOS_PROMOCION.ID_ESTADO, "
            "ESTADO.DESCR_ESTADO FROM ESTADOS_PROMOCION INNER JOIN ESTADO "
            "ON ESTADOS_PROMOCION.ID_ESTADO = ESTADO.ID_ESTADO "
            "WHERE ESTADOS_PROMOCION.CT_TIPO_ED = ? AND ESTADOS_PROMOCION.CT_NIVEL = ?" +
                filtro + (ordenada ? QStringLiteral(" ORDER BY ESTADO.DESCR_ESTADO") : QString()),
            {tipoEducacion, nivel}};
}

// ---- Entry conditions

ConsultaSql EstablecimientoGral::estadosAnuales(qint32 tipoEducacion, qint32 codigoNivel)
{
    return listaAnual(tipoEducacion, codigoNivel, " AND ESTADOS_ANUALES.ID_ESTADO <> 99");
}

// The two entry filters do not add up: 99 stays in this list, and 55, 56 and 58 stay in the one of
// estadosAnuales.
ConsultaSql EstablecimientoGral::estadosAnualesPrimerAnio(short tipoEducacion, qint32 codigoNivel)
{
    return listaAnual(tipoEducacion, codigoNivel,
                      " AND ESTADOS_ANUALES.ID_ESTADO <> 55 AND ESTADOS_ANUALES.ID_ESTADO <> 56 "
                      "AND ESTADOS_ANUALES.ID_ESTADO <> 58");
}

// ---- End-of-year conditions

ConsultaSql EstablecimientoGral::estadosPromocion(qint32 tipoEducacion, qint32 codigoNivel)
{
    // Of the states 1, 4, 5, 6 and 80, this leaves 5 and 80: kSinCondicionFinal drops 1 and 4, the
    // added text drops 6.
    return listaPromocion(tipoEducacion, codigoNivel,
                          kSinCondicionFinal +
                              " AND ESTADOS_PROMOCION.ID_ESTADO <> 6 AND ESTADOS_PROMOCION.ID_ESTADO <> 7");
}

ConsultaSql EstablecimientoGral::estadosPromocionUltimoAnio(qint32 tipoEducacion, qint32 codigoNivel)
{
    // 4 and 10 remain here, unlike in the ordinary list, while 5 is dropped; 80 remains in both.
    return listaPromocion(tipoEducacion, codigoNivel,
                          kSinRepitencia + " AND ESTADOS_PROMOCION.ID_ESTADO <> 1 AND ESTADOS_PROMOCION.ID_ESTADO <> 2");
}

ConsultaSql EstablecimientoGral::estadosPromocionFinal(qint32 tipoEducacion, qint32 codigoNivel)
{
    // 5, 6 and 7 all stay, though estadosPromocion drops the last two.
    return listaPromocion(tipoEducacion, codigoNivel, kSinCondicionFinal + kSinCompensacion);
}

ConsultaSql EstablecimientoGral::estadosPromocionFinalUltimoAnio(qint32 tipoEducacion, qint32 codigoNivel)
{
    // Here 1, 2, 4 and 10 stay: from 1, 4, 5, 6 and 80 the result is 1 and 4, where
    // estadosPromocionFinal gives 5 and 6.
    return listaPromocion(tipoEducacion, codigoNivel, kSinRepitencia + kSinCompensacion);
}
