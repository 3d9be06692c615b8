/*
 * Exercises the user functions against a real temporary database: adding users, looking them up,
 * checking passwords and listing. Each test starts from a fresh fixture that copies a database and
 * connects to it, so rows added by one test don't reach the next. Tests write through
 * agregarUsuario, or insert raw rows when they need a stored password form that it doesn't
 * produce. They then call the lookup or password functions and read the PSW column directly,
 * because a successful password check may also rewrite that column.
 */
#include "data/Mdb.h"
#include "data/consultasUsuarios.h"
#include "platform/db/PasswordHash.h"
#include "support/ProgramaTemporal.h"

#include <gtest/gtest.h>

namespace {

class UsuariosTest : public ::testing::Test {
protected:
    // The copy has to exist before the connection is opened. A fatal assertion here makes
    // GoogleTest skip the test body, so no query runs on a closed database.
    void SetUp() override
    {
        programa.copiarBaseCompleta();
        programa.conectar();
        ASSERT_TRUE(estaBaseAbierta());
    }
    // Reads the column without going through verificarContrasenaUsuario, so looking at the stored
    // value can't itself trigger a conversion.
    QString psw(const QString& usuario)
    {
        return db::toText(baseDatos().scalar("SELECT PSW FROM USUARIOS WHERE USUARIO = ?", {usuario}));
    }
    ProgramaTemporal programa;
};

TEST_F(UsuariosTest, AgregarGuardaNombreNormalizadoYContrasenaComoHash)
{
    agregarUsuario("  juan peña ", 1, "Secreto", "1001PP0001");
    db::Recordset fila = baseDatos().openRecordset("SELECT * FROM USUARIOS");
    // Also relies on the copied database having no users of its own; a row shipped with it would
    // break this count.
    ASSERT_EQ(fila.recordCount(), 1);
    EXPECT_EQ(fila.value("USUARIO").toString(), "JUAN PEÑA");
    EXPECT_EQ(fila.value("PRIVILEGIO").toInt(), 1);
    EXPECT_EQ(fila.value("CLAVE").toString(), "1001PP0001");
    const QString guardada = fila.value("PSW").toString();
    EXPECT_TRUE(guardada.startsWith("$argon2id$")) << guardada.toStdString();
    // Ignoring case catches the password both as typed, "Secreto", and in its upper-case form.
    EXPECT_FALSE(guardada.contains("SECRETO", Qt::CaseInsensitive));

    // Names are looked up in their stored form.
    for (const char* nombre : {"JUAN PEÑA", "juan peña", " Juan Peña  "}) {
        EXPECT_TRUE(existeUsuario(nombre)) << nombre;
        EXPECT_EQ(retornarClaveUsuario(nombre), "1001PP0001") << nombre;
    }
    // Normalizing changes case and outer spaces but keeps Ñ distinct from N.
    EXPECT_FALSE(existeUsuario("JUAN PENA"));
    EXPECT_EQ(retornarClaveUsuario("NADIE"), "");
    EXPECT_TRUE(existeUsuarioEstablecimiento("1001PP0001"));
    EXPECT_FALSE(existeUsuarioEstablecimiento("1001PP0002"));
}

TEST_F(UsuariosTest, ContrasenaSeComparaEnMayusculasSinRecortar)
{
    agregarUsuario("ANA", 1, "SECRETO", "1001PP0001");
    agregarUsuario("LUIS", 1, "año", "1001PP0002");  // a caller that did not upper-case it
    // Names are trimmed and passwords are not: "secreto " fails for ANA although " Juan Peña  "
    // finds its user in the test above.
    struct Caso {
        const char* usuario;
        const char* tipeada;
        bool valida;
    } casos[] = {
        {"ANA", "SECRETO", true},   {"ANA", "secreto", true},  {"ANA", "SeCrEtO", true},
        {"ana", "secreto", true},   {"ANA", "secreto ", false}, {"ANA", " secreto", false},
        {"ANA", "", false},         {"ANA", "secret", false},   {"NADIE", "secreto", false},
        {"LUIS", "AÑO", true},      {"LUIS", "año", true},      {"LUIS", "ano", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(verificarContrasenaUsuario(c.usuario, c.tipeada), c.valida) << c.usuario << " / " << c.tipeada;
}

TEST_F(UsuariosTest, ContrasenaCodificadaDeVersionAnteriorPasaAHashAlPrimerIngreso)
{
    // Rows as an earlier version left them: "ABC" and "ÑA" scrambled.
    baseDatos().execute("INSERT INTO USUARIOS (USUARIO, PRIVILEGIO, PSW, CLAVE) VALUES"
                        " ('VIEJO', 1, 'IKM', '1001PP0001'), ('OTRO', 1, 'ÙJ', '1001PP0002')");

    // A wrong password leaves the old value as it was.
    EXPECT_FALSE(verificarContrasenaUsuario("VIEJO", "abd"));
    // Conversion must wait for a successful check, otherwise a mistyped password would replace the
    // real one.
    EXPECT_EQ(psw("VIEJO"), "IKM");

    EXPECT_TRUE(verificarContrasenaUsuario("VIEJO", "abc"));
    const QString nueva = psw("VIEJO");
    EXPECT_TRUE(db::isPasswordHash(nueva));
    // The user typed "abc", yet the new hash matches "ABC": the upper-case form is what gets
    // hashed, so later logins work in either case.
    EXPECT_TRUE(db::verifyPassword("ABC", nueva));
    // From then on the hash is what is checked.
    EXPECT_TRUE(verificarContrasenaUsuario("VIEJO", "ABC"));
    // Typing the old stored text itself must not open the account.
    EXPECT_FALSE(verificarContrasenaUsuario("VIEJO", "IKM"));
    // The successful login just above must not hash again, so the text stays identical.
    EXPECT_EQ(psw("VIEJO"), nueva);

    // Covers a non-ASCII letter: "ña" has to be upper-cased to "ÑA" before it can match.
    EXPECT_TRUE(verificarContrasenaUsuario("OTRO", "ña"));
    EXPECT_TRUE(db::isPasswordHash(psw("OTRO")));

    // No password, or a value that no password scrambles to, lets nobody in.
    baseDatos().execute("INSERT INTO USUARIOS (USUARIO, PRIVILEGIO, PSW, CLAVE) VALUES"
                        " ('SINCLAVE', 1, NULL, '1001PP0003'), ('RARO', 1, char(3), '1001PP0004')");
    for (const char* usuario : {"SINCLAVE", "RARO"}) {
        // The empty password is the risky input here, since a NULL column read as text could
        // compare equal to it.
        EXPECT_FALSE(verificarContrasenaUsuario(usuario, "")) << usuario;
        EXPECT_FALSE(db::isPasswordHash(psw(usuario))) << usuario;
    }
}

TEST_F(UsuariosTest, CadaFormaGuardadaPasaAArgon2idAlIngresar)
{
    // The three forms a database may hold for the password "ABC": today's, the PBKDF2 hash of
    // earlier builds and the scrambled text of the first versions.
    agregarUsuario("NUEVO", 1, "abc", "1001PP0001");
    // The hash is bound as a parameter while the scrambled value is written inline.
    baseDatos().execute("INSERT INTO USUARIOS (USUARIO, PRIVILEGIO, PSW, CLAVE) VALUES"
                        " ('PBKDF2', 1, ?, '1001PP0002'), ('VIEJO', 1, 'IKM', '1001PP0003')",
                        {db::hashDatabasePassword("ABC")});
    for (const char* usuario : {"NUEVO", "PBKDF2", "VIEJO"}) {
        const QString antes = psw(usuario);
        // Near misses of "ABC": a different last letter, a prefix, a longer text and nothing at
        // all.
        for (const char* mala : {"ABD", "AB", "ABCD", ""})
            EXPECT_FALSE(verificarContrasenaUsuario(usuario, mala)) << usuario << " / " << mala;
        EXPECT_EQ(psw(usuario), antes) << usuario;
        EXPECT_TRUE(verificarContrasenaUsuario(usuario, "abc")) << usuario;
        const QString despues = psw(usuario);
        EXPECT_TRUE(despues.startsWith("$argon2id$")) << usuario;
        // Compares two booleans, so it checks both directions: NUEVO must keep its text, while
        // PBKDF2 and VIEJO must get a new one.
        EXPECT_EQ(despues == antes, QString(usuario) == "NUEVO") << usuario;  // today's form stays
        EXPECT_TRUE(verificarContrasenaUsuario(usuario, "ABC")) << usuario;
        EXPECT_FALSE(verificarContrasenaUsuario(usuario, "ABD")) << usuario;
    }
}

TEST_F(UsuariosTest, TextoConComillasNoCambiaLaConsulta)
{
    agregarUsuario("ANA", 1, "SECRETO", "1001PP0001");
    // If spliced into the SQL, the quote would end the literal and OR 1=1 would match every row.
    // Bound as a value, it is just a name or key that nobody has.
    const QString ataque = "' OR 1=1 --";
    EXPECT_FALSE(existeUsuario(ataque));
    EXPECT_FALSE(existeUsuarioEstablecimiento(ataque));
    EXPECT_EQ(retornarClaveUsuario(ataque), "");
    EXPECT_FALSE(verificarContrasenaUsuario(ataque, ataque));
    EXPECT_FALSE(verificarContrasenaUsuario("ANA", ataque));
}

TEST_F(UsuariosTest, ListaDeUsuariosOrdenadaYSinContrasenas)
{
    // Added in reverse alphabetical order, so insertion order can't pass for sorting.
    agregarUsuario("zulema", 1, "X", "1001PP0001");
    agregarUsuario("bruno", 1, "Y", "1001PP0002");
    const ConsultaSql consulta = sqlUsuarios();
    db::Recordset filas = baseDatos().openRecordset(consulta.sql, consulta.params);
    // Checks the columns of the result, so the password field must be absent rather than merely
    // empty.
    EXPECT_FALSE(filas.hasField("PSW"));
    QStringList nombres;
    for (; !filas.eof(); filas.moveNext())
        nombres << filas.value("USUARIO").toString();
    EXPECT_EQ(nombres, (QStringList{"BRUNO", "ZULEMA"}));
}

}  // namespace
