#pragma once

#include "data/ConsultaSql.h"

#include <QString>
#include <QVariant>

// User accounts of the program: one per school, names stored upper-cased and trimmed,
// passwords stored as Argon2id hashes of the upper-cased password.

// The login window's list of users, by name. The stored password is not part of it.
ConsultaSql sqlUsuarios();
// Names are compared in their stored form, so case and surrounding blanks do not matter.
bool existeUsuario(const QString& usuario);
bool existeUsuarioEstablecimiento(const QString& clave);
// The user's establishment key, "" when there is no such user.
QString retornarClaveUsuario(const QString& usuario);
void agregarUsuario(const QString& usuario, short privilegio, const QString& contrasena, const QString& clave);
// Whether the typed password, upper-cased (not trimmed), is the user's. A password kept in
// an older form (scrambled, or PBKDF2) is replaced by an Argon2id hash when it matches.
bool verificarContrasenaUsuario(const QString& usuario, const QString& contrasena);

// The same check in three steps, for a caller that does other work while the hash is checked:
// the row is read and renewed on the database's thread; coincide reads no database and may
// run on any thread.
struct ContrasenaGuardada {
    QVariant fila;  // null when there is no such user
    QString guardada;
    bool coincide(const QString& contrasena) const;
};
ContrasenaGuardada leerContrasenaUsuario(const QString& usuario);
// Replaces an older form by an Argon2id hash; call it only once coincide has said yes.
void renovarContrasenaUsuario(const ContrasenaGuardada& guardada, const QString& contrasena);
