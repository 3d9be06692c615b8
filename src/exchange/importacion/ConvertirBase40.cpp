#include "exchange/importacion/ConversionImportacion.h"

#include "platform/db/DbError.h"

bool convertirBase40(db::Database&)
{
    throw db::DbError(3251, QStringLiteral("Importación de versión 4.0: no disponible en esta versión"));
}
