#pragma once

#include "core/AbridorVentanas.h"
#include "core/AjustesVentana.h"
#include "data/InscripcionesTransitorias.h"
#include "establishment/ProtocoloEstablecimiento.h"

#include <QString>
#include <optional>

// The end-of-year movement chosen: that of students in compensation, or the final one.
struct MovimientoElegido {
    bool compensa = false;
};

// Openers the school model shares with the windows' own folders, which declare them with these
// types.
// The end-of-year movement: idInscripcion -1 moves the whole section.
struct AbridorMovimiento {
    Abridor<void(const AjustesVentana& ajustes, qint32 idSeccion, qint32 idInscripcion)> abrir;
    Abridor<void(const AjustesVentana& ajustes, qint32 idSeccion, qint32 idInscripcion)> abrirCompensacion;
};
// The movement chosen, nothing when the chooser was closed without one.
struct AbridorMovimientoAnterior {
    Abridor<std::optional<MovimientoElegido>()> abrir;
};
struct AbridorSeccionesHistorico {
    Abridor<void(const AjustesVentana& ajustes)> abrir;
};
struct AbridorAlumnosHistorico {
    Abridor<void(qint32 idSeccion, bool baja, const AjustesVentana& ajustes)> abrir;
};

// The windows that the members of a branch open. The school model names them here and includes
// no window; the windows layer fills them at start, and a test may put a fake in place of one.
struct AbridoresEstablecimiento {
    // The student file: the branch's settings come last.
    struct {
        Abridor<void(qint32 idSeccion, const AjustesVentana& ajustes)> abrirAgregar;
        Abridor<void(qint32 idSeccion, const QString& tipoDoc, const QString& nroDoc, const QString& hnos,
                     const QString& fechaDesde, const AjustesVentana& ajustes)>
            abrirAgregarTransitorio;
        Abridor<void(qint32 idSeccion, qint32 idInscripcion, const AjustesVentana& ajustes)> abrirModificar;
    } F_ALUMNO_FLIA;
    struct {
        Abridor<void(const AjustesVentana& ajustes, qint32 idSeccion)> abrir;
    } F_ALUMNOS_POR_SECCION;
    struct {
        Abridor<void(const QString& stOferta, const ClaveOferta& oferta, const AjustesVentana& ajustes)> abrirAgregar;
        Abridor<void(const QString& stOferta, const QString& tipoDoc, const QString& nroDoc, const ClaveOferta& oferta,
                     const AjustesVentana& ajustes)>
            abrirModificar;
    } F_ALUMNOS_FLIA_TRANSITORIO;
    struct {
        Abridor<void(const AjustesVentana& ajustes)> mostrar;
    } F_VER_EGRESADOS;
    struct {
        Abridor<void(qint32 idInscripcion, const QString& apellidoNombre, const AjustesVentana& ajustes)>
            abrirEgresadosPendiente;
    } F_ESTADOS_INSCR;
    struct {
        Abridor<void(const AjustesVentana& ajustes)> abrir;
    } F_VER_SECCIONES;
    // The branch's own section form (F_ED_INICIAL, F_EGB_ALTA_MOD, ...): adding and changing a section.
    struct {
        Abridor<void(ClaseEstablecimiento clase)> alta;
        Abridor<void(ClaseEstablecimiento clase, qint32 idSeccion)> abrirModificar;
    } formularioSeccion;
    AbridorMovimiento F_Nuevo_Promocion_Alumnos;
    AbridorMovimientoAnterior F_MovimientoAnterior;
    AbridorSeccionesHistorico Form_SeccionesHistorico;
    AbridorAlumnosHistorico Form_AlumnosHistorico;
};

// The openers in use. Until the windows layer installs its own, each one raises.
AbridoresEstablecimiento& abridoresEstablecimiento();
