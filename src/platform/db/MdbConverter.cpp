#include "platform/db/MdbConverter.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseInternal.h"
#include "platform/db/OutsideRefusal.h"
#include "platform/db/Sql.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <mdbtools.h>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace db {

namespace {

// Bytes 4-18 of the first page name the engine; byte 20 its version (0 Jet 3, 1 Jet 4, 2 and
// more ACE).
const QByteArray kJetMark("Standard Jet DB");
const QByteArray kAceMark("Standard ACE DB");

// The properties a file of the earlier versions carries and the programs read.
const char* const kProperties[] = {"VantoraVersion", "TipoExportacion", "PeriodoExportacion"};

// Windows-1252 from 0x80 to 0x9F. The five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) are the control characters of the same number, as Windows reads them.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The column property the old engine keeps a calculated field's formula in.
constexpr char kCalculatedExpression[] = "Expression";

// The flags of a long value's (memo, OLE) 12-byte header, in the top bits of its length.
constexpr quint32 kLongValueInline = 0x80000000u;
constexpr quint32 kLongValueOnePage = 0x40000000u;
constexpr quint32 kLongValueLength = 0x3FFFFFFFu;

// Why a value could not be converted; the caller names its table, column and row.
struct BadValue {
    QString why;
};

struct MdbClose {
    void operator()(MdbHandle* h) const { mdb_close(h); }
};
struct TableFree {
    void operator()(MdbTableDef* t) const { mdb_free_tabledef(t); }
};

quint32 le32(const unsigned char* p)
{
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

QString decodeCp1252(const unsigned char* p, size_t n)
{
    QString out;
    out.reserve(qsizetype(n));
    for (size_t i = 0; i < n; ++i) {
        const unsigned char c = p[i];
        out += c < 0x80 || c >= 0xA0 ? QChar(c) : QChar(kCp1252High[c - 0x80]);
    }
    return out;
}

// UCS-2 little-endian, or its compressed form (FF FE, then one byte per character with a 0
// switching between one and two bytes per character).
QString decodeUcs2(const unsigned char* p, size_t n)
{
    QString out;
    const auto odd = [] { return BadValue{"un texto Unicode con un byte de más"}; };
    if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE) {
        bool compressed = true;
        for (size_t i = 2; i < n;) {
            if (p[i] == 0) {
                compressed = !compressed;
                ++i;
            } else if (compressed) {
                out += QChar(p[i++]);
            } else {
                if (i + 1 >= n)
                    throw odd();
                out += QChar(char16_t(p[i] | p[i + 1] << 8));
                i += 2;
            }
        }
    } else {
        if (n % 2)
            throw odd();
        out.reserve(qsizetype(n / 2));
        for (size_t i = 0; i < n; i += 2)
            out += QChar(char16_t(p[i] | p[i + 1] << 8));
    }
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out[i].isHighSurrogate() && i + 1 < out.size() && out[i + 1].isLowSurrogate())
            ++i;
        else if (out[i].isSurrogate())
            throw BadValue{"un texto Unicode con un carácter incompleto"};
    }
    return out;
}

// A date of the old engine: days since 1899-12-30, the fraction the time of day (taken
// without its sign before that day).
QString isoDate(double value)
{
    if (!std::isfinite(value) || value < -657434.0 || value >= 2958466.0)
        throw BadValue{"una fecha fuera del calendario"};
    double whole = std::trunc(value);
    qint64 seconds = std::llround(std::fabs(value - whole) * 86400.0);
    // Rounded up to midnight: the next day, before 1899-12-30 as after it (-1.9999999 is the
    // 29th at 23:59:59.99, so the 30th).
    if (seconds == 86400) {
        seconds = 0;
        whole += 1;
    }
    const QDate day = QDate(1899, 12, 30).addDays(qint64(whole));
    if (!day.isValid() || day.year() < 100 || day.year() > 9999)
        throw BadValue{"una fecha fuera del calendario"};
    QString text = QString("%1-%2-%3")
                       .arg(day.year(), 4, 10, QChar('0'))
                       .arg(day.month(), 2, 10, QChar('0'))
                       .arg(day.day(), 2, 10, QChar('0'));
    if (seconds)
        text += QString(" %1:%2:%3")
                    .arg(seconds / 3600, 2, 10, QChar('0'))
                    .arg(seconds / 60 % 60, 2, 10, QChar('0'))
                    .arg(seconds % 60, 2, 10, QChar('0'));
    return text;
}

// A Single as the decimal the old engine showed for it (0.05, not 0.0500000007).
double singleValue(float f)
{
    if (!std::isfinite(f))
        throw BadValue{"un número que no es finito"};
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, f);
    return QByteArray(buffer, int(r.ptr - buffer)).toDouble();
}

struct Column {
    MdbColumn* col;
    QString name;
    FieldDef def;
};

// A key or index of a table: its columns, none when they cannot be read.
struct Index {
    QString name;
    int type = 0;  // 0 an index, 1 the primary key, 2 the other end of a relationship
    bool unique = false;
    QStringList fields;
};

// Where a table's definition keeps its indexes, by the engine's version: each index that holds
// entries (a "real" index) with its columns and flags, then each index by name with the number of
// its real index, then the names.
struct IndexLayout {
    int realSize;     // one real index
    int realColumns;  // its ten (column number, order) pairs
    int realFlags;
    int logicalSize;  // one named index
    int logicalReal;  // the number of its real index
    int logicalType;
};
constexpr IndexLayout kJet3Indexes{39, 0, 38, 20, 4, 19};
constexpr IndexLayout kJet4Indexes{52, 4, 46, 28, 8, 23};
constexpr int kIndexColumns = 10;
constexpr quint16 kNoColumn = 0xFFFF;
// The first page of a table's definition says so; each page of it names the next (0: none),
// and its data goes on after their first eight bytes.
constexpr unsigned char kDefinitionPage = 0x02;
constexpr int kContinuationHeader = 8;

class Converter {
public:
    Converter(const QString& source, MdbHandle* mdb, Database& target)
        : source_(source), mdb_(mdb), target_(target), jet3_(IS_JET3(mdb))
    {
    }

    MdbConversion run();
    QVariantMap properties();

private:
    void copyTable(MdbCatalogEntry* entry);
    QList<Column> columnsOf(MdbTableDef* table, const QString& tableName);
    // The table's keys and indexes, in the file's order; one whose columns cannot be read (none
    // found, or one the table lacks) is kept in the conversion's list of lost indexes.
    QList<Index> indexesOf(MdbTableDef* table, const QString& tableName, const QList<Column>& columns);
    // As the file's own definition of the table gives them; none when that cannot be read or
    // does not agree with the names and kinds the library read.
    std::optional<QList<Index>> definedIndexes(MdbTableDef* table, const QList<Column>& columns);
    QByteArray tableDefinition(MdbTableDef* table);
    // As the library gives them (it may find no columns where the numbers of the definitions
    // changed, after a column or an index was deleted).
    QList<Index> libraryIndexes(MdbTableDef* table, const QString& tableName, const QList<Column>& columns);
    void createIndexes(const QString& tableName, const QList<Index>& indexes);
    QString freeIndexName(const QString& tableName, const QString& wanted);
    void bindValue(sqlite3_stmt* s, int index, const Column& c, const MdbField& f);
    QByteArray longValue(const MdbField& f);
    QString text(const unsigned char* p, size_t n) const { return jet3_ ? decodeCp1252(p, n) : decodeUcs2(p, n); }
    [[noreturn]] void damaged(const QString& detail) const;

    QString source_;
    MdbHandle* mdb_;
    Database& target_;
    bool jet3_;
    // Every table of the file: an index takes none of their names, also of a table made later.
    QStringList tableNames_;
    MdbConversion done_;
};

void Converter::damaged(const QString& detail) const
{
    throw OutsideFileError::damaged(source_, detail);
}

QList<Column> Converter::columnsOf(MdbTableDef* table, const QString& tableName)
{
    QList<Column> list;
    for (unsigned i = 0; i < table->num_cols; ++i) {
        auto* col = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
        const QString name = QString::fromUtf8(col->name);
        // What the library reads of a calculated field is a header, never its value.
        if (col->props && col->props->hash && g_hash_table_lookup(col->props->hash, kCalculatedExpression))
            throw OutsideFileError::calculatedColumn(tableName, name);
        QString type;
        int size = 0;
        switch (col->col_type) {
        case MDB_BOOL:
            type = "BIT";
            break;
        case MDB_BYTE:
            type = "BYTE";
            break;
        case MDB_INT:
            type = "SHORT";
            break;
        case MDB_LONGINT:
            type = col->is_long_auto ? "COUNTER" : "LONG";
            break;
        case MDB_MONEY:
            type = "CURRENCY";
            break;
        case MDB_FLOAT:
            type = "SINGLE";
            break;
        case MDB_DOUBLE:
            type = "DOUBLE";
            break;
        case MDB_DATETIME:
            type = "DATETIME";
            break;
        case MDB_TEXT:
            // Jet 4 and ACE give the size in bytes of UCS-2.
            type = "TEXT";
            size = jet3_ ? col->col_size : col->col_size / 2;
            break;
        case MDB_MEMO:
            type = "MEMO";
            break;
        case MDB_OLE:
        case MDB_BINARY:
            type = "LONGBINARY";
            break;
        case MDB_REPID:
            type = "GUID";
            break;
        case MDB_NUMERIC:
            // Kept as its exact decimal text: the engine's numbers would round it. Room for the
            // digits, a sign, the point and a leading zero.
            type = "TEXT";
            size = col->col_prec + 3;
            break;
        default:
            throw OutsideFileError::unsupportedType(tableName, name);
        }
        list.append({col, name, FieldDef(name, type, size)});
    }
    return list;
}

QByteArray Converter::tableDefinition(MdbTableDef* table)
{
    const qsizetype pageSize = mdb_->fmt->pg_size;
    QByteArray definition;
    QSet<quint32> read;
    for (quint32 page = table->entry->table_pg; page != 0; page = le32(mdb_->pg_buf + 4)) {
        if (read.contains(page) || mdb_read_pg(mdb_, page) != pageSize ||
            (definition.isEmpty() && mdb_->pg_buf[0] != kDefinitionPage))
            return {};
        read.insert(page);
        const auto* bytes = reinterpret_cast<const char*>(mdb_->pg_buf);
        if (definition.isEmpty())
            definition.append(bytes, pageSize);
        else
            definition.append(bytes + kContinuationHeader, pageSize - kContinuationHeader);
    }
    return definition;
}

std::optional<QList<Index>> Converter::definedIndexes(MdbTableDef* table, const QList<Column>& columns)
{
    const QByteArray definition = tableDefinition(table);
    const auto* d = reinterpret_cast<const unsigned char*>(definition.constData());
    const qsizetype size = definition.size();
    const MdbFormatConstants& fmt = *mdb_->fmt;
    const IndexLayout& layout = jet3_ ? kJet3Indexes : kJet4Indexes;
    const int nameLength = jet3_ ? 1 : 2;
    qsizetype pos = 0;
    const auto fits = [&](qsizetype bytes) { return pos >= 0 && bytes >= 0 && pos + bytes <= size; };
    const auto u16 = [&](qsizetype at) { return quint16(d[at] | d[at + 1] << 8); };
    // The names that follow a list of entries, each after its length.
    const auto names = [&](quint32 count, QStringList& out) {
        for (quint32 i = 0; i < count; ++i) {
            if (!fits(nameLength))
                return false;
            const qsizetype length = jet3_ ? d[pos] : u16(pos);
            pos += nameLength;
            if (!fits(length))
                return false;
            try {
                out << text(d + pos, size_t(length));
            } catch (const BadValue&) {
                return false;
            }
            pos += length;
        }
        return true;
    };
    if (size < fmt.tab_cols_start_offset)
        return std::nullopt;
    const quint32 columnCount = u16(fmt.tab_num_cols_offset);
    const quint32 indexCount = le32(d + fmt.tab_num_idxs_offset);
    const quint32 realCount = le32(d + fmt.tab_num_ridxs_offset);
    if (columnCount != table->num_cols || indexCount != table->num_idxs || realCount > indexCount)
        return std::nullopt;
    pos = fmt.tab_cols_start_offset + qsizetype(realCount) * fmt.tab_ridx_entry_size +
          qsizetype(columnCount) * fmt.tab_col_entry_size;
    // The columns' names come before the indexes: passed over.
    QStringList columnNames;
    if (!names(columnCount, columnNames))
        return std::nullopt;

    // Each real index's columns by their numbers in the table's definitions.
    QHash<int, QString> byNumber;
    for (const Column& c : columns)
        byNumber.insert(c.col->col_num, c.name);
    struct Real {
        QStringList fields;
        bool unique = false;
    };
    QList<Real> reals;
    for (quint32 r = 0; r < realCount; ++r, pos += layout.realSize) {
        if (!fits(layout.realSize))
            return std::nullopt;
        Real real;
        bool whole = true;
        for (int k = 0; k < kIndexColumns; ++k) {
            const quint16 number = u16(pos + layout.realColumns + 3 * k);
            if (number == kNoColumn)
                continue;
            const auto found = byNumber.constFind(number);
            whole = whole && found != byNumber.cend();
            if (whole)
                real.fields << *found;
        }
        if (!whole)
            real.fields.clear();
        real.unique = d[pos + layout.realFlags] & MDB_IDX_UNIQUE;
        reals << real;
    }

    QList<Index> indexes;
    QList<quint32> realOf;
    for (quint32 i = 0; i < indexCount; ++i, pos += layout.logicalSize) {
        if (!fits(layout.logicalSize))
            return std::nullopt;
        realOf << le32(d + pos + layout.logicalReal);
        indexes << Index{{}, d[pos + layout.logicalType], false, {}};
    }
    QStringList indexNames;
    if (!names(indexCount, indexNames))
        return std::nullopt;
    for (quint32 i = 0; i < indexCount; ++i) {
        Index& index = indexes[i];
        const auto* idx = static_cast<MdbIndex*>(g_ptr_array_index(table->indices, i));
        index.name = indexNames[i];
        // Read out of step with the library: the definition is not understood.
        if (index.name != QString::fromUtf8(idx->name) || index.type != idx->index_type)
            return std::nullopt;
        if (index.type == 2)
            continue;
        if (realOf[i] >= realCount)
            return std::nullopt;
        index.fields = reals[realOf[i]].fields;
        index.unique = reals[realOf[i]].unique;
    }
    return indexes;
}

QList<Index> Converter::libraryIndexes(MdbTableDef* table, const QString& tableName, const QList<Column>& columns)
{
    QList<Index> indexes;
    for (unsigned i = 0; i < table->num_idxs; ++i) {
        auto* idx = static_cast<MdbIndex*>(g_ptr_array_index(table->indices, i));
        Index index{QString::fromUtf8(idx->name), idx->index_type, bool(idx->flags & MDB_IDX_UNIQUE), {}};
        for (unsigned k = 0; index.type != 2 && k < idx->num_keys; ++k) {
            const int n = idx->key_col_num[k] - 1;
            if (n < 0 || n >= columns.size())
                damaged(QString(index.type == 1 ? "la clave principal de la tabla «%1» nombra una columna que no existe"
                                                : "un índice de la tabla «%1» nombra una columna que no existe")
                            .arg(shownValue(tableName)));
            index.fields << columns[n].name;
        }
        indexes << index;
    }
    return indexes;
}

QList<Index> Converter::indexesOf(MdbTableDef* table, const QString& tableName, const QList<Column>& columns)
{
    std::optional<QList<Index>> defined = definedIndexes(table, columns);
    const QList<Index> indexes = defined ? *std::move(defined) : libraryIndexes(table, tableName, columns);
    for (const Index& index : indexes)
        if (index.type != 2 && index.fields.isEmpty())
            done_.lostIndexes << (index.type == 1 ? QString("la clave principal «%1» de la tabla «%2»")
                                  : index.unique  ? QString("el índice único «%1» de la tabla «%2»")
                                                  : QString("el índice «%1» de la tabla «%2»"))
                                     .arg(shownValue(index.name), shownValue(tableName));
    return indexes;
}

QString Converter::freeIndexName(const QString& tableName, const QString& wanted)
{
    // Tables and indexes share one namespace here, names compared without case; the old
    // engine kept index names per table.
    const auto taken = [&](const QString& name) {
        return tableNames_.contains(name, Qt::CaseInsensitive) ||
               !isEmpty(target_.scalar("SELECT 1 FROM sqlite_master WHERE name = ? COLLATE NOCASE", {name}));
    };
    QString name = wanted;
    for (int n = 1; taken(name); ++n)
        name = tableName + '_' + wanted + (n > 1 ? '_' + QString::number(n) : QString());
    return name;
}

void Converter::createIndexes(const QString& tableName, const QList<Index>& indexes)
{
    for (const Index& index : indexes)
        if (index.type == 0 && !index.fields.isEmpty())
            target_.createIndex(tableName, freeIndexName(tableName, index.name), index.fields, index.unique);
}

QByteArray Converter::longValue(const MdbField& f)
{
    if (f.siz < MDB_MEMO_OVERHEAD)
        throw BadValue{"un valor largo sin encabezado"};
    const unsigned char* head = mdb_->pg_buf + f.start;
    const quint32 header = le32(head);
    const quint32 length = header & kLongValueLength;
    if (header & kLongValueInline) {
        if (quint32(f.siz - MDB_MEMO_OVERHEAD) != length)
            throw BadValue{"un valor largo de tamaño inconsistente"};
        return QByteArray(reinterpret_cast<const char*>(head + MDB_MEMO_OVERHEAD), int(length));
    }
    QByteArray out;
    int pgRow = int(le32(head + 4));
    const bool onePage = header & kLongValueOnePage;
    if (!onePage && (header & ~kLongValueLength))
        throw BadValue{"un valor largo de formato desconocido"};
    // The pages hold the value in rows chained by their first four bytes; the chain ends at
    // the value's length, whatever else it says.
    while (out.size() < qsizetype(length)) {
        void* buf = nullptr;
        int offset = 0;
        size_t size = 0;
        if (!pgRow || mdb_find_pg_row(mdb_, pgRow, &buf, &offset, &size) != 0)
            throw BadValue{"un valor largo cuyas páginas no se pueden leer"};
        const auto* row = static_cast<const unsigned char*>(buf) + offset;
        if (onePage) {
            out.append(reinterpret_cast<const char*>(row), qsizetype(size));
            break;
        }
        if (size < 4)
            throw BadValue{"un valor largo cuyas páginas no se pueden leer"};
        pgRow = int(le32(row));
        out.append(reinterpret_cast<const char*>(row + 4), qsizetype(size - 4));
    }
    if (out.size() != qsizetype(length))
        throw BadValue{"un valor largo de tamaño inconsistente"};
    return out;
}

void Converter::bindValue(sqlite3_stmt* s, int index, const Column& c, const MdbField& f)
{
    const MdbColumn* col = c.col;
    // A Yes/No is the row's null bit (set is No); stored as this layer stores every Yes/No, 1
    // and 0, so that the file reads as one of its own.
    if (col->col_type == MDB_BOOL) {
        sqlite3_bind_int(s, index, f.is_null ? 0 : 1);
        return;
    }
    if (f.is_null) {
        sqlite3_bind_null(s, index);
        return;
    }
    const unsigned char* p = mdb_->pg_buf + f.start;
    const auto need = [&](int bytes) {
        if (f.siz < bytes)
            throw BadValue{"un valor más corto que su tipo"};
    };
    const auto bindText = [&](const QString& t) {
        const QByteArray utf8 = t.toUtf8();
        sqlite3_bind_text(s, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    };
    switch (col->col_type) {
    case MDB_BYTE:
        need(1);
        sqlite3_bind_int(s, index, p[0]);
        break;
    case MDB_INT:
        need(2);
        sqlite3_bind_int(s, index, qint16(quint16(p[0] | p[1] << 8)));
        break;
    case MDB_LONGINT:
        need(4);
        sqlite3_bind_int64(s, index, qint32(le32(p)));
        break;
    case MDB_MONEY: {
        need(8);
        const qint64 units = qint64(quint64(le32(p)) | quint64(le32(p + 4)) << 32);
        // Ten-thousandths: one rounding gives the double nearest the decimal the old engine held.
        sqlite3_bind_double(s, index, double(units) / 10000.0);
        break;
    }
    case MDB_FLOAT: {
        need(4);
        float f32;
        std::memcpy(&f32, p, 4);
        sqlite3_bind_double(s, index, singleValue(f32));
        break;
    }
    case MDB_DOUBLE:
    case MDB_DATETIME: {
        need(8);
        double d;
        std::memcpy(&d, p, 8);
        if (col->col_type == MDB_DATETIME) {
            bindText(isoDate(d));
        } else {
            if (!std::isfinite(d))
                throw BadValue{"un número que no es finito"};
            sqlite3_bind_double(s, index, d);
        }
        break;
    }
    case MDB_TEXT: {
        const QString t = text(p, size_t(f.siz));
        if (t.size() > c.def.size)
            throw BadValue{QString("un texto de %1 caracteres en una columna de %2").arg(t.size()).arg(c.def.size)};
        bindText(t);
        break;
    }
    case MDB_MEMO: {
        const QByteArray bytes = longValue(f);
        bindText(text(reinterpret_cast<const unsigned char*>(bytes.constData()), size_t(bytes.size())));
        break;
    }
    case MDB_OLE: {
        const QByteArray bytes = longValue(f);
        sqlite3_bind_blob64(s, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    case MDB_REPID:
        need(16);
        bindText(guidText(p));
        break;
    case MDB_NUMERIC: {
        need(17);
        const QString t = decimalText(p, col->col_scale);
        if (t.size() > c.def.size)
            throw BadValue{QString("un número de más cifras que las %1 de su columna").arg(col->col_prec)};
        bindText(t);
        break;
    }
    default:
        sqlite3_bind_blob64(s, index, p, sqlite3_uint64(f.siz), SQLITE_TRANSIENT);
        break;
    }
}

void Converter::copyTable(MdbCatalogEntry* entry)
{
    const QString tableName = QString::fromUtf8(entry->object_name);
    std::unique_ptr<MdbTableDef, TableFree> table(mdb_read_table(entry));
    if (!table || !mdb_read_columns(table.get()))
        damaged(QString("la definición de la tabla «%1» no se puede leer").arg(shownValue(tableName)));
    // Its result says nothing: the list it leaves in the table does.
    mdb_read_indices(table.get());
    if (table->num_idxs > 0 && (!table->indices || table->indices->len < table->num_idxs))
        damaged(QString("los índices de la tabla «%1» no se pueden leer").arg(shownValue(tableName)));
    const QList<Column> columns = columnsOf(table.get(), tableName);
    const QList<Index> indexes = indexesOf(table.get(), tableName, columns);
    const auto primaryKey = std::find_if(indexes.begin(), indexes.end(), [](const Index& i) { return i.type == 1; });
    target_.createTable(tableName, [&] {
        QList<FieldDef> defs;
        for (const Column& c : columns)
            defs << c.def;
        return defs;
    }(), primaryKey == indexes.end() ? QStringList() : primaryKey->fields);

    QStringList names, marks;
    for (const Column& c : columns) {
        names << quoteIdentifier(c.name);
        marks << "?";
    }
    const QByteArray sql = QString("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(quoteIdentifier(tableName), names.join(", "), marks.join(", "))
                               .toUtf8();
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(target_.handle(), sql.constData(), int(sql.size()), &raw, nullptr) != SQLITE_OK)
        throw DbError(err::Generic, QString::fromUtf8(sqlite3_errmsg(target_.handle())));
    Stmt insert(raw);

    std::vector<MdbField> fields(table->num_cols);
    qint64 rows = 0;
    mdb_rewind_table(table.get());
    while (mdb_fetch_row(table.get())) {
        ++rows;
        // The row just read, taken apart again for its null bits, which binding does not keep.
        int start = 0;
        size_t size = 0;
        if (mdb_find_row(mdb_, int(table->cur_row) - 1, &start, &size) != 0 ||
            mdb_crack_row(table.get(), start & 0x1FFF, size, fields.data()) < 0)
            damaged(QString("la fila %1 de la tabla «%2» no se puede leer")
                        .arg(QString::number(rows), shownValue(tableName)));
        sqlite3_reset(insert.get());
        for (int i = 0; i < columns.size(); ++i) {
            try {
                bindValue(insert.get(), i + 1, columns[i], fields[size_t(i)]);
            } catch (const BadValue& bad) {
                throw OutsideFileError::unconvertible(tableName, columns[i].name, rows, bad.why);
            }
        }
        if (sqlite3_step(insert.get()) != SQLITE_DONE)
            throw DbError(err::Generic, QString("La tabla «%1» no se pudo escribir: %2")
                                            .arg(shownValue(tableName),
                                                 shownValue(QString::fromUtf8(sqlite3_errmsg(target_.handle())), 160)));
    }
    // A row the library could not take apart is passed over without a word: the count the
    // table keeps tells.
    if (rows != qint64(table->num_rows))
        damaged(QString("la tabla «%1» tiene %2 filas y se leyeron %3")
                    .arg(shownValue(tableName), QString::number(table->num_rows), QString::number(rows)));
    createIndexes(tableName, indexes);
    ++done_.tables;
    done_.rows += rows;
}

QVariantMap Converter::properties()
{
    QVariantMap found;
    MdbCatalogEntry* entry = mdb_get_catalogentry_by_name(mdb_, "MSysDb");
    if (!entry || !entry->props)
        return found;
    for (unsigned i = 0; i < entry->props->len; ++i) {
        auto* block = static_cast<MdbProperties*>(g_ptr_array_index(entry->props, i));
        if (!block->hash)
            continue;
        GHashTableIter it;
        gpointer key = nullptr, value = nullptr;
        g_hash_table_iter_init(&it, block->hash);
        while (g_hash_table_iter_next(&it, &key, &value))
            for (const char* wanted : kProperties)
                if (!found.contains(wanted) && g_ascii_strcasecmp(static_cast<const char*>(key), wanted) == 0)
                    found.insert(wanted, QString::fromUtf8(static_cast<const char*>(value)));
    }
    return found;
}

MdbConversion Converter::run()
{
    for (unsigned i = 0; i < mdb_->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb_->catalog, i));
        if (mdb_is_user_table(entry))
            tableNames_ << QString::fromUtf8(entry->object_name);
    }
    for (unsigned i = 0; i < mdb_->num_catalog; ++i) {
        auto* entry = static_cast<MdbCatalogEntry*>(g_ptr_array_index(mdb_->catalog, i));
        if (mdb_is_user_table(entry))
            copyTable(entry);
    }
    const QVariantMap props = properties();
    for (auto it = props.begin(); it != props.end(); ++it)
        target_.createProperty(it.key(), it.value());
    return done_;
}

MdbReader& installedReader()
{
    static MdbReader reader;
    return reader;
}

MdbConversion readWithLibrary(const QString& source, const QString& target, const QString& password)
{
    const auto unreadable = [&](const QString& detail) { return OutsideFileError::damaged(source, detail); };
    std::unique_ptr<MdbHandle, MdbClose> mdb(mdb_open(QFile::encodeName(source).constData(), MDB_NOFLAGS));
    if (!mdb)
        throw unreadable("no se puede leer como base de datos de una versión anterior");
    if (!mdb_read_catalog(mdb.get(), MDB_ANY))
        throw unreadable("la lista de sus tablas no se puede leer");

    std::unique_ptr<Database> out = Database::create(target, password);
    try {
        Converter converter(source, mdb.get(), *out);
        MdbConversion done;
        {
            Transaction transaction(*out);
            done = converter.run();
            transaction.commit();
        }
        out->close();
        return done;
    } catch (...) {
        out.reset();
        QFile::remove(target);
        QFile::remove(target + "-journal");
        throw;
    }
}

}  // namespace

// The first three groups are stored little-endian.
QString guidText(const unsigned char* p)
{
    QString text = QString("{%1-%2-%3-")
                       .arg(le32(p), 8, 16, QChar('0'))
                       .arg(quint16(p[4] | p[5] << 8), 4, 16, QChar('0'))
                       .arg(quint16(p[6] | p[7] << 8), 4, 16, QChar('0'));
    for (int i = 8; i < 16; ++i) {
        if (i == 10)
            text += '-';
        text += QString("%1").arg(p[i], 2, 16, QChar('0'));
    }
    return text.toUpper() + '}';
}

// A sign byte, then a 128-bit whole number in four little-endian words, the most significant
// first, scaled by 10^scale.
QString decimalText(const unsigned char* p, int scale)
{
    unsigned __int128 n = 0;
    for (int w = 0; w < 4; ++w)
        n = n << 32 | le32(p + 1 + 4 * w);
    QString digits;
    do {
        digits.prepend(QChar('0' + int(n % 10)));
        n /= 10;
    } while (n > 0);
    if (scale > 0) {
        if (digits.size() <= scale)
            digits = QString(scale - digits.size() + 1, QChar('0')) + digits;
        digits.insert(digits.size() - scale, '.');
    }
    const bool zero = digits.count('0') + digits.count('.') == digits.size();
    return (p[0] & 0x80) && !zero ? '-' + digits : digits;
}

MdbReader replaceMdbReader(MdbReader reader)
{
    return std::exchange(installedReader(), std::move(reader));
}

bool isOldEngineFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(32);
    if (head.size() < 32 || head[0] != 0 || head[1] != 1)
        return false;
    const QByteArray mark = head.mid(4, 15);
    return mark == kJetMark || mark == kAceMark;
}

MdbConversion convertMdb(const QString& source, const QString& target, const QString& password, qint64 maxBytes)
{
    const QFileInfo info(source);
    if (!info.isFile())
        throw OutsideFileError::notFound(source);
    if (!isOldEngineFile(source))
        throw OutsideFileError::notADatabase(source);
    if (maxBytes > 0 && info.size() > maxBytes)
        throw OutsideFileError::tooLarge(source, maxBytes);
    const MdbReader& reader = installedReader();
    return reader ? reader(source, target, password) : readWithLibrary(source, target, password);
}

}  // namespace db
