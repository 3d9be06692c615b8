/*
 * Turns an SQL text or a bare table name into a table model that reads its rows a page at a time,
 * and binds combo boxes to such models. setQuery() works out how a LIMIT can be attached and
 * load() reads the first page; fetchMore(), fetchAll() and value() then append pages through
 * readPage(), which uses the number of rows already held as its offset. Rows keep the raw database
 * values and data() formats them on request through the column list, so formats can change without
 * a new query. A bound combo box uses a fully read model with a single column.
 */
#include "platform/ui/SqlModels.h"

#include "platform/db/Sql.h"
#include "platform/db/Value.h"
#include "platform/ui/KeyHooks.h"

#include <QComboBox>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QSignalBlocker>

namespace ui {

namespace {

// Dynamic property of a combo that holds the name of the field its entries carry; bindComboBox()
// writes it and the two bound-value functions read it.
const char* const kBoundField = "ui_boundField";

// A bare table or view name ("COD_RAMAS", "[MAESTRO ESTABLECIMIENTOS]") becomes a SELECT.
QString selectOf(const QString& source)
{
    QString text = source.trimmed();
    while (text.endsWith(';'))
        text.chop(1);
    text = text.trimmed();
    // Matches one bracketed or quoted name, or a run of word characters and spaces. A comma, dot,
    // parenthesis or operator outside the delimiters makes the text count as SQL.
    static const QRegularExpression name(R"(^(\[[^\]]+\]|"[^"]+"|[\w ]+)$)");
    // Needed because a plain statement such as SELECT A FROM B consists of words and spaces too
    // and would pass for a table name.
    static const QRegularExpression keyword(R"(^\s*(SELECT|WITH|VALUES|PRAGMA)\b)",
                                            QRegularExpression::CaseInsensitiveOption);
    if (!name.match(text).hasMatch() || keyword.match(text).hasMatch())
        return text;
    if ((text.startsWith('[') && text.endsWith(']')) || (text.startsWith('"') && text.endsWith('"')))
        text = text.mid(1, text.size() - 2);
    return "SELECT * FROM " + db::quoteIdentifier(text);
}

// The text without the ORDER BY that ends it, for counting its rows; the text itself when it has
// none or a LIMIT follows it (the order then decides which rows there are).
QString withoutFinalOrder(const QString& sql)
{
    const auto wordChar = [](QChar c) { return c.isLetterOrNumber() || c == '_' || c == '$'; };
    const auto wordAt = [&](qsizetype i, QLatin1StringView word) {
        return sql.mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0 && (i == 0 || !wordChar(sql[i - 1])) &&
               (i + word.size() >= sql.size() || !wordChar(sql[i + word.size()]));
    };
    // Start of the last ORDER BY found outside parentheses. Those of subqueries and window
    // functions lie at a greater depth and are left alone.
    qsizetype order = -1;
    int depth = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const QChar end = c == '[' ? QChar(']') : c;
            const qsizetype close = sql.indexOf(end, i + 1);
            if (close < 0)
                return sql;
            i = close;  // a doubled quote is two quoted texts side by side
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            const qsizetype line = sql.indexOf('\n', i);
            i = line < 0 ? sql.size() : line;
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            const qsizetype close = sql.indexOf(QLatin1StringView("*/"), i + 2);
            if (close < 0)
                return sql;
            i = close + 1;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (depth == 0 && wordAt(i, QLatin1StringView("LIMIT"))) {
            return sql;
        } else if (depth == 0 && wordAt(i, QLatin1StringView("ORDER"))) {
            qsizetype j = i + 5;
            while (j < sql.size() && sql[j].isSpace())
                ++j;
            // White space must separate the two words. If a comment stands between them the clause
            // is not recognised and stays in the text, which costs a sort but gives the same
            // count.
            if (j > i + 5 && wordAt(j, QLatin1StringView("BY")))
                order = i;
        }
    }
    return order < 0 ? sql : sql.left(order);
}

// Goes by the stored type, not by the look of the value: a text of digits is no number here, so
// data() aligns it to the left and formatValue() has to parse it itself.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Named formats of the old grids, as patterns.
QString patternOf(const QString& format)
{
    static const struct {
        const char* name;
        const char* pattern;
    } named[] = {
        {"short date", "dd/mm/yyyy"}, {"general date", "dd/mm/yyyy hh:nn:ss"}, {"short time", "hh:nn"},
        {"fixed", "0.00"},            {"standard", "#,##0.00"},                 {"percent", "0.00%"},
    };
    for (const auto& n : named)
        if (format.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(n.pattern);
    return format;
}

// A single "0" or "#" makes the pattern numeric whatever letters it holds: "#,##0 días" contains a
// "d" and an "s" but still formats numbers.
bool isDatePattern(const QString& pattern)
{
    static const QRegularExpression letters("[dmyhns]", QRegularExpression::CaseInsensitiveOption);
    return pattern.contains(letters) && !pattern.contains('0') && !pattern.contains('#');
}

// "dd/mm/yyyy hh:nn" -> "dd/MM/yyyy HH:mm": "m" is the month unless it follows an hour.
QString qtDatePattern(const QString& pattern)
{
    QString out;
    bool afterHour = false;
    // Works on runs of the same letter. In "hh:mm dd/mm/yyyy" the first "mm" follows an hour and
    // stays minutes; "dd" clears afterHour, so the second becomes "MM". Separators leave the flag
    // as it is.
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern[i].toLower();
        int run = 1;
        while (i + run < pattern.size() && pattern[i + run].toLower() == c)
            ++run;
        QChar q = pattern[i];
        switch (c.unicode()) {
        case 'd': q = 'd'; afterHour = false; break;
        case 'y': q = 'y'; afterHour = false; break;
        case 'm': q = afterHour ? 'm' : 'M'; break;
        case 'h': q = 'H'; afterHour = true; break;
        case 'n': q = 'm'; break;
        case 's': q = 's'; break;
        default:
            if (pattern[i].isLetter()) {
                // Other letters are quoted so that Qt prints them as they are; a bare "t", for
                // one, would be read as the time zone.
                out += '\'' + pattern.mid(i, run) + '\'';
                i += run;
                continue;
            }
            break;
        }
        out += QString(run, q);
        i += run;
    }
    return out;
}

// Copies the rows from the current one to the end and leaves the recordset at its end, so the
// model needs no open cursor afterwards.
QVector<QVector<QVariant>> readRows(db::Recordset& rows)
{
    QVector<QVector<QVariant>> read;
    for (; !rows.eof(); rows.moveNext()) {
        QVector<QVariant> row;
        row.reserve(rows.fieldCount());
        for (int i = 0; i < rows.fieldCount(); ++i)
            row << rows.value(i);
        read << row;
    }
    return read;
}

// Uses the part of the pattern before the first ";". In an English locale 1234.5 with "#,##0.0#"
// has one required and two possible decimals: it is written "1,234.50", then trimmed to "1,234.5".
// With "0.0%" the value 0.125 is multiplied first and gives "12.5%".
QString formatNumber(double x, const QString& pattern)
{
    QString p = pattern.section(';', 0, 0);
    const bool percent = p.contains('%');
    if (percent)
        x *= 100;
    const int point = p.indexOf('.');
    const QString integral = point < 0 ? p : p.left(point);
    const QString decimals = point < 0 ? QString() : p.mid(point + 1);
    const int minDecimals = int(decimals.count('0'));
    const int maxDecimals = minDecimals + int(decimals.count('#'));
    QLocale locale;
    locale.setNumberOptions(integral.contains(',') ? locale.numberOptions() & ~QLocale::OmitGroupSeparator
                                                   : locale.numberOptions() | QLocale::OmitGroupSeparator);
    QString text = locale.toString(x, 'f', maxDecimals);
    if (maxDecimals > minDecimals) {
        const QString sep = locale.decimalPoint();
        int keep = text.size();
        const int dot = text.lastIndexOf(sep);
        // Removes only the zeros that "#" made optional. With "0.0##", "2.500" stops at "2.5";
        // with "0.##", "3.00" loses both zeros and then the separator left at its end.
        while (keep > dot + sep.size() + minDecimals && text[keep - 1] == '0')
            --keep;
        text.truncate(keep);
        if (text.endsWith(sep))
            text.chop(sep.size());
    }
    return percent ? text + '%' : text;
}

// Whether a LIMIT may follow the text. That is its syntax's answer, whatever the schema: the texts
// found to take one are remembered, so a window opened again does not parse its lists twice more.
bool takesLimit(db::Database& db, const QString& sql)
{
    // Shared by every model of the program. Only positive answers are kept, so a text that failed,
    // perhaps for a table not there yet, is tried again next time.
    static QSet<QString> known;
    if (known.contains(sql))
        return true;
    if (!db.compiles(sql + "\nLIMIT 1 OFFSET 0"))
        return false;
    // Keeps the set from growing without end; a forgotten text costs just one more compilation.
    if (known.size() >= 512)
        known.clear();
    known.insert(sql);
    return true;
}

}  // namespace

SqlQueryModel::SqlQueryModel(db::Database& database, QObject* parent)
    : QAbstractTableModel(parent), db_(database)
{
}

void SqlQueryModel::setQuery(const QString& sql, const db::Params& params)
{
    setQuery(sql, params, {});
}

void SqlQueryModel::setQuery(const QString& sql, const db::Params& params, const ColumnFormatsFor& formats)
{
    sql_ = sql;
    params_ = params;
    // A text that ends in its own LIMIT takes no second one: pages are cut from a subquery. The
    // text loaded last (kept through clear(), forgotten when its load failed) pages as it did.
    if (const QString paged = selectOf(sql); paged != pagedSql_ || paged.isEmpty()) {
        pagedSql_ = paged;
        // Wrapping needs both answers: the text refuses a LIMIT but compiles without it. A text
        // that compiles neither way stays unwrapped, so load() raises the error of the text itself
        // and not of a subquery around it.
        wrapped_ = !takesLimit(db_, pagedSql_) && db_.compiles(pagedSql_);
    }
    // An empty list is what makes load() build new columns; refresh() skips this step and so keeps
    // the formats.
    columns_.clear();
    load(formats);
}

void SqlQueryModel::refresh()
{
    if (!sql_.isEmpty())
        load();
}

void SqlQueryModel::clear()
{
    beginResetModel();
    sql_.clear();
    params_ = {};
    fields_.clear();
    rows_.clear();
    columns_.clear();
    columnFields_.clear();
    atEnd_ = true;
    total_ = -1;
    endResetModel();
    emit columnLayoutChanged();
}

void SqlQueryModel::setPageSize(int rows)
{
    // One row is the least that works. With a page of 0 an empty read would equal the page size,
    // atEnd_ would stay false and fetchAll() would never finish.
    pageSize_ = qMax(1, rows);
}

// With pages of 256 the third one asks for LIMIT 256 OFFSET 512. Each page runs the query again,
// so pages join without gaps or repeats only while the query gives its rows in the same order.
QString SqlQueryModel::pageSql(int offset, int rows) const
{
    // On a line of its own: a text ending in a "--" comment must not swallow it.
    const QString limit = QString("\nLIMIT %1 OFFSET %2").arg(rows).arg(offset);
    return wrapped_ ? "SELECT * FROM (" + pagedSql_ + "\n)" + limit : pagedSql_ + limit;
}

void SqlQueryModel::load(const ColumnFormatsFor& formats)
{
    // Read before resetting, so a failing text leaves the views consistent.
    db::Recordset first;
    QStringList fields;
    QList<ColumnFormat> columns = columns_;
    try {
        first = db_.openRecordset(pageSql(0, pageSize_), params_);
        for (int i = 0; i < first.fieldCount(); ++i)
            fields << first.fieldName(i);
        if (columns.isEmpty() && formats)
            columns = formats(fields);
    } catch (...) {
        clear();
        // Makes the next setQuery() decide wrapped_ afresh even for the same text, since the
        // schema may have changed by then.
        pagedSql_.clear();
        throw;
    }
    // Also reached when `formats` answers with an empty list.
    if (columns.isEmpty()) {
        for (const QString& field : fields) {
            ColumnFormat column;
            column.field = field;
            columns << column;
        }
    }
    beginResetModel();
    fields_ = fields;
    columnFields_.clear();
    rows_ = readRows(first);
    // A full page leaves the end open: a result of exactly 256 rows is known to be finished only
    // after the next page comes back empty.
    atEnd_ = rows_.size() != pageSize_;
    total_ = -1;
    columns_ = columns;
    endResetModel();
    emit columnLayoutChanged();
}

int SqlQueryModel::readPage()
{
    // The whole page is read before beginInsertRows(), so an error raised here leaves the model
    // and its views in step.
    db::Recordset page = db_.openRecordset(pageSql(rows_.size(), pageSize_), params_);
    const QVector<QVector<QVariant>> read = readRows(page);
    if (read.size() != pageSize_)
        atEnd_ = true;  // a short page ends the result; a long one means the limit did not apply
    if (!read.isEmpty()) {
        beginInsertRows(QModelIndex(), rows_.size(), rows_.size() + read.size() - 1);
        rows_ += read;
        endInsertRows();
    }
    return read.size();
}

bool SqlQueryModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !atEnd_;
}

void SqlQueryModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid() || atEnd_)
        return;
    try {
        readPage();
    } catch (const db::DbError&) {
        // Views call this while painting, where nothing can be raised: the source may have
        // gone (a work table rebuilt) since the first page. The rows read so far stay shown.
        atEnd_ = true;
    }
}

// Lets a database error through, unlike fetchMore(), so a caller that needs the complete result
// learns that it did not get it.
void SqlQueryModel::fetchAll()
{
    while (!atEnd_)
        readPage();
}

int SqlQueryModel::totalRowCount() const
{
    if (atEnd_)
        return rows_.size();
    if (total_ < 0) {
        // The count needs no order: sorting every row (by a collation, often) only to count them
        // cost as much as the page itself.
        const QString unordered = "SELECT count(*) FROM (" + withoutFinalOrder(pagedSql_) + "\n)";
        // The order was cut by scanning the text, not by parsing it as SQL, so the shortened text
        // is tried first and the full one is counted if it does not compile.
        const QString sql = db_.compiles(unordered) ? unordered : "SELECT count(*) FROM (" + pagedSql_ + "\n)";
        total_ = db_.scalar(sql, params_).toInt();
    }
    return total_;
}

// When two fields share a name, as a join can give, the first one is found.
int SqlQueryModel::fieldIndex(const QString& field) const
{
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant SqlQueryModel::value(int row, int fieldIndex) const
{
    // Checked before the row, so a wrong field name is raised even on an empty result.
    if (fieldIndex < 0 || fieldIndex >= fields_.size())
        throw db::DbError(db::err::ItemNotFound, "Elemento no encontrado en esta colección.");
    if (row < 0)
        return db::emptyValue();
    // Constant for the caller, yet it may append pages, and attached views are told of the new
    // rows. With 256 rows held, asking for row 600 of a long result reads two more pages, up to
    // 768.
    auto* self = const_cast<SqlQueryModel*>(this);
    while (row >= rows_.size() && !atEnd_)
        self->readPage();
    if (row >= rows_.size())
        return db::emptyValue();
    return rows_[row][fieldIndex];
}

QVariant SqlQueryModel::value(int row, const QString& field) const
{
    return value(row, fieldIndex(field));
}

void SqlQueryModel::setColumnFormat(int column, const ColumnFormat& format)
{
    if (column < 0 || column >= columns_.size())
        throw db::DbError(9, "Subíndice fuera del intervalo");
    columns_[column] = format;
    // The new format may name another field; data() looks the positions up again when the cache is
    // empty.
    columnFields_.clear();
    emit headerDataChanged(Qt::Horizontal, column, column);
    if (!rows_.isEmpty())
        emit dataChanged(index(0, column), index(rows_.size() - 1, column));
    emit columnFormatChanged(column);
}

void SqlQueryModel::setColumnFormats(const QList<ColumnFormat>& formats)
{
    beginResetModel();
    columns_ = formats;
    columnFields_.clear();
    endResetModel();
    emit columnLayoutChanged();
}

QString SqlQueryModel::formatValue(const QVariant& value, const QString& format)
{
    if (value.isNull())
        return QString();
    const QString pattern = patternOf(format.trimmed());
    const bool datePattern = !pattern.isEmpty() && isDatePattern(pattern);
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(datePattern ? qtDatePattern(pattern) : QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(datePattern ? qtDatePattern(pattern)
                                                        : QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("Sí") : QStringLiteral("No");
    default:
        break;
    }
    if (pattern.isEmpty())
        return value.toString();
    // A date pattern leaves a number as plain text: it is not converted into a day.
    if (isNumber(value))
        return datePattern ? value.toString() : formatNumber(value.toDouble(), pattern);
    const QString text = value.toString();
    if (datePattern) {
        // Dates may arrive as text. The first 19 characters leave out any fraction of a second; a
        // text without a time fails here and is tried as a plain day.
        const QDateTime moment = QDateTime::fromString(text.left(19), "yyyy-MM-dd HH:mm:ss");
        const QDate day = QDate::fromString(text.left(10), Qt::ISODate);
        if (moment.isValid())
            return moment.toString(qtDatePattern(pattern));
        if (day.isValid())
            return day.toString(qtDatePattern(pattern));
        return text;
    }
    bool ok = false;
    // Parsed with a point as decimal mark whatever the locale. Text that is no number is shown
    // unchanged.
    const double x = text.trimmed().toDouble(&ok);
    return ok ? formatNumber(x, pattern) : text;
}

int SqlQueryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_.size();
}

int SqlQueryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns_.size();
}

QVariant SqlQueryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size() || index.column() >= columns_.size())
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::TextAlignmentRole)
        return {};
    const ColumnFormat& column = columns_[index.column()];
    // load() and the format setters empty the cache, so a different size means it has to be
    // filled. A column whose field the result lacks gets -1 and reads as null.
    if (columnFields_.size() != columns_.size()) {
        columnFields_.resize(columns_.size());
        for (int c = 0; c < columns_.size(); ++c)
            columnFields_[c] = fieldIndex(columns_[c].field);
    }
    const int field = columnFields_[index.column()];
    const QVariant raw = field < 0 ? QVariant() : rows_[index.row()][field];
    switch (role) {
    case Qt::DisplayRole:
        // The default is for display only; EditRole still gives the null itself.
        if (raw.isNull() && !column.defaultValue.isNull())
            return formatValue(column.defaultValue, column.format);
        return formatValue(raw, column.format);
    case Qt::EditRole:
        return raw;
    case Qt::TextAlignmentRole:
    {
        Qt::Alignment alignment = column.alignment;
        // Each missing half of the alignment is filled in separately: a column set only to the top
        // still sends its numbers to the right.
        if (!(alignment & Qt::AlignHorizontal_Mask))
            alignment |= isNumber(raw) ? Qt::AlignRight : Qt::AlignLeft;
        if (!(alignment & Qt::AlignVertical_Mask))
            alignment |= Qt::AlignVCenter;
        return int(alignment.toInt());
    }
    default:
        return {};
    }
}

namespace {

// Created on first use, so it can be set at start-up without depending on the order in which
// static objects are built.
FieldCaptions& fieldCaptions()
{
    static FieldCaptions captions;
    return captions;
}

}  // namespace

void setFieldCaptions(FieldCaptions captions)
{
    fieldCaptions() = std::move(captions);
}

QVariant SqlQueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= columns_.size())
        return {};
    const ColumnFormat& column = columns_[section];
    if (!column.caption.isEmpty())
        return column.caption;
    const QString given = fieldCaptions() ? fieldCaptions()(column.field) : QString();
    return given.isEmpty() ? column.field : given;
}

Qt::ItemFlags SqlQueryModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

// ---- Combo boxes

void bindComboBox(QComboBox* combo, db::Database& database, const QString& sql, const db::Params& params,
                  const QString& listField, const QString& boundField)
{
    const QSignalBlocker quiet(combo);
    auto* model = new SqlQueryModel(database, combo);
    // The combo is not touched until the model is filled and both fields are found, so a failure
    // leaves its former list in place.
    try {
        model->setQuery(sql, params);
        // All rows are needed at once, because setComboBoundValue() searches only those already
        // read.
        model->fetchAll();
    } catch (...) {
        delete model;
        throw;
    }
    if (model->fieldIndex(listField) < 0 || model->fieldIndex(boundField) < 0) {
        delete model;
        throw db::DbError(db::err::ItemNotFound, "Elemento no encontrado en esta colección.");
    }
    // The shown field is the first column, where the list's own keyboard search starts.
    ColumnFormat listed;
    listed.field = listField;
    model->setColumnFormats({listed});
    // The combo deletes its previous model when it owned it.
    combo->setModel(model);
    combo->setModelColumn(0);
    installTypeAhead(combo);
    combo->setProperty(kBoundField, boundField);
    // Qt selects the first entry of a new model by itself; this takes that selection back.
    combo->setCurrentIndex(-1);
}

QVariant comboBoundValue(const QComboBox* combo)
{
    const auto* model = qobject_cast<const SqlQueryModel*>(combo->model());
    if (!model || combo->currentIndex() < 0)
        return db::emptyValue();
    return model->value(combo->currentIndex(), combo->property(kBoundField).toString());
}

bool setComboBoundValue(QComboBox* combo, const QVariant& value)
{
    const auto* model = qobject_cast<const SqlQueryModel*>(combo->model());
    int found = -1;
    if (model && !value.isNull()) {
        const int field = model->fieldIndex(combo->property(kBoundField).toString());
        const QString wanted = value.toString();
        // Compares the values as text, so a number 1 finds the entry carrying "1". Among equal
        // values the first entry wins, and an unknown bound field ends the loop before it starts.
        for (int row = 0; field >= 0 && row < model->rowCount(); ++row) {
            if (model->value(row, field).toString().compare(wanted, Qt::CaseInsensitive) == 0) {
                found = row;
                break;
            }
        }
    }
    combo->setCurrentIndex(found);
    return found >= 0;
}

}  // namespace ui
