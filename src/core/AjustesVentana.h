#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

class QWidget;

// One control's setting: its caption, visibility or state, each when set.
struct AjusteControl {
    QString nombre;
    std::optional<QString> texto;
    std::optional<bool> visible;
    std::optional<bool> habilitado;
};

// What the opener of a window sets on it before it shows: the captions, visibility and state of
// its controls, found by objectName. The window's own name sets its title. Members of the
// establishment hand these to the window opener, so they never touch another layer's window.
// Each kind of setting has its own setter, so a state is never taken for a visibility.
class AjustesVentana {
public:
    AjustesVentana& texto(const QString& control, const QString& valor);
    AjustesVentana& visible(const QString& control, bool valor);
    AjustesVentana& habilitado(const QString& control, bool valor);

    // The settings in the order they were given, as the window applies them.
    const QList<AjusteControl>& controles() const { return ajustes_; }
    bool isEmpty() const { return ajustes_.isEmpty(); }
    qsizetype size() const { return ajustes_.size(); }
    QList<AjusteControl>::const_iterator begin() const { return ajustes_.begin(); }
    QList<AjusteControl>::const_iterator end() const { return ajustes_.end(); }

private:
    QList<AjusteControl> ajustes_;
};
Q_DECLARE_METATYPE(AjustesVentana)

// Applies each setting to the control of that name (a label, button, group box, action or any
// widget for visibility and state). A name the window lacks is a mistake of the caller's and
// throws std::logic_error, before anything is applied.
void aplicarAjustes(QWidget* ventana, const AjustesVentana& ajustes);
