#pragma once

#include "core/AbridorVentanas.h"
#include "core/AjustesVentana.h"
#include "establishment/ProtocoloEstablecimiento.h"

#include <QString>
#include <QVariantMap>
#include <optional>

namespace db {
class Recordset;
}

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

    // The pickers answer {idSeccion, caracteristica} when a section was chosen, else nothing;
    // `abrir` adds the year it listed (anioLectivo), `abrirTPP` whether it showed (mostrado).
    struct {
        Abridor<QVariantMap(bool cantAlumnos, short anioLectivo)> abrir;
        Abridor<QVariantMap(short anioLectivo, bool cantAlumnos)> abrir3Ciclo;
        Abridor<QVariantMap(qint32 idSeccion)> abrirReubicar;
        Abridor<QVariantMap(qint32 codigoNivel, short idEstado, short anioEstudioActual, short ciclo, short modalidad)>
            abrirPromocion;
        Abridor<QVariantMap(short anioLectivo, db::Recordset& oferta)> abrirInscripcionTransitoria;
        Abridor<QVariantMap(short anioEstudio, short anioLectivo)> abrirTPP;
    } F_SELECCIONAR_SECCIONES;

    // The text of the entry accepted ("" when the list had none), nothing when cancelled.
    struct {
        Abridor<std::optional<QString>(qint32 modalidad)> Mostrar;
    } F_LISTA_OTRAS_TERM;
};

// The openers in use: the sections windows from the start; a test may replace one.
AbridoresSecciones& abridoresSecciones();
// The openers in use of the branch's section form (F_ED_INICIAL, F_EGB_ALTA_MOD, ...).
const AbridoresFormularioSeccion& formularioSeccion(ClaseEstablecimiento clase);
// Puts the sections windows back in every opener.
void registrarVentanasSecciones();
