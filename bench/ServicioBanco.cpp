#include "ServicioBanco.h"

#include "platform/report/ReportPainter.h"
#include "platform/report/ReportPreview.h"

#include <QCoreApplication>
#include <QDialog>

ui::MessageResult ServicioBanco::showMessage(ui::MessageIcon, const QString& title, const QString& text,
                                             ui::MessageButtons buttons)
{
    mensajes_ << title + ": " + text;
    return ui::safeAnswer(buttons);
}

int ServicioBanco::runModal(QDialog& dialog)
{
    if (auto* vista = qobject_cast<report::ReportPreview*>(&dialog)) {
        report::writePdf(vista->document(), rutaPdf_);
        return QDialog::Accepted;
    }
    dialog.show();
    QCoreApplication::processEvents();
    dialog.hide();
    return QDialog::Rejected;
}

QStringList ServicioBanco::tomarMensajes()
{
    return std::exchange(mensajes_, {});
}
