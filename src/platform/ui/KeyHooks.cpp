#include "platform/ui/KeyHooks.h"

#include "platform/db/OutsideRefusal.h"
#include "platform/db/SqlFunctions.h"
#include "platform/db/TypedCharacters.h"
#include "platform/ui/DialogService.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <optional>
#include <utility>

namespace ui {

namespace {

bool isEnter(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

constexpr const char* kEnterPresses = "vantoraEnterPresses";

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
        if (!target || (target != scope_ && !scope_->isAncestorOf(target)) || target->property(kEnterPresses).isValid())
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

class EnterPresses : public QObject {
public:
    EnterPresses(QWidget* box, QPushButton* button) : QObject(box), button_(button)
    {
        box->setProperty(kEnterPresses, true);
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !isEnter(static_cast<QKeyEvent*>(event)) || !button_ ||
            !button_->isEnabled())
            return false;
        button_->click();
        return true;
    }

private:
    QPointer<QPushButton> button_;
};

int keyFor(QChar c)
{
    switch (c.unicode()) {
    case 8: return Qt::Key_Backspace;
    case 13: return Qt::Key_Return;
    default: return c.toUpper().unicode();
    }
}

// The characters of a mask that the box writes itself (the "/" of a date): they are kept
// whatever the filter says.
QString maskLiterals(const QString& mask)
{
    static const QString placeholders = QStringLiteral("AaNnXx90Dd#HhBb><!");
    QString literals;
    const QString body = mask.section(QLatin1Char(';'), 0, 0);
    for (int i = 0; i < body.size(); ++i) {
        if (body.at(i) == QLatin1Char('\\') && i + 1 < body.size())
            literals += body.at(++i);
        else if (!placeholders.contains(body.at(i)))
            literals += body.at(i);
    }
    return literals;
}

constexpr const char* kLineGuard = "vantoraLineGuard";

// What any edit puts into a line edit (typed, pasted by keys, context menu or middle button,
// dropped, or composed through an input method) passes here once, as the text it inserts: a line
// break or a tab becomes a blank, a character no one types refuses the whole edit in words, and
// the box's key filter, when it has one, takes or changes each character.
class LineGuard : public QObject {
public:
    static LineGuard* of(QLineEdit* box)
    {
        if (auto* guard = qvariant_cast<QObject*>(box->property(kLineGuard)))
            return static_cast<LineGuard*>(guard);
        auto* guard = new LineGuard(box);
        box->setProperty(kLineGuard, QVariant::fromValue<QObject*>(guard));
        return guard;
    }

    void setFilter(KeyFilter filter) { filter_ = std::move(filter); }
    // What the key being typed inserts, once filtered; none before a key that the filter left alone.
    void setTyped(std::optional<QString> text) { keyText_ = std::move(text); }

private:
    explicit LineGuard(QLineEdit* box) : QObject(box), box_(box), previous_(shown())
    {
        // textEdited comes before textChanged, so `previous_` still holds the text before the edit.
        connect(box, &QLineEdit::textEdited, this, [this] { filterEdit(); });
        connect(box, &QLineEdit::textChanged, this, [this] { previous_ = shown(); });
    }

    // A masked box is compared place by place in its shown text, where a refused character
    // leaves its place blank; a plain box by its text.
    QString shown() const { return box_->inputMask().isEmpty() ? box_->text() : box_->displayText(); }

    // The text the edit inserted (the part between what stayed before and after it); the rest of
    // the box is left as it was.
    void filterEdit()
    {
        const QString now = shown();
        const qsizetype shorter = std::min(previous_.size(), now.size());
        qsizetype before = 0;
        while (before < shorter && previous_.at(before) == now.at(before))
            ++before;
        qsizetype after = 0;
        while (after < shorter - before && previous_.at(previous_.size() - 1 - after) == now.at(now.size() - 1 - after))
            ++after;
        const QString inserted = now.mid(before, now.size() - before - after);
        const std::optional<QString> typed = std::exchange(keyText_, std::nullopt);
        if (inserted.isEmpty() || inserted == typed)
            return;
        const std::optional<QString> kept = box_->inputMask().isEmpty() ? keptOnOneLine(inserted) : keptInMask(inserted);
        if (!kept) {
            const QString refused = db::refusedCharacter(inserted, false);
            box_->setText(previous_);
            box_->setCursorPosition(int(before));
            DialogService::instance().showMessage(MessageIcon::Critical, untypeableTitle(), untypeableRefusal(refused),
                                                  MessageButtons::Ok);
            return;
        }
        if (*kept == inserted)
            return;
        box_->setText(now.left(before) + *kept + now.right(after));
        box_->setCursorPosition(int(before + kept->size()));
    }

    // The inserted text on one line and through the filter; none when it holds a character no
    // one types.
    std::optional<QString> keptOnOneLine(const QString& inserted) const
    {
        if (!db::refusedCharacter(inserted, false).isEmpty())
            return {};
        QString kept;
        for (qsizetype i = 0; i < inserted.size(); ++i) {
            QChar c = inserted.at(i);
            if (c == u'\r' && i + 1 < inserted.size() && inserted.at(i + 1) == u'\n')
                continue;  // CR LF is one line break
            if (c == u'\t' || db::isLineBreak(c.unicode()))
                c = u' ';
            const int code = filter_ ? filter_(c.unicode()) : c.unicode();
            if (code != 0)
                kept += QChar(code);
        }
        return kept;
    }

    // A masked box keeps its own separators and blanks; the filter, when there is one, takes the
    // rest and what it refuses leaves its place blank. Control characters are none of a mask's:
    // the filter is not asked about them (13 would be an Enter).
    std::optional<QString> keptInMask(const QString& inserted) const
    {
        if (!filter_)
            return inserted;
        const QString mask = box_->inputMask();
        const QString literals = maskLiterals(mask);
        const QChar blank = mask.section(QLatin1Char(';'), 1).append(QLatin1Char(' ')).at(0);
        QString kept;
        for (QChar c : inserted) {
            if (c == blank || literals.contains(c)) {
                kept += c;
                continue;
            }
            const int code = c.unicode() < 0x20 ? 0 : filter_(c.unicode());
            kept += code != 0 ? QChar(code) : blank;
        }
        return kept;
    }

    QLineEdit* box_;
    QString previous_;
    KeyFilter filter_;
    std::optional<QString> keyText_;
};

// A filter on the key presses; whatever else puts text into a line edit (or an editable
// combo's) goes through its guard.
class TypedKeyFilter : public QObject {
public:
    TypedKeyFilter(QWidget* widget, KeyFilter filter) : QObject(widget), filter_(std::move(filter))
    {
        widget->installEventFilter(this);
        QLineEdit* box = qobject_cast<QLineEdit*>(widget);
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            box = combo->lineEdit();
        if (!box)
            return;
        guard_ = LineGuard::of(box);
        guard_->setFilter(filter_);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (retyping_ || event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (guard_)
            guard_->setTyped(std::nullopt);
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
        // What this key puts into the box has passed the filter already.
        if (guard_)
            guard_->setTyped(kept);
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
    QPointer<LineGuard> guard_;
    bool retyping_ = false;  // the replacement must not be filtered again
};

// Every line edit of the application gets its guard before the first edit can reach it.
class GuardEveryLineEdit : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
        case QEvent::FocusIn:
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::Drop:
        case QEvent::MouseButtonRelease:
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                LineGuard::of(box);
            break;
        default:
            break;
        }
        return false;
    }
};

}  // namespace

QString untypeableTitle()
{
    return QStringLiteral("Texto no admitido");
}

QString untypeableRefusal(const QString& character)
{
    return QString("El texto que se quiso agregar tiene un carácter que no se puede escribir (%1): no se agregó.")
        .arg(db::shownValue(character));
}

void keepLineEditsOnOneLine()
{
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    qApp->installEventFilter(new GuardEveryLineEdit(qApp));
}

namespace {

const char* const kTypeAhead = "ui_typeAhead";

class TypeAhead : public QObject {
public:
    explicit TypeAhead(QComboBox* combo) : QObject(combo), combo_(combo)
    {
        combo->installEventFilter(this);
        // The open list takes the keys while it shows. The combo makes its list's window the
        // first time it opens it, and polishes it before showing it: the list is watched from
        // then on, so a window's combos that are never opened do not make theirs.
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildPolished && watched == combo_) {
            const QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType() && static_cast<const QWidget*>(child)->isWindow() && list_ != combo_->view()) {
                list_ = combo_->view();
                list_->installEventFilter(this);
            }
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // The open list of a combo with nothing chosen holds its first entry as current without
        // showing it: the first Down would skip it.
        if (watched != combo_ && key->key() == Qt::Key_Down && !(key->modifiers() & ~Qt::KeypadModifier) &&
            combo_->currentIndex() < 0 && !combo_->view()->selectionModel()->hasSelection()) {
            const QModelIndex first = combo_->model()->index(0, combo_->modelColumn(), combo_->rootModelIndex());
            if (first.isValid() && (first.flags() & Qt::ItemIsEnabled)) {
                combo_->view()->setCurrentIndex(first);
                return true;
            }
        }
        const QString text = key->text();
        if (text.isEmpty() || !text.at(0).isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        if (combo_->isEditable())
            return false;
        const bool fresh = !typed_.isValid() || typed_.elapsed() > QApplication::keyboardInputInterval();
        if (fresh)
            search_.clear();
        // A blank opens the list, unless it is part of a name being typed.
        if (text.trimmed().isEmpty() && search_.isEmpty())
            return false;
        typed_.start();

        const bool open = watched != combo_;
        const int current = open ? combo_->view()->currentIndex().row() : combo_->currentIndex();
        search_ += searchForm(text);
        int row = find(search_, 0);
        // The same letter again steps to the next entry that begins with it.
        if (row < 0 && search_.count(search_.at(0)) == search_.size())
            row = find(search_.left(1), current + 1);
        if (row < 0) {
            search_ = searchForm(text);
            row = find(search_, 0);
        }
        if (row >= 0 && row != current) {
            if (open)
                combo_->view()->setCurrentIndex(combo_->model()->index(row, combo_->modelColumn(), combo_->rootModelIndex()));
            else
                combo_->setCurrentIndex(row);
        }
        return true;
    }

private:
    // The first entry from `from` on (wrapping round) whose shown text begins with `prefix`.
    int find(const QString& prefix, int from) const
    {
        const int count = combo_->count();
        for (int i = 0; i < count; ++i) {
            const int row = (qMax(0, from) + i) % count;
            if (searchForm(combo_->itemText(row)).startsWith(prefix))
                return row;
        }
        return -1;
    }

    QComboBox* combo_;
    QPointer<QAbstractItemView> list_;
    QString search_;
    QElapsedTimer typed_;
};

}  // namespace

QString searchForm(const QString& text)
{
    return db::withoutAccents(text);
}

void installEnterPresses(QWidget* box, QPushButton* button)
{
    new EnterPresses(box, button);
}

namespace {

class CaretAtStart : public QObject {
public:
    explicit CaretAtStart(QLineEdit* box) : QObject(box), box_(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // After the line edit has placed the caret where the mouse was, or selected its text
        // on focus: an empty mask starts again at its first place.
        if ((event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::FocusIn) &&
            box_->text().trimmed().isEmpty() && !box_->inputMask().isEmpty())
            QMetaObject::invokeMethod(box_, [box = box_] {
                if (box->text().trimmed().isEmpty())
                    box->setCursorPosition(0);
            }, Qt::QueuedConnection);
        return false;
    }

private:
    QLineEdit* box_;
};

constexpr const char* kCaretAtStart = "vantoraCaretAtStart";

}  // namespace

void installCaretAtStartWhenEmpty(QLineEdit* box)
{
    if (box->property(kCaretAtStart).toBool())
        return;
    box->setProperty(kCaretAtStart, true);
    new CaretAtStart(box);
}

void installTypeAhead(QComboBox* combo)
{
    if (combo->property(kTypeAhead).toBool())
        return;
    combo->setProperty(kTypeAhead, true);
    new TypeAhead(combo);
}

void installEnterAsTab(QWidget* scope)
{
    new EnterAsTab(scope);
}

void installKeyFilter(QWidget* widget, KeyFilter filter)
{
    new TypedKeyFilter(widget, std::move(filter));
}

}  // namespace ui
