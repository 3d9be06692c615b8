/*
 * Keeps laid-out pages packed and rebuilds one whenever it is asked for, and turns data values
 * into the text a report prints. addPage() flattens a page into bytes that go to the temporary
 * file or, once the file has refused, into the page's own entry in compressed form. page() takes
 * the bytes back in the very order they were written, so the two must change together. Running
 * heads and feet arrive later, stay beside the packed bytes and are joined on at each read. Copies
 * of a document share the file once it exists.
 */
#include "platform/report/ReportDocument.h"

#include "platform/db/Sql.h"
#include "platform/db/Value.h"
#include "platform/report/ReportDeflate.h"
#include "platform/report/ReportError.h"

#include <QDateTime>
#include <QLocale>
#include <QTemporaryFile>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace report {

namespace {

const QLocale& spanish()
{
    // 1234567.5 with two decimals comes out as 1234567,50: a decimal comma and no thousands dots.
    static const QLocale locale = [] {
        QLocale l(QLocale::Spanish, QLocale::Argentina);
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
    return locale;
}

}  // namespace

// A value that does not convert to the asked format prints as its own text: "N/D" under Number
// stays "N/D". Null is answered first, so it prints as nothing and not as a zero.
QString formatValue(const QVariant& value, Format format, int decimals)
{
    if (value.isNull())
        return QString();
    switch (format) {
    case Format::Date: {
        QDate date;
        if (value.typeId() == QMetaType::QDate)
            date = value.toDate();
        else if (value.typeId() == QMetaType::QDateTime)
            date = value.toDateTime().date();
        else
            date = db::parseIsoDate(value.toString());
        return date.isValid() ? date.toString("dd/MM/yyyy") : value.toString();
    }
    case Format::Number: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok ? spanish().toString(number, 'f', decimals) : value.toString();
    }
    case Format::Text:
        break;
    }
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 prints as 0,3.
    if (value.typeId() == QMetaType::Double)
        return spanish().toString(value.toDouble(), 'g', 15);
    return value.toString();
}
// A page's items and text packed, and unpacked: a listing packs and unpacks thousands of pages.
// An item's kind, style and alignment share a byte; a coordinate equal to the previous item's
// is a bit of the next byte (the cells of a row share their top and height, its rules their
// ends); a text of Latin letters takes a byte a character.
namespace {

// Bits 0 to 4 answer for the values of fieldsOf(), kSameFirst << f for value f; a sixth value
// would land on kHasText.
enum PackedBit : quint8 { kSameFirst = 0x01, kHasText = 0x20, kLatin1 = 0x40 };
constexpr int kFields = 5;

// The width written is that of T, so callers cast to the exact type that take() will ask for.
template <typename T>
void pack(std::string& out, const T& value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// One character above U+00FF, such as "…", puts the whole text at two bytes a character.
bool isLatin1(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

// The text after its flags byte: its length, then its characters.
void packText(std::string& out, const QString& text, bool latin1)
{
    pack(out, qint32(text.size()));
    if (latin1)
        for (QChar c : text)
            out.push_back(char(c.unicode()));
    else
        out.append(reinterpret_cast<const char*>(text.constData()), text.size() * qsizetype(sizeof(QChar)));
}

class Unpacker {
public:
    explicit Unpacker(const QByteArray& bytes) : at_(bytes.constData()), end_(at_ + bytes.size()) {}

    template <typename T>
    T take()
    {
        // With too few bytes left the answer is zero and the position stays, so a short page
        // yields empty values instead of a read past the end. Values sit at unaligned offsets,
        // hence the memcpy.
        T value{};
        if (end_ - at_ >= qsizetype(sizeof value)) {
            std::memcpy(&value, at_, sizeof value);
            at_ += sizeof value;
        }
        return value;
    }

    QString text(bool latin1)
    {
        const qsizetype width = latin1 ? 1 : qsizetype(sizeof(QChar));
        // The length counts characters, not bytes: with 10 bytes left, a two-byte text claiming 9
        // characters is cut to 5, and a negative length to 0.
        const qsizetype size = std::clamp<qsizetype>(take<qint32>(), 0, (end_ - at_) / width);
        QString out = latin1 ? QString::fromLatin1(at_, size) : QString(reinterpret_cast<const QChar*>(at_), size);
        at_ += size * width;
        return out;
    }

private:
    const char* at_;
    const char* end_;
};

// The order decides which flag bit stands for which value, and page() rebuilds the box by the same
// positions.
std::array<double, kFields> fieldsOf(const Item& item)
{
    return {item.box.x(), item.box.y(), item.box.width(), item.box.height(), item.weight};
}

}  // namespace

// The pages' bytes one after another. Unnamed where the system allows it, so nothing of it is
// left behind; readable by the user alone either way.
class Document::PageFile {
public:
    // Where the bytes start; -1 when the file cannot take them, and from then on.
    qint64 append(const std::string& bytes)
    {
        if (!usable_)
            return -1;
        // The file opens with the first page. The seek is needed because read() moves the same
        // position.
        usable_ = (file_.isOpen() || file_.open()) && file_.seek(end_) &&
                  file_.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
        if (!usable_)
            return -1;
        const qint64 at = end_;
        end_ += qint64(bytes.size());
        return at;
    }

    // Moves the shared file position even though page() is const, so reads of a document and its
    // copies must not overlap.
    QByteArray read(qint64 at, qint32 size)
    {
        QByteArray bytes(size, Qt::Uninitialized);
        if (!file_.seek(at) || file_.read(bytes.data(), size) != size)
            throw ReportError(code::OutputError, "No se pueden leer las páginas del reporte.");
        return bytes;
    }

private:
    QTemporaryFile file_;
    bool usable_ = true;
    qint64 end_ = 0;
};

void Document::addPage(const Page& page)
{
    std::string raw;
    raw.reserve(page.items.size() * 24 + page.text.size() * 100);
    pack(raw, qint32(page.items.size()));
    std::array<double, kFields> previous{};
    for (const Item& item : page.items) {
        // Two bits of kind, three of style, two of alignment, matching the masks in page(): a Fill
        // in Small is 2 | 4 << 2 = 18 before its alignment. A ninth style would spill into the
        // alignment.
        pack(raw, quint8(int(item.kind) | int(item.style) << 2 | int(item.align) << 5));
        const std::array<double, kFields> fields = fieldsOf(item);
        quint8 flags = 0;
        // Bits are compared, not values, so -0.0 after 0.0 is still written out. A first item at x
        // 0, y 10, width 200, height 12 and weight 0 is compared with zeros: flags 0x11, three
        // doubles stored.
        for (int f = 0; f < kFields; ++f)
            if (std::memcmp(&fields[f], &previous[f], sizeof(double)) == 0)
                flags |= quint8(kSameFirst << f);
        const bool latin1 = isLatin1(item.text);
        if (!item.text.isEmpty())
            flags |= kHasText | (latin1 ? kLatin1 : 0);
        pack(raw, flags);
        for (int f = 0; f < kFields; ++f)
            if (!(flags & (kSameFirst << f)))
                pack(raw, fields[f]);
        if (!item.text.isEmpty())
            packText(raw, item.text, latin1);
        previous = fields;
    }
    pack(raw, qint32(page.text.size()));
    for (const QString& line : page.text) {
        const bool latin1 = isLatin1(line);
        pack(raw, quint8(latin1 ? kLatin1 : 0));
        packText(raw, line, latin1);
    }
    if (!file_)
        file_ = std::make_shared<PageFile>();
    Packed entry;
    entry.size = qint32(raw.size());
    entry.at = file_->append(raw);
    // Decided page by page: those already in the file stay there, and page() tells the two apart
    // by `at`.
    if (entry.at < 0) {
        // As qUncompress reads it: the size, big-endian, before the zlib stream.
        static thread_local Deflater packer;
        entry.body = packer.compress(QByteArrayView(raw.data(), qsizetype(raw.size())), 4);
        qToBigEndian(quint32(raw.size()), entry.body.data());
        entry.body.squeeze();  // the compressor leaves room for the worst case
    }
    pages_.append(std::move(entry));
}

// The page must have been added already. The lists grow, so a second call for one page would
// repeat its head and foot.
void Document::addRunning(int index, const QVector<Item>& items, const QStringList& before, const QStringList& after)
{
    Packed& packed = pages_[index];
    packed.running += items;
    packed.before += before;
    packed.after += after;
}

Page Document::page(int index) const
{
    const Packed& packed = pages_.at(index);
    Page page;
    const QByteArray raw = packed.at >= 0 ? file_->read(packed.at, packed.size) : qUncompress(packed.body);
    Unpacker in(raw);
    page.items.resize(std::max(0, in.take<qint32>()));
    // Starts at zeros as addPage() does and lives across the loop: a set bit leaves the previous
    // item's value in place.
    std::array<double, kFields> fields{};
    for (Item& item : page.items) {
        const quint8 kinds = in.take<quint8>();
        item.kind = Item::Kind(kinds & 0x3);
        item.style = Style((kinds >> 2) & 0x7);
        item.align = Align((kinds >> 5) & 0x3);
        const quint8 flags = in.take<quint8>();
        for (int f = 0; f < kFields; ++f)
            if (!(flags & (kSameFirst << f)))
                fields[f] = in.take<double>();
        item.box = QRectF(fields[0], fields[1], fields[2], fields[3]);
        item.weight = fields[4];
        if (flags & kHasText)
            item.text = in.text(flags & kLatin1);
    }
    page.text.resize(std::max(0, in.take<qint32>()));
    for (QString& line : page.text)
        line = in.text(in.take<quint8>() & kLatin1);
    page.items += packed.running;
    page.text = packed.before + page.text + packed.after;
    return page;
}

// Pages "a" and "b" give "a\n\fb\n"; a document without pages gives an empty text.
QString Document::toText() const
{
    QStringList out;
    for (int i = 0; i < pageCount(); ++i)
        out << page(i).text.join('\n') + '\n';
    return out.join('\f');
}
}  // namespace report
