#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

class Establecimiento;

// What the check of a typed document finds before a student is admitted: no student holds it,
// the admission is refused (an error text), or a question whose Sí accepts it (Yes/No).
struct AdmisionDocumento {
    enum class Caso { SinAlumno, Rechazo, Pregunta };
    Caso caso = Caso::SinAlumno;
    QString texto;  // the refusal or the question
};

// The check of a typed document, for a definitive inscription into a section or for a temporary
// one (no section). permiteDoble: whether one more inscription at the section's level is allowed;
// puntoAnio: what follows the year in the refusals. Without an open inscription, a definitive one
// looks at the year's withdrawn inscriptions and a temporary one at the open temporary
// inscriptions.
AdmisionDocumento validarAdmision(const QString& tipoDoc, const QString& nroDoc, std::optional<qint32> idSeccion,
                                  short AnioLectivo, const QString& clave, const Establecimiento& palabras,
                                  const std::function<bool()>& permiteDoble, const QString& puntoAnio);
