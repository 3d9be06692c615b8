#include "platform/db/PasswordHash.h"

#include "platform/db/DbError.h"

#include <QRandomGenerator>
#include <QStringList>
#include <sodium.h>

namespace db {

namespace {
constexpr int kIterations = 20000;
constexpr int kKeyLength = 32;
constexpr const char* kScheme = "pbkdf2-sha256";
// Argon2id cost: two passes over 19 MiB, the usual minimum for interactive logins; it keeps the
// program's memory peak low. Hashes stored with other costs are re-hashed on the next login.
constexpr unsigned long long kArgonPasses = 2;
constexpr size_t kArgonMemory = 19u * 1024u * 1024u;

// libsodium must be set up once before its first use; later calls are no-ops.
bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// PBKDF2-HMAC-SHA256 for one 32-byte block. The keyed HMAC state is made once and copied for
// each round: the database is opened and made without hashing the key twenty thousand times over.
QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    static_assert(kKeyLength == crypto_auth_hmacsha256_BYTES);
    sodiumReady();
    const QByteArray key = password.toUtf8();
    crypto_auth_hmacsha256_state keyed;
    crypto_auth_hmacsha256_init(&keyed, reinterpret_cast<const unsigned char*>(key.constData()), size_t(key.size()));
    unsigned char u[crypto_auth_hmacsha256_BYTES];
    crypto_auth_hmacsha256_state round = keyed;
    const unsigned char blockIndex[4] = {0, 0, 0, 1};
    crypto_auth_hmacsha256_update(&round, reinterpret_cast<const unsigned char*>(salt.constData()),
                                  quint64(salt.size()));
    crypto_auth_hmacsha256_update(&round, blockIndex, sizeof blockIndex);
    crypto_auth_hmacsha256_final(&round, u);
    QByteArray result(reinterpret_cast<const char*>(u), kKeyLength);
    for (int i = 1; i < iterations; ++i) {
        round = keyed;
        crypto_auth_hmacsha256_update(&round, u, sizeof u);
        crypto_auth_hmacsha256_final(&round, u);
        for (int b = 0; b < kKeyLength; ++b)
            result[b] = char(result[b] ^ char(u[b]));
    }
    sodium_memzero(u, sizeof u);
    sodium_memzero(&keyed, sizeof keyed);
    sodium_memzero(&round, sizeof round);
    return result;
}

bool isPbkdf2(const QString& stored)
{
    return stored.startsWith(QString(kScheme) + '$') && stored.split('$').size() == 4;
}

bool isArgon2id(const QString& stored)
{
    return stored.startsWith(QLatin1String(crypto_pwhash_STRPREFIX));
}

// The scrambled form: the character at position i (from 1) moved up by this offset plus i.
constexpr int kScrambleOffset = 7;

// The 8-bit code of a character as the old files wrote it (Windows-1252 for 128-159).
int eightBitCode(QChar c)
{
    static const char16_t cp1252[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    if (c.unicode() <= 0xFF)
        return c.unicode();
    for (int i = 0; i < 32; ++i)
        if (cp1252[i] != 0 && cp1252[i] == c.unicode())
            return 0x80 + i;
    return -1;
}

bool verifyPbkdf2(const QString& password, const QString& stored)
{
    const QStringList parts = stored.split('$');
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations <= 0)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    const QByteArray actual = derive(password, salt, iterations);
    return actual.size() == expected.size() &&
           sodium_memcmp(actual.constData(), expected.constData(), size_t(actual.size())) == 0;
}
}  // namespace

QString hashPassword(const QString& password)
{
    if (!sodiumReady())
        throw DbError(err::Generic, "No se pudo iniciar la biblioteca de cifrado.");
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()), kArgonPasses, kArgonMemory) != 0)
        throw DbError(err::Generic, "No hay memoria suficiente para cifrar la contraseña.");
    return QString::fromLatin1(out);
}

QString hashDatabasePassword(const QString& password)
{
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    return QString("%1$%2$%3$%4")
        .arg(kScheme)
        .arg(kIterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(derive(password, salt, kIterations).toBase64()));
}

bool isPasswordHash(const QString& stored)
{
    return isArgon2id(stored) || isPbkdf2(stored);
}

bool verifyPassword(const QString& password, const QString& stored)
{
    if (isPbkdf2(stored))
        return verifyPbkdf2(password, stored);
    if (!isArgon2id(stored) || !sodiumReady())
        return false;
    const QByteArray utf8 = password.toUtf8();
    const QByteArray hash = stored.toLatin1();
    if (hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

QString unscramblePassword(const QString& stored)
{
    QString password;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const int code = eightBitCode(stored[i]) - kScrambleOffset - int(i + 1);
        if (code <= 0)
            return {};
        password += QChar(code);
    }
    return password;
}

bool needsRehash(const QString& stored)
{
    if (!isArgon2id(stored) || !sodiumReady())
        return true;
    const QByteArray hash = stored.toLatin1();
    return crypto_pwhash_str_needs_rehash(hash.constData(), kArgonPasses, kArgonMemory) != 0;
}

}  // namespace db
