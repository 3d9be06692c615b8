/*
 * Builds the table of functions that open the student windows and installs it for callers to use
 * through abridoresAlumnos(). Apart from the entries that point straight at a window's own
 * function, an entry creates its window over the active one when it is called, runs one entry
 * method and destroys the window afterwards. Because these windows live no longer than the call,
 * their entry methods have to hold control until the user has finished. Windows that exist to
 * choose something report it by a signal, which is stored in a local optional and returned; an
 * empty result means nothing was chosen. The table must be installed before any caller asks for an
 * opener.
 */
#include "abridores/AbridoresAlumnos.h"

#include "platform/db/Recordset.h"
#include "students/F_ALUMNOS_FLIA_TRANSITORIO.h"
#include "students/F_ALUMNOS_POR_OF_EDUCATIVA.h"
#include "students/F_ALUMNOS_POR_SECCION.h"
#include "students/F_ALUMNO_FLIA.h"
#include "students/F_ALUMNO_SAE.h"
#include "students/F_BUSCAR_ALUMNOS.h"
#include "students/F_CALIFIC_EGB.h"
#include "students/F_CALIFIC_EGB_SECCION.h"
#include "students/F_CAMBIAR_DOCUMENTO.h"
#include "students/F_CAMBIAR_DOCUMENTO_FLIARES.h"
#include "students/F_ESTADOS_INSCR.h"
#include "students/F_FICHA_SALUD.h"
#include "students/F_INSCRIPCION_TRANSITORIA.h"
#include "students/F_Motivo_Baja.h"
#include "students/F_MovimientoAnterior.h"
#include "students/F_Nuevo_Promocion_Alumnos.h"
#include "students/F_PLANILLA.h"
#include "students/F_Reubicar_Alumnos.h"
#include "students/F_SAE_Alumnos.h"
#include "students/F_TUTORES_ALUM.h"
#include "students/F_VER_ALUM_EN_COMPENSACION.h"
#include "students/F_VER_EGRESADOS.h"
#include "students/F_VER_EGRESADOS_DEFINITIVOS.h"
#include "students/F_VER_LISTA_FLIARES.h"

#include <QApplication>

namespace {

// Each window opens over the window active when it is asked for.
QWidget* activa()
{
    // Null when no window of the application is active, and the new window then has no parent. It
    // is asked inside the openers, so the answer belongs to the moment of the call and not to that
    // of registration.
    return QApplication::activeWindow();
}

// Runs `abrir` on a new search over the active window and answers the chosen inscription as
// its event carries it. The caller acts on it once the search has closed.
template <class Abrir>
std::optional<AlumnoElegido> buscarAlumno(Abrir abrir)
{
    // Lives on the stack and is destroyed on return, so `abrir` must not come back before the user
    // has finished with the search.
    F_BUSCAR_ALUMNOS busqueda(activa());
    // Stays empty when the search ends without emitting `buscar`, which is how the caller learns
    // that nobody was chosen.
    std::optional<AlumnoElegido> eleccion;
    // Connected before `abrir` runs, since the choice is emitted while the search is open. Both
    // ends are in the same thread, so the lambda runs during the emission and the result is ready
    // when `abrir` returns.
    QObject::connect(&busqueda, &F_BUSCAR_ALUMNOS::buscar, &busqueda,
                     [&eleccion](qint32 idInscripcion, qint32 idSeccion, const QString& tipoDoc, const QString& nroDoc,
                                 const QString& apellido, const QString& nombre, qint32 nivel, short anioEstudio,
                                 short ciclo) {
                         // A second emission would replace the first, so the last choice counts.
                         // Designated initializers must keep the order in which AlumnoElegido
                         // declares its fields.
                         eleccion = AlumnoElegido{.idInscripcion = idInscripcion,
                                                  .idSeccion = idSeccion,
                                                  .tipoDoc = tipoDoc,
                                                  .nroDoc = nroDoc,
                                                  .apellido = apellido,
                                                  .nombre = nombre,
                                                  .nivel = nivel,
                                                  .anioEstudio = anioEstudio,
                                                  .ciclo = ciclo};
                     });
    abrir(busqueda);
    return eleccion;
}

// A search for one purpose, named by its entry method.
Abridor<std::optional<AlumnoElegido>()> busqueda(void (F_BUSCAR_ALUMNOS::*proposito)())
{
    // The outer function is what the table stores, and it keeps the method pointer by value
    // because it is called long after this one returns. Each call makes a new search and runs that
    // method on it: busqueda(&F_BUSCAR_ALUMNOS::abrirBajaAlumno) gives an opener that calls
    // b.abrirBajaAlumno().
    return [proposito] { return buscarAlumno([proposito](F_BUSCAR_ALUMNOS& b) { (b.*proposito)(); }); };
}

// A window opened by a method without arguments on a new instance over the active window.
template <class Ventana, class Clase>
Abridor<void()> sinArgumentos(void (Clase::*metodo)())
{
    // The temporary window lasts until the end of the statement, that is, until the method
    // returns. Ventana is written by the caller and Clase is deduced, because a pointer to an
    // inherited method has the type of the base class that declares it.
    return [metodo] { (Ventana(activa()).*metodo)(); };
}

using Movimiento = void (F_Nuevo_Promocion_Alumnos::*)(const AjustesVentana&, qint32, qint32);

// Does the work of sinArgumentos for the movement window, whose methods take settings and two
// numbers. The entries for `abrir` and `abrirCompensacion` differ only in the method passed here.
Abridor<void(const AjustesVentana&, qint32, qint32)> movimiento(Movimiento modo)
{
    // The method pointer is captured by value, so the opener does not depend on this function's
    // parameter. The section comes before the inscription; both are qint32, and swapping them
    // would compile.
    return [modo](const AjustesVentana& ajustes, qint32 idSeccion, qint32 idInscripcion) {
        (F_Nuevo_Promocion_Alumnos(activa()).*modo)(ajustes, idSeccion, idInscripcion);
    };
}

// Only builds the table: no window is created until an entry is called. The designated
// initializers must follow the order of the members in AbridoresAlumnos and its inner structures,
// so a new window goes where its member is declared and not at the end.
AbridoresAlumnos reales()
{
    return {
        .F_ALUMNO_FLIA =
            {
                .abrirAgregar =
                    [](qint32 idSeccion, const AjustesVentana& ajustes) {
                        // The settings are passed to the window's own method, which receives them
                        // together with the section.
                        F_ALUMNO_FLIA(activa()).abrirAgregar(idSeccion, ajustes);
                    },
                .abrirAgregarTransitorio =
                    [](qint32 idSeccion, const QString& tipoDoc, const QString& nroDoc, const QString& hnos,
                             const QString& fechaDesde, const AjustesVentana& ajustes) {
                        // Four of these arguments are strings in a row: document type, number,
                        // `hnos` and `fechaDesde`. The compiler would not notice two of them
                        // exchanged, so the order has to match the method's.
                        F_ALUMNO_FLIA(activa()).abrirAgregarTransitorio(idSeccion, tipoDoc, nroDoc, hnos, fechaDesde,
                                                                        ajustes);
                    },
                .abrirModificar =
                    [](qint32 idSeccion, qint32 idInscripcion, const AjustesVentana& ajustes) {
                        F_ALUMNO_FLIA(activa()).abrirModificar(idSeccion, idInscripcion, ajustes);
                    },
                .abrirBuscar = &F_ALUMNO_FLIA::abrirBuscar,
            },
        .F_BUSCAR_ALUMNOS =
            {
                .abrirModificarAlumno = busqueda(&F_BUSCAR_ALUMNOS::abrirModificarAlumno),
                .abrirReubicarAlumno = busqueda(&F_BUSCAR_ALUMNOS::abrirReubicarAlumno),
                .abrirBajaAlumno = busqueda(&F_BUSCAR_ALUMNOS::abrirBajaAlumno),
                .abrirCambiarDocumentoAlumno = busqueda(&F_BUSCAR_ALUMNOS::abrirCambiarDocumentoAlumno),
                .abrirPromocionarAlumno = busqueda(&F_BUSCAR_ALUMNOS::abrirPromocionarAlumno),
                .abrirCargarSAE = busqueda(&F_BUSCAR_ALUMNOS::abrirCargarSAE),
                .abrirCalificaciones = busqueda(&F_BUSCAR_ALUMNOS::abrirCalificaciones),
                .abrirCondicion = busqueda(&F_BUSCAR_ALUMNOS::abrirCondicion),
                .mostrar =
                    [](const QString& titulo) {
                        // The title is captured by reference, which is sound because buscarAlumno
                        // runs the lambda before it returns. A lambda kept for later would need
                        // its own copy.
                        return buscarAlumno([&titulo](F_BUSCAR_ALUMNOS& b) { b.mostrar(titulo); });
                    },
            },
        .F_ALUMNOS_POR_SECCION = {.abrir =
                                      [](const AjustesVentana& ajustes, qint32 idSeccion) {
                                          // Here the settings come first and the section second,
                                          // the reverse of the F_ALUMNO_FLIA entries.
                                          F_ALUMNOS_POR_SECCION(activa()).abrir(ajustes, idSeccion);
                                      }},
        .F_CALIFIC_EGB =
            {
                .abrir = [](qint32 idSeccion,
                                  qint32 idInscripcion) { F_CALIFIC_EGB(activa()).abrir(idSeccion, idInscripcion); },
                .abrirHistorico =
                    [](qint32 idSeccion, qint32 idInscripcion) {
                        F_CALIFIC_EGB(activa()).abrirHistorico(idSeccion, idInscripcion);
                    },
                .abrirBuscar =
                    [] {
                        // Asks for the search through the installed table and not through
                        // `busqueda`, so it uses whatever opener is installed when it is called.
                        // The search window is already destroyed when the marks window is created,
                        // so activa() is asked again for the new parent. Without a choice nothing
                        // opens.
                        if (const auto eleccion = abridoresAlumnos().F_BUSCAR_ALUMNOS.abrirCalificaciones())
                            F_CALIFIC_EGB(activa()).abrir(eleccion->idSeccion, eleccion->idInscripcion);
                    },
            },
        .F_CALIFIC_EGB_SECCION = {.abrir = [](qint32 idSeccion) { F_CALIFIC_EGB_SECCION(activa()).abrir(idSeccion); }},
        .F_PLANILLA = {.abrir = sinArgumentos<F_PLANILLA>(&F_PLANILLA::abrir)},
        .F_ALUMNO_SAE =
            {
                .abrir = [](qint32 idInscripcion) { F_ALUMNO_SAE(activa()).abrir(idInscripcion); },
                .abrirBuscar = sinArgumentos<F_ALUMNO_SAE>(&F_ALUMNO_SAE::abrirBuscar),
            },
        .F_SAE_Alumnos = {.abrir =
                              [](qint32 idSeccion, qint32 idInscripcion) {
                                  F_SAE_Alumnos(activa()).abrir(idSeccion, idInscripcion);
                              }},
        .F_FICHA_SALUD = {.abrir =
                              [](const QString& tipoDoc, const QString& nroDoc, const QString& alumno,
                                       qint32 idInscripcion) {
                                  F_FICHA_SALUD(activa()).abrir(tipoDoc, nroDoc, alumno, idInscripcion);
                              }},
        .F_CAMBIAR_DOCUMENTO = {.BuscarAlumno = &F_CAMBIAR_DOCUMENTO::BuscarAlumno},
        .F_TUTORES_ALUM = {.abrir =
                               [](const QString& tipoDoc, const QString& nroDoc, const QString& alumno) {
                                   F_TUTORES_ALUM(activa()).abrir(tipoDoc, nroDoc, alumno);
                               }},
        .F_VER_LISTA_FLIARES = {.abrir =
                                    [] {
                                        // The same pattern as buscarAlumno, written out because
                                        // this window has another signal and another result. The
                                        // list needs a name here, since it is connected before it
                                        // is opened.
                                        F_VER_LISTA_FLIARES lista(activa());
                                        std::optional<TutorElegido> eleccion;
                                        QObject::connect(&lista, &F_VER_LISTA_FLIARES::seleccionarTutor, &lista,
                                                         [&eleccion](const QString& tipoDoc, const QString& nroDoc,
                                                                     const QString& apellido, const QString& nombre) {
                                                             // Keeps document type and number together, as a
                                                             // tutor is identified by both. If the signal came
                                                             // twice, the later tutor would replace the earlier
                                                             // one.
                                                             eleccion = TutorElegido{.tipoDoc = tipoDoc,
                                                                                     .nroDoc = nroDoc,
                                                                                     .apellido = apellido,
                                                                                     .nombre = nombre};
                                                         });
                                        lista.abrir();
                                        return eleccion;
                                    }},
        .F_CAMBIAR_DOCUMENTO_FLIARES = {.BuscarFliar = &F_CAMBIAR_DOCUMENTO_FLIARES::BuscarFliar},
        .F_Motivo_Baja =
            {
                .abrir =
                    [](qint32 idInscripcion, const QString& apellidoNombre) {
                        F_Motivo_Baja(activa()).abrir(idInscripcion, apellidoNombre);
                    },
                .abrirBuscar = sinArgumentos<F_Motivo_Baja>(&F_Motivo_Baja::abrirBuscar),
            },
        .F_Reubicar_Alumnos =
            {
                .abrir =
                    [](qint32 idSeccion, qint32 idInscripcion) {
                        // The caller already knows the inscription here; `abrirBuscar` below takes
                        // no arguments and leaves finding it to the window.
                        F_Reubicar_Alumnos(activa()).abrir(idSeccion, idInscripcion);
                    },
                .abrirBuscar = sinArgumentos<F_Reubicar_Alumnos>(&F_Reubicar_Alumnos::abrirBuscar),
            },
        .F_Nuevo_Promocion_Alumnos =
            {
                .abrir = movimiento(&F_Nuevo_Promocion_Alumnos::abrir),
                .abrirCompensacion = movimiento(&F_Nuevo_Promocion_Alumnos::abrirCompensacion),
            },
        .F_MovimientoAnterior = {.abrir =
                                     [] {
                                         // A named variable and not a temporary, because
                                         // Cancelar() is asked after `abrir` has returned.
                                         F_MovimientoAnterior chooser(activa());
                                         std::optional<MovimientoElegido> eleccion;
                                         QObject::connect(&chooser, &F_MovimientoAnterior::miclick, &chooser,
                                                          [&eleccion](bool compensa) {
                                                              // Two different negatives reach the caller: an empty
                                                              // optional means cancelled, while `compensa` false
                                                              // is a real answer. The optional must be tested
                                                              // before its field is read.
                                                              eleccion = MovimientoElegido{.compensa = compensa};
                                                          });
                                         chooser.abrir();
                                         // Its buttons answer and close it; closing it otherwise cancels.
                                         if (chooser.Cancelar())
                                             eleccion.reset();
                                         // Holds a value only if a button answered and the window
                                         // does not report a cancellation, even when `miclick` had
                                         // already stored something.
                                         return eleccion;
                                     }},
        .F_ESTADOS_INSCR =
            {
                .abrir =
                    [](qint32 idInscripcion, qint32 nivel, short anioEstudio, const QString& apellidoNombre) {
                        F_ESTADOS_INSCR(activa()).abrir(idInscripcion, nivel, anioEstudio, apellidoNombre);
                    },
                .abrirBuscar = sinArgumentos<F_ESTADOS_INSCR>(&F_ESTADOS_INSCR::abrirBuscar),
                .abrirEgresadosPendiente =
                    [](qint32 idInscripcion, const QString& apellidoNombre, const AjustesVentana& ajustes) {
                        F_ESTADOS_INSCR(activa()).abrirEgresadosPendiente(idInscripcion, apellidoNombre, ajustes);
                    },
            },
        .F_VER_EGRESADOS = {.mostrar =
                                [](const AjustesVentana& ajustes) {
                                    // Needs a name because two steps act on the same window before
                                    // it is destroyed at the end of the block.
                                    F_VER_EGRESADOS ventana(activa());
                                    // Must come before `mostrar`: the window is destroyed as soon
                                    // as that returns, so settings applied later would have no
                                    // effect on what the user sees.
                                    aplicarAjustes(&ventana, ajustes);
                                    ventana.mostrar();
                                }},
        .F_VER_EGRESADOS_DEFINITIVOS = {.mostrar = sinArgumentos<F_VER_EGRESADOS_DEFINITIVOS>(
                                            &F_VER_EGRESADOS_DEFINITIVOS::mostrar)},
        .F_VER_ALUM_EN_COMPENSACION = {.mostrar = sinArgumentos<F_VER_ALUM_EN_COMPENSACION>(
                                           &F_VER_ALUM_EN_COMPENSACION::mostrar)},
        .F_INSCRIPCION_TRANSITORIA = {.mostrar = sinArgumentos<F_INSCRIPCION_TRANSITORIA>(
                                          &F_INSCRIPCION_TRANSITORIA::mostrar)},
        .F_ALUMNOS_POR_OF_EDUCATIVA = {.abrir =
                                           [](db::Recordset& oferta, const QString& stOferta) {
                                               // The recordset arrives as a non-const reference and
                                               // belongs to the caller, who must keep it alive
                                               // while the window is open and may find its state
                                               // changed afterwards.
                                               F_ALUMNOS_POR_OF_EDUCATIVA(activa()).abrir(oferta, stOferta);
                                           }},
        .F_ALUMNOS_FLIA_TRANSITORIO =
            {
                .abrirAgregar =
                    [](const QString& stOferta, const ClaveOferta& oferta, const AjustesVentana& ajustes) {
                        F_ALUMNOS_FLIA_TRANSITORIO(activa()).abrirAgregar(stOferta, oferta, ajustes);
                    },
                .abrirModificar =
                    [](const QString& stOferta, const QString& tipoDoc, const QString& nroDoc,
                             const ClaveOferta& oferta, const AjustesVentana& ajustes) {
                        // The student is told by document type and number, where F_ALUMNO_FLIA's
                        // `abrirModificar` uses an inscription number. The offer goes in both as
                        // text and as key.
                        F_ALUMNOS_FLIA_TRANSITORIO(activa()).abrirModificar(stOferta, tipoDoc, nroDoc, oferta, ajustes);
                    },
            },
    };
}

}  // namespace

void registrarVentanasAlumnos()
{
    // Replacing or adding an opener is done in reales(); this call only hands over the finished
    // table. No student window is created by it, so it can run before the first window is shown.
    instalarAbridores(reales());
}
