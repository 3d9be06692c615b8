#pragma once

#include "platform/ui/DialogService.h"

#include <QString>

// The titles of the boxes of mostrarInformacion, mostrarError and mostrarPregunta.
inline const QString kTituloInformacion = QStringLiteral("INFORMACIÓN!!!");
inline const QString kTituloError = QStringLiteral("ERROR!!!");
inline const QString kTituloPregunta = QStringLiteral("ATENCIÓN!!!");

// Texts that several windows show.
inline const QString kDatosGuardados = QStringLiteral("Los datos se guardaron correctamente.");
inline const QString kSinAlumnosParaMover = QStringLiteral("No hay alumnos para realizar el movimiento");
// The notice after an export, to a spreadsheet or to an exchange file.
inline const QString kExportacionRealizada = QStringLiteral("Exportación realizada con éxito.");
// A record that a window loads is missing, or is not the only one.
inline const QString kFilaNoEncontrada = QStringLiteral("OJO si sale este cartel");
// The notice after a save, which some windows end with a period; arrays, so that the forms'
// constant tables of texts hold them too.
inline constexpr char kOperacionRealizada[] = "Operación realizada con éxito";
inline constexpr char kOperacionRealizadaPunto[] = "Operación realizada con éxito.";

// The answers of mostrarPregunta.
constexpr short respuestaSi = 6;
constexpr short respuestaNo = 7;

// Information box titled kTituloInformacion, with an OK button.
void mostrarInformacion(const QString& texto);
// Error box titled kTituloError, with an OK button.
void mostrarError(const QString& texto);
// Yes/No question titled kTituloPregunta: respuestaSi (6) or respuestaNo (7). Closing the box
// some other way counts as No.
short mostrarPregunta(const QString& texto);

// A box with the caller's own icon, title and buttons; without a title it shows the
// program's name.
ui::MessageResult mostrarMensaje(const QString& texto, ui::MessageIcon icono = ui::MessageIcon::None,
                                 const QString& titulo = QString(),
                                 ui::MessageButtons botones = ui::MessageButtons::Ok);
