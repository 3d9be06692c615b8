/*
 * Opens, closes, moves and deletes the inscriptions of students, keeps the history of their states
 * with the areas still pending in each, and lists and counts by those states. Work on one student
 * is wrapped as a JSON list of one item and goes through the same set-wise writers as a whole
 * group, where agregarEstados closes the current state and adds the next. Related writes share a
 * transaction, so a database error leaves none of them; the copy of the food service is the
 * exception, since its error is answered as text while the rest is kept. The order in which state
 * rows are recorded matters, because the row with the highest rowid counts as the last state. The
 * closing functions describe the tables and columns used to copy inscriptions in bulk.
 */
#include "data/consultasInscripcionesEstados.h"

#include "data/Contexto.h"
#include "data/EstablecimientoConsultas.h"
#include "data/Mdb.h"
#include "data/Mod_Estado.h"
#include "data/consultasInscripciones.h"
#include "data/consultasValores.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <limits>
#include <optional>

namespace {

constexpr short kEstadoBaja = 98;
constexpr short kEstadoBajaReubicacion = 97;
// Only sqlAlumnosPromocion takes the state from this constant; sqlAlumnosEnCompensacion and
// contarAlumnosEnCompensacion write 80 inside their SQL, so the three have to change together.
constexpr short kEnCompensacion = 80;
const QString kFechaInscripcion = QStringLiteral("la fecha de inscripción");
const QString kServicioSae = QStringLiteral("ALUMNO_SAE");

// The inscription's two small counts: siblings in the school (a byte) and the destination
// kind and ambit of a withdrawal (16-bit, so -1 fits).
QVariant leerHermanos(const QString& texto) { return enteroONulo(texto, 0, 255); }
QVariant leerCorto(const QString& texto) { return enteroONulo(texto, -32768, 32767); }

// Entry state of the new inscription after an end-of-year condition; 0: no new inscription.
// Conditions 8 and 10 move the student only when there is a section to move into.
short estadoIngreso(short condicion, qint32 idSeccion)
{
    // Conditions 3, 5 and 9 enter as 53, 55 and 59, while 6 and 7 share 56. With a section, 8
    // gives 58 and 10 gives 99. For any other condition the 0 makes moverAlumnosPromocion close
    // the old inscription without opening another.
    switch (condicion) {
    case 3: case 5: case 9:
        return short(condicion + 50);
    case 6: case 7:
        return 56;
    case 8:
        return idSeccion != 0 ? 58 : 0;
    case 10:
        return idSeccion != 0 ? 99 : 0;
    default:
        return 0;
    }
}

// The set-wise writers take their inscriptions as one JSON array bound as a parameter: each item
// is an array led by the inscription's id, and json_each keeps the list's order.
QString conjunto(const QJsonArray& filas)
{
    return QString::fromUtf8(QJsonDocument(filas).toJson(QJsonDocument::Compact));
}

// A set of one item (braces around one array would copy it instead of nesting it).
QString conjuntoDeUna(const QJsonArray& fila)
{
    QJsonArray filas;
    filas.append(fila);
    return conjunto(filas);
}

// Inscription 57 becomes [[57]]: even a bare id needs its own inner array, because the statements
// read it as element 0 of each item.
QString conjuntoDeUna(qint32 idInscripcion)
{
    return conjuntoDeUna(QJsonArray{idInscripcion});
}

// Holds one placeholder, to be bound to the whole JSON list. Where it ends a WHERE clause, the
// list must be the last parameter.
const QString kIdsDelConjunto = QStringLiteral("SELECT value ->> 0 FROM json_each(?)");

// Gives every inscription of the list the same new state, start date and comment. The old state is
// closed before the new one is inserted; the other way round, the row just added could be taken
// for the current state and be closed at once. The closed row ends on the very date the new one
// begins.
void agregarEstados(const QString& inscripciones, short idEstado, const QVariant& fecha, const QString& comentario,
                    const AreasPendientes& areas)
{
    // Every area's date is read before anything is written.
    QVariantList valores{idEstado, inscripciones};
    // The values follow the placeholders of the last INSERT: the state, the list, then three for
    // each area. The position i travels as column1 only to keep the order of the areas. Two areas
    // and three inscriptions give six rows of ESTADO_COMPENSACION.
    QStringList filas;
    for (int i = 0; i < areas.size(); ++i) {
        filas << "(?, ?, ?)";
        valores << i << fechaObligatoria(areas[i].fechaDesde, "la fecha desde la que el área queda pendiente")
                << areas[i].idArea;
    }
    db::Database& base = baseDatos();
    // agregarInscripciones, darBajas and moverAlumnosPromocion call this with a transaction of
    // their own already open, so transactions nest here. agregarEstadoInscripciones opens none and
    // relies on this one to keep the closing and the insertion together.
    db::Transaction t(base);
    // Only the open row of each one's current state: an earlier, closed row of the same state
    // keeps its own end date.
    base.execute("UPDATE ESTADO_INSCRIPCION SET FECHA_ESTADO_HASTA = ? WHERE FECHA_ESTADO_HASTA IS NULL"
                 " AND (ID_INSCRIPCION, ID_ESTADO) IN (" +
                     sqlEstadosActuales("SELECT value ->> 0, key FROM json_each(?)") + ")",
                 {fecha, inscripciones});
    // ORDER BY key records the rows in the order of the list. Within one inscription the rowid
    // then tells which state came last, which deshacerEgreso and the graduates' lists depend on.
    base.execute("INSERT INTO ESTADO_INSCRIPCION (ID_ESTADO, ID_INSCRIPCION, FECHA_ESTADO_DESDE, COMENT_ESTADO)"
                 " SELECT ?, value ->> 0, ?, ? FROM json_each(?) ORDER BY key",
                 {idEstado, fecha, comentario, inscripciones});
    // Without areas the VALUES list would be empty, which is not valid SQL, so the statement is
    // left out.
    if (!filas.isEmpty())
        base.execute("INSERT INTO ESTADO_COMPENSACION (ID_ESTADO, ID_INSCRIPCION, FECHA_DESDE, ID_AREA_EGB)"
                     " SELECT ?, I.value ->> 0, A.column2, A.column3 FROM json_each(?) AS I CROSS JOIN (VALUES " +
                         filas.join(", ") + ") AS A ORDER BY I.key, A.column1",
                     valores);
    t.commit();
}

// `nuevas` items: new id, document type and number (stored form), siblings.
void agregarInscripciones(const QString& nuevas, const QString& clave, qint32 idSeccion, short anioLectivo,
                          const QVariant& fecha, short idEstado, bool infSaluCompl, bool infSaluActu,
                          const QString& comentario, const AreasPendientes& areas)
{
    db::Database& base = baseDatos();
    db::Transaction t(base);
    // The year, school, section, date and health flags are the same for the whole list; only
    // elements 0 to 3 of each item change from one student to the next. The documents must come
    // already in stored form, as nothing converts them here.
    base.execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION,"
                 " FECHA_DESDE, HNOS_EN_ESC, INF_SALU_COMPL, INF_SALU_ACTU) SELECT value ->> 0, value ->> 1,"
                 " value ->> 2, ?, ?, ?, ?, value ->> 3, ?, ? FROM json_each(?) ORDER BY key",
                 {anioLectivo, clave, idSeccion, fecha, infSaluCompl, infSaluActu, nuevas});
    // The same list serves again, since agregarEstados reads only element 0 of each item, the new
    // id. A wrong date in an area is found only at this point, and the transaction then takes back
    // the inscriptions just inserted.
    agregarEstados(nuevas, idEstado, fecha, comentario, areas);
    t.commit();
}

qint32 agregarInscripcionEn(const QString& clave, qint32 idSeccion, const QString& tipoDoc, const QString& nroDoc,
                            short anioLectivo, const QVariant& fecha, short idEstado, const QString& hnosEnEsc,
                            bool infSaluCompl, bool infSaluActu, const QString& comentario,
                            const AreasPendientes& areas)
{
    db::Database& base = baseDatos();
    db::Transaction t(base);
    // The id is one above the highest in the table: after 120 comes 121. If inscription 120 is
    // deleted while it is the highest, its number is given out again, so no row of another table
    // may be left pointing to it.
    const qint32 id = retornarMayorId("ID_INSCRIPCION", "INSCRIPCIONES") + 1;
    agregarInscripciones(conjuntoDeUna(QJsonArray{id, db::storedText(tipoDoc), db::storedText(nroDoc),
                                                  QJsonValue::fromVariant(leerHermanos(hnosEnEsc))}),
                         clave, idSeccion, anioLectivo, fecha, idEstado, infSaluCompl, infSaluActu, comentario, areas);
    t.commit();
    return id;
}

void darBajas(const QString& inscripciones, const QString& tipoBaja, const QString& motivo, const QString& otraCausa,
              const QVariant& fecha, const QString& escDestino, const QString& destino, const QString& idDestino,
              const QString& idDestinoAmbito)
{
    db::Database& base = baseDatos();
    db::Transaction t(base);
    // FECHA_HASTA, which marks the inscription as no longer open, and FECHA_BAJA, the day of the
    // withdrawal, take the same date.
    base.execute("UPDATE INSCRIPCIONES SET TIPO_BAJA = ?, MOTIVO = ?, FECHA_HASTA = ?, FECHA_BAJA = ?,"
                 " ESC_DESTINO = ?, OTRA_CAUSA = ?, DESTINO = ?, IDDESTINO = ?, IDDESTINOAMBITO = ?"
                 " WHERE ID_INSCRIPCION IN (" + kIdsDelConjunto + ")",
                 {tipoBaja, motivo, fecha, fecha, escDestino, db::storedText(otraCausa), destino,
                  leerCorto(idDestino), leerCorto(idDestinoAmbito), inscripciones});
    // Both REUBICA and ERROR record state 97; any other kind, such as the CAMBIO of a pass to
    // secondary education, records 98.
    const bool reubicacion = tipoBaja == "REUBICA" || tipoBaja == "ERROR";
    agregarEstados(inscripciones, reubicacion ? kEstadoBajaReubicacion : kEstadoBaja, fecha, QString(), {});
    t.commit();
}

void darBaja(const QString& tipoBaja, const QString& motivo, const QString& otraCausa, const QVariant& fecha,
             const QString& escDestino, const QString& destino, qint32 idInscripcion, const QString& idDestino,
             const QString& idDestinoAmbito)
{
    darBajas(conjuntoDeUna(idInscripcion), tipoBaja, motivo, otraCausa, fecha, escDestino, destino, idDestino,
             idDestinoAmbito);
}

// `pares` items: the old inscription and the new one. Each new one gets the service of the old
// one's first entry recorded, when that service is still current. An error undoes only this
// copy and answers its description; the caller goes on.
QString copiarSaeInscripciones(const QString& pares)
{
    try {
        db::Database& base = baseDatos();
        db::Transaction t(base);
        // The subquery picks the old inscription's entry with the lowest rowid, and the conditions
        // then judge that entry alone. With entries of services 3 and 5, recorded in that order,
        // and 3 no longer current, nothing is copied; 5 is not tried instead. An old inscription
        // without services gives no row and no error.
        base.execute("INSERT INTO ALUMNO_SAE (CODIGO, IDINSCRIPCION) SELECT A.CODIGO, P.value ->> 1"
                     " FROM json_each(?) AS P INNER JOIN ALUMNO_SAE AS A ON A.rowid ="
                     " (SELECT min(rowid) FROM ALUMNO_SAE WHERE IDINSCRIPCION = P.value ->> 0)"
                     " WHERE A.CODIGO > 0"
                     " AND EXISTS (SELECT * FROM SAE WHERE SAE.CODIGO = A.CODIGO AND SAE.CODIGOVIGENTE <> 0)"
                     " ORDER BY P.key",
                     {pares});
        t.commit();
    } catch (const db::DbError& e) {
        // By the time this runs, the transaction of the try block has gone out of scope without a
        // commit. That limits the undoing to the copy and lets a transaction opened by the caller
        // continue.
        return e.description();
    }
    return {};
}

}  // namespace

// ---- Inscriptions

qint32 agregarInscripcion(const QString& clave, qint32 idSeccion, const QString& tipoDoc, const QString& nroDoc,
                          short anioLectivo, const QString& fechaDesde, short idEstado, const QString& hnosEnEsc,
                          bool infSaluCompl, bool infSaluActu, const QString& comentario,
                          const AreasPendientes& areasPendientes)
{
    // The date is checked while the arguments are prepared, before any transaction opens, so a
    // wrong one stops the call with nothing written.
    return agregarInscripcionEn(clave, idSeccion, tipoDoc, nroDoc, anioLectivo,
                                fechaObligatoria(fechaDesde, kFechaInscripcion), idEstado,
                                hnosEnEsc, infSaluCompl, infSaluActu, comentario, areasPendientes);
}

void modificarInscripcion(qint32 idInscripcion, const QString& fechaDesde, const QString& hnosEnEsc,
                          bool infSaluCompl, bool infSaluActu)
{
    // An UPDATE that matches no row is not an error in SQL, so a missing inscription has to be
    // looked for first to be reported.
    if (!existenRegistros("INSCRIPCIONES", "WHERE ID_INSCRIPCION = ?", {idInscripcion}))
        throw db::DbError(db::err::NoCurrentRecord, kInscripcionInexistente);
    baseDatos().execute("UPDATE INSCRIPCIONES SET FECHA_DESDE = ?, HNOS_EN_ESC = ?, INF_SALU_COMPL = ?,"
                        " INF_SALU_ACTU = ? WHERE ID_INSCRIPCION = ?",
                        {fechaObligatoria(fechaDesde, kFechaInscripcion), leerHermanos(hnosEnEsc), infSaluCompl,
                         infSaluActu, idInscripcion});
}

void guardarInformeSaludInscripcion(qint32 idInscripcion, bool completo, bool actualizo)
{
    // Unlike modificarInscripcion, this accepts only an open inscription: one with an end date is
    // reported as not found.
    if (!existenRegistros("INSCRIPCIONES", "WHERE ID_INSCRIPCION = ? AND FECHA_HASTA IS NULL", {idInscripcion}))
        throw db::DbError(db::err::NoCurrentRecord, QStringLiteral("No se encuentra la inscripción del alumno."));
    baseDatos().execute("UPDATE INSCRIPCIONES SET INF_SALU_COMPL = ?, INF_SALU_ACTU = ? WHERE ID_INSCRIPCION = ?",
                        {completo, actualizo, idInscripcion});
}

void darBajaInscripcion(const QString& tipoBaja, const QString& motivo, const QString& otraCausa,
                        const QString& fecha, const QString& escDestino, const QString& destino,
                        qint32 idInscripcion, const QString& idDestino, const QString& idDestinoAmbito)
{
    darBaja(tipoBaja, motivo, otraCausa, fechaObligatoria(fecha, "la fecha de la baja"), escDestino, destino,
            idInscripcion, idDestino, idDestinoAmbito);
}

// Withdraws the old inscription as REUBICA, which records state 97, and opens a new one in the
// target section on the same day with the state given. Both steps succeed or neither does. The
// text answered concerns the food service alone: when it is not empty, the student has been moved
// all the same.
QString reubicarAlumno(qint32 idInscripcion, qint32 idSeccion, const QString& clave, const QString& tipoDoc,
                    const QString& nroDoc, short anioLectivo, const QString& fecha, short idEstado,
                    const QString& hnosEnEsc, bool infSaluCompl, bool infSaluActu)
{
    // Read once, before the transaction, so that the end of the old inscription and the start of
    // the new one cannot differ.
    const QVariant dia = fechaObligatoria(fecha, "la fecha de la reubicación");
    db::Transaction t(baseDatos());
    darBaja("REUBICA", QString(), QString(), dia, QString(), QString(), idInscripcion, QString(), QString());
    const qint32 nueva = agregarInscripcionEn(clave, idSeccion, tipoDoc, nroDoc, anioLectivo, dia, idEstado,
                                              hnosEnEsc, infSaluCompl, infSaluActu, QString(), {});
    // Has to follow the insertion, which supplies the new id. A failed copy comes back as text
    // instead of an exception, so the commit below still keeps the move.
    const QString errorAlimentario = copiarSaeInscripcion(idInscripcion, nueva);
    t.commit();
    return errorAlimentario;
}

// Runs the group move with a list of one and turns a database error into an ordinary result. The
// caller looks only at the first reason: empty means moved, and any text is either a refusal or
// the error's description.
PromocionHecha intentarMoverAlumnoPromocion(qint32 idInscripcion, short idEstado, const QString& fecha, const QString& clave,
                                     qint32 idSeccion, const QString& tipoDoc, const QString& nroDoc,
                                     short anioLectivo, const QString& hnosEnEsc, const QString& comentario,
                                     const AreasPendientes& areasPendientes, bool pase, const QString& claveDestino)
{
    try {
        return moverAlumnosPromocion({{idInscripcion, tipoDoc, nroDoc, hnosEnEsc}}, idEstado, fecha, clave, idSeccion,
                                     anioLectivo, comentario, areasPendientes, pase, claveDestino);
    } catch (const db::DbError& e) {
        return {{e.description()}, {}};
    }
}

// Decides first, student by student and without writing, who can be moved, and then writes all of
// those with set-wise statements in one transaction. The reasons answered run parallel to
// `alumnos`, an empty one meaning moved. A refused student does not hold back the others, but a
// database error in the writing undoes the whole group.
PromocionHecha moverAlumnosPromocion(const QList<InscripcionAMover>& alumnos, short idEstado, const QString& fecha,
                                  const QString& clave, qint32 idSeccion, short anioLectivo, const QString& comentario,
                                  const AreasPendientes& areasPendientes, bool pase, const QString& claveDestino)
{
    db::Database& base = baseDatos();
    // 0 means that no inscription is opened in the target section. A pass to secondary education
    // forces it whatever the condition; otherwise condition 3 gives 53, and condition 10 without a
    // section gives 0.
    const short ingreso = pase ? short(0) : estadoIngreso(idEstado, idSeccion);
    // Who already stands in the target section, among the listed documents.
    QList<std::pair<QString, QString>> documentos;
    QJsonArray listados;
    for (const InscripcionAMover& a : alumnos) {
        // The documents are compared in their stored form, the one the table holds; the text as
        // typed could miss a student who is already there.
        documentos.append({db::storedText(a.tipoDoc), db::storedText(a.nroDoc)});
        listados.append(QJsonArray{documentos.last().first, documentos.last().second});
    }
    QSet<std::pair<QString, QString>> enDestino;
    for (db::Recordset rs = base.openRecordset(
             "SELECT TIPO_DOC, NRO_DOC FROM INSCRIPCIONES WHERE ID_SECCION = ? AND ANIO_LECTIVO = ? AND CLAVE = ?"
             " AND FECHA_HASTA IS NULL AND (TIPO_DOC, NRO_DOC) IN (SELECT value ->> 0, value ->> 1 FROM json_each(?))",
             {idSeccion, anioLectivo, clave, conjunto(listados)});
         !rs.eof(); rs.moveNext())
        enDestino.insert({rs.value(0).toString(), rs.value(1).toString()});

    // A wrong date stops the run at its first student who is not in the section already.
    QVariant dia;
    // The error is kept instead of thrown because a list whose students are all in the section
    // already must answer those reasons, even with a wrong date.
    std::optional<db::DbError> sinFecha;
    try {
        dia = fechaObligatoria(fecha, "la fecha del movimiento");
    } catch (const db::DbError& e) {
        sinFecha = e;
    }

    // In the list's order, as if one at a time: a student moved earlier into the section counts
    // as standing there.
    QStringList motivos;
    QJsonArray anteriores, nuevas, pares;
    // The highest id is read once for the whole group and only when new inscriptions will be made;
    // the loop counts on from it.
    const qint32 mayor = ingreso != 0 ? retornarMayorId("ID_INSCRIPCION", "INSCRIPCIONES") : 0;
    for (int i = 0; i < alumnos.size(); ++i) {
        const InscripcionAMover& a = alumnos[i];
        const std::pair<QString, QString>& doc = documentos[i];
        if (enDestino.contains(doc)) {
            motivos << "El alumno que desea mover ya existe en " +
                           establecimientoConsultas().palabraSeccion(false, true, false);
            continue;
        }
        if (sinFecha)
            throw *sinFecha;
        QVariant hermanos;
        if (ingreso != 0) {
            // An unreadable number of siblings refuses this student alone. It is read before the
            // id is worked out, so a refusal leaves no gap in the numbering.
            try {
                hermanos = leerHermanos(a.hnosEnEsc);
            } catch (const db::DbError& e) {
                motivos << e.description();
                continue;
            }
            // With 500 as the highest id and the second of three students refused, the first gets
            // 501 and the third 502, because the count is of the accepted ones and not of the
            // position in the list.
            const qint32 nueva = mayor + qint32(nuevas.size()) + 1;
            nuevas.append(QJsonArray{nueva, db::storedText(a.tipoDoc), db::storedText(a.nroDoc),
                                     QJsonValue::fromVariant(hermanos)});
            pares.append(QJsonArray{a.idInscripcion, nueva});
            enDestino.insert(doc);
        }
        anteriores.append(QJsonArray{a.idInscripcion});
        motivos << QString();
    }
    // Reached with an empty list or with every student refused: the reasons are answered and no
    // transaction is opened.
    if (anteriores.isEmpty())
        return {motivos, {}};
    const QString movidas = conjunto(anteriores);
    QString errorAlimentario;
    db::Transaction t(base);
    base.execute("UPDATE INSCRIPCIONES SET FECHA_HASTA = ? WHERE ID_INSCRIPCION IN (" + kIdsDelConjunto + ")",
                 {dia, movidas});
    // The end-of-year condition stays on the old inscription. The entry state derived from it goes
    // to the new one further down.
    agregarEstados(movidas, idEstado, dia, comentario, areasPendientes);
    // The withdrawal comes after the condition's state, so 98 is the last one recorded. darBajas
    // also writes FECHA_HASTA again, so the inscription ends today and not on the date of the
    // movement set above.
    if (pase) {
        // Passing to secondary education ends the inscription today, with no new one.
        darBajas(movidas, "CAMBIO", "PASE A EDUCACION SECUNDARIA", QString(), hoy(), claveDestino, QString(), "1",
                 QString());
    } else if (ingreso != 0) {
        // The pending areas go with the student: under condition 3 an area is recorded with state
        // 3 on the old inscription and with state 53 on the new one. The health report flags start
        // again as false.
        agregarInscripciones(conjunto(nuevas), clave, idSeccion, anioLectivo, dia, ingreso, false, false, comentario,
                             areasPendientes);
        errorAlimentario = copiarSaeInscripciones(conjunto(pares));
    }
    t.commit();
    return {motivos, errorAlimentario};
}

// Opens the inscription again, removes its end-of-year conditions and puts the earlier state back
// in force. It touches this inscription alone; one opened in another section by the same movement
// stays.
void deshacerEgreso(qint32 idInscripcion)
{
    db::Database& base = baseDatos();
    db::Transaction t(base);
    base.execute("UPDATE INSCRIPCIONES SET FECHA_HASTA = NULL WHERE ID_INSCRIPCION = ?", {idInscripcion});
    // Must come before the reopening below, which takes the row with the highest rowid. With 53
    // closed by a later 3, deleting 3 leaves 53 as the last row, and that one opens again; in the
    // other order, the row reopened would be the one to be deleted. States above 10, such as 97
    // and 98, are not removed.
    base.execute("DELETE FROM ESTADO_INSCRIPCION WHERE ID_INSCRIPCION = ? AND ID_ESTADO <= 10", {idInscripcion});
    base.execute("DELETE FROM ESTADO_COMPENSACION WHERE ID_INSCRIPCION = ? AND ID_ESTADO <= 10", {idInscripcion});
    // Only the row recorded last opens again; with no state left there is nothing to reopen.
    base.execute("UPDATE ESTADO_INSCRIPCION SET FECHA_ESTADO_HASTA = NULL WHERE rowid ="
                 " (SELECT max(rowid) FROM ESTADO_INSCRIPCION WHERE ID_INSCRIPCION = ?)",
                 {idInscripcion});
    t.commit();
}

// Clears the dependent rows first and the inscription last, all or nothing. Since new ids follow
// the highest one in use, a row left behind could end up belonging to a later inscription that
// receives the same number.
void eliminarInscripcion(qint32 idInscripcion)
{
    db::Database& base = baseDatos();
    db::Transaction t(base);
    base.execute("DELETE FROM ALUMNO_SAE WHERE IDINSCRIPCION = ?", {idInscripcion});
    base.execute("DELETE FROM ESTADO_INSCRIPCION WHERE ID_INSCRIPCION = ?", {idInscripcion});
    base.execute("DELETE FROM ESTADO_COMPENSACION WHERE ID_INSCRIPCION = ?", {idInscripcion});
    base.execute("DELETE FROM INSCRIPCIONES WHERE ID_INSCRIPCION = ?", {idInscripcion});
    t.commit();
}

QString copiarSaeInscripcion(qint32 idInscripcionAnterior, qint32 idInscripcionNueva)
{
    return copiarSaeInscripciones(conjuntoDeUna(QJsonArray{idInscripcionAnterior, idInscripcionNueva}));
}

// ---- The school food service

void reemplazarServicioSae(short codigo, qint32 idInscripcion)
{
    // Deletes whatever services the inscription has, one or several, and leaves just the one
    // given. Having none before is not an error. The transaction keeps a failed insertion from
    // leaving the student without a service.
    db::Transaction transaccion(baseDatos());
    borrarRegistros(kServicioSae, QStringLiteral("WHERE IDINSCRIPCION = ?"), {idInscripcion});
    insertarRegistros(kServicioSae, QStringLiteral("(CODIGO, IDINSCRIPCION) VALUES (?, ?)"), {codigo, idInscripcion});
    transaccion.commit();
}

bool agregarServicioSae(short codigo, qint32 idInscripcion)
{
    // Any service already recorded refuses the new one, even with a different code;
    // reemplazarServicioSae is the way to change it.
    if (existenRegistros(kServicioSae, QStringLiteral("WHERE IDINSCRIPCION = ?"), {idInscripcion}))
        return false;
    insertarRegistros(kServicioSae, QStringLiteral("(CODIGO, IDINSCRIPCION) VALUES (?, ?)"), {codigo, idInscripcion});
    return true;
}

// Removes the service only when the code matches as well. False means that the inscription does
// not have that service, though it may have another.
bool quitarServicioSae(short codigo, qint32 idInscripcion)
{
    const QString condicion = QStringLiteral("WHERE CODIGO = ? AND IDINSCRIPCION = ?");
    if (!existenRegistros(kServicioSae, condicion, {codigo, idInscripcion}))
        return false;
    borrarRegistros(kServicioSae, condicion, {codigo, idInscripcion});
    return true;
}

// ---- States

void agregarEstadoInscripcion(qint32 idInscripcion, short idEstado, const QString& fechaDesde,
                              const QString& comentario, const AreasPendientes& areasPendientes)
{
    agregarEstadoInscripciones({idInscripcion}, idEstado, fechaDesde, comentario, areasPendientes);
}

void agregarEstadoInscripciones(const QList<qint32>& inscripciones, short idEstado, const QString& fechaDesde,
                                const QString& comentario, const AreasPendientes& areasPendientes)
{
    const QVariant fecha = fechaObligatoria(fechaDesde, "la fecha del estado");
    // Each id goes in an array of its own: 7 and 9 become [[7],[9]], the form the set-wise
    // statements read.
    QJsonArray ids;
    for (qint32 id : inscripciones)
        ids.append(QJsonArray{id});
    agregarEstados(conjunto(ids), idEstado, fecha, comentario, areasPendientes);
}

// Deletes every row of that state together with its areas. The previous state is not opened again
// here, as deshacerEgreso does, so after removing the current one the inscription may have no open
// state.
void eliminarEstadoInscripcion(qint32 idInscripcion, short idEstado)
{
    db::Database& base = baseDatos();
    db::Transaction t(base);
    const db::Params params{idInscripcion, idEstado};
    base.execute("DELETE FROM ESTADO_INSCRIPCION WHERE ID_INSCRIPCION = ? AND ID_ESTADO = ?", params);
    base.execute("DELETE FROM ESTADO_COMPENSACION WHERE ID_INSCRIPCION = ? AND ID_ESTADO = ?", params);
    t.commit();
}

// The state is not part of the condition, so the area is closed under every state of the
// inscription that lists it. An area that is not recorded changes nothing and raises no error.
void cerrarCompensacionArea(qint32 idInscripcion, qint32 idArea, const QString& fecha)
{
    baseDatos().execute("UPDATE ESTADO_COMPENSACION SET FECHA_HASTA = ? WHERE ID_AREA_EGB = ? AND ID_INSCRIPCION = ?",
                        {fechaObligatoria(fecha, "la fecha en que se aprobó el área"), idArea, idInscripcion});
}

// ---- Lists and counts

ConsultaSql sqlEstadosInscripcion(qint32 idInscripcion)
{
    // SQLite sorts NULL below any value, so the descending end date puts the open state after the
    // closed ones that began on the same date. The last row is then the one still in force.
    return {"SELECT ESTADO_INSCRIPCION.ID_INSCRIPCION, ESTADO_INSCRIPCION.ID_ESTADO, ESTADO.DESCR_ESTADO,"
            " ESTADO_INSCRIPCION.FECHA_ESTADO_DESDE, ESTADO_INSCRIPCION.FECHA_ESTADO_HASTA,"
            " ESTADO_INSCRIPCION.COMENT_ESTADO"
            " FROM ESTADO INNER JOIN ESTADO_INSCRIPCION ON ESTADO.ID_ESTADO = ESTADO_INSCRIPCION.ID_ESTADO"
            " WHERE ESTADO_INSCRIPCION.ID_INSCRIPCION = ?"
            " ORDER BY ESTADO_INSCRIPCION.FECHA_ESTADO_DESDE, ESTADO_INSCRIPCION.FECHA_ESTADO_HASTA DESC",
            {idInscripcion}};
}

ConsultaSql sqlAreasCompensacion(qint32 idInscripcion, short idEstado)
{
    return {"SELECT AREAS.DESCRIPCION, ESTADO_COMPENSACION.FECHA_DESDE, ESTADO_COMPENSACION.FECHA_HASTA,"
            " ESTADO_COMPENSACION.ID_AREA_EGB, ESTADO_COMPENSACION.ID_INSCRIPCION, ESTADO_COMPENSACION.ID_ESTADO"
            " FROM AREAS INNER JOIN ESTADO_COMPENSACION ON AREAS.ID_AREA = ESTADO_COMPENSACION.ID_AREA_EGB"
            " WHERE ESTADO_COMPENSACION.ID_INSCRIPCION = ? AND ESTADO_COMPENSACION.ID_ESTADO = ?",
            {idInscripcion, idEstado}};
}

// Looks at the areas under any state, not just 80: one area without an end date is enough.
bool existeCompensacionAbierta(qint32 idInscripcion)
{
    return existenRegistros("ESTADO_COMPENSACION", "WHERE FECHA_HASTA IS NULL AND ID_INSCRIPCION = ?",
                            {idInscripcion});
}

// Goes by the open state alone; FECHA_HASTA of the inscription is not looked at, so a closed
// inscription whose state 80 is still open is listed too. DISTINCT keeps repeated state rows from
// repeating the student.
ConsultaSql sqlAlumnosEnCompensacion(const QString& clave, short anioLectivo)
{
    return {"SELECT DISTINCT ALUMNO.TIPO_DOC, ALUMNO.NRO_DOC, ALUMNO.APELLIDOS, ALUMNO.NOMBRES, I.ID_INSCRIPCION,"
            " I.ID_SECCION"
            " FROM (ALUMNO INNER JOIN INSCRIPCIONES AS I ON ALUMNO.TIPO_DOC = I.TIPO_DOC"
            " AND ALUMNO.NRO_DOC = I.NRO_DOC)"
            " INNER JOIN ESTADO_INSCRIPCION ON I.ID_INSCRIPCION = ESTADO_INSCRIPCION.ID_INSCRIPCION"
            " WHERE I.ANIO_LECTIVO = ? AND I.CLAVE = ? AND ESTADO_INSCRIPCION.ID_ESTADO = 80"
            " AND ESTADO_INSCRIPCION.FECHA_ESTADO_HASTA IS NULL",
            {anioLectivo, clave}};
}

namespace {

// The graduates' rows over the given join of ALUMNO, INSCRIPCIONES AS I and ESTADO_INSCRIPCION AS E.
ConsultaSql filasEgresados(const QString& uniones, const QString& clave, short anioLectivo, bool conAreasPendientes,
                           const QString& ademas = {})
{
    // E's day is compared with the start day of the state recorded last for its inscription.
    return {QString("SELECT DISTINCT ALUMNO.TIPO_DOC, ALUMNO.NRO_DOC, ALUMNO.APELLIDOS, ALUMNO.NOMBRES,"
                    " E.FECHA_ESTADO_DESDE, E.FECHA_ESTADO_HASTA, E.COMENT_ESTADO, I.ID_INSCRIPCION, E.ID_ESTADO"
                    " FROM %1"
                    " WHERE date(E.FECHA_ESTADO_DESDE) >="
                    " (SELECT date(U.FECHA_ESTADO_DESDE) FROM ESTADO_INSCRIPCION AS U"
                    " WHERE U.ID_INSCRIPCION = E.ID_INSCRIPCION ORDER BY U.rowid DESC LIMIT 1)"
                    " AND I.ANIO_LECTIVO = ? AND I.CLAVE = ? AND E.ID_ESTADO IN (%2)%3")
                .arg(uniones, conAreasPendientes ? "1, 2" : "4", ademas),
            {anioLectivo, clave}};
}

}  // namespace

// With `conAreasPendientes` the states are 1 and 2, without it state 4. A state counts while
// nothing recorded last begins on a later day: a 4 of the 10th still counts if a 98 was added on
// the 10th, but not if the 98 begins on the 15th.
ConsultaSql sqlAlumnosEgresados(const QString& clave, short anioLectivo, bool conAreasPendientes)
{
    return filasEgresados("(ALUMNO INNER JOIN INSCRIPCIONES AS I ON ALUMNO.TIPO_DOC = I.TIPO_DOC"
                          " AND ALUMNO.NRO_DOC = I.NRO_DOC)"
                          " INNER JOIN ESTADO_INSCRIPCION AS E ON I.ID_INSCRIPCION = E.ID_INSCRIPCION",
                          clave, anioLectivo, conAreasPendientes);
}

// In SQLite a CROSS JOIN fixes the order in which the tables are read, while an INNER JOIN leaves
// it to the planner. The conditions stay in filasEgresados, shared with the listing, so a change
// there reaches both and the count keeps agreeing with the list.
int contarAlumnosEgresados(const QString& clave, short anioLectivo, bool conAreasPendientes)
{
    // The same rows, counted (the order the listing reads them in is not needed here). The states 1
    // and 2 are few and have an index of their own (its condition is the BETWEEN, which no listing
    // states, so their plans stay as they are): they lead, and only their inscriptions are read.
    // The definitive graduates keep the year's inscriptions first, each with its states, and then
    // the student.
    const ConsultaSql c =
        conAreasPendientes
            ? filasEgresados("ESTADO_INSCRIPCION AS E CROSS JOIN INSCRIPCIONES AS I"
                             " ON I.ID_INSCRIPCION = E.ID_INSCRIPCION"
                             " CROSS JOIN ALUMNO ON ALUMNO.TIPO_DOC = I.TIPO_DOC AND ALUMNO.NRO_DOC = I.NRO_DOC",
                             clave, anioLectivo, true, " AND E.ID_ESTADO BETWEEN 1 AND 2")
            : filasEgresados("INSCRIPCIONES AS I CROSS JOIN ESTADO_INSCRIPCION AS E"
                             " ON I.ID_INSCRIPCION = E.ID_INSCRIPCION"
                             " CROSS JOIN ALUMNO ON ALUMNO.TIPO_DOC = I.TIPO_DOC AND ALUMNO.NRO_DOC = I.NRO_DOC",
                             clave, anioLectivo, false);
    return contarRegistros(c.sql, c.params);
}

// Gives a row for each open state that passes the filter, so an inscription with two open states
// other than 80 comes out twice. An `idInscripcion` of -1 takes the whole section.
ConsultaSql sqlAlumnosPromocion(qint32 idSeccion, const QString& clave, short anioLectivo, qint32 idInscripcion,
                                bool enCompensacion)
{
    ConsultaSql consulta{
        "SELECT ALUMNO.SEXO, ALUMNO.APELLIDOS, ALUMNO.NOMBRES, ALUMNO.TIPO_DOC, ALUMNO.NRO_DOC,"
        " INSCRIPCIONES.FECHA_DESDE, INSCRIPCIONES.FECHA_HASTA, INSCRIPCIONES.HNOS_EN_ESC,"
        " INSCRIPCIONES.ID_INSCRIPCION, INSCRIPCIONES.INF_SALU_COMPL, INSCRIPCIONES.INF_SALU_ACTU"
        " FROM (ALUMNO INNER JOIN INSCRIPCIONES ON ALUMNO.TIPO_DOC = INSCRIPCIONES.TIPO_DOC"
        " AND ALUMNO.NRO_DOC = INSCRIPCIONES.NRO_DOC)"
        " INNER JOIN ESTADO_INSCRIPCION ON INSCRIPCIONES.ID_INSCRIPCION = ESTADO_INSCRIPCION.ID_INSCRIPCION"
        " WHERE INSCRIPCIONES.FECHA_HASTA IS NULL AND INSCRIPCIONES.ANIO_LECTIVO = ?"
        " AND INSCRIPCIONES.ID_SECCION = ? AND INSCRIPCIONES.CLAVE = ?",
        {anioLectivo, idSeccion, clave}};
    if (idInscripcion != -1) {
        // The text and its parameter are added together, before the ordering is appended, so the
        // placeholders and values stay in step.
        consulta.sql += " AND INSCRIPCIONES.ID_INSCRIPCION = ?";
        consulta.params.positional << idInscripcion;
    }
    consulta.sql += QString(" AND ESTADO_INSCRIPCION.ID_ESTADO %1 %2 AND ESTADO_INSCRIPCION.FECHA_ESTADO_HASTA IS NULL"
                            " ORDER BY ALUMNO.SEXO DESC, ALUMNO.APELLIDOS COLLATE ESPANOL, ALUMNO.NOMBRES COLLATE ESPANOL")
                        .arg(enCompensacion ? "=" : "<>")
                        .arg(kEnCompensacion);
    return consulta;
}

int contarAlumnosEnCompensacion(short anioLectivo)
{
    // UltimoEstadoAlumno has to be filled for this school and year before it is read; otherwise
    // the count would come from whatever an earlier calculation left there.
    calcularUltimosEstados(establecimientoConsultas().Clave(), anioLectivo);
    return baseDatos().scalar("SELECT count(ID_INSCRIPCION) FROM UltimoEstadoAlumno WHERE ID_ESTADO = 80").toInt();
}

int contarEgresadosPendientes(short anioLectivo)
{
    // Counted by the current-state rule without filling UltimoEstadoAlumno, which every reader
    // fills for itself. The rule answers one of the open states or 0, so only the inscriptions
    // with an open state 1 or 2 are put to it.
    QString seleccion = "SELECT I.ID_INSCRIPCION, I.rowid FROM INSCRIPCIONES I WHERE I.CLAVE = ?";
    db::Params params{establecimientoConsultas().Clave()};
    // Year 0 counts every year of the school. The year is added to the parameters only along with
    // its condition, after the school's key.
    if (anioLectivo != 0) {
        seleccion += " AND I.ANIO_LECTIVO = ?";
        params.positional << anioLectivo;
    }
    seleccion += " AND EXISTS (SELECT 1 FROM ESTADO_INSCRIPCION E WHERE E.ID_INSCRIPCION = I.ID_INSCRIPCION"
                 " AND E.FECHA_ESTADO_HASTA IS NULL AND E.ID_ESTADO IN (1, 2))";
    // The state is tested again outside because the selection only proves that a state 1 or 2 is
    // open. When another one is open too, the rule may answer that one, and the inscription is
    // then not counted. EXISTS yields each inscription once however many such states it has.
    return baseDatos()
        .scalar("SELECT count(*) FROM (" + sqlEstadosActuales(seleccion, Repetidas::ninguna) +
                    ") WHERE ID_ESTADO IN (1, 2)",
                params)
        .toInt();
}

// Names the table, the column that holds the inscription's id and the other columns of each row;
// the two functions below do the same for the states and the pending areas. The static object is
// built on the first call, and the reference stays valid afterwards.
const FilasDeInscripcion& fusionServicioSae()
{
    static const FilasDeInscripcion fusion{"ALUMNO_SAE", "IDINSCRIPCION", {"CODIGO"}};
    return fusion;
}

const FilasDeInscripcion& fusionEstadosInscripcion()
{
    static const FilasDeInscripcion fusion{
        "ESTADO_INSCRIPCION",
        "ID_INSCRIPCION",
        {"ID_ESTADO", "FECHA_ESTADO_DESDE", "FECHA_ESTADO_HASTA", "COMENT_ESTADO"}};
    return fusion;
}

const FilasDeInscripcion& fusionEstadosCompensacion()
{
    static const FilasDeInscripcion fusion{
        "ESTADO_COMPENSACION", "ID_INSCRIPCION", {"ID_AREA_EGB", "ID_ESTADO", "FECHA_DESDE", "FECHA_HASTA"}};
    return fusion;
}

// The order of this list pairs names with values in agregarInscripcionesNuevasDesde, which uses it
// both for the target columns and to build the SELECT. A column missing here is not copied.
const QStringList& columnasDeInscripciones()
{
    static const QStringList columnas = {
        "TIPO_DOC",    "NRO_DOC",     "ANIO_LECTIVO", "CLAVE",          "ID_SECCION",    "FECHA_DESDE",
        "FECHA_HASTA", "FECHA_MODIF", "HNOS_EN_ESC",  "TIPO_BAJA",      "MOTIVO",        "DESTINO",
        "OTRA_CAUSA",  "FECHA_BAJA",  "ESC_DESTINO",  "INF_SALU_COMPL", "INF_SALU_ACTU", "IDDESTINO",
        "IDDESTINOAMBITO", "MODIFICADO", "ID_INSCRIPCION"};
    return columnas;
}

// Follows two links for each new inscription: FILA in `nuevas` is a rowid of `elegidas`, whose own
// FILA finds the source row in `desde`. If N holds FILA 4 and NUEVO_ID 901, and row 4 of P holds
// FILA 37 and ID_SECCION 12, source row 37 is copied as inscription 901 in section 12. The table
// and column names are joined into the SQL as they come, so they must be valid identifiers.
int agregarInscripcionesNuevasDesde(db::Database& base, const QString& desde, const QString& fila,
                                    const QString& elegidas, const QString& nuevas, bool comprobada)
{
    // The values of `desde`, but for the section's id and the new one of the inscription.
    QStringList valores;
    // One value for each column, in the same order: the id comes from N, the section from P and
    // the rest unchanged from the source row I.
    for (const QString& c : columnasDeInscripciones())
        valores << (c == "ID_INSCRIPCION" ? QStringLiteral("N.NUEVO_ID") : c == "ID_SECCION" ? "P." + c : "I." + c);
    // The section ids are the base's own; the new ids run on from the highest one, so only a
    // last one past the column's range has to be looked for among the rows copied.
    const QStringList calculadas =
        base.scalar("SELECT MAX(NUEVO_ID) FROM " + nuevas).toLongLong() > std::numeric_limits<qint32>::max()
            ? QStringList{"ID_INSCRIPCION"}
            : QStringList{};
    return conIndicesAlFinal(base, "INSCRIPCIONES", elegidas, [&] {
        return copiarFilasDesde(base, "INSCRIPCIONES", columnasDeInscripciones(),
                                "SELECT " + valores.join(", ") + " FROM " + nuevas + " AS N INNER JOIN " + elegidas +
                                    " AS P ON P.rowid = N.FILA CROSS JOIN " + desde + " AS I ON I." + fila +
                                    " = P.FILA ORDER BY N.NUEVO_ID",
                                calculadas, db::OnViolation::raise, comprobada);
    });
}
