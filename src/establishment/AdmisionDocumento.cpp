/*
 * Runs a chain of lookups for one document, working year and key, in which the branch that matches
 * settles the answer. Refusals return at once, while the other branches only pick the wording of
 * the question returned at the end.
 */
#include "establishment/AdmisionDocumento.h"

#include "data/consultasAlumnos.h"
#include "data/consultasInscripciones.h"
#include "establishment/Establecimiento.h"

AdmisionDocumento validarAdmision(const QString& tipoDoc, const QString& nroDoc, std::optional<qint32> idSeccion,
                                  short AnioLectivo, const QString& clave, const Establecimiento& palabras,
                                  const std::function<bool()>& permiteDoble, const QString& puntoAnio)
{
    using Caso = AdmisionDocumento::Caso;
    if (!existeAlumno(tipoDoc, nroDoc))
        return {Caso::SinAlumno, {}};
    const QString editar = QStringLiteral("\r¿Desea editar los datos?");
    QString pregunta = textoAlumnoYaExiste() + editar;
    // An open inscription is tested first, so when there is one neither the temporary nor the
    // withdrawn inscriptions are looked up. If it passes both refusals, the question keeps its
    // initial wording.
    if (existeInscripcionActiva(tipoDoc, nroDoc, AnioLectivo, clave)) {
        const short anio = retornarAnioInscripcionAlumno(tipoDoc, nroDoc, clave, false);
        // Refuses before permiteDoble is asked, so permission for a second inscription cannot put
        // a student twice in one section. Testing idSeccion first also guards the dereference.
        if (idSeccion && existeAlumnoEnSeccion(tipoDoc, nroDoc, AnioLectivo, clave, *idSeccion))
            return {Caso::Rechazo, textoAlumnoDosVecesEn(palabras.palabraSeccion(false, true, false))};
        if (!permiteDoble())
            return {Caso::Rechazo, "El alumno ya está inscripto en el Establecimiento en el año lectivo " +
                                       QString::number(anio) + puntoAnio + "\rNo se puede inscribir al alumno en dos o más " +
                                       palabras.palabraSeccion(true, false, false)};
    } else if (!idSeccion) {
        // Reached with no section and no open definitive inscription; if there is no temporary one
        // either, the initial question stands.
        if (existeInscripcionTransitoriaActiva(tipoDoc, nroDoc, AnioLectivo, clave)) {
            const short anio = retornarAnioInscripcionAlumno(tipoDoc, nroDoc, clave, true);
            if (!permiteDoble())
                return {Caso::Rechazo,
                        "El alumno ya esta inscripto transitoriamente en el Establecimiento en el año lectivo " +
                            QString::number(anio) + puntoAnio + "\rNo se puede inscribir al alumno más de una vez"};
            pregunta = QStringLiteral("Ya existe un alumno inscripto transitoriamente con este tipo y número de "
                                      "documento.") +
                       editar;
        }
    } else if (existeInscripcionBaja(tipoDoc, nroDoc, AnioLectivo, clave)) {
        // Needs a section: a temporary admission never gets as far as the withdrawn inscriptions.
        pregunta = QStringLiteral("El alumno tiene una inscripción dada de baja.\r¿Quiere recuperarlo de la baja?");
    } else {
        pregunta = QStringLiteral("El alumno ya tiene una inscripción.\r¿Quiere inscribirlo en este establecimiento?");
    }
    return {Caso::Pregunta, pregunta};
}
