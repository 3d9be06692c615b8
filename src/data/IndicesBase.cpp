#include "data/IndicesBase.h"

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

// The statements of the file, without its comment lines.
QStringList sentenciasIndices()
{
    QFile archivo(QStringLiteral(":/esquema/90_indices.sql"));
    if (!archivo.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QString texto;
    for (const QString& linea : QString::fromUtf8(archivo.readAll()).split('\n'))
        if (!linea.trimmed().startsWith(QLatin1String("--")))
            texto += linea + '\n';
    QStringList sentencias;
    for (const QString& s : texto.split(';'))
        if (!s.trimmed().isEmpty())
            sentencias << s.trimmed();
    return sentencias;
}

}  // namespace

void asegurarIndices(db::Database& base)
{
    static const QRegularExpression indice(QStringLiteral(R"re(INDEX\s+IF\s+NOT\s+EXISTS\s+"([^"]+)"\s+ON\s+"([^"]+)")re"),
                                           QRegularExpression::CaseInsensitiveOption);
    QSet<QString> indices, tablas;
    for (db::Recordset rs = base.openRecordset(
             QStringLiteral("SELECT type, lower(name) FROM sqlite_master WHERE type IN ('table', 'index')"));
         !rs.eof(); rs.moveNext())
        (rs.value(0).toString() == QLatin1String("index") ? indices : tablas) << rs.value(1).toString();
    QStringList faltan;
    for (const QString& sentencia : sentenciasIndices()) {
        const QRegularExpressionMatch m = indice.match(sentencia);
        if (m.hasMatch() && !indices.contains(m.captured(1).toLower()) && tablas.contains(m.captured(2).toLower()))
            faltan << sentencia;
    }
    if (faltan.isEmpty())
        return;
    try {
        db::Transaction t(base);
        for (const QString& sentencia : faltan)
            base.execute(sentencia);
        t.commit();
    } catch (const db::DbError&) {
        // Only slower without them.
    }
}
