/*
 * Looks up, adds and authenticates accounts in USUARIOS. A password check reads the row into a
 * ContrasenaGuardada, compares the typed text with it, and only after a match rewrites an older
 * stored form. Names pass through db::storedText and passwords through toUpper both when written
 * and when looked up or compared, so changing one side alone would lock users out.
 */
#include "data/consultasUsuarios.h"

#include "data/Mdb.h"
#include "platform/db/PasswordHash.h"
#include "platform/db/Sql.h"

ConsultaSql sqlUsuarios()
{
    return {"SELECT USUARIO, PRIVILEGIO, CLAVE FROM USUARIOS ORDER BY USUARIO", {}};
}

bool existeUsuario(const QString& usuario)
{
    return existenRegistros("USUARIOS", "WHERE USUARIO = ?", {db::storedText(usuario)});
}

bool existeUsuarioEstablecimiento(const QString& clave)
{
    return existenRegistros("USUARIOS", "WHERE CLAVE = ?", {clave});
}

QString retornarClaveUsuario(const QString& usuario)
{
    // Takes the lowest rowid, as leerContrasenaUsuario does, so that key and password come from
    // the same row if a name is repeated.
    return db::toText(baseDatos().scalar("SELECT CLAVE FROM USUARIOS WHERE USUARIO = ? ORDER BY rowid LIMIT 1",
                                         {db::storedText(usuario)}));
}

void agregarUsuario(const QString& usuario, short privilegio, const QString& contrasena, const QString& clave)
{
    baseDatos().execute("INSERT INTO USUARIOS (USUARIO, PRIVILEGIO, PSW, CLAVE) VALUES (?, ?, ?, ?)",
                        {db::storedText(usuario), privilegio, db::hashPassword(contrasena.toUpper()), clave});
}

bool verificarContrasenaUsuario(const QString& usuario, const QString& contrasena)
{
    const ContrasenaGuardada guardada = leerContrasenaUsuario(usuario);
    if (!guardada.coincide(contrasena))
        return false;
    renovarContrasenaUsuario(guardada, contrasena);
    return true;
}

ContrasenaGuardada leerContrasenaUsuario(const QString& usuario)
{
    db::Recordset filas = baseDatos().openRecordset(
        "SELECT rowid AS fila, PSW FROM USUARIOS WHERE USUARIO = ? ORDER BY rowid LIMIT 1", {db::storedText(usuario)});
    if (filas.eof())
        return {};
    // The rowid travels with the password so that renovarContrasenaUsuario updates exactly the row
    // that was read.
    return {filas.value("fila"), db::toText(filas.value("PSW"))};
}

bool ContrasenaGuardada::coincide(const QString& contrasena) const
{
    if (fila.isNull())
        return false;
    const QString tipeada = contrasena.toUpper();
    if (db::isPasswordHash(guardada))
        return db::verifyPassword(tipeada, guardada);
    // A stored text that decodes to nothing matches no password, not even an empty one; otherwise
    // a typed "abc" is compared as "ABC".
    const QString decodificada = db::unscramblePassword(guardada);
    return !decodificada.isEmpty() && decodificada == tipeada;
}

void renovarContrasenaUsuario(const ContrasenaGuardada& guardada, const QString& contrasena)
{
    // Older forms (scrambled, PBKDF2) become Argon2id once the user has proved the password.
    if (!guardada.fila.isNull() && db::needsRehash(guardada.guardada))
        baseDatos().execute("UPDATE USUARIOS SET PSW = ? WHERE rowid = ?",
                            {db::hashPassword(contrasena.toUpper()), guardada.fila});
}
