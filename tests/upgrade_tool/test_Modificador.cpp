#include "BasesDePrueba.h"

#include "esquema_bd/EsquemaBD.h"
#include "platform/db/DbError.h"
#include "platform/db/PasswordHash.h"
#include "support/OtroProceso.h"
#include "support/Permisos.h"
#include "support/ScriptedDialogService.h"
#include "upgrade_tool/Modificador.h"

#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// Steps that record their order and leave a mark in the database.
struct PasosRegistrados {
    QStringList orden;
    PasosActualizacion pasos()
    {
        auto paso = [this](const QString& nombre) {
            return [this, nombre](Modificador& m) {
                orden << nombre;
                m.esquemaBD().crearTablaBD("MARCA_" + nombre, "ID", 10, 0, true);
            };
        };
        PasosActualizacion p;
        p.actualizador40 = paso("40");
        p.actualizador41 = paso("41");
        p.pasoVacio = [this](Modificador&) { orden << "vacio"; };
        p.actualizador50 = paso("50");
        return p;
    }
};

// A disk that fills up: no file of this process grows past `bytes` while it lives.
class DiscoLleno {
public:
    explicit DiscoLleno(rlim_t bytes) : senal_(std::signal(SIGXFSZ, SIG_IGN))
    {
        ::getrlimit(RLIMIT_FSIZE, &anterior_);
        rlimit limite = anterior_;
        limite.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~DiscoLleno()
    {
        ::setrlimit(RLIMIT_FSIZE, &anterior_);
        std::signal(SIGXFSZ, senal_);
    }

private:
    rlimit anterior_{};
    void (*senal_)(int);
};

struct Despacho {
    const char* nombre;
    QString sql;
    QString version;
    QStringList pasos;
    int tarea;  // 0: no event
    QString textoTarea;
    QString versionDespues;
    QStringList mensajes;
    bool error;
};

const QString kConDias = kEsquemaMinimo + "CREATE TABLE TS_DIAS (ID SHORT);";

}  // namespace

TEST(Modificador, DespachoPorVersion)
{
    const QStringList todo50 = {"vacio", "vacio", "vacio", "50"};
    const QList<Despacho> casos = {
        {"40 sin BIBLIOTECA", kSinBiblioteca, "50SP4", QStringList{"40", "41"} + todo50, 7,
         "Ejecutando Actualizador40.....", "50SP08", {kBaseYaActualizada}, false},
        {"40 con BIBLIOTECA", kEsquemaMinimo, "40", QStringList{"40", "41"} + todo50, 7,
         "Ejecutando Actualizador40.....", "50SP08", {kBaseYaActualizada}, false},
        {"41", kEsquemaMinimo, "41", QStringList{"41"} + todo50, 4, "Ejecutando Actualizador41.....", "50SP08", {},
         false},
        {"50", kEsquemaMinimo, "50", todo50, 7, "Ejecutando Actualizador50.....", "50SP08", {}, false},
        {"50SP1", kEsquemaMinimo, "50SP1", {"vacio", "vacio", "50"}, 3, "Importando tablas.....", "50SP08", {}, false},
        {"50SP2", kEsquemaMinimo, "50SP2", {"vacio", "50"}, 3, "Importando tablas.....", "50SP08", {}, false},
        {"50SP4", kEsquemaMinimo, "50SP4", {"50"}, 3, "Importando tablas.....", "50SP08", {}, false},
        {"50SP08", kEsquemaMinimo, "50SP08", {}, 0, {}, "50SP08", {kBaseYaActualizada}, false},
        {"41 con TS_DIAS", kConDias, "41", {}, 0, {}, "41", {"La base de datos tiene la versión «41», que no se puede actualizar."}, true},
        {"versión desconocida", kEsquemaMinimo, "50sp4", {}, 0, {}, "50sp4",
         {"La base de datos tiene la versión «50sp4», que no se puede actualizar."}, true},
        {"sin versión", kEsquemaMinimo, "", {}, 0, {}, "",
         {"La base de datos tiene la versión «ninguna», que no se puede actualizar."}, true},
        // Any other database: said so, no step named, not even its version written.
        {"otra base", "CREATE TABLE Orders (OrderID LONG); CREATE TABLE ALUMNO (ID LONG);", "", {}, 0, {}, "",
         {kActualizacionFallida,
          "3343: El archivo no es una base de datos de este programa."},
         true},
    };
    UmaskFija umask(022);
    for (const Despacho& c : casos) {
        SCOPED_TRACE(c.nombre);
        CarpetaHerramienta carpeta(c.sql, c.version);
        ScriptedDialogService dialogos;
        dialogos.answer(c.mensajes.size(), ui::MessageResult::Ok);
        PasosRegistrados registro;
        QList<std::pair<int, QString>> tareas;
        {
            BasesHerramienta bases(carpeta.carpeta());
            Modificador m(bases, registro.pasos());
            QObject::connect(&m, &Modificador::Tarea, [&](int n, const QString& t) { tareas << std::pair{n, t}; });
            m.Iniciar();
            EXPECT_EQ(m.error(), c.error);
            EXPECT_EQ(db::toText(bases.baseDatos().property("VantoraVersion")), c.versionDespues);
            for (const QString paso : {"40", "41", "50"})
                EXPECT_EQ(bases.existeTabla("MARCA_" + paso), registro.orden.contains(paso));
        }
        EXPECT_EQ(registro.orden, c.pasos);
        if (c.tarea == 0)
            EXPECT_TRUE(tareas.isEmpty());
        else
            EXPECT_EQ(tareas, (QList<std::pair<int, QString>>{{c.tarea, c.textoTarea}}));
        EXPECT_EQ(dialogos.texts(), c.mensajes);
        // The copy stays after a successful upgrade, private to the user, and so is the
        // compacted database that took the file's place.
        EXPECT_EQ(modo(carpeta.rutaBase() + ".respaldo"), c.pasos.isEmpty() ? -1 : 0600);
        EXPECT_FALSE(QFileInfo::exists(carpeta.carpeta() + "mdb705.tmp"));
    }
}

TEST(Modificador, UnPasoQueFallaDejaElArchivoIdenticoConDosMensajes)
{
    for (const bool sinBiblioteca : {false, true}) {
        SCOPED_TRACE(sinBiblioteca ? "sin BIBLIOTECA" : "50");
        CarpetaHerramienta carpeta(sinBiblioteca ? kSinBiblioteca : kEsquemaMinimo, "50");
        const QByteArray antes = carpeta.bytesBase();
        ScriptedDialogService dialogos;
        dialogos.answer(2, ui::MessageResult::Ok);
        PasosRegistrados registro;
        PasosActualizacion pasos = registro.pasos();
        pasos.actualizador50 = [](Modificador& m) {
            m.esquemaBD().crearTablaBD("A_MEDIAS", "ID", 10, 0, true);
            m.bases().baseDatos().execute("INSERT INTO NO_EXISTE VALUES (1)");
        };
        bool error = false;
        {
            BasesHerramienta bases(carpeta.carpeta());
            Modificador m(bases, pasos);
            m.Iniciar();
            error = m.error();
            EXPECT_TRUE(bases.estaBaseAbierta()) << "reopened after the copy was put back";
        }
        EXPECT_TRUE(error);
        EXPECT_EQ(carpeta.bytesBase(), antes);
        ASSERT_EQ(dialogos.boxes().size(), 2);
        EXPECT_EQ(dialogos.boxes()[0].title, esquema::kTituloActualizacion);
        EXPECT_EQ(dialogos.boxes()[0].text, "La actualización de la base de datos no se pudo realizar\n\n"
                                             "La base de datos quedó como estaba antes de la actualización.");
        EXPECT_EQ(dialogos.boxes()[1].title, esquema::kTituloActualizador);
        EXPECT_TRUE(dialogos.boxes()[1].text.startsWith("3078: ")) << dialogos.boxes()[1].text.toStdString();
    }
}

// The databases cannot be opened (the reference is missing, the working database is damaged):
// nothing is done, the file stays byte for byte and no copy is taken; the opening says why,
// then the dispatcher fails with one message.
TEST(Modificador, BaseNoAbiertaUnSoloMensaje)
{
    const auto sinReferencia = [](CarpetaHerramienta& carpeta) { QFile::remove(carpeta.carpeta() + "bdUpdate.mdb"); };
    // The table's first page is overwritten; the password lives elsewhere and still reads.
    const auto danada = [](CarpetaHerramienta& carpeta) {
        qint64 pagina = 0, tamano = 0;
        {
            auto base = db::Database::open(carpeta.rutaBase(), ";PWD=" + esquema::claveBaseConfigurada());
            base->execute("CREATE TABLE RELLENO (ID LONG, TEXTO TEXT(200))");
            base->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
                          " INSERT INTO RELLENO SELECT i, printf('%0150d', i) FROM n");
            pagina = base->scalar("SELECT rootpage FROM sqlite_master WHERE name = 'RELLENO'").toLongLong();
            tamano = base->scalar("PRAGMA page_size").toLongLong();
        }
        QFile f(carpeta.rutaBase());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek((pagina - 1) * tamano));
        f.write(QByteArray(int(tamano), '\xA5'));
    };
    const struct {
        const char* nombre;
        std::function<void(CarpetaHerramienta&)> preparar;
        QString titulo;
        QString texto;
    } casos[] = {
        {"sin bdUpdate.mdb", sinReferencia, db::kDatabaseBoxTitle, db::kDatabaseNotInFolder},
        {"base dañada", danada, db::kDatabaseBoxTitle,
         "3049: La base de datos está dañada (el control de integridad encontró "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        CarpetaHerramienta carpeta(kEsquemaMinimo, "50");
        c.preparar(carpeta);
        const QByteArray antes = carpeta.bytesBase();
        ScriptedDialogService dialogos;
        dialogos.answer(2, ui::MessageResult::Ok);
        PasosRegistrados registro;
        {
            BasesHerramienta bases(carpeta.carpeta());
            Modificador m(bases, registro.pasos());
            m.Iniciar();
            EXPECT_TRUE(m.error());
        }
        EXPECT_TRUE(registro.orden.isEmpty());
        EXPECT_EQ(carpeta.bytesBase(), antes);
        EXPECT_FALSE(QFileInfo::exists(carpeta.rutaBase() + ".respaldo"));
        ASSERT_EQ(dialogos.boxes().size(), 2);
        EXPECT_EQ(dialogos.boxes()[0].title, c.titulo);
        EXPECT_TRUE(dialogos.boxes()[0].text.startsWith(c.texto)) << dialogos.boxes()[0].text.toStdString();
        EXPECT_EQ(dialogos.boxes()[1].text, kActualizacionFallida);
    }
}

TEST(Modificador, PasoSinConstruirNoTocaLaBase)
{
    CarpetaHerramienta carpeta(kSinBiblioteca, "50SP4");
    const QByteArray antes = carpeta.bytesBase();
    ScriptedDialogService dialogos;
    dialogos.answer();
    {
        BasesHerramienta bases(carpeta.carpeta());
        Modificador m(bases, PasosActualizacion{});
        m.Iniciar();
        EXPECT_TRUE(m.error());
    }
    EXPECT_EQ(dialogos.texts(), QStringList({"Actualizador40: no disponible en esta versión"}));
    EXPECT_EQ(carpeta.bytesBase(), antes);
    EXPECT_FALSE(QFile::exists(carpeta.rutaBase() + ".respaldo"));
}

TEST(BasesHerramienta, CompactacionFallidaRestauraLaCopia)
{
    CarpetaHerramienta carpeta(kEsquemaMinimo, "50");
    const QString antes = carpeta.volcadoBase();
    ASSERT_TRUE(antes.contains("INSERT INTO ALUMNO VALUES(1,'30111222','PEREZ');")) << antes.toStdString();
    ScriptedDialogService dialogos;
    dialogos.answer(2, ui::MessageResult::Ok);
    BasesHerramienta bases(carpeta.carpeta());
    bases.respaldar();
    // A change still open makes the compaction fail.
    bases.baseDatos().beginTransaction();
    bases.baseDatos().execute("DELETE FROM ALUMNO");
    EXPECT_FALSE(bases.repararYCompactarBase());
    ASSERT_EQ(dialogos.boxes().size(), 2);
    EXPECT_EQ(dialogos.boxes()[0].icon, ui::MessageIcon::None);
    EXPECT_EQ(dialogos.boxes()[0].title, "");
    EXPECT_TRUE(dialogos.boxes()[0].text.startsWith("3219: ")) << dialogos.boxes()[0].text.toStdString();
    EXPECT_EQ(dialogos.boxes()[1].text, "Se restauró la copia de la base de datos tomada antes de la actualización.");
    ASSERT_TRUE(bases.estaBaseAbierta());
    EXPECT_EQ(bases.baseDatos().scalar("SELECT COUNT(*) FROM ALUMNO").toInt(), 1);
    EXPECT_FALSE(QFileInfo::exists(carpeta.carpeta() + "mdb705.tmp"));
    bases.cerrarBasesDatos();
    EXPECT_EQ(carpeta.volcadoBase(), antes);
}

// The compaction writes the database anew beside it and puts it in its place: the same rows,
// no free page, private to the user, held by the tool, and nothing left beside it. A file of
// that name left by a stopped run is removed and does not stop it.
TEST(BasesHerramienta, LaCompactacionReemplazaLaBasePorSuCopiaCompacta)
{
    UmaskFija umask(022);
    CarpetaHerramienta carpeta(kEsquemaMinimo, "50");
    {
        auto base = db::Database::open(carpeta.rutaBase(), ";PWD=" + esquema::claveBaseConfigurada());
        base->execute("CREATE TABLE RELLENO (TEXTO LONGTEXT)");
        base->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                      "INSERT INTO RELLENO SELECT printf('%.3000c', 'x') FROM n");
        base->execute("DROP TABLE RELLENO");
        ASSERT_GT(base->scalar("PRAGMA freelist_count").toInt(), 200);
    }
    ::chmod(QFile::encodeName(carpeta.rutaBase()).constData(), 0644);
    const QString antes = carpeta.volcadoBase();
    const qint64 tamanoAntes = QFileInfo(carpeta.rutaBase()).size();
    const QString sobrante = carpeta.carpeta() + "mdb705.tmp";
    ScriptedDialogService dialogos;
    BasesHerramienta bases(carpeta.carpeta());
    ASSERT_TRUE(bases.estaBaseAbierta());
    QFile resto(sobrante);
    ASSERT_TRUE(resto.open(QIODevice::WriteOnly));
    resto.write("restos de una corrida detenida");
    resto.close();

    ASSERT_TRUE(bases.repararYCompactarBase());
    EXPECT_TRUE(dialogos.boxes().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(sobrante));
    EXPECT_EQ(modo(carpeta.rutaBase()), 0600);
    ASSERT_TRUE(bases.estaBaseAbierta());
    EXPECT_EQ(bases.baseDatos().scalar("PRAGMA freelist_count").toInt(), 0);
    EXPECT_EQ(bases.baseDatos().scalar("SELECT APELLIDO FROM ALUMNO").toString(), "PEREZ");
    // The reference is still there for the steps: open, and attached to the new file's connection.
    const QStringList tablasReferencia = bases.baseActualizacion().tableNames();
    ASSERT_FALSE(tablasReferencia.isEmpty());
    EXPECT_EQ(bases.baseDatos()
                  .scalar("SELECT count(*) FROM referencia.sqlite_master WHERE name = ?", {tablasReferencia.first()})
                  .toInt(),
              1);
    const QString respuesta = sqliteDesdeOtroProceso(carpeta.rutaBase(), "SELECT count(*) FROM ALUMNO;");
    EXPECT_TRUE(respuesta.contains("database is locked")) << respuesta.toStdString();
    bases.cerrarBasesDatos();
    EXPECT_LT(QFileInfo(carpeta.rutaBase()).size(), tamanoAntes / 4);
    EXPECT_EQ(carpeta.volcadoBase(), antes);
}

// While Zelmo5 copies its database, puts the copy back and compacts the file, no other
// process reads or writes it: the copy and the stamp go through the open connection.
TEST(BasesHerramienta, LaCopiaYSuReposicionRetienenLaBase)
{
    UmaskFija umask(022);
    CarpetaHerramienta carpeta(kEsquemaMinimo, "50");
    ScriptedDialogService dialogos;
    BasesHerramienta bases(carpeta.carpeta());
    ASSERT_TRUE(bases.estaBaseAbierta());
    const auto retenida = [&](const char* cuando) {
        SCOPED_TRACE(cuando);
        const QString respuesta =
            sqliteDesdeOtroProceso(carpeta.rutaBase(), "BEGIN IMMEDIATE; DELETE FROM ALUMNO; COMMIT;");
        EXPECT_TRUE(respuesta.contains("database is locked")) << respuesta.toStdString();
        OtroProceso programa("programa", carpeta.carpeta());
        EXPECT_FALSE(programa.abierta());
        EXPECT_EQ(programa.mensajes(), QStringList{db::kDatabaseInUse});
    };
    bases.respaldar();
    retenida("after the copy");
    EXPECT_EQ(modo(bases.rutaRespaldo()), 0600);
    EXPECT_FALSE(QFileInfo::exists(bases.rutaTemporalRespaldo()));

    bases.baseDatos().execute("DELETE FROM ALUMNO");
    ASSERT_TRUE(bases.restaurarRespaldo());
    EXPECT_EQ(bases.baseDatos().scalar("SELECT COUNT(*) FROM ALUMNO").toInt(), 1);
    retenida("after putting the copy back");
    ASSERT_TRUE(bases.repararYCompactarBase());
    retenida("after the compaction");
    EXPECT_TRUE(dialogos.boxes().isEmpty());
}

// The disk fills up while the copy is written: the upgrade stops before any change, says
// why, leaves no copy, and the database is not replaced by what was written.
TEST(Modificador, CopiaFallidaDetieneLaActualizacionAntesDeCambiarNada)
{
    CarpetaHerramienta carpeta(kEsquemaMinimo, "50");
    {
        // Small pages: the whole file fits in a write buffer, so only a checked flush or
        // sync can see that the disk is full.
        auto base = db::Database::open(carpeta.rutaBase(), ";PWD=" + esquema::claveBaseConfigurada());
        base->execute("PRAGMA page_size = 512");
        base->execute("VACUUM");
    }
    const QByteArray antes = carpeta.bytesBase();
    ASSERT_GT(antes.size(), 2048);
    ASSERT_LT(antes.size(), 16384);
    ScriptedDialogService dialogos;
    dialogos.answer(2, ui::MessageResult::Ok);
    PasosRegistrados registro;
    {
        BasesHerramienta bases(carpeta.carpeta());
        Modificador m(bases, registro.pasos());
        {
            DiscoLleno disco(2048);
            m.Iniciar();
        }
        EXPECT_TRUE(m.error());
    }
    EXPECT_TRUE(registro.orden.isEmpty());
    EXPECT_EQ(carpeta.bytesBase(), antes);
    EXPECT_FALSE(QFileInfo::exists(carpeta.rutaBase() + ".respaldo"));
    EXPECT_FALSE(QFileInfo::exists(carpeta.rutaBase() + ".respaldo.tmp"));
    ASSERT_EQ(dialogos.texts().size(), 2);
    EXPECT_EQ(dialogos.texts()[0], kActualizacionFallida);
    EXPECT_TRUE(dialogos.texts()[1].startsWith("3043: No se pudo copiar la base de datos en ")) << dialogos.texts()[1].toStdString();
}

// A run stopped while copying or compacting left its temporary file: the next opening
// removes it, and makes a kept copy of an older build private.
TEST(BasesHerramienta, AlAbrirBorraLoQueDejoUnaCorridaDetenida)
{
    UmaskFija umask(022);
    CarpetaHerramienta carpeta(kEsquemaMinimo, "50");
    for (const QString& resto :
         {carpeta.rutaBase() + ".respaldo.tmp", carpeta.rutaBase() + ".respaldo", carpeta.carpeta() + "mdb705.tmp"}) {
        QFile f(resto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(carpeta.bytesBase());
    }
    ASSERT_EQ(modo(carpeta.rutaBase() + ".respaldo"), 0644);
    ScriptedDialogService dialogos;
    BasesHerramienta bases(carpeta.carpeta());
    ASSERT_TRUE(bases.estaBaseAbierta());
    EXPECT_FALSE(QFileInfo::exists(carpeta.rutaBase() + ".respaldo.tmp"));
    EXPECT_FALSE(QFileInfo::exists(carpeta.carpeta() + "mdb705.tmp"));
    EXPECT_EQ(modo(carpeta.rutaBase() + ".respaldo"), 0600);
}

// A copy an earlier build kept beside the database with the users' passwords in the form that
// gives them back is hashed by the next run, one with nothing to upgrade too; each user logs
// in with it as before, and it stays the copy it was.
TEST(BasesHerramienta, UnaCopiaAnteriorQuedaSinClavesQueSeDevuelvan)
{
    CarpetaVersion carpeta("50SP4");
    const QString respaldo = carpeta.rutaBase() + ".respaldo";
    const QString anterior = carpeta.carpeta() + "copia anterior";
    ASSERT_TRUE(QFile::copy(carpeta.rutaBase(), anterior));
    EXPECT_EQ(carpeta.actualizar(0), QStringList());
    ASSERT_TRUE(QFile::remove(respaldo));
    ASSERT_TRUE(QFile::rename(anterior, respaldo));
    EXPECT_EQ(carpeta.actualizar(1), QStringList({kBaseYaActualizada}));
    QFile archivo(respaldo);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    EXPECT_FALSE(archivo.readAll().contains("[NM]Qa]"));
    EXPECT_EQ(modo(respaldo), 0600);
    auto copia = db::Database::openReadOnly(respaldo, ";PWD=" + esquema::claveBaseConfigurada());
    EXPECT_TRUE(db::verifyPassword("SECRETO", copia->scalar("SELECT PSW FROM USUARIOS WHERE USUARIO = 'DIRECTOR'").toString()));
    EXPECT_EQ(db::toText(copia->property("VantoraVersion")), "50SP4");
}

namespace {

// A school's file of version "50SP4" whose student table lost its key and whose inscriptions
// lost an index; `repetida` also repeats a student.
CarpetaVersion escuelaSinClaves(bool repetida)
{
    return CarpetaVersion("50SP4", [repetida](db::Database& base) {
        // Renamed the old way, so that the stored queries keep naming ALUMNO.
        base.execute("PRAGMA legacy_alter_table = ON");
        base.execute("ALTER TABLE ALUMNO RENAME TO ALUMNO_VIEJO");
        base.execute("PRAGMA legacy_alter_table = OFF");
        base.execute("CREATE TABLE ALUMNO AS SELECT * FROM ALUMNO_VIEJO");
        base.execute("DROP TABLE ALUMNO_VIEJO");
        if (repetida)
            base.execute("INSERT INTO ALUMNO SELECT * FROM ALUMNO WHERE NRO_DOC = '40111222'");
        base.dropIndex("idxInscripcionesAlumno");
    });
}

}  // namespace

// The upgrade ends with every key and index of the program's schema; rows that break one
// refuse it, naming table and key, and the file stays as it was.
TEST(Modificador, LaActualizacionTerminaConLasClavesDelEsquema)
{
    {
        CarpetaVersion carpeta = escuelaSinClaves(false);
        bool error = true;
        EXPECT_EQ(carpeta.actualizar(0, &error), QStringList());
        EXPECT_FALSE(error);
        auto base = db::Database::open(carpeta.rutaBase(), ";PWD=" + esquema::claveBaseConfigurada());
        EXPECT_EQ(base->primaryKey("ALUMNO"), QStringList({"TIPO_DOC", "NRO_DOC"}));
        EXPECT_EQ(base->scalar("SELECT sql FROM sqlite_master WHERE name = 'idxInscripcionesAlumno'").toString(),
                  "CREATE INDEX \"idxInscripcionesAlumno\" ON \"INSCRIPCIONES\" (\"TIPO_DOC\", \"NRO_DOC\")");
        EXPECT_EQ(base->scalar("SELECT count(*) FROM ALUMNO").toInt(), 2);
    }
    CarpetaVersion carpeta = escuelaSinClaves(true);
    const QByteArray antes = carpeta.bytesBase();
    bool error = false;
    EXPECT_EQ(carpeta.actualizar(2, &error),
              QStringList({"La actualización de la base de datos no se pudo realizar\n\nLa base de datos quedó como "
                           "estaba antes de la actualización.",
                           "3022: La tabla «ALUMNO» tiene filas que repiten su clave principal (TIPO_DOC, NRO_DOC): la "
                           "base de datos no se puede actualizar hasta corregirlas."}));
    EXPECT_TRUE(error);
    EXPECT_EQ(carpeta.bytesBase(), antes);
}
