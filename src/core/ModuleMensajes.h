#pragma once

#include "platform/ui/DialogService.h"

#include <QString>

// Texts that several windows show.
inline const QString kDatosGuardados = QStringLiteral("Los datos se guardaron correctamente.");
inline const QString kSinAlumnosParaMover = QStringLiteral("No hay alumnos para realizar el movimiento");

// The answers of mostrarPregunta.
constexpr short respuestaSi = 6;
constexpr short respuestaNo = 7;

// Information box titled "INFORMACIÓN!!!", with an OK button.
void mostrarInformacion(const QString& texto);
// Error box titled "ERROR!!!", with an OK button.
void mostrarError(const QString& texto);
// Yes/No question titled "ATENCIÓN!!!": respuestaSi (6) or respuestaNo (7). Closing the box
// some other way counts as No.
short mostrarPregunta(const QString& texto);

// A box with the caller's own icon, title and buttons; without a title it shows the
// program's name.
ui::MessageResult mostrarMensaje(const QString& texto, ui::MessageIcon icono = ui::MessageIcon::None,
                                 const QString& titulo = QString(),
                                 ui::MessageButtons botones = ui::MessageButtons::Ok);
