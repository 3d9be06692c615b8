#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

namespace db {

class Database;

// Rows of a table or a query, read into memory when opened. A record set opened on a
// table name can add, edit and delete rows and seek on the table's primary key; one
// opened on SQL text is read-only. Field names are matched without regard to case.
class Recordset {
public:
    Recordset() = default;

    bool isOpen() const { return data_ != nullptr; }
    void close();

    bool eof() const;
    bool bof() const;
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    int recordCount() const;
    int absolutePosition() const { return pos_; }

    int fieldCount() const;
    QString fieldName(int index) const;
    int fieldIndex(const QString& name) const;  // -1 when there is no such field
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    // Null fields read as db::nullValue(); an unknown field is error 3265.
    QVariant value(const QString& field) const;
    QVariant value(int index) const;
    QVariant operator[](const QString& field) const { return value(field); }

    // Editing (table record sets): addNew or edit, setValue..., update.
    void addNew();
    void edit();
    void setValue(const QString& field, const QVariant& value);
    void update();
    void cancelUpdate();
    void remove();  // deletes the current row; the position stays on it until moved
    bool isEditing() const { return mode_ != Mode::None; }

    // Positions on the row whose primary key equals the values, in key order.
    bool seek(const QVariantList& keyValues);
    bool noMatch() const { return noMatch_; }

    // A second cursor over the same rows.
    Recordset clone() const;

private:
    friend class Database;
    struct Data {
        QStringList names;
        QHash<QString, int> index;  // upper-cased name -> column
        QVector<QVector<QVariant>> rows;
        QVector<qint64> rowids;     // table record sets only
        QVector<bool> deleted;
        QString table;              // empty: read-only
    };
    void requireCurrent() const;
    void requireTable() const;
    int positionOfRowid(qint64 rowid) const;
    void reloadRow(int position, qint64 rowid);

    std::shared_ptr<Data> data_;
    Database* db_ = nullptr;
    int pos_ = 0;
    enum class Mode { None, Adding, Editing } mode_ = Mode::None;
    QVariantMap buffer_;  // upper-cased field name -> value
    bool noMatch_ = false;
};

}  // namespace db
