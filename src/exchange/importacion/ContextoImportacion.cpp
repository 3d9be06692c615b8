/*
 * Numbers and reports the steps of an import, and looks up, copies and drops the tables those
 * steps work on. The tables sit in two schemas of one connection: the attached file and the
 * temporary schema. A step takes its number from iniciarTarea and hands it back to terminarTarea,
 * so the callback can pair the two reports.
 */
#include "exchange/importacion/ContextoImportacion.h"

#include "platform/db/Sql.h"
#include "platform/db/Value.h"

short ContextoImportacion::iniciarTarea(const QString& descripcion, const QString& registros)
{
    // The counter moves on even when no callback is set, so the number answered is the same with
    // or without a listener.
    ++tarea;
    if (estado)
        estado(tarea, descripcion, registros);
    return tarea;
}

void ContextoImportacion::terminarTarea(short n, int registros)
{
    terminarTarea(n, QString::number(registros));
}

void ContextoImportacion::terminarTarea(short n, const QString& registros)
{
    // The pages a step wrote go to disk while the next steps run.
    base.startWriteback();
    if (estado)
        estado(n, QStringLiteral("Hecho"), registros);
}

bool existeTablaTrabajo(ContextoImportacion& ctx, const QString& tabla)
{
    return !db::isEmpty(ctx.base.scalar(
        "SELECT 1 FROM sqlite_temp_master WHERE type = 'table' AND name = ? COLLATE NOCASE", {tabla}));
}

bool existeTablaArchivo(ContextoImportacion& ctx, const QString& tabla)
{
    return !db::isEmpty(ctx.base.scalar("SELECT 1 FROM " + db::quoteIdentifier(kEsquemaArchivo) +
                                            ".sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                                        {tabla}));
}

bool existeCampoArchivo(ContextoImportacion& ctx, const QString& tabla, const QString& campo)
{
    // The second argument limits the lookup to the attached file. A table the file lacks gives no
    // rows, so the answer is false.
    return !db::isEmpty(ctx.base.scalar(
        "SELECT 1 FROM pragma_table_info(?, ?) WHERE name = ? COLLATE NOCASE", {tabla, kEsquemaArchivo, campo}));
}

void traerTabla(ContextoImportacion& ctx, const QString& tabla)
{
    if (!existeTablaArchivo(ctx, tabla) || existeTablaTrabajo(ctx, tabla + "_CP"))
        return;
    ctx.base.makeTable("temp." + tabla + "_CP",
                       "SELECT * FROM " + db::quoteIdentifier(kEsquemaArchivo) + '.' + db::quoteIdentifier(tabla));
}

void borrarTabla(ContextoImportacion& ctx, const QString& tabla)
{
    // The temp prefix keeps the drop away from a working table of the same name.
    ctx.base.execute("DROP TABLE IF EXISTS temp." + db::quoteIdentifier(tabla));
}
