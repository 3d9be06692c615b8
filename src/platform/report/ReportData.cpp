#include "platform/report/ReportData.h"

#include "platform/db/Database.h"
#include "platform/db/Sql.h"
#include "platform/db/SqlFunctions.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/SelectionFormula.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <algorithm>
#include <bit>
#include <functional>
#include <cstring>
#include <numeric>
#include <optional>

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

namespace {

// A value other than a text as a key of its type: its number, day or bits; none for an empty one.
std::optional<std::pair<int, qint64>> keyOf(const QVariant& value)
{
    const int type = value.typeId();
    if (value.isNull())
        return std::pair<int, qint64>{type, 0};
    switch (type) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return std::pair<int, qint64>{type, value.toLongLong()};
    case QMetaType::Double: {
        const double number = value.toDouble();
        qint64 bits;
        std::memcpy(&bits, &number, sizeof bits);
        return std::pair<int, qint64>{type, bits};
    }
    case QMetaType::QDate:
        return std::pair<int, qint64>{type, value.toDate().toJulianDay()};
    default:
        return std::nullopt;
    }
}

}  // namespace

qint32 DataSet::valueOf(const QVariant& value)
{
    const qint32 next = qint32(values_.size());
    if (value.typeId() == QMetaType::QString) {
        const auto found = known_.constFind(value.toString());
        if (found != known_.cend())
            return *found;
        known_.insert(value.toString(), next);
    } else if (const auto key = keyOf(value)) {
        const auto found = knownOthers_.constFind(*key);
        if (found != knownOthers_.cend())
            return *found;
        knownOthers_.insert(*key, next);
    }
    values_ << value;
    return next;
}

void DataSet::append(const QVector<QVariant>& row, int from)
{
    for (int i = 0; i < fields.size(); ++i)
        cells_ << valueOf(from + i < row.size() ? row[from + i] : QVariant());
}

void DataSet::reorder(const QVector<int>& order)
{
    const qsizetype width = fields.size();
    QVector<qint32> cells(order.size() * width);
    for (qsizetype i = 0; i < order.size(); ++i)
        std::copy_n(cells_.cbegin() + order[i] * width, width, cells.begin() + i * width);
    cells_ = std::move(cells);
}

void DataSet::finish()
{
    known_ = {};
    knownOthers_ = {};
    values_.squeeze();
    cells_.squeeze();
}

namespace {

// Where each value of the given ids stands in the order of "ORDER BY ... COLLATE ESPANOL": empty
// values first, then numbers, texts in the collation's order (as the engine sorts them, asked
// once for all the distinct texts), then anything else by its bytes. Equal values share a place;
// ids not asked for get -1.
QVector<int> placesInOrder(db::Database& database, const DataSet& data, const QVector<bool>& wanted)
{
    enum Class { Empty, Number, Text, Bytes };
    struct Entry {
        qint32 id;
        Class kind;
        int textRank = 0;
    };
    QVector<Entry> entries;
    QJsonArray texts;
    QVector<qint32> textIds;
    for (qint32 id = 0; id < data.valueCount(); ++id) {
        if (!wanted[id])
            continue;
        const QVariant& v = data.valueAt(id);
        Class kind = Bytes;
        if (v.isNull())
            kind = Empty;
        else if (v.typeId() == QMetaType::Bool || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong ||
                 v.typeId() == QMetaType::Double)
            kind = Number;
        else if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QDate ||
                 v.typeId() == QMetaType::QDateTime)
            kind = Text;
        if (kind == Text) {
            // A date was read from the text the engine holds, which is what it sorts.
            texts.append(v.typeId() == QMetaType::QDate       ? v.toDate().toString(Qt::ISODate)
                         : v.typeId() == QMetaType::QDateTime ? v.toDateTime().toString("yyyy-MM-dd HH:mm:ss")
                                                              : v.toString());
            textIds << id;
        }
        entries.append({id, kind});
    }
    QVector<int> textRank(data.valueCount(), 0);
    if (!texts.isEmpty())
        database.forEachRow(QString("SELECT key, dense_rank() OVER (ORDER BY value COLLATE %1) FROM json_each(?)")
                                .arg(db::kSpanishCollation),
                            {QString::fromUtf8(QJsonDocument(texts).toJson(QJsonDocument::Compact))},
                            [&](const QVector<QVariant>& row) { textRank[textIds[row[0].toInt()]] = row[1].toInt(); });
    const auto less = [&](const Entry& a, const Entry& b) {
        if (a.kind != b.kind)
            return a.kind < b.kind;
        const QVariant& x = data.valueAt(a.id);
        const QVariant& y = data.valueAt(b.id);
        switch (a.kind) {
        case Empty:
            return false;
        case Number:
            if (x.typeId() != QMetaType::Double && y.typeId() != QMetaType::Double)
                return x.toLongLong() < y.toLongLong();
            return x.toDouble() < y.toDouble();
        case Text:
            return textRank[a.id] < textRank[b.id];
        case Bytes:
            return x.toByteArray() < y.toByteArray();
        }
        return false;
    };
    std::sort(entries.begin(), entries.end(), less);
    QVector<int> place(data.valueCount(), -1);
    int at = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (i > 0 && less(entries[i - 1], entries[i]))
            ++at;
        place[entries[i].id] = at;
    }
    return place;
}

// While a table is read once, page after page, the connection caches few pages: they are not
// read again, and would otherwise sit in the heap beside the rows read out of them. The
// connection's own size comes back afterwards, also when the read fails.
void withSmallCache(db::Database& database, const std::function<void()>& read)
{
    const QString own = QString::number(database.scalar("PRAGMA cache_size").toLongLong());
    database.execute("PRAGMA cache_size=-1024");
    try {
        read();
    } catch (...) {
        database.execute("PRAGMA cache_size=" + own);
        throw;
    }
    database.execute("PRAGMA cache_size=" + own);
}

}  // namespace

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
        QVector<std::pair<QString, bool>> keys;  // each field sorted on, and whether descending
        QSet<QString> sorted;
        auto sortOn = [&](const QString& field, bool descending) {
            if (!sorted.contains(field.toUpper())) {
                sorted.insert(field.toUpper());
                order << db::quoteIdentifier(field) + collate + (descending ? " DESC" : "");
                keys.append({field, descending});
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
            // A table's rows are read once in the table's own order and then put in order here,
            // each field's values ranked once in the engine's order: the same rows in the same
            // order as the ORDER BY gives them (rows alike in every field stay in the table's
            // order), without the engine comparing texts row against row.
            const QString where = selection.where.isEmpty() ? QString() : " WHERE " + selection.where;
            QVector<qint64> rowids;
            withSmallCache(database, [&] {
                database.forEachRow("SELECT rowid, " + selected.join(", ") + " FROM " +
                                        db::quoteIdentifier(t.sourceTable) + where,
                                    values, [&](const QVector<QVariant>& row) {
                                        rowids << row[0].toLongLong();
                                        data.append(row, 1);
                                    });
            });
            QVector<int> fields;
            QVector<bool> descending;
            QVector<bool> wanted(data.valueCount(), false);
            for (const auto& [field, down] : keys) {
                fields << data.fieldIndex(field);
                descending << down;
                for (int r = 0; r < data.rowCount(); ++r)
                    wanted[data.valueId(r, fields.last())] = true;
            }
            const QVector<int> place = placesInOrder(database, data, wanted);
            // Each row's places side by side, counted within their field (a descending field's
            // turned round); when they fit in one number with the row's place in the table, rows
            // are ordered by that number.
            const int rowCount = data.rowCount();
            const qsizetype width = fields.size();
            QVector<int> key(qsizetype(rowCount) * width);
            int bits = 0;
            QVector<int> fieldBits(width);
            for (qsizetype k = 0; k < width; ++k) {
                QVector<int> present;
                for (int r = 0; r < rowCount; ++r)
                    present << place[data.valueId(r, fields[k])];
                std::sort(present.begin(), present.end());
                present.erase(std::unique(present.begin(), present.end()), present.end());
                const int last = int(present.size()) - 1;
                for (int r = 0; r < rowCount; ++r) {
                    const int p = int(std::lower_bound(present.cbegin(), present.cend(),
                                                       place[data.valueId(r, fields[k])]) -
                                      present.cbegin());
                    key[r * width + k] = descending[k] ? last - p : p;
                }
                fieldBits[k] = int(std::bit_width(unsigned(std::max(0, last))));
                bits += fieldBits[k];
            }
            QVector<int> rows(rowCount);
            std::iota(rows.begin(), rows.end(), 0);
            // Read in the order of the row ids, a row's place in the reading breaks the ties.
            const int rowBits = std::bit_width(unsigned(rowCount));
            if (bits + rowBits <= 64 && std::is_sorted(rowids.cbegin(), rowids.cend())) {
                QVector<quint64> order(rowCount);
                for (int r = 0; r < rowCount; ++r) {
                    quint64 whole = 0;
                    for (qsizetype k = 0; k < width; ++k)
                        whole = (whole << fieldBits[k]) | quint64(key[r * width + k]);
                    order[r] = (whole << rowBits) | quint64(r);
                }
                std::sort(order.begin(), order.end());
                for (int i = 0; i < rowCount; ++i)
                    rows[i] = int(order[i] & ((quint64(1) << rowBits) - 1));
            } else {
                std::sort(rows.begin(), rows.end(), [&](int a, int b) {
                    const int* x = key.constData() + qsizetype(a) * width;
                    const int* y = key.constData() + qsizetype(b) * width;
                    for (qsizetype k = 0; k < width; ++k)
                        if (x[k] != y[k])
                            return x[k] < y[k];
                    return rowids[a] < rowids[b];
                });
            }
            data.reorder(rows);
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
