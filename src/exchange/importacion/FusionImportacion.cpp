#include "exchange/importacion/FusionImportacion.h"

#include "platform/db/DbError.h"

namespace {
[[noreturn]] void noDisponible()
{
    throw db::DbError(3251, QStringLiteral("Importación: no disponible en esta versión"));
}
}  // namespace

QList<db::TableRead> tablasLeidas(SecuenciaImportacion, const ContextoImportacion&) { return {}; }
void importarActual(ContextoImportacion&) { noDisponible(); }
void importar30(ContextoImportacion&) { noDisponible(); }
void Importar40(ContextoImportacion&) { noDisponible(); }
void Importar41(ContextoImportacion&) { noDisponible(); }
int fusionarTabla(ContextoImportacion&, const QString&) { noDisponible(); }
int importarSecciones(ContextoImportacion&) { noDisponible(); }
int importarInscripciones(ContextoImportacion&) { noDisponible(); }
int insertarSeccionesNuevas(ContextoImportacion&, const QString&) { noDisponible(); }
int agregarInscripciones(ContextoImportacion&) { noDisponible(); }
