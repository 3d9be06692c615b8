/*
 * Turns a branch into the list of settings for the window of a section's students, by finding its
 * row in a constant table and joining the row's fixed texts with the words the caller passes. The
 * result holds only what the branch changes, so a button without an entry is left out of it
 * altogether.
 */
#include "establishment/AjustesAlumnos.h"

namespace {

using C = ClaseEstablecimiento;

// Which branches show the grades button: always, never, or for the Polimodal levels 60 and 63.
enum class Calificaciones : std::uint8_t { No, Si, Niveles60y63 };

// titulo nullptr: "ALUMNOS DE " and the word in capitals.
struct FilaAlumnos {
    C clase;
    const char* titulo;
    const char* cantidad;
    Calificaciones calificaciones;
    bool ocultarSae;
};

// One row per branch, since the search stops at the first match. The cantidad texts end in a space
// because the word is appended directly.
constexpr FilaAlumnos kAlumnos[] = {
    {C::Inicial, "ALUMNOS DE LA SECCIÓN", "Cantidad de alumnos en ", Calificaciones::No, false},
    {C::EGB, "ALUMNOS DE LA SECCIÓN", "Cantidad de alumnos de ", Calificaciones::Si, false},
    {C::BS, "ALUMNOS DE LA SECCIÓN", "Cantidad de alumnos de ", Calificaciones::Si, false},
    {C::EGBA, "ALUMNOS DE LA SECCIÓN", "Cantidad de alumnos de ", Calificaciones::No, false},
    {C::AE, "ALUMNOS DEL GRUPO", "Cantidad de alumnos en ", Calificaciones::No, true},
    {C::CEC, "ALUMNOS DE LA SECCIÓN", "Cantidad de alumnos en ", Calificaciones::No, false},
    {C::Polimodal, "ALUMNOS DE LA DIVISIÓN", "Cantidad de alumnos en ", Calificaciones::Niveles60y63, false},
    {C::AA, "ALUMNOS DE LA SECCIÓN", "Cantidad de alumnos de ", Calificaciones::No, true},
    {C::CENS, "ALUMNOS DE LA SECCIÓN", "Cantidad de alumnos en ", Calificaciones::No, true},
    {C::FP, "ALUMNOS DEL CURSO", "Cantidad de alumnos en ", Calificaciones::No, true},
    {C::FC, "ALUMNOS DEL GRUPO", "Cantidad de alumnos en ", Calificaciones::No, false},
    {C::Especial, nullptr, "Cantidad de alumnos de ", Calificaciones::No, false},
};

}  // namespace

AjustesVentana ajustesAlumnosSeccion(ClaseEstablecimiento clase, short nivel, const QString& palabra,
                                     const QString& palabraConArticulo)
{
    for (const FilaAlumnos& f : kAlumnos) {
        if (f.clase != clase)
            continue;
        AjustesVentana ajustes;
        // The fallback uses the word without its article: "grupo" would give "ALUMNOS DE GRUPO".
        // The table texts hold accented letters, hence fromUtf8.
        const QString titulo = f.titulo ? QString::fromUtf8(f.titulo) : "ALUMNOS DE " + palabra.toUpper();
        ajustes.texto(QStringLiteral("L_TITULO"), titulo);
        ajustes.texto(QStringLiteral("L_CantidadAlumnos"), QString::fromUtf8(f.cantidad) + palabraConArticulo);
        // The level matters for Niveles60y63 alone: Polimodal at level 60 gets the button, at
        // level 61 it gets no entry, and EGB gets it at any level.
        const bool calificaciones = f.calificaciones == Calificaciones::Si ||
                                    (f.calificaciones == Calificaciones::Niveles60y63 && (nivel == 60 || nivel == 63));
        if (calificaciones)
            ajustes.visible(QStringLiteral("BTN_CALIF_ASIST"), true);
        if (f.ocultarSae)
            ajustes.visible(QStringLiteral("BTN_SAE"), false);
        return ajustes;
    }
    // A branch without a row yields empty settings, not those of some default branch.
    return {};
}
