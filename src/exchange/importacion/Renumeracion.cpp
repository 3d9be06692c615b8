// Sections and inscriptions of the file under fresh ids of the working database.

#include "exchange/importacion/FusionImportacion.h"
#include "exchange/importacion/FusionSql.h"

#include "data/consultasInscripcionesEstados.h"
#include "data/consultasSecciones.h"
#include "platform/db/Recordset.h"
#include "platform/db/Sql.h"
#include "platform/db/Value.h"

using namespace fusion;

namespace {

// A section of the work table `alias` that the working database has on the eleven columns.
QString existeSeccion(const QString& alias)
{
    return "EXISTS (SELECT 1 FROM main.SECCIONES AS S WHERE " + mismosValores(kIdentidadSeccion, "S", alias) + ')';
}

}  // namespace

int importarSecciones(ContextoImportacion& ctx)
{
    const short n = ctx.iniciarTarea();
    traerTabla(ctx, "SECCIONES");
    borrarTabla(ctx, "SECCIONES_IMP");
    // The new id's column is made with the table: adding it afterwards would make the engine
    // read the whole schema again.
    ctx.base.makeTable("temp.SECCIONES_IMP", "SELECT C.*, CAST(0 AS INTEGER) AS NUEVO_ID_SECCION FROM temp.SECCIONES_CP"
                                             " AS C WHERE NOT " + existeSeccion("C"));
    // Looked up by the file's section in the steps that follow.
    ctx.base.execute("CREATE INDEX temp.SECCIONES_IMP_ID ON SECCIONES_IMP (ID_SECCION, ANIO_LECTIVO)");
    const int cantidad = insertarSeccionesNuevas(ctx, "SECCIONES_CP");
    ctx.terminarTarea(n, cantidad);
    return cantidad;
}

int insertarSeccionesNuevas(ContextoImportacion& ctx, const QString& origen)
{
    // Ids go on from the highest of the whole table; a group's sections share one new number.
    borrarTabla(ctx, "SECCIONES_NUEVAS");
    ctx.base.execute("CREATE TABLE temp.SECCIONES_NUEVAS (FILA INTEGER PRIMARY KEY, NUEVO_ID LONG, GRUPO LONG, "
                     "NUEVO_GRUPO LONG)");
    ctx.base.execute(
        "INSERT INTO temp.SECCIONES_NUEVAS (FILA, NUEVO_ID, GRUPO, NUEVO_GRUPO)"
        " SELECT O.rowid, ? + ROW_NUMBER() OVER (ORDER BY O.ID_MULTIPLE, O.ANIO_LECTIVO, O.ID_SECCION),"
        " O.ID_MULTIPLE,"
        " CASE WHEN IFNULL(O.ID_MULTIPLE, 0) = 0 THEN O.ID_MULTIPLE"
        " ELSE ? + DENSE_RANK() OVER (PARTITION BY IFNULL(O.ID_MULTIPLE, 0) = 0 ORDER BY O.ID_MULTIPLE) END"
        " FROM temp." + db::quoteIdentifier(origen) + " AS O WHERE NOT " + existeSeccion("O"),
        {mayorValor(ctx.base, "SECCIONES", "ID_SECCION"), mayorValor(ctx.base, "SECCIONES", "ID_MULTIPLE")});

    // Physical-education schools keep 180 for a three-month course and 0 for anything else.
    agregarSeccionesNuevasDesde(ctx.base, "temp." + db::quoteIdentifier(origen), "temp.SECCIONES_NUEVAS",
                                ctx.idTipoOrganizacion.compare("FC", Qt::CaseInsensitive) == 0);
    ctx.base.execute("UPDATE temp.SECCIONES_IMP AS I SET NUEVO_ID_SECCION = N.NUEVO_ID"
                     " FROM temp.SECCIONES_NUEVAS AS N INNER JOIN temp." + db::quoteIdentifier(origen) +
                     " AS O ON O.rowid = N.FILA"
                     " WHERE I.ID_SECCION = O.ID_SECCION AND I.ANIO_LECTIVO = O.ANIO_LECTIVO AND I.CLAVE = O.CLAVE");
    // One for each section of its own and one for each group.
    const int cantidad = ctx.base
                             .scalar("SELECT COUNT(DISTINCT CASE WHEN IFNULL(GRUPO, 0) = 0 THEN -FILA"
                                     " ELSE NUEVO_GRUPO END) FROM temp.SECCIONES_NUEVAS")
                             .toInt();
    borrarTabla(ctx, "SECCIONES_NUEVAS");
    return cantidad;
}

int importarInscripciones(ContextoImportacion& ctx)
{
    const short n = ctx.iniciarTarea();
    const int cantidad = agregarInscripciones(ctx);
    ctx.terminarTarea(n, cantidad);
    return cantidad;
}

namespace {

// The file's inscriptions, read by their row ids: the file's own table where a name of the row
// id is free of its columns; else (a table without row ids) a copy of the columns merged.
struct InscripcionesDelArchivo {
    QString tabla;
    QString fila;
};

InscripcionesDelArchivo inscripcionesDelArchivo(ContextoImportacion& ctx)
{
    const QString tabla = tablaArchivo("INSCRIPCIONES");
    QStringList columnas;
    for (db::Recordset r = ctx.base.openRecordset("SELECT upper(name) FROM pragma_table_info('INSCRIPCIONES', ?)",
                                                  {kEsquemaArchivo});
         !r.eof(); r.moveNext())
        columnas << db::toText(r.value(0));
    for (const QString& fila : {QStringLiteral("rowid"), QStringLiteral("_rowid_"), QStringLiteral("oid")}) {
        if (columnas.contains(fila.toUpper()))
            continue;
        try {
            ctx.base.scalar("SELECT " + fila + " FROM " + tabla + " LIMIT 0");
            return {tabla, fila};
        } catch (const db::DbError&) {
            break;  // a table without row ids
        }
    }
    borrarTabla(ctx, "INSCRIPCIONES_CP");
    ctx.base.makeTable("temp.INSCRIPCIONES_CP", "SELECT " + listaColumnas(columnasDeInscripciones()) + " FROM " + tabla);
    return {QStringLiteral("temp.INSCRIPCIONES_CP"), QStringLiteral("rowid")};
}

}  // namespace

int agregarInscripciones(ContextoImportacion& ctx)
{
    // The file's sections here: the new ones under their new ids, the others under the id of
    // the existing section equal on the eleven columns (one with the same place first).
    const QString igual = mismosValores(kIdentidadSeccion, "S", "C");
    borrarTabla(ctx, "SECCIONES_VIEJAS");
    ctx.base.execute("CREATE TABLE temp.SECCIONES_VIEJAS (ID_SECCION_CP LONG, ANIO_LECTIVO SHORT,"
                     " CLAVE TEXT(10) COLLATE NOCASE, ID_SECCION LONG, NUEVA BIT, SIMPLE BIT DEFAULT 0)");
    ctx.base.execute("INSERT INTO temp.SECCIONES_VIEJAS (ID_SECCION_CP, ANIO_LECTIVO, CLAVE, ID_SECCION, NUEVA)"
                     " SELECT ID_SECCION, ANIO_LECTIVO, CLAVE, NUEVO_ID_SECCION, 1 FROM temp.SECCIONES_IMP"
                     " WHERE NUEVO_ID_SECCION <> 0");
    ctx.base.execute(
        "INSERT INTO temp.SECCIONES_VIEJAS (ID_SECCION_CP, ANIO_LECTIVO, CLAVE, ID_SECCION, NUEVA)"
        " SELECT * FROM (SELECT C.ID_SECCION, C.ANIO_LECTIVO, C.CLAVE,"
        " COALESCE((SELECT MIN(S.ID_SECCION) FROM main.SECCIONES AS S WHERE " + igual +
        " AND S.COD_LUGAR IS C.COD_LUGAR), (SELECT MIN(S.ID_SECCION) FROM main.SECCIONES AS S WHERE " + igual +
        ")) AS EXISTENTE, 0"
        " FROM temp.SECCIONES_CP AS C WHERE NOT EXISTS (SELECT 1 FROM temp.SECCIONES_IMP AS P"
        " WHERE P.ID_SECCION = C.ID_SECCION AND P.ANIO_LECTIVO = C.ANIO_LECTIVO AND P.CLAVE = C.CLAVE))"
        " WHERE EXISTENTE IS NOT NULL");
    ctx.base.execute("CREATE INDEX temp.SECCIONES_VIEJAS_CP ON SECCIONES_VIEJAS (ID_SECCION_CP, ANIO_LECTIVO)");
    // Whether the section here is of a level that is not multiple: what the choice of open
    // inscriptions below asks of each row's section.
    ctx.base.execute("UPDATE temp.SECCIONES_VIEJAS AS V SET SIMPLE = 1 WHERE EXISTS (SELECT 1 FROM main.SECCIONES AS S"
                     " INNER JOIN main.COD_NIVEL AS N ON N.CODIGO = S.CT_NIVEL WHERE S.ID_SECCION = V.ID_SECCION"
                     " AND S.ANIO_LECTIVO = V.ANIO_LECTIVO AND S.CLAVE = V.CLAVE AND N.MULTIPLE = 0)");

    // The inscriptions to add: all of a new section, then those of an existing section that the
    // student does not have there yet, each in the order of the file's rows: the rows that hang
    // on them come in that order too, and so in the order of the ids given below. The work
    // table keeps what the choice below reads and the file's row; the rest is read from the
    // file when the rows are copied. PROPIA: a row of this school in a level that is not multiple.
    const InscripcionesDelArchivo archivo = inscripcionesDelArchivo(ctx);
    const QString fila = "I." + archivo.fila;
    const QStringList elegidas = {"TIPO_DOC", "NRO_DOC", "ANIO_LECTIVO", "CLAVE", "ID_SECCION", "FECHA_HASTA",
                                  "ID_INSCRIPCION"};
    QStringList deLaCopia;  // the section id being the working one
    for (const QString& c : elegidas)
        deLaCopia << (c == "ID_SECCION" ? QStringLiteral("S.ID_SECCION") : "I." + c);
    borrarTabla(ctx, "INSCRIPCIONES_IMP");
    ctx.base.makeTable("temp.INSCRIPCIONES_IMP", "SELECT CAST(" + fila + " AS INTEGER) AS FILA, " +
                                                 listaColumnas(elegidas, "I") +
                                                 ", CAST(0 AS INTEGER) AS NUEVO_ID_INSCRIPCION,"
                                                 " CAST(0 AS INTEGER) AS PROPIA FROM " +
                                                 archivo.tabla + " AS I WHERE 0");
    for (const QString& deSeccion :
         {QStringLiteral("S.NUEVA <> 0"),
          QStringLiteral("S.NUEVA = 0 AND NOT EXISTS (SELECT 1 FROM main.INSCRIPCIONES AS W"
                         " WHERE W.ID_SECCION = S.ID_SECCION AND W.ANIO_LECTIVO = I.ANIO_LECTIVO AND W.CLAVE = I.CLAVE"
                         " AND W.TIPO_DOC IS I.TIPO_DOC AND W.NRO_DOC IS I.NRO_DOC)")})
        ctx.base.execute("INSERT INTO temp.INSCRIPCIONES_IMP (FILA, " + listaColumnas(elegidas) +
                             ", NUEVO_ID_INSCRIPCION, PROPIA) SELECT " + fila + ", " + deLaCopia.join(", ") +
                             ", 0, CASE WHEN I.CLAVE = ? AND S.SIMPLE <> 0 THEN 1 ELSE 0 END"
                             " FROM " + archivo.tabla + " AS I CROSS JOIN temp.SECCIONES_VIEJAS AS S"
                             " ON S.ID_SECCION_CP = I.ID_SECCION AND S.ANIO_LECTIVO = I.ANIO_LECTIVO AND S.CLAVE = I.CLAVE"
                             " WHERE " + deSeccion + " ORDER BY " + fila,
                         {ctx.clave});

    // An open inscription is left out when the student already has an open one of that year in
    // this school in a level that is not multiple: here, or earlier among the rows added. A
    // student whose open rows are all in multiple levels has no first such row (Null). Only the
    // open rows are put in order by student; the others are numbered as they are read. The new
    // ids are the row ids of the table, given in that order after a first row that holds the
    // highest id of the working table until they are given. A base without an open inscription
    // of this school has none to look for.
    borrarTabla(ctx, "INSCRIPCIONES_NUEVAS");
    const qint64 mayor = mayorValor(ctx.base, "INSCRIPCIONES", "ID_INSCRIPCION");
    ctx.base.execute("CREATE TABLE temp.INSCRIPCIONES_NUEVAS (NUEVO_ID INTEGER PRIMARY KEY, FILA LONG)");
    ctx.base.execute("INSERT INTO temp.INSCRIPCIONES_NUEVAS (NUEVO_ID) VALUES (?)", {mayor});
    const bool abiertasAqui = !db::isEmpty(ctx.base.scalar(
        "SELECT 1 FROM main.INSCRIPCIONES WHERE CLAVE = ? AND FECHA_HASTA IS NULL LIMIT 1", {ctx.clave}));
    const QString yaAbierta = " OR EXISTS (SELECT 1"
                              " FROM main.INSCRIPCIONES AS W INNER JOIN main.SECCIONES AS S ON S.CLAVE = W.CLAVE"
                              " AND S.ANIO_LECTIVO = W.ANIO_LECTIVO AND S.ID_SECCION = W.ID_SECCION"
                              " INNER JOIN main.COD_NIVEL AS N ON N.CODIGO = S.CT_NIVEL"
                              " WHERE W.TIPO_DOC = P.TIPO_DOC AND W.NRO_DOC = P.NRO_DOC AND W.ANIO_LECTIVO = P.ANIO_LECTIVO"
                              " AND W.FECHA_HASTA IS NULL AND W.CLAVE = ? AND N.MULTIPLE = 0)";
    ctx.base.execute("INSERT INTO temp.INSCRIPCIONES_NUEVAS (FILA)"
                     " SELECT P.rowid FROM temp.INSCRIPCIONES_IMP AS P"
                     " WHERE P.FECHA_HASTA IS NOT NULL OR NOT (P.rowid IN (SELECT FILA FROM ("
                     " SELECT A.rowid AS FILA, MIN(CASE WHEN A.PROPIA <> 0 THEN A.rowid END)"
                     " OVER (PARTITION BY A.TIPO_DOC, A.NRO_DOC, A.ANIO_LECTIVO) AS PRIMERA"
                     " FROM temp.INSCRIPCIONES_IMP AS A WHERE A.FECHA_HASTA IS NULL)"
                     " WHERE PRIMERA < FILA)" + (abiertasAqui ? yaAbierta : QString()) + ") ORDER BY P.rowid",
                     abiertasAqui ? db::Params{ctx.clave} : db::Params{});
    const qint64 agregadas = ctx.base.rowsAffected();
    ctx.base.execute("DELETE FROM temp.INSCRIPCIONES_NUEVAS WHERE NUEVO_ID = ?", {mayor});
    // The new ids grow with the rows of the work table: read in that order, the rows added
    // come in the order of their new ids.
    const QString nuevasConFila =
        " FROM temp.INSCRIPCIONES_NUEVAS AS N INNER JOIN temp.INSCRIPCIONES_IMP AS P ON P.rowid = N.FILA";
    // The rows that hang on an inscription find its new id by the file's id, the row id of a
    // table of their own; a file with an id that is no whole number (its value check, which may
    // still be running, refuses it) is read through an index of the work table instead.
    borrarTabla(ctx, kNuevosIdsInscripcion);
    ctx.base.execute("CREATE TABLE temp." + kNuevosIdsInscripcion +
                     " (ID_INSCRIPCION INTEGER PRIMARY KEY, NUEVO_ID_INSCRIPCION LONG NOT NULL)");
    ctx.base.execute("INSERT OR IGNORE INTO temp." + kNuevosIdsInscripcion +
                     " (ID_INSCRIPCION, NUEVO_ID_INSCRIPCION) SELECT P.ID_INSCRIPCION, N.NUEVO_ID" + nuevasConFila +
                     " WHERE typeof(P.ID_INSCRIPCION) = 'integer' ORDER BY P.ID_INSCRIPCION");
    if (ctx.base.rowsAffected() != agregadas) {
        borrarTabla(ctx, kNuevosIdsInscripcion);
        ctx.base.execute("UPDATE temp.INSCRIPCIONES_IMP AS P SET NUEVO_ID_INSCRIPCION = N.NUEVO_ID"
                         " FROM temp.INSCRIPCIONES_NUEVAS AS N WHERE N.FILA = P.rowid");
        ctx.base.execute(
            "CREATE INDEX temp.INSCRIPCIONES_IMP_ID ON INSCRIPCIONES_IMP (ID_INSCRIPCION, NUEVO_ID_INSCRIPCION)");
    }

    const int copiadas = agregarInscripcionesNuevasDesde(ctx.base, archivo.tabla, archivo.fila, "temp.INSCRIPCIONES_IMP",
                                                         "temp.INSCRIPCIONES_NUEVAS",
                                                         copiaComprobada(ctx, "INSCRIPCIONES", "INSCRIPCIONES"));
    borrarTabla(ctx, "INSCRIPCIONES_NUEVAS");
    borrarTabla(ctx, "INSCRIPCIONES_CP");
    return copiadas;
}
