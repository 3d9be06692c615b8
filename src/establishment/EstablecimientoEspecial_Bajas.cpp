// The withdrawals list of a special-education school: its sections of special education only,
// with the type of education as its code.

#include "establishment/EstablecimientoEspecial.h"
#include "establishment/ListadosPeriodo.h"

ConsultaSql EstablecimientoEspecial::bajasAlumnos(const QString& f_desde, const QString& f_hasta)
{
    return bajasAlumnos_esp(f_desde, f_hasta);
}

ConsultaSql EstablecimientoEspecial::bajasAlumnos_esp(const QString& f_desde, const QString& f_hasta)
{
    // The shift is read with the section's type of education too: the same code and level
    // exist for common and special education, and each withdrawal must come out once.
    ConsultaSql consulta{
        "CREATE TABLE VER_BAJAS AS SELECT " + kColumnasBaja +
            ", SECCIONES.CT_TIPO_ED AS TIPO_EDUCACION, COD_NIVEL.DESCRIP AS NIVEL, ANIOS_ESTUDIO.ANIO_EST, "
            "COD_MODALIDAD.NOM_MODALIDAD, COD_TERMINALIDAD.NOM_TERMNALIDAD, COD_TURNOS.DESCRIP AS TURNO, "
            "SECCIONES.ID_SECCION, SECCIONES.CT_SECCION, SECCIONES.ANIO_LECTIVO FROM " +
            kAlumnoYSeccion +
            "INNER JOIN COD_NIVEL ON SECCIONES.CT_NIVEL = COD_NIVEL.CODIGO "
            "LEFT JOIN ANIOS_ESTUDIO ON SECCIONES.CT_ANO_ES = ANIOS_ESTUDIO.CT_ANO_ES "
            "AND SECCIONES.CT_TIPO_ED = ANIOS_ESTUDIO.CT_TIPO_ED AND SECCIONES.CT_NIVEL = ANIOS_ESTUDIO.CT_NIVEL "
            "LEFT JOIN COD_MODALIDAD ON SECCIONES.CT_MODAL = COD_MODALIDAD.COD_MODALIDAD "
            "AND SECCIONES.CT_NIVEL = COD_MODALIDAD.COD_NIVEL "
            "LEFT JOIN COD_TERMINALIDAD ON SECCIONES.COD_TERMINALIDAD = COD_TERMINALIDAD.COD_TERMINALIDAD "
            "AND SECCIONES.CT_MODAL = COD_TERMINALIDAD.COD_MODALIDAD "
            "INNER JOIN COD_TURNOS ON SECCIONES.CT_TURNO = COD_TURNOS.CODIGO "
            "AND SECCIONES.CT_NIVEL = COD_TURNOS.CT_NIVEL AND SECCIONES.CT_TIPO_ED = COD_TURNOS.CT_TIPO_ED",
        {}};
    filtrarBajas(consulta, Clave(), f_desde, f_hasta);
    consulta.sql += QStringLiteral(" AND SECCIONES.CT_TIPO_ED = 2");
    return consulta;
}
