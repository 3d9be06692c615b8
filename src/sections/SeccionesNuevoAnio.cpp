#include "sections/SeccionesNuevoAnio.h"

#include "core/ModuleMensajes.h"
#include "data/consultasSecciones.h"
#include "establishment/EstablecimientoActual.h"

void ofrecerCopiarSecciones(const QString& clave, short anio)
{
    if (existenSecciones(clave, anio, false))
        return;
    Establecimiento& e = establecimientoActual();
    const short anterior = short(anio - 1);
    const QString textoAnterior = QString::number(anterior);
    if (!existenSecciones(clave, anterior, true)) {
        mostrarInformacion("No hay " + e.palabraSeccion(true, false) + " en el año lectivo:" + textoAnterior);
        return;
    }
    if (mostrarPregunta("¿Desea mantener " + e.palabraSeccion(true, true, false) + " del año " + textoAnterior +
                        " para el año lectivo " + QString::number(anio) + "?") != respuestaSi)
        return;
    if (const QString aviso = copiarSeccionesAnioAnterior(clave, anio, anterior); !aviso.isEmpty())
        mostrarInformacion(aviso);
    // Sections held in another educational service, or of a year of study no longer in force,
    // stay behind: when that was all of them, nothing was created.
    if (!existenSecciones(clave, anio, false)) {
        mostrarInformacion(e.palabraSeccion(true, true, true) + " del año " + textoAnterior +
                           " no pueden pasar al año lectivo " + QString::number(anio) + ".");
        return;
    }
    mostrarInformacion(e.palabraSeccion(true, true, true) + " se han creado con éxito");
}
