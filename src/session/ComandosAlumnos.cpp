#include "session/ComandosAlumnos.h"

#include "sections/AbridoresSecciones.h"
#include "sections/GrillaSeccionesVentana.h"
#include "students/AbridoresAlumnos.h"
#include "data/Mdb_TolkReportes.h"
#include "establishment/EstablecimientoActual.h"

#include <QAction>
#include <QVariantMap>
#include <QWidget>

namespace {

// The student chosen in the search, or an empty map when it closed without one.
QVariantMap elegirAlumno(const QWidget& menuPrincipal, const char* comando)
{
    const auto* item = menuPrincipal.findChild<QAction*>(QString::fromLatin1(comando));
    return abridoresAlumnos().F_BUSCAR_ALUMNOS.mostrar(item ? item->text() : QString());
}

}  // namespace

void darDeAltaEnSeccion()
{
    // cantAlumnos on, year -1: the working year.
    const QVariantMap eleccion = abridoresSecciones().F_SELECCIONAR_SECCIONES.abrir(true, -1);
    if (!eleccion.contains(QStringLiteral("idSeccion")))
        return;
    const qint32 idSeccion = eleccion.value(QStringLiteral("idSeccion")).toInt();
    if (!avisarSeccionOtroServicio(idSeccion))
        establecimientoActual().agregarAlumno(idSeccion);
}

void imprimirConstanciaAlumnoElegido(const QWidget& menuPrincipal)
{
    const QVariantMap alumno = elegirAlumno(menuPrincipal, "MnuCertif_Alumno_Reg");
    if (alumno.isEmpty())
        return;
    Establecimiento& e = establecimientoActual();
    imprimirConstanciaRegular({e.Clave(), e.Nombre(), e.distrito(), e.localidad(), e.numero(), e.Rama()},
                              alumno.value(QStringLiteral("id_seccion")).toInt(),
                              alumno.value(QStringLiteral("tipo_doc")).toString(),
                              alumno.value(QStringLiteral("nro_doc")).toString());
}

void imprimirFichaAlumnoElegido(const QWidget& menuPrincipal)
{
    const QVariantMap alumno = elegirAlumno(menuPrincipal, "mnuImprimirFichaInscripcion");
    if (alumno.isEmpty())
        return;
    Establecimiento& e = establecimientoActual();
    emitirFichaInscripcion(alumno.value(QStringLiteral("id_inscripcion")).toInt(), e.alumnoSalud(), e.alumnoSae());
}

void moverAlumnoElegido()
{
    const QVariantMap alumno = abridoresAlumnos().F_BUSCAR_ALUMNOS.abrirPromocionarAlumno();
    if (!alumno.isEmpty())
        establecimientoActual().abrirMovimientoAlumnos(alumno.value(QStringLiteral("id_seccion")).toInt(),
                                                       alumno.value(QStringLiteral("id_inscripcion")).toInt());
}
