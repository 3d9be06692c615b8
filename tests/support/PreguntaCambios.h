#pragma once

#include "core/CambiosVentana.h"
#include "platform/ui/DialogService.h"

#include <QList>
#include <QString>
#include <functional>

class QDialog;
class ScriptedDialogService;

// A step of a window that would drop what was typed (closing, "Nuevo", another area), and how a
// test sees what it did.
struct PasoQuePregunta {
    const char* nombre;
    // Opens the window through the dialog service; the test's driver runs inside.
    std::function<void()> abrir;
    // Changes something as a person does (keys, clicks).
    std::function<void(QDialog&)> cambiar;
    // The rows the change is saved to, as a query.
    QString guardado;
    // The table whose writes fail, so that the save from the question fails.
    QString tablaQueFalla;
    // The question asked before the step.
    QString pregunta = kPreguntaGuardarAlCerrar;
    // The step; empty: the window's closing button ("Cerrar", "Salir" or "Cancelar"), and Esc and
    // the title bar are tried too.
    std::function<void(QDialog&)> dar = {};
    // Whether the step went on; empty: the window closed.
    std::function<bool(QDialog&)> siguio = {};
    // What the change shows, kept wherever the window stays; empty: every box, list and tick.
    std::function<QString(QDialog&)> mostrado = {};
    // The answers to the boxes a save from the question shows, when it succeeds and when it fails.
    QList<ui::MessageResult> alGuardar = {ui::MessageResult::Ok};
    QList<ui::MessageResult> alFallar = {ui::MessageResult::Ok};
    // Runs before each opening: puts back the rows an earlier answer saved.
    std::function<void()> preparar = {};
};

// The same window and change, asked before another step than closing: `dar` takes the step,
// `siguio` tells whether it went on.
PasoQuePregunta antesDe(PasoQuePregunta paso, const char* nombre, const QString& pregunta,
                        std::function<void(QDialog&)> dar, std::function<bool(QDialog&)> siguio);

// Opens the window once for each answer to the question and checks what the step did: Cancelar
// and a box closed without choosing keep the window with the change and write nothing (from the
// closing button, Esc and the title bar when the step closes); No goes on and writes nothing; Sí
// with a save that fails keeps the window with the change; Sí saves and goes on.
void comprobarRespuestas(ScriptedDialogService& dialogos, const PasoQuePregunta& paso);

// A window with nothing left to save once `llevar` has taken it there (typed and saved, moved
// about its parts): closing it by its closing button, by Esc and by the title bar each closes it
// and asks nothing. `preparar` runs before each opening.
void comprobarCierreSinPregunta(ScriptedDialogService& dialogos, const char* nombre, const std::function<void()>& abrir,
                                const std::function<void(QDialog&)>& llevar,
                                const std::function<void()>& preparar = {});
