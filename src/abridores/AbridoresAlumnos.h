#pragma once

#include "core/AbridorVentanas.h"
#include "core/AjustesVentana.h"
#include "data/InscripcionesTransitorias.h"
#include "establishment/AbridoresEstablecimiento.h"

#include <QString>
#include <optional>

namespace db {
class Recordset;
}

// A student chosen in the student search, as its event carries the inscription.
struct AlumnoElegido {
    qint32 idInscripcion = 0;
    qint32 idSeccion = 0;
    QString tipoDoc{};
    QString nroDoc{};
    QString apellido{};
    QString nombre{};
    qint32 nivel = 0;
    short anioEstudio = 0;
    short ciclo = 0;
};

// A family member or tutor chosen in the list of them.
struct TutorElegido {
    QString tipoDoc{};
    QString nroDoc{};
    QString apellido{};
    QString nombre{};
};

// The windows of the students subsystem that other subsystems open. The searches answer the
// chosen student, or nothing when they close without one.
struct AbridoresAlumnos {
    // The student file: the branch's settings come last.
    struct {
        Abridor<void(qint32 idSeccion, const AjustesVentana& ajustes)> abrirAgregar;
        Abridor<void(qint32 idSeccion, const QString& tipoDoc, const QString& nroDoc, const QString& hnos,
                     const QString& fechaDesde, const AjustesVentana& ajustes)>
            abrirAgregarTransitorio;
        Abridor<void(qint32 idSeccion, qint32 idInscripcion, const AjustesVentana& ajustes)> abrirModificar;
        Abridor<void()> abrirBuscar;
    } F_ALUMNO_FLIA;

    struct {
        Abridor<std::optional<AlumnoElegido>()> abrirModificarAlumno;
        Abridor<std::optional<AlumnoElegido>()> abrirReubicarAlumno;
        Abridor<std::optional<AlumnoElegido>()> abrirBajaAlumno;
        Abridor<std::optional<AlumnoElegido>()> abrirCambiarDocumentoAlumno;
        Abridor<std::optional<AlumnoElegido>()> abrirPromocionarAlumno;
        Abridor<std::optional<AlumnoElegido>()> abrirCargarSAE;
        Abridor<std::optional<AlumnoElegido>()> abrirCalificaciones;
        Abridor<std::optional<AlumnoElegido>()> abrirCondicion;
        // Any other purpose, under the caption given.
        Abridor<std::optional<AlumnoElegido>(const QString& titulo)> mostrar;
    } F_BUSCAR_ALUMNOS;

    struct {
        Abridor<void(const AjustesVentana& ajustes, qint32 idSeccion)> abrir;
    } F_ALUMNOS_POR_SECCION;

    struct {
        Abridor<void(qint32 idSeccion, qint32 idInscripcion)> abrir;
        Abridor<void(qint32 idSeccion, qint32 idInscripcion)> abrirHistorico;
        // A student of the working year found by the search.
        Abridor<void()> abrirBuscar;
    } F_CALIFIC_EGB;
    struct {
        Abridor<void(qint32 idSeccion)> abrir;
    } F_CALIFIC_EGB_SECCION;
    struct {
        Abridor<void()> abrir;
    } F_PLANILLA;

    struct {
        Abridor<void(qint32 idInscripcion)> abrir;
        Abridor<void()> abrirBuscar;
    } F_ALUMNO_SAE;
    struct {
        Abridor<void(qint32 idSeccion, qint32 idInscripcion)> abrir;
    } F_SAE_Alumnos;
    struct {
        Abridor<void(const QString& tipoDoc, const QString& nroDoc, const QString& alumno, qint32 idInscripcion)>
            abrir;
    } F_FICHA_SALUD;
    struct {
        Abridor<void()> BuscarAlumno;
    } F_CAMBIAR_DOCUMENTO;

    struct {
        Abridor<void(const QString& tipoDoc, const QString& nroDoc, const QString& alumno)> abrir;
    } F_TUTORES_ALUM;
    // The tutor chosen, nothing when the list closed without one.
    struct {
        Abridor<std::optional<TutorElegido>()> abrir;
    } F_VER_LISTA_FLIARES;
    struct {
        Abridor<void()> BuscarFliar;
    } F_CAMBIAR_DOCUMENTO_FLIARES;

    struct {
        Abridor<void(qint32 idInscripcion, const QString& apellidoNombre)> abrir;
        Abridor<void()> abrirBuscar;
    } F_Motivo_Baja;
    struct {
        // idInscripcion -1: none preselected.
        Abridor<void(qint32 idSeccion, qint32 idInscripcion)> abrir;
        Abridor<void()> abrirBuscar;
    } F_Reubicar_Alumnos;

    AbridorMovimiento F_Nuevo_Promocion_Alumnos;
    AbridorMovimientoAnterior F_MovimientoAnterior;

    struct {
        Abridor<void(qint32 idInscripcion, qint32 nivel, short anioEstudio, const QString& apellidoNombre)> abrir;
        Abridor<void()> abrirBuscar;
        Abridor<void(qint32 idInscripcion, const QString& apellidoNombre, const AjustesVentana& ajustes)>
            abrirEgresadosPendiente;
    } F_ESTADOS_INSCR;
    struct {
        Abridor<void(const AjustesVentana& ajustes)> mostrar;
    } F_VER_EGRESADOS;
    struct {
        Abridor<void()> mostrar;
    } F_VER_EGRESADOS_DEFINITIVOS;
    struct {
        Abridor<void()> mostrar;
    } F_VER_ALUM_EN_COMPENSACION;

    struct {
        Abridor<void()> mostrar;
    } F_INSCRIPCION_TRANSITORIA;
    // The offer is the offers window's record set, positioned on it.
    struct {
        Abridor<void(db::Recordset& oferta, const QString& stOferta)> abrir;
    } F_ALUMNOS_POR_OF_EDUCATIVA;
    struct {
        Abridor<void(const QString& stOferta, const ClaveOferta& oferta, const AjustesVentana& ajustes)> abrirAgregar;
        Abridor<void(const QString& stOferta, const QString& tipoDoc, const QString& nroDoc, const ClaveOferta& oferta,
                     const AjustesVentana& ajustes)>
            abrirModificar;
    } F_ALUMNOS_FLIA_TRANSITORIO;
};

// The openers in use, installed by the shell at start-up; a test may replace one.
inline AbridoresAlumnos& abridoresAlumnos()
{
    return abridoresEnUso<AbridoresAlumnos>();
}
