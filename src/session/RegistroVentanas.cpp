#include "session/RegistroVentanas.h"

#include "audit/AbridoresAuditoria.h"
#include "data/TitulosCampos.h"
#include "exchange/AbridoresIntercambio.h"
#include "history/AbridoresHistorico.h"
#include "profile/AbridoresPerfil.h"
#include "reports/AbridoresReportes.h"
#include "sections/AbridoresSecciones.h"
#include "session/AbridoresSesion.h"
#include "session/frm_buscar.h"
#include "staff/AbridoresPofa.h"
#include "statistics/AbridoresEstadisticas.h"
#include "students/AbridoresAlumnos.h"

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

}  // namespace

AbridoresSesion& abridoresSesion()
{
    static AbridoresSesion abridores = reales();
    return abridores;
}

void registrarVentanas()
{
    registrarTitulosCampos();
    abridoresSesion() = reales();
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
}
