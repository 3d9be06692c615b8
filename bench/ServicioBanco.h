#pragma once

#include "platform/ui/DialogService.h"

#include <QString>
#include <QStringList>

// The benchmark's answer to every dialog: a window run modally is shown, painted once and
// closed; a report preview is saved as PDF instead; a message is kept and answered with the
// button that does nothing.
class ServicioBanco : public ui::DialogService {
public:
    explicit ServicioBanco(QString rutaPdf) : rutaPdf_(std::move(rutaPdf)) {}

    ui::MessageResult showMessage(ui::MessageIcon icon, const QString& title, const QString& text,
                                  ui::MessageButtons buttons) override;
    QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return rutaPdf_; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    int runModal(QDialog& dialog) override;

    // Messages shown since the last call, then forgotten.
    QStringList tomarMensajes();

private:
    QString rutaPdf_;
    QStringList mensajes_;
};
