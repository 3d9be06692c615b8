/*
 * Runs the 4.0 to 4.1 converter on the staging copy and answers from its error state, which is
 * read only once Iniciar has returned.
 */
#include "exchange/importacion/ConversionImportacion.h"

#include "exchange/conversion/Modificador40_41.h"

bool convertirBase40(db::Database& staging)
{
    conversion::Modificador40_41 modificador(staging);
    modificador.Iniciar();
    return !modificador.error();
}
