#include "platform/report/ReportDocument.h"

#include "platform/db/Sql.h"
#include "platform/db/Value.h"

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
QString Document::toText() const
{
    QStringList out;
    for (const Page& page : pages)
        out << page.text.join('\n') + '\n';
    return out.join('\f');
}
}  // namespace report
