#include "session/RegistroVentanas.h"

#include "abridores/AbridoresAlumnos.h"
#include "abridores/AbridoresAuditoria.h"
#include "abridores/AbridoresEstadisticas.h"
#include "abridores/AbridoresHistorico.h"
#include "abridores/AbridoresIntercambio.h"
#include "abridores/AbridoresPerfil.h"
#include "abridores/AbridoresPofa.h"
#include "abridores/AbridoresReportes.h"
#include "abridores/AbridoresSecciones.h"
#include "abridores/AbridoresSesion.h"
#include "data/TitulosCampos.h"
#include "establishment/AbridoresEstablecimiento.h"
#include "session/frm_buscar.h"

#include <QApplication>
#include <utility>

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

// The opener `elegir` picks, looked up when it is called: a fake put in its place later serves too.
template <class Elegir>
auto reenviar(Elegir elegir)
{
    return [elegir](auto&&... argumentos) -> decltype(auto) {
        return elegir()(std::forward<decltype(argumentos)>(argumentos)...);
    };
}

// The school model's windows, each through the opener its subsystem has in use when it opens,
// so that a fake put in that opener serves the school model too.
AbridoresEstablecimiento ventanasEstablecimiento()
{
    return {
        .F_ALUMNO_FLIA =
            {.abrirAgregar = reenviar([]() -> auto& { return abridoresAlumnos().F_ALUMNO_FLIA.abrirAgregar; }),
             .abrirAgregarTransitorio =
                 reenviar([]() -> auto& { return abridoresAlumnos().F_ALUMNO_FLIA.abrirAgregarTransitorio; }),
             .abrirModificar = reenviar([]() -> auto& { return abridoresAlumnos().F_ALUMNO_FLIA.abrirModificar; })},
        .F_ALUMNOS_POR_SECCION = {.abrir = reenviar(
                                      []() -> auto& { return abridoresAlumnos().F_ALUMNOS_POR_SECCION.abrir; })},
        .F_ALUMNOS_FLIA_TRANSITORIO =
            {.abrirAgregar =
                 reenviar([]() -> auto& { return abridoresAlumnos().F_ALUMNOS_FLIA_TRANSITORIO.abrirAgregar; }),
             .abrirModificar =
                 reenviar([]() -> auto& { return abridoresAlumnos().F_ALUMNOS_FLIA_TRANSITORIO.abrirModificar; })},
        .F_VER_EGRESADOS = {.mostrar = reenviar([]() -> auto& { return abridoresAlumnos().F_VER_EGRESADOS.mostrar; })},
        .F_ESTADOS_INSCR = {.abrirEgresadosPendiente = reenviar(
                                []() -> auto& { return abridoresAlumnos().F_ESTADOS_INSCR.abrirEgresadosPendiente; })},
        .F_VER_SECCIONES = {.abrir = reenviar([]() -> auto& { return abridoresSecciones().F_VER_SECCIONES.abrir; })},
        .formularioSeccion = {.alta = [](ClaseEstablecimiento clase) { formularioSeccion(clase).alta(); },
                              .abrirModificar =
                                  [](ClaseEstablecimiento clase, qint32 idSeccion) {
                                      formularioSeccion(clase).abrirModificar(idSeccion);
                                  }},
        .F_Nuevo_Promocion_Alumnos =
            {.abrir = reenviar([]() -> auto& { return abridoresAlumnos().F_Nuevo_Promocion_Alumnos.abrir; }),
             .abrirCompensacion =
                 reenviar([]() -> auto& { return abridoresAlumnos().F_Nuevo_Promocion_Alumnos.abrirCompensacion; })},
        .F_MovimientoAnterior = {.abrir = reenviar(
                                     []() -> auto& { return abridoresAlumnos().F_MovimientoAnterior.abrir; })},
        .Form_SeccionesHistorico = {.abrir = reenviar(
                                        []() -> auto& { return abridoresHistorico().Form_SeccionesHistorico.abrir; })},
        .Form_AlumnosHistorico = {.abrir = reenviar(
                                      []() -> auto& { return abridoresHistorico().Form_AlumnosHistorico.abrir; })},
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
