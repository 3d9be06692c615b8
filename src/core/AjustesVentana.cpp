/*
 * Collects caption, visibility and state settings in a list and later applies them to a window's
 * controls by objectName. Each setter appends one entry and returns the same object, so calls can
 * be chained. Applying goes through the list twice, first to check the names and then to change
 * the controls.
 */
#include "core/AjustesVentana.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>
#include <stdexcept>

namespace {

void ponerTexto(QObject* control, const QString& texto)
{
    // The first type that fits decides the setter; a control of another kind keeps its text.
    if (auto* etiqueta = qobject_cast<QLabel*>(control))
        etiqueta->setText(texto);
    else if (auto* boton = qobject_cast<QAbstractButton*>(control))
        boton->setText(texto);
    else if (auto* grupo = qobject_cast<QGroupBox*>(control))
        grupo->setTitle(texto);
    else if (auto* accion = qobject_cast<QAction*>(control))
        accion->setText(texto);
}

// The action or widget of that name in the window, nullptr when it has none.
QObject* control(QWidget& ventana, const QString& nombre)
{
    // Actions are not widgets, so they need a search of their own; an action wins over a widget of
    // the same name.
    if (auto* accion = ventana.findChild<QAction*>(nombre))
        return accion;
    return ventana.findChild<QWidget*>(nombre);
}

}  // namespace

AjustesVentana& AjustesVentana::texto(const QString& control, const QString& valor)
{
    // Two calls for one control make two entries, and the later one prevails because they are
    // applied in order.
    ajustes_.append({control, valor, std::nullopt, std::nullopt});
    return *this;
}

AjustesVentana& AjustesVentana::visible(const QString& control, bool valor)
{
    ajustes_.append({control, std::nullopt, valor, std::nullopt});
    return *this;
}

AjustesVentana& AjustesVentana::habilitado(const QString& control, bool valor)
{
    ajustes_.append({control, std::nullopt, std::nullopt, valor});
    return *this;
}

void aplicarAjustes(QWidget* ventana, const AjustesVentana& ajustes)
{
    if (!ventana)
        return;
    // Every name is checked before any is applied, so a wrong one cannot leave the window half
    // set.
    for (const AjusteControl& a : ajustes) {
        if (a.nombre != ventana->objectName() && !control(*ventana, a.nombre))
            throw std::logic_error(QStringLiteral("La ventana %1 no tiene el control %2")
                                       .arg(ventana->objectName(), a.nombre)
                                       .toStdString());
    }
    for (const AjusteControl& a : ajustes) {
        // For the window itself only the caption is used, as its title.
        if (a.nombre == ventana->objectName()) {
            if (a.texto)
                ventana->setWindowTitle(*a.texto);
            continue;
        }
        QObject* c = control(*ventana, a.nombre);
        if (a.texto)
            ponerTexto(c, *a.texto);
        if (auto* accion = qobject_cast<QAction*>(c)) {
            if (a.visible)
                accion->setVisible(*a.visible);
            if (a.habilitado)
                accion->setEnabled(*a.habilitado);
        } else if (auto* widget = qobject_cast<QWidget*>(c)) {
            if (a.visible)
                widget->setVisible(*a.visible);
            if (a.habilitado)
                widget->setEnabled(*a.habilitado);
        }
    }
}
