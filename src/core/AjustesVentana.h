#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

class QWidget;

// What the opener of a window sets on it before it shows: the captions, visibility and state of
// its controls, found by objectName. The window's own name sets its title. Members of the
// establishment hand these to the window opener, so they never touch another layer's window.
struct AjusteControl {
    QString nombre;
    std::optional<QString> texto;
    std::optional<bool> visible;
    std::optional<bool> habilitado;
};
using AjustesVentana = QList<AjusteControl>;
Q_DECLARE_METATYPE(AjustesVentana)

// Applies each setting to the control of that name (a label, button, group box, action or any
// widget for visibility and state). A name the window lacks is passed over on purpose: one list
// serves windows that show different subsets of the controls.
void aplicarAjustes(QWidget* ventana, const AjustesVentana& ajustes);
