// The general part's listings: the template names of the student listings, the withdrawals and
// new inscriptions of a period, the student listings, a section's attendance sheet and the
// columns of the custom listing.
#include "establishment/EstablecimientoGral.h"

#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/Mdb_TolkReportesTablas.h"
#include "data/Mod_Estado.h"
#include "data/consultasEdades.h"
#include "data/consultasInscripciones.h"
#include "data/mod_Variables.h"
#include "establishment/ListadosAlumnos.h"
#include "establishment/ListadosPeriodo.h"

#include <QDate>
#include <QListWidget>

namespace {

// Appended after a FROM that already holds SECCIONES. Both joins compare type and level besides
// the code, so the same year or shift code can carry another description in another level. As LEFT
// JOINs they keep a section whose code has no match, with a null description. The trailing space
// lets the next clause follow directly.
const QString kAnioTurno = QStringLiteral(
    "LEFT JOIN ANIOS_ESTUDIO ON SECCIONES.CT_TIPO_ED = ANIOS_ESTUDIO.CT_TIPO_ED "
    "AND SECCIONES.CT_ANO_ES = ANIOS_ESTUDIO.CT_ANO_ES AND SECCIONES.CT_NIVEL = ANIOS_ESTUDIO.CT_NIVEL "
    "LEFT JOIN COD_TURNOS ON SECCIONES.CT_TIPO_ED = COD_TURNOS.CT_TIPO_ED "
    "AND SECCIONES.CT_NIVEL = COD_TURNOS.CT_NIVEL AND SECCIONES.CT_TURNO = COD_TURNOS.CODIGO ");

// Returns a statement for the caller to run, yet it already works on the database: it prepares the
// ages, and with conRepitencia the last states, that the statement joins. Both joins are INNER, so
// an inscription without a row in EDADALUMNO, or without one in UltimoEstadoAlumno when that is
// asked for, does not reach RPT_INSCRIPCIONES.
ConsultaSql nuevasInscripcionesPeriodo(const QString& clave, const QString& f_desde, const QString& f_hasta,
                                       bool conRepitencia)
{
    // The two texts become dates once, and the same pair goes to the ages, the states and the
    // final condition. If these used different bounds, the inner joins would drop inscriptions the
    // condition accepts.
    const QDate desde = fechaListado(f_desde, QStringLiteral("Desde"));
    const QDate hasta = finPeriodo(f_hasta);
    llenarEdadNuevasInscripciones(clave, desde, hasta);
    if (conRepitencia)
        calcularUltimosEstadosPeriodo(clave, desde, hasta);
    // The school's sections with their year of study, shift and place, described once: each
    // inscription looks its section up by id and year instead of joining the code tables again.
    // CROSS JOIN keeps the inscriptions first, so the rows come in the same order.
    // One row per inscription: each student and section once. The rows are told apart narrow,
    // the student by his row (his columns and his first tutor follow from it), the rest by its
    // values; each distinct row then reads the student and his tutor, in the order found.
    const QString estado = conRepitencia ? QStringLiteral(", ULTIMOESTADOALUMNO.ID_ESTADO") : QString();
    // Written once with the inner prefix and used twice: as it stands inside FILAS, and with the
    // prefix changed in the outer SELECT, where SECCION_NUEVAS.TURNO becomes FILAS.TURNO. A column
    // added here therefore reaches both levels, but it must also be selected in SECCION_NUEVAS.
    const QString columnasSeccion = QStringLiteral(
        "SECCION_NUEVAS.ANIO_EST, SECCION_NUEVAS.TURNO, SECCION_NUEVAS.ID_SECCION, SECCION_NUEVAS.CT_SECCION, "
        "SECCION_NUEVAS.ANIO_LECTIVO, SECCION_NUEVAS.COD_LUGAR, SECCION_NUEVAS.ARTIC_EXTEN, SECCION_NUEVAS.DESC_LUGAR");
    // The parameters are positional. The school key is listed first because its placeholder, in
    // SECCION_NUEVAS, comes first in the text. The statement has no IF NOT EXISTS, so
    // RPT_INSCRIPCIONES must be absent when the caller runs it.
    ConsultaSql consulta{
        "CREATE TABLE RPT_INSCRIPCIONES AS WITH SECCION_NUEVAS AS MATERIALIZED (SELECT SECCIONES.ID_SECCION, "
        "SECCIONES.ANIO_LECTIVO, ANIOS_ESTUDIO.ANIO_EST, COD_TURNOS.DESCRIP AS TURNO, SECCIONES.CT_SECCION, "
        "SECCIONES.COD_LUGAR, SECCIONES.ARTIC_EXTEN, COD_LUGAR_CLASE.DESC_LUGAR FROM SECCIONES "
        "LEFT JOIN COD_LUGAR_CLASE ON SECCIONES.COD_LUGAR = COD_LUGAR_CLASE.COD_LUGAR " +
            kAnioTurno + "WHERE SECCIONES.CLAVE = ?), FILAS AS (SELECT DISTINCT ALUMNO.rowid AS FILA_ALUMNO, "
            "EDADALUMNO.EDAD, " + columnasSeccion + estado +
            " FROM INSCRIPCIONES INNER JOIN ALUMNO ON INSCRIPCIONES.TIPO_DOC = ALUMNO.TIPO_DOC "
            "AND INSCRIPCIONES.NRO_DOC = ALUMNO.NRO_DOC "
            "CROSS JOIN SECCION_NUEVAS ON INSCRIPCIONES.ANIO_LECTIVO = SECCION_NUEVAS.ANIO_LECTIVO "
            "AND INSCRIPCIONES.ID_SECCION = SECCION_NUEVAS.ID_SECCION "
            "INNER JOIN EDADALUMNO ON INSCRIPCIONES.TIPO_DOC = EDADALUMNO.TIPO_DOC "
            "AND INSCRIPCIONES.NRO_DOC = EDADALUMNO.NRO_DOC AND INSCRIPCIONES.ID_SECCION = EDADALUMNO.IDSECCION "
            "AND INSCRIPCIONES.ANIO_LECTIVO = EDADALUMNO.ANIO_LECTIVO " +
            QString(conRepitencia ? "INNER JOIN UltimoEstadoAlumno AS ULTIMOESTADOALUMNO "
                                    "ON INSCRIPCIONES.ID_INSCRIPCION = ULTIMOESTADOALUMNO.ID_INSCRIPCION "
                                  : "") +
            "WHERE ",
        {clave}};
    // The condition receives the parameter list along with the dates, so that its values follow
    // the key in the same order as their placeholders. No placeholder may be inserted between the
    // two without moving its value as well.
    consulta.sql += condicionInscripcionesNuevas(clave, desde, hasta, consulta.params);
    // EDADALUMNO, SECCION_NUEVAS and ULTIMOESTADOALUMNO are out of reach outside FILAS, so their
    // prefixes are rewritten to FILAS. The replacements work on copies because replace changes the
    // string it is called on. The student is found again by the rowid kept as FILA_ALUMNO.
    consulta.sql += ") SELECT " + QString(kColumnasInscripcionNueva).replace("EDADALUMNO.EDAD", "FILAS.EDAD") + ", " +
                    QString(columnasSeccion + estado).replace("SECCION_NUEVAS.", "FILAS.").replace("ULTIMOESTADOALUMNO.", "FILAS.") +
                    " FROM FILAS CROSS JOIN ALUMNO ON ALUMNO.rowid = FILAS.FILA_ALUMNO " + kPrimerTutor;
    return consulta;
}

}  // namespace

// ---- Template names

QString EstablecimientoGral::reporteAlumnoTutores() { return QStringLiteral("alumnostutores.rpt"); }
QString EstablecimientoGral::reporteAlumnosOtrosDatos() { return QStringLiteral("alumnosOtrosDatos.rpt"); }
QString EstablecimientoGral::reporteAlumnoSalud() { return QStringLiteral("alumnoSalud.rpt"); }
QString EstablecimientoGral::reporteAlumnosSae() { return QStringLiteral("alumnosSae.rpt"); }
QString EstablecimientoGral::reporteListadoSalud() { return QStringLiteral("listadoSalud.rpt"); }
QString EstablecimientoGral::reporteBajasAlumnos() { return QStringLiteral("rpt_bajas.rpt"); }
QString EstablecimientoGral::reporteNuevasInscripciones_conRepitencia()
{
    return QStringLiteral("rpt_ver_alumnos_con_repitencia_ad.rpt");
}
QString EstablecimientoGral::reporteNuevasInscripciones_sinRepitencia()
{
    return QStringLiteral("rpt_ver_alumnos_sin_repitencia_ad.rpt");
}

// ---- Withdrawals and new inscriptions of a period

ConsultaSql EstablecimientoGral::bajasAlumnos(const QString& f_desde, const QString& f_hasta)
{
    // Type and level are INNER JOINs, so a section whose type or level code is unknown leaves the
    // listing. Year, shift, modality and terminality are LEFT JOINs and only leave their
    // description null. The parameter list starts empty because the text has no placeholder of its
    // own.
    ConsultaSql consulta{
        "CREATE TABLE VER_BAJAS AS SELECT " + kColumnasBaja +
        ", COD_TIPO_ED.DESCRIP AS TIPO_EDUCACION, "
        "COD_NIVEL.DESCRIP AS NIVEL, ANIOS_ESTUDIO.ANIO_EST, COD_MODALIDAD.NOM_MODALIDAD, "
        "COD_TERMINALIDAD.NOM_TERMNALIDAD, COD_TURNOS.DESCRIP AS TURNO, SECCIONES.ID_SECCION, "
        "SECCIONES.CT_SECCION, SECCIONES.ANIO_LECTIVO FROM " +
            kAlumnoYSeccion +
            "INNER JOIN COD_TIPO_ED ON SECCIONES.CT_TIPO_ED = COD_TIPO_ED.CODIGO "
            "INNER JOIN COD_NIVEL ON SECCIONES.CT_NIVEL = COD_NIVEL.CODIGO " +
            kAnioTurno +
            "LEFT JOIN COD_MODALIDAD ON COD_MODALIDAD.COD_MODALIDAD = SECCIONES.CT_MODAL "
            "AND COD_MODALIDAD.COD_NIVEL = SECCIONES.CT_NIVEL "
            "LEFT JOIN COD_TERMINALIDAD ON SECCIONES.COD_TERMINALIDAD = COD_TERMINALIDAD.COD_TERMINALIDAD "
            "AND COD_TERMINALIDAD.COD_MODALIDAD = SECCIONES.CT_MODAL",
        {}};
    // Completes the statement in place with the school and the period. It has to come last, since
    // the text built above stops at the joins and a condition can only follow them.
    filtrarBajas(consulta, Clave(), f_desde, f_hasta);
    return consulta;
}

// The flag adds the ID_ESTADO column and has the last states calculated first. An inscription with
// no last state is left out here, though the listing without repetition can still show it.
ConsultaSql EstablecimientoGral::nuevasInscripciones_ConRepitencia(const QString& f_desde, const QString& f_hasta)
{
    return nuevasInscripcionesPeriodo(Clave(), f_desde, f_hasta, true);
}

// No states are calculated or joined, so this listing neither needs nor refreshes
// UltimoEstadoAlumno.
ConsultaSql EstablecimientoGral::nuevasInscripciones_SinRepitencia(const QString& f_desde, const QString& f_hasta)
{
    return nuevasInscripcionesPeriodo(Clave(), f_desde, f_hasta, false);
}

// ---- Student listings

ConsultaSql EstablecimientoGral::alumnoTutores(qint32 idSeccion)
{
    // The four student listings share one builder and differ only in the kind they pass. School
    // and school year are read at each call, so the result follows whatever year is set at that
    // moment.
    return consultaListadoAlumnos(ListadoAlumnos::Tutores, Clave(), retornarAnioLectivo(), idSeccion, false);
}

ConsultaSql EstablecimientoGral::alumnoOtrosDatos(qint32 idSeccion)
{
    return consultaListadoAlumnos(ListadoAlumnos::OtrosDatos, Clave(), retornarAnioLectivo(), idSeccion, false);
}

ConsultaSql EstablecimientoGral::alumnoSalud(qint32 idSeccion)
{
    return consultaListadoAlumnos(ListadoAlumnos::Salud, Clave(), retornarAnioLectivo(), idSeccion, false);
}

ConsultaSql EstablecimientoGral::alumnoSae(qint32 idSeccion)
{
    return consultaListadoAlumnos(ListadoAlumnos::Sae, Clave(), retornarAnioLectivo(), idSeccion, false);
}

// ---- Attendance sheet

void EstablecimientoGral::planillaAsistencias(qint32 idSeccion)
{
    // Key and year are read once, so the age calculation and the sheet below work on the same
    // school and year.
    const QString clave = Clave();
    const short anio = retornarAnioLectivo();
    // The order inside the block matters: the old sheet has to go before CREATE TABLE can succeed,
    // and the ages have to be stored before the sheet joins EDADALUMNO.
    reconstruirTablas({QStringLiteral("PLANILLA_ASISTENCIAS")}, [&] {
        borrarTablasTrabajo({QStringLiteral("PLANILLA_ASISTENCIAS")});
        // Selects by the same year, section, school and null FECHA_HASTA as the sheet. If one
        // filter changes, the other must follow, because a student without an age row falls out of
        // the sheet's inner join. Ages are taken at 30 June of the school year: for 2020 that is
        // 30 June 2020, whatever day the sheet is made.
        llenarEdadAlumno({"SELECT ALUMNO.TIPO_DOC, ALUMNO.NRO_DOC, ALUMNO.FECHA_NAC, INSCRIPCIONES.ID_SECCION "
                          "FROM ALUMNO INNER JOIN INSCRIPCIONES ON ALUMNO.TIPO_DOC = INSCRIPCIONES.TIPO_DOC "
                          "AND ALUMNO.NRO_DOC = INSCRIPCIONES.NRO_DOC WHERE INSCRIPCIONES.ANIO_LECTIVO = ? "
                          "AND INSCRIPCIONES.ID_SECCION = ? AND INSCRIPCIONES.FECHA_HASTA IS NULL "
                          "AND INSCRIPCIONES.CLAVE = ?",
                          {anio, idSeccion, clave}},
                         QDate(anio, 6, 30));
        // DISTINCT works on the listed columns, so a student with two open inscriptions in the
        // section and the same age appears once.
        baseDatos().execute(
            "CREATE TABLE PLANILLA_ASISTENCIAS AS SELECT DISTINCT ALUMNO.APELLIDOS, ALUMNO.NOMBRES, ALUMNO.SEXO, "
            "ALUMNO.NRO_DOC, ALUMNO.NACIONALIDAD, ALUMNO.FECHA_NAC, EDADALUMNO.EDAD, "
            "TUTOR.APELLIDO AS APELLIDO_TUTOR, TUTOR.NOMBRE AS NOMBRE_TUTOR "
            "FROM ALUMNO INNER JOIN INSCRIPCIONES ON ALUMNO.TIPO_DOC = INSCRIPCIONES.TIPO_DOC "
            "AND ALUMNO.NRO_DOC = INSCRIPCIONES.NRO_DOC " +
                kPrimerTutor +
                "INNER JOIN EDADALUMNO ON ALUMNO.TIPO_DOC = EDADALUMNO.TIPO_DOC "
                "AND ALUMNO.NRO_DOC = EDADALUMNO.NRO_DOC AND INSCRIPCIONES.ID_SECCION = EDADALUMNO.IDSECCION "
                "WHERE INSCRIPCIONES.ANIO_LECTIVO = ? AND INSCRIPCIONES.ID_SECCION = ? "
                "AND INSCRIPCIONES.FECHA_HASTA IS NULL AND INSCRIPCIONES.CLAVE = ?",
            {anio, idSeccion, clave});
    });
}

// ---- Custom listing

void EstablecimientoGral::listadosPersonalizadosColumnas(QListWidget* lista)
{
    // The order is part of the meaning, since each entry is later known by its position:
    // "Apellidos" is 0, "Edad" is 6 and "Condición del alumno" is 25. Inserting a name in the
    // middle renumbers those after it.
    static const char* const kColumnas[] = {
        "Apellidos", "Nombres", "Tipo de documento", "Número de documento", "Sexo", "Fecha de nacimiento", "Edad",
        "Lugar de nacimiento", "Nacionalidad", "Lengua hablada", "Calle", "Número", "Piso", "Torre", "Departamento",
        "Teléfono", "E-mail", "Código postal", "Localidad", "Distancia del establecimiento",
        "Cantidad de hermanos", "Cantidad de hermanos en la escuela", "Pais de procedencia",
        "Provincia de procedencia", "Escuela de concurrencia", "Condición del alumno"};
    int posicion = 0;
    for (const char* columna : kColumnas) {
        // Building the item with the list as parent appends it and gives the list its ownership,
        // so nothing is deleted here. The list is not emptied first, so a second call on the same
        // list would add the names again.
        auto* item = new QListWidgetItem(QString::fromUtf8(columna), lista);
        // The position is kept in the item itself, so it still identifies the column if the
        // entries are moved or their text changes.
        item->setData(Qt::UserRole, posicion++);
    }
}
