// The student listings of a physical-education centre: the same work tables as the other
// branches, with the group described by offer, speciality, category, subcategory, learning
// level, place and cycle. A group meets on several days; its timetable rows come out once per
// cycle they hold.

#include "data/Mdb.h"
#include "data/Mdb_TolkReportesTablas.h"
#include "data/consultasEdades.h"
#include "data/consultasInscripciones.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoFC.h"
#include "establishment/ListadosAlumnos.h"
#include "establishment/ListadosPeriodo.h"

namespace {

// Where the group's columns differ between listings.
enum class FormaGrupo {
    Comun,       // other data, listing A
    OtraOferta,  // tutors
    Salud,
    Sae,
    Periodo,     // withdrawals, new inscriptions
};

// Builds the group's part of the SELECT list: the offer, a middle that depends on the listing, and
// a tail common to all forms. The text has no comma at either end, and it names tables that the
// query must have joined through SECCIONES and tablasGrupo.
QString columnasGrupo(FormaGrupo forma)
{
    const QString especialidad = QStringLiteral("COD_TERMINALIDAD.NOM_TERMNALIDAD AS ESPECIALIDAD");
    const QString dificultad = QStringLiteral("COD_TERMINALIDAD.NOM_TERMNALIDAD AS DIFICULTAD");
    const QString otraEspecialidad = QStringLiteral("SECCIONES.DESCTIPSEC AS OTRA_ESPECIALIDAD");
    // The data of SECCIONES.OTRA_TERM is the same in all forms, but these three name it
    // OTRA_OFERTA and the other two OTRA_TERM. A new form has to be placed on one side here,
    // because the name becomes a column of the created table.
    const bool otraOferta = forma == FormaGrupo::OtraOferta || forma == FormaGrupo::Salud || forma == FormaGrupo::Sae;
    QStringList c{QStringLiteral("COD_MODALIDAD.NOM_MODALIDAD AS OFERTA"),
                  otraOferta ? QStringLiteral("SECCIONES.OTRA_TERM AS OTRA_OFERTA")
                             : QStringLiteral("SECCIONES.OTRA_TERM AS OTRA_TERM")};
    // Sae, Salud and the default hold the same four columns and differ only in their order, which
    // becomes the column order of the created table. Periodo adds four more: ID_SECCION,
    // ANIO_LECTIVO, ANIO_EST and TURNO.
    switch (forma) {
    case FormaGrupo::Sae:
        c << especialidad << dificultad << QStringLiteral("SECCIONES.CT_SECCION") << otraEspecialidad;
        break;
    case FormaGrupo::Salud:
        c << QStringLiteral("SECCIONES.CT_SECCION") << especialidad << dificultad << otraEspecialidad;
        break;
    case FormaGrupo::Periodo:
        // The new-inscriptions template, shared with other branches, groups by year of study
        // and shift: the category and the shift under those names too.
        c << QStringLiteral("SECCIONES.CT_SECCION") << QStringLiteral("SECCIONES.ID_SECCION") << especialidad
          << otraEspecialidad << dificultad << QStringLiteral("SECCIONES.ANIO_LECTIVO")
          << QStringLiteral("ANIOS_ESTUDIO.ANIO_EST") << QStringLiteral("COD_TURNOS.DESCRIP AS TURNO");
        break;
    default:
        c << QStringLiteral("SECCIONES.CT_SECCION") << especialidad << otraEspecialidad << dificultad;
    }
    c << QStringLiteral("COD_TIPO_ED.DESCRIP AS TIPO_ED") << QStringLiteral("ANIOS_ESTUDIO.ANIO_EST AS CATEGORIA")
      << QStringLiteral("COD_SUBCATEGORIAS.DESCRIPCION AS SUBCATEGORIA")
      << QStringLiteral("COD_NIVEL_APRENDIZAJE.DESCRIP AS NIVEL_APRENDIZAJE")
      << QStringLiteral("COD_LUGAR_CLASE.DESC_LUGAR AS LUGAR") << QStringLiteral("SECCIONES.ARTIC_EXTEN")
      << QStringLiteral("COD_TURNOS.DESCRIP AS TURNOS") << QStringLiteral("CICLOS_FISICA.DESCRIPCION AS CICLO");
    return c.join(QStringLiteral(", "));
}

// The descriptions of the group (SECCIONES already joined). Every timetable row, or the
// group's first one only.
QString tablasGrupo(bool primerHorario = false)
{
    // With primerHorario the subquery gives the lowest rowid of the group's timetable rows, so the
    // join adds at most one row; a group without timetable gets NULL, matches nothing and stays
    // with an empty CICLO. Otherwise every timetable row joins, and as CICLO is the only column
    // taken from that side, SELECT DISTINCT folds equal cycles: timetable rows with cycles A, A
    // and B leave two rows, one for A and one for B.
    const QString horario =
        primerHorario ? QStringLiteral("LEFT JOIN SECCION_HORARIO ON SECCION_HORARIO.rowid = (SELECT MIN(H.rowid) "
                                       "FROM SECCION_HORARIO AS H WHERE H.ID_SECCION = SECCIONES.ID_SECCION "
                                       "AND H.CLAVE = SECCIONES.CLAVE AND H.ANIO_LECTIVO = SECCIONES.ANIO_LECTIVO) ")
                      : QStringLiteral("LEFT JOIN SECCION_HORARIO ON SECCIONES.ID_SECCION = SECCION_HORARIO.ID_SECCION "
                                       "AND SECCIONES.CLAVE = SECCION_HORARIO.CLAVE "
                                       "AND SECCIONES.ANIO_LECTIVO = SECCION_HORARIO.ANIO_LECTIVO ");
    // These are LEFT joins so that a code without description leaves an empty column instead of
    // dropping the student. Several codes are matched together with another one, such as a
    // subcategory with its category in CT_ANO_ES or a shift with its type of education and level;
    // with half of the condition, rows could multiply. The timetable goes before CICLOS_FISICA,
    // whose condition reads it.
    return QStringLiteral(
               "LEFT JOIN ANIOS_ESTUDIO ON SECCIONES.CT_TIPO_ED = ANIOS_ESTUDIO.CT_TIPO_ED "
               "AND SECCIONES.CT_NIVEL = ANIOS_ESTUDIO.CT_NIVEL AND SECCIONES.CT_ANO_ES = ANIOS_ESTUDIO.CT_ANO_ES "
               "LEFT JOIN COD_TIPO_ED ON SECCIONES.CT_TIPO_ED = COD_TIPO_ED.CODIGO "
               "LEFT JOIN COD_NIVEL_APRENDIZAJE ON SECCIONES.CODDISC = COD_NIVEL_APRENDIZAJE.CODIGO "
               "LEFT JOIN COD_SUBCATEGORIAS ON SECCIONES.CODCICLO = COD_SUBCATEGORIAS.codigoSubcategoria "
               "AND SECCIONES.CT_ANO_ES = COD_SUBCATEGORIAS.codigoCategoria "
               "LEFT JOIN COD_TURNOS ON SECCIONES.CT_TURNO = COD_TURNOS.CODIGO "
               "AND SECCIONES.CT_TIPO_ED = COD_TURNOS.CT_TIPO_ED AND SECCIONES.CT_NIVEL = COD_TURNOS.CT_NIVEL "
               "LEFT JOIN COD_MODALIDAD ON SECCIONES.CT_MODAL = COD_MODALIDAD.COD_MODALIDAD "
               "AND SECCIONES.CT_NIVEL = COD_MODALIDAD.COD_NIVEL "
               "LEFT JOIN COD_TERMINALIDAD ON SECCIONES.COD_TERMINALIDAD = COD_TERMINALIDAD.COD_TERMINALIDAD "
               "AND SECCIONES.CT_MODAL = COD_TERMINALIDAD.COD_MODALIDAD "
               "LEFT JOIN COD_LUGAR_CLASE ON SECCIONES.COD_LUGAR = COD_LUGAR_CLASE.COD_LUGAR ") +
           horario + QStringLiteral("LEFT JOIN CICLOS_FISICA ON SECCION_HORARIO.CICLOLECT_ACCIONVER = CICLOS_FISICA.CODIGO ");
}

// Starts at JOIN so that each listing chooses the kind by writing LEFT or INNER before it. A group
// is matched by number, school and year together, and INSCRIPCIONES must already be in the FROM.
const QString kSeccion = QStringLiteral(
    "JOIN SECCIONES ON INSCRIPCIONES.ID_SECCION = SECCIONES.ID_SECCION "
    "AND INSCRIPCIONES.CLAVE = SECCIONES.CLAVE AND INSCRIPCIONES.ANIO_LECTIVO = SECCIONES.ANIO_LECTIVO ");

// The school and year, one group when idSeccion is not -1; the text ends with its conditions.
void filtrarAlumnos(ConsultaSql& consulta, const QString& clave, short anio, qint32 idSeccion)
{
    // The conditions look at INSCRIPCIONES and not at SECCIONES, so they do not undo a LEFT join
    // of the group: an inscription whose group has no row still passes. No space is put before
    // WHERE, so the text received must end in one.
    consulta.sql += QStringLiteral("WHERE INSCRIPCIONES.CLAVE = ? AND INSCRIPCIONES.ANIO_LECTIVO = ?");
    // Values are bound by position, in the order of the question marks: school, year and then the
    // group.
    consulta.params.positional << clave << anio;
    if (idSeccion != -1) {
        consulta.sql += QStringLiteral(" AND INSCRIPCIONES.ID_SECCION = ?");
        consulta.params.positional << idSeccion;
    }
}

// Writes the statement shared by the tutors, other data, health and SAE listings. propias comes
// without commas at its ends; tablas has to join SECCIONES and the tables of tablasGrupo, and end
// in a space. Nothing runs here, and when the text is run REPORTE_DATOS_ALUMNOS must not exist, as
// CREATE TABLE would fail.
ConsultaSql listadoAlumnos(const QString& propias, FormaGrupo forma, const QString& tablas, const QString& clave,
                           short anio, qint32 idSeccion)
{
    ConsultaSql consulta{"CREATE TABLE REPORTE_DATOS_ALUMNOS AS SELECT DISTINCT " + kColumnasAlumnoListado + ", " +
                             propias + ", " + columnasGrupo(forma) + " FROM " + kTablasAlumnoListado + tablas,
                         {}};
    filtrarAlumnos(consulta, clave, anio, idSeccion);
    return consulta;
}

}  // namespace

// ---- The four student listings

ConsultaSql EstablecimientoFC::alumnoTutores(qint32 idSeccion)
{
    // A student without tutors is left out.
    return listadoAlumnos(
        "INSCRIPCIONES.FECHA_BAJA, " + kColumnasTutorListado + ", PARENTESCO.NOM_PARENTESCO",
        FormaGrupo::OtraOferta,
        "INNER JOIN TUTOR_ALUMNO ON ALUMNO.TIPO_DOC = TUTOR_ALUMNO.TIPO_DOC_ALU "
        "AND ALUMNO.NRO_DOC = TUTOR_ALUMNO.NRO_DOC_ALU "
        "LEFT JOIN TUTOR ON TUTOR_ALUMNO.TIPO_DOC_TUT = TUTOR.TIPO_DOC AND TUTOR_ALUMNO.NRO_DOC_TUT = TUTOR.NRO_DOC "
        "LEFT JOIN PARENTESCO ON TUTOR_ALUMNO.ID_PARENTESCO = PARENTESCO.ID_PARENTESCO "
        "LEFT JOIN NIVEL_INSTRUC ON TUTOR.ID_NIVEL_INSTRUC = NIVEL_INSTRUC.ID_NIVEL_INSTRUC "
        "LEFT " + kSeccion + tablasGrupo(),
        Clave(), retornarAnioLectivo(), idSeccion);
}

// The INNER joins leave out a student without other data, and also an item whose code is not in
// DATO_OTROSDATOS. Both tables have a column DATO, so the item's code comes out as CODIGO_DATO.
ConsultaSql EstablecimientoFC::alumnoOtrosDatos(qint32 idSeccion)
{
    // One row per item, with the cycle of the group's first timetable row.
    return listadoAlumnos(
        "DATO_OTROSDATOS.DATO AS DATO, OTROS_DATOS_ALUM.VALOR, OTROS_DATOS_ALUM.DATO AS CODIGO_DATO, "
        "INSCRIPCIONES.FECHA_BAJA",
        FormaGrupo::Comun,
        "INNER JOIN OTROS_DATOS_ALUM ON ALUMNO.TIPO_DOC = OTROS_DATOS_ALUM.TIPO_DOC "
        "AND ALUMNO.NRO_DOC = OTROS_DATOS_ALUM.NRO_DOC "
        "INNER JOIN DATO_OTROSDATOS ON OTROS_DATOS_ALUM.DATO = DATO_OTROSDATOS.IDDATO "
        "INNER " + kSeccion + tablasGrupo(true),
        Clave(), retornarAnioLectivo(), idSeccion);
}

// The health tables come in by LEFT joins, so a student without a record stays, with those columns
// empty. Items and cycles multiply: five items in a group with two different cycles give ten rows.
ConsultaSql EstablecimientoFC::alumnoSalud(qint32 idSeccion)
{
    return listadoAlumnos(
        "SALUD_ALUM.OBRA_SOCIAL, SALUD_ALUM.NRO_AFILIADO, SALUD_ALUM.HOSPITAL, SALUD_ALUM.DIRHOSPITAL, "
        "SALUD_ALUM.MEDICO, SALUD_ALUM.DIRMEDICO, SALUD_ALUM.FAMILIAR, SALUD_ALUM.DIRFAMILIAR, "
        "FICHA_SALUD_ALUM.DATO AS IDDATO, DATO_FICHASALUD.DATO AS DATO, FICHA_SALUD_ALUM.VALOR, "
        "FICHA_SALUD_ALUM.VALORAUXILIAR, FICHA_SALUD_ALUM.DESCRIPCION, FICHA_SALUD_ALUM.COMENTARIO, "
        "FICHA_SALUD_ALUM.FECHA, INSCRIPCIONES.FECHA_BAJA",
        FormaGrupo::Salud,
        "INNER " + kSeccion + tablasGrupo() +
            "LEFT JOIN SALUD_ALUM ON ALUMNO.TIPO_DOC = SALUD_ALUM.TIPO_DOC AND ALUMNO.NRO_DOC = SALUD_ALUM.NRO_DOC "
            "LEFT JOIN FICHA_SALUD_ALUM ON ALUMNO.TIPO_DOC = FICHA_SALUD_ALUM.TIPO_DOC "
            "AND ALUMNO.NRO_DOC = FICHA_SALUD_ALUM.NRO_DOC "
            "LEFT JOIN DATO_FICHASALUD ON FICHA_SALUD_ALUM.DATO = DATO_FICHASALUD.IDDATO ",
        Clave(), retornarAnioLectivo(), idSeccion);
}

// The SAE is tied to the inscription, not to the student's document as tutors and health are, so
// one recorded for another inscription does not appear. Inscriptions without any are left out by
// the INNER joins.
ConsultaSql EstablecimientoFC::alumnoSae(qint32 idSeccion)
{
    return listadoAlumnos("SAE.DESCRIPCION AS SAE, INSCRIPCIONES.FECHA_BAJA", FormaGrupo::Sae,
                          "INNER " + kSeccion +
                              "INNER JOIN ALUMNO_SAE ON INSCRIPCIONES.ID_INSCRIPCION = ALUMNO_SAE.IDINSCRIPCION "
                              "INNER JOIN SAE ON ALUMNO_SAE.CODIGO = SAE.CODIGO " +
                              tablasGrupo(),
                          Clave(), retornarAnioLectivo(), idSeccion);
}

// ---- Listing A

void EstablecimientoFC::listadoA(qint32 idSeccion)
{
    const QString clave = Clave();
    const short anio = retornarAnioLectivo();
    reconstruirTablas({QStringLiteral("REPORTE_DATOS_ALUMNOS")}, [&] {
        const bool conNutricion = prepararListadoA(clave, anio, idSeccion);
        // The text is a plain SELECT here, unlike in the other listings, because the table's name
        // goes to replaceTable separately.
        ConsultaSql consulta;
        if (conNutricion) {
            // Only the students with a health record, of the groups of the physical-education level.
            consulta.sql =
                "SELECT DISTINCT " + kColumnasAlumnoListado +
                ", INSCRIPCIONES.FECHA_BAJA AS FECHA_BAJA, DATO_FICHASALUD.DATO, DATO_FICHASALUD.IDDATO, "
                "FICHA_SALUD_ALUM.VALOR, saludAlumno_Nutricion.edad, saludAlumno_Nutricion.peso, "
                "saludAlumno_Nutricion.talla, saludAlumno_Nutricion.IMC, SALUD_ALUM.OBRA_SOCIAL, "
                "SALUD_ALUM.NRO_AFILIADO, " +
                columnasGrupo(FormaGrupo::Comun) + " FROM " + kTablasAlumnoListado + kTablasSaludListadoA +
                "INNER JOIN SALUD_ALUM ON ALUMNO.TIPO_DOC = SALUD_ALUM.TIPO_DOC "
                "AND ALUMNO.NRO_DOC = SALUD_ALUM.NRO_DOC " +
                kNutricionListadoA + "INNER " + kSeccion + tablasGrupo();
        } else {
            // Here edad, peso, talla and IMC are constants, so that the table has those columns in
            // both forms. This form adds the tutor's columns and PARENTESCO, which the other
            // lacks, and joins SALUD_ALUM and the group with LEFT, so the lack of either does not
            // drop the student.
            consulta.sql =
                "SELECT DISTINCT " + kColumnasAlumnoListado + ", " +
                kColumnasTutorListado + ", "
                "DATO_FICHASALUD.DATO, DATO_FICHASALUD.IDDATO, FICHA_SALUD_ALUM.VALOR, "
                "'0' AS edad, 0 AS peso, 0 AS talla, NULL AS IMC, SALUD_ALUM.OBRA_SOCIAL, SALUD_ALUM.NRO_AFILIADO, "
                "INSCRIPCIONES.FECHA_BAJA, PARENTESCO.NOM_PARENTESCO AS PARENTESCO, " +
                columnasGrupo(FormaGrupo::Comun) + " FROM " + kTablasAlumnoListado + kTablasSaludListadoA +
                "LEFT JOIN SALUD_ALUM ON ALUMNO.TIPO_DOC = SALUD_ALUM.TIPO_DOC "
                "AND ALUMNO.NRO_DOC = SALUD_ALUM.NRO_DOC " +
                tablasTutorListadoA() + "LEFT " + kSeccion + tablasGrupo();
        }
        // Goes first because it writes the WHERE. What follows only adds conditions with AND and
        // binds no values.
        filtrarAlumnos(consulta, clave, anio, idSeccion);
        consulta.sql += " AND " + kItemsListadoA;
        // COD_TURNOS comes from a LEFT join: a group whose shift is not found there has NULL in
        // CT_NIVEL, so this condition leaves it out too.
        if (conNutricion)
            consulta.sql += QStringLiteral(" AND COD_TURNOS.CT_NIVEL = 28");
        // Its columns are the school's checked values but for the computed ones.
        baseDatos().replaceTable(QStringLiteral("REPORTE_DATOS_ALUMNOS"), consulta.sql, consulta.params,
                                 db::Database::CheckValues::computed);
    });
}

// ---- Withdrawals and new inscriptions of a period: one row per inscription, with the cycle of
// the group's first timetable row.

ConsultaSql EstablecimientoFC::bajasAlumnos(const QString& f_desde, const QString& f_hasta)
{
    // kAlumnoYSeccion has to bring SECCIONES, since kSeccion is not used here and tablasGrupo
    // depends on it.
    ConsultaSql consulta{"CREATE TABLE VER_BAJAS AS SELECT DISTINCT " + kColumnasBaja + ", " +
                             columnasGrupo(FormaGrupo::Periodo) + " FROM " + kAlumnoYSeccion + tablasGrupo(true),
                         {}};
    filtrarBajas(consulta, Clave(), f_desde, f_hasta);
    return consulta;
}

// Besides building the query, this fills EDADALUMNO for the school and period, and the query reads
// that table when it is run. Run it before asking for another period, as the later call writes to
// the same table. An inscription without a row there is left out by the INNER join.
ConsultaSql EstablecimientoFC::nuevasInscripciones(const QString& f_desde, const QString& f_hasta)
{
    const QString clave = Clave();
    const QDate desde = fechaListado(f_desde, QStringLiteral("Desde"));
    const QDate hasta = finPeriodo(f_hasta);
    llenarEdadNuevasInscripciones(clave, desde, hasta);
    ConsultaSql consulta{"CREATE TABLE RPT_INSCRIPCIONES AS SELECT DISTINCT " + kColumnasInscripcionNueva + ", " +
                columnasGrupo(FormaGrupo::Periodo) + " FROM " + kAlumnoYSeccion +
                "INNER JOIN EDADALUMNO ON INSCRIPCIONES.TIPO_DOC = EDADALUMNO.TIPO_DOC "
                "AND INSCRIPCIONES.NRO_DOC = EDADALUMNO.NRO_DOC AND INSCRIPCIONES.ID_SECCION = EDADALUMNO.IDSECCION "
                "AND INSCRIPCIONES.ANIO_LECTIVO = EDADALUMNO.ANIO_LECTIVO " +
                kPrimerTutor + tablasGrupo(true) + "WHERE ",
                         {}};
    // The call returns the conditions without the WHERE, already written above, and receives
    // consulta.params to put their values in.
    consulta.sql += condicionInscripcionesNuevas(clave, desde, hasta, consulta.params);
    return consulta;
}

// ---- Templates

QString EstablecimientoFC::reporteAlumnoTutores() { return QStringLiteral("alumnostutores_cef.rpt"); }
QString EstablecimientoFC::reporteAlumnosOtrosDatos() { return QStringLiteral("alumnosOtrosDatos_cef.rpt"); }
QString EstablecimientoFC::reporteAlumnoSalud() { return QStringLiteral("alumnosalud_cef.rpt"); }
QString EstablecimientoFC::reporteAlumnosSae() { return QStringLiteral("alumnossae_cef.rpt"); }
QString EstablecimientoFC::reporteListadoSalud() { return QStringLiteral("listadoSalud_cef.rpt"); }
QString EstablecimientoFC::reporteBajasAlumnos() { return QStringLiteral("rpt_bajas_cef.rpt"); }
