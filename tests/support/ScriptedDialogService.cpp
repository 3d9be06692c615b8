/*
 * Plays the user in front of message boxes, file choosers and modal windows, following what the
 * test queued beforehand. Answers, paths and drivers wait in three separate queues, each used
 * first in, first out, while what was asked is recorded as it happens. A request with nothing
 * queued fails the test but still gets a harmless reply, so the code under test can go on. The
 * object is the installed dialog service for as long as it lives, and its destructor reports
 * whatever was left unused.
 */
#include "support/ScriptedDialogService.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

// Names for the failure messages below; a value outside the enum gives "?".
QString describe(ui::MessageIcon icon)
{
    switch (icon) {
    case ui::MessageIcon::None: return "none";
    case ui::MessageIcon::Information: return "information";
    case ui::MessageIcon::Warning: return "warning";
    case ui::MessageIcon::Critical: return "critical";
    case ui::MessageIcon::Question: return "question";
    }
    return "?";
}

QString describe(ui::MessageButtons buttons)
{
    switch (buttons) {
    case ui::MessageButtons::Ok: return "Ok";
    case ui::MessageButtons::OkCancel: return "OkCancel";
    case ui::MessageButtons::YesNo: return "YesNo";
    case ui::MessageButtons::YesNoCancel: return "YesNoCancel";
    case ui::MessageButtons::RetryCancel: return "RetryCancel";
    case ui::MessageButtons::AbortRetryIgnore: return "AbortRetryIgnore";
    }
    return "?";
}

ScriptedDialogService::ScriptedDialogService() : previous_(ui::DialogService::setInstance(this)) {}

ScriptedDialogService::~ScriptedDialogService()
{
    // Done before the early return, so the previous service comes back even when the test stopped
    // early.
    ui::DialogService::setInstance(previous_);
    if (::testing::Test::HasFatalFailure())
        return;  // the test stopped early; what it queued is beside the point
    if (!answers_.empty())
        ADD_FAILURE() << answers_.size() << " queued box answer(s) never asked for";
    if (!paths_.empty())
        ADD_FAILURE() << paths_.size() << " queued path(s) never asked for";
    if (!drivers_.empty())
        ADD_FAILURE() << drivers_.size() << " queued modal window(s) never shown";
}

void ScriptedDialogService::answer(ui::MessageResult result)
{
    answers_.push_back(result);
}

// Queues the same answer for a run of boxes; zero or a negative count adds nothing.
void ScriptedDialogService::answer(int times, ui::MessageResult result)
{
    for (int i = 0; i < times; ++i)
        answers_.push_back(result);
}

void ScriptedDialogService::dismiss()
{
    // An empty entry stands for closing the box without a button. showMessage turns it into
    // ui::safeAnswer, so it fits a box with any set of buttons.
    answers_.push_back(std::nullopt);
}

void ScriptedDialogService::answerPath(const QString& path)
{
    paths_.push_back(path);
}

void ScriptedDialogService::driveModal(ModalDriver driver)
{
    drivers_.push_back(std::move(driver));
}

QStringList ScriptedDialogService::texts() const
{
    // In the order the boxes were shown, unexpected ones included.
    QStringList out;
    for (const Box& box : boxes_)
        out << box.text;
    return out;
}

int ScriptedDialogService::pending() const
{
    // The three queues together; zero means that everything queued so far has been used.
    return int(answers_.size() + paths_.size() + drivers_.size());
}

ui::MessageResult ScriptedDialogService::showMessage(ui::MessageIcon icon, const QString& title,
                                                     const QString& text, ui::MessageButtons buttons)
{
    // Recorded before the queue is looked at, so a box that fails the test can still be inspected.
    boxes_.append({icon, title, text, buttons});
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected message box [" << describe(icon).toStdString() << ", "
                      << describe(buttons).toStdString() << "] \"" << title.toStdString() << "\": \""
                      << text.toStdString() << "\"";
        return ui::safeAnswer(buttons);
    }
    const std::optional<ui::MessageResult> queued = answers_.front();
    answers_.pop_front();
    if (!queued)
        return ui::safeAnswer(buttons);
    const ui::MessageResult result = *queued;
    // The wrong answer has already left the queue, so the next box gets the one after it.
    if (!ui::offers(buttons, result)) {
        ADD_FAILURE() << "queued answer " << int(result) << " is not a button of the box ["
                      << describe(buttons).toStdString() << "] \"" << text.toStdString() << "\"";
        return ui::safeAnswer(buttons);
    }
    return result;
}

// The three choosers share one queue of paths, so paths must be queued in the order the code asks,
// whichever kind of chooser asks.
QString ScriptedDialogService::choose(ChooserKind kind, const QString& title, const QString& start,
                                      const QString& filter)
{
    choosers_.append({kind, title, start, filter});
    if (paths_.empty()) {
        ADD_FAILURE() << "unexpected chooser \"" << title.toStdString() << "\"";
        // An empty path is what Qt's own file dialogs return when the user cancels.
        return QString();
    }
    QString path = paths_.front();
    paths_.pop_front();
    return path;
}

QString ScriptedDialogService::chooseOpenFile(const QString& title, const QString& startFolder,
                                              const QString& filter)
{
    return choose(ChooserKind::OpenFile, title, startFolder, filter);
}

QString ScriptedDialogService::chooseSaveFile(const QString& title, const QString& startPath,
                                              const QString& filter)
{
    return choose(ChooserKind::SaveFile, title, startPath, filter);
}

QString ScriptedDialogService::chooseFolder(const QString& title, const QString& startFolder)
{
    // A folder chooser has no filter, so an empty one is recorded.
    return choose(ChooserKind::Folder, title, startFolder, QString());
}

int ScriptedDialogService::runModal(QDialog& dialog)
{
    const QString name = dialog.objectName().isEmpty() ? QString(dialog.metaObject()->className())
                                                       : dialog.objectName();
    // Noted before a driver is looked for, so an unexpected window is listed too.
    modals_.append(name);
    if (drivers_.empty()) {
        ADD_FAILURE() << "unexpected modal window " << name.toStdString();
        return QDialog::Rejected;
    }
    // Taken off the queue first: the window may open further windows of its own.
    ModalDriver driver = std::move(drivers_.front());
    // Were the driver still at the front while it ran, a window opened from inside it would be
    // given the same, already moved-from driver.
    drivers_.pop_front();

    // Shown (offscreen) and active, as under exec(): what the window does on showing runs,
    // and focus and keys behave as for the user.
    dialog.show();
    dialog.activateWindow();
    if (!QTest::qWaitForWindowActive(&dialog) || QApplication::activeWindow() != &dialog)
        QApplication::setActiveWindow(&dialog);  // the offscreen platform may not activate it itself
    // The driver's own return value is the result, so a driver that presses a button has to return
    // what the dialog ended with.
    const int result = driver(dialog);
    // A driver may finish without closing the window; it is hidden so that it does not stay on
    // screen for what follows.
    if (dialog.isVisible())
        dialog.hide();
    return result;
}
