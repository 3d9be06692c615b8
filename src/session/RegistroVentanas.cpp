#include "session/RegistroVentanas.h"

#include "core/AbridorVentanas.h"
#include "sections/RegistroSecciones.h"
#include "students/RegistroAlumnos.h"

void registrarVentanas()
{
    quitarVentanas();
    // Each windows folder adds its registration here as its windows are written.
    registrarVentanasSecciones();
    registrarVentanasAlumnos();
}
