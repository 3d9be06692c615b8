/*
 * Keeps the run's one shared state, built on first use; today's date comes from it when fixed
 * there.
 */
#include "data/Contexto.h"

namespace {
Contexto& instancia()
{
    static Contexto c;
    return c;
}
}  // namespace

Contexto& contexto()
{
    return instancia();
}

void reiniciarContexto()
{
    instancia() = Contexto();
}

QDate hoy()
{
    return instancia().hoyFijo.isValid() ? instancia().hoyFijo : QDate::currentDate();
}

void fijarHoy(const QDate& fecha)
{
    instancia().hoyFijo = fecha;
}
