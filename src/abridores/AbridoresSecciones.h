#pragma once

#include "core/AbridorVentanas.h"
#include "core/AjustesVentana.h"
#include "establishment/ProtocoloEstablecimiento.h"

#include <QString>
#include <optional>

namespace db {
class Recordset;
}

// A section chosen in the section picker: its id and its description.
struct SeccionElegida {
    qint32 idSeccion = 0;
    QString caracteristica{};
};

// The TPP picker's answer: whether it showed at all (with no TPP section it only says so), and
// the section chosen in it.
struct EleccionTPP {
    bool mostrado = false;
    std::optional<SeccionElegida> seccion;
};

// A branch's section form: adding ("abrirAgregar", or "abrirNuevo" on the kindergarten and
// physical-education forms) and modifying a section.
struct AbridoresFormularioSeccion {
    Abridor<void()> alta;
    Abridor<void(qint32 idSeccion)> abrirModificar;
};

// The windows of the sections subsystem that other subsystems open.
struct AbridoresSecciones {
    struct {
        Abridor<void(const AjustesVentana& ajustes)> abrir;
    } F_VER_SECCIONES;

    AbridoresFormularioSeccion F_ED_INICIAL;
    AbridoresFormularioSeccion F_EGB_ALTA_MOD;
    AbridoresFormularioSeccion F_ESB_ALTA_MOD;
    AbridoresFormularioSeccion F_EGB_ADULTOS;
    AbridoresFormularioSeccion F_ED_ARTIST_INFANT;
    AbridoresFormularioSeccion F_CEC;
    AbridoresFormularioSeccion F_POLIMODAL;
    AbridoresFormularioSeccion F_MEDIA_ARTISTICA;
    AbridoresFormularioSeccion F_CENS;
    AbridoresFormularioSeccion F_FORMACION_PROFESIONAL;
    AbridoresFormularioSeccion F_ED_FISICA;
    AbridoresFormularioSeccion F_ED_ESPECIAL;

    // The pickers answer the section chosen, nothing when closed without one.
    struct {
        Abridor<std::optional<SeccionElegida>(bool cantAlumnos, short anioLectivo)> abrir;
        Abridor<std::optional<SeccionElegida>(short anioLectivo, bool cantAlumnos)> abrir3Ciclo;
        Abridor<std::optional<SeccionElegida>(qint32 idSeccion)> abrirReubicar;
        Abridor<std::optional<SeccionElegida>(qint32 codigoNivel, short idEstado, short anioEstudioActual, short ciclo,
                                              short modalidad)>
            abrirPromocion;
        Abridor<std::optional<SeccionElegida>(short anioLectivo, db::Recordset& oferta)> abrirInscripcionTransitoria;
        Abridor<EleccionTPP(short anioEstudio, short anioLectivo)> abrirTPP;
    } F_SELECCIONAR_SECCIONES;

    // The text of the entry accepted ("" when the list had none), nothing when cancelled.
    struct {
        Abridor<std::optional<QString>(qint32 modalidad)> Mostrar;
    } F_LISTA_OTRAS_TERM;
};

// The openers in use, installed by the shell at start-up; a test may replace one.
inline AbridoresSecciones& abridoresSecciones()
{
    return abridoresEnUso<AbridoresSecciones>();
}
// The openers in use of the branch's section form (F_ED_INICIAL, F_EGB_ALTA_MOD, ...).
const AbridoresFormularioSeccion& formularioSeccion(ClaseEstablecimiento clase);
