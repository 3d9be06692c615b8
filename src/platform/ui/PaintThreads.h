#pragma once

namespace ui {

// Qt's raster painter splits a fill of 96 lines or more (a grid's scroll bar, a frame) into
// pieces for the application's thread pool, waking as many of its threads as there are pieces
// and waiting for them all. For the program's windows the wake-ups cost more than they save:
// one worker takes the pieces in turn. Needs the application object.
void paintFillsOnOneWorker();

}  // namespace ui
