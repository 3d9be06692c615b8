#include "platform/ui/PaintThreads.h"

#include <QThreadPool>

namespace ui {

void paintFillsOnOneWorker()
{
    // The pool is the global one: the program's own threads are not its.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

}  // namespace ui
