#include "students/RegistroAlumnos.h"

#include "core/AbridorVentanas.h"

void registrarVentanasAlumnos()
{
    // Each students window adds its entries here.
}
