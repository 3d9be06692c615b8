#include "platform/db/SqlFunctions.h"

#include "platform/db/Sql.h"

#include <QCollator>
#include <QLocale>
#include <QString>
#include <QStringDecoder>
#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <sqlite3.h>

namespace db {
namespace {

QString textArg(sqlite3_value* v)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

void resultText(sqlite3_context* ctx, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
}

void sqlUpper(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, textArg(argv[0]).toUpper());
}

void sqlLower(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, textArg(argv[0]).toLower());
}

// like(pattern, text [, escape]) as SQLite calls it for "text LIKE pattern".
void sqlLike(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    QChar escape;
    if (argc == 3) {
        const QString e = textArg(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0];
    }
    sqlite3_result_int(ctx, likeMatch(textArg(argv[0]), textArg(argv[1]), escape) ? 1 : 0);
}

void sqlWithoutAccents(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, withoutAccents(textArg(argv[0])));
}

// The place of an ASCII character the collator weighs at the first level on its own: blanks,
// then digits, then letters whatever their case; 0 for the rest (punctuation, controls), whose
// place only the collator knows.
int plainRank(unsigned char c)
{
    if (c == ' ')
        return 1;
    if (c >= '0' && c <= '9')
        return 2 + (c - '0');
    if (c >= 'A' && c <= 'Z')
        return 12 + (c - 'A');
    if (c >= 'a' && c <= 'z')
        return 12 + (c - 'a');
    return 0;
}

// Whether the character at `i` stands alone: no mark follows it that could make it another
// letter (N and a combining tilde are Ñ).
bool standsAlone(const unsigned char* text, int length, int i)
{
    return i + 1 >= length || text[i + 1] < 0x80;
}

// Two texts equal up to their first difference, where that difference is a character of each (or
// the end of one and a character of the other) with plain, distinct first-level weights: those
// decide the order before any accent or case does, so the bytes give it. 0 when the collator has
// to decide.
int comparePlainDifference(const unsigned char* a, int lengthA, const unsigned char* b, int lengthB)
{
    const int common = std::min(lengthA, lengthB);
    int i = 0;
    while (i < common && a[i] == b[i])
        ++i;
    if (i < common) {
        const int rankA = plainRank(a[i]);
        const int rankB = plainRank(b[i]);
        if (rankA == 0 || rankB == 0 || rankA == rankB || !standsAlone(a, lengthA, i) || !standsAlone(b, lengthB, i))
            return 0;
        return rankA < rankB ? -1 : 1;
    }
    // One text starts the other: the longer one is greater by its next plain character.
    if (lengthA < lengthB)
        return plainRank(b[i]) != 0 && standsAlone(b, lengthB, i) ? -1 : 0;
    return plainRank(a[i]) != 0 && standsAlone(a, lengthA, i) ? 1 : 0;
}

// The Spanish collator. Most names differ first at a plain letter, which the bytes order; the
// rest go to the collator text against text, with no keys kept, so a sort's cost per comparison
// is the same whatever the number of different names it sees.
class SpanishCollation {
public:
    int compare(const void* a, int lengthA, const void* b, int lengthB)
    {
        const int plain = comparePlainDifference(static_cast<const unsigned char*>(a), lengthA,
                                                 static_cast<const unsigned char*>(b), lengthB);
        if (plain != 0)
            return plain;
        QVarLengthArray<QChar, 128> left;
        QVarLengthArray<QChar, 128> right;
        const QStringView textA = decode(a, lengthA, left);
        const QStringView textB = decode(b, lengthB, right);
        const int order = collator_.compare(textA, textB);
        if (order != 0)
            return order;
        // Texts the collator holds equal still sort in one fixed order.
        return textA.compare(textB);
    }

private:
    QStringView decode(const void* text, int length, QVarLengthArray<QChar, 128>& buffer)
    {
        buffer.resize(decoder_.requiredSpace(length));
        const QChar* end = decoder_.appendToBuffer(buffer.data(), QByteArrayView(static_cast<const char*>(text), length));
        return QStringView(buffer.data(), end - buffer.data());
    }

    QCollator collator_{QLocale(QLocale::Spanish, QLocale::Spain)};
    QStringDecoder decoder_{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
};

int compareSpanish(void* collation, int lengthA, const void* a, int lengthB, const void* b)
{
    // Sorting names compares many equal ones (same surname, same sex): those need no collator.
    if (lengthA == lengthB && std::memcmp(a, b, static_cast<size_t>(lengthA)) == 0)
        return 0;
    return static_cast<SpanishCollation*>(collation)->compare(a, lengthA, b, lengthB);
}

void deleteCollation(void* collation)
{
    delete static_cast<SpanishCollation*>(collation);
}

// First()/Last(): the value of the first/last row the query scans.
struct Kept {
    sqlite3_value* value;
    bool seen;
};

void firstStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* k = static_cast<Kept*>(sqlite3_aggregate_context(ctx, sizeof(Kept)));
    if (k && !k->seen) {
        k->value = sqlite3_value_dup(argv[0]);
        k->seen = true;
    }
}

void lastStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    auto* k = static_cast<Kept*>(sqlite3_aggregate_context(ctx, sizeof(Kept)));
    if (k) {
        sqlite3_value_free(k->value);
        k->value = sqlite3_value_dup(argv[0]);
        k->seen = true;
    }
}

void keptFinal(sqlite3_context* ctx)
{
    auto* k = static_cast<Kept*>(sqlite3_aggregate_context(ctx, 0));
    if (k && k->seen) {
        sqlite3_result_value(ctx, k->value);
        sqlite3_value_free(k->value);
    } else {
        sqlite3_result_null(ctx);
    }
}

// A text of one to fifteen ASCII digits: what most stored numbers are; its value needs no text
// of its own (fifteen digits stay exact in a double).
bool soloDigitos(sqlite3_value* v, double& valor)
{
    const auto* texto = sqlite3_value_text(v);
    const int largo = sqlite3_value_bytes(v);
    if (!texto || largo < 1 || largo > 15)
        return false;
    long long n = 0;
    for (int i = 0; i < largo; ++i) {
        if (texto[i] < '0' || texto[i] > '9')
            return false;
        n = n * 10 + (texto[i] - '0');
    }
    valor = double(n);
    return true;
}

double numberArg(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return double(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    default: {
        double valor = 0;
        if (soloDigitos(v, valor))
            return valor;
        return valOf(textArg(v).trimmed().replace(',', '.'));
    }
    }
}

void sqlCInt(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, cintOf(numberArg(argv[0])));
}

void sqlVal(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_double(ctx, 0);
    const double v = numberArg(argv[0]);
    if (v == std::floor(v) && std::fabs(v) < 9e15)
        sqlite3_result_int64(ctx, static_cast<long long>(v));
    else
        sqlite3_result_double(ctx, v);
}

void sqlCStr(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        return sqlite3_result_null(ctx);
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(argv[0]);
        return resultText(ctx, QString::number(d, 'g', 15));
    }
    case SQLITE_INTEGER: {
        // Its digits as the engine writes them, made on the stack: a query that compares CStr of a
        // column with every row of another table calls this for each pair.
        char digitos[24];
        const char* fin = std::to_chars(digitos, digitos + sizeof digitos, sqlite3_value_int64(argv[0])).ptr;
        return sqlite3_result_text(ctx, digitos, int(fin - digitos), SQLITE_TRANSIENT);
    }
    default:
        return resultText(ctx, textArg(argv[0]));
    }
}

void registerFunction(sqlite3* db, const char* name, int argc,
                      void (*fn)(sqlite3_context*, int, sqlite3_value**))
{
    sqlite3_create_function_v2(db, name, argc, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, fn,
                               nullptr, nullptr, nullptr);
}

}  // namespace

QString withoutAccents(const QString& text)
{
    QString form;
    form.reserve(text.size());
    for (const QChar c : text.toUpper()) {
        if (c.unicode() < 0x80 || c == u'Ñ') {  // nothing to take off: no normalizing per letter
            form += c;
            continue;
        }
        // Á -> A + accent: the accent goes.
        form += QString(c).normalized(QString::NormalizationForm_D).at(0);
    }
    return form;
}

double valOf(const QString& text)
{
    // Reads the leading number of a text, ignoring blanks, as the old Val did ("12 3a" -> 123).
    QString digits;
    bool dot = false, exponent = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == ' ' || c == '\t')
            continue;
        if (c.isDigit() && c.unicode() < 128) {
            digits += c;
        } else if ((c == '-' || c == '+') && (digits.isEmpty() || digits.endsWith('E'))) {
            digits += c;
        } else if (c == '.' && !dot && !exponent) {
            dot = true;
            digits += c;
        } else if ((c == 'e' || c == 'E') && !exponent && !digits.isEmpty()) {
            exponent = true;
            digits += 'E';
        } else {
            break;
        }
    }
    while (!digits.isEmpty() && !digits.back().isDigit() && digits.back() != '.')
        digits.chop(1);
    bool ok = false;
    const double v = digits.toDouble(&ok);
    return ok ? v : 0.0;
}

long long cintOf(double value)
{
    return static_cast<long long>(std::nearbyint(value));  // default rounding: half to even
}

void registerSqlFunctions(sqlite3* db)
{
    registerFunction(db, "upper", 1, sqlUpper);
    registerFunction(db, "lower", 1, sqlLower);
    registerFunction(db, "like", 2, sqlLike);
    registerFunction(db, "like", 3, sqlLike);
    registerFunction(db, "CInt", 1, sqlCInt);
    registerFunction(db, "Val", 1, sqlVal);
    registerFunction(db, "CStr", 1, sqlCStr);
    registerFunction(db, "sin_acentos", 1, sqlWithoutAccents);
    sqlite3_create_collation_v2(db, kSpanishCollation, SQLITE_UTF8, new SpanishCollation, compareSpanish,
                                deleteCollation);
    sqlite3_create_function_v2(db, "First", 1, SQLITE_UTF8, nullptr, nullptr, firstStep, keptFinal, nullptr);
    sqlite3_create_function_v2(db, "Last", 1, SQLITE_UTF8, nullptr, nullptr, lastStep, keptFinal, nullptr);
}

}  // namespace db
