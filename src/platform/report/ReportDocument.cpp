#include "platform/report/ReportDocument.h"

#include "platform/db/Sql.h"
#include "platform/db/Value.h"

#include <QDataStream>
#include <QDateTime>
#include <QLocale>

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
// A page's items packed and unpacked.
static QDataStream& operator<<(QDataStream& out, const Item& item)
{
    return out << qint8(item.kind) << item.box << item.text << qint8(item.style) << qint8(item.align) << item.weight;
}

static QDataStream& operator>>(QDataStream& in, Item& item)
{
    qint8 kind = 0, style = 0, align = 0;
    in >> kind >> item.box >> item.text >> style >> align >> item.weight;
    item.kind = Item::Kind(kind);
    item.style = Style(style);
    item.align = Align(align);
    return in;
}

void Document::addPage(const Page& page)
{
    QByteArray raw;
    {
        QDataStream out(&raw, QIODevice::WriteOnly);
        out << page.items << page.text;
    }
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
    QDataStream in(qUncompress(packed.body));
    in >> page.items >> page.text;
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
