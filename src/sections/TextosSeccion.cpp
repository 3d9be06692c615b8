/*
 * Puts the branch's word for a section into message templates, replacing every occurrence of each
 * marker.
 */
#include "sections/TextosSeccion.h"

#include "sections/FormularioSeccion.h"

QString textoSeccion(const char* plantilla)
{
    return QString::fromUtf8(plantilla)
        .replace(QLatin1String("%1"), palabra())
        .replace(QLatin1String("%2"), palabra(true))
        .replace(QLatin1String("%3"), palabra(true, true));
}
