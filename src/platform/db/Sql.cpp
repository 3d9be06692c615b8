/*
 * Builds SQL text and puts values into the one form the database stores and compares. Quoting and
 * statement helpers return strings for the caller to run, while storedDate and storedText
 * normalise input and throw DbError on what they cannot accept. likeMatch compares texts folded by
 * foldCase, first turning the pattern into tokens and then matching them with backtracking.
 */
#include "platform/db/Sql.h"

#include "platform/db/DbError.h"
#include "platform/db/OutsideRefusal.h"
#include "platform/db/TypedCharacters.h"
#include "platform/db/Value.h"

#include <QRegularExpression>
#include <QVector>

namespace db {

QString quote(const QString& text)
{
    QString out = text;
    out.replace('\'', "''");
    return '\'' + out + '\'';
}

QString insertStatement(const QString& table, const QStringList& columns)
{
    // Names go in unquoted, so one with spaces must already have passed through quoteIdentifier.
    return "INSERT INTO " + table + " (" + columns.join(", ") + ") VALUES (" +
           QStringList(columns.size(), QStringLiteral("?")).join(", ") + ")";
}

QString updateStatement(const QString& table, const QStringList& columns, const QString& condition)
{
    // The separator carries the mark of each column but the last, whose mark is added after the
    // join; the list must therefore not be empty.
    return "UPDATE " + table + " SET " + columns.join(" = ?, ") + " = ? " + condition;
}

QString quoteIdentifier(const QString& name)
{
    QString out = name;
    out.replace('"', "\"\"");
    return '"' + out + '"';
}

QString isoDate(const QDate& date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

QDate parseIsoDate(const QString& text)
{
    // Only the first ten characters are read, so a time after the date is ignored.
    return QDate::fromString(text.left(10), Qt::ISODate);
}

QVariant storedDate(const QVariant& value)
{
    if (value.isNull())
        return nullValue();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().isValid() ? QVariant(isoDate(value.toDate())) : nullValue();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().isValid() ? QVariant(isoDate(value.toDateTime().date())) : nullValue();

    const QString text = value.toString().trimmed();
    // A masked box that was never filled in shows only its prompt characters.
    static const QRegularExpression noDate(R"(^[_/\s]*$)");
    if (noDate.match(text).hasMatch())
        return nullValue();
    // Anchored at both ends, so trailing text after a date is refused even though only ten
    // characters are parsed below.
    static const QRegularExpression iso(R"(^\d{4}-\d{2}-\d{2}(?:[ T]\d{2}:\d{2}(?::\d{2}(?:\.\d+)?)?)?$)");
    QDate date;
    // ISO-shaped text gets no second try: 2024-02-30 fits the pattern, is no real date and ends in
    // the error. Other text is read day first, so 03/04/2024 is stored as 2024-04-03.
    if (iso.match(text).hasMatch())
        date = QDate::fromString(text.left(10), Qt::ISODate);
    else
        for (const char* format : {"dd/MM/yyyy", "d/M/yyyy"})
            if (!date.isValid())
                date = QDate::fromString(text, QString::fromLatin1(format));
    if (!date.isValid())
        throw DbError(13, QString("No coinciden los tipos: «%1» no es una fecha válida.").arg(text));
    return isoDate(date);
}

QString dateLiteral(const QDate& date)
{
    return date.isValid() ? quote(isoDate(date)) : QStringLiteral("NULL");
}

QString dateTimeLiteral(const QDateTime& dateTime)
{
    return dateTime.isValid() ? quote(dateTime.toString("yyyy-MM-dd HH:mm:ss")) : QStringLiteral("NULL");
}

QString storedText(const QString& text)
{
    // The check sees the text as given, before trimming could remove anything from its ends.
    if (const QString refused = refusedCharacter(text, false); !refused.isEmpty())
        throw DbError(err::ValidationRule, untypeableText(text, refused));
    return text.trimmed().toUpper();
}

QString untypeableText(const QString& text, const QString& character)
{
    return QString("El texto «%1» tiene un carácter que no se puede escribir (%2).")
        .arg(shownValue(text), shownValue(character));
}

QString foldCase(const QString& text)
{
    return text.toUpper();
}

bool likeMatch(const QString& pattern, const QString& text, QChar escape)
{
    // Pattern tokens: literal characters (folded), '_' any one, '%' any run.
    enum Kind { Literal, One, Any };
    struct Token { Kind kind; QChar ch; };
    QVector<Token> tokens;
    const QString p = foldCase(pattern);
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        // The pattern is already folded, so the escape is folded too before comparing. An escape
        // at the very end has nothing to protect and is read as an ordinary character.
        if (!escape.isNull() && c == foldCase(QString(escape))[0] && i + 1 < p.size()) {
            tokens.push_back({Literal, p[++i]});
        } else if (c == '%') {
            // A run of '%' means the same as one, so only the first is kept.
            if (tokens.isEmpty() || tokens.back().kind != Any)
                tokens.push_back({Any, QChar()});
        } else if (c == '_') {
            tokens.push_back({One, QChar()});
        } else {
            tokens.push_back({Literal, c});
        }
    }
    const QString s = foldCase(text);

    // Greedy match with backtracking to the last '%'.
    int t = 0, i = 0, starTok = -1, starPos = 0;
    while (i < s.size()) {
        if (t < tokens.size() && tokens[t].kind == Any) {
            // Lets '%' match nothing at first and remembers where to resume if that fails.
            starTok = t++;
            starPos = i;
        } else if (t < tokens.size() && (tokens[t].kind == One || tokens[t].ch == s[i])) {
            ++t;
            ++i;
        } else if (starTok >= 0) {
            // Gives the last '%' one more character and retries after it. For '%AB' on 'AAB', B
            // fails against the second A, so matching restarts at position 1 and succeeds.
            t = starTok + 1;
            i = ++starPos;
        } else {
            return false;
        }
    }
    // The text has run out, and a '%' left over can match nothing: 'MAR%' accepts 'MAR'. Another
    // leftover token, as in 'AB' against 'A', makes the match fail.
    while (t < tokens.size() && tokens[t].kind == Any)
        ++t;
    return t == tokens.size();
}

}  // namespace db
