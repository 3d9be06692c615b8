// A second process for the tests that need one. It opens a program folder's database as
// Vantora50 ("programa <folder>") or Zelmo5 ("zelmo <folder>", "zelmo-respaldo <folder>":
// and takes its copy) does, prints each message shown, one a line, then "abierta" or
// "cerrada", and holds the file until its input ends.
#include "core/Contexto.h"
#include "data/Mdb.h"
#include "platform/ui/DialogService.h"
#include "upgrade_tool/ModBDUpdate.h"

#include <QApplication>
#include <cstdio>
#include <memory>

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

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString modo = QString::fromLocal8Bit(argv[1]);
    const QString carpeta = QString::fromLocal8Bit(argv[2]);
    Mensajes mensajes;
    ui::DialogService::setInstance(&mensajes);
    bool abierta = false;
    std::unique_ptr<BasesHerramienta> zelmo;
    if (modo == "programa") {
        contexto().carpetaProgramaFija = carpeta;
        conectarBase();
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
