#pragma once

// The entries of the student file with the window opener.
void registrarFichaAlumno();
