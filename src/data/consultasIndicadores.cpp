/*
 * Builds the work tables and counts behind the indicators by joining fixed SQL fragments into one
 * statement, so the order of the bound values has to follow the order of the fragments. Tables
 * made from a SELECT go through crearTabla, which skips the work when the shared record in
 * tablasHechas holds the same signature. That record counts while reutilizarTablasIndicadores has
 * it on. The interannual table is made directly and filled by updates from four of the others, so
 * those must exist before its columns are set.
 */
#include "data/consultasIndicadores.h"

#include "data/Mdb.h"
#include "data/Mdb_TolkReportesTablas.h"

#include <QHash>

namespace {

const QString kDesdeSecciones = QStringLiteral(
    " FROM INSCRIPCIONES INNER JOIN SECCIONES ON INSCRIPCIONES.CLAVE = SECCIONES.CLAVE"
    " AND INSCRIPCIONES.ANIO_LECTIVO = SECCIONES.ANIO_LECTIVO AND INSCRIPCIONES.ID_SECCION = SECCIONES.ID_SECCION");
// Holds two marks, school first and year second, and neither opens nor closes with AND: the text
// before it has to end in WHERE or AND.
const QString kEscuela = QStringLiteral(" INSCRIPCIONES.CLAVE = ? AND INSCRIPCIONES.ANIO_LECTIVO = ?");
const QString kPorAnio = QStringLiteral(" GROUP BY SECCIONES.CT_ANO_ES");
// The names CUENTA and ANIO are relied on later by llenarColumna, by the lowering of the promoted
// and by the join of IND_BAJASANUAL.
const QString kCuentaAnio =
    QStringLiteral("SELECT COUNT(INSCRIPCIONES.NRO_DOC) AS CUENTA, SECCIONES.CT_ANO_ES AS ANIO");

// "WHERE", then the filter and " AND " when there is one.
QString donde(CondicionConteo condicion)
{
    // The result is left open, so a condition must follow it. With Polimodal it reads " WHERE
    // SECCIONES.CT_NIVEL = 7 AND SECCIONES.CT_TIPO_ED = 1 AND".
    const QString filtro = textoCondicion(condicion);
    return filtro.isEmpty() ? QStringLiteral(" WHERE") : " WHERE " + filtro + " AND";
}

// Zero padding makes the order of the texts the order of the dates: 2023, 4, 30 gives 2023-04-30.
QString dia(short anio, int mes, int diaMes)
{
    return QStringLiteral("%1-%2-%3").arg(anio, 4, 10, QChar('0')).arg(mes, 2, 10, QChar('0')).arg(diaMes, 2, 10,
                                                                                                    QChar('0'));
}

// Started on or before the day and not withdrawn by it. Not written as "FECHA_BAJA IS NULL OR
// FECHA_BAJA > ?": the engine then reads the school's inscriptions of every year through the
// indexes of new inscriptions and of withdrawals instead of the year's own.
const QString kInscriptaEl = QStringLiteral(
    " COALESCE(INSCRIPCIONES.FECHA_BAJA > ?, 1) AND INSCRIPCIONES.FECHA_DESDE <= ? AND");

// The work tables made during the running computation, each with what made it: asked again for
// the same, a table is not made again. Nothing the computation writes changes what they count.
struct TablasHechas {
    // While false, hecha answers false and anotar records nothing, so tables are made at each
    // request.
    bool activa = false;
    // Table name to the signature of what last filled it.
    QHash<QString, QString> firmas;
};

TablasHechas& tablasHechas()
{
    static TablasHechas t;
    return t;
}

// The separator keeps neighbouring values apart: 1 and 23 do not give the same text as 12 and 3.
QString firma(const QString& sql, const db::Params& params)
{
    QString texto = sql;
    for (const QVariant& valor : params.positional)
        texto += QChar(0x1F) + valor.toString();
    return texto;
}

bool hecha(const QString& tabla, const QString& firmaTabla)
{
    // A table with no record gives an empty text, which matches no signature because these begin
    // with a text of their own. The database is asked last, and has to be: a recorded table may
    // have been dropped since.
    const TablasHechas& t = tablasHechas();
    return t.activa && t.firmas.value(tabla) == firmaTabla && existeTabla(tabla);
}

void anotar(const QString& tabla, const QString& firmaTabla)
{
    if (tablasHechas().activa)
        tablasHechas().firmas.insert(tabla, firmaTabla);
}

// Made unless the computation already made it the same way; true when made now.
bool crearTabla(const QString& tabla, const QString& select, const db::Params& params)
{
    const QString firmaTabla = firma(select, params);
    if (hecha(tabla, firmaTabla))
        return false;
    // The old table may belong to another year or filter, so it goes before the new one is made.
    // The signature is noted last, so an exception from makeTable leaves nothing new recorded.
    borrarTablasTrabajo({tabla});
    baseDatos().makeTable(tabla, select, params);
    anotar(tabla, firmaTabla);
    return true;
}

// Inscriptions without withdrawal per year of study that have a state row among `estados`.
bool generarTablaEstados(const QString& tabla, const QString& estados, const QString& clave, short anio,
                         CondicionConteo condicion)
{
    // The list of states is spliced into the text and so becomes part of the signature; the bound
    // values are the two of kEscuela. The result tells the caller whether the rows are fresh,
    // which generarIndPromovidos needs.
    return crearTabla(tabla,
               kCuentaAnio + kDesdeSecciones + donde(condicion) +
                   " EXISTS (SELECT 1 FROM ESTADO_INSCRIPCION WHERE ESTADO_INSCRIPCION.ID_INSCRIPCION ="
                   " INSCRIPCIONES.ID_INSCRIPCION AND ESTADO_INSCRIPCION.ID_ESTADO IN (" +
                   estados + ")) AND" + kEscuela + " AND INSCRIPCIONES.FECHA_BAJA IS NULL" + kPorAnio,
               {clave, anio});
}

// Sets a column of IND_CENSALINTERANUAL from a table of the same year of study.
void llenarColumna(const QString& columna, const QString& tabla)
{
    // SUM adds up several rows of one year of study, as IND_PROMOVIDOS can have: 30 promoted and
    // 12 graduates for year 5 give 42. COALESCE turns a year without rows into 0. Table and column
    // names cannot be bound, hence the splicing.
    baseDatos().execute("UPDATE IND_CENSALINTERANUAL SET " + columna + " = COALESCE((SELECT SUM(CUENTA) FROM " + tabla +
                        " WHERE " + tabla + ".ANIO = IND_CENSALINTERANUAL.ANIO), 0)");
}

}  // namespace

// donde tells "no filter" by the empty text, so a new condition must return a text without WHERE
// or a closing AND.
QString textoCondicion(CondicionConteo condicion)
{
    switch (condicion) {
    case CondicionConteo::Polimodal:
        return QStringLiteral("SECCIONES.CT_NIVEL = 7 AND SECCIONES.CT_TIPO_ED = 1");
    case CondicionConteo::Ninguna:
        break;
    }
    return {};
}

bool verificarInscripcionesCerradas(const QString& clave, short anio, CondicionConteo condicion)
{
    // Counts the inscriptions that are still open in this sense: a current state 12 adds one, 5 or
    // 97 adds none. An inscription without a row in IND_UltimoEstadoAlumno falls out of the join,
    // and a school with nothing to count gives true.
    const QVariant cuenta = baseDatos().scalar(
        "SELECT COUNT(INSCRIPCIONES.NRO_DOC) AS CUENTA FROM (INSCRIPCIONES INNER JOIN IND_UltimoEstadoAlumno ON"
        " INSCRIPCIONES.ID_INSCRIPCION = IND_UltimoEstadoAlumno.ID_INSCRIPCION) INNER JOIN SECCIONES ON"
        " INSCRIPCIONES.CLAVE = SECCIONES.CLAVE AND INSCRIPCIONES.ANIO_LECTIVO = SECCIONES.ANIO_LECTIVO"
        " AND INSCRIPCIONES.ID_SECCION = SECCIONES.ID_SECCION" +
            donde(condicion) +
            " NOT (IND_UltimoEstadoAlumno.ID_ESTADO BETWEEN 1 AND 10) AND IND_UltimoEstadoAlumno.ID_ESTADO NOT IN"
            " (97, 98) AND" +
            kEscuela,
        {clave, anio});
    return cuenta.toInt() == 0;
}

void generarIndReinscriptos(const QString& clave, short anio, CondicionConteo condicion)
{
    generarTablaEstados(QStringLiteral("IND_REINSCRIPTOS"), QStringLiteral("60"), clave, anio, condicion);
}

void generarIndRepitentes(const QString& clave, short anio, CondicionConteo condicion)
{
    generarTablaEstados(QStringLiteral("IND_REPITENTES"), QStringLiteral("59"), clave, anio, condicion);
}

void generarIndPromovidos(const QString& clave, short anio, CondicionConteo condicion)
{
    // The year is lowered just when the table was made now. On a kept table a second pass would
    // take year 3 to 2 and then to 1.
    if (generarTablaEstados(QStringLiteral("IND_PROMOVIDOS"), QStringLiteral("55, 56, 52"), clave, anio, condicion))
        baseDatos().execute(QStringLiteral("UPDATE IND_PROMOVIDOS SET ANIO = ANIO - 1"));
}

void generarIndPromovidosYEgresados(const QString& clave, short anio, CondicionConteo condicion, short ultimoAnio)
{
    const QString tabla = QStringLiteral("IND_PROMOVIDOS");
    // This signature differs from the one generarIndPromovidos notes, because the table ends up
    // with a row more. A repeat call finds it and does not add the graduates twice, while a later
    // request for the plain table does not match and makes it again.
    const QString completa = firma(QStringLiteral("promovidos y egresados"),
                                   {clave, anio, static_cast<int>(condicion), ultimoAnio});
    if (hecha(tabla, completa))
        return;
    generarIndPromovidos(clave, anio, condicion);
    // For 2023 this counts the graduates of 2022 and adds them under ultimoAnio, a row being added
    // even for a count of 0.
    baseDatos().execute(QStringLiteral("INSERT INTO IND_PROMOVIDOS (CUENTA, ANIO) VALUES (?, ?)"),
                        {contarEgresadosAnio(clave, static_cast<short>(anio - 1), condicion, ultimoAnio), ultimoAnio});
    anotar(tabla, completa);
}

void reutilizarTablasIndicadores(bool activa)
{
    // Replaces the switch and the record together; the tables themselves stay in the database.
    tablasHechas() = {activa, {}};
}

int contarMatriculaCensal(const QString& clave, short anio, CondicionConteo condicion)
{
    const QString abril = dia(anio, 4, 30);
    // The day is bound twice, for the withdrawal and for the start, ahead of school and year.
    // Started on 10 March, an inscription withdrawn on 29 April is left out and one withdrawn on 2
    // May counts.
    return baseDatos()
        .scalar("SELECT COUNT(INSCRIPCIONES.NRO_DOC) AS CUENTA" + kDesdeSecciones + donde(condicion) + kInscriptaEl +
                    kEscuela,
                {abril, abril, clave, anio})
        .toInt();
}

void generarIndActivosCensal(const QString& clave, short anio, CondicionConteo condicion)
{
    const QString abril = dia(anio, 4, 30);
    // Uses the same conditions as contarMatriculaCensal, so over unchanged data its rows add up to
    // that count.
    crearTabla(QStringLiteral("IND_ACTIVOSCENSAL"),
               kCuentaAnio + kDesdeSecciones + donde(condicion) + kInscriptaEl + kEscuela + kPorAnio,
               {abril, abril, clave, anio});
}

int contarEgresadosAnio(const QString& clave, short anio, CondicionConteo condicion, short anioEstudio)
{
    return baseDatos()
        .scalar("SELECT COUNT(INSCRIPCIONES.NRO_DOC) AS CUENTA FROM (INSCRIPCIONES INNER JOIN IND_UltimoEstadoAlumno"
                " ON INSCRIPCIONES.ID_INSCRIPCION = IND_UltimoEstadoAlumno.ID_INSCRIPCION) INNER JOIN SECCIONES ON"
                " INSCRIPCIONES.CLAVE = SECCIONES.CLAVE AND INSCRIPCIONES.ANIO_LECTIVO = SECCIONES.ANIO_LECTIVO"
                " AND INSCRIPCIONES.ID_SECCION = SECCIONES.ID_SECCION" +
                    donde(condicion) + " IND_UltimoEstadoAlumno.ID_ESTADO IN (1, 2, 4, 8) AND" + kEscuela +
                    " AND SECCIONES.CT_ANO_ES = ? AND INSCRIPCIONES.FECHA_BAJA IS NULL",
                {clave, anio, anioEstudio})
        .toInt();
}

void generarIndCensalInteranual(const QString& clave, short anio, CondicionConteo condicion, short ultimoAnio)
{
    db::Database& base = baseDatos();
    generarIndRepitentes(clave, anio, condicion);
    generarIndReinscriptos(clave, anio, condicion);
    generarIndPromovidosYEgresados(clave, anio, condicion, ultimoAnio);
    // Made outside crearTabla and therefore again at each call, since the updates below change it
    // after its creation.
    borrarTablasTrabajo({QStringLiteral("IND_CENSALINTERANUAL")});
    base.execute(QStringLiteral("CREATE TABLE IND_CENSALINTERANUAL (ANIO INTEGER, CENSAL INTEGER, PROMOVIDOS INTEGER,"
                                " REPITENTES INTEGER, REINSCRIPTOS INTEGER, ABANDONO INTEGER)"));
    // The rows must exist first, as llenarColumna updates and does not insert. Counts under a year
    // outside 1 to ultimoAnio, such as 0 after the lowering, reach no row.
    for (int i = 1; i <= ultimoAnio; ++i)
        base.execute(QStringLiteral("INSERT INTO IND_CENSALINTERANUAL VALUES (?, 0, 0, 0, 0, 0)"), {i});
    llenarColumna(QStringLiteral("CENSAL"), QStringLiteral("IND_ACTIVOSCENSAL"));
    llenarColumna(QStringLiteral("PROMOVIDOS"), QStringLiteral("IND_PROMOVIDOS"));
    llenarColumna(QStringLiteral("REPITENTES"), QStringLiteral("IND_REPITENTES"));
    llenarColumna(QStringLiteral("REINSCRIPTOS"), QStringLiteral("IND_REINSCRIPTOS"));
    // Runs last because it reads the four columns set above: a census of 100 with 80 promoted, 8
    // repeating and 5 re-enrolled leaves 7.
    base.execute(QStringLiteral(
        "UPDATE IND_CENSALINTERANUAL SET ABANDONO = (CENSAL - PROMOVIDOS - REPITENTES - REINSCRIPTOS)"));
}

void generarIndBajasAnual(const QString& clave, short anio, CondicionConteo condicion)
{
    const QString abril = dia(anio, 4, 15);
    crearTabla(QStringLiteral("IND_INSCINICIALACTIVAS"),
               kCuentaAnio + kDesdeSecciones + donde(condicion) + kInscriptaEl + kEscuela + kPorAnio,
               {abril, abril, clave, anio});
    // No start date is asked here, so arrivals after 15 April offset departures: 30 at first, 4
    // gone and 2 arrived leave 28, a loss of 2.
    crearTabla(QStringLiteral("IND_INSCRIPCIONESACTIVAS"),
               kCuentaAnio + kDesdeSecciones + donde(condicion) + " INSCRIPCIONES.FECHA_BAJA IS NULL AND" + kEscuela +
                   kPorAnio,
               {clave, anio});
    // Reads the two tables above, so it comes after them.
    crearTabla(QStringLiteral("IND_BAJASANUAL"),
               QStringLiteral("SELECT (IND_INSCINICIALACTIVAS.CUENTA - COALESCE(IND_INSCRIPCIONESACTIVAS.CUENTA, 0))"
                              " AS CUENTA, IND_INSCINICIALACTIVAS.ANIO AS ANIO FROM IND_INSCINICIALACTIVAS"
                              " LEFT JOIN IND_INSCRIPCIONESACTIVAS ON"
                              " IND_INSCINICIALACTIVAS.ANIO = IND_INSCRIPCIONESACTIVAS.ANIO"),
               {});
}
