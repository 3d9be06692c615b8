/*
 * Keeps one process-wide year, 0 until it is first assigned.
 */
#include "data/AnioHistorico.h"

namespace {
short anioHistorico = 0;
}

void asignarAnioHistorico(short anio)
{
    anioHistorico = anio;
}

short retornarAnioHistorico()
{
    return anioHistorico;
}
