// A second process for the tests that need one. It opens a program folder's database as
// Vantora50 ("programa <folder>") or Zelmo5 ("zelmo <folder>", "zelmo-respaldo <folder>":
// and takes its copy) does, prints each message shown, one a line, then "abierta" or
// "cerrada", and holds the file until its input ends.
//
// "actualizar <folder> [<cut>]" runs Zelmo5's whole upgrade and compaction of the folder's
// database and kills itself at the cut: "avance <n>" at the n-th progress line of the upgrade,
// "compactacion <µs>" that long after the compaction began, "operacion <n>" before the n-th
// sync, truncation or removal of a file by the engine. Uncut, it prints "avances <n>",
// "operaciones <n>" (and those made before the upgrade's first step, "copia <n>", and by the
// end of its transaction, "confirmada <n>"), "compactacion <µs it took>" and "terminada" (or
// "fallida").
#include "data/Contexto.h"
#include "data/Mdb.h"
#include "platform/ui/DialogService.h"
#include "session/mod_Vantora.h"
#include "support/DiscoVigilado.h"
#include "upgrade_tool/Mod50.h"
#include "upgrade_tool/ModBDUpdate.h"
#include "upgrade_tool/Modificador.h"

#include <QApplication>
#include <QElapsedTimer>
#include <csignal>
#include <cstdio>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {

class Mensajes : public ui::DialogService {
public:
    ui::MessageResult showMessage(ui::MessageIcon, const QString&, const QString& text, ui::MessageButtons) override
    {
        std::printf("%s\n", text.toUtf8().constData());
        return ui::MessageResult::Ok;
    }
    QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    int runModal(QDialog&) override { return 0; }
};

// The upgrade run to its end or to the cut; the process's exit code.
int actualizar(const QString& carpeta, const QString& corte, qint64 valor)
{
    int avances = 0;
    int operaciones = 0, copia = 0, confirmada = 0;
    bool bien = false;
    DiscoVigilado disco([&](DiscoVigilado::Cambio cambio) {
        if (cambio != DiscoVigilado::Cambio::escritura && ++operaciones == valor && corte == "operacion")
            ::raise(SIGKILL);
        return 0;
    });
    {
        BasesHerramienta bases(carpeta);
        Modificador m(bases, pasosZelmo());
        QObject::connect(&m, &Modificador::Avance, [&](const QString&) {
            if (++avances == valor && corte == "avance")
                ::raise(SIGKILL);
            // The first line is the copy's; the second, the first step's.
            if (avances == 2)
                copia = operaciones;
        });
        m.Iniciar();
        confirmada = operaciones;
        bien = !m.error();
        if (bien) {
            if (corte == "compactacion")
                std::thread([valor] {
                    ::usleep(static_cast<useconds_t>(valor));
                    ::raise(SIGKILL);
                }).detach();
            QElapsedTimer reloj;
            reloj.start();
            bien = bases.repararYCompactarBase();
            std::printf("compactacion %lld\n", static_cast<long long>(reloj.nsecsElapsed() / 1000));
        }
    }
    std::printf("avances %d\noperaciones %d\ncopia %d\nconfirmada %d\n%s\n", avances, operaciones, copia, confirmada,
                bien ? "terminada" : "fallida");
    return bien ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3 && argc != 5)
        return 2;
    const QString modo = QString::fromLocal8Bit(argv[1]);
    const QString carpeta = QString::fromLocal8Bit(argv[2]);
    Mensajes mensajes;
    ui::DialogService::setInstance(&mensajes);
    if (modo == "actualizar") {
        const int codigo = actualizar(carpeta, argc == 5 ? QString::fromLocal8Bit(argv[3]) : QString(),
                                      argc == 5 ? QByteArray(argv[4]).toLongLong() : 0);
        ui::DialogService::setInstance(nullptr);
        return codigo;
    }
    bool abierta = false;
    std::unique_ptr<BasesHerramienta> zelmo;
    if (modo == "programa") {
        contexto().carpetaProgramaFija = carpeta;
        const QString problema = conectarBase();
        if (!problema.isEmpty())
            mostrarErrorBase(problema);
        abierta = estaBaseAbierta();
    } else {
        zelmo = std::make_unique<BasesHerramienta>(carpeta);
        abierta = zelmo->estaBaseAbierta();
        if (abierta && modo == "zelmo-respaldo")
            zelmo->respaldar();
    }
    std::printf("%s\n", abierta ? "abierta" : "cerrada");
    std::fflush(stdout);
    if (abierta)
        while (std::fgetc(stdin) != EOF) {
        }
    cerrarBase();
    zelmo.reset();
    ui::DialogService::setInstance(nullptr);
    return 0;
}
