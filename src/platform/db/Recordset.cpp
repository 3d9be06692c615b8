/*
 * Keeps the rows of a table or query in memory behind a cursor and writes changes back to the
 * database by rowid. Values, rowids and deleted flags are parallel lists in a Data that clones
 * share, while the position, edit mode and field buffer belong to each cursor. A change starts
 * with addNew or edit, collects values through setValue and reaches the database in update, which
 * then reads the row back. Deleted rows keep their slot and are only flagged, so positions do not
 * shift and the moves step over them.
 */
#include "platform/db/Recordset.h"

#include "platform/db/Database.h"
#include "platform/db/Sql.h"

namespace db {

void Recordset::close()
{
    // Lets go of this cursor's share only: a clone that is still open keeps the rows alive.
    data_.reset();
    db_ = nullptr;
    pos_ = 0;
    mode_ = Mode::None;
    buffer_.clear();
}

bool Recordset::eof() const
{
    return !data_ || pos_ >= data_->rows.size();
}

bool Recordset::bof() const
{
    return !data_ || pos_ < 0 || data_->rows.isEmpty();
}

void Recordset::moveFirst()
{
    // With rows 0 and 1 deleted the cursor lands on 2; with every row deleted it runs past the end
    // and eof is true.
    pos_ = 0;
    while (data_ && pos_ < data_->rows.size() && data_->deleted[pos_])
        ++pos_;
}

void Recordset::moveLast()
{
    if (!data_)
        return;
    pos_ = data_->rows.size() - 1;
    while (pos_ >= 0 && data_->deleted[pos_])
        --pos_;
    // No live row is left: the position goes past the end instead of staying at -1, so that eof
    // reports it.
    if (pos_ < 0)
        pos_ = data_->rows.size();
}

void Recordset::moveNext()
{
    // At -1, after movePrevious ran off the start, eof is false, so moving on from there is
    // allowed and reaches the first live row.
    if (eof())
        throw DbError(err::NoCurrentRecord, "No hay un registro activo.");
    do {
        ++pos_;
    } while (pos_ < data_->rows.size() && data_->deleted[pos_]);
}

void Recordset::movePrevious()
{
    // Stepping back from past the end is allowed and finds the last live row.
    if (!data_ || pos_ < 0)
        throw DbError(err::NoCurrentRecord, "No hay un registro activo.");
    do {
        --pos_;
    } while (pos_ >= 0 && data_->deleted[pos_]);
}

int Recordset::recordCount() const
{
    if (!data_)
        return 0;
    // Deleted rows are still in the list and are taken off here: 5 rows with 2 flagged give 3.
    return int(data_->rows.size() - std::count(data_->deleted.begin(), data_->deleted.end(), true));
}

int Recordset::fieldCount() const
{
    return data_ ? int(data_->names.size()) : 0;
}

QString Recordset::fieldName(int index) const
{
    return data_ && index >= 0 && index < data_->names.size() ? data_->names[index] : QString();
}

int Recordset::fieldIndex(const QString& name) const
{
    return data_ ? data_->index.value(name.toUpper(), -1) : -1;
}

void Recordset::requireCurrent() const
{
    // eof comes first because it covers a closed set; the last test reads data_ at pos_ and needs
    // both to be valid.
    if (eof() || pos_ < 0 || data_->deleted[pos_])
        throw DbError(err::NoCurrentRecord, "No hay un registro activo.");
}

void Recordset::requireTable() const
{
    if (!data_ || data_->table.isEmpty() || !db_)
        throw DbError(err::InvalidOperation, "Operación no válida: el conjunto de registros no es actualizable.");
}

QVariant Recordset::value(int index) const
{
    if (index < 0 || index >= fieldCount())
        throw DbError(err::ItemNotFound, QString("Elemento no encontrado en esta colección: %1.").arg(index));
    if (mode_ != Mode::None) {
        // A pending value hides the stored one, so a caller reads back what it has set before
        // update runs.
        const QString key = data_->names[index].toUpper();
        if (buffer_.contains(key))
            return buffer_.value(key);
        // An unset field of a new row is Null, not the value of the row the cursor still stands
        // on.
        if (mode_ == Mode::Adding)
            return nullValue();
    }
    requireCurrent();
    return data_->rows[pos_][index];
}

QVariant Recordset::value(const QString& field) const
{
    const int i = fieldIndex(field);
    if (i < 0)
        throw DbError(err::ItemNotFound, QString("Elemento no encontrado en esta colección: '%1'.").arg(field));
    return value(i);
}

void Recordset::addNew()
{
    requireTable();
    // No current row is asked for, so a row can be added to an empty table.
    mode_ = Mode::Adding;
    buffer_.clear();
}

void Recordset::edit()
{
    requireTable();
    requireCurrent();
    mode_ = Mode::Editing;
    buffer_.clear();
}

void Recordset::setValue(const QString& field, const QVariant& value)
{
    if (mode_ == Mode::None)
        throw DbError(err::InvalidOperation, "Operación no válida: falta AddNew o Edit.");
    const int i = fieldIndex(field);
    if (i < 0)
        throw DbError(err::ItemNotFound, QString("Elemento no encontrado en esta colección: '%1'.").arg(field));
    // A field set to an invalid value is kept as Null, not left out, so update writes it.
    buffer_.insert(data_->names[i].toUpper(), value.isValid() ? value : nullValue());
}

void Recordset::cancelUpdate()
{
    mode_ = Mode::None;
    buffer_.clear();
}

void Recordset::update()
{
    if (mode_ == Mode::None)
        throw DbError(err::InvalidOperation, "Operación no válida: falta AddNew o Edit.");
    QStringList columns;
    QVariantList values;
    // Walking the names keeps columns and values paired in one order. Unset fields are left out:
    // an insert gives them the table's defaults, an update leaves them alone.
    for (const QString& name : data_->names) {
        const QString key = name.toUpper();
        if (buffer_.contains(key)) {
            columns << quoteIdentifier(name);
            values << buffer_.value(key);
        }
    }
    const QString table = quoteIdentifier(data_->table);
    if (mode_ == Mode::Adding) {
        if (columns.isEmpty()) {
            db_->execute("INSERT INTO " + table + " DEFAULT VALUES");
        } else {
            QStringList marks;
            for (int i = 0; i < columns.size(); ++i)
                marks << "?";
            db_->execute("INSERT INTO " + table + " (" + columns.join(", ") + ") VALUES (" + marks.join(", ") + ")",
                         Params(values));
        }
        const qint64 rowid = db_->lastInsertId();
        // The three lists must grow together, since one position indexes them all; reloadRow then
        // fills the blank values.
        data_->rows.push_back(QVector<QVariant>(data_->names.size()));
        data_->rowids.push_back(rowid);
        data_->deleted.push_back(false);
        // The old engine leaves the current record where it was after AddNew/Update.
        reloadRow(data_->rows.size() - 1, rowid);
    } else {
        if (!columns.isEmpty()) {
            QStringList sets;
            for (const QString& c : columns)
                sets << c + " = ?";
            // The rowid is bound last, after the SET values, to match its mark in the WHERE. It is
            // taken from pos_ now, so the cursor must not move between edit and update.
            values << data_->rowids[pos_];
            db_->execute("UPDATE " + table + " SET " + sets.join(", ") + " WHERE rowid = ?", Params(values));
        }
        reloadRow(pos_, data_->rowids[pos_]);
    }
    // Not reached when a statement throws: mode and buffer then stay, and the caller can correct a
    // value and retry, or call cancelUpdate.
    mode_ = Mode::None;
    buffer_.clear();
}

void Recordset::reloadRow(int position, qint64 rowid)
{
    // Reading the row back picks up values the database itself supplied, such as defaults.
    Recordset fresh = db_->openRecordset("SELECT * FROM " + quoteIdentifier(data_->table) + " WHERE rowid = ?", {rowid});
    if (fresh.eof())
        return;
    for (int i = 0; i < data_->names.size(); ++i)
        data_->rows[position][i] = fresh.value(data_->names[i]);
}

void Recordset::remove()
{
    requireTable();
    requireCurrent();
    db_->execute("DELETE FROM " + quoteIdentifier(data_->table) + " WHERE rowid = ?", {data_->rowids[pos_]});
    // Flagged only once the DELETE has gone through; clones share the flag and pass over the row
    // too.
    data_->deleted[pos_] = true;
}

int Recordset::positionOfRowid(qint64 rowid) const
{
    const int i = int(data_->rowids.indexOf(rowid));
    return i >= 0 && !data_->deleted[i] ? i : -1;
}

bool Recordset::seek(const QVariantList& keyValues)
{
    requireTable();
    const QStringList key = db_->primaryKey(data_->table);
    if (key.isEmpty())
        throw DbError(err::InvalidOperation,
                      QString("La tabla '%1' no tiene clave principal.").arg(data_->table));
    QStringList conditions;
    // Fewer values than key columns match on the leading columns alone, and the lowest rowid wins;
    // extra values are ignored.
    for (int i = 0; i < key.size() && i < keyValues.size(); ++i)
        conditions << quoteIdentifier(key[i]) + " = ?";
    const QVariant rowid = db_->scalar("SELECT rowid FROM " + quoteIdentifier(data_->table) + " WHERE " +
                                           conditions.join(" AND ") + " ORDER BY rowid LIMIT 1",
                                       Params(keyValues.mid(0, conditions.size())));
    // The database finds the row, but the cursor can stand only on rows in memory: one inserted
    // elsewhere since opening counts as no match.
    const int position = isEmpty(rowid) ? -1 : positionOfRowid(rowid.toLongLong());
    noMatch_ = position < 0;
    if (!noMatch_)
        pos_ = position;
    return !noMatch_;
}

Recordset Recordset::clone() const
{
    Recordset r;
    r.data_ = data_;
    r.db_ = db_;
    r.pos_ = 0;
    return r;
}

}  // namespace db
