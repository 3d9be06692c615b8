#pragma once

#include <QString>
#include <functional>
#include <span>

class QBoxLayout;
class QWidget;

// The authority's web pages that the picture links of the login and main windows open. The
// addresses are settings of the program kept in this one table.
struct EnlaceWeb {
    const char* nombre;     // objectName of the picture link
    const char* texto;      // its caption and tooltip
    const char* imagen;     // its picture (ui::loadIcon)
    const char* direccion;
};

std::span<const EnlaceWeb> enlacesWeb();
// The address of the link of that name; "" for a name the table lacks.
QString direccionEnlace(const QString& nombre);

// The description of the program that its version information carries; the about box and
// the planning-department link show it.
QString comentariosPrograma();

// Runs what a click asks for, reporting its errors as the window does.
using EjecutarAccion = std::function<void(const std::function<void()>&)>;
// Adds to `capa` the picture links of the table and "PicManual", which opens the user's
// manual; each runs its click through `ejecutar`. The window's ui::applyIcons draws them.
void agregarEnlaces(QBoxLayout* capa, QWidget* padre, const EjecutarAccion& ejecutar);
