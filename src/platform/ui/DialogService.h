#pragma once

#include <QString>

class QDialog;

namespace ui {

enum class MessageIcon { None, Information, Warning, Critical, Question };

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };

// The button pressed. The values are the classic message-box answer codes, so a caller that
// speaks in numbers (Yes = 6, No = 7) can convert without a table.
enum class MessageResult : short { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// What closing a box without choosing means: the answer that does nothing.
MessageResult safeAnswer(MessageButtons buttons);
// Whether `answer` is one of the buttons of such a box.
bool offers(MessageButtons buttons, MessageResult answer);

// The one way the program talks to the user modally: message boxes, file and folder
// choosers and modal runs of its own windows. Production shows real Qt dialogs; tests
// install a scripted service that answers instead.
class DialogService {
public:
    virtual ~DialogService() = default;

    virtual MessageResult showMessage(MessageIcon icon, const QString& title, const QString& text,
                                      MessageButtons buttons) = 0;

    // Choosers answer the chosen path, or an empty text when the user cancels.
    // Filters are Qt's: "Archivos ZIP (*.zip);;Todos los archivos (*)".
    virtual QString chooseOpenFile(const QString& title, const QString& startFolder, const QString& filter) = 0;
    virtual QString chooseSaveFile(const QString& title, const QString& startPath, const QString& filter) = 0;
    virtual QString chooseFolder(const QString& title, const QString& startFolder) = 0;

    // Shows the window modally and answers its result (QDialog::Accepted, Rejected or the
    // value given to done()) once it has closed.
    virtual int runModal(QDialog& dialog) = 0;

    // The installed service; the Qt one when none is installed.
    static DialogService& instance();
    // Installs `service` (nullptr: back to the Qt one) and answers the one it replaces.
    static DialogService* setInstance(DialogService* service);
};

// Real dialogs, parented to the active window.
class QtDialogService : public DialogService {
public:
    MessageResult showMessage(MessageIcon icon, const QString& title, const QString& text,
                              MessageButtons buttons) override;
    QString chooseOpenFile(const QString& title, const QString& startFolder, const QString& filter) override;
    QString chooseSaveFile(const QString& title, const QString& startPath, const QString& filter) override;
    QString chooseFolder(const QString& title, const QString& startFolder) override;
    int runModal(QDialog& dialog) override;
};

}  // namespace ui
