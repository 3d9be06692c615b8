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
    // Where the cell's value is held: two cells of one value share it.
    qint32 valueId(int row, int field) const { return cells_[qsizetype(row) * fields.size() + field]; }
    // How many values are held: every value id is below it.
    qint32 valueCount() const { return qint32(values_.size()); }
    const QVariant& valueAt(qint32 id) const { return values_[id]; }
    // A row of as many values as there are fields.
    void append(const QVector<QVariant>& row, int from = 0);
    // The rows put in a new order: row i becomes the row that was `order[i]`.
    void reorder(const QVector<int>& order);
    // The reading is over: what only served to find repeated values goes.
    void finish();

private:
    QVector<qint32> cells_;  // row by row, each cell's value in values_
    QVector<QVariant> values_;
    QHash<QString, qint32> known_;  // each text in values_, while rows are added
    QHash<std::pair<int, qint64>, qint32> knownOthers_;  // the other values by their type and bits
    qint32 valueOf(const QVariant& value);  // where `value` is held, added when new
};

// Reads the template's source from the database, filtered by the selection and ordered by
// the groups and then by the template's order. Every field the template or the selection
// names is checked against the source first, so a mistake reads as a clear error
// (ReportError: DataError for the source, TemplateInvalid or FormulaError for a field).
DataSet readData(db::Database& database, const Template& report, const SelectionFilter& selection);

}  // namespace report
