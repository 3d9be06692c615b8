#include "BasesDePrueba.h"

#include "platform/ui/DialogService.h"
#include "upgrade_tool/Modificador.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QSet>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Answers every box with OK, silently: the run below happens in a child process.
class DialogosMudos : public ui::DialogService {
public:
    ui::MessageResult showMessage(ui::MessageIcon, const QString&, const QString&, ui::MessageButtons) override
    {
        return ui::MessageResult::Ok;
    }
    QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    int runModal(QDialog&) override { return 0; }
};

// An upgrade long enough to be cut at many points: a big table made and filled, then the
// compaction that rewrites the whole file.
[[noreturn]] void actualizarEnHijo(const QString& carpeta)
{
    ::alarm(120);  // a child that hangs ends by itself
    DialogosMudos mudos;
    ui::DialogService::setInstance(&mudos);
    PasosActualizacion pasos;
    pasos.actualizador50 = [](Modificador& m) {
        m.esquemaBD().crearTablaBD("GRANDE", "ID", 10, 0, true);
        m.esquemaBD().agregarCampoBD("GRANDE", "TEXTO", 11, 0, true);
        m.bases().baseDatos().execute(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000) "
            "INSERT INTO GRANDE SELECT i, printf('%0200d', i) FROM n");
        m.esquemaBD().crearIndiceBD("GRANDE", "Texto", {"TEXTO"});
        m.bases().baseDatos().execute("DELETE FROM GRANDE WHERE ID % 2 = 0");
    };
    bool bien = false;
    {
        BasesHerramienta bases(carpeta);
        Modificador m(bases, pasos);
        m.Iniciar();
        bien = !m.error() && bases.repararYCompactarBase();
    }
    ::_exit(bien ? 0 : 1);
}

pid_t lanzar(const QString& carpeta)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        actualizarEnHijo(carpeta);
    return pid;
}

}  // namespace

// Killed at any moment of the upgrade or of the compaction, the next start finds either the
// old database or the upgraded one, whole.
TEST(Interrupcion, MatarLaHerramientaDejaLaBaseViejaOLaNueva)
{
    // One run to its end measures how long the kills may wait.
    qint64 duracion = 0;
    {
        CarpetaHerramienta carpeta(kEsquemaMinimo, "50SP4");
        QElapsedTimer reloj;
        reloj.start();
        const pid_t pid = lanzar(carpeta.carpeta());
        int estado = 0;
        ASSERT_EQ(::waitpid(pid, &estado, 0), pid);
        ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
        duracion = reloj.elapsed();
    }
    QSet<QString> vistas;
    const int cortes = 12;
    for (int i = 0; i < cortes; ++i) {
        CarpetaHerramienta carpeta(kEsquemaMinimo, "50SP4");
        const qint64 espera = duracion * (i + 1) / (cortes + 1) * 1000;  // microseconds
        const pid_t pid = lanzar(carpeta.carpeta());
        ::usleep(static_cast<useconds_t>(espera));
        ::kill(pid, SIGKILL);
        int estado = 0;
        ::waitpid(pid, &estado, 0);

        SCOPED_TRACE(i);
        ASSERT_TRUE(QFile::exists(carpeta.rutaBase()));
        std::unique_ptr<db::Database> base;
        ASSERT_NO_THROW(base = db::Database::open(carpeta.rutaBase(), ";PWD=" + esquema::claveBaseConfigurada()));
        EXPECT_TRUE(base->integrityCheck().isEmpty());
        const QString version = db::toText(base->property("VantoraVersion"));
        vistas << version;
        if (version == "50SP4") {
            EXPECT_FALSE(base->tableExists("GRANDE"));
        } else {
            EXPECT_EQ(version, "50SP08");
            EXPECT_EQ(base->scalar("SELECT COUNT(*) FROM GRANDE").toInt(), 30000);
        }
        EXPECT_EQ(base->scalar("SELECT APELLIDO FROM ALUMNO").toString(), "PEREZ");
    }
    EXPECT_TRUE(vistas.contains("50SP4"));
}
