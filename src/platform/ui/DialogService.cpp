/*
 * Puts messages, file choosers and modal dialogs on screen through one replaceable service.
 * Callers get it from `DialogService::instance()`, which hands out the installed service or else a
 * Qt one built on first use. The small mapping functions turn the program's own icons, button
 * groups and answers into Qt's, and the message box uses the same mapping backwards to report what
 * was pressed. `safeAnswer` ties these together: it names the button that Escape stands for and
 * the result when no press can be matched.
 */
#include "platform/ui/DialogService.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace ui {

namespace {

// Not owned: nothing here deletes it, so an installed service must outlive its time in this
// pointer. Null means the Qt service answers.
DialogService* installed = nullptr;

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Critical: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
    }
    // Reached for `None` and for a value outside the enumeration.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qtButtons(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok: return QMessageBox::Ok;
    case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case MessageButtons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton qtButton(MessageResult result)
{
    switch (result) {
    case MessageResult::Ok: return QMessageBox::Ok;
    case MessageResult::Cancel: return QMessageBox::Cancel;
    case MessageResult::Abort: return QMessageBox::Abort;
    case MessageResult::Retry: return QMessageBox::Retry;
    case MessageResult::Ignore: return QMessageBox::Ignore;
    case MessageResult::Yes: return QMessageBox::Yes;
    case MessageResult::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

// A modal dialog comes before the active window, so that a box opened from it belongs to it and
// not to a window it blocks. Null when the program has no active window; the new dialog then has
// no parent.
QWidget* activeParent()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

}  // namespace

// The answer that commits to least: Cancel where the group has it, otherwise No or Abort, and Ok
// when it is the sole choice. It must be a button of the group, because `showMessage` looks that
// button up in the box.
MessageResult safeAnswer(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok: return MessageResult::Ok;
    case MessageButtons::YesNo: return MessageResult::No;
    case MessageButtons::AbortRetryIgnore: return MessageResult::Abort;
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel:
    case MessageButtons::RetryCancel: return MessageResult::Cancel;
    }
    return MessageResult::Ok;
}

bool offers(MessageButtons buttons, MessageResult answer)
{
    // `YesNo` with `No` gives true, `YesNo` with `Cancel` false.
    return qtButtons(buttons).testFlag(qtButton(answer));
}

DialogService& DialogService::instance()
{
    if (installed)
        return *installed;
    static QtDialogService production;
    return production;
}

// Returns the service installed before, null if none, so a caller can put it back afterwards.
// Passing null brings back the Qt service.
DialogService* DialogService::setInstance(DialogService* service)
{
    DialogService* previous = installed;
    installed = service;
    return previous;
}

MessageResult QtDialogService::showMessage(MessageIcon icon, const QString& title, const QString& text,
                                           MessageButtons buttons)
{
    // Texts are plain: a "<" in a name must not turn the box into rich text. A lone carriage
    // return is how many messages break their lines.
    QString shown = text;
    // The pairs go first: the other way round, "a\r\nb" would become "a\n\nb" and show an empty
    // line.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(qtIcon(icon), title, shown, qtButtons(buttons), activeParent());
    box.setTextFormat(Qt::PlainText);
    box.setEscapeButton(box.button(qtButton(safeAnswer(buttons))));
    // Qt's own Spanish words give Sí and No their Alt letter, and Cancelar none.
    if (QAbstractButton* cancelar = box.button(QMessageBox::Cancel))
        cancelar->setText(QStringLiteral("&Cancelar"));
    // The title bar cuts a title wider than the box: a short message widens it, leaving room
    // for the bar's buttons. The box lays itself out again on showing, so the room is an item
    // of its own layout.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        // Multiplying before dividing keeps the extra fifth in whole numbers: a title 300 pixels
        // wide asks for 300 * 6 / 5 + 160 = 520.
        const int room = QFontMetrics(box.font()).horizontalAdvance(title) * 6 / 5 + 160;
        // Row `rowCount()` is one past the last, so the spacer gets a new row of no height across
        // all columns and moves no existing item.
        grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    box.exec();

    const QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    // A new `MessageResult` has to join this list as well as `qtButton`, or pressing its button
    // would be reported as the safe answer.
    for (MessageResult r : {MessageResult::Ok, MessageResult::Cancel, MessageResult::Abort, MessageResult::Retry,
                            MessageResult::Ignore, MessageResult::Yes, MessageResult::No}) {
        if (qtButton(r) == pressed)
            return r;
    }
    return safeAnswer(buttons);
}

// An empty string means the user cancelled, here and in the two choosers below.
QString QtDialogService::chooseOpenFile(const QString& title, const QString& startFolder, const QString& filter)
{
    return QFileDialog::getOpenFileName(activeParent(), title, startFolder, filter);
}

QString QtDialogService::chooseSaveFile(const QString& title, const QString& startPath, const QString& filter)
{
    return QFileDialog::getSaveFileName(activeParent(), title, startPath, filter);
}

QString QtDialogService::chooseFolder(const QString& title, const QString& startFolder)
{
    return QFileDialog::getExistingDirectory(activeParent(), title, startFolder);
}

// Blocks until the dialog closes and passes on its result code; the dialog remains the caller's.
int QtDialogService::runModal(QDialog& dialog)
{
    return dialog.exec();
}

}  // namespace ui
