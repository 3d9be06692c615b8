#pragma once

#include <functional>

class QWidget;

namespace ui {

// Enter or Return pressed in `scope` (a window or any widget inside it) moves the focus to
// the next control, as Tab would. A focused push button is pressed instead.
// The hook lives as long as `scope`.
void installEnterAsTab(QWidget* scope);

// Character code in, character code out; 0 discards the key.
using KeyFilter = std::function<int(int)>;

// Every character typed into `widget` goes through `filter` first: a 0 discards it, another
// code is typed instead of it. Backspace (8) and Enter (13) are offered to the filter too.
// Tab, Escape, Delete and shortcuts (Ctrl, Alt, Meta) are not: they keep moving the focus,
// closing the window and editing as usual. The hook lives as long as `widget`.
void installKeyFilter(QWidget* widget, KeyFilter filter);

}  // namespace ui
