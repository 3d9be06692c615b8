/*
 * Checks the sets of window openers that let one part of the program open a window held by
 * another. Static assertions keep the sets from being default-constructed, and a test confirms
 * that an empty callable is refused at run time. The last test replaces openers with fakes, then
 * calls registrarVentanas() and follows each listed opener to the window it shows. The sets are
 * shared through accessor functions, so a replaced opener stays in place until something assigns
 * it again.
 */
#include "abridores/AbridoresAuditoria.h"
#include "core/AbridorVentanas.h"
#include "establishment/EstablecimientoActual.h"
#include "abridores/AbridoresIntercambio.h"
#include "abridores/AbridoresHistorico.h"
#include "abridores/AbridoresPerfil.h"
#include "abridores/AbridoresReportes.h"
#include "abridores/AbridoresSecciones.h"
#include "abridores/AbridoresSesion.h"
#include "session/RegistroVentanas.h"
#include "abridores/AbridoresPofa.h"
#include "abridores/AbridoresEstadisticas.h"
#include "abridores/AbridoresAlumnos.h"
#include "support/EscuelasRamas.h"
#include "support/ProgramaTemporal.h"
#include "support/ScriptedDialogService.h"

#include <QDialog>
#include <gtest/gtest.h>
#include <stdexcept>

// A set of openers is built whole: none of them can be left out, or be empty.
static_assert(!std::is_default_constructible_v<Abridor<void()>>);
static_assert(!std::is_default_constructible_v<AbridoresSecciones>);
static_assert(!std::is_default_constructible_v<AbridoresAlumnos>);
static_assert(!std::is_default_constructible_v<AbridoresHistorico>);
static_assert(!std::is_default_constructible_v<AbridoresAuditoria>);
static_assert(!std::is_default_constructible_v<AbridoresEstadisticas>);
static_assert(!std::is_default_constructible_v<AbridoresReportes>);
static_assert(!std::is_default_constructible_v<AbridoresIntercambio>);
static_assert(!std::is_default_constructible_v<AbridoresPofa>);
static_assert(!std::is_default_constructible_v<AbridoresSesion>);
static_assert(!std::is_default_constructible_v<AbridoresPerfil>);

TEST(AbridorVentanas, UnAbridorVacioNoSeAcepta)
{
    EXPECT_THROW(Abridor<void()>(std::function<void()>()), std::invalid_argument);
    // A null function pointer is a different type from an empty std::function, so emptiness has to
    // be recognised for it too.
    void (*ninguna)() = nullptr;
    EXPECT_THROW(Abridor<void()>{ninguna}, std::invalid_argument);
}

TEST(AbridorVentanas, UnFalsoRecibeLosArgumentosYLaPuestaEnMarchaDevuelveLaVentana)
{
    ProgramaTemporal programa;
    prepararPrograma(programa);
    // The school is added before the object is given its key, so the key belongs to a row in the
    // database.
    const QString clave = agregarEscuela(kRamas[1], 1);
    auto e = crearEstablecimiento(QString::fromLatin1(kRamas[1].organizacion));
    e->Clave(clave);
    asignarEstablecimientoActual(std::move(e));

    QString recibido;
    // The fake is stored in the shared set, so it runs only if the next call to
    // abridoresAuditoria() returns the same object.
    abridoresAuditoria().FormReporteAuditar.abrir = [&](const QString& reporte) { recibido = reporte; };
    abridoresAuditoria().FormReporteAuditar.abrir(clave + ".txt");
    EXPECT_EQ(recibido, clave + ".txt");

    // Start-up puts every real window back: each opener shows its own window.
    abridoresReportes().F_REPORTES_ADICIONALES.abrir = [] {};
    // The fake assigned just above opens nothing, so the first case fails unless this call
    // replaces it.
    registrarVentanas();
    struct Caso {
        const char* ventana;
        // Openers take different arguments; wrapping each call in a lambda gives them one
        // signature, with the arguments fixed inside.
        std::function<void()> abrir;
    };
    const Caso casos[] = {
        {"F_REPORTES_ADICIONALES", [] { abridoresReportes().F_REPORTES_ADICIONALES.abrir(); }},
        {"F_OTROS_REPORTES_ALUMNOS", [] { abridoresReportes().F_OTROS_REPORTES_ALUMNOS.abrir(); }},
        {"FormIndicadores", [] { abridoresEstadisticas().FormIndicadores.abrir(); }},
        {"FormReporte", [] { abridoresEstadisticas().FormReporte.abrir(); }},
        {"F_PLANILLA", [] { abridoresAlumnos().F_PLANILLA.abrir(); }},
        {"F_VER_SECCIONES", [] { abridoresSecciones().F_VER_SECCIONES.abrir({}); }},
        {"F_ALUMNOS_POR_SECCION", [] { abridoresAlumnos().F_ALUMNOS_POR_SECCION.abrir({}, 11); }},
        {"frm_buscar", [] { abridoresSesion().frm_buscar.abrir(); }},
        {"frm_buscar", [] { abridoresSesion().frm_buscar.AbrirNuevoEst(); }},
        {"frm_buscar", [] { abridoresSesion().frm_buscar.abrirPaseABS(); }},
        {"F_DATOS_DIRECTOR", [] { abridoresPerfil().F_DATOS_DIRECTOR.abrir(); }},
    };
    for (const Caso& c : casos) {
        // A new service per case, so modals() lists only the window opened by that case.
        ScriptedDialogService dialogos;
        dialogos.driveModal([](QDialog&) { return int(QDialog::Rejected); });
        c.abrir();
        EXPECT_EQ(dialogos.modals(), QStringList{c.ventana});
        // Zero pending means the scripted answer was used.
        EXPECT_EQ(dialogos.pending(), 0) << c.ventana;
    }
    // The current school is global, so it is cleared here while programa still exists and does not
    // carry over into later tests.
    asignarEstablecimientoActual(nullptr);
}
