/*
 * Runs the student commands of the main menu. Each one first opens a picker or a search and stops
 * quietly when it closes without a choice; otherwise it hands the chosen ids to the current
 * establishment or to the report functions. Nothing is kept between commands.
 */
#include "session/ComandosAlumnos.h"

#include "core/Mdb_TolkReportes.h"
#include "establishment/EstablecimientoActual.h"
#include "abridores/AbridoresSecciones.h"
#include "sections/GrillaSeccionesVentana.h"
#include "abridores/AbridoresAlumnos.h"

#include <QAction>
#include <QWidget>

namespace {

// The student chosen in the search, nothing when it closed without one.
std::optional<AlumnoElegido> elegirAlumno(const QWidget& menuPrincipal, const char* comando)
{
    // Looks the menu action up by object name, at any depth. Without such an action the search
    // opens with an empty caption instead of failing.
    const auto* item = menuPrincipal.findChild<QAction*>(QString::fromLatin1(comando));
    return abridoresAlumnos().F_BUSCAR_ALUMNOS.mostrar(item ? item->text() : QString());
}

}  // namespace

void darDeAltaEnSeccion()
{
    // cantAlumnos on, year -1: the working year.
    const auto eleccion = abridoresSecciones().F_SELECCIONAR_SECCIONES.abrir(true, -1);
    // The check runs only when there is a choice, and a true answer from it stops the command
    // before a student is added.
    if (eleccion && !avisarSeccionOtroServicio(eleccion->idSeccion))
        establecimientoActual().agregarAlumno(eleccion->idSeccion);
}

void imprimirConstanciaAlumnoElegido(const QWidget& menuPrincipal)
{
    const std::optional<AlumnoElegido> alumno = elegirAlumno(menuPrincipal, "MnuCertif_Alumno_Reg");
    if (!alumno)
        return;
    Establecimiento& e = establecimientoActual();
    // The braces fill the school's identity by position, so the order of the six values matters.
    imprimirConstanciaRegular({e.Clave(), e.Nombre(), e.distrito(), e.localidad(), e.numero(), e.Rama()},
                              alumno->idSeccion, alumno->tipoDoc, alumno->nroDoc);
}

void imprimirFichaAlumnoElegido(const QWidget& menuPrincipal)
{
    const std::optional<AlumnoElegido> alumno = elegirAlumno(menuPrincipal, "mnuImprimirFichaInscripcion");
    if (!alumno)
        return;
    Establecimiento& e = establecimientoActual();
    // This form goes by the inscription, while the certificate needs the section and the document.
    emitirFichaInscripcion(alumno->idInscripcion, e.alumnoSalud(), e.alumnoSae());
}

void moverAlumnoElegido()
{
    if (const auto alumno = abridoresAlumnos().F_BUSCAR_ALUMNOS.abrirPromocionarAlumno())
        establecimientoActual().abrirMovimientoAlumnos(alumno->idSeccion, alumno->idInscripcion);
}
