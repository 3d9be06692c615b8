#include "ServicioBanco.h"

#include "platform/report/ReportPainter.h"
#include "platform/report/ReportPreview.h"

#include <QCoreApplication>
#include <QDialog>

ui::MessageResult ServicioBanco::showMessage(ui::MessageIcon, const QString& title, const QString& text,
                                             ui::MessageButtons buttons)
{
    mensajes_ << title + ": " + text;
    return respuestas_.value(text, ui::safeAnswer(buttons));
}

int ServicioBanco::runModal(QDialog& dialog)
{
    if (auto* vista = qobject_cast<report::ReportPreview*>(&dialog)) {
        report::writePdf(vista->document(), rutaPdf_);
        return QDialog::Accepted;
    }
    dialog.show();
    QCoreApplication::processEvents();
    const int resultado = conductor_ ? conductor_(dialog) : int(QDialog::Rejected);
    dialog.hide();
    return resultado;
}

QStringList ServicioBanco::tomarMensajes()
{
    return std::exchange(mensajes_, {});
}
