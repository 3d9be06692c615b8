/*
 * Tells whether a window's data differs from a remembered snapshot and asks about saving before it
 * is dropped. The snapshot is a list of "name=value" texts read from the controls, and a change is
 * any difference between the old list and a fresh one. The closing question goes through the
 * general one, which runs the save and answers whether the caller may go on.
 */
#include "core/CambiosVentana.h"

#include "core/AccionesVentana.h"
#include "core/ModuleMensajes.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

// The values a person can change, in the order the window made its controls. Read-only boxes
// only show, and editors inside a grid belong to the grid's own saving.
QStringList CambiosVentana::leer(const QWidget& ventana) const
{
    // Climbs from the control towards the window; an item view on the way means the control lives
    // inside a grid.
    const auto enGrilla = [&ventana](const QWidget* w) {
        for (const QWidget* p = w->parentWidget(); p && p != &ventana; p = p->parentWidget())
            if (qobject_cast<const QAbstractItemView*>(p))
                return true;
        return false;
    };
    QStringList valores;
    for (const QWidget* w : ventana.findChildren<QWidget*>()) {
        if (enGrilla(w) || ignorados_.contains(w))
            continue;
        if (const auto* caja = qobject_cast<const QLineEdit*>(w)) {
            if (!caja->isReadOnly())
                valores << caja->objectName() + '=' + caja->text();
        } else if (const auto* texto = qobject_cast<const QPlainTextEdit*>(w)) {
            if (!texto->isReadOnly())
                valores << texto->objectName() + '=' + texto->toPlainText();
        } else if (const auto* rico = qobject_cast<const QTextEdit*>(w)) {
            // Compared as plain text, so a change of formatting alone is not noticed.
            if (!rico->isReadOnly())
                valores << rico->objectName() + '=' + rico->toPlainText();
        } else if (const auto* lista = qobject_cast<const QComboBox*>(w)) {
            // Index and text both count, as in "2/Norte": entries with equal texts stay distinct,
            // and so does text typed into an editable list without choosing another entry.
            valores << lista->objectName() + '=' + QString::number(lista->currentIndex()) + '/' + lista->currentText();
        } else if (const auto* boton = qobject_cast<const QAbstractButton*>(w); boton && boton->isCheckable()) {
            valores << boton->objectName() + '=' + QString::number(boton->isChecked());
        }
    }
    return valores;
}

// Call this after ignorar and after boxes are locked or unlocked: a control that enters or leaves
// the list later counts as a change. Before the first call the remembered list is empty.
void CambiosVentana::recordar(const QWidget& ventana)
{
    recordado_ = leer(ventana);
}

bool CambiosVentana::hayCambios(const QWidget& ventana) const
{
    return leer(ventana) != recordado_;
}

bool puedeCerrar(bool hayCambios, const std::function<bool()>& guardar)
{
    return puedeDejarCambios(hayCambios, guardar, kPreguntaGuardarAlCerrar);
}

namespace {

// Runs a save as a button does (a failure is shown); true when it saved.
bool guardarAntes(const std::function<bool()>& guardar)
{
    // Stays false when the save throws, because ejecutarAccion shows the error and returns
    // normally.
    bool guardado = false;
    ejecutarAccion([&] { guardado = guardar(); });
    return guardado;
}

}  // namespace

bool puedeDejarCambios(bool hayCambios, const std::function<bool()>& guardar, const QString& pregunta)
{
    if (!hayCambios)
        return true;
    switch (mostrarMensaje(pregunta, ui::MessageIcon::Question, kTituloPregunta,
                           ui::MessageButtons::YesNoCancel)) {
    case ui::MessageResult::Yes:
        return guardarAntes(guardar);
    case ui::MessageResult::No:
        return true;
    default:
        return false;
    }
}
