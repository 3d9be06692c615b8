#pragma once

// Entries of the windows that complete a student's data: food service, health sheet,
// tutors and document changes.
void registrarDatosAlumno();
