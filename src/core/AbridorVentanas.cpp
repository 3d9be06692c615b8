/*
 * Keeps one process-wide table from entry name to opener, which registration fills and opening
 * searches, calling what it finds with the caller's arguments or raising error 3251 for an unknown
 * name.
 */
#include "core/AbridorVentanas.h"

#include "platform/db/DbError.h"

#include <QHash>

namespace {

QHash<QString, EntradaVentana>& entradas()
{
    static QHash<QString, EntradaVentana> registro;
    return registro;
}

}  // namespace

void registrarVentana(const QString& entrada, EntradaVentana abrir)
{
    // A second registration under the same name replaces the first.
    entradas().insert(entrada, std::move(abrir));
}

void quitarVentanas()
{
    entradas().clear();
}

bool ventanaDisponible(const QString& entrada)
{
    return entradas().contains(entrada);
}

QVariant abrirVentana(const QString& entrada, const QVariantList& argumentos)
{
    const auto it = entradas().constFind(entrada);
    if (it == entradas().constEnd())
        throw db::DbError(3251, QStringLiteral("%1: no disponible en esta versión").arg(entrada));
    // A copy: the entry may register or forget entries while its window is open.
    const EntradaVentana abrir = it.value();
    return abrir(argumentos);
}
