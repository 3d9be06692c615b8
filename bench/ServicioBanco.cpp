#include "ServicioBanco.h"

#include "platform/report/ReportPageView.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ReportPreview.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <stdexcept>

ui::MessageResult ServicioBanco::showMessage(ui::MessageIcon icon, const QString& title, const QString& text,
                                             ui::MessageButtons buttons)
{
    mensajes_ << title + ": " + text;
    if (icon == ui::MessageIcon::Critical)
        errores_ << title + ": " + text;
    return respuestas_.value(text, ui::safeAnswer(buttons));
}

int ServicioBanco::runModal(QDialog& dialog)
{
    if (auto* vista = qobject_cast<report::ReportPreview*>(&dialog)) {
        if (todasLasPaginas_) {
            report::writePdf(vista->document(), rutaPdf_);
            return QDialog::Accepted;
        }
        // What the person waits for: the window on screen with its first page drawn. One pass of
        // the events at a time, so the pages the window lays out after it are not the line's;
        // the timer wakes the wait should no event come.
        vista->show();
        QElapsedTimer espera;
        espera.start();
        QTimer despertador;
        despertador.start(50);
        while (vista->view().pagesDrawn() == 0) {
            if (espera.elapsed() > 30000)
                throw std::runtime_error("la vista previa no dibujó su primera página");
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        vista->hide();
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
