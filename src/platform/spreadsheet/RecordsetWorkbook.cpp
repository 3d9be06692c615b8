#include "platform/spreadsheet/RecordsetWorkbook.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/shell/OwnerOnly.h"
#include "platform/spreadsheet/WorkbookParts.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QtEndian>
#include <QVariant>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <zlib.h>

namespace spreadsheet {

namespace {

constexpr int kBoldColumns = 26;             // A to Z
constexpr qsizetype kMaxTextLength = 32767;  // longest text a cell holds
constexpr quint32 kMaxRows = 1048576;
constexpr quint32 kMaxColumns = 16384;
constexpr qsizetype kPiece = 256 * 1024;     // sheet text deflated at a time
constexpr int kLevel = 1;                    // the sheet's text is repetitive: the fastest level packs it well

QString couldNotCreate(const QString& path)
{
    return QStringLiteral("No se pudo crear el archivo \"%1\".").arg(path);
}

QString couldNotWrite(const QString& path, const QString& reason)
{
    return QStringLiteral("No se pudo escribir la planilla \"%1\" (%2).").arg(path, reason);
}

const QString kTooLarge = QStringLiteral("Los datos no caben en una hoja de la planilla.");

// A little-endian field of a ZIP record.
template <typename T>
void put(QByteArray& b, T v)
{
    const T field = qToLittleEndian(v);
    b.append(reinterpret_cast<const char*>(&field), sizeof field);
}

void put16(QByteArray& b, quint32 v)
{
    put(b, quint16(v));
}

void put32(QByteArray& b, quint32 v)
{
    put(b, v);
}

// A raw deflate stream. Pieces of one part may come from several streams: each but the last
// ends on a byte boundary without closing the data (a sync flush), so their bytes follow one
// another in the archive.
class Deflate {
public:
    Deflate()
    {
        if (deflateInit2(&z_, kLevel, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK)
            throw std::bad_alloc();
    }
    ~Deflate() { deflateEnd(&z_); }
    Deflate(const Deflate&) = delete;
    Deflate& operator=(const Deflate&) = delete;

    // Deflates `data` and hands each deflated piece to `out`; `flush` Z_NO_FLUSH, Z_SYNC_FLUSH
    // or Z_FINISH.
    template <typename Out>
    void add(const QByteArray& data, int flush, Out&& out)
    {
        z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
        z_.avail_in = uInt(data.size());
        char buffer[64 * 1024];
        do {
            z_.next_out = reinterpret_cast<Bytef*>(buffer);
            z_.avail_out = sizeof buffer;
            deflate(&z_, flush);
            if (const qsizetype n = qsizetype(sizeof buffer - z_.avail_out); n > 0)
                out(buffer, n);
        } while (z_.avail_out == 0 || z_.avail_in > 0);
    }

private:
    z_stream z_{};
};

QByteArray deflated(const QByteArray& data, int flush)
{
    QByteArray result;
    Deflate().add(data, flush, [&](const char* p, qsizetype n) { result.append(p, n); });
    return result;
}

// Column letters of a zero-based column: 0 "A", 25 "Z", 26 "AA".
QByteArray columnName(quint32 col)
{
    QByteArray name;
    for (quint32 n = col + 1; n > 0; n = (n - 1) / 26)
        name.prepend(char('A' + (n - 1) % 26));
    return name;
}

// A number as the sheet holds it: at most 16 significant digits, an exponent past them.
void appendNumber(QByteArray& xml, double v)
{
    char text[40];
    if (v == std::floor(v) && std::fabs(v) < 1e15 && !(v == 0 && std::signbit(v))) {
        const auto end = std::to_chars(text, text + sizeof text, static_cast<long long>(v)).ptr;
        xml.append(text, end - text);
        return;
    }
    const int n = std::snprintf(text, sizeof text, "%.16G", v);
    for (int i = 0; i < n; ++i)
        if (text[i] == ',')
            text[i] = '.';  // the decimal comma of the user's locale
    xml.append(text, n);
}

// The day count of the spreadsheet's 1900 calendar, which holds a 29 February 1900, and the
// time as a fraction of the day.
double serialDate(const QDate& day, const QTime& time)
{
    qint64 days = QDate(1899, 12, 31).daysTo(day);
    if (days > 59)
        ++days;
    const double second = time.second() + time.msec() / 1000.0;
    return double(days) + (time.hour() * 60 * 60 + time.minute() * 60 + second) / (24 * 60 * 60.0);
}

// A text with the marks of a sheet's XML: control characters as _xHHHH_ (but tab and line
// feed), & < > as entities.
void appendEscaped(QByteArray& xml, const char* p, qsizetype n)
{
    qsizetype plain = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        const char* entity = nullptr;
        if (c == '&')
            entity = "&amp;";
        else if (c == '<')
            entity = "&lt;";
        else if (c == '>')
            entity = "&gt;";
        else if (c >= 0x20 || c == '\t' || c == '\n')
            continue;
        xml.append(p + plain, i - plain);
        plain = i + 1;
        if (entity) {
            xml.append(entity);
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "_x%04X_", c);
            xml.append(code, 7);
        }
    }
    xml.append(p + plain, n - plain);
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// The workbook's package: a ZIP archive of its parts, each deflated.
class Package {
public:
    Package(QFile& file, const QString& path) : file_(file), path_(path) {}

    void add(const char* name, const QByteArray& content)
    {
        const QByteArray data = deflated(content, Z_FINISH);
        begin(name, crc32(0, reinterpret_cast<const Bytef*>(content.constData()), uInt(content.size())),
              quint64(data.size()), quint64(content.size()));
        write(data.constData(), data.size());
    }
    // An entry whose deflated bytes the caller writes next.
    void begin(const char* name, quint32 crc, quint64 deflatedSize, quint64 size)
    {
        if (deflatedSize > 0xffffffffu || size > 0xffffffffu)
            throw WriteError(kTooLarge);
        const Entry entry{name, crc, quint32(deflatedSize), quint32(size), quint32(file_.pos())};
        QByteArray header;
        put32(header, 0x04034b50);
        fields(header, entry);
        put16(header, 0);  // no extra field
        header.append(entry.name);
        write(header.constData(), header.size());
        entries_.append(entry);
    }
    void write(const char* data, qsizetype size)
    {
        if (file_.write(data, size) != size)
            throw WriteError(couldNotWrite(path_, file_.errorString()));
    }
    // The central directory.
    void finish()
    {
        const quint32 start = quint32(file_.pos());
        QByteArray directory;
        for (const Entry& entry : std::as_const(entries_)) {
            put32(directory, 0x02014b50);
            put16(directory, 20);  // made by
            fields(directory, entry);
            put16(directory, 0);  // extra field
            put16(directory, 0);  // comment
            put16(directory, 0);  // disk
            put16(directory, 0);  // internal attributes
            put32(directory, 0);  // external attributes
            put32(directory, entry.offset);
            directory.append(entry.name);
        }
        const quint32 size = quint32(directory.size());
        put32(directory, 0x06054b50);
        put16(directory, 0);
        put16(directory, 0);
        put16(directory, quint32(entries_.size()));
        put16(directory, quint32(entries_.size()));
        put32(directory, size);
        put32(directory, start);
        put16(directory, 0);
        write(directory.constData(), directory.size());
    }

private:
    struct Entry {
        QByteArray name;
        quint32 crc;
        quint32 deflatedSize;
        quint32 size;
        quint32 offset;
    };
    // The fields a local header and its directory entry share, up to the name's length.
    static void fields(QByteArray& b, const Entry& entry)
    {
        put16(b, 20);    // version needed: deflate
        put16(b, 0);     // flags
        put16(b, 8);     // deflate
        put16(b, 0);     // time 00:00
        put16(b, 0x21);  // date 1 January 1980
        put32(b, entry.crc);
        put32(b, entry.deflatedSize);
        put32(b, entry.size);
        put16(b, quint32(entry.name.size()));
    }

    QFile& file_;
    QString path_;
    QList<Entry> entries_;
};

// Writes a workbook of one sheet, its cells given in order, row by row and left to right. The
// sheet's rows are deflated as they are written into a file of their own beside the workbook, so
// the cells never pile up in memory; its head, which names the rows and columns used, is known
// once every cell is. The workbook is written beside `path` under a temporary name and takes its
// place only once complete, so a file already there survives a failed write.
class Writer {
public:
    enum Style { Plain, Bold, Date, DateTime, kStyles };

    explicit Writer(const QString& path)
        : path_(path), temporary_(temporaryTemplate(path)), rows_(temporaryTemplate(path))
    {
        for (QTemporaryFile* file : {&temporary_, &rows_})
            if (!file->open() || !shell::makeOwnerOnly(*file))
                throw WriteError(couldNotCreate(path_));
        xml_.reserve(kPiece + 64 * 1024);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void text(quint32 row, quint32 col, const QString& value, Style style = Plain)
    {
        writeText(row, col, value.left(kMaxTextLength).toUtf8(), style);
    }

    // A text as the engine's UTF-8 bytes: anything but plain ASCII, or past a cell's length, goes
    // through QString as a text read as one would (bytes that are not UTF-8 become U+FFFD).
    void text(quint32 row, quint32 col, QByteArrayView utf8, Style style = Plain)
    {
        bool ascii = utf8.size() <= kMaxTextLength;
        for (qsizetype i = 0; ascii && i < utf8.size(); ++i)
            ascii = static_cast<unsigned char>(utf8[i]) < 0x80;
        if (ascii)
            writeText(row, col, utf8, style);
        else
            text(row, col, QString::fromUtf8(utf8), style);
    }

    void writeText(quint32 row, quint32 col, QByteArrayView utf8, Style style)
    {
        if (const qsizetype end = utf8.indexOf('\0'); end >= 0)
            utf8 = utf8.first(end);
        if (utf8.isEmpty()) {
            if (style != Plain)
                blank(row, col, style);
            return;
        }
        open(row, col, style);
        xml_.append(isBlank(utf8.front()) || isBlank(utf8.back()) ? " t=\"inlineStr\"><is><t xml:space=\"preserve\">"
                                                                  : " t=\"inlineStr\"><is><t>");
        appendEscaped(xml_, utf8.constData(), utf8.size());
        xml_.append("</t></is></c>");
    }

    void value(quint32 row, quint32 col, const QVariant& v)
    {
        if (v.isNull())
            return;
        switch (v.typeId()) {
        case QMetaType::Bool:
            open(row, col, Plain);
            xml_.append(v.toBool() ? " t=\"b\"><v>1</v></c>" : " t=\"b\"><v>0</v></c>");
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
            number(row, col, v.toDouble(), Plain);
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

    void blank(quint32 row, quint32 col, Style style)
    {
        open(row, col, style);
        xml_.append("/>");
    }

    void close()
    {
        if (rowOpen_)
            xml_.append("</row>");
        deflateRows(Z_SYNC_FLUSH);
        const QByteArray head = sheetHead(), tail = sheetTail();
        const QByteArray deflatedHead = deflated(head, Z_SYNC_FLUSH), deflatedTail = deflated(tail, Z_FINISH);
        const auto crcOf = [](const QByteArray& b) {
            return crc32(0, reinterpret_cast<const Bytef*>(b.constData()), uInt(b.size()));
        };
        uLong crc = crc32_combine(crcOf(head), crc_, z_off_t(rowsSize_));
        crc = crc32_combine(crc, crcOf(tail), z_off_t(tail.size()));

        Package package(temporary_, path_);
        package.add("[Content_Types].xml", parts::kContentTypes);
        package.add("_rels/.rels", parts::kPackageRelations);
        package.add("xl/_rels/workbook.xml.rels", parts::kWorkbookRelations);
        package.begin("xl/worksheets/sheet1.xml", quint32(crc),
                      quint64(deflatedHead.size()) + quint64(rows_.pos()) + quint64(deflatedTail.size()),
                      quint64(head.size()) + rowsSize_ + quint64(tail.size()));
        package.write(deflatedHead.constData(), deflatedHead.size());
        if (!rows_.seek(0))
            throw WriteError(couldNotWrite(path_, rows_.errorString()));
        for (QByteArray piece; !(piece = rows_.read(kPiece)).isEmpty();)
            package.write(piece.constData(), piece.size());
        if (rows_.error() != QFileDevice::NoError)
            throw WriteError(couldNotWrite(path_, rows_.errorString()));
        package.write(deflatedTail.constData(), deflatedTail.size());
        package.add("xl/workbook.xml", parts::kWorkbook);
        package.add("xl/theme/theme1.xml", parts::kTheme);
        package.add("xl/styles.xml", styles());
        package.add("docProps/core.xml", properties());
        package.add("docProps/app.xml", parts::kApplication);
        package.finish();

        if (!temporary_.flush())
            throw WriteError(couldNotWrite(path_, temporary_.errorString()));
        temporary_.close();
        if (std::rename(QFile::encodeName(temporary_.fileName()).constData(), QFile::encodeName(path_).constData()) != 0)
            throw WriteError(couldNotCreate(path_));
        temporary_.setAutoRemove(false);
    }

private:
    static QString temporaryTemplate(const QString& path)
    {
        const QFileInfo info(path);
        return info.dir().filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".XXXXXX"));
    }

    // Starts a cell's element up to its type: the row's element first when the cell opens one.
    void open(quint32 row, quint32 col, Style style)
    {
        if (row >= kMaxRows || col >= kMaxColumns)
            throw WriteError(kTooLarge);
        if (!rowOpen_ || row != row_) {
            if (rowOpen_)
                xml_.append("</row>");
            if (xml_.size() >= kPiece)
                deflateRows(Z_NO_FLUSH);
            row_ = row;
            rowOpen_ = true;
            rowNumber_ = QByteArray::number(row + 1);
            xml_.append("<row r=\"").append(rowNumber_).append("\">");
        }
        if (!written_) {
            first_ = {row, col};
            last_ = {row, col};
            written_ = true;
        }
        first_ = {qMin(first_.first, row), qMin(first_.second, col)};
        last_ = {qMax(last_.first, row), qMax(last_.second, col)};
        while (quint32(columns_.size()) <= col)
            columns_.append(columnName(quint32(columns_.size())));
        xml_.append("<c r=\"").append(columns_[col]).append(rowNumber_).append('"');
        if (style != Plain) {
            if (xf_[style] == 0)
                xf_[style] = ++usedStyles_;
            xml_.append(" s=\"").append(QByteArray::number(xf_[style])).append('"');
        }
    }

    void number(quint32 row, quint32 col, double v, Style style)
    {
        open(row, col, style);
        xml_.append("><v>");
        appendNumber(xml_, v);
        xml_.append("</v></c>");
    }

    void date(quint32 row, quint32 col, const QDate& day, const QTime& time)
    {
        // The spreadsheet's calendar starts in 1900; earlier dates go in as text.
        if (!day.isValid() || day.year() < 1900) {
            text(row, col, day.toString(QStringLiteral("dd/MM/yyyy")));
            return;
        }
        number(row, col, serialDate(day, time), time == QTime(0, 0) ? Date : DateTime);
    }

    void deflateRows(int flush)
    {
        crc_ = crc32(crc_, reinterpret_cast<const Bytef*>(xml_.constData()), uInt(xml_.size()));
        rowsSize_ += quint64(xml_.size());
        rowsDeflate_.add(xml_, flush, [this](const char* p, qsizetype n) {
            if (rows_.write(p, n) != n)
                throw WriteError(couldNotWrite(path_, rows_.errorString()));
        });
        xml_.clear();
    }

    QByteArray cellName(std::pair<quint32, quint32> cell) const
    {
        return columnName(cell.second) + QByteArray::number(cell.first + 1);
    }

    QByteArray sheetHead() const
    {
        QByteArray range = cellName(first_);
        if (last_ != first_)
            range += ':' + cellName(last_);
        return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
               "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
               "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><dimension ref=\"" +
               range +
               "\"/><sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"/></sheetViews>"
               "<sheetFormatPr defaultRowHeight=\"15\"/>" +
               QByteArray(written_ ? "<sheetData>" : "<sheetData/>");
    }

    QByteArray sheetTail() const
    {
        return QByteArray(written_ ? "</sheetData>" : "") +
               "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
               "footer=\"0.3\"/></worksheet>";
    }

    // The styles used, in the order of their first cell; number formats numbered from 164.
    QByteArray styles() const
    {
        Style byIndex[kStyles] = {};
        for (int s = Bold; s < kStyles; ++s)
            if (xf_[s] > 0)
                byIndex[xf_[s]] = Style(s);
        QByteArray formats, cells;
        int customFormats = 0;
        for (int i = 1; i <= usedStyles_; ++i) {
            if (byIndex[i] == Bold) {
                cells += "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>";
                continue;
            }
            const QByteArray id = QByteArray::number(164 + customFormats++);
            formats += "<numFmt numFmtId=\"" + id + "\" formatCode=\"" +
                       (byIndex[i] == Date ? "dd/mm/yyyy" : "dd/mm/yyyy hh:mm:ss") + "\"/>";
            cells += "<xf numFmtId=\"" + id +
                     "\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>";
        }
        const QByteArray font = "<sz val=\"11\"/><color theme=\"1\"/><name val=\"Calibri\"/><family val=\"2\"/>"
                                "<scheme val=\"minor\"/></font>";
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                         "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
        if (customFormats > 0)
            xml += "<numFmts count=\"" + QByteArray::number(customFormats) + "\">" + formats + "</numFmts>";
        xml += xf_[Bold] > 0 ? "<fonts count=\"2\"><font>" + font + "<font><b/>" + font + "</fonts>"
                             : "<fonts count=\"1\"><font>" + font + "</fonts>";
        xml += "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill "
               "patternType=\"gray125\"/></fill></fills><borders count=\"1\"><border><left/><right/><top/><bottom/>"
               "<diagonal/></border></borders><cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
               "borderId=\"0\"/></cellStyleXfs><cellXfs count=\"" +
               QByteArray::number(usedStyles_ + 1) +
               "\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>" + cells +
               "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/>"
               "</cellStyles><dxfs count=\"0\"/><tableStyles count=\"0\" defaultTableStyle=\"TableStyleMedium9\" "
               "defaultPivotStyle=\"PivotStyleLight16\"/></styleSheet>";
        return xml;
    }

    // The document's properties: when it was made.
    static QByteArray properties()
    {
        const QByteArray now = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")).toLatin1();
        return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
               "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
               "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
               "xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
               "<dc:creator></dc:creator><cp:lastModifiedBy></cp:lastModifiedBy><dcterms:created "
               "xsi:type=\"dcterms:W3CDTF\">" +
               now + "</dcterms:created><dcterms:modified xsi:type=\"dcterms:W3CDTF\">" + now +
               "</dcterms:modified></cp:coreProperties>";
    }

    QString path_;
    QTemporaryFile temporary_;  // removes the unfinished workbook on failure
    QTemporaryFile rows_;       // the sheet's rows, deflated
    Deflate rowsDeflate_;
    QByteArray xml_;            // rows not deflated yet
    uLong crc_ = 0;             // of the rows' text
    quint64 rowsSize_ = 0;
    quint32 row_ = 0;
    bool rowOpen_ = false;
    QByteArray rowNumber_;
    QList<QByteArray> columns_;
    bool written_ = false;
    std::pair<quint32, quint32> first_, last_;  // row and column of the range used
    int xf_[kStyles] = {};                      // each style's index, 0 while unused
    int usedStyles_ = 0;
};

// The title in A1 and the field names in row 2, both rows bold from A to Z.
void writeHeading(Writer& writer, const QString& title, const QStringList& names)
{
    writer.text(0, 0, title, Writer::Bold);
    for (quint32 col = 1; col < kBoldColumns; ++col)
        writer.blank(0, col, Writer::Bold);
    for (int i = 0; i < names.size(); ++i)
        writer.text(1, quint32(i), names[i], i < kBoldColumns ? Writer::Bold : Writer::Plain);
    for (quint32 col = quint32(names.size()); col < kBoldColumns; ++col)
        writer.blank(1, col, Writer::Bold);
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
    for (quint32 row = 2; !clone.eof(); ++row, clone.moveNext())
        for (int i = 0; i < fields; ++i)
            writer.value(row, quint32(i), clone.value(i));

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

    quint32 row = 2;
    database.forEachRow(sql, params, [&](const QVector<db::Database::Cell>& cells) {
        for (int i = 0; i < cells.size(); ++i) {
            if (cells[i].isText)
                writer.text(row, quint32(i), cells[i].utf8);
            else
                writer.value(row, quint32(i), cells[i].value);
        }
        ++row;
    });

    writer.close();
}

}  // namespace spreadsheet
