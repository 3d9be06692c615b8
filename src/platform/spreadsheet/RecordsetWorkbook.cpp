#include "platform/spreadsheet/RecordsetWorkbook.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include "platform/shell/OwnerOnly.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QVariant>

#include <cstdio>
#include <xlsxwriter.h>

namespace spreadsheet {

namespace {

constexpr lxw_col_t kBoldColumns = 26;  // A to Z
constexpr qsizetype kMaxTextLength = 32767;  // longest text a cell holds

QString describe(lxw_error error, const QString& path)
{
    switch (error) {
    case LXW_ERROR_CREATING_XLSX_FILE:
        return QStringLiteral("No se pudo crear el archivo \"%1\".").arg(path);
    case LXW_ERROR_CREATING_TMPFILE:
        return QStringLiteral("No se pudo crear un archivo temporal para la planilla.");
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
        return QStringLiteral("Los datos no caben en una hoja de la planilla.");
    default:
        return QStringLiteral("No se pudo escribir la planilla \"%1\" (%2).")
            .arg(path, QString::fromUtf8(lxw_strerror(error)));
    }
}

lxw_datetime toLxw(const QDate& date, const QTime& time)
{
    return lxw_datetime{date.year(), date.month(), date.day(), time.hour(), time.minute(),
                        time.second() + time.msec() / 1000.0};
}

// Owns the workbook until it is written; dropped without writing when something fails.
// The workbook is written beside `path` under a temporary name and takes its place only
// once complete, so a file already there survives a failed write.
class Writer {
public:
    Writer(const QString& path) : path_(path), temporary_(temporaryTemplate(path))
    {
        if (!temporary_.open())
            throw WriteError(describe(LXW_ERROR_CREATING_XLSX_FILE, path_));
        temporary_.close();
        if (!shell::makeOwnerOnly(temporary_))
            throw WriteError(describe(LXW_ERROR_CREATING_XLSX_FILE, path_));
        encodedTemporary_ = QFile::encodeName(temporary_.fileName());
        // Rows are written in order: each goes to the sheet's file as the next begins, its texts
        // inline, so neither the cells nor a table of their texts pile up in memory.
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        workbook_ = workbook_new_opt(encodedTemporary_.constData(), &options);
        if (!workbook_)
            throw WriteError(describe(LXW_ERROR_MEMORY_MALLOC_FAILED, path_));
        sheet_ = workbook_add_worksheet(workbook_, nullptr);
        bold_ = workbook_add_format(workbook_);
        date_ = workbook_add_format(workbook_);
        dateTime_ = workbook_add_format(workbook_);
        if (!sheet_ || !bold_ || !date_ || !dateTime_)
            throw WriteError(describe(LXW_ERROR_MEMORY_MALLOC_FAILED, path_));
        format_set_bold(bold_);
        format_set_num_format(date_, "dd/mm/yyyy");
        format_set_num_format(dateTime_, "dd/mm/yyyy hh:mm:ss");
    }
    ~Writer()
    {
        if (workbook_)
            lxw_workbook_free(workbook_);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void text(lxw_row_t row, lxw_col_t col, const QString& value, lxw_format* format = nullptr)
    {
        const QByteArray utf8 = value.left(kMaxTextLength).toUtf8();
        check(worksheet_write_string(sheet_, row, col, utf8.constData(), format));
    }

    void value(lxw_row_t row, lxw_col_t col, const QVariant& v)
    {
        if (v.isNull())
            return;
        switch (v.typeId()) {
        case QMetaType::Bool:
            check(worksheet_write_boolean(sheet_, row, col, v.toBool(), nullptr));
            return;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            check(worksheet_write_number(sheet_, row, col, v.toDouble(), nullptr));
            return;
        case QMetaType::QDate:
            date(row, col, v.toDate(), QTime(0, 0));
            return;
        case QMetaType::QDateTime:
            date(row, col, v.toDateTime().date(), v.toDateTime().time());
            return;
        case QMetaType::QByteArray:
            return;  // binary data has no cell form
        default:
            text(row, col, v.toString());
        }
    }

    void blank(lxw_row_t row, lxw_col_t col, lxw_format* format)
    {
        check(worksheet_write_blank(sheet_, row, col, format));
    }

    lxw_format* bold() const { return bold_; }

    void close()
    {
        lxw_workbook* workbook = workbook_;
        workbook_ = nullptr;
        const lxw_error error = workbook_close(workbook);
        if (error != LXW_NO_ERROR)
            throw WriteError(describe(error, path_));
        if (std::rename(encodedTemporary_.constData(), QFile::encodeName(path_).constData()) != 0)
            throw WriteError(describe(LXW_ERROR_CREATING_XLSX_FILE, path_));
    }

private:
    static QString temporaryTemplate(const QString& path)
    {
        const QFileInfo info(path);
        return info.dir().filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".XXXXXX"));
    }

    void date(lxw_row_t row, lxw_col_t col, const QDate& day, const QTime& time)
    {
        // The spreadsheet's calendar starts in 1900; earlier dates go in as text.
        if (!day.isValid() || day.year() < 1900) {
            text(row, col, day.toString(QStringLiteral("dd/MM/yyyy")));
            return;
        }
        lxw_datetime value = toLxw(day, time);
        lxw_format* format = time == QTime(0, 0) ? date_ : dateTime_;
        check(worksheet_write_datetime(sheet_, row, col, &value, format));
    }

    void check(lxw_error error) const
    {
        if (error != LXW_NO_ERROR)
            throw WriteError(describe(error, path_));
    }

    QString path_;
    QTemporaryFile temporary_;  // removes the unfinished workbook on failure
    QByteArray encodedTemporary_;
    lxw_workbook* workbook_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* bold_ = nullptr;
    lxw_format* date_ = nullptr;
    lxw_format* dateTime_ = nullptr;
};

// The title in A1 and the field names in row 2, both rows bold from A to Z.
void writeHeading(Writer& writer, const QString& title, const QStringList& names)
{
    writer.text(0, 0, title, writer.bold());
    for (lxw_col_t col = 1; col < kBoldColumns; ++col)
        writer.blank(0, col, writer.bold());
    for (int i = 0; i < names.size(); ++i)
        writer.text(1, lxw_col_t(i), names[i], lxw_col_t(i) < kBoldColumns ? writer.bold() : nullptr);
    for (lxw_col_t col = lxw_col_t(names.size()); col < kBoldColumns; ++col)
        writer.blank(1, col, writer.bold());
}

void checkRow(lxw_row_t row, const QString& path)
{
    if (row >= LXW_ROW_MAX)
        throw WriteError(describe(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE, path));
}

}  // namespace

void writeRecordset(const QString& path, const QString& title, const db::Recordset& rows)
{
    Writer writer(path);
    const int fields = rows.fieldCount();
    QStringList names;
    for (int i = 0; i < fields; ++i)
        names << rows.fieldName(i);
    writeHeading(writer, title, names);

    db::Recordset clone = rows.clone();
    clone.moveFirst();
    for (lxw_row_t row = 2; !clone.eof(); ++row, clone.moveNext()) {
        checkRow(row, path);
        for (int i = 0; i < fields; ++i)
            writer.value(row, lxw_col_t(i), clone.value(i));
    }

    writer.close();
}

void writeQuery(const QString& path, const QString& title, db::Database& database, const QString& sql,
                const db::Params& params)
{
    Writer writer(path);
    QStringList names;
    const db::Recordset shape = database.openRecordset("SELECT * FROM (" + sql + ") LIMIT 0", params);
    for (int i = 0; i < shape.fieldCount(); ++i)
        names << shape.fieldName(i);
    writeHeading(writer, title, names);

    lxw_row_t row = 2;
    database.forEachRow(sql, params, [&](const QVector<QVariant>& values) {
        checkRow(row, path);
        for (int i = 0; i < values.size(); ++i)
            writer.value(row, lxw_col_t(i), values[i]);
        ++row;
    });

    writer.close();
}

}  // namespace spreadsheet
