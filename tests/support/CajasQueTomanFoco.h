#pragma once

#include "support/ScriptedDialogService.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>

// The scripted dialogs, with each box taking the focus from the control that holds it until it
// is answered, as a real box does: that control's focus-out reactions run meanwhile. Installed
// over the service it replaces while it lives.
class CajasQueTomanFoco : public ScriptedDialogService {
public:
    ui::MessageResult showMessage(ui::MessageIcon icon, const QString& title, const QString& text,
                                  ui::MessageButtons buttons) override
    {
        // A box shown while another is up finds the focus already taken.
        QPointer<QWidget> enfocado = tomado_ ? nullptr : QApplication::focusWidget();
        if (!enfocado)
            return ScriptedDialogService::showMessage(icon, title, text, buttons);
        tomado_ = true;
        QFocusEvent sale(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(enfocado, &sale);
        const ui::MessageResult respuesta = ScriptedDialogService::showMessage(icon, title, text, buttons);
        tomado_ = false;
        if (enfocado) {
            QFocusEvent vuelve(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(enfocado, &vuelve);
        }
        return respuesta;
    }

private:
    bool tomado_ = false;
};
