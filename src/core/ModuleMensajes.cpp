/*
 * Shows the program's message boxes: the four functions differ in icon, title and buttons but go
 * through the one DialogService instance, and only mostrarPregunta and mostrarMensaje hand an
 * answer back.
 */
#include "core/ModuleMensajes.h"

#include <QCoreApplication>

void mostrarInformacion(const QString& texto)
{
    ui::DialogService::instance().showMessage(ui::MessageIcon::Information, kTituloInformacion, texto,
                                              ui::MessageButtons::Ok);
}

void mostrarError(const QString& texto)
{
    ui::DialogService::instance().showMessage(ui::MessageIcon::Critical, kTituloError, texto,
                                              ui::MessageButtons::Ok);
}

short mostrarPregunta(const QString& texto)
{
    const ui::MessageResult r = ui::DialogService::instance().showMessage(
        ui::MessageIcon::Question, kTituloPregunta, texto, ui::MessageButtons::YesNo);
    return r == ui::MessageResult::Yes ? respuestaSi : respuestaNo;
}

ui::MessageResult mostrarMensaje(const QString& texto, ui::MessageIcon icono, const QString& titulo,
                                 ui::MessageButtons botones)
{
    // An empty title alone is replaced; a title of blanks is shown as given.
    const QString caption = titulo.isEmpty() ? QCoreApplication::applicationName() : titulo;
    return ui::DialogService::instance().showMessage(icono, caption, texto, botones);
}
