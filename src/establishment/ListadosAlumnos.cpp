/*
 * Composes the SQL text of the student listings without running it. The constants hold column
 * lists and join chains, and consultaListadoAlumnos puts them together: a listing chooses its own
 * columns and joins, tablasSeccionListado adds the lookup tables that describe the section, and
 * the filter values go along as positional parameters. The pieces are joined as plain text, so
 * their edges matter: column lists have no comma at either end, while table chains end with a
 * space and can be followed directly by another join or by WHERE.
 */
#include "establishment/ListadosAlumnos.h"

#include "data/mod_Variables.h"

const QString kColumnasAlumnoListado = QStringLiteral(
    "M.NOMBRE AS ESTABLECIMIENTO, ALUMNO.NOMBRES, ALUMNO.APELLIDOS, ALUMNO.TIPO_DOC, ALUMNO.NRO_DOC, "
    "ALUMNO.SEXO, ALUMNO.FECHA_NAC, ALUMNO.NACIONALIDAD, ALUMNO.LUGAR_NAC, ALUMNO.LENGUA_HABLADA, "
    "ALUMNO.DOMI1_CALLE, ALUMNO.DOMI1_NRO, ALUMNO.DOMI1_PISO, ALUMNO.DOMI1_TORRE, ALUMNO.DOMI1_DPTO, "
    "ALUMNO.TELEFONO1, ALUMNO.CANT_HNOS, ALUMNO.EMAIL, ALUMNO.COD_POSTAL, ALUMNO.LOCALIDAD");

// TUTOR and ALUMNO share column names such as TIPO_DOC, NRO_DOC and LOCALIDAD; the aliases keep
// them apart in the created table. NIVEL_INSTRUC must be joined as well as TUTOR.
const QString kColumnasTutorListado = QStringLiteral(
    "TUTOR.TIPO_DOC AS TIPO_DOC_TUTOR, TUTOR.NRO_DOC AS NRO_DOC_TUTOR, TUTOR.APELLIDO AS APELLIDO_TUTOR, "
    "TUTOR.NOMBRE AS NOMBRE_TUTOR, TUTOR.NACIONALIDAD AS NACIONALIDAD_TUTOR, TUTOR.OCUPACION, "
    "TUTOR.DOMI_CALLE AS CALLE_TUTOR, TUTOR.DOMI_NRO AS NRO_TUTOR, TUTOR.DOMI_PISO AS PISO_TUTOR, "
    "TUTOR.DOMI_TORRE AS TORRE_TUTOR, TUTOR.DOMI_DPTO AS DPTO_TUTOR, TUTOR.TELEFONO AS TELEFONO_TUTOR, "
    "TUTOR.COD_POSTAL AS COD_POSTAL_TUTOR, TUTOR.LOCALIDAD AS LOCALIDAD_TUTOR, "
    "NIVEL_INSTRUC.DESC_NIVEL_INSTRUC AS NIVEL_TUTOR, TUTOR.VIVE_CON");

// The tutor listing searches this text for "INSCRIPCIONES.FECHA_BAJA, " to insert its relationship
// column. If that spelling changes or the date becomes the last column, nothing is inserted and no
// error appears.
const QString kColumnasSeccionListado = QStringLiteral(
    "COD_NIVEL.DESCRIP AS NIVEL, COD_TIPO_ED.DESCRIP AS TIPO_ED, SECCIONES.CT_SECCION, SECCIONES.ARTIC_EXTEN, "
    "ANIOS_ESTUDIO.ANIO_EST, COD_TURNOS.DESCRIP AS TURNO, TIPSECC.DESCTIPSEC AS TIPO_SECCION, "
    "COD_LUGAR_CLASE.DESC_LUGAR, INSCRIPCIONES.FECHA_BAJA, COD_MODALIDAD.NOM_MODALIDAD, "
    "COD_TERMINALIDAD.NOM_TERMNALIDAD");

// CROSS JOIN keeps the school's inscriptions first: the students of other schools are not read.
const QString kTablasAlumnoListado = QStringLiteral(
    "INSCRIPCIONES CROSS JOIN ALUMNO ON ALUMNO.TIPO_DOC = INSCRIPCIONES.TIPO_DOC "
    "AND ALUMNO.NRO_DOC = INSCRIPCIONES.NRO_DOC "
    "INNER JOIN \"MAESTRO ESTABLECIMIENTOS\" AS M ON INSCRIPCIONES.CLAVE = M.CLAVE ");

namespace {

// Starts at JOIN so that the user of the text can put INNER or LEFT before it.
const QString kSeccion = QStringLiteral(
    "JOIN SECCIONES ON INSCRIPCIONES.ID_SECCION = SECCIONES.ID_SECCION "
    "AND INSCRIPCIONES.CLAVE = SECCIONES.CLAVE AND INSCRIPCIONES.ANIO_LECTIVO = SECCIONES.ANIO_LECTIVO ");

}  // namespace

// With left joins throughout, a section whose code has no match in a lookup table keeps its rows,
// with that description null.
QString tablasSeccionListado(bool porCiclo)
{
    // The parentheses keep the OR inside the AND chain; without them the type and level conditions
    // would each bind to one alternative only. By cycle, a section with CT_ANO_ES 0 and CODCICLO 2
    // also matches the year row 2 of its type and level.
    const QString anio = porCiclo ? QStringLiteral("(SECCIONES.CT_ANO_ES = ANIOS_ESTUDIO.CT_ANO_ES "
                                                   "OR SECCIONES.CODCICLO = ANIOS_ESTUDIO.CT_ANO_ES)")
                                  : QStringLiteral("SECCIONES.CT_ANO_ES = ANIOS_ESTUDIO.CT_ANO_ES");
    return "LEFT JOIN ANIOS_ESTUDIO ON SECCIONES.CT_TIPO_ED = ANIOS_ESTUDIO.CT_TIPO_ED AND " + anio +
           " AND SECCIONES.CT_NIVEL = ANIOS_ESTUDIO.CT_NIVEL "
           "LEFT JOIN COD_TURNOS ON SECCIONES.CT_TIPO_ED = COD_TURNOS.CT_TIPO_ED "
           "AND SECCIONES.CT_NIVEL = COD_TURNOS.CT_NIVEL AND SECCIONES.CT_TURNO = COD_TURNOS.CODIGO "
           "LEFT JOIN TIPSECC ON SECCIONES.CT_TIPO_ED = TIPSECC.CT_TIPO_ED AND SECCIONES.CT_NIVEL = TIPSECC.CT_NIVEL "
           "AND SECCIONES.CT_TIPO_SE = TIPSECC.CT_TIPO_SE "
           "LEFT JOIN COD_LUGAR_CLASE ON SECCIONES.COD_LUGAR = COD_LUGAR_CLASE.COD_LUGAR "
           "LEFT JOIN COD_TERMINALIDAD ON SECCIONES.COD_TERMINALIDAD = COD_TERMINALIDAD.COD_TERMINALIDAD "
           "AND COD_TERMINALIDAD.COD_MODALIDAD = SECCIONES.CT_MODAL "
           "LEFT JOIN COD_MODALIDAD ON COD_MODALIDAD.COD_MODALIDAD = SECCIONES.CT_MODAL "
           "AND COD_MODALIDAD.COD_NIVEL = SECCIONES.CT_NIVEL "
           "LEFT JOIN COD_NIVEL ON SECCIONES.CT_NIVEL = COD_NIVEL.CODIGO "
           "LEFT JOIN COD_TIPO_ED ON SECCIONES.CT_TIPO_ED = COD_TIPO_ED.CODIGO ";
}

ConsultaSql consultaListadoAlumnos(ListadoAlumnos listado, const QString& clave, short anioLectivo,
                                   qint32 idSeccion, bool porCiclo)
{
    QString propias;
    QString columnasSeccion = kColumnasSeccionListado;
    // Health and food service append to this chain. Tutors and other data build theirs anew,
    // because there the section join comes after their own tables.
    QString tablas = kTablasAlumnoListado + "INNER " + kSeccion;
    switch (listado) {
    case ListadoAlumnos::Tutores:
        // One row per tutor, or one with empty tutor columns.
        propias = kColumnasTutorListado;
        columnasSeccion.replace(QStringLiteral("INSCRIPCIONES.FECHA_BAJA, "),
                                QStringLiteral("INSCRIPCIONES.FECHA_BAJA, PARENTESCO.NOM_PARENTESCO, "));
        // The section is joined with LEFT here, so an inscription whose section is not found still
        // appears, with empty section columns; the other three listings drop it.
        tablas = kTablasAlumnoListado +
                 "LEFT JOIN TUTOR_ALUMNO ON ALUMNO.TIPO_DOC = TUTOR_ALUMNO.TIPO_DOC_ALU "
                 "AND ALUMNO.NRO_DOC = TUTOR_ALUMNO.NRO_DOC_ALU "
                 "LEFT JOIN TUTOR ON TUTOR_ALUMNO.TIPO_DOC_TUT = TUTOR.TIPO_DOC "
                 "AND TUTOR_ALUMNO.NRO_DOC_TUT = TUTOR.NRO_DOC "
                 "LEFT JOIN PARENTESCO ON TUTOR_ALUMNO.ID_PARENTESCO = PARENTESCO.ID_PARENTESCO "
                 "LEFT JOIN NIVEL_INSTRUC ON TUTOR.ID_NIVEL_INSTRUC = NIVEL_INSTRUC.ID_NIVEL_INSTRUC "
                 "LEFT " + kSeccion + tablasSeccionListado(porCiclo);
        break;
    case ListadoAlumnos::OtrosDatos:
        // One row per other-data item; students without items are absent.
        propias = QStringLiteral("DATO_OTROSDATOS.DATO AS DATO, OTROS_DATOS_ALUM.VALOR, OTROS_DATOS_ALUM.DATO AS CODIGO_DATO");
        tablas = kTablasAlumnoListado +
                 "INNER JOIN OTROS_DATOS_ALUM ON ALUMNO.TIPO_DOC = OTROS_DATOS_ALUM.TIPO_DOC "
                 "AND ALUMNO.NRO_DOC = OTROS_DATOS_ALUM.NRO_DOC "
                 "INNER JOIN DATO_OTROSDATOS ON OTROS_DATOS_ALUM.DATO = DATO_OTROSDATOS.IDDATO "
                 "INNER " + kSeccion + tablasSeccionListado(porCiclo);
        break;
    case ListadoAlumnos::Salud:
        // One row per health item, or one with empty health columns.
        propias = QStringLiteral(
            "SALUD_ALUM.OBRA_SOCIAL, SALUD_ALUM.NRO_AFILIADO, SALUD_ALUM.HOSPITAL, SALUD_ALUM.DIRHOSPITAL, "
            "SALUD_ALUM.MEDICO, SALUD_ALUM.DIRMEDICO, SALUD_ALUM.FAMILIAR, SALUD_ALUM.DIRFAMILIAR, "
            "FICHA_SALUD_ALUM.DATO AS IDDATO, DATO_FICHASALUD.DATO AS DATO, FICHA_SALUD_ALUM.VALOR, "
            "FICHA_SALUD_ALUM.VALORAUXILIAR, FICHA_SALUD_ALUM.DESCRIPCION, FICHA_SALUD_ALUM.COMENTARIO, "
            "FICHA_SALUD_ALUM.FECHA");
        // SALUD_ALUM and FICHA_SALUD_ALUM are each joined to the student, not to one another: a
        // student with one SALUD_ALUM row and three items gives three rows that repeat the same
        // OBRA_SOCIAL and MEDICO.
        tablas += tablasSeccionListado(porCiclo) +
                  "LEFT JOIN SALUD_ALUM ON ALUMNO.TIPO_DOC = SALUD_ALUM.TIPO_DOC "
                  "AND ALUMNO.NRO_DOC = SALUD_ALUM.NRO_DOC "
                  "LEFT JOIN FICHA_SALUD_ALUM ON ALUMNO.TIPO_DOC = FICHA_SALUD_ALUM.TIPO_DOC "
                  "AND ALUMNO.NRO_DOC = FICHA_SALUD_ALUM.NRO_DOC "
                  "LEFT JOIN DATO_FICHASALUD ON FICHA_SALUD_ALUM.DATO = DATO_FICHASALUD.IDDATO ";
        break;
    case ListadoAlumnos::Sae:
        // One row per food-service entry; students without one are absent.
        propias = QStringLiteral("SAE.DESCRIPCION AS SAE");
        // Joined by inscription, not by document, so entries tied to the student's inscription in
        // another year or school stay out.
        tablas += "INNER JOIN ALUMNO_SAE ON INSCRIPCIONES.ID_INSCRIPCION = ALUMNO_SAE.IDINSCRIPCION "
                  "INNER JOIN SAE ON ALUMNO_SAE.CODIGO = SAE.CODIGO " +
                  tablasSeccionListado(porCiclo);
        break;
    }
    // A plain CREATE TABLE fails if REPORTE_DATOS_ALUMNOS already exists, so it has to be dropped
    // before this text runs.
    ConsultaSql consulta{"CREATE TABLE REPORTE_DATOS_ALUMNOS AS SELECT " + kColumnasAlumnoListado + ", " + propias + ", " +
                             columnasSeccion + " FROM " + tablas +
                             "WHERE INSCRIPCIONES.CLAVE = ? AND INSCRIPCIONES.ANIO_LECTIVO = ?",
                         {clave, anioLectivo}};
    // Only -1 means every section; 0 would filter for section 0. The condition goes last in the
    // text and its value last in the list, as positional parameters are matched by order.
    if (idSeccion != -1) {
        consulta.sql += QStringLiteral(" AND INSCRIPCIONES.ID_SECCION = ?");
        consulta.params.positional << idSeccion;
    }
    return consulta;
}
