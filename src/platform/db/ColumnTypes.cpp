#include "platform/db/ColumnTypes.h"

#include <QHash>
#include <QRegularExpression>

namespace db {

QString typeName(const QString& declared)
{
    QString t = declared.toUpper().trimmed();
    const int collate = t.indexOf(" COLLATE");
    return (collate < 0 ? t : t.left(collate)).trimmed();
}

std::optional<int> textSize(const QString& declared)
{
    static const QRegularExpression textType(R"(^(?:TEXT|CHAR|VARCHAR)\s*(?:\((\d+)\))?$)");
    const auto m = textType.match(typeName(declared));
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).isEmpty() ? 255 : m.captured(1).toInt();
}

std::optional<IntegerRange> integerRange(const QString& declared)
{
    constexpr IntegerRange byte{0, 255}, shortRange{-32768, 32767}, longRange{-2147483648LL, 2147483647LL};
    static const QHash<QString, IntegerRange> ranges = {
        {"BYTE", byte},         {"SHORT", shortRange},   {"SMALLINT", shortRange},
        {"LONG", longRange},    {"INTEGER", longRange},  {"INT", longRange},
        {"COUNTER", longRange}, {"AUTOINCREMENT", longRange},
    };
    const auto it = ranges.constFind(typeName(declared));
    if (it == ranges.constEnd())
        return std::nullopt;
    return *it;
}

}  // namespace db
