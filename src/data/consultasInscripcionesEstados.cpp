#include "data/consultasInscripcionesEstados.h"

#include "core/Contexto.h"
#include "core/Mod_Estado.h"
#include "core/ModuleMensajes.h"
#include "data/EstablecimientoConsultas.h"
#include "data/Mdb.h"
#include "data/consultasInscripciones.h"
#include "data/consultasValores.h"
#include "platform/db/Sql.h"

namespace {

constexpr short kEstadoBaja = 98;
constexpr short kEstadoBajaReubicacion = 97;
constexpr short kEnCompensacion = 80;
const QString kFechaInscripcion = QStringLiteral("la fecha de inscripción");

// The inscription's two small counts: siblings in the school (a byte) and the destination
// kind and ambit of a withdrawal (16-bit, so -1 fits).
QVariant leerHermanos(const QString& texto) { return enteroONulo(texto, 0, 255); }
QVariant leerCorto(const QString& texto) { return enteroONulo(texto, -32768, 32767); }

// Entry state of the new inscription after an end-of-year condition; 0: no new inscription.
// Conditions 8 and 10 move the student only when there is a section to move into.
short estadoIngreso(short condicion, qint32 idSeccion)
{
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

void agregarEstado(qint32 idInscripcion, short idEstado, const QVariant& fecha, const QString& comentario,
                   const AreasPendientes& areas)
{
    // Every area's date is read before anything is written.
    QVariantList valores;
    QStringList filas;
    for (const AreaPendiente& area : areas) {
        filas << "(?, ?, ?, ?)";
        valores << idEstado << idInscripcion
                << fechaObligatoria(area.fechaDesde, "la fecha desde la que el área queda pendiente") << area.idArea;
    }
    db::Database& base = baseDatos();
    db::Transaction t(base);
    const short actual = retornarUltimoEstado(idInscripcion).toShort();
    // Only the open row: an earlier, closed row of the same state keeps its own end date.
    base.execute("UPDATE ESTADO_INSCRIPCION SET FECHA_ESTADO_HASTA = ? WHERE ID_INSCRIPCION = ? AND ID_ESTADO = ?"
                 " AND FECHA_ESTADO_HASTA IS NULL",
                 {fecha, idInscripcion, actual});
    base.execute("INSERT INTO ESTADO_INSCRIPCION (ID_ESTADO, ID_INSCRIPCION, FECHA_ESTADO_DESDE, COMENT_ESTADO)"
                 " VALUES (?, ?, ?, ?)",
                 {idEstado, idInscripcion, fecha, comentario});
    if (!filas.isEmpty())
        base.execute("INSERT INTO ESTADO_COMPENSACION (ID_ESTADO, ID_INSCRIPCION, FECHA_DESDE, ID_AREA_EGB) VALUES " +
                         filas.join(", "),
                     valores);
    t.commit();
}

qint32 agregarInscripcionEn(const QString& clave, qint32 idSeccion, const QString& tipoDoc, const QString& nroDoc,
                            short anioLectivo, const QVariant& fecha, short idEstado, const QString& hnosEnEsc,
                            bool infSaluCompl, bool infSaluActu, const QString& comentario,
                            const AreasPendientes& areas)
{
    db::Database& base = baseDatos();
    db::Transaction t(base);
    const qint32 id = retornarMayorId("ID_INSCRIPCION", "INSCRIPCIONES") + 1;
    base.execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION,"
                 " FECHA_DESDE, HNOS_EN_ESC, INF_SALU_COMPL, INF_SALU_ACTU) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {id, db::storedText(tipoDoc), db::storedText(nroDoc), anioLectivo, clave, idSeccion, fecha,
                  leerHermanos(hnosEnEsc), infSaluCompl, infSaluActu});
    agregarEstado(id, idEstado, fecha, comentario, areas);
    t.commit();
    return id;
}

void darBaja(const QString& tipoBaja, const QString& motivo, const QString& otraCausa, const QVariant& fecha,
             const QString& escDestino, const QString& destino, qint32 idInscripcion, const QString& idDestino,
             const QString& idDestinoAmbito)
{
    db::Database& base = baseDatos();
    db::Transaction t(base);
    base.execute("UPDATE INSCRIPCIONES SET TIPO_BAJA = ?, MOTIVO = ?, FECHA_HASTA = ?, FECHA_BAJA = ?,"
                 " ESC_DESTINO = ?, OTRA_CAUSA = ?, DESTINO = ?, IDDESTINO = ?, IDDESTINOAMBITO = ?"
                 " WHERE ID_INSCRIPCION = ?",
                 {tipoBaja, motivo, fecha, fecha, escDestino, db::storedText(otraCausa), destino,
                  leerCorto(idDestino), leerCorto(idDestinoAmbito), idInscripcion});
    const bool reubicacion = tipoBaja == "REUBICA" || tipoBaja == "ERROR";
    agregarEstado(idInscripcion, reubicacion ? kEstadoBajaReubicacion : kEstadoBaja, fecha, QString(), {});
    t.commit();
}

}  // namespace

// ---- Inscriptions

qint32 agregarInscripcion(const QString& clave, qint32 idSeccion, const QString& tipoDoc, const QString& nroDoc,
                          short anioLectivo, const QString& fechaDesde, short idEstado, const QString& hnosEnEsc,
                          bool infSaluCompl, bool infSaluActu, const QString& comentario,
                          const AreasPendientes& areasPendientes)
{
    return agregarInscripcionEn(clave, idSeccion, tipoDoc, nroDoc, anioLectivo,
                                fechaObligatoria(fechaDesde, kFechaInscripcion), idEstado,
                                hnosEnEsc, infSaluCompl, infSaluActu, comentario, areasPendientes);
}

void modificarInscripcion(qint32 idInscripcion, const QString& fechaDesde, const QString& hnosEnEsc,
                          bool infSaluCompl, bool infSaluActu)
{
    if (!existenRegistros("INSCRIPCIONES", "WHERE ID_INSCRIPCION = ?", {idInscripcion})) {
        mostrarInformacion("La inscripción a modificar no existe en la base de datos");
        return;
    }
    baseDatos().execute("UPDATE INSCRIPCIONES SET FECHA_DESDE = ?, HNOS_EN_ESC = ?, INF_SALU_COMPL = ?,"
                        " INF_SALU_ACTU = ? WHERE ID_INSCRIPCION = ?",
                        {fechaObligatoria(fechaDesde, kFechaInscripcion), leerHermanos(hnosEnEsc), infSaluCompl,
                         infSaluActu, idInscripcion});
}

void darBajaInscripcion(const QString& tipoBaja, const QString& motivo, const QString& otraCausa,
                        const QString& fecha, const QString& escDestino, const QString& destino,
                        qint32 idInscripcion, const QString& idDestino, const QString& idDestinoAmbito)
{
    darBaja(tipoBaja, motivo, otraCausa, fechaObligatoria(fecha, "la fecha de la baja"), escDestino, destino,
            idInscripcion, idDestino, idDestinoAmbito);
}

void reubicarAlumno(qint32 idInscripcion, qint32 idSeccion, const QString& clave, const QString& tipoDoc,
                    const QString& nroDoc, short anioLectivo, const QString& fecha, short idEstado,
                    const QString& hnosEnEsc, bool infSaluCompl, bool infSaluActu)
{
    const QVariant dia = fechaObligatoria(fecha, "la fecha de la reubicación");
    db::Transaction t(baseDatos());
    darBaja("REUBICA", QString(), QString(), dia, QString(), QString(), idInscripcion, QString(), QString());
    const qint32 nueva = agregarInscripcionEn(clave, idSeccion, tipoDoc, nroDoc, anioLectivo, dia, idEstado,
                                              hnosEnEsc, infSaluCompl, infSaluActu, QString(), {});
    copiarSaeInscripcion(idInscripcion, nueva);
    t.commit();
}

void moverAlumnoPromocion(qint32 idInscripcion, short idEstado, const QString& fecha, const QString& clave,
                          qint32 idSeccion, const QString& tipoDoc, const QString& nroDoc, short anioLectivo,
                          const QString& hnosEnEsc, const QString& comentario,
                          const AreasPendientes& areasPendientes, bool pase, const QString& claveDestino)
{
    const QString motivo = intentarMoverAlumnoPromocion(idInscripcion, idEstado, fecha, clave, idSeccion, tipoDoc,
                                                        nroDoc, anioLectivo, hnosEnEsc, comentario, areasPendientes,
                                                        pase, claveDestino);
    if (!motivo.isEmpty())
        mostrarError(motivo);
}

QString intentarMoverAlumnoPromocion(qint32 idInscripcion, short idEstado, const QString& fecha, const QString& clave,
                                     qint32 idSeccion, const QString& tipoDoc, const QString& nroDoc,
                                     short anioLectivo, const QString& hnosEnEsc, const QString& comentario,
                                     const AreasPendientes& areasPendientes, bool pase, const QString& claveDestino)
{
    try {
        if (existeAlumnoEnSeccion(tipoDoc, nroDoc, anioLectivo, clave, idSeccion))
            return "El alumno que desea mover ya existe en " +
                   establecimientoConsultas().palabraSeccion(false, true, false);
        const QVariant dia = fechaObligatoria(fecha, "la fecha del movimiento");
        db::Database& base = baseDatos();
        db::Transaction t(base);
        base.execute("UPDATE INSCRIPCIONES SET FECHA_HASTA = ? WHERE ID_INSCRIPCION = ?", {dia, idInscripcion});
        agregarEstado(idInscripcion, idEstado, dia, comentario, areasPendientes);
        const short ingreso = estadoIngreso(idEstado, idSeccion);
        if (pase) {
            // Passing to secondary education ends the inscription today, with no new one.
            darBaja("CAMBIO", "PASE A EDUCACION SECUNDARIA", QString(), hoy(), claveDestino, QString(), idInscripcion,
                    "1", QString());
        } else if (ingreso != 0) {
            const qint32 nueva = agregarInscripcionEn(clave, idSeccion, tipoDoc, nroDoc, anioLectivo, dia, ingreso,
                                                      hnosEnEsc, false, false, comentario, areasPendientes);
            copiarSaeInscripcion(idInscripcion, nueva);
        }
        t.commit();
    } catch (const db::DbError& e) {
        return e.description();
    }
    return {};
}

void deshacerEgreso(qint32 idInscripcion)
{
    db::Database& base = baseDatos();
    db::Transaction t(base);
    base.execute("UPDATE INSCRIPCIONES SET FECHA_HASTA = NULL WHERE ID_INSCRIPCION = ?", {idInscripcion});
    base.execute("DELETE FROM ESTADO_INSCRIPCION WHERE ID_INSCRIPCION = ? AND ID_ESTADO <= 10", {idInscripcion});
    base.execute("DELETE FROM ESTADO_COMPENSACION WHERE ID_INSCRIPCION = ? AND ID_ESTADO <= 10", {idInscripcion});
    // Only the row recorded last opens again; with no state left there is nothing to reopen.
    base.execute("UPDATE ESTADO_INSCRIPCION SET FECHA_ESTADO_HASTA = NULL WHERE rowid ="
                 " (SELECT max(rowid) FROM ESTADO_INSCRIPCION WHERE ID_INSCRIPCION = ?)",
                 {idInscripcion});
    t.commit();
}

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

void eliminarInscripcionTransitoria(const QString& clave, const QString& tipoDoc, const QString& nroDoc,
                                    short anioLectivo)
{
    baseDatos().execute("DELETE FROM INSCRIPCIONES_TRANSITORIAS WHERE CLAVE = ? AND TIPO_DOC = ? AND NRO_DOC = ?"
                        " AND ANIO_LECTIVO = ?",
                        {clave, db::storedText(tipoDoc), db::storedText(nroDoc), anioLectivo});
}

void copiarSaeInscripcion(qint32 idInscripcionAnterior, qint32 idInscripcionNueva)
{
    try {
        db::Database& base = baseDatos();
        // The service of the first entry recorded, copied only while it is current.
        const QVariant codigo = base.scalar(
            "SELECT A.CODIGO FROM ALUMNO_SAE A WHERE A.IDINSCRIPCION = ? AND A.CODIGO > 0"
            " AND A.rowid = (SELECT min(rowid) FROM ALUMNO_SAE WHERE IDINSCRIPCION = ?)"
            " AND EXISTS (SELECT * FROM SAE WHERE SAE.CODIGO = A.CODIGO AND SAE.CODIGOVIGENTE <> 0)",
            {idInscripcionAnterior, idInscripcionAnterior});
        if (db::isNullOrEmpty(codigo))
            return;
        db::Transaction t(base);
        base.execute("INSERT INTO ALUMNO_SAE (CODIGO, IDINSCRIPCION) VALUES (?, ?)", {codigo, idInscripcionNueva});
        t.commit();
    } catch (const db::DbError& e) {
        mostrarError(e.description());
    }
}

// ---- States

void agregarEstadoInscripcion(qint32 idInscripcion, short idEstado, const QString& fechaDesde,
                              const QString& comentario, const AreasPendientes& areasPendientes)
{
    agregarEstado(idInscripcion, idEstado, fechaObligatoria(fechaDesde, "la fecha del estado"), comentario,
                  areasPendientes);
}

void eliminarEstadoInscripcion(qint32 idInscripcion, short idEstado)
{
    db::Database& base = baseDatos();
    db::Transaction t(base);
    const db::Params params{idInscripcion, idEstado};
    base.execute("DELETE FROM ESTADO_INSCRIPCION WHERE ID_INSCRIPCION = ? AND ID_ESTADO = ?", params);
    base.execute("DELETE FROM ESTADO_COMPENSACION WHERE ID_INSCRIPCION = ? AND ID_ESTADO = ?", params);
    t.commit();
}

void cerrarCompensacionArea(qint32 idInscripcion, qint32 idArea, const QString& fecha)
{
    baseDatos().execute("UPDATE ESTADO_COMPENSACION SET FECHA_HASTA = ? WHERE ID_AREA_EGB = ? AND ID_INSCRIPCION = ?",
                        {fechaObligatoria(fecha, "la fecha en que se aprobó el área"), idArea, idInscripcion});
}

// ---- Lists and counts

ConsultaSql sqlEstadosInscripcion(qint32 idInscripcion)
{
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

bool existeCompensacionAbierta(qint32 idInscripcion)
{
    return existenRegistros("ESTADO_COMPENSACION", "WHERE FECHA_HASTA IS NULL AND ID_INSCRIPCION = ?",
                            {idInscripcion});
}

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

ConsultaSql sqlAlumnosEgresados(const QString& clave, short anioLectivo, bool conAreasPendientes)
{
    // E's day is compared with the start day of the state recorded last for its inscription.
    return {QString("SELECT DISTINCT ALUMNO.TIPO_DOC, ALUMNO.NRO_DOC, ALUMNO.APELLIDOS, ALUMNO.NOMBRES,"
                    " E.FECHA_ESTADO_DESDE, E.FECHA_ESTADO_HASTA, E.COMENT_ESTADO, I.ID_INSCRIPCION, E.ID_ESTADO"
                    " FROM (ALUMNO INNER JOIN INSCRIPCIONES AS I ON ALUMNO.TIPO_DOC = I.TIPO_DOC"
                    " AND ALUMNO.NRO_DOC = I.NRO_DOC)"
                    " INNER JOIN ESTADO_INSCRIPCION AS E ON I.ID_INSCRIPCION = E.ID_INSCRIPCION"
                    " WHERE date(E.FECHA_ESTADO_DESDE) >="
                    " (SELECT date(U.FECHA_ESTADO_DESDE) FROM ESTADO_INSCRIPCION AS U"
                    " WHERE U.ID_INSCRIPCION = E.ID_INSCRIPCION ORDER BY U.rowid DESC LIMIT 1)"
                    " AND I.ANIO_LECTIVO = ? AND I.CLAVE = ? AND E.ID_ESTADO IN (%1)")
                .arg(conAreasPendientes ? "1, 2" : "4"),
            {anioLectivo, clave}};
}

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
    calcularUltimosEstados(establecimientoConsultas().Clave(), anioLectivo);
    return baseDatos().scalar("SELECT count(ID_INSCRIPCION) FROM UltimoEstadoAlumno WHERE ID_ESTADO = 80").toInt();
}

int contarEgresadosPendientes(short anioLectivo)
{
    calcularUltimosEstados(establecimientoConsultas().Clave(), anioLectivo);
    return baseDatos().scalar("SELECT count(ID_INSCRIPCION) FROM UltimoEstadoAlumno WHERE ID_ESTADO IN (1, 2)").toInt();
}
