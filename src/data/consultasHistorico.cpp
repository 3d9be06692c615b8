/*
 * Counts and lists the inscriptions of a past school year. The counts are assembled from SQL
 * fragments: a common head, optional joins, a WHERE that fixes the order of the bound values, and
 * extra conditions starting with AND; two functions, for a school and for a section, put them
 * together and run them. The student list and the printed table first refill work tables shared
 * with the rest of the program, then read them, so the fill has to come before the query and no
 * other fill may fall between.
 */
#include "data/consultasHistorico.h"

#include "data/AnioHistorico.h"
#include "data/EstablecimientoConsultas.h"
#include "data/Mdb.h"
#include "data/Mdb_TolkReportesTablas.h"
#include "data/Mod_Estado.h"
#include "data/consultasEdades.h"
#include "platform/db/Recordset.h"

#include <QDate>

namespace {

// Counts inscriptions, not distinct students: someone with two matching inscriptions counts twice.
// A row whose NRO_DOC is Null is not counted.
const QString kCuenta = QStringLiteral("SELECT COUNT(INSCRIPCIONES.NRO_DOC) AS cuenta FROM INSCRIPCIONES");
// Section, year and school must all match, so an inscription whose section has no row for that
// year and school drops out of the count.
const QString kConSeccion = QStringLiteral(
    " INNER JOIN SECCIONES ON INSCRIPCIONES.ID_SECCION = SECCIONES.ID_SECCION "
    "AND INSCRIPCIONES.ANIO_LECTIVO = SECCIONES.ANIO_LECTIVO AND INSCRIPCIONES.CLAVE = SECCIONES.CLAVE");
const QString kConAlumno = QStringLiteral(
    " INNER JOIN ALUMNO ON INSCRIPCIONES.TIPO_DOC = ALUMNO.TIPO_DOC AND INSCRIPCIONES.NRO_DOC = ALUMNO.NRO_DOC");
// The marks take the key and then the year; callers bind in that order. It must follow the joins,
// and the conditions below can only come after it.
const QString kDondeEscuela = QStringLiteral(
    " WHERE INSCRIPCIONES.CLAVE = ? AND INSCRIPCIONES.ANIO_LECTIVO = ? AND INSCRIPCIONES.ID_SECCION <> 0");
// Same order with the section as third value.
const QString kDondeSeccion = QStringLiteral(
    " WHERE INSCRIPCIONES.CLAVE = ? AND INSCRIPCIONES.ANIO_LECTIVO = ? AND INSCRIPCIONES.ID_SECCION = ?");

const QString kActivas = QStringLiteral(" AND INSCRIPCIONES.FECHA_BAJA IS NULL");
const QString kBajas = QStringLiteral(" AND INSCRIPCIONES.FECHA_BAJA IS NOT NULL");
// Names SECCIONES, so it is valid only together with kConSeccion, which contarSeccion does not
// add.
const QString kSeccionViva = QStringLiteral(" AND SECCIONES.FECHA_BAJA IS NULL");
// Makes a section count give 0 when section 0 is asked for.
const QString kSeccionNoCero = QStringLiteral(" AND INSCRIPCIONES.ID_SECCION <> 0");

enum class Sexo { Todos, Mujeres };

// Girls are counted through their student row; the other counts read INSCRIPCIONES alone.
QString alumno(Sexo sexo)
{
    return sexo == Sexo::Mujeres ? kConAlumno : QString();
}

QString mujeres(Sexo sexo)
{
    return sexo == Sexo::Mujeres ? QStringLiteral(" AND ALUMNO.SEXO = 'F'") : QString();
}

// `condiciones` is fixed text without marks, since only the key and the year are bound.
int contarEscuela(const QString& clave, short anio, Sexo sexo, const QString& condiciones)
{
    return baseDatos()
        .scalar(kCuenta + kConSeccion + alumno(sexo) + kDondeEscuela + mujeres(sexo) + condiciones, {clave, anio})
        .toInt();
}

// The section's own row is not joined, so inscriptions count even when the section itself has been
// dropped.
int contarSeccion(const QString& clave, qint32 idSeccion, short anio, Sexo sexo, const QString& condiciones)
{
    return baseDatos()
        .scalar(kCuenta + alumno(sexo) + kDondeSeccion + mujeres(sexo) + condiciones, {clave, anio, idSeccion})
        .toInt();
}

// Read at each call, so the functions without a key follow a change of the current establishment.
QString claveActual()
{
    return establecimientoConsultas().Clave();
}

}  // namespace

using S = Sexo;

int contarAlumnosActivos(const QString& clave, short anio)
{
    return contarEscuela(clave, anio, S::Todos, kSeccionViva + kActivas);
}

// The left join keeps inscriptions without a student row in the total, as contarAlumnosActivos
// does; they just do not add to the girls. COALESCE is there because SUM over no rows gives Null.
// SQLite raises an error if the index named by INDEXED BY is missing or unusable, so renaming or
// dropping it breaks this query.
ActivosPorSexo contarActivosPorSexo(const QString& clave, short anio)
{
    // One pass for both; the sex is read from idxAlumnoSexoNacimiento, not from the student row.
    db::Recordset r = baseDatos().openRecordset(
        "SELECT COUNT(INSCRIPCIONES.NRO_DOC) AS alumnos, "
        "COALESCE(SUM(CASE WHEN ALUMNO.SEXO = 'F' THEN 1 ELSE 0 END), 0) AS mujeres FROM INSCRIPCIONES" +
            kConSeccion +
            " LEFT JOIN ALUMNO INDEXED BY idxAlumnoSexoNacimiento ON INSCRIPCIONES.TIPO_DOC = ALUMNO.TIPO_DOC"
            " AND INSCRIPCIONES.NRO_DOC = ALUMNO.NRO_DOC" +
            kDondeEscuela + kSeccionViva + kActivas,
        {clave, anio});
    // An aggregate without GROUP BY yields one row even when nothing matches, so eof is not
    // tested. With 30 open inscriptions, 14 of them of girls, the result is {30, 14}; for an empty
    // year it is {0, 0}.
    return {r.value(0).toInt(), r.value(1).toInt()};
}

int contarMujeresInscriptas(const QString& clave, short anio)
{
    return contarEscuela(clave, anio, S::Mujeres, QString());
}

int contarAlumnosCondicion(const QString& clave, short anio, CondicionConteo condicion)
{
    switch (condicion) {
    case CondicionConteo::Polimodal:
        // These columns belong to SECCIONES, which contarEscuela joins.
        return contarEscuela(clave, anio, S::Todos,
                             QStringLiteral(" AND SECCIONES.CT_NIVEL = 7 AND SECCIONES.CT_TIPO_ED = 1"));
    // No filter: falls out of the switch to the plain count below.
    case CondicionConteo::Ninguna:
        break;
    }
    return contarEscuela(clave, anio, S::Todos, QString());
}

int contarAlumnosSeccionAnio(const QString& clave, qint32 idSeccion, short anio)
{
    return contarSeccion(clave, idSeccion, anio, S::Todos, kActivas);
}

int contarMujeresActivasSeccion(const QString& clave, qint32 idSeccion, short anio)
{
    // With section 0 this gives 0, whereas contarAlumnosSeccionAnio counts the inscriptions that
    // have no section.
    return contarSeccion(clave, idSeccion, anio, S::Mujeres, kSeccionNoCero + kActivas);
}

int contarBajasSeccion(const QString& clave, qint32 idSeccion, short anio)
{
    return contarSeccion(clave, idSeccion, anio, S::Todos, kBajas);
}

int contarMujeresBajasSeccion(const QString& clave, qint32 idSeccion, short anio)
{
    return contarSeccion(clave, idSeccion, anio, S::Mujeres, kSeccionNoCero + kBajas);
}

int contarInscripcionesSeccion(qint32 idSeccion, short anio)
{
    return contarSeccion(claveActual(), idSeccion, anio, S::Todos, QString());
}

int contarInscripcionesActivasSeccion(qint32 idSeccion, short anio)
{
    return contarSeccion(claveActual(), idSeccion, anio, S::Todos, kActivas);
}

int contarInscripcionesMujeresSeccion(qint32 idSeccion, short anio)
{
    return contarSeccion(claveActual(), idSeccion, anio, S::Mujeres, QString());
}

ConsultaSql sqlAlumnosSeccionHistorico(qint32 idSeccion, short anio)
{
    // Kept in a variable so that the states and the list are of the same establishment.
    const QString clave = claveActual();
    // Runs now, while the returned query runs when the caller opens it: open it before another
    // call refills UltimoEstadoAlumno. The states are those of retornarAnioHistorico() and the
    // rows those of `anio`, so the two match when the caller passes that year.
    calcularUltimosEstadosSeccion(clave, idSeccion, retornarAnioHistorico());
    // The left joins keep an inscription that has no state; its CONDICION is Null and sorts first
    // in SQLite. SEXO DESC puts 'M' before 'F'.
    return {"SELECT ESTADO.DESCR_ESTADO AS CONDICION, ALUMNO.SEXO, ALUMNO.APELLIDOS, ALUMNO.NOMBRES, "
            "INSCRIPCIONES.TIPO_DOC, INSCRIPCIONES.NRO_DOC, ALUMNO.FECHA_NAC, ALUMNO.NACIONALIDAD, ALUMNO.LUGAR_NAC, "
            "ALUMNO.DOMI1_CALLE AS CALLE, ALUMNO.DOMI1_NRO AS NRO, ALUMNO.DOMI1_PISO AS PISO, "
            "ALUMNO.DOMI1_TORRE AS TORRE, ALUMNO.DOMI1_DPTO AS DPTO, ALUMNO.TELEFONO1 AS TELEFONO, ALUMNO.LOCALIDAD, "
            "INSCRIPCIONES.ID_INSCRIPCION "
            "FROM INSCRIPCIONES "
            "INNER JOIN ALUMNO ON ALUMNO.TIPO_DOC = INSCRIPCIONES.TIPO_DOC AND ALUMNO.NRO_DOC = INSCRIPCIONES.NRO_DOC "
            "LEFT JOIN UltimoEstadoAlumno ON UltimoEstadoAlumno.ID_INSCRIPCION = INSCRIPCIONES.ID_INSCRIPCION "
            "LEFT JOIN ESTADO ON UltimoEstadoAlumno.ID_ESTADO = ESTADO.ID_ESTADO "
            "WHERE INSCRIPCIONES.ID_SECCION = ? AND INSCRIPCIONES.ANIO_LECTIVO = ? AND INSCRIPCIONES.CLAVE = ? "
            "ORDER BY ESTADO.DESCR_ESTADO, ALUMNO.SEXO DESC, ALUMNO.APELLIDOS COLLATE ESPANOL, ALUMNO.NOMBRES COLLATE ESPANOL",
            {idSeccion, anio, clave}};
}

ConsultaSql sqlSaeHistorico(qint32 idInscripcion)
{
    // DISTINCT folds a service linked twice to the inscription into one row. The key condition
    // gives an empty result for an inscription of another establishment.
    return {"SELECT DISTINCT INSCRIPCIONES.ID_INSCRIPCION, SAE.CODIGO, SAE.DESCRIPCION, SAE.MODALIDAD "
            "FROM ALUMNO_SAE INNER JOIN SAE ON SAE.CODIGO = ALUMNO_SAE.CODIGO "
            "INNER JOIN INSCRIPCIONES ON INSCRIPCIONES.ID_INSCRIPCION = ALUMNO_SAE.IDINSCRIPCION "
            "WHERE INSCRIPCIONES.ID_INSCRIPCION = ? AND INSCRIPCIONES.CLAVE = ? ORDER BY SAE.DESCRIPCION COLLATE ESPANOL",
            {idInscripcion, claveActual()}};
}

void crearTablaRptAlumnos(qint32 idSeccion, short anio)
{
    // The key and the year are read once, before the rebuild, so every step inside works with the
    // same ones.
    const QString clave = claveActual();
    const short anioHistorico = retornarAnioHistorico();
    reconstruirTablas({"Rpt_Alumnos"}, [&] {
        // The old table goes first, because makeTable creates it anew under the same name.
        borrarTablasTrabajo({"Rpt_Alumnos"});
        // Both fills must precede makeTable, whose SELECT reads UltimoEstadoAlumno and EDADALUMNO.
        calcularUltimosEstadosSeccion(clave, idSeccion, anioHistorico);
        // Ages are whole years on 30 June: for 2019, a student born on 30 June 2010 has 9 and one
        // born on 1 July 2010 has 8. The fill covers the whole school, so the SELECT below narrows
        // it by student and section. MIN there, and the single lowest rowid for the tutor link,
        // keep it to one row per inscription. Unlike sqlAlumnosSeccionHistorico, the order here
        // puts 'F' before 'M'.
        calcularEdadesAlumnos(clave, QDate(anioHistorico, 6, 30), anioHistorico);
        // The tutor columns all come from one tutor: the student's first link, in the order
        // the links were recorded. The age is the one of this section's row of EDADALUMNO.
        baseDatos().makeTable(
            "Rpt_Alumnos",
            "SELECT ESTADO.DESCR_ESTADO AS CONDICION, ALUMNO.SEXO, ALUMNO.APELLIDOS, ALUMNO.NOMBRES, "
            "INSCRIPCIONES.TIPO_DOC, INSCRIPCIONES.NRO_DOC, ALUMNO.FECHA_NAC, "
            "(SELECT MIN(EDADALUMNO.EDAD) FROM EDADALUMNO WHERE EDADALUMNO.TIPO_DOC = ALUMNO.TIPO_DOC "
            "AND EDADALUMNO.NRO_DOC = ALUMNO.NRO_DOC AND EDADALUMNO.IDSECCION = INSCRIPCIONES.ID_SECCION) AS EDAD, "
            "ALUMNO.NACIONALIDAD, ALUMNO.LUGAR_NAC, ALUMNO.DOMI1_CALLE AS CALLE, ALUMNO.DOMI1_NRO AS NRO, "
            "ALUMNO.DOMI1_PISO AS PISO, ALUMNO.DOMI1_TORRE AS TORRE, ALUMNO.DOMI1_DPTO AS DPTO, "
            "ALUMNO.TELEFONO1 AS TELEFONO, ALUMNO.LOCALIDAD, INSCRIPCIONES.ID_INSCRIPCION, "
            "TUTOR.APELLIDO AS APELLIDO_TUTOR, TUTOR.NOMBRE AS NOMBRE_TUTOR, "
            "TUTOR.NACIONALIDAD AS NACIONALIDAD_TUTOR, INSCRIPCIONES.FECHA_DESDE, INSCRIPCIONES.FECHA_HASTA, "
            "TUTOR.OCUPACION AS OCUPACION_TUTOR "
            "FROM INSCRIPCIONES "
            "INNER JOIN ALUMNO ON ALUMNO.TIPO_DOC = INSCRIPCIONES.TIPO_DOC AND ALUMNO.NRO_DOC = INSCRIPCIONES.NRO_DOC "
            "LEFT JOIN UltimoEstadoAlumno ON UltimoEstadoAlumno.ID_INSCRIPCION = INSCRIPCIONES.ID_INSCRIPCION "
            "LEFT JOIN ESTADO ON UltimoEstadoAlumno.ID_ESTADO = ESTADO.ID_ESTADO "
            "LEFT JOIN TUTOR_ALUMNO ON TUTOR_ALUMNO.rowid = (SELECT MIN(T.rowid) FROM TUTOR_ALUMNO T "
            "WHERE T.TIPO_DOC_ALU = ALUMNO.TIPO_DOC AND T.NRO_DOC_ALU = ALUMNO.NRO_DOC) "
            "LEFT JOIN TUTOR ON TUTOR_ALUMNO.TIPO_DOC_TUT = TUTOR.TIPO_DOC AND TUTOR_ALUMNO.NRO_DOC_TUT = TUTOR.NRO_DOC "
            "WHERE INSCRIPCIONES.ID_SECCION = ? AND INSCRIPCIONES.ANIO_LECTIVO = ? AND INSCRIPCIONES.CLAVE = ? "
            "ORDER BY ESTADO.DESCR_ESTADO, ALUMNO.SEXO, ALUMNO.APELLIDOS COLLATE ESPANOL, ALUMNO.NOMBRES COLLATE ESPANOL",
            {idSeccion, anio, clave});
    });
}
