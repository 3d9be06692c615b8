#include "platform/report/ReportDocument.h"

#include "platform/db/Sql.h"
#include "platform/db/Value.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <cstring>

namespace report {

namespace {

const QLocale& spanish()
{
    static const QLocale locale = [] {
        QLocale l(QLocale::Spanish, QLocale::Argentina);
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
    return locale;
}

}  // namespace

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
    if (value.typeId() == QMetaType::Double)
        return spanish().toString(value.toDouble(), 'g', 15);
    return value.toString();
}
// A page's items and text packed as they lie in memory, one after the other, and unpacked:
// a listing packs and unpacks thousands of pages.
namespace {

template <typename T>
void pack(QByteArray& out, const T& value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void pack(QByteArray& out, const QString& text)
{
    pack(out, qint32(text.size()));
    out.append(reinterpret_cast<const char*>(text.constData()), text.size() * qsizetype(sizeof(QChar)));
}

class Unpacker {
public:
    explicit Unpacker(const QByteArray& bytes) : at_(bytes.constData()), end_(at_ + bytes.size()) {}

    template <typename T>
    T take()
    {
        T value{};
        if (end_ - at_ >= qsizetype(sizeof value)) {
            std::memcpy(&value, at_, sizeof value);
            at_ += sizeof value;
        }
        return value;
    }

    QString text()
    {
        const qsizetype size = std::clamp<qsizetype>(take<qint32>(), 0, (end_ - at_) / qsizetype(sizeof(QChar)));
        QString out(reinterpret_cast<const QChar*>(at_), size);
        at_ += size * qsizetype(sizeof(QChar));
        return out;
    }

private:
    const char* at_;
    const char* end_;
};

}  // namespace

void Document::addPage(const Page& page)
{
    QByteArray raw;
    raw.reserve(page.items.size() * 80 + page.text.size() * 120);
    pack(raw, qint32(page.items.size()));
    for (const Item& item : page.items) {
        pack(raw, qint8(item.kind));
        pack(raw, qint8(item.style));
        pack(raw, qint8(item.align));
        pack(raw, item.box.x());
        pack(raw, item.box.y());
        pack(raw, item.box.width());
        pack(raw, item.box.height());
        pack(raw, item.weight);
        pack(raw, item.text);
    }
    pack(raw, qint32(page.text.size()));
    for (const QString& line : page.text)
        pack(raw, line);
    QByteArray packed = qCompress(raw, 1);
    packed.squeeze();  // the compressor leaves room for the worst case
    pages_.append({packed, {}, {}, {}});
}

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
    const QByteArray raw = qUncompress(packed.body);
    Unpacker in(raw);
    page.items.resize(std::max(0, in.take<qint32>()));
    for (Item& item : page.items) {
        item.kind = Item::Kind(in.take<qint8>());
        item.style = Style(in.take<qint8>());
        item.align = Align(in.take<qint8>());
        const double x = in.take<double>(), y = in.take<double>();
        const double width = in.take<double>(), height = in.take<double>();
        item.box = QRectF(x, y, width, height);
        item.weight = in.take<double>();
        item.text = in.text();
    }
    page.text.resize(std::max(0, in.take<qint32>()));
    for (QString& line : page.text)
        line = in.text();
    page.items += packed.running;
    page.text = packed.before + page.text + packed.after;
    return page;
}

QString Document::toText() const
{
    QStringList out;
    for (int i = 0; i < pageCount(); ++i)
        out << page(i).text.join('\n') + '\n';
    return out.join('\f');
}
}  // namespace report
