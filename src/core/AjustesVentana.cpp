#include "core/AjustesVentana.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace {

void ponerTexto(QObject* control, const QString& texto)
{
    if (auto* etiqueta = qobject_cast<QLabel*>(control))
        etiqueta->setText(texto);
    else if (auto* boton = qobject_cast<QAbstractButton*>(control))
        boton->setText(texto);
    else if (auto* grupo = qobject_cast<QGroupBox*>(control))
        grupo->setTitle(texto);
    else if (auto* accion = qobject_cast<QAction*>(control))
        accion->setText(texto);
}

}  // namespace

void aplicarAjustes(QWidget* ventana, const AjustesVentana& ajustes)
{
    if (!ventana)
        return;
    for (const AjusteControl& a : ajustes) {
        if (a.nombre == ventana->objectName()) {
            if (a.texto)
                ventana->setWindowTitle(*a.texto);
            continue;
        }
        if (auto* accion = ventana->findChild<QAction*>(a.nombre)) {
            if (a.texto)
                ponerTexto(accion, *a.texto);
            if (a.visible)
                accion->setVisible(*a.visible);
            if (a.habilitado)
                accion->setEnabled(*a.habilitado);
        } else if (auto* control = ventana->findChild<QWidget*>(a.nombre)) {
            if (a.texto)
                ponerTexto(control, *a.texto);
            if (a.visible)
                control->setVisible(*a.visible);
            if (a.habilitado)
                control->setEnabled(*a.habilitado);
        }
    }
}
