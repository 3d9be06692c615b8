#include "core/ModuleMensajes.h"
#include "core/VersionPrograma.h"
#include "platform/db/DbError.h"
#include "session/mod_Vantora.h"
#include "data/Mdb.h"
#include "data/consultasEstablecimiento.h"
#include "platform/db/DatabaseCopy.h"
#include "platform/db/SkippingWrites.h"
#include "support/OtroProceso.h"
#include "support/Permisos.h"
#include "support/ProgramaTemporal.h"
#include "support/ScriptedDialogService.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QProcess>
#include <QTest>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <sqlite3.h>
#include <thread>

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
    EXPECT_EQ(dialogos.boxes()[0].title, db::kDatabaseBoxTitle);
    EXPECT_EQ(dialogos.boxes()[0].icon, MessageIcon::Information);
    EXPECT_EQ(dialogos.boxes()[0].text, db::kDatabaseNotInFolder);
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

    EXPECT_EQ(conectarBase(), db::kDatabaseInUse);
    EXPECT_FALSE(estaBaseAbierta());
    shell.closeWriteChannel();
    shell.waitForFinished();
}

// While the program holds its database no other process reads or writes it: an outside
// tool is told "database is locked", a second copy of the program and Zelmo5 refuse it with
// their own message. The second opening skips the integrity check through the stored stamp;
// both write that stamp, which must not let go of the file.
TEST(Conexion, OtroProcesoNoLeeNiEscribeLaBaseAbierta)
{
    ProgramaTemporal programa;
    programa.crearBase(kTablas, "50SP08");
    const QString escribir = "BEGIN IMMEDIATE; CREATE TABLE AJENA (a); COMMIT;";
    const QString leer = "SELECT count(*) FROM sqlite_master;";
    const QStringList rechazo{db::kDatabaseInUse};
    for (const char* apertura : {"primera", "con el sello guardado"}) {
        SCOPED_TRACE(apertura);
        conectarBase();
        ASSERT_TRUE(estaBaseAbierta());
        for (const QString& sql : {escribir, leer}) {
            const QString respuesta = sqliteDesdeOtroProceso(programa.rutaBase(), sql);
            EXPECT_TRUE(respuesta.contains("database is locked")) << sql.toStdString() << ": " << respuesta.toStdString();
        }
        {
            OtroProceso otroPrograma("programa", programa.carpeta());
            EXPECT_FALSE(otroPrograma.abierta());
            EXPECT_EQ(otroPrograma.mensajes(), rechazo);
        }
        {
            OtroProceso zelmo("zelmo", programa.carpeta());
            EXPECT_FALSE(zelmo.abierta());
            EXPECT_EQ(zelmo.mensajes(), rechazo);
        }
        EXPECT_FALSE(baseDatos().tableExists("AJENA"));
        cerrarBase();
    }
    EXPECT_EQ(sqliteDesdeOtroProceso(programa.rutaBase(), leer).trimmed().toInt(),
              db::Database::openReadOnly(programa.rutaBase(), retornarConexion())
                  ->scalar("SELECT count(*) FROM sqlite_master")
                  .toInt())
        << "closed, the file is free again";
}

// The settings file keeps the database's stamp (and may keep its password): owner-only,
// whatever the umask.
TEST(Conexion, ArchivoDeAjustesSoloDelUsuario)
{
    UmaskFija umask(022);
    ProgramaTemporal programa;
    programa.crearBase(kTablas, "50SP08");
    const QString ajustes =
        QSettings(QSettings::IniFormat, QSettings::UserScope, "Vantora", "Vantora50").fileName();
    QFile(ajustes).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                  QFileDevice::ReadOther);
    conectarBase();
    ASSERT_TRUE(estaBaseAbierta());
    EXPECT_EQ(modo(ajustes), 0600);
    EXPECT_EQ(modo(QFileInfo(ajustes).absolutePath()), 0700);
    cerrarBase();
    EXPECT_EQ(modo(ajustes), 0600);
}

// The working folders of an export or import cut short hold copies of the school's data:
// the next start removes them.
TEST(Conexion, ElInicioBorraLoQueDejoUnaOperacionInterrumpida)
{
    ProgramaTemporal programa;
    programa.crearBase(kTablas, "50SP08");
    const QStringList restos{"Export/V50_RESGUARDO_0660001_20260301.MDB", "Export/V50_RESGUARDO_0660001_20260301.ZIP",
                             "Import/V50_RESGUARDO_0660001_20260301.mdb", "Import/copia.db",
                             "Import/copia-Ab12Cd/copia.db"};
    for (const QString& resto : restos) {
        QDir().mkpath(QFileInfo(programa.carpeta() + resto).absolutePath());
        QFile f(programa.carpeta() + resto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("datos");
    }
    QFile otro(programa.carpeta() + "Reportes/auditoria.txt");
    QDir().mkpath(programa.carpeta() + "Reportes");
    ASSERT_TRUE(otro.open(QIODevice::WriteOnly));
    otro.close();
    ScriptedDialogService dialogos;
    ASSERT_TRUE(Main());
    EXPECT_TRUE(estaBaseAbierta());
    EXPECT_FALSE(QFileInfo::exists(programa.carpeta() + "Export"));
    EXPECT_FALSE(QFileInfo::exists(programa.carpeta() + "Import"));
    EXPECT_TRUE(QFileInfo::exists(programa.carpeta() + "Reportes/auditoria.txt")) << "the user's reports stay";
}

TEST(Conexion, OtroErrorMuestraNumeroYDescripcion)
{
    ProgramaTemporal programa;
    auto base = db::Database::create(programa.rutaBase(), "otra clave");
    base->close();
    EXPECT_EQ(conectarBase(), "3031: No es una contraseña válida.");
    EXPECT_FALSE(estaBaseAbierta());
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
    EXPECT_EQ(dialogos.boxes()[0].title, kTituloInformacion);
    EXPECT_FALSE(estaBaseAbierta());
    EXPECT_FALSE(QFile::exists(programa.rutaBase()));

    // Once the first copy ends, a new start takes the lock again.
    liberarInstancia();
    dialogos.answer();
    Main();
    EXPECT_EQ(dialogos.texts().last(), db::kDatabaseNotInFolder);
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
    insertarRegistros("SECCIONES", "(ID_SECCION, ANIO_LECTIVO, CLAVE) VALUES (7, 2026, ?)", {"1234PP0005"});
    EXPECT_EQ(contarRegistros("SELECT * FROM SECCIONES WHERE CLAVE = ?", {"1234PP0005"}), 2);
    EXPECT_EQ(retornarMayorId("ID_SECCION", "SECCIONES"), 7);
    EXPECT_EQ(retornarMayorId("ID_SECCION", "SECCIONES", "ID_SECCION < ?", {5}), 1);
    EXPECT_TRUE(existenRegistros("SECCIONES", "WHERE NOMBRE = ?", {"d'angelo"}));
    EXPECT_FALSE(existenRegistros("SECCIONES", "WHERE ANIO_LECTIVO = 1999"));
    actualizarRegistros("SECCIONES", "SET NOMBRE = ?", "WHERE ID_SECCION = 7", {"B"});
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

// A save never passes a row over: a key broken by an insert or an update raises 3022 with the
// engine's text, and the save's transaction leaves nothing behind.
TEST(Ayudantes, ClaveRepetidaSeRechazaYNadaQuedaEscrito)
{
    ProgramaTemporal programa;
    programa.crearBase(kTablas, "50SP08");
    programa.conectar();
    insertarRegistros("SECCIONES", "(ID_SECCION, ANIO_LECTIVO, CLAVE, NOMBRE) VALUES (1, 2026, ?, ?)", {"1234PP0005", "A"});
    insertarRegistros("SECCIONES", "(ID_SECCION, ANIO_LECTIVO, CLAVE, NOMBRE) VALUES (2, 2026, ?, ?)", {"1234PP0005", "B"});
    const std::function<void()> casos[] = {
        [] { insertarRegistros("SECCIONES", "(ID_SECCION, ANIO_LECTIVO, CLAVE) VALUES (1, 2026, ?)", {"1234pp0005"}); },
        [] { actualizarRegistros("SECCIONES", "SET ID_SECCION = 1", "WHERE ID_SECCION = 2"); },
        [] { ejecutarSentencia(baseDatos(), "UPDATE SECCIONES SET ID_SECCION = 2 WHERE ID_SECCION = 1"); },
    };
    for (const auto& caso : casos) {
        iniciarTransaccion();
        actualizarRegistros("SECCIONES", "SET NOMBRE = ?", "WHERE ID_SECCION = 1", {"CAMBIADO"});
        try {
            caso();
            ADD_FAILURE() << "sin error";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.text(), "3022: Los cambios solicitados en la tabla no se realizaron porque crearían valores "
                                "duplicados en el índice, clave principal o relación.");
        }
        deshacerTransaccion();
        EXPECT_EQ(contarRegistros("SELECT * FROM SECCIONES WHERE ID_SECCION = 1 AND NOMBRE = ?", {"A"}), 1);
        EXPECT_EQ(contarRegistros("SELECT * FROM SECCIONES WHERE ID_SECCION = 2 AND NOMBRE = ?", {"B"}), 1);
        EXPECT_EQ(contarRegistros("SECCIONES"), 2);
    }
    // The bulk copy that is meant to pass rows over says so by its name.
    db::executeSkippingViolations(baseDatos(), "INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE) "
                                               "VALUES (2, 2026, '1234PP0005'), (3, 2026, '1234PP0005')");
    EXPECT_EQ(contarRegistros("SECCIONES"), 3);
}

// Names and conditions that reach the SQL text: only the table's own columns and the program's
// fixed texts (values bound) get through; anything else is refused before it runs.
TEST(Ayudantes, NombresYCondicionesAjenosSeRechazanSinEjecutarNada)
{
    ProgramaTemporal programa;
    programa.crearBase(kTablas, "50SP08");
    programa.conectar();
    insertarRegistros("SECCIONES", "(ID_SECCION, ANIO_LECTIVO, CLAVE, NOMBRE) VALUES (1, 2026, ?, ?)",
                      {"1234PP0005", "A"});
    EXPECT_FALSE(existeRegistro("SECCIONES", "NOMBRE", "zzz", "=", false));
    EXPECT_TRUE(existeRegistro("[SECCIONES]", "nombre", "a", "=", false));

    struct Caso {
        const char* intento;
        std::function<void()> llamada;
        int numero;
    } casos[] = {
        {"columna inventada", [] { existeRegistro("SECCIONES", "1=1 OR NOMBRE", "zzz", "=", false); }, 3265},
        {"columna de otra tabla", [] { existeRegistro("SECCIONES", "LIBROS", 1, "=", true); }, 3265},
        {"mayor id de una expresión", [] { retornarMayorId("ID_SECCION) FROM SECCIONES --", "SECCIONES"); }, 3265},
        {"tabla inventada", [] { retornarMayorId("ID_SECCION", "SECCIONES WHERE 1=1"); }, 3078},
        {"borrar en otra tabla", [] { borrarRegistros("SECCIONES; DELETE FROM BIBLIOTECA", ""); }, 3078},
        {"contar con comentario", [] { contarRegistros("SELECT * FROM SECCIONES -- x"); }, 3075},
        {"condición con texto pegado", [] { existenRegistros("SECCIONES", "WHERE NOMBRE = 'A' OR 'x'='x'"); }, 3075},
        {"condición con comillas dobles", [] { existenRegistros("SECCIONES", "WHERE NOMBRE = \"A\""); }, 3075},
        {"segunda sentencia", [] { borrarRegistros("SECCIONES", "WHERE ID_SECCION = 9; DELETE FROM SECCIONES"); }, 3075},
        {"comentario de bloque", [] { actualizarRegistros("SECCIONES", "SET NOMBRE = ? /*", "*/", {"X"}); }, 3075},
        {"origen con texto pegado", [] { existenRegistros("SECCIONES WHERE NOMBRE = 'A' --", ""); }, 3075},
        {"mayor id con texto pegado", [] { retornarMayorId("ID_SECCION", "SECCIONES", "CLAVE = '' OR 1=1"); }, 3075},
    };
    for (const Caso& c : casos) {
        try {
            c.llamada();
            ADD_FAILURE() << c.intento << ": no se rechazó";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.number(), c.numero) << c.intento << ": " << e.text().toStdString();
        }
    }
    EXPECT_EQ(baseDatos().scalar("SELECT NOMBRE FROM SECCIONES").toString(), "A");
    EXPECT_EQ(contarRegistros("SECCIONES"), 1);

    // The message names the column; the caller's own fixed texts with bound values still run.
    try {
        existeRegistro("SECCIONES", "1=1 OR NOMBRE", "zzz", "=", false);
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.text(), "3265: Elemento no encontrado en esta colección: la tabla 'SECCIONES' no tiene el campo "
                            "'1=1 OR NOMBRE'.");
    }
    EXPECT_TRUE(existenRegistros("SECCIONES LEFT JOIN BIBLIOTECA ON SECCIONES.CLAVE = BIBLIOTECA.CLAVE",
                                 "WHERE SECCIONES.NOMBRE LIKE ? AND SECCIONES.ID_SECCION <> 0", {"a%"}));
}

// Make-table statements run by the program keep the types of their source columns.
TEST(Ayudantes, TablaCreadaPorConsultaConservaLosTiposDeSusCampos)
{
    ProgramaTemporal programa;
    programa.crearBase("CREATE TABLE ALUMNO (NRO_DOC TEXT(50) COLLATE NOCASE, APELLIDO TEXT(50) COLLATE NOCASE,"
                       " FECHA_NAC DATETIME, REPITE BIT);"
                       "INSERT INTO ALUMNO VALUES ('1', 'PÉREZ', '2015-04-01', 0);",
                       "50SP08");
    programa.conectar();
    baseDatos().createQueryDef("Rpt_Prueba", "-- Make-table: CREATE TABLE Rpt_Alumnos AS SELECT\n"
                                             "CREATE TABLE Rpt_Alumnos AS SELECT APELLIDO, FECHA_NAC, REPITE"
                                             " FROM ALUMNO WHERE NRO_DOC = :nro");
    baseDatos().runQueryDef("Rpt_Prueba", {{"nro", "1"}});
    EXPECT_EQ(retornarTipoCampo("Rpt_Alumnos", "APELLIDO").toString(), "dbText");
    EXPECT_EQ(retornarTipoCampo("Rpt_Alumnos", "FECHA_NAC").toString(), "dbDate");
    EXPECT_EQ(retornarTipoCampo("Rpt_Alumnos", "REPITE").toString(), "dbBoolean");
    EXPECT_TRUE(existenRegistros("Rpt_Alumnos", "WHERE APELLIDO = ?", {"pÉrez"}));
}

namespace {

// A database whose file is damaged half-way through, never checked by this program.
void crearBaseDanada(ProgramaTemporal& programa)
{
    programa.crearBase("CREATE TABLE RELLENO (TEXTO TEXT(200));"
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                       " INSERT INTO RELLENO SELECT printf('%0150d', i) FROM n;",
                       "50SP08");
    QFile f(programa.rutaBase());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(f.size() / 2);
    f.write(QByteArray(4096, '\x5A'));
}

QByteArray contenidoDe(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString selloGuardado()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "Vantora", "Vantora50")
        .value("base/verificada")
        .toString();
}

// Deletes the top-level windows `quitar` picks. A window takes with it the windows it owns (its
// combo boxes' lists): the list taken before still names them, so each is reached through a guard.
void quitarVentanas(const std::function<bool(QWidget*)>& quitar)
{
    QList<QPointer<QWidget>> ventanas;
    for (QWidget* w : QApplication::topLevelWidgets())
        ventanas << w;
    for (const QPointer<QWidget>& w : ventanas)
        if (w && quitar(w))
            delete w.data();
}

// Login windows earlier tests left open would take part in the check: they go.
QWidgetList quitarVentanasAnteriores()
{
    quitarVentanas([](QWidget* w) { return w->inherits("F_CLAVE"); });
    return QApplication::topLevelWidgets();
}

// The login window Main showed.
QPointer<QWidget> ventanaDeIngreso(const QWidgetList& antes)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("F_CLAVE") && w->isVisible() && !antes.contains(w))
            return w;
    return nullptr;
}

// Runs the events until the box is shown (the check runs once the login window is painted).
void esperarCaja(const ScriptedDialogService& dialogos)
{
    QElapsedTimer reloj;
    reloj.start();
    while (dialogos.boxes().isEmpty() && reloj.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Holds the check that runs behind the login window until opened: the engine's progress callback,
// which the check calls as it reads, waits there on any thread but the test's own.
class PuertaDeLaVerificacion {
public:
    explicit PuertaDeLaVerificacion(db::Database& base) : base_(base.handle())
    {
        sqlite3_progress_handler(base_, 1000, &PuertaDeLaVerificacion::pasar, this);
    }
    ~PuertaDeLaVerificacion()
    {
        abrir();
        if (estaBaseAbierta() && baseDatos().handle() == base_)
            sqlite3_progress_handler(base_, 0, nullptr, nullptr);
    }
    void abrir()
    {
        {
            std::lock_guard<std::mutex> cerrojo(mutex_);
            abierta_ = true;
        }
        abrirse_.notify_all();
    }
    // Runs the events until the check has reached the gate.
    bool esperarLaVerificacion() const
    {
        QElapsedTimer reloj;
        reloj.start();
        while (!detenida_ && reloj.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return detenida_;
    }

private:
    static int pasar(void* dato)
    {
        auto* puerta = static_cast<PuertaDeLaVerificacion*>(dato);
        if (std::this_thread::get_id() == puerta->principal_)
            return 0;
        std::unique_lock<std::mutex> cerrojo(puerta->mutex_);
        puerta->detenida_ = true;
        puerta->abrirse_.wait(cerrojo, [puerta] { return puerta->abierta_; });
        return 0;
    }

    sqlite3* base_;
    const std::thread::id principal_ = std::this_thread::get_id();
    std::mutex mutex_;
    std::condition_variable abrirse_;
    bool abierta_ = false;
    std::atomic<bool> detenida_ = false;
};

// Runs the events until the check the start left for later has been taken.
void esperarFinDeLaVerificacion()
{
    QElapsedTimer reloj;
    reloj.start();
    while (verificacionBasePendiente() && reloj.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

// A changed file is checked once the login window shows; damaged, the window goes, the box says
// what and the file is closed as it was, not marked as checked.
TEST(Conexion, BaseDanadaSeRechazaConNumeroYDescripcion)
{
    ProgramaTemporal programa;
    crearBaseDanada(programa);
    const QByteArray contenido = contenidoDe(programa.rutaBase());
    const QString sello = db::Database::fileStamp(programa.rutaBase());
    ScriptedDialogService dialogos;
    dialogos.answer();
    const QWidgetList antes = quitarVentanasAnteriores();
    ASSERT_TRUE(Main());
    const QPointer<QWidget> ingreso = ventanaDeIngreso(antes);
    ASSERT_FALSE(ingreso.isNull());
    esperarCaja(dialogos);
    ASSERT_EQ(dialogos.boxes().size(), 1);
    EXPECT_EQ(dialogos.boxes()[0].title, db::kDatabaseBoxTitle);
    EXPECT_TRUE(dialogos.boxes()[0].text.startsWith("3049: La base de datos está dañada (el control de integridad"))
        << dialogos.boxes()[0].text.toStdString();
    EXPECT_FALSE(estaBaseAbierta());
    EXPECT_TRUE(ingreso.isNull() || !ingreso->isVisible());
    EXPECT_NE(selloGuardado(), sello);
    EXPECT_EQ(contenidoDe(programa.rutaBase()), contenido) << "nothing written to a damaged file";
}

// Nothing the login window does reaches the file before its check: a login tried before the
// window was painted runs the check first.
TEST(Conexion, ElIngresoEsperaLaVerificacionDeLaBase)
{
    ProgramaTemporal programa;
    crearBaseDanada(programa);
    ScriptedDialogService dialogos;
    dialogos.answer();
    const QWidgetList antes = quitarVentanasAnteriores();
    ASSERT_TRUE(Main());
    QWidget* ingreso = ventanaDeIngreso(antes);
    ASSERT_NE(ingreso, nullptr);
    ingreso->findChild<QPushButton*>("BTN_INICIAR")->click();
    EXPECT_FALSE(estaBaseAbierta()) << "checked at the click";
    esperarCaja(dialogos);
    ASSERT_EQ(dialogos.boxes().size(), 1);
    EXPECT_TRUE(dialogos.boxes()[0].text.startsWith("3049: ")) << dialogos.boxes()[0].text.toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A sound changed file opens without waiting for its check, and is marked as checked once the
// window shows; closed unchecked, it is not marked.
TEST(Conexion, LaBaseCambiadaSeVerificaTrasMostrarseElIngreso)
{
    ProgramaTemporal programa;
    programa.copiarBaseCompleta();
    const QString sello = db::Database::fileStamp(programa.rutaBase());
    ScriptedDialogService dialogos;
    const QWidgetList antes = quitarVentanasAnteriores();
    const auto cerrarVentanas = [&] {
        quitarVentanas([&](QWidget* w) { return !antes.contains(w) && !w->parentWidget(); });
    };
    ASSERT_TRUE(Main());
    EXPECT_NE(selloGuardado(), sello) << "not checked before the window shows";
    cerrarBase();
    EXPECT_NE(selloGuardado(), sello) << "closed before its check";
    cerrarVentanas();
    liberarInstancia();

    ASSERT_TRUE(Main());
    QElapsedTimer reloj;
    reloj.start();
    while (estaBaseAbierta() && selloGuardado() != db::openFileStamp(baseDatos()) && reloj.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(estaBaseAbierta());
    EXPECT_EQ(selloGuardado(), db::openFileStamp(baseDatos()));
    EXPECT_TRUE(dialogos.boxes().isEmpty());
    cerrarVentanas();
}

// A changed file is checked behind the login window: while the check runs, the users are listed
// and the window takes what is typed; the file is marked as checked only once the check ends,
// and what was chosen and typed meanwhile stays.
TEST(Conexion, LaVentanaDeIngresoAtiendeMientrasSeVerificaLaBase)
{
    ProgramaTemporal programa;
    programa.copiarBaseCompleta();
    db::Database::open(programa.rutaBase(), ";uid=admin;PWD=" + retornarClaveBase())
        ->execute("INSERT INTO USUARIOS (USUARIO, PRIVILEGIO, PSW, CLAVE) VALUES ('DIRECTOR', 1, 'X', '1002PP0015')");
    const QString selloAnterior = selloGuardado();
    ScriptedDialogService dialogos;
    const QWidgetList antes = quitarVentanasAnteriores();
    ASSERT_TRUE(Main());
    PuertaDeLaVerificacion puerta(baseDatos());
    const QPointer<QWidget> ingreso = ventanaDeIngreso(antes);
    ASSERT_FALSE(ingreso.isNull());
    ASSERT_TRUE(puerta.esperarLaVerificacion());

    auto* usuarios = ingreso->findChild<QComboBox*>("DBCUsuarios");
    auto* contrasena = ingreso->findChild<QLineEdit*>("TX_PASSWORD");
    ASSERT_EQ(usuarios->findText("DIRECTOR"), 0);
    usuarios->setCurrentIndex(0);
    contrasena->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), "clave");
    EXPECT_EQ(contrasena->text(), "clave");
    EXPECT_TRUE(dialogos.boxes().isEmpty());
    EXPECT_TRUE(verificacionBasePendiente());
    EXPECT_EQ(selloGuardado(), selloAnterior) << "not marked as checked before the check ends";

    puerta.abrir();
    esperarFinDeLaVerificacion();
    ASSERT_TRUE(estaBaseAbierta());
    EXPECT_EQ(selloGuardado(), db::openFileStamp(baseDatos()));
    EXPECT_EQ(usuarios->currentText(), "DIRECTOR");
    EXPECT_EQ(contrasena->text(), "clave");
    EXPECT_TRUE(dialogos.boxes().isEmpty());
    quitarVentanas([&](QWidget* w) { return !antes.contains(w) && !w->parentWidget(); });
}

// A login tried while the check runs waits for its finding: on a damaged file no session starts,
// nothing is written and the box says why.
TEST(Conexion, ElIngresoDuranteLaVerificacionEsperaSuHallazgo)
{
    ProgramaTemporal programa;
    crearBaseDanada(programa);
    const QByteArray contenido = contenidoDe(programa.rutaBase());
    ScriptedDialogService dialogos;
    dialogos.answer();
    const QWidgetList antes = quitarVentanasAnteriores();
    ASSERT_TRUE(Main());
    PuertaDeLaVerificacion puerta(baseDatos());
    QWidget* ingreso = ventanaDeIngreso(antes);
    ASSERT_NE(ingreso, nullptr);
    ASSERT_TRUE(puerta.esperarLaVerificacion());
    EXPECT_TRUE(dialogos.boxes().isEmpty());

    // Let go, the check ends on its thread; the click comes before the window hears of it.
    puerta.abrir();
    ingreso->findChild<QPushButton*>("BTN_INICIAR")->click();
    EXPECT_FALSE(estaBaseAbierta());
    esperarCaja(dialogos);
    ASSERT_EQ(dialogos.boxes().size(), 1);
    EXPECT_EQ(dialogos.boxes()[0].title, db::kDatabaseBoxTitle);
    EXPECT_TRUE(dialogos.boxes()[0].text.startsWith("3049: La base de datos está dañada (el control de integridad"))
        << dialogos.boxes()[0].text.toStdString();
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_NE(w->objectName(), "F_MENU_PPAL");
    EXPECT_EQ(contenidoDe(programa.rutaBase()), contenido) << "nothing written to a damaged file";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
