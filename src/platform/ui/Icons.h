#pragma once

#include <QIcon>
#include <QString>

class QAbstractButton;
class QWidget;

namespace ui {

// The pictures of the program's buttons: one SVG file each, of one style and drawn at any
// size, built into the program (":/Iconos").

// Where the pictures are read from; tests point it elsewhere.
void setIconFolder(const QString& folder);
QString iconFolder();

// The picture `name` ("alumnos" reads "alumnos.svg"). A picture that is missing, or that
// cannot be drawn because Qt's SVG support is not installed, raises error 53 naming it.
QIcon loadIcon(const QString& name);

// Marks the button to show the picture `name` once applyIcons runs on its window, so that a
// window builds its controls first and reads its pictures in one step that may fail.
void setIconName(QAbstractButton* button, const QString& name);
// Gives every marked button inside `window` its picture; raises as loadIcon.
void applyIcons(QWidget* window);

// Asks the style once for its question picture (the help buttons'), which reads the desktop's
// icon theme the first time: called while a window waits for the user, so that the first
// window with a help button does not read it.
void readIconTheme();

}  // namespace ui
