/*
 * Counts the sections of the school and their students, and builds the section synthesis tables,
 * current or historical. Both section counts go through one query builder, which decides what
 * counts as a unit, and then through one record counter. The synthesis methods take the key and
 * the table name from the current establishment, not from this object, so the two agree with each
 * other.
 */
#include "data/AnioHistorico.h"
#include "data/Mdb.h"
#include "data/consultasInscripciones.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "establishment/EstablecimientoGral.h"
#include "establishment/SintesisSecciones.h"

namespace {

// The sections of the school and year that a count reads: distinct groups for type "M",
// independent sections otherwise; conInscripciones keeps those with a row in INSCRIPCIONES, found
// by looking for one in the section (the caller's condition, which may name the inscription's
// columns, is checked there), not by reading all of them.
ConsultaSql sqlCuentaSecciones(const QString& clave, short anio, const QString& tipoSeccion, bool bajas,
                               const QVariant& condicion, bool conInscripciones)
{
    // Upper-cased first, so "m" selects groups too. Any other text, even an empty one, means
    // independent sections.
    const bool grupos = tipoSeccion.toUpper() == "M";
    // Sections of a group share their ID_MULTIPLE, so three sections with 7 give one row and count
    // as one. Independent sections all hold 0 there, so DISTINCT on that column would reduce them
    // to a single row.
    QString sql = grupos ? "SELECT DISTINCT SECCIONES.ID_MULTIPLE"
                         : (conInscripciones ? "SELECT DISTINCT SECCIONES.ID_SECCION" : "SELECT SECCIONES.ID_MULTIPLE");
    sql += " FROM SECCIONES";
    sql += grupos ? " WHERE (SECCIONES.ID_MULTIPLE <> 0)" : " WHERE (SECCIONES.ID_MULTIPLE = 0)";
    sql += " AND (SECCIONES.CLAVE = ?) AND (SECCIONES.ANIO_LECTIVO = ?)";
    sql += bajas ? " AND (SECCIONES.FECHA_BAJA IS NOT NULL)" : " AND (SECCIONES.FECHA_BAJA IS NULL)";
    // The caller's own condition on the section's codes.
    const QString extra = condicion.toString();
    if (conInscripciones)
        sql += " AND EXISTS (SELECT 1 FROM INSCRIPCIONES WHERE INSCRIPCIONES.CLAVE = SECCIONES.CLAVE"
               " AND INSCRIPCIONES.ANIO_LECTIVO = SECCIONES.ANIO_LECTIVO"
               " AND INSCRIPCIONES.ID_SECCION = SECCIONES.ID_SECCION" +
               (extra.isEmpty() ? QString() : " " + extra) + ")";
    else if (!extra.isEmpty())
        sql += " " + extra;
    // Two values for the two placeholders, in text order. The caller's condition is pasted in as
    // text, so it must begin with its own AND and carry no placeholders.
    return {sql, {clave, anio}};
}

// The result is narrowed to a short, which holds up to 32767.
short contar(const ConsultaSql& consulta)
{
    return static_cast<short>(contarRegistros(consulta.sql, consulta.params));
}

}  // namespace

short EstablecimientoGral::cantidadSecciones(short anio, const QString& tipoSeccion, bool bajas,
                                             const QVariant& condicion)
{
    return contar(sqlCuentaSecciones(Clave(), anio, tipoSeccion, bajas, condicion, false));
}

short EstablecimientoGral::cantidadSeccionesConAlumnos(short anio, const QString& tipoSeccion, bool bajas,
                                                       const QVariant& condicion)
{
    return contar(sqlCuentaSecciones(Clave(), anio, tipoSeccion, bajas, condicion, true));
}

// The unnamed last argument has no effect on the count.
short EstablecimientoGral::ContarAlumnosMujSeccion(qint32 idSeccion, short anio, short)
{
    return static_cast<short>(contarMujeresSeccion(idSeccion, anio));
}

short EstablecimientoGral::ContarAlumnosTotSeccion(qint32 idSeccion, short anio, short)
{
    return static_cast<short>(contarInscriptosSeccion(idSeccion, anio));
}

QString EstablecimientoGral::ConsultaAlumnosSeccion()
{
    return "Rpt_AlumnosSeccion";
}

QString EstablecimientoGral::ConsultaSintesisDeSeccion()
{
    return "Rpt_Sintesis_Seccion";
}

QString EstablecimientoGral::ConsultaSintesisDeSeccionH()
{
    return "Rpt_Sintesis_Seccion_historico";
}

void EstablecimientoGral::CrearTabla_SintesisDeSeccion()
{
    Establecimiento& actual = establecimientoActual();
    crearTablasSintesis(actual.Clave(), retornarAnioLectivo(), actual.ConsultaSintesisDeSeccion(), false);
}

void EstablecimientoGral::CrearTabla_SintesisDeSeccionH()
{
    // Differs from the current synthesis in three things that go together: the historical year,
    // the historical table name and the final flag.
    Establecimiento& actual = establecimientoActual();
    crearTablasSintesis(actual.Clave(), retornarAnioHistorico(), actual.ConsultaSintesisDeSeccionH(), true);
}
