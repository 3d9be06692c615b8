/*
 * Supplies the product's captions and compares the database version with the constant kept here.
 */
#include "core/VersionPrograma.h"

#include "data/Mdb.h"

namespace {
const QString kVersionActual = "50SP08";
}

QString nombreProducto()
{
    return "Vantora";
}

QString versionProducto()
{
    return "5.0";
}

QString tituloPrograma()
{
    return nombreProducto() + " " + versionProducto();
}

bool verificarVersionBase()
{
    // Without this table the version is never read.
    if (existeTabla("BIBLIOTECA"))
        return retornarVersionBase().toString() == kVersionActual;
    baseDatos().setProperty("VantoraVersion", "40");
    return false;
}
