/*
 * Fills the table of window openers with the four dialogs of earlier school years. Each entry is a
 * lambda that builds its dialog, passes its arguments on unchanged to that dialog's abrir and lets
 * the dialog go when the call returns. The table is built once per registration, but no dialog
 * exists until an entry is called.
 */
#include "abridores/AbridoresHistorico.h"

#include "history/Form_AlumnosHistorico.h"
#include "history/Form_SeccionesHistorico.h"
#include "history/form_SaeHistorico.h"
#include "history/form_estados_inscripcionHistorial.h"

#include <QApplication>

namespace {

AbridoresHistorico reales()
{
    return {
        .Form_SeccionesHistorico = {.abrir = [](const AjustesVentana& ajustes) {
                                        // The dialog is a temporary that lives until the end of
                                        // this statement, so abrir has to finish with the window
                                        // before it returns. The active window is asked for at
                                        // each opening, not at registration; when there is none
                                        // the dialog simply has no parent.
                                        Form_SeccionesHistorico(QApplication::activeWindow()).abrir(ajustes);
                                    }},
        .Form_AlumnosHistorico = {.abrir =
                                      [](qint32 idSeccion, bool baja, const AjustesVentana& ajustes) {
                                          Form_AlumnosHistorico(QApplication::activeWindow())
                                              .abrir(idSeccion, baja, ajustes);
                                      }},
        .form_SaeHistorico = {.abrir =
                                  [](qint32 idInscripcion, const QString& apellidos, const QString& nombres) {
                                      form_SaeHistorico(QApplication::activeWindow())
                                          .abrir(idInscripcion, apellidos, nombres);
                                  }},
        .form_estados_inscripcionHistorial = {.abrir = [](qint32 idInscripcion, const QString& alumno) {
                                                  form_estados_inscripcionHistorial(QApplication::activeWindow())
                                                      .abrir(idInscripcion, alumno);
                                              }},
    };
}

}  // namespace

void registrarVentanasHistorico()
{
    instalarAbridores(reales());
}
