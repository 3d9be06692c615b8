#include "platform/ui/KeyHooks.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace ui {

namespace {

bool isEnter(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Watches the whole application, because key events go to the focused child, not to the
// window; only the widgets inside `scope` are touched.
class EnterAsTab : public QObject {
public:
    explicit EnterAsTab(QWidget* scope) : QObject(scope), scope_(scope) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !isEnter(static_cast<QKeyEvent*>(event)))
            return false;
        auto* target = qobject_cast<QWidget*>(watched);
        if (!target || (target != scope_ && !scope_->isAncestorOf(target)))
            return false;
        // A focused push button is pressed by Enter, in dialogs and plain windows alike.
        if (auto* button = qobject_cast<QPushButton*>(target)) {
            button->click();
            return true;
        }
        // Tab goes to the window, which moves the focus on; a text box that takes Tab as a
        // character never sees it.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        QCoreApplication::sendEvent(target->window(), &tab);
        return true;
    }

private:
    QWidget* scope_;
};

int keyFor(QChar c)
{
    switch (c.unicode()) {
    case 8: return Qt::Key_Backspace;
    case 13: return Qt::Key_Return;
    default: return c.toUpper().unicode();
    }
}

class TypedKeyFilter : public QObject {
public:
    TypedKeyFilter(QWidget* widget, KeyFilter filter) : QObject(widget), filter_(std::move(filter))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (retyping_ || event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->text().isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
        case Qt::Key_Delete:
            return false;
        default:
            break;
        }

        QString kept;
        for (QChar c : key->text()) {
            const int code = filter_(c.unicode());
            if (code != 0)
                kept += QChar(code);
        }
        if (kept == key->text())
            return false;
        if (kept.isEmpty())
            return true;

        QKeyEvent replacement(QEvent::KeyPress, keyFor(kept.at(0)), key->modifiers(), kept, key->isAutoRepeat());
        retyping_ = true;
        QCoreApplication::sendEvent(watched, &replacement);
        retyping_ = false;
        return true;
    }

private:
    KeyFilter filter_;
    bool retyping_ = false;  // the replacement must not be filtered again
};

}  // namespace

void installEnterAsTab(QWidget* scope)
{
    new EnterAsTab(scope);
}

void installKeyFilter(QWidget* widget, KeyFilter filter)
{
    new TypedKeyFilter(widget, std::move(filter));
}

}  // namespace ui
