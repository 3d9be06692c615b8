/*
 * Runs a whole audit: prepares the texts and checks, refills the result tables inside one
 * transaction, then writes the school's report. auditarDatos wraps auditar for callers without a
 * window, supplying the school and the general file. The checks are created before the transaction
 * opens, so a missing texts row stops the run with the old results intact. Lines written to the
 * general file are outside the transaction and stay there if a database error rolls the rest back.
 */
#include "audit/EjecucionAuditoria.h"

#include "audit/ConsultasAuditoria.h"
#include "audit/Mod_Auditoria.h"
#include "audit/ReporteAuditoria.h"
#include "audit/archivo.h"
#include "core/ModuleMensajes.h"
#include "data/Mdb.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/shell/OwnerOnly.h"
#include "platform/shell/Paths.h"

#include <QDir>
#include <QTime>
#include <optional>

namespace {

// The checks only append, so a result table left out of this list would keep the rows of earlier
// runs.
const char* const kTablasResultado[] = {
    "errores_importacion_alumnos",     "errores_importacion_secciones",        "errores_importacion_tutores",
    "errores_consolidacion",           "errores_consolidacion_clave",          "errores_consolidacion_establecimiento",
    "errores_consolidacion_secciones", "erroresConsolidacionAlumnoDocumento",  "EDADALUMNO",
};

QString horaActual()
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}

}  // namespace

QString carpetaReportes()
{
    const QString carpeta = shell::resolveCaseInsensitive(retornarCarpetaBase(), QStringLiteral("Reportes"));
    shell::makeOwnerOnlyFolder(carpeta);
    return carpeta.endsWith('/') ? carpeta : carpeta + '/';
}

FinAuditoria auditar(Establecimiento& escuela, short anio, archivo& general, const ProgresoAuditoria& progreso)
{
    const QString clave = escuela.Clave();
    if (clave.isEmpty())
        return FinAuditoria::sinClave;
    auto agregar = [&](const QString& linea) {
        if (progreso.agregar)
            progreso.agregar(linea);
    };
    auto avanzar = [&] {
        if (progreso.avanzar)
            progreso.avanzar();
    };
    // Without a callback the run can't be cancelled, as when auditarDatos calls.
    auto cancelado = [&] { return progreso.cancelado && progreso.cancelado(); };
    if (progreso.limpiar)
        progreso.limpiar();

    asignarAnioAuditado(anio);
    consultas textos;
    textos.leerConsultasImportacion();
    ChequeosAuditoria chequeos = crearChequeos(textos, clave);
    EstadoAuditoria estado{contextoAuditoria(escuela, anio), &general, progreso.agregar, false};

    general.escribir("Establecimiento: " + clave);
    general.escribir("Año auditado: " + QString::number(anio));
    general.escribir("Inicio procesamiento: " + horaActual());

    db::Transaction transaccion(baseDatos());
    agregar(QStringLiteral("Preparando para procesar..."));
    for (const char* tabla : kTablasResultado)
        baseDatos().execute("DELETE FROM " + QString::fromLatin1(tabla));
    agregar(QStringLiteral("Calculando las edades de los alumnos"));
    // Read once for the ages, the dates and the checks; dropped before the run commits.
    std::optional<InscripcionesAuditadas> inscripciones(std::in_place, clave, anio);
    calcularEdadesAuditoria(anio);
    agregar(QStringLiteral("Comprobando alumnos con errores en las fechas"));
    const QList<AlumnoAuditoria> fechasInvalidas = buscarAlumnosFechasInvalidas();
    agregar(QStringLiteral("Lee datos del establecimiento"));
    avanzar();

    archivo reporte;
    if (!reporte.crear(carpetaReportes() + clave + ".txt", archivo::Apertura::Nuevo)) {
        // The same order as at the normal end: the inscriptions are dropped before the commit. The
        // commit keeps the emptied result tables and the new ages, so the earlier results are gone
        // although no check ran.
        inscripciones.reset();
        transaccion.commit();
        mostrarError(QStringLiteral("No se puede realizar la auditoría."));
        return FinAuditoria::cancelada;
    }
    if (progreso.limpiar)
        progreso.limpiar();
    agregar(QStringLiteral("Inicio..."));
    avanzar();

    bool cancelada = false;
    for (ListaChequeos* lista : {&chequeos.importacion, &chequeos.consolidacion, &chequeos.secciones}) {
        for (const auto& chequeo : *lista) {
            // Asked between checks only, so a check under way finishes first. The rows of the
            // checks already run are still committed below.
            if ((cancelada = cancelado()))
                break;
            chequeo->ejecutarConsulta(estado);
            avanzar();
        }
        if (cancelada)
            break;
    }
    inscripciones.reset();
    transaccion.commit();
    if (!cancelada) {
        avanzar();
        agregar(QStringLiteral("Fin..."));
        // hayMediaSinOCC is final only now, because the check that sets it belongs to the last
        // collection.
        reporte.escribir(textoReporteAuditoria(escuela, anio, textos, fechasInvalidas, estado.hayMediaSinOCC));
    }
    reporte.Cerrar();
    if (cancelada)
        return FinAuditoria::cancelada;
    general.escribir("Fin procesamiento: " + horaActual() + " ");
    return FinAuditoria::completa;
}

FinAuditoria auditarDatos(const QString& clave, short anio)
{
    // The two characters from the fifth on choose the school's class: "EE" in a key that begins
    // "0001EE".
    std::unique_ptr<Establecimiento> escuela = crearEstablecimiento(clave.mid(4, 2));
    if (!escuela)
        return FinAuditoria::sinClave;
    // auditar takes the key from the school object and answers sinClave when it is empty, so it
    // must be set first.
    escuela->Clave(clave);
    archivo general;
    general.crear(carpetaReportes() + "ReporteGeneral.txt", archivo::Apertura::Agregar);
    const FinAuditoria fin = auditar(*escuela, anio, general);
    general.Cerrar();
    return fin;
}
