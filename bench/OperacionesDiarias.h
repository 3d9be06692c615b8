#pragma once

#include "Medicion.h"

#include <QList>

// The daily operations timed on the generated school, in the order they run. Adding a line to
// the benchmark is adding one entry to the table in OperacionesDiarias.cpp: a name (one with
// "pdf" writes a PDF), what is timed and, when it has one, its own bare SQL floor; without one
// the floor is the replay of the statements a run sent (Medicion.h).
// The first entry opens the database and logs the large school's user in; the others need it.
QList<Operacion> operacionesDiarias();

// The row of the large school's largest section in the list of sections, as the list sorts it
// (0 the first): a session of this process is opened for it when none is.
int filaSeccionMayor();
