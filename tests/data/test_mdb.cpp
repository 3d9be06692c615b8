#include "core/VersionPrograma.h"
#include "session/mod_Vantora.h"
#include "data/Mdb.h"
#include "support/ProgramaTemporal.h"
#include "support/ScriptedDialogService.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using ui::MessageIcon;

namespace {
const char* kTablas =
    "CREATE TABLE SECCIONES (ID_SECCION LONG NOT NULL, ANIO_LECTIVO SHORT NOT NULL, CLAVE TEXT(10) COLLATE NOCASE NOT NULL,"
    " NOMBRE TEXT(50) COLLATE NOCASE, CONSTRAINT PrimaryKey PRIMARY KEY (ID_SECCION, ANIO_LECTIVO, CLAVE));"
    "CREATE TABLE BIBLIOTECA (CLAVE TEXT(10) COLLATE NOCASE, LIBROS LONG);";
}

TEST(Conexion, BaseFaltanteMuestraElMensajeYNoCreaArchivo)
{
    ProgramaTemporal programa;
    ScriptedDialogService dialogos;
    dialogos.answer();
    EXPECT_FALSE(Main());
    ASSERT_EQ(dialogos.boxes().size(), 1);
    EXPECT_EQ(dialogos.boxes()[0].title, "Base de datos");
    EXPECT_EQ(dialogos.boxes()[0].icon, MessageIcon::Information);
    EXPECT_EQ(dialogos.boxes()[0].text, "La base de datos no se encuentra en esta carpeta.");
    EXPECT_FALSE(estaBaseAbierta());
    EXPECT_FALSE(QFile::exists(programa.rutaBase()));
}

TEST(Conexion, BaseRetenidaPorOtroProceso)
{
    ProgramaTemporal programa;
    programa.crearBase();
    QProcess shell;
    shell.start("sqlite3", {programa.rutaBase()});
    ASSERT_TRUE(shell.waitForStarted());
    shell.write("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT 'listo';\n");
    ASSERT_TRUE(shell.waitForReadyRead(5000));

    ScriptedDialogService dialogos;
    dialogos.answer();
    conectarBase();
    EXPECT_FALSE(estaBaseAbierta());
    EXPECT_EQ(dialogos.texts(), QStringList{"La base de datos se encuentra abierta por otra aplicación."});
    shell.closeWriteChannel();
    shell.waitForFinished();
}

TEST(Conexion, OtroErrorMuestraNumeroYDescripcion)
{
    ProgramaTemporal programa;
    auto base = db::Database::create(programa.rutaBase(), "otra clave");
    base->close();
    ScriptedDialogService dialogos;
    dialogos.answer();
    conectarBase();
    EXPECT_FALSE(estaBaseAbierta());
    EXPECT_EQ(dialogos.texts(), QStringList{"3031: No es una contraseña válida."});
}

TEST(Conexion, SegundaInstanciaSeRechazaSinTocarLaBase)
{
    ProgramaTemporal programa;
    programa.crearBase(kTablas, "50SP08");
    ScriptedDialogService dialogos;
    Main();  // first copy: opens the database
    ASSERT_TRUE(estaBaseAbierta());
    cerrarBase();

    // A second copy (the lock is still held by the first) says so and opens nothing.
    QFile::remove(programa.rutaBase());
    dialogos.answer();
    EXPECT_FALSE(Main());
    EXPECT_EQ(dialogos.texts(), QStringList{"Vantora 5.0 esta en uso"});
    EXPECT_EQ(dialogos.boxes()[0].title, "INFORMACIÓN!!!");
    EXPECT_FALSE(estaBaseAbierta());
    EXPECT_FALSE(QFile::exists(programa.rutaBase()));

    // Once the first copy ends, a new start takes the lock again.
    liberarInstancia();
    dialogos.answer();
    Main();
    EXPECT_EQ(dialogos.texts().last(), "La base de datos no se encuentra en esta carpeta.");
}

TEST(Conexion, NombreDeBaseSinDistinguirMayusculas)
{
    ProgramaTemporal programa;
    auto base = db::Database::create(programa.carpeta() + "Base de datos1.mdb", retornarClaveBase());
    base->close();
    conectarBase();
    EXPECT_TRUE(estaBaseAbierta());
    EXPECT_TRUE(retornarRutaBase().endsWith("/Base de datos1.mdb"));
    EXPECT_EQ(retornarConexion(), ";uid=admin;PWD=" + retornarClaveBase());
    EXPECT_TRUE(retornarCarpetaBase().endsWith('/'));
}

TEST(VersionBase, CompuertaDeVersion)
{
    struct Caso {
        const char* nombre;
        QString sql;
        QString version;       // "" = no property
        bool resultado;
        bool lanza;
        QString versionFinal;  // "" = still no property
    } casos[] = {
        {"actual", kTablas, "50SP08", true, false, "50SP08"},
        {"service pack viejo", kTablas, "50SP4", false, false, "50SP4"},
        {"sin propiedad", kTablas, "", false, false, ""},
        {"sin BIBLIOTECA", "CREATE TABLE SECCIONES (X LONG);", "50SP08", false, false, "40"},
        {"sin BIBLIOTECA ni propiedad", "CREATE TABLE SECCIONES (X LONG);", "", false, true, ""},
        {"biblioteca en minusculas", "CREATE TABLE biblioteca (X LONG);", "50", false, false, "40"},
    };
    for (const Caso& c : casos) {
        ProgramaTemporal programa;
        programa.crearBase(c.sql, c.version);
        programa.conectar();
        ASSERT_TRUE(estaBaseAbierta()) << c.nombre;
        if (c.lanza) {
            EXPECT_THROW(verificarVersionBase(), db::DbError) << c.nombre;
        } else {
            EXPECT_EQ(verificarVersionBase(), c.resultado) << c.nombre;
        }
        EXPECT_EQ(retornarVersionBase().toString(), c.versionFinal) << c.nombre;
        EXPECT_EQ(retornarVersionBase().isValid(), !c.versionFinal.isEmpty()) << c.nombre;
    }
}

TEST(Ayudantes, OperacionesGenericas)
{
    ProgramaTemporal programa;
    programa.crearBase(kTablas, "50SP08");
    programa.conectar();
    EXPECT_EQ(retornarMayorId("ID_SECCION", "SECCIONES"), 0);
    EXPECT_EQ(contarRegistros("SECCIONES"), 0);
    EXPECT_TRUE(existeTabla("BIBLIOTECA"));
    EXPECT_FALSE(existeTabla("biblioteca"));

    insertarRegistros("SECCIONES", "(ID_SECCION, ANIO_LECTIVO, CLAVE, NOMBRE) VALUES (1, 2026, ?, ?)",
                      {"1234PP0005", "D'ANGELO"});
    insertarRegistros("SECCIONES", "(ID_SECCION, ANIO_LECTIVO, CLAVE) VALUES (7, 2026, '1234PP0005')");
    // A row that breaks the key is skipped without an error, as without fail-on-error.
    insertarRegistros("SECCIONES", "(ID_SECCION, ANIO_LECTIVO, CLAVE) VALUES (7, 2026, '1234pp0005')");
    EXPECT_EQ(contarRegistros("SELECT * FROM SECCIONES WHERE CLAVE = ?", {"1234PP0005"}), 2);
    EXPECT_EQ(retornarMayorId("ID_SECCION", "SECCIONES"), 7);
    EXPECT_EQ(retornarMayorId("ID_SECCION", "SECCIONES", "ID_SECCION < ?", {5}), 1);
    EXPECT_TRUE(existenRegistros("SECCIONES", "WHERE NOMBRE = ?", {"d'angelo"}));
    EXPECT_FALSE(existenRegistros("SECCIONES", "WHERE ANIO_LECTIVO = 1999"));
    actualizarRegistros("SECCIONES", "SET NOMBRE = 'B'", "WHERE ID_SECCION = 7");
    borrarRegistros("SECCIONES", "WHERE ID_SECCION = ?", {1});
    EXPECT_EQ(contarRegistros("SELECT * FROM SECCIONES;"), 1);
    EXPECT_THROW(insertarRegistros("NO_EXISTE", "VALUES (1)"), db::DbError);

    EXPECT_EQ(retornarTipoCampo("SECCIONES", "anio_lectivo").toString(), "dbInteger");
    EXPECT_EQ(retornarTipoCampo("SECCIONES", "CLAVE").toString(), "dbText");
    EXPECT_EQ(retornarTipoCampo("SECCIONES", "ID_SECCION").toString(), "dbLong");
    EXPECT_FALSE(retornarTipoCampo("SECCIONES", "NADA").isValid());
    EXPECT_FALSE(retornarTipoCampo("NADA", "NADA").isValid());
    EXPECT_EQ(retornarNombreTipoDao(23).toString(), "dbTimeStamp");
    EXPECT_FALSE(retornarNombreTipoDao(13).isValid());
    EXPECT_FALSE(retornarNombreTipoDao(24).isValid());

    iniciarTransaccion();
    borrarRegistros("SECCIONES", "");
    deshacerTransaccion();
    EXPECT_EQ(contarRegistros("SECCIONES"), 1);

    compactarBase();
    EXPECT_TRUE(estaBaseAbierta());
    EXPECT_EQ(contarRegistros("SECCIONES"), 1);
}
