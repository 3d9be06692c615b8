#include "session/RegistroVentanas.h"

#include "abridores/AbridoresAuditoria.h"
#include "data/TitulosCampos.h"
#include "establishment/AbridoresEstablecimiento.h"
#include "abridores/AbridoresIntercambio.h"
#include "abridores/AbridoresHistorico.h"
#include "abridores/AbridoresPerfil.h"
#include "abridores/AbridoresReportes.h"
#include "abridores/AbridoresSecciones.h"
#include "abridores/AbridoresSesion.h"
#include "session/frm_buscar.h"
#include "abridores/AbridoresPofa.h"
#include "abridores/AbridoresEstadisticas.h"
#include "abridores/AbridoresAlumnos.h"

#include <QApplication>

namespace {

// The search opened by `entrada` over the active window: the key chosen, "" when none was.
Abridor<QString()> buscarEscuela(void (frm_buscar::*entrada)())
{
    return [entrada] {
        frm_buscar buscador(QApplication::activeWindow());
        QString clave;
        QObject::connect(&buscador, &frm_buscar::ClaveSeleccionada, &buscador,
                         [&clave](const QString& elegida) { clave = elegida; });
        (buscador.*entrada)();
        return clave;
    };
}

AbridoresSesion reales()
{
    return {
        .frm_buscar =
            {
                .abrir = buscarEscuela(&frm_buscar::abrir),
                .AbrirNuevoEst = buscarEscuela(&frm_buscar::AbrirNuevoEst),
                .abrirPaseABS = buscarEscuela(&frm_buscar::abrirPaseABS),
            },
    };
}

// The school model's windows, each through the opener its subsystem has in use when it opens,
// so that a fake put in that opener serves the school model too.
AbridoresEstablecimiento ventanasEstablecimiento()
{
    return {
        .F_ALUMNO_FLIA =
            {.abrirAgregar =
                 [](qint32 idSeccion, const AjustesVentana& ajustes) {
                     abridoresAlumnos().F_ALUMNO_FLIA.abrirAgregar(idSeccion, ajustes);
                 },
             .abrirAgregarTransitorio =
                 [](qint32 idSeccion, const QString& tipoDoc, const QString& nroDoc, const QString& hnos,
                    const QString& fechaDesde, const AjustesVentana& ajustes) {
                     abridoresAlumnos().F_ALUMNO_FLIA.abrirAgregarTransitorio(idSeccion, tipoDoc, nroDoc, hnos,
                                                                              fechaDesde, ajustes);
                 },
             .abrirModificar =
                 [](qint32 idSeccion, qint32 idInscripcion, const AjustesVentana& ajustes) {
                     abridoresAlumnos().F_ALUMNO_FLIA.abrirModificar(idSeccion, idInscripcion, ajustes);
                 }},
        .F_ALUMNOS_POR_SECCION = {.abrir =
                                      [](const AjustesVentana& ajustes, qint32 idSeccion) {
                                          abridoresAlumnos().F_ALUMNOS_POR_SECCION.abrir(ajustes, idSeccion);
                                      }},
        .F_ALUMNOS_FLIA_TRANSITORIO =
            {.abrirAgregar =
                 [](const QString& stOferta, const ClaveOferta& oferta, const AjustesVentana& ajustes) {
                     abridoresAlumnos().F_ALUMNOS_FLIA_TRANSITORIO.abrirAgregar(stOferta, oferta, ajustes);
                 },
             .abrirModificar =
                 [](const QString& stOferta, const QString& tipoDoc, const QString& nroDoc, const ClaveOferta& oferta,
                    const AjustesVentana& ajustes) {
                     abridoresAlumnos().F_ALUMNOS_FLIA_TRANSITORIO.abrirModificar(stOferta, tipoDoc, nroDoc, oferta,
                                                                                  ajustes);
                 }},
        .F_VER_EGRESADOS = {.mostrar = [](const AjustesVentana& ajustes) {
                                abridoresAlumnos().F_VER_EGRESADOS.mostrar(ajustes);
                            }},
        .F_ESTADOS_INSCR = {.abrirEgresadosPendiente =
                                [](qint32 idInscripcion, const QString& apellidoNombre, const AjustesVentana& ajustes) {
                                    abridoresAlumnos().F_ESTADOS_INSCR.abrirEgresadosPendiente(
                                        idInscripcion, apellidoNombre, ajustes);
                                }},
        .F_VER_SECCIONES = {.abrir = [](const AjustesVentana& ajustes) {
                                abridoresSecciones().F_VER_SECCIONES.abrir(ajustes);
                            }},
        .formularioSeccion = {.alta = [](ClaseEstablecimiento clase) { formularioSeccion(clase).alta(); },
                              .abrirModificar =
                                  [](ClaseEstablecimiento clase, qint32 idSeccion) {
                                      formularioSeccion(clase).abrirModificar(idSeccion);
                                  }},
        .F_Nuevo_Promocion_Alumnos =
            {.abrir =
                 [](const AjustesVentana& ajustes, qint32 idSeccion, qint32 idInscripcion) {
                     abridoresAlumnos().F_Nuevo_Promocion_Alumnos.abrir(ajustes, idSeccion, idInscripcion);
                 },
             .abrirCompensacion =
                 [](const AjustesVentana& ajustes, qint32 idSeccion, qint32 idInscripcion) {
                     abridoresAlumnos().F_Nuevo_Promocion_Alumnos.abrirCompensacion(ajustes, idSeccion, idInscripcion);
                 }},
        .F_MovimientoAnterior = {.abrir = [] { return abridoresAlumnos().F_MovimientoAnterior.abrir(); }},
        .Form_SeccionesHistorico = {.abrir = [](const AjustesVentana& ajustes) {
                                        abridoresHistorico().Form_SeccionesHistorico.abrir(ajustes);
                                    }},
        .Form_AlumnosHistorico = {.abrir = [](qint32 idSeccion, bool baja, const AjustesVentana& ajustes) {
                                      abridoresHistorico().Form_AlumnosHistorico.abrir(idSeccion, baja, ajustes);
                                  }},
    };
}

}  // namespace

void registrarVentanas()
{
    registrarTitulosCampos();
    instalarAbridores(reales());
    // Each windows folder puts back its own.
    registrarVentanasSecciones();
    registrarVentanasAlumnos();
    registrarVentanasAuditoria();
    registrarVentanasHistorico();
    registrarVentanasEstadisticas();
    registrarVentanasReportes();
    registrarVentanasPofa();
    registrarVentanasPerfil();
    registrarVentanasIntercambio();
    abridoresEstablecimiento() = ventanasEstablecimiento();
}
