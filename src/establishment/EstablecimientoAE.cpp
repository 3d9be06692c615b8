/*
 * Builds the branch's code-table queries as finished text and leaves the second member of
 * ConsultaSql empty; the only caller values joined in are integers, written as digits by
 * QString::number.
 */
#include "establishment/EstablecimientoAE.h"

ConsultaSql EstablecimientoAE::nivelesCursados(qint32 nivel)
{
    return {"Select * from anios_estudio where ct_tipo_ed = 4 and ct_nivel = " + QString::number(nivel) +
                " Order by anio_est",
            {}};
}

ConsultaSql EstablecimientoAE::lugares(qint32)
{
    // The level argument goes unused: the list is places 1 and 3 whatever is passed.
    return {"Select * from COD_LUGAR_CLASE where cod_lugar in (1,3) Order by desc_lugar", {}};
}

ConsultaSql EstablecimientoAE::areas()
{
    return {"Select * from COD_Modalidad where cod_nivel = 37 Order by nom_modalidad COLLATE ESPANOL", {}};
}

ConsultaSql EstablecimientoAE::disciplinas(qint32 Area)
{
    return {"Select * from COD_terminalidad where cod_modalidad = " + QString::number(Area) +
                " Order by nom_termnalidad COLLATE ESPANOL",
            {}};
}
