/*
 * Installs an application-wide event filter that answers a button's unambiguous shortcut event
 * itself, clicking at once, and lets every other event pass on to Qt.
 */
#include "platform/ui/MnemonicClicks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QShortcutEvent>

namespace ui {

namespace {

class ImmediateClick : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Shortcut)
            return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        // A shortcut event only reaches the widget that registered it: the button's own.
        if (!button || static_cast<QShortcutEvent*>(event)->isAmbiguous())
            return false;
        if (button->isEnabled()) {
            if (button->isCheckable() && (button->focusPolicy() & Qt::TabFocus))
                button->setFocus();
            button->click();
        }
        // Reports the event handled even for a disabled button, so the button's own delayed click
        // does not follow.
        return true;
    }
};

}  // namespace

void clickMnemonicsAtOnce()
{
    qApp->installEventFilter(new ImmediateClick(qApp));
}

}  // namespace ui
