#pragma once

namespace ui {

// A button reached by its mnemonic (Alt+letter) or its shortcut is clicked at once: Qt shows it
// pressed and clicks it only after 100 ms, a wait added to every window opened from the keyboard.
// A checkable button takes the focus first, as Qt's own activation gives it. A shortcut shared
// by several buttons still only moves the focus, as in Qt. Needs the application object.
void clickMnemonicsAtOnce();

}  // namespace ui
