#pragma once

#include "Medicion.h"

#include <QList>
#include <functional>

class ProgramaReal;

// The windows as a person meets them: each opened by its keys in the real program on its own X
// server, in fresh sessions (`sesiones` of them), the first time in the session and a second
// time, timed from the key to the program idle (all its threads). `antesDeIniciar` runs before
// each start (the stamp of a clean close); `filaSeccion` is the row of the largest section in
// the list of sections.
QList<Medida> medirVentanasReales(ProgramaReal& programa, const std::function<void()>& antesDeIniciar,
                                  int filaSeccion, int sesiones);
