#pragma once

#include <QStringList>
#include <QVariant>
#include <QVector>

namespace db {
class Database;
}

namespace report {

struct SelectionFilter;
struct Template;

// The rows a report prints, in print order.
struct DataSet {
    QStringList fields;
    QVector<QVector<QVariant>> rows;

    int fieldIndex(const QString& name) const;  // -1 when missing; case is ignored
};

// Reads the template's source from the database, filtered by the selection and ordered by
// the groups and then by the template's order. Every field the template or the selection
// names is checked against the source first, so a mistake reads as a clear error
// (ReportError: DataError for the source, TemplateInvalid or FormulaError for a field).
DataSet readData(db::Database& database, const Template& report, const SelectionFilter& selection);

}  // namespace report
