#include "core/Mod_Estado.h"

#include "data/Mdb.h"
#include "data/consultasInscripciones.h"
#include "platform/db/Sql.h"

namespace {

const QDate kSinFecha(1980, 1, 1);

void reconstruirUltimosEstados(const QString& seleccion, const db::Params& params)
{
    db::Database& base = baseDatos();
    db::Transaction t(base);
    base.execute("DELETE FROM UltimoEstadoAlumno");
    base.execute("INSERT INTO UltimoEstadoAlumno (ID_INSCRIPCION, ID_ESTADO) " + sqlEstadosActuales(seleccion), params);
    t.commit();
}

}  // namespace

// The rows come in the selection's order. The one SQL form of the rule, so a single inscription
// and a whole rebuild can never disagree.
QString sqlEstadosActuales(const QString& seleccion)
{
    return QStringLiteral(
               "WITH sel (ID_INSCRIPCION, orden) AS (%1),"
               // Every row of the history: "recorded last" on a day looks at closed rows too. States
               // are compared by day: a start stored with a time of day is still that day.
               " historia AS ("
               "  SELECT E.rowid AS fila, E.ID_INSCRIPCION AS insc, E.ID_ESTADO AS estado,"
               "   date(E.FECHA_ESTADO_DESDE) AS desde, E.FECHA_ESTADO_HASTA AS hasta,"
               "   max(E.rowid) OVER (PARTITION BY E.ID_INSCRIPCION, date(E.FECHA_ESTADO_DESDE), E.ID_ESTADO) AS ultimo"
               "  FROM ESTADO_INSCRIPCION E WHERE E.ID_INSCRIPCION IN (SELECT ID_INSCRIPCION FROM sel)),"
               // Open rows; only the first one may stand without a date, as 01/01/1980.
               " abiertos AS ("
               "  SELECT insc, estado, fila, iif(desde IS NULL, -1, ultimo) AS ultimo,"
               "   iif(fila = min(fila) OVER (PARTITION BY insc), coalesce(desde, %2), desde) AS fecha"
               "  FROM historia WHERE hasta IS NULL),"
               " candidatos AS ("
               "  SELECT insc, estado, fila, ultimo, fecha,"
               "   max(fecha) OVER (PARTITION BY insc) AS fechaMayor,"
               "   max(estado = 98) OVER (PARTITION BY insc) AS con98"
               "  FROM abiertos),"
               " actual AS ("
               "  SELECT insc, iif(con98, 98, estado) AS estado,"
               "   row_number() OVER (PARTITION BY insc"
               "    ORDER BY estado <= 10 DESC, iif(estado <= 10, fila, ultimo) DESC) AS puesto"
               "  FROM candidatos WHERE fecha = fechaMayor),"
               // Every selected inscription, state 0 when it has no open state. A union rather
               // than a join: the engine would join the ranked rows without an index.
               " todas AS ("
               "  SELECT insc, estado, NULL AS orden, 0 AS prioridad FROM actual WHERE puesto = 1"
               "  UNION ALL SELECT ID_INSCRIPCION, 0, orden, 1 FROM sel),"
               " final AS ("
               "  SELECT insc, estado, max(orden) OVER (PARTITION BY insc) AS orden,"
               "   row_number() OVER (PARTITION BY insc ORDER BY prioridad) AS n"
               "  FROM todas)"
               " SELECT insc AS ID_INSCRIPCION, estado AS ID_ESTADO FROM final WHERE n = 1 ORDER BY orden")
        .arg(seleccion, db::dateLiteral(kSinFecha));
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
