#include "students/RegistroAlumnos.h"

#include "core/AbridorVentanas.h"
#include "students/RegistroCalificaciones.h"
#include "students/RegistroCondicionesAlumnos.h"
#include "students/RegistroDatosAlumno.h"
#include "students/RegistroFichaAlumno.h"
#include "students/RegistroInscripcionTransitoria.h"
#include "students/RegistroListasAlumnos.h"
#include "students/RegistroMovimientosAlumnos.h"
#include "students/RegistroTutores.h"
#include "students/RegistroPromocionAlumnos.h"

void registrarVentanasAlumnos()
{
    // Each students window adds its entries here.
    registrarFichaAlumno();
    registrarListasAlumnos();
    registrarCalificaciones();
    registrarDatosAlumno();
    registrarMovimientosAlumnos();
    registrarTutores();
    registrarPromocionAlumnos();
    registrarCondicionesAlumnos();
    registrarInscripcionTransitoria();
}
