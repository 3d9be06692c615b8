/*
 * Answers, from a column's declared type as text, what values the column may hold. The type
 * lookups all go through typeName first, so letter case and a collation make no difference to
 * them. notAStoredDate takes no type: it builds SQL text that the engine evaluates.
 */
#include "platform/db/ColumnTypes.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace db {

QString typeName(const QString& declared)
{
    QString t = declared.toUpper().trimmed();
    // Upper-casing came first, so "text(50) collate nocase" is cut too, leaving "TEXT(50)" with
    // its size.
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
    // Matched on the whole name: "INT(4)" finds no range.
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

bool isDateType(const QString& declared)
{
    const QString t = typeName(declared);
    return t == "DATETIME" || t == "DATE";
}

bool isNumberType(const QString& declared)
{
    static const QStringList others = {"BIT", "BOOLEAN", "YESNO", "DOUBLE", "CURRENCY", "REAL", "FLOAT", "SINGLE"};
    return integerRange(declared).has_value() || others.contains(typeName(declared));
}

// `v` is pasted in several times, so it must give the same value each time. For '2023-13-01'
// date() gives Null; IS turns that into false, where = would leave the whole condition Null
// instead of true.
QString notAStoredDate(const QString& v)
{
    // A modifier makes the engine carry an impossible day over ("2023-02-30" -> "2023-03-02").
    return QString("NOT (typeof(%1) = 'text' AND ((length(%1) = 10 AND date(%1, '+0 days') IS %1) OR "
                   "(length(%1) = 19 AND datetime(%1, '+0 days') IS %1) OR "
                   "(length(%1) = 8 AND time(%1, '+0 seconds') IS %1) OR "
                   "(length(%1) = 5 AND strftime('%H:%M', %1) IS %1)))")
        .arg(v);
}

}  // namespace db
