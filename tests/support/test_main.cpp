#include "platform/ui/KeyHooks.h"
#include "support/CarpetasPropias.h"

#include <QApplication>
#include <gtest/gtest.h>

// Every test executable runs inside a QApplication so widgets and dialogs can be built offscreen,
// its boxes holding one line as the program's do. Its home, data, settings, cache, runtime and
// temporary folders are its own: the executables run in parallel, and the user's folders are none
// of their business.
int main(int argc, char** argv)
{
    const CarpetasPropias carpetas;
    if (!carpetas.valida())
        return 1;
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ui::keepLineEditsOnOneLine();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
