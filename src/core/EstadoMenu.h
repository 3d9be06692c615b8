#pragma once

#include <QList>
#include <QString>
#include <span>

class QWidget;

// The main window's menus as designed: the twelve menus, their commands in order and the
// twelve picture buttons that pop them up. The branch's menu rules start from this state.

struct MenuPrincipal {
    const char* nombre;  // objectName of the menu
    const char* titulo;
};

struct ComandoMenu {
    const char* nombre;  // objectName of the action
    int menu;            // index in menusPrincipales(); -1: a command of the menu bar itself
    const char* texto;
    bool visible;        // at design time
    bool habilitado;     // at design time
    bool separadorDespues;
};

struct BotonMenu {
    const char* texto;
    int menu;              // the menu it pops up; -1: the personnel button, which only warns
    const char* etiqueta;  // objectName of its caption, when the menu rules rename it
};

std::span<const MenuPrincipal> menusPrincipales();
std::span<const ComandoMenu> comandosMenu();
std::span<const BotonMenu> botonesMenu();

// One entry of the window that the menu rules set: a command (visible, enabled, caption), a
// menu title or a caption label (the caption only).
struct EntradaMenu {
    QString nombre;
    bool visible = true;
    bool habilitado = true;
    QString texto;
};
using EstadoMenu = QList<EntradaMenu>;

// The entry as designed; an unknown name is an empty entry of that name.
EntradaMenu entradaDiseno(const QString& nombre);

// Sets each entry on the action, menu or label of that name in `ventana`. A name the window
// lacks is passed over: the rules describe the main window, and any other window has none
// of its entries.
void aplicarEstadoMenu(QWidget* ventana, const EstadoMenu& estado);
