#pragma once

#include "platform/ui/DialogService.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>

// Stands in for the real dialogs while it lives: every box, chooser and modal window of the
// code under test must have been queued by the test. A box nobody expected, or a queued
// answer nobody asked for, fails the test; nothing ever waits for a real user.
class ScriptedDialogService : public ui::DialogService {
public:
    struct Box {
        ui::MessageIcon icon;
        QString title;
        QString text;
        ui::MessageButtons buttons;
    };
    enum class ChooserKind { OpenFile, SaveFile, Folder };
    struct Chooser {
        ChooserKind kind;
        QString title;
        QString start;
        QString filter;
    };
    // Drives a window shown modally (fills fields, clicks buttons) and answers its result.
    using ModalDriver = std::function<int(QDialog&)>;

    ScriptedDialogService();   // installs itself
    ~ScriptedDialogService() override;  // puts back the service it replaced

    ScriptedDialogService(const ScriptedDialogService&) = delete;
    ScriptedDialogService& operator=(const ScriptedDialogService&) = delete;

    // Answer of the next message box; it must be one of that box's buttons.
    void answer(ui::MessageResult result = ui::MessageResult::Ok);
    void answer(int times, ui::MessageResult result);
    // The next message box is closed without choosing a button (Esc or its close button): it
    // answers what the real box answers then.
    void dismiss();
    // Path the next chooser returns; "" is a cancelled chooser.
    void answerPath(const QString& path);
    // The next window run modally is handed to `driver`, shown but never blocking.
    void driveModal(ModalDriver driver);

    const QList<Box>& boxes() const { return boxes_; }
    QStringList texts() const;
    const QList<Chooser>& choosers() const { return choosers_; }
    // objectName of each window run modally (its class name when it has none), in order.
    const QStringList& modals() const { return modals_; }
    // Queued answers, paths and drivers not used yet.
    int pending() const;

    ui::MessageResult showMessage(ui::MessageIcon icon, const QString& title, const QString& text,
                                  ui::MessageButtons buttons) override;
    QString chooseOpenFile(const QString& title, const QString& startFolder, const QString& filter) override;
    QString chooseSaveFile(const QString& title, const QString& startPath, const QString& filter) override;
    QString chooseFolder(const QString& title, const QString& startFolder) override;
    int runModal(QDialog& dialog) override;

private:
    QString choose(ChooserKind kind, const QString& title, const QString& start, const QString& filter);

    ui::DialogService* previous_;
    std::deque<std::optional<ui::MessageResult>> answers_;  // empty: dismissed
    std::deque<QString> paths_;
    std::deque<ModalDriver> drivers_;
    QList<Box> boxes_;
    QList<Chooser> choosers_;
    QStringList modals_;
};

// Printable names, for failure messages and EXPECT_EQ output.
QString describe(ui::MessageIcon icon);
QString describe(ui::MessageButtons buttons);
