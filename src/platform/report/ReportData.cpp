#include "platform/report/ReportData.h"

#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/db/SqlFunctions.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/SelectionFormula.h"

#include <QSet>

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

// Every name the template may look up in a row: its columns, groups, order and sums, and the
// placeholders of its texts. Upper-cased, as field names are matched without regard to case.
QSet<QString> namesUsed(const Template& t, const SelectionFilter& selection)
{
    QSet<QString> names;
    auto add = [&](const QString& name) { names.insert(name.toUpper()); };
    auto addTexts = [&](const QStringList& texts) {
        for (const QString& text : texts)
            for (const Placeholder& p : findPlaceholders(text))
                add(p.name);
    };
    for (const Column& c : t.columns)
        add(c.field);
    for (const OrderKey& o : t.order)
        add(o.field);
    for (const Group& g : t.groups) {
        for (const QString& f : g.fields + g.sums)
            add(f);
        addTexts(g.lines + g.footer);
    }
    for (const QString& f : t.totals.sums)
        add(f);
    addTexts(t.totals.footer + t.titleLines + t.headerLines);
    for (const RunningLine& l : {t.runningHead, t.runningFoot})
        addTexts({l.left, l.centre, l.right});
    for (const RecordLine& l : t.recordLines)
        addTexts(l.captions + QStringList{l.text});
    for (const SelectionFilter::Field& f : selection.fields)
        add(f.name);
    return names;
}

}  // namespace

int DataSet::fieldIndex(const QString& name) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

qint32 DataSet::valueOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        const auto found = known_.constFind(text);
        if (found != known_.cend())
            return *found;
        known_.insert(text, qint32(values_.size()));
    }
    values_ << value;
    return qint32(values_.size() - 1);
}

void DataSet::append(const QVector<QVariant>& row)
{
    for (int i = 0; i < fields.size(); ++i)
        cells_ << valueOf(i < row.size() ? row[i] : QVariant());
}

void DataSet::setRowCount(int rows)
{
    cells_.resize(qsizetype(rows) * fields.size());
}

void DataSet::put(int place, const QVector<QVariant>& row, int from)
{
    for (int i = 0; i < fields.size(); ++i)
        cells_[qsizetype(place) * fields.size() + i] = valueOf(from + i < row.size() ? row[from + i] : QVariant());
}

DataSet readData(db::Database& database, const Template& t, const SelectionFilter& selection)
{
    DataSet data;
    if (!t.hasSource())
        return data;
    const QString sourceName = t.sourceTable.isEmpty() ? t.sourceName : t.sourceTable;
    try {
        const QString from = " FROM (" + sourceSql(database, t) + ")";
        const QString source = "SELECT *" + from;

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
        // A field already sorted on never breaks a tie again: it is left out the second time.
        QStringList order;
        QSet<QString> sorted;
        auto sortOn = [&](const QString& field, bool descending) {
            if (!sorted.contains(field.toUpper())) {
                sorted.insert(field.toUpper());
                order << db::quoteIdentifier(field) + collate + (descending ? " DESC" : "");
            }
        };
        for (const Group& g : t.groups)
            for (const QString& field : g.fields)
                sortOn(field, false);
        for (const OrderKey& o : t.order)
            sortOn(o.field, o.descending);
        // Only the fields the template prints or looks up are read: a listing's work table has
        // many more, and every value read is held until the report is drawn.
        const QSet<QString> used = namesUsed(t, selection);
        QStringList kept, selected;
        for (const QString& field : shape.fields)
            if (used.contains(field.toUpper()))
                kept << field;
        if (kept.isEmpty() && !shape.fields.isEmpty())
            kept << shape.fields.first();  // the rows still count
        for (const QString& field : kept)
            selected << db::quoteIdentifier(field);
        QString sql = "SELECT " + selected.join(", ") + from;
        if (!selection.where.isEmpty())
            sql += " WHERE " + selection.where;
        if (!order.isEmpty())
            sql += " ORDER BY " + order.join(", ");

        // Row by row into the data set, which holds each text once.
        data.fields = kept;
        const db::Params values(selection.values);
        const bool table = t.sourceSql.isEmpty() && !order.isEmpty() &&
                           !db::isEmpty(database.scalar("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? "
                                                        "COLLATE NOCASE",
                                                        {t.sourceTable}));
        if (table) {
            // A table's rows are put in order by their row ids alone, read in the order the
            // sort gives them, and then read in the table's own order and placed: the sort
            // holds no more than the order's fields, and it is over before the rows are held.
            const QString where = selection.where.isEmpty() ? QString() : " WHERE " + selection.where;
            const QString name = db::quoteIdentifier(t.sourceTable);
            QVector<qint64> sorted;
            database.forEachRow("SELECT rowid FROM " + name + where + " ORDER BY " + order.join(", "), values,
                                [&](const QVector<QVariant>& row) { sorted << row[0].toLongLong(); });
            QHash<qint64, int> place;
            place.reserve(sorted.size());
            for (int i = 0; i < sorted.size(); ++i)
                place.insert(sorted[i], i);
            const int count = int(sorted.size());
            sorted = {};
            data.setRowCount(count);
            qsizetype read = 0;
            database.forEachRow("SELECT rowid, " + selected.join(", ") + " FROM " + name + where, values,
                                [&](const QVector<QVariant>& row) {
                                    const auto found = place.constFind(row[0].toLongLong());
                                    if (found == place.cend())
                                        return;
                                    data.put(*found, row, 1);
                                    ++read;
                                });
            if (read != count)
                throw ReportError(code::DataError, QString("Las filas de '%1' cambiaron mientras se leían.").arg(sourceName));
        } else {
            database.forEachRow(sql, values, [&](const QVector<QVariant>& row) { data.append(row); });
        }
        data.finish();
    } catch (const db::DbError& e) {
        throw ReportError(code::DataError, QString("No se pueden leer los datos del reporte (%1): %2").arg(sourceName, e.text()));
    }
    return data;
}

}  // namespace report
