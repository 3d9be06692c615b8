#include "platform/ui/PaintThreads.h"

#include <QThreadPool>

namespace ui {

void paintFillsOnOneWorker()
{
    // Qt takes the fills to the global pool; the program starts its own threads apart from it.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

}  // namespace ui
