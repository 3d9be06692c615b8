#include "exchange/importacion/ConversionImportacion.h"

#include "exchange/conversion/Modificador30.h"

bool convertirBase30(db::Database& staging, db::Database& trabajo)
{
    // The repair, the 4.0 layout and the 4.1 one in one transaction of the staging copy: a
    // failure in any of them leaves it as it came.
    db::Transaction transaccion(staging);
    conversion::Modificador modificador(staging, trabajo);
    modificador.Iniciar();
    if (modificador.error() || !convertirBase40(staging))
        return false;
    transaccion.commit();
    return true;
}
