#include "exchange/importacion/TraspasoImportacion.h"

#include "platform/db/DbError.h"

namespace {
[[noreturn]] void noDisponible()
{
    throw db::DbError(3251, QStringLiteral("Importación de otro establecimiento: no disponible en esta versión"));
}
}  // namespace

void adaptarTercerCiclo(db::Database&, const ContextoImportacion&, int, int) { noDisponible(); }
void adaptarPolimodal(db::Database&, const ContextoImportacion&, int, int) { noDisponible(); }
QList<db::TableRead> tablasLeidasOtroEstablecimiento() { return {}; }
void Importar_OtroEstablecimiento(ContextoImportacion&) { noDisponible(); }
