#pragma once

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QString;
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
// closing the window and editing as usual. Text that reaches a line edit (or an editable
// combo's) another way, pasted, dropped or composed through an input method, goes through
// the filter too, character by character, once it is on one line (keepLineEditsOnOneLine);
// a mask's own separators are kept. The hook lives as long as `widget`.
void installKeyFilter(QWidget* widget, KeyFilter filter);

// Every line edit of the application (boxes, editable combos, grid editors) holds one line of
// what a person types: a line break or a tab that an edit brings (a paste, a drop) becomes a
// blank, and an edit that brings a character no one types (db::isUntypeable: a control
// character, a direction override) is refused whole, in a box titled untypeableTitle() that
// says untypeableRefusal(). Installed once, on the application, at start.
void keepLineEditsOnOneLine();
QString untypeableTitle();
// `character`: the one refused, shown with its escape (\u{202E} for a right-to-left override).
QString untypeableRefusal(const QString& character);

// Enter or Return pressed in `box` presses `button` (the password box starts the login), also
// inside a scope that moves on with Enter. The hook lives as long as `box`.
void installEnterPresses(QWidget* box, QPushButton* button);

// A click or the focus in the masked box while it is empty puts the caret at its first place,
// so that what is typed next fills the mask from the start. Installing it twice does nothing more.
void installCaretAtStartWhenEmpty(QLineEdit* box);

// Letters typed on the combo, closed or with its list open, choose the first entry whose shown
// text begins with them, ignoring case and accents ("vil" finds "VILLA MARÍA"; ñ stays ñ).
// Letters typed in quick succession add up; one that matches nothing starts a new search.
// With nothing chosen, the first Down in the open list chooses its first entry.
// Installing it twice on one combo does nothing more.
void installTypeAhead(QComboBox* combo);
// The form in which typed and listed texts are compared: upper case, without accents but ñ.
QString searchForm(const QString& text);

}  // namespace ui
