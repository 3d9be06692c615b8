#include "session/EnlacesWeb.h"

namespace {

constexpr EnlaceWeb kEnlaces[] = {
    {"PicNexel", "Portal educativo", "https://abc.gob.ar/"},
    {"PicSorn", "Planeamiento", "https://abc.gob.ar/planeamiento"},
    {"PicVT", "Vantora en el portal", "https://abc.gob.ar/planeamiento/vantora"},
    {"PicTrel", "Mapa escolar", "https://mapaescolar.abc.gob.ar/"},
};

}  // namespace

std::span<const EnlaceWeb> enlacesWeb()
{
    return kEnlaces;
}

QString direccionEnlace(const QString& nombre)
{
    for (const EnlaceWeb& e : kEnlaces)
        if (nombre == QLatin1String(e.nombre))
            return QString::fromLatin1(e.direccion);
    return {};
}

QString comentariosPrograma()
{
    return QStringLiteral("Relevamiento de datos del establecimiento educativo: secciones, alumnos, "
                          "inscripciones y su envío a la Dirección de Planeamiento.");
}
