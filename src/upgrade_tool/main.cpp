/*
 * Starts the Qt application in Argentine Spanish and hands the program folder and the upgrade
 * steps to the Inicial window, which runs under the event loop once it has loaded.
 */
#include "upgrade_tool/Inicial.h"
#include "upgrade_tool/Mod50.h"

#include "platform/shell/FreedMemory.h"
#include "platform/ui/PaintThreads.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zelmo5");
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    QTranslator traductor;
    // QLocale() is the default set just above, so that call must come first; without a translation
    // file the program goes on with Qt's untranslated texts.
    if (traductor.load(QLocale(), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&traductor);

    // What an upgrade freed goes back to the system once the program waits again.
    shell::returnFreedMemoryWhenIdle();
    ui::paintFillsOnOneWorker();

    Inicial ventana(QCoreApplication::applicationDirPath(), pasosZelmo());
    if (!ventana.cargar())
        return 1;
    ventana.show();
    return app.exec();
}
