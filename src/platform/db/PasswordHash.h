#pragma once

#include <QString>

namespace db {

// Salted PBKDF2-HMAC-SHA256 hashes, stored as "pbkdf2-sha256$iterations$salt$hash"
// (salt and hash in base64). Used for the database password and for user passwords.
QString hashPassword(const QString& password);
bool verifyPassword(const QString& password, const QString& stored);
bool isPasswordHash(const QString& stored);

}  // namespace db
