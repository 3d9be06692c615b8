/*
 * Fills the table of profile window openers with lambdas that build the real dialogs, and installs
 * it when registrarVentanasPerfil is called. No window is built until an opener runs, so
 * registering needs no parent window.
 */
#include "abridores/AbridoresPerfil.h"

#include "profile/F_DATOS_DIRECTOR.h"
#include "profile/F_ESTABLECIMIENTO_MODIFICAR.h"
#include "profile/F_ESTADO_BIBLIOTECA.h"
#include "profile/F_MEDIO_AMBIENTE.h"
#include "profile/F_OTROS_DATOS_ESTABLECIMIENTO.h"
#include "profile/F_PROGRAMAS.h"

#include <QApplication>

namespace {

// A window opened by a method without arguments on a new instance over the active window.
template <class Ventana>
Abridor<void()> sinArgumentos(void (Ventana::*metodo)())
{
    // The window is a temporary destroyed when the statement ends, so metodo must not return while
    // the window is still in use. The active window is looked up at each call, not at
    // registration.
    return [metodo] { (Ventana(QApplication::activeWindow()).*metodo)(); };
}

AbridoresPerfil reales()
{
    return {
        .F_ESTABLECIMIENTO_MODIFICAR =
            {
                .abrirModificar = sinArgumentos(&F_ESTABLECIMIENTO_MODIFICAR::abrirModificar),
                .abrirNuevo = [] { return F_ESTABLECIMIENTO_MODIFICAR(QApplication::activeWindow()).abrirNuevo(); },
            },
        .F_OTROS_DATOS_ESTABLECIMIENTO = {.abrir = sinArgumentos(&F_OTROS_DATOS_ESTABLECIMIENTO::abrir)},
        .F_DATOS_DIRECTOR = {.abrir = sinArgumentos(&F_DATOS_DIRECTOR::abrir)},
        .F_ESTADO_BIBLIOTECA = {.abrir = sinArgumentos(&F_ESTADO_BIBLIOTECA::abrir)},
        .F_PROGRAMAS = {.abrir = sinArgumentos(&F_PROGRAMAS::abrir)},
        .F_MEDIO_AMBIENTE = {.abrir = sinArgumentos(&F_MEDIO_AMBIENTE::abrir)},
    };
}

}  // namespace

void registrarVentanasPerfil()
{
    instalarAbridores(reales());
}
