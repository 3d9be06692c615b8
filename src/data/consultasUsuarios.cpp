#include "data/consultasUsuarios.h"

#include "data/Mdb.h"
#include "platform/db/PasswordHash.h"
#include "platform/db/Sql.h"

namespace {

// Earlier versions kept the password scrambled: the character at position i (from 1)
// moved up by this offset plus i.
constexpr int kDesplazamientoClave = 7;

// The 8-bit code of a character as the old files wrote it (Windows-1252 for 128-159).
int codigoOchoBits(QChar c)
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

// The password of an old scrambled value; "" marks a value that cannot be one.
QString decodificarClave(const QString& codificada)
{
    QString clave;
    for (qsizetype i = 0; i < codificada.size(); ++i) {
        const int codigo = codigoOchoBits(codificada[i]) - kDesplazamientoClave - int(i + 1);
        if (codigo <= 0)
            return {};
        clave += QChar(codigo);
    }
    return clave;
}

}  // namespace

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
    return {filas.value("fila"), db::toText(filas.value("PSW"))};
}

bool ContrasenaGuardada::coincide(const QString& contrasena) const
{
    if (fila.isNull())
        return false;
    const QString tipeada = contrasena.toUpper();
    if (db::isPasswordHash(guardada))
        return db::verifyPassword(tipeada, guardada);
    const QString decodificada = decodificarClave(guardada);
    return !decodificada.isEmpty() && decodificada == tipeada;
}

void renovarContrasenaUsuario(const ContrasenaGuardada& guardada, const QString& contrasena)
{
    // Older forms (scrambled, PBKDF2) become Argon2id once the user has proved the password.
    if (!guardada.fila.isNull() && db::needsRehash(guardada.guardada))
        baseDatos().execute("UPDATE USUARIOS SET PSW = ? WHERE rowid = ?",
                            {db::hashPassword(contrasena.toUpper()), guardada.fila});
}
