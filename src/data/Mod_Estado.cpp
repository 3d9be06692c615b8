#include "data/Mod_Estado.h"

#include "data/Mdb.h"
#include "data/consultasInscripciones.h"
#include "platform/db/Sql.h"

namespace {

const QDate kSinFecha(1980, 1, 1);

// `seleccion` names each inscription once at most.
void reconstruirUltimosEstados(const QString& seleccion, const db::Params& params)
{
    db::Database& base = baseDatos();
    db::Transaction t(base);
    base.execute("DELETE FROM UltimoEstadoAlumno");
    base.execute("INSERT INTO UltimoEstadoAlumno (ID_INSCRIPCION, ID_ESTADO) " +
                     sqlEstadosActuales(seleccion, Repetidas::ninguna),
                 params);
    t.commit();
}

}  // namespace

// The rows come in the selection's order, one for each inscription. The one SQL form of the rule, so
// a single inscription and a whole rebuild can never disagree. Each inscription is one look-up of
// its open rows, no sort of the school's history: with one open row (nearly always) that row is the
// state, and only several open rows go through the day's tie rule.
QString sqlEstadosActuales(const QString& seleccion, Repetidas repetidas)
{
    // A selection without repeated inscriptions is read as it comes, without a sort to tell them apart.
    const QString uno = repetidas == Repetidas::ninguna
                            ? QStringLiteral("SELECT ID_INSCRIPCION, orden FROM sel")
                            : QStringLiteral("SELECT ID_INSCRIPCION, max(orden) AS orden FROM sel GROUP BY ID_INSCRIPCION");
    return QStringLiteral(
               "WITH sel (ID_INSCRIPCION, orden) AS (%1),"
               " uno AS (%3)"
               " SELECT uno.ID_INSCRIPCION AS ID_INSCRIPCION, coalesce(("
               "  SELECT CASE WHEN count(*) = 1 THEN max(A.ID_ESTADO) WHEN max(A.ID_ESTADO = 98) THEN 98"
               "   WHEN count(*) > 1 THEN ("
               // States are compared by day: a start stored with a time of day is still that day. Only
               // the first open row may stand without a date, as 01/01/1980; on the latest day the last
               // row of 10 or less wins, else the state recorded last that day, closed rows included.
               "    SELECT E.ID_ESTADO FROM ESTADO_INSCRIPCION E"
               "    WHERE E.ID_INSCRIPCION = uno.ID_INSCRIPCION AND E.FECHA_ESTADO_HASTA IS NULL"
               "    ORDER BY iif(E.rowid = (SELECT min(P.rowid) FROM ESTADO_INSCRIPCION P"
               "      WHERE P.ID_INSCRIPCION = E.ID_INSCRIPCION AND P.FECHA_ESTADO_HASTA IS NULL),"
               "      coalesce(date(E.FECHA_ESTADO_DESDE), %2), date(E.FECHA_ESTADO_DESDE)) DESC,"
               "     E.ID_ESTADO <= 10 DESC,"
               "     iif(E.ID_ESTADO <= 10, E.rowid, iif(date(E.FECHA_ESTADO_DESDE) IS NULL, -1,"
               "      (SELECT max(U.rowid) FROM ESTADO_INSCRIPCION U WHERE U.ID_INSCRIPCION = E.ID_INSCRIPCION"
               "       AND date(U.FECHA_ESTADO_DESDE) = date(E.FECHA_ESTADO_DESDE) AND U.ID_ESTADO = E.ID_ESTADO)))"
               "     DESC LIMIT 1) END"
               "  FROM ESTADO_INSCRIPCION A"
               "  WHERE A.ID_INSCRIPCION = uno.ID_INSCRIPCION AND A.FECHA_ESTADO_HASTA IS NULL), 0) AS ID_ESTADO"
               " FROM uno ORDER BY uno.orden")
        .arg(seleccion, db::dateLiteral(kSinFecha), uno);
}

QString retornarUltimoEstado(qint32 idInscripcion)
{
    const QVariant estado =
        baseDatos().scalar("SELECT ID_ESTADO FROM (" + sqlEstadosActuales("SELECT ?, 0") + ")", {idInscripcion});
    return QString::number(estado.toInt());
}

short desempatarEstados(qint32 idInscripcion, const QDate& fecha, short estadoNuevo, short estadoActual)
{
    if (estadoNuevo <= 10)
        return estadoNuevo;
    if (estadoActual <= 10)
        return estadoActual;
    const QVariant ultimo = baseDatos().scalar(
        "SELECT ID_ESTADO FROM ESTADO_INSCRIPCION WHERE ID_INSCRIPCION = ? AND date(FECHA_ESTADO_DESDE) = ?"
        " AND ID_ESTADO IN (?, ?) ORDER BY rowid DESC LIMIT 1",
        {idInscripcion, db::storedDate(fecha), estadoNuevo, estadoActual});
    // Neither state starts on that day: nothing to prefer, the candidate stays.
    return ultimo.isNull() ? estadoActual : short(ultimo.toInt());
}

QString retornarDescripcionEstado(short idEstado)
{
    return db::toText(baseDatos().scalar("SELECT DESCR_ESTADO FROM ESTADO WHERE ID_ESTADO = ?", {idEstado}));
}

QDate retornarFechaEstado(qint32 idInscripcion, qint32 idEstado)
{
    const QVariant fecha = baseDatos().scalar(
        "SELECT FECHA_ESTADO_DESDE FROM ESTADO_INSCRIPCION WHERE ID_INSCRIPCION = ? AND ID_ESTADO = ?"
        " ORDER BY rowid LIMIT 1",
        {idInscripcion, idEstado});
    const QDate leida = fecha.toDate();
    return leida.isValid() ? leida : kSinFecha;
}

void insertarUltimoEstado(qint32 idInscripcion, short idEstado)
{
    baseDatos().execute("INSERT INTO UltimoEstadoAlumno (ID_INSCRIPCION, ID_ESTADO) VALUES (?, ?)",
                        {idInscripcion, idEstado});
}

void calcularUltimosEstados(const QString& clave, short anio)
{
    QString seleccion = "SELECT ID_INSCRIPCION, rowid FROM INSCRIPCIONES WHERE CLAVE = ?";
    db::Params params{clave};
    if (anio != 0) {
        seleccion += " AND ANIO_LECTIVO = ?";
        params.positional << anio;
    }
    reconstruirUltimosEstados(seleccion, params);
}

void calcularUltimosEstadosSeccion(const QString& clave, qint32 idSeccion, short anio)
{
    reconstruirUltimosEstados(
        "SELECT I.ID_INSCRIPCION, I.rowid FROM INSCRIPCIONES I INNER JOIN SECCIONES S"
        " ON I.ID_SECCION = S.ID_SECCION AND I.CLAVE = S.CLAVE AND I.ANIO_LECTIVO = S.ANIO_LECTIVO"
        " WHERE I.CLAVE = ? AND S.ID_SECCION = ? AND I.ANIO_LECTIVO = ?",
        {clave, idSeccion, anio});
}

void calcularUltimosEstadosPeriodo(const QString& clave, const QDate& desde, const QDate& hasta)
{
    db::Params params;
    const QString nuevas = condicionInscripcionesNuevas(clave, desde, hasta, params);
    reconstruirUltimosEstados("SELECT ID_INSCRIPCION, rowid FROM INSCRIPCIONES WHERE " + nuevas, params);
}
