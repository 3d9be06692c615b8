#pragma once

#include "platform/db/Database.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

class QComboBox;

namespace ui {

// How one column of a data-bound grid shows its field.
struct ColumnFormat {
    QString field;              // the result field shown in the column
    QString caption;            // header text; the field name when empty
    bool visible = true;
    bool resizable = true;
    bool wrapText = false;
    int width = 0;              // pixels; 0 leaves the grid's default width
    Qt::Alignment alignment;    // none: text to the left, numbers to the right
    // Numbers: "0", "0.00", "#,##0.00", "0%". Dates: "dd/mm/yyyy", "Short Date"...
    QString format;
    QVariant defaultValue;      // shown instead of a Null value when set
};

// The caption of a column given none, by its field ("APELLIDOS" -> "Apellidos"); "" keeps the
// field's name. The program sets it once at start-up; an empty function puts the names back.
using FieldCaptions = std::function<QString(const QString& field)>;
void setFieldCaptions(FieldCaptions captions);

// A read-only result of an SQL text (or a table name) on the open database, read page by
// page as a view scrolls, so a result of thousands of rows shows at once. No statement
// stays open between pages: each page is a query of its own, so the model never holds the
// database locked and survives transactions and table rebuilds around it.
//
// Columns start as one per result field, in order; the caller may then rebind, caption,
// size, hide and align them. Errors of the SQL text are raised as db::DbError.
class SqlQueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SqlQueryModel(db::Database& database, QObject* parent = nullptr);

    // Runs the query and reads its first page; the columns go back to one per field.
    void setQuery(const QString& sql, const db::Params& params = {});
    // The same, with the columns `formats` makes of the result's fields: the grid lays them out
    // once, measuring only those left visible. What `formats` raises leaves the model empty.
    using ColumnFormatsFor = std::function<QList<ColumnFormat>(const QStringList& fields)>;
    void setQuery(const QString& sql, const db::Params& params, const ColumnFormatsFor& formats);
    const QString& query() const { return sql_; }
    const db::Params& params() const { return params_; }
    // Reads the query again from its first page; the column formats stay.
    void refresh();
    // No query, no rows, no columns.
    void clear();

    int pageSize() const { return pageSize_; }
    void setPageSize(int rows);
    // Reads every remaining page.
    void fetchAll();
    // Rows of the whole result, read or not (one count query, kept until the next refresh).
    int totalRowCount() const;

    QStringList fieldNames() const { return fields_; }
    int fieldIndex(const QString& field) const;  // -1 when the result has no such field
    // Value of a row of the result (reading pages up to it) and field, names matched without
    // regard to case. A row outside the result gives Empty; an unknown field is error 3265.
    QVariant value(int row, const QString& field) const;
    QVariant value(int row, int fieldIndex) const;

    int columnFormatCount() const { return columns_.size(); }
    const ColumnFormat& columnFormat(int column) const { return columns_.at(column); }
    void setColumnFormat(int column, const ColumnFormat& format);
    // Replaces every column at once (a grid laid out anew).
    void setColumnFormats(const QList<ColumnFormat>& formats);
    const QList<ColumnFormat>& columnFormats() const { return columns_; }

    // The text a value shows with a format, as the grid displays it.
    static QString formatValue(const QVariant& value, const QString& format);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent = QModelIndex()) const override;
    void fetchMore(const QModelIndex& parent = QModelIndex()) override;

signals:
    // Width, visibility or wrapping of columns changed: the grid lays them out again.
    void columnLayoutChanged();
    // The same for one column alone: only that one is measured again.
    void columnFormatChanged(int column);

private:
    void load(const ColumnFormatsFor& formats = {});
    // Appends the next page to the rows read; answers how many rows it added.
    int readPage();
    QString pageSql(int offset, int rows) const;

    db::Database& db_;
    QString sql_;
    db::Params params_;
    QString pagedSql_;      // the query as pages are cut from it
    bool wrapped_ = false;  // pages read through a subquery (the text ends in its own LIMIT)
    QStringList fields_;
    QVector<QVector<QVariant>> rows_;
    bool atEnd_ = true;
    int pageSize_ = 256;
    mutable int total_ = -1;
    QList<ColumnFormat> columns_;
    // The field of each column, found when a view first asks for a cell after the columns or
    // the fields changed: views ask for every cell in several roles.
    mutable QVector<int> columnFields_;
};

// ---- Data-bound combo boxes: each entry shows one field of a row and carries another.

// Fills the combo with the rows of the query (an SQL text or a table name): the text of
// `listField`, the value of `boundField`. Nothing is selected afterwards, and the combo's
// signals stay quiet while it is refilled. Typed letters choose by the shown text
// (installTypeAhead). Errors of the SQL text are raised.
void bindComboBox(QComboBox* combo, db::Database& database, const QString& sql, const db::Params& params,
                  const QString& listField, const QString& boundField);
// Bound value of the selected entry; Empty when nothing is selected.
QVariant comboBoundValue(const QComboBox* combo);
// Selects the entry whose bound value equals `value` (texts without regard to case); with
// no such entry nothing is selected and the answer is false.
bool setComboBoundValue(QComboBox* combo, const QVariant& value);

}  // namespace ui
