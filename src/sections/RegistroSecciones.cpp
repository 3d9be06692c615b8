/*
 * Fills the table of openers through which other code reaches the section windows, and installs
 * it. Each entry is a lambda that creates its window when called, over the window active then, and
 * destroys it before returning. The pickers and the terminality list answer through signals, which
 * are caught in a local variable and returned as an optional, empty when nothing was chosen.
 */
#include "abridores/AbridoresSecciones.h"

#include "platform/db/Recordset.h"
#include "sections/F_CEC.h"
#include "sections/F_ED_ARTIST_INFANT.h"
#include "sections/F_ED_ESPECIAL.h"
#include "sections/F_ED_FISICA.h"
#include "sections/F_ED_INICIAL.h"
#include "sections/F_EGB_ADULTOS.h"
#include "sections/F_EGB_ALTA_MOD.h"
#include "sections/F_ESB_ALTA_MOD.h"
#include "sections/F_FORMACION_PROFESIONAL.h"
#include "sections/F_LISTA_OTRAS_TERM.h"
#include "sections/F_POLIMODAL.h"
#include "sections/F_SELECCIONAR_SECCIONES.h"
#include "sections/F_VER_SECCIONES.h"
#include "sections/FormularioSeccionModalidad.h"

#include <QApplication>
#include <stdexcept>

namespace {

// Runs `abrir` on a new picker over the active window and answers its choice, raised before
// the picker closes.
template <class Abrir>
std::optional<SeccionElegida> elegirSeccion(Abrir abrir)
{
    // Lives on the stack, so `abrir` has to keep the picker open until the user is done: a choice
    // signalled later would find neither the picker nor `eleccion`.
    F_SELECCIONAR_SECCIONES selector(QApplication::activeWindow());
    std::optional<SeccionElegida> eleccion;
    // Starts a fresh choice with an empty description, so a second signal replaces the first one
    // whole.
    QObject::connect(&selector, &F_SELECCIONAR_SECCIONES::seleccionarSeccion, &selector,
                     [&eleccion](qint32 id) { eleccion = SeccionElegida{.idSeccion = id, .caracteristica = {}}; });
    // The description completes a choice already made. If it arrived before the id it would be
    // dropped, so the picker must raise seleccionarSeccion first.
    QObject::connect(&selector, &F_SELECCIONAR_SECCIONES::caracteristicaSeccion, &selector,
                     [&eleccion](const QString& texto) {
                         if (eleccion)
                             eleccion->caracteristica = texto;
                     });
    abrir(selector);
    return eleccion;
}

// A branch's section form, a new instance for each opening.
template <class Formulario>
AbridoresFormularioSeccion formulario(void (Formulario::*alta)() = &Formulario::abrirAgregar)
{
    // `alta` is a pointer to the member that opens the form for a new section: abrirAgregar unless
    // the caller names another, as F_ED_INICIAL and F_ED_FISICA do with abrirNuevo. The form is a
    // temporary that dies when the call ends, so both members must return only after the form has
    // closed.
    return {
        .alta = [alta] { (Formulario(QApplication::activeWindow()).*alta)(); },
        .abrirModificar = [](qint32 idSeccion) { Formulario(QApplication::activeWindow()).abrirModificar(idSeccion); },
    };
}

AbridoresSecciones reales()
{
    // Designated initializers must follow the order in which AbridoresSecciones declares its
    // members; a new entry goes at its declared place.
    return {
        .F_VER_SECCIONES = {.abrir = [](const AjustesVentana& ajustes) {
                                F_VER_SECCIONES(QApplication::activeWindow()).abrir(ajustes);
                            }},
        .F_ED_INICIAL = formulario<F_ED_INICIAL>(&F_ED_INICIAL::abrirNuevo),
        .F_EGB_ALTA_MOD = formulario<F_EGB_ALTA_MOD>(),
        .F_ESB_ALTA_MOD = formulario<F_ESB_ALTA_MOD>(),
        .F_EGB_ADULTOS = formulario<F_EGB_ADULTOS>(),
        .F_ED_ARTIST_INFANT = formulario<F_ED_ARTIST_INFANT>(),
        .F_CEC = formulario<F_CEC>(),
        .F_POLIMODAL = formulario<F_POLIMODAL>(),
        .F_MEDIA_ARTISTICA = formulario<F_MEDIA_ARTISTICA>(),
        .F_CENS = formulario<F_CENS>(),
        .F_FORMACION_PROFESIONAL = formulario<F_FORMACION_PROFESIONAL>(),
        .F_ED_FISICA = formulario<F_ED_FISICA>(&F_ED_FISICA::abrirNuevo),
        .F_ED_ESPECIAL = formulario<F_ED_ESPECIAL>(),
        .F_SELECCIONAR_SECCIONES =
            {
                .abrir =
                    [](bool cantAlumnos, short anioLectivo) {
                        // Here the flag comes before the year, while abrir3Ciclo takes the year
                        // first. bool and short convert into each other silently, so swapped
                        // arguments would still compile.
                        return elegirSeccion([&](F_SELECCIONAR_SECCIONES& s) { s.abrir(cantAlumnos, anioLectivo); });
                    },
                .abrir3Ciclo =
                    [](short anioLectivo, bool cantAlumnos) {
                        return elegirSeccion(
                            [&](F_SELECCIONAR_SECCIONES& s) { s.abrir3Ciclo(anioLectivo, cantAlumnos); });
                    },
                .abrirReubicar =
                    [](qint32 idSeccion) {
                        return elegirSeccion([&](F_SELECCIONAR_SECCIONES& s) { s.abrirReubicar(idSeccion); });
                    },
                .abrirPromocion =
                    [](qint32 codigoNivel, short idEstado, short anioEstudioActual, short ciclo, short modalidad) {
                        return elegirSeccion([&](F_SELECCIONAR_SECCIONES& s) {
                            s.abrirPromocion(codigoNivel, idEstado, anioEstudioActual, ciclo, modalidad);
                        });
                    },
                .abrirInscripcionTransitoria =
                    [](short anioLectivo, db::Recordset& oferta) {
                        // `oferta` is passed on by reference: the picker works on the caller's own
                        // recordset, which must stay alive during the call.
                        return elegirSeccion(
                            [&](F_SELECCIONAR_SECCIONES& s) { s.abrirInscripcionTransitoria(anioLectivo, oferta); });
                    },
                .abrirTPP =
                    [](short anioEstudio, short anioLectivo) {
                        EleccionTPP tpp;
                        // The inner lambda stores what abrirTPP returns while elegirSeccion is
                        // still running. `mostrado` is therefore filled even when no section was
                        // chosen, and a caller can tell the two cases apart.
                        tpp.seccion = elegirSeccion(
                            [&](F_SELECCIONAR_SECCIONES& s) { tpp.mostrado = s.abrirTPP(anioEstudio, anioLectivo); });
                        return tpp;
                    },
            },
        .F_LISTA_OTRAS_TERM = {.Mostrar = [](qint32 modalidad) {
                                   F_LISTA_OTRAS_TERM lista(QApplication::activeWindow());
                                   std::optional<QString> texto;
                                   // `texto` stays empty unless the list signals an accepted
                                   // entry; a later signal would overwrite an earlier one.
                                   QObject::connect(&lista, &F_LISTA_OTRAS_TERM::AceptarOtraTerminalidad, &lista,
                                                    [&texto](const QString& t) { texto = t; });
                                   // The modality is set before the list is shown, so that it is
                                   // in place when the window opens.
                                   lista.modalidad(modalidad);
                                   lista.Mostrar();
                                   return texto;
                               }},
    };
}

}  // namespace

void registrarVentanasSecciones()
{
    // No window is created here, only the table of lambdas, so this can run before there is an
    // active window.
    instalarAbridores(reales());
}
