#include "platform/ui/KeyHooks.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Every test executable runs inside a QApplication so widgets and dialogs can be built offscreen,
// its boxes holding one line as the program's do. Its settings live in a folder of its own: the
// executables run in parallel, and the user's own settings are none of their business.
int main(int argc, char** argv)
{
    const QTemporaryDir ajustes;
    if (!ajustes.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(ajustes.path()));
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ui::keepLineEditsOnOneLine();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
