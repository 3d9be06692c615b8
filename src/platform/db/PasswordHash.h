#pragma once

#include <QString>

namespace db {

// User passwords are stored as Argon2id strings ("$argon2id$v=19$m=...,t=...,p=...$salt$hash",
// libsodium's interactive limits). The salted PBKDF2 form of earlier builds
// ("pbkdf2-sha256$iterations$salt$hash") is still verified, so its users can log in once more
// and be re-hashed.
QString hashPassword(const QString& password);
bool verifyPassword(const QString& password, const QString& stored);
// Whether the text is one of the two hash forms (not a plain or scrambled password).
bool isPasswordHash(const QString& stored);
// The password the earlier versions kept scrambled in `stored` (each character moved up by a
// fixed offset plus its position); "" when `stored` cannot be one.
QString unscramblePassword(const QString& stored);
// Whether a stored hash should be replaced by a new hashPassword (not Argon2id, or weaker
// limits than today's).
bool needsRehash(const QString& stored);

// The database password's verifier, checked at every open: PBKDF2, which costs far less
// memory and time than Argon2id; it only tells this program's files from others.
QString hashDatabasePassword(const QString& password);

}  // namespace db
