#include "establishment/EstablecimientoGral.h"

// The modalities of a level; TTP takes no part.
ConsultaSql EstablecimientoGral::Modalidades(qint32 codigoNivel, bool)
{
    return {"SELECT COD_MODALIDAD.COD_NIVEL, COD_MODALIDAD.COD_MODALIDAD, COD_MODALIDAD.NOM_MODALIDAD "
            "FROM COD_MODALIDAD WHERE COD_MODALIDAD.COD_NIVEL = ? ORDER BY COD_MODALIDAD.NOM_MODALIDAD COLLATE ESPANOL",
            {codigoNivel}};
}

// With TTP, the technical-professional paths and "OTRA"; without, the plain terminalities.
ConsultaSql EstablecimientoGral::Terminalidades(qint32 codigoModalidad, bool TTP)
{
    return {QString("SELECT * FROM COD_TERMINALIDAD WHERE COD_MODALIDAD = ?") +
                (TTP ? " AND (COD_TERMINALIDAD.TIPO_TERMINALIDAD=1 OR COD_TERMINALIDAD.COD_TERMINALIDAD=99999)"
                     : " AND (COD_TERMINALIDAD.TIPO_TERMINALIDAD IS NULL)") +
                " ORDER BY NOM_TERMNALIDAD COLLATE ESPANOL",
            {codigoModalidad}};
}

// The other terminalities already typed in the school's sections of the modality, of every year
// and dropped sections too; an empty text is no terminality.
ConsultaSql EstablecimientoGral::OtrasTerminalidades(qint32 codigoModalidad)
{
    return {"SELECT DISTINCT SECCIONES.OTRA_TERM, SECCIONES.CT_MODAL FROM SECCIONES "
            "WHERE SECCIONES.OTRA_TERM IS NOT NULL AND SECCIONES.OTRA_TERM <> '' AND SECCIONES.CLAVE = ? "
            "AND SECCIONES.CT_MODAL = ?",
            {Clave(), codigoModalidad}};
}
