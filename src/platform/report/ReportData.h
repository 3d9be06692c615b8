#pragma once

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace db {
class Database;
}

namespace report {

struct SelectionFilter;
struct Template;

// The rows a report prints, in print order. Each text is held once however many cells
// show it: a listing repeats its sections, levels, shifts, dates and surnames on row after row.
class DataSet {
public:
    QStringList fields;

    int fieldIndex(const QString& name) const;  // -1 when missing; case is ignored
    int rowCount() const { return fields.isEmpty() ? 0 : int(cells_.size() / fields.size()); }
    const QVariant& value(int row, int field) const { return values_[valueId(row, field)]; }
    // Where the cell's value is held: two cells of one text share it.
    qint32 valueId(int row, int field) const { return cells_[qsizetype(row) * fields.size() + field]; }
    // A row of as many values as there are fields.
    void append(const QVector<QVariant>& row);
    // Room for `rows` rows, each then set by put(), in any order.
    void setRowCount(int rows);
    // Sets row `place` from the values of `row` on from its value `from`.
    void put(int place, const QVector<QVariant>& row, int from);
    // The reading is over: what only served to find repeated texts goes.
    void finish() { known_.clear(); known_.squeeze(); }

private:
    QVector<qint32> cells_;  // row by row, each cell's value in values_
    QVector<QVariant> values_;
    QHash<QString, qint32> known_;  // each text in values_, while rows are added
    qint32 valueOf(const QVariant& value);  // where `value` is held, added when new
};

// Reads the template's source from the database, filtered by the selection and ordered by
// the groups and then by the template's order. Every field the template or the selection
// names is checked against the source first, so a mistake reads as a clear error
// (ReportError: DataError for the source, TemplateInvalid or FormulaError for a field).
DataSet readData(db::Database& database, const Template& report, const SelectionFilter& selection);

}  // namespace report
