// The student windows a branch opens: a section's students, the student file to add or modify,
// and the students of a section of an earlier year.
#include "establishment/AbridoresEstablecimiento.h"
#include "establishment/AjustesAlumnos.h"
#include "establishment/AjustesFichaAlumno.h"
#include "establishment/EstablecimientoRama.h"

#include <optional>

namespace {

using C = ClaseEstablecimiento;

// Titles of the list of a section's students of an earlier year, and the buttons it shows.
struct FilaHistorico {
    C clase;
    const char* titulo;  // nullptr: "ALUMNOS DEL " and the branch's word
    bool calificaciones;
    std::optional<bool> sae;
};

const FilaHistorico kHistorico[] = {
    {C::Inicial, "ALUMNOS DE LA SECCIÓN", false, {}},    {C::EGBA, "ALUMNOS DE LA SECCIÓN", false, {}},
    {C::CEC, "ALUMNOS DE LA SECCIÓN", false, {}},        {C::EGB, "ALUMNOS DE LA SECCIÓN", true, {}},
    {C::BS, "ALUMNOS DE LA SECCIÓN", true, {}},          {C::Polimodal, "ALUMNOS DE LA DIVISIÓN", false, {}},
    {C::AE, "ALUMNOS DEL GRUPO", false, false},          {C::AA, "ALUMNOS DE LA SECCIÓN", false, false},
    {C::CENS, "ALUMNOS DE LA SECCIÓN", false, false},    {C::FP, "ALUMNOS DEL CURSO", false, false},
    {C::FC, "ALUMNOS DEL GRUPO", false, {}},             {C::Especial, nullptr, false, true},
};

}  // namespace

void EstablecimientoRama::agregarAlumno(qint32 idSeccion, const QString& tipoDoc, const QString& nroDoc,
                                        const QString& hnosEsc, const QString& fechaDesde)
{
    // A group of an extension in another educational service has no students in the program; the
    // window has said so.
    if (clase() == C::FC && OtroServEducativo(idSeccion, 0, true))
        return;
    const AjustesVentana ajustes = ajustesFichaAlumno(clase(), true);
    if (!tipoDoc.isEmpty() && !nroDoc.isEmpty())
        abridoresEstablecimiento().F_ALUMNO_FLIA.abrirAgregarTransitorio(idSeccion, tipoDoc, nroDoc, hnosEsc,
                                                                         fechaDesde, ajustes);
    else
        abridoresEstablecimiento().F_ALUMNO_FLIA.abrirAgregar(idSeccion, ajustes);
}

void EstablecimientoRama::modificarAlumno(qint32 idSeccion, qint32 idInscripcion)
{
    abridoresEstablecimiento().F_ALUMNO_FLIA.abrirModificar(idSeccion, idInscripcion,
                                                         ajustesFichaAlumno(clase(), false));
}

void EstablecimientoRama::abrirAlumnosHistorico(qint32 idSeccion, bool baja)
{
    AjustesVentana ajustes;
    for (const FilaHistorico& f : kHistorico) {
        if (f.clase != clase())
            continue;
        const QString titulo = f.titulo ? QString::fromUtf8(f.titulo)
                                        : "ALUMNOS DEL " + palabraSeccion(false, false).toUpper();
        ajustes.texto(QStringLiteral("L_TITULO"), titulo);
        if (f.calificaciones)
            ajustes.visible(QStringLiteral("BTN_CALIF_ASIST"), true);
        if (f.sae)
            ajustes.visible(QStringLiteral("BTN_SAE"), *f.sae);
    }
    abridoresEstablecimiento().Form_AlumnosHistorico.abrir(idSeccion, baja, ajustes);
}

void EstablecimientoRama::abrirAlumnos(qint32 idSeccion, short iNivel)
{
    // A physical-education group held in another educational service keeps no students here;
    // the window has said so.
    if (OtroServEducativo(idSeccion, 0, true))
        return;
    const AjustesVentana ajustes =
        ajustesAlumnosSeccion(clase(), iNivel, palabraSeccion(false, false), palabraSeccion(false, true, false));
    abridoresEstablecimiento().F_ALUMNOS_POR_SECCION.abrir(ajustes, idSeccion);
}
