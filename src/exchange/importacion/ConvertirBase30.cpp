#include "exchange/importacion/ConversionImportacion.h"

#include "platform/db/DbError.h"

bool convertirBase30(db::Database&, db::Database&)
{
    throw db::DbError(3251, QStringLiteral("Importación de versión 3.0: no disponible en esta versión"));
}
