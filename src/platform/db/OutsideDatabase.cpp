#include "platform/db/OutsideDatabase.h"

#include "platform/db/ColumnTypes.h"
#include "platform/db/DatabaseInternal.h"
#include "platform/db/Sql.h"
#include "platform/db/TypedCharacters.h"
#include "platform/shell/OwnerOnly.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <system_error>
#include <sys/resource.h>
#include <unistd.h>

namespace db {

namespace {

// Sidecar files the engine leaves beside a database: a rollback journal, a write-ahead log.
const char* const kSidecars[] = {"-journal", "-wal"};

// A check made beside the caller's work gives way to it: on a machine of two cores the caller
// keeps one to itself, and the checks take what is left.
void yieldToCaller()
{
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
}

QString text(sqlite3_stmt* s, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
}

QByteArray header(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(100) : QByteArray();
}

using Characters = ValueCheck::Characters;

bool isControlByte(unsigned char c)
{
    return c < 0x20 || c == 0x7F;
}

// Where the bytes below 0x80 that start at `i` end (n when they all are), eight at a time;
// with `controls`, also where a control byte stands.
int asciiEnd(const unsigned char* p, int i, int n, bool controls)
{
    constexpr quint64 kHigh = 0x8080808080808080ULL, kOnes = 0x0101010101010101ULL;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, sizeof word);
        if (word & kHigh)
            break;
        // A byte below 0x20, or one that is 0x7F.
        const quint64 del = word ^ (0x7F * kOnes);
        if (controls && (((word - 0x20 * kOnes) & ~word & kHigh) || ((del - kOnes) & ~del & kHigh)))
            break;
    }
    while (i < n && p[i] < 0x80 && !(controls && isControlByte(p[i])))
        ++i;
    return i;
}

// Whether the check lets the character through.
bool letThrough(char32_t c, Characters characters)
{
    return characters == Characters::any ||
           !(isUntypeable(c) || (characters == Characters::oneLine && isLineBreak(c)));
}

// The characters of the text when it is valid UTF-8 and `characters` lets each of them
// through, else -1.
qint64 utf8Characters(const unsigned char* p, int n, Characters characters = Characters::any)
{
    const bool controls = characters != Characters::any;
    qint64 characterCount = 0;
    for (int i = 0; i < n;) {
        const int end = asciiEnd(p, i, n, controls);
        characterCount += end - i;
        i = end;
        if (i == n)
            break;
        const unsigned char c = p[i];
        if (c < 0x80) {
            // A control byte the fast scan stopped at.
            if (!letThrough(c, characters))
                return -1;
            ++characterCount;
            ++i;
            continue;
        }
        int extra = 0;
        unsigned min = 0, cp = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1, min = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, min = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000, cp = c & 0x07;
        } else {
            return -1;
        }
        if (i + extra >= n)
            return -1;
        for (int k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return -1;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || !letThrough(cp, characters))
            return -1;
        i += extra + 1;
        ++characterCount;
    }
    return characterCount;
}

bool isValidUtf8(const unsigned char* p, int n)
{
    return utf8Characters(p, n) >= 0;
}

// valid_utf8(x): 1 when x is text of valid UTF-8. Registered direct-only: the file's schema
// (views, triggers, defaults, generated columns) cannot call it.
void validUtf8(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    const auto* bytes = sqlite3_value_text(argv[0]);
    sqlite3_result_int(ctx, isValidUtf8(bytes, sqlite3_value_bytes(argv[0])) ? 1 : 0);
}

// typed_text(x, lines): 1 unless x is a text holding a character no one types, or with `lines`
// 0 a line break too. Direct-only as valid_utf8.
void typedText(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const Characters characters = sqlite3_value_int(argv[1]) ? Characters::lines : Characters::oneLine;
    const bool passes = sqlite3_value_type(argv[0]) != SQLITE_TEXT ||
                        utf8Characters(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0]), characters) >= 0 ||
                        !isValidUtf8(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0]));
    sqlite3_result_int(ctx, passes ? 1 : 0);
}

// valid_texts(a, b, ...): 1 when no argument is a blob or text that is not valid UTF-8 (Null
// and numbers pass): one call checks a row's texts. Direct-only as valid_utf8.
void validTexts(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i) {
        const int type = sqlite3_value_type(argv[i]);
        if (type == SQLITE_BLOB ||
            (type == SQLITE_TEXT && !isValidUtf8(sqlite3_value_text(argv[i]), sqlite3_value_bytes(argv[i])))) {
            sqlite3_result_int(ctx, 0);
            return;
        }
    }
    sqlite3_result_int(ctx, 1);
}

// What screen_values() lets through of a column: one entry of its first argument,
// "[!][=|+]<kind>[<a>[:<b>]]" ("!" required; "=" typed characters on one line, "+" on several;
// kinds: T text of size a, M memo, A any, I integer from a to b, B bit, D real up to a in size,
// W date or date and time).
struct Screen {
    char kind = 'A';
    bool required = false;
    Characters characters = Characters::any;
    qint64 low = 0;
    qint64 high = 0;
    double limit = 0;
};

QList<Screen> parseScreens(const char* entries)
{
    QList<Screen> screens;
    for (const QByteArray& entry : QByteArray(entries).split(';')) {
        Screen s;
        QByteArray rest = entry;
        if (rest.startsWith('!')) {
            s.required = true;
            rest = rest.mid(1);
        }
        if (rest.startsWith('=') || rest.startsWith('+')) {
            s.characters = rest.startsWith('=') ? Characters::oneLine : Characters::lines;
            rest = rest.mid(1);
        }
        s.kind = rest.isEmpty() ? 'A' : rest.at(0);
        const QList<QByteArray> numbers = rest.mid(1).split(':');
        s.low = numbers.value(0).toLongLong();
        s.high = numbers.value(1).toLongLong();
        s.limit = numbers.value(0).toDouble();
        screens.append(s);
    }
    return screens;
}

bool digits(const unsigned char* p, int from, int count, int& value)
{
    value = 0;
    for (int i = from; i < from + count; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return false;
        value = value * 10 + (p[i] - '0');
    }
    return true;
}

// "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS", a day that exists (years 1 to 9999).
bool plainDate(const unsigned char* p, int n)
{
    int year, month, day;
    if ((n != 10 && n != 19) || p[4] != '-' || p[7] != '-' || !digits(p, 0, 4, year) || !digits(p, 5, 2, month) ||
        !digits(p, 8, 2, day) || year < 1 || month < 1 || month > 12 || day < 1)
        return false;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (day > kDays[month - 1] + (month == 2 && leap ? 1 : 0))
        return false;
    if (n == 10)
        return true;
    int hour, minute, second;
    return p[10] == ' ' && p[13] == ':' && p[16] == ':' && digits(p, 11, 2, hour) && digits(p, 14, 2, minute) &&
           digits(p, 17, 2, second) && hour < 24 && minute < 60 && second < 60;
}

bool passesScreen(const Screen& s, sqlite3_value* v)
{
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_NULL)
        return !s.required;
    switch (s.kind) {
    case 'T':
    case 'M':
    case 'A': {
        if (type == SQLITE_BLOB)
            return s.kind == 'A';
        if (type != SQLITE_TEXT)
            return s.kind != 'T';  // a number's length as text: the query decides
        const qint64 characters = utf8Characters(sqlite3_value_text(v), sqlite3_value_bytes(v), s.characters);
        return characters >= 0 && (s.kind != 'T' || characters <= s.low);
    }
    case 'I':
    case 'B': {
        if (type != SQLITE_INTEGER)
            return false;
        const qint64 n = sqlite3_value_int64(v);
        return s.kind == 'I' ? n >= s.low && n <= s.high : n >= -1 && n <= 1;
    }
    case 'D':
        return type == SQLITE_INTEGER || (type == SQLITE_FLOAT && std::fabs(sqlite3_value_double(v)) <= s.limit);
    case 'W':
        return type == SQLITE_TEXT && plainDate(sqlite3_value_text(v), sqlite3_value_bytes(v));
    default:
        return false;
    }
}

// screen_values(screens, v1, v2, ...): 0 when every value is one its column surely takes, 1 when
// one may not be: the row is then tried by the exact conditions. Lets a scan of a whole table
// pass its good rows in one call each. Direct-only as valid_utf8.
// Whether the row passes its screens: 1 yes, 0 maybe not, -1 when the call set an error.
int screenRow(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    auto* screens = static_cast<QList<Screen>*>(sqlite3_get_auxdata(ctx, 0));
    if (!screens) {
        screens = new QList<Screen>(parseScreens(reinterpret_cast<const char*>(sqlite3_value_text(argv[0]))));
        sqlite3_set_auxdata(ctx, 0, screens, [](void* p) { delete static_cast<QList<Screen>*>(p); });
        screens = static_cast<QList<Screen>*>(sqlite3_get_auxdata(ctx, 0));
        if (!screens) {
            sqlite3_result_error_nomem(ctx);
            return -1;
        }
    }
    if (screens->size() != argc - 1) {
        sqlite3_result_error(ctx, "screen_values: una columna sin su control", -1);
        return -1;
    }
    const Screen* screen = screens->constData();
    for (int i = 1; i < argc; ++i)
        if (!passesScreen(screen[i - 1], argv[i]))
            return 0;
    return 1;
}

void screenValues(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (const int passes = screenRow(ctx, argc, argv); passes >= 0)
        sqlite3_result_int(ctx, passes ? 0 : 1);
}

int bindPlain(sqlite3_stmt* s, int index, const QVariant& v)
{
    if (v.isNull())
        return sqlite3_bind_null(s, index);
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(s, index, v.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(s, index, v.toDouble());
    default: {
        const QByteArray t = v.toString().toUtf8();
        return sqlite3_bind_text(s, index, t.constData(), t.size(), SQLITE_TRANSIENT);
    }
    }
}

QVariant readPlain(sqlite3_stmt* s, int i)
{
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(s, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(s, i));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(s, i)), sqlite3_column_bytes(s, i));
    default:
        return text(s, i);
    }
}

// A value of a text column that is a blob or text not valid UTF-8; `%1` is the column.
const QString kBadText = QStringLiteral("typeof(%1) = 'blob' OR (typeof(%1) = 'text' AND NOT valid_utf8(%1))");

// The conditions a bad value of the type meets, each with its refusal (`v` is the column), and
// the screen_values() entry of the type.
struct TypeChecks {
    QList<QPair<Refusal, QString>> conditions;
    QString screen;
};

// The conditions of a text's characters (after those of its value and size), and the prefix of
// its screen.
TypeChecks characterConditions(Characters characters, const QString& v)
{
    if (characters == Characters::any)
        return {};
    TypeChecks checks{{{Refusal::Untypeable, QString("typeof(%1) = 'text' AND NOT typed_text(%1, 1)").arg(v)}},
                      characters == Characters::oneLine ? "=" : "+"};
    if (characters == Characters::oneLine)
        checks.conditions.append({Refusal::LineBreak, QString("typeof(%1) = 'text' AND NOT typed_text(%1, 0)").arg(v)});
    return checks;
}

TypeChecks badValueConditions(const QString& type, const QString& v, Characters characters)
{
    const QString t = typeName(type);
    const QString badText = kBadText.arg(v);
    const QString number = QString("typeof(%1) IN ('integer', 'real')").arg(v);
    const TypeChecks typed = characterConditions(characters, v);
    if (const auto size = textSize(type))
        return {QList<QPair<Refusal, QString>>{{Refusal::BadText, badText},
                                               {Refusal::TooLong, QString("length(%1) > %2").arg(v).arg(*size)}} +
                    typed.conditions,
                typed.screen + QString("T%1").arg(*size)};
    if (t == "MEMO" || t == "LONGTEXT")
        return {QList<QPair<Refusal, QString>>{{Refusal::BadText, badText}} + typed.conditions, typed.screen + "M"};
    // No declared type: any value, but a text must be one.
    if (t.isEmpty())
        return {{{Refusal::BadText, QString("typeof(%1) = 'text' AND NOT valid_utf8(%1)").arg(v)}}, "A"};
    if (const auto range = integerRange(type))
        // Without affinity ("+"), a text or blob sorts above every number and is never between.
        return {{{Refusal::BadNumber, QString("%1 IS NOT NULL AND (NOT +%1 BETWEEN %2 AND %3 OR %1 <> CAST(%1 AS INTEGER))")
                                          .arg(v).arg(range->low).arg(range->high)}},
                QString("I%1:%2").arg(range->low).arg(range->high)};
    if (t == "BIT" || t == "BOOLEAN" || t == "YESNO")
        return {{{Refusal::BadNumber, QString("%1 IS NOT NULL AND NOT (%2 AND %1 IN (-1, 0, 1))").arg(v, number)}}, "B"};
    const auto real = [&](const QString& limit) {
        return TypeChecks{
            {{Refusal::BadNumber, QString("%1 IS NOT NULL AND NOT (%2 AND abs(%1) <= %3)").arg(v, number, limit)}},
            "D" + limit};
    };
    if (t == "DOUBLE" || t == "CURRENCY" || t == "REAL" || t == "FLOAT")
        return real("1.7976931348623157e308");
    if (t == "SINGLE")
        return real("3.4028234663852886e38");
    if (isDateType(type))
        return {{{Refusal::BadDate, v + " IS NOT NULL AND " + notAStoredDate(v)}}, "W"};
    throw DbError(err::InvalidOperation, QString("Tipo de columna desconocido: %1.").arg(type));
}

void registerValueFunctions(sqlite3* db)
{
    sqlite3_create_function_v2(db, "valid_utf8", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, nullptr,
                               validUtf8, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "typed_text", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, nullptr,
                               typedText, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "valid_texts", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, nullptr,
                               validTexts, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "screen_values", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY, nullptr,
                               screenValues, nullptr, nullptr, nullptr);
}

// A connection to an outside file that trusts nothing of it: its schema runs no trigger, view,
// function or extension.
int openOutside(const QString& file, bool writable, sqlite3** db)
{
    const int flags = (writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_NOMUTEX;
    if (const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), db, flags, nullptr); rc != SQLITE_OK)
        return rc;
    sqlite3_extended_result_codes(*db, 1);
    int ignored = 0;
    sqlite3_db_config(*db, SQLITE_DBCONFIG_DEFENSIVE, 1, &ignored);
    sqlite3_db_config(*db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &ignored);
    sqlite3_db_config(*db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, &ignored);
    sqlite3_db_config(*db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, &ignored);
    sqlite3_db_config(*db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, &ignored);
    return sqlite3_exec(*db, "PRAGMA trusted_schema = OFF", nullptr, nullptr, nullptr);
}

// The refusal of a file the engine could not read: `code` and `message` as it gave them.
[[noreturn]] void refuseRead(const QString& path, int code, const QString& message)
{
    if (code == SQLITE_NOTADB)
        throw OutsideFileError::notADatabase(path);
    if (message.contains("malformed database schema"))
        throw OutsideFileError::damaged(path, "la definición de sus tablas no se puede leer");
    if (code == SQLITE_CORRUPT)
        throw OutsideFileError::damaged(path, "el motor de base de datos encontró páginas inválidas");
    // The engine's words may quote a name of the file's schema.
    throw DbError(err::Generic, QString("Error del motor de base de datos al leer «%1»: %2")
                                    .arg(QFileInfo(path).fileName(), shownValue(message, 160)));
}

// The same on a connection of the program, once: defining a function again would make the
// connection prepare every statement it keeps once more.
void ensureValueFunctions(sqlite3* db)
{
    sqlite3_stmt* probe = nullptr;
    const bool present = sqlite3_prepare_v2(db, "SELECT screen_values('')", -1, &probe, nullptr) == SQLITE_OK;
    sqlite3_finalize(probe);
    if (!present)
        registerValueFunctions(db);
}

}  // namespace

OutsideDatabase::~OutsideDatabase()
{
    if (check_.valid())
        check_.wait();
    if (db_)
        sqlite3_close_v2(db_);
}

std::unique_ptr<OutsideDatabase> OutsideDatabase::open(const QString& path, const QString& copyFolder, Check check)
{
    const QFileInfo info(path);
    if (!info.isFile())
        throw OutsideFileError::notFound(path);
    const QByteArray head = header(path);
    if (!head.startsWith(QByteArray("SQLite format 3", 16)) || head.size() < 100)
        throw OutsideFileError::notADatabase(path);
    std::unique_ptr<OutsideDatabase> db(new OutsideDatabase);
    db->path_ = info.absoluteFilePath();
    db->readPath_ = db->path_;
    // Bytes 18 and 19 are 2 in WAL mode: reading such a file makes the engine create its
    // shared-memory file beside it.
    bool settle = head[18] == 2 || head[19] == 2;
    for (const char* suffix : kSidecars)
        settle = settle || QFileInfo::exists(db->path_ + suffix);
    if (settle)
        db->settleCopy(copyFolder);
    db->openConnection(db->readPath_, false);
    if (check == Check::Aside) {
        try {
            db->check_ = std::async(std::launch::async, [file = db->readPath_] {
                yieldToCaller();
                return quickCheckOnOwnConnection(file);
            });
            return db;
        } catch (const std::system_error&) {
            // No thread to be had: the check runs here.
        }
    }
    db->quickCheck();
    return db;
}

void OutsideDatabase::awaitCheck()
{
    if (check_.valid())
        checked_ = check_.get();
    refuseIfUnsound(checked_);
}

void OutsideDatabase::openConnection(const QString& file, bool writable)
{
    if (openOutside(file, writable, &db_) != SQLITE_OK)
        failRead();
    registerValueFunctions(db_);
}

void OutsideDatabase::settleCopy(const QString& copyFolder)
{
    privateDir_ = copyFolder.isEmpty() ? std::make_unique<QTemporaryDir>()
                                       : std::make_unique<QTemporaryDir>(copyFolder + "/copia-XXXXXX");
    if (!privateDir_->isValid())
        throw DbError(err::DiskError, "No se puede crear una carpeta temporal para leer el archivo.");
    // The folder is the user's own (mode 0700) and goes with this object.
    const QString copy = privateDir_->filePath("copia.db");
    // The copies are owner-only and writable from their creation, whatever the originals'
    // modes: a read-only original still gives a copy that can be settled.
    bool copied = shell::copyOwnerOnly(path_, copy);
    for (const char* suffix : kSidecars)
        if (copied && QFileInfo::exists(path_ + suffix))
            copied = shell::copyOwnerOnly(path_ + suffix, copy + suffix);
    if (!copied)
        throw DbError(err::DiskError, QString("No se puede copiar el archivo «%1».").arg(QFileInfo(path_).fileName()));
    readPath_ = copy;
    // Only the copy is written: a journal left behind is rolled back, a log folded in, and
    // the copy leaves WAL mode so that reading it (or attaching it) needs no other file.
    openConnection(copy, true);
    if (sqlite3_exec(db_, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr) != SQLITE_OK)
        failRead();
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

sqlite3_stmt* OutsideDatabase::prepare(const QString& sql)
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, utf8.constData(), utf8.size(), &s, nullptr) != SQLITE_OK)
        failRead();
    return s;
}

[[noreturn]] void OutsideDatabase::failRead()
{
    refuseRead(path_, db_ ? sqlite3_extended_errcode(db_) & 0xff : SQLITE_CANTOPEN,
               db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString());
}

void OutsideDatabase::quickCheck()
{
    refuseIfUnsound(runQuickCheck(db_));
}

OutsideDatabase::CheckOutcome OutsideDatabase::runQuickCheck(sqlite3* db)
{
    CheckOutcome outcome;
    outcome.problems.clear();
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(20)", -1, &raw, nullptr);
    Stmt s(raw);
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(s.get())) == SQLITE_ROW)
            outcome.problems << text(s.get(), 0);
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        outcome.code = sqlite3_extended_errcode(db) & 0xff;
        outcome.message = QString::fromUtf8(sqlite3_errmsg(db));
    }
    return outcome;
}

// Runs on a thread of its own: it touches nothing but its connection.
OutsideDatabase::CheckOutcome OutsideDatabase::quickCheckOnOwnConnection(const QString& file)
{
    sqlite3* db = nullptr;
    CheckOutcome outcome;
    if (openOutside(file, false, &db) == SQLITE_OK) {
        outcome = runQuickCheck(db);
    } else {
        outcome.code = db ? sqlite3_extended_errcode(db) & 0xff : SQLITE_CANTOPEN;
        outcome.message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
    }
    sqlite3_close_v2(db);
    return outcome;
}

void OutsideDatabase::refuseIfUnsound(const CheckOutcome& outcome) const
{
    if (outcome.code != SQLITE_OK)
        refuseRead(path_, outcome.code, outcome.message);
    if (outcome.problems != QStringList{"ok"})
        throw OutsideFileError::damaged(path_, QString("el control de integridad encontró %1 %2")
                                                   .arg(outcome.problems.size())
                                                   .arg(outcome.problems.size() == 1 ? "problema" : "problemas"));
}

QVariant OutsideDatabase::scalar(const QString& sql, const Params& params)
{
    Stmt s(prepare(sql));
    for (int i = 0; i < params.positional.size(); ++i)
        bindPlain(s.get(), i + 1, params.positional[i]);
    const int rc = sqlite3_step(s.get());
    if (rc == SQLITE_ROW)
        return readPlain(s.get(), 0);
    if (rc != SQLITE_DONE)
        failRead();
    return {};
}

QList<OutsideObject> OutsideDatabase::objects()
{
    Stmt s(prepare("SELECT name, type, type = 'table' AND rootpage = 0 FROM sqlite_schema"
                   " WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"));
    QList<OutsideObject> list;
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        const QString type = text(s.get(), 1);
        ObjectKind kind = ObjectKind::Table;
        if (type == "view")
            kind = ObjectKind::View;
        else if (type == "trigger")
            kind = ObjectKind::Trigger;
        else if (type == "index")
            kind = ObjectKind::Index;
        else if (sqlite3_column_int(s.get(), 2))
            kind = ObjectKind::VirtualTable;
        list.append({text(s.get(), 0), kind});
    }
    if (rc != SQLITE_DONE)
        failRead();
    return list;
}

QList<OutsideColumn> OutsideDatabase::columns(const QString& table)
{
    // Read from the stored definition: a virtual table's module or a view is never loaded.
    const QString kind = scalar("SELECT type FROM sqlite_schema WHERE name = ? COLLATE NOCASE", {table}).toString();
    if (kind != "table")
        return {};
    Stmt s(prepare("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"));
    bindPlain(s.get(), 1, table);
    QList<OutsideColumn> list;
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW)
        list.append({text(s.get(), 0), text(s.get(), 1)});
    if (rc != SQLITE_DONE)
        failRead();
    return list;
}

void OutsideDatabase::checkLayout(const QList<TableRead>& reads)
{
    const QList<OutsideObject> all = objects();
    for (const OutsideObject& o : all)
        if (o.kind == ObjectKind::Trigger)
            throw OutsideFileError::trigger(o.name);
    for (const TableRead& read : reads) {
        const auto it = std::find_if(all.begin(), all.end(), [&](const OutsideObject& o) {
            return o.kind != ObjectKind::Index && o.name.compare(read.table, Qt::CaseInsensitive) == 0;
        });
        if (it == all.end())
            throw OutsideFileError::missingTable(read.table);
        if (it->kind == ObjectKind::View)
            throw OutsideFileError::notATable(read.table);
        if (it->kind == ObjectKind::VirtualTable)
            throw OutsideFileError::virtualTable(read.table);
        QStringList present;
        for (const OutsideColumn& c : columns(read.table))
            present << c.name;
        for (const QString& column : read.columns)
            if (!present.contains(column, Qt::CaseInsensitive))
                throw OutsideFileError::missingColumn(read.table, column);
    }
}

namespace {

// One scan of a table for its first bad value: the query (first column: which refusal, second:
// the value that fails, then the key columns) and the refusals with their columns.
struct ValueScan {
    QString sql;
    QList<QPair<Refusal, QString>> failing;
};

// `also`: " AND <condition>" on the rows scanned.
ValueScan valueScan(const QString& source, const QList<ValueCheck>& checks, const QStringList& key,
                    const QString& also = {})
{
    QStringList which, shown, any, texts, screened, screens;
    ValueScan scan;
    for (const ValueCheck& check : checks) {
        const QString v = quoteIdentifier(check.column);
        const TypeChecks typeChecks = badValueConditions(check.type, v, check.characters);
        QList<QPair<Refusal, QString>> conditions = typeChecks.conditions;
        if (check.required)
            conditions.prepend({Refusal::Missing, v + " IS NULL"});
        screened << v;
        screens << (check.required ? "!" : "") + typeChecks.screen;
        for (const auto& [why, condition] : conditions) {
            which << QString("WHEN %1 THEN %2").arg(condition).arg(scan.failing.size());
            shown << QString("WHEN %1 THEN %2").arg(condition, v);
            // The scan checks a row's texts in one call; the cases name the column.
            if (condition == kBadText.arg(v))
                texts << v;
            else
                any << "(" + condition + ")";
            scan.failing.append({why, check.column});
        }
    }
    // Calls of at most 100 arguments.
    for (qsizetype i = 0; i < texts.size(); i += 100)
        any << "NOT valid_texts(" + texts.mid(i, 100).join(", ") + ")";
    if (scan.failing.isEmpty())
        return scan;
    QStringList keys;
    for (const QString& k : key)
        keys << quoteIdentifier(k);
    // A row the screen lets through is good; one it stops is tried by the exact conditions.
    QStringList screenCalls;
    for (qsizetype i = 0; i < screened.size(); i += 100)
        screenCalls << "screen_values(" + quote(screens.mid(i, 100).join(';')) + ", " + screened.mid(i, 100).join(", ") +
                           ")";
    scan.sql = QString("SELECT CASE %1 END, CASE %2 END%3 FROM %4 WHERE (%5) AND (%6)%7 LIMIT 1")
                   .arg(which.join(' '), shown.join(' '), keys.isEmpty() ? QString() : ", " + keys.join(", "), source,
                        screenCalls.join(" OR "), any.join(" OR "), also);
    return scan;
}

// The refusal of the row the scan found: named by its `keyColumns` key values, or with none
// by its number (`byNumber`, the scan's third column).
OutsideFileError badRow(sqlite3_stmt* s, const ValueScan& scan, const QString& table, int keyColumns,
                        const QString& place, bool byNumber = false)
{
    const auto& [why, column] = scan.failing[sqlite3_column_int(s, 0)];
    QStringList keyValues;
    for (int i = 0; i < keyColumns; ++i)
        keyValues << text(s, 2 + i);
    QString value;
    if (why == Refusal::BadNumber || why == Refusal::BadDate)
        value = text(s, 1);
    else if (why == Refusal::Untypeable)
        value = refusedCharacter(text(s, 1), false);
    return OutsideFileError::badValue(why, table, column, keyValues, value, place,
                                      byNumber ? sqlite3_column_int64(s, 2) : 0);
}

}  // namespace

void OutsideDatabase::checkValues(const QString& table, const QList<ValueCheck>& checks, const QStringList& key)
{
    const ValueScan scan = valueScan(quoteIdentifier(table), checks, key);
    if (scan.sql.isEmpty())
        return;
    Stmt s(prepare(scan.sql));
    const int rc = sqlite3_step(s.get());
    if (rc == SQLITE_DONE)
        return;
    if (rc != SQLITE_ROW)
        failRead();
    throw badRow(s.get(), scan, table, int(key.size()), QStringLiteral(" del archivo"));
}

void checkValues(Database& db, const QString& schema, const QString& table, const QList<ValueCheck>& checks,
                 const QStringList& key, const QString& rows, const QString& place)
{
    // A table without key: the row is named by its number.
    const ValueScan scan = valueScan(quoteIdentifier(schema) + '.' + quoteIdentifier(table), checks,
                                     key.isEmpty() ? QStringList{"rowid"} : key, rows.isEmpty() ? QString() : " AND (" + rows + ")");
    if (scan.sql.isEmpty())
        return;
    ensureValueFunctions(db.handle());
    const QByteArray sql = scan.sql.toUtf8();
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db.handle(), sql.constData(), int(sql.size()), &raw, nullptr);
    Stmt s(raw);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(s.get());
    if (rc == SQLITE_DONE)
        return;
    if (rc != SQLITE_ROW)
        throw DbError(err::Generic, "Error del motor de base de datos: " + QString::fromUtf8(sqlite3_errmsg(db.handle())));
    throw badRow(s.get(), scan, table, int(key.size()), place, key.isEmpty());
}

namespace {
// The rows of one part of a large table's check.
constexpr qint64 kRowsPerPart = 1 << 17;
}  // namespace

ValueChecksAside::ValueChecksAside(const QString& file, const QList<TableChecks>& tables, Source source,
                                   const QString& shown)
    : file_(file), shown_(shown.isEmpty() ? file : shown), tables_(tables), source_(source)
{
    // A large table would keep one thread busy long after the others ended: a table the program
    // wrote (every one with row numbers) is split into ranges of them.
    for (int i = 0; i < tables_.size(); ++i) {
        const qint64 rows = source_ == Source::program ? tables_.at(i).rows : 0;
        const int of = int(std::clamp<qint64>((rows + kRowsPerPart - 1) / kRowsPerPart, 1, 64));
        for (int k = 0; k < of; ++k)
            parts_.push_back({i, k, of});
    }
    refusals_.resize(parts_.size());
    firstRefused_ = int(parts_.size());
    // A few threads: the caller and the rest of the machine keep theirs.
    const int threads = int(std::min<size_t>(parts_.size(), 3));
    try {
        for (int i = 0; i < threads; ++i)
            threads_.emplace_back([this] {
                // An outside file is checked beside its merge, which keeps its core; the
                // program's own tables beside work that waits for them.
                if (source_ == Source::outside)
                    yieldToCaller();
                run();
            });
    } catch (const std::system_error&) {
        // No thread to be had: what no thread took is checked here.
        run();
    }
}

ValueChecksAside::~ValueChecksAside()
{
    join();
}

void ValueChecksAside::join()
{
    for (std::thread& t : threads_)
        if (t.joinable())
            t.join();
}

void ValueChecksAside::await()
{
    join();
    for (const std::exception_ptr& refusal : refusals_)
        if (refusal)
            std::rethrow_exception(refusal);
}

// Runs on a thread of its own: it touches nothing but its connection and the tables it takes.
void ValueChecksAside::run()
{
    sqlite3* db = nullptr;
    const bool opened = openOutside(file_, false, &db) == SQLITE_OK;
    if (opened) {
        registerValueFunctions(db);
        // Each scan reads every page of its table once and sorts nothing: a few pages of cache
        // serve it (the default's first allocation alone is 20 pages, 1.3 MB in pages of 64 KB).
        sqlite3_exec(db, "PRAGMA cache_size=-256", nullptr, nullptr, nullptr);
    }
    const bool program = source_ == Source::program;
    for (int i = next_++; i < int(parts_.size()) && i < firstRefused_; i = next_++) {
        const Part& part = parts_[size_t(i)];
        const TableChecks& t = tables_.at(part.table);
        try {
            // A table of the program's without key names its row by number.
            const bool byNumber = program && t.key.isEmpty();
            // The ranges cover every row number: the first finds the first row that does not
            // fit, as a scan of the whole table does.
            QString range;
            if (part.of > 1) {
                const qint64 size = (t.rows + part.of - 1) / part.of;
                if (part.index > 0)
                    range += QString(" AND rowid > %1").arg(size * part.index);
                if (part.index < part.of - 1)
                    range += QString(" AND rowid <= %1").arg(size * (part.index + 1));
            }
            const ValueScan scan =
                valueScan(quoteIdentifier(t.table), t.checks, byNumber ? QStringList{"rowid"} : t.key, range);
            if (scan.sql.isEmpty())
                continue;
            const QByteArray sql = scan.sql.toUtf8();
            sqlite3_stmt* raw = nullptr;
            int rc = opened ? sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &raw, nullptr) : SQLITE_CANTOPEN;
            Stmt s(raw);
            if (rc == SQLITE_OK)
                rc = sqlite3_step(s.get());
            if (rc == SQLITE_DONE)
                continue;
            if (rc != SQLITE_ROW) {
                const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
                if (program)
                    throw DbError(err::Generic, "Error del motor de base de datos: " + message);
                refuseRead(shown_, db ? sqlite3_extended_errcode(db) & 0xff : SQLITE_CANTOPEN, message);
            }
            throw badRow(s.get(), scan, t.table, int(t.key.size()), program ? QString() : QStringLiteral(" del archivo"),
                         byNumber);
        } catch (...) {
            refusals_[size_t(i)] = std::current_exception();
            for (int first = firstRefused_; i < first && !firstRefused_.compare_exchange_weak(first, i);) {
            }
        }
    }
    sqlite3_close_v2(db);
}

QList<ValueCheck> declaredTypes(Database& working, const QString& table, const QStringList& columns)
{
    QList<ValueCheck> list;
    Recordset r = working.openRecordset("SELECT name, type FROM pragma_table_info(?) ORDER BY cid", {table});
    for (; !r.eof(); r.moveNext()) {
        const QString name = r.value(0).toString();
        if (columns.isEmpty() || columns.contains(name, Qt::CaseInsensitive))
            list.append({name, r.value(1).toString()});
    }
    return list;
}

}  // namespace db
