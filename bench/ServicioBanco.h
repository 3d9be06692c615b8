#pragma once

#include "platform/ui/DialogService.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

// The benchmark's answer to every dialog: a window run modally is shown, painted once and
// closed; a report preview is shown until its first page is drawn (or, while asked to, saved as
// PDF: all its pages); a message is kept and answered with the button that does nothing.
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
    // The error messages among those shown since the last call, then forgotten: a line that
    // showed one did not do its work, and its time is not a figure.
    QStringList tomarErrores() { return std::exchange(errores_, {}); }
    // Where a report or a spreadsheet is written.
    const QString& rutaArchivo() const { return rutaPdf_; }

    // While set, a window run modally is shown and handed to `conductor`, which works it as the
    // user does and answers its result; empty: back to showing and closing it.
    void conducir(std::function<int(QDialog&)> conductor) { conductor_ = std::move(conductor); }
    // While set, a report preview is saved as PDF, every page drawn, instead of shown.
    void todasLasPaginas(bool todas) { todasLasPaginas_ = todas; }
    // The question `texto` is answered with `respuesta` from now on.
    void responder(const QString& texto, ui::MessageResult respuesta) { respuestas_.insert(texto, respuesta); }

private:
    QString rutaPdf_;
    QStringList mensajes_;
    QStringList errores_;
    std::function<int(QDialog&)> conductor_;
    QHash<QString, ui::MessageResult> respuestas_;
    bool todasLasPaginas_ = false;
};
