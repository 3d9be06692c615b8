#include "session/mod_Vantora.h"
#include "data/Mdb.h"

#include "platform/shell/FreedMemory.h"
#include "platform/ui/KeyHooks.h"
#include "platform/ui/MnemonicClicks.h"
#include "platform/ui/PaintThreads.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vantora");
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));

    // Spanish captions for Qt's own dialogs (Sí/No, Aceptar...).
    QTranslator traductor;
    if (traductor.load(QLocale(), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&traductor);

    // What a listing or an export freed goes back to the system once the program waits again.
    shell::returnFreedMemoryWhenIdle();
    ui::paintFillsOnOneWorker();
    ui::clickMnemonicsAtOnce();
    ui::keepLineEditsOnOneLine();

    // A start that ends on an error (no usable database, a second copy) exits with 1.
    int resultado = 1;
    if (Main())
        resultado = app.exec();
    cerrarBase();
    liberarInstancia();
    return resultado;
}
