#include "platform/report/ReportData.h"

#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/db/SqlFunctions.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/SelectionFormula.h"

namespace report {

namespace {

// The SELECT that gives the template's rows, before filtering and ordering.
QString sourceSql(db::Database& database, const Template& t)
{
    if (!t.sourceSql.isEmpty()) {
        QString sql = t.sourceSql.trimmed();
        if (sql.endsWith(';'))
            sql.chop(1);
        return sql;
    }
    const QVariant real = database.scalar(
        "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name = ? COLLATE NOCASE", {t.sourceTable});
    if (!db::isEmpty(real))
        return "SELECT * FROM " + db::quoteIdentifier(real.toString());
    if (database.queryDefExists(t.sourceTable)) {
        QString sql = database.queryDefSql(t.sourceTable).trimmed();
        if (sql.endsWith(';'))
            sql.chop(1);
        return sql;
    }
    throw ReportError(code::DataError,
                      QString("No se encuentra la tabla o consulta '%1' que lee el reporte.").arg(t.sourceTable));
}

}  // namespace

int DataSet::fieldIndex(const QString& name) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

DataSet readData(db::Database& database, const Template& t, const SelectionFilter& selection)
{
    DataSet data;
    if (!t.hasSource())
        return data;
    const QString sourceName = t.sourceTable.isEmpty() ? t.sourceName : t.sourceTable;
    try {
        const QString source = "SELECT * FROM (" + sourceSql(database, t) + ")";

        DataSet shape;
        const db::Recordset columns = database.openRecordset(source + " LIMIT 0");
        for (int i = 0; i < columns.fieldCount(); ++i)
            shape.fields << columns.fieldName(i);
        auto requireField = [&](const QString& field, const QString& where) {
            if (shape.fieldIndex(field) < 0)
                throw ReportError(code::TemplateInvalid, QString("El campo '%1' (%2) no está en el origen de datos '%3'.")
                                                             .arg(field, where, sourceName));
        };
        for (const Column& c : t.columns)
            requireField(c.field, "columna");
        for (const Group& g : t.groups)
            for (const QString& field : g.fields)
                requireField(field, "grupo");
        for (const OrderKey& o : t.order)
            requireField(o.field, "orden");
        for (const SelectionFilter::Field& f : selection.fields) {
            if (!f.table.isEmpty() && f.table.compare(sourceName, Qt::CaseInsensitive) != 0)
                throw ReportError(code::FormulaError,
                                  QString("La fórmula de selección nombra la tabla '%1' y el reporte lee '%2'.")
                                      .arg(f.table, sourceName.isEmpty() ? QString("una consulta sin nombre") : sourceName));
            if (shape.fieldIndex(f.name) < 0)
                throw ReportError(code::FormulaError, QString("La fórmula de selección nombra el campo '%1', que no está en '%2'.")
                                                          .arg(f.name, sourceName));
        }

        // Names sort in the language's order; numbers are not touched by a collation.
        const QString collate = QString(" COLLATE ") + db::kSpanishCollation;
        QStringList order;
        for (const Group& g : t.groups)
            for (const QString& field : g.fields)
                order << db::quoteIdentifier(field) + collate;
        for (const OrderKey& o : t.order)
            order << db::quoteIdentifier(o.field) + collate + (o.descending ? " DESC" : "");
        QString sql = source;
        if (!selection.where.isEmpty())
            sql += " WHERE " + selection.where;
        if (!order.isEmpty())
            sql += " ORDER BY " + order.join(", ");

        db::Recordset rows = database.openRecordset(sql, db::Params(selection.values));
        data.fields = shape.fields;
        for (; !rows.eof(); rows.moveNext()) {
            QVector<QVariant> row;
            row.reserve(rows.fieldCount());
            for (int i = 0; i < rows.fieldCount(); ++i)
                row << rows.value(i);
            data.rows << row;
        }
    } catch (const db::DbError& e) {
        throw ReportError(code::DataError, QString("No se pueden leer los datos del reporte (%1): %2").arg(sourceName, e.text()));
    }
    return data;
}

}  // namespace report
