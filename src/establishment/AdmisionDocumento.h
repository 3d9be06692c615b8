#pragma once

#include <QString>

// What the check of a typed document finds before a student is admitted: no student holds it,
// the admission is refused (an error text), or a question whose Sí accepts it (Yes/No).
struct AdmisionDocumento {
    enum class Caso { SinAlumno, Rechazo, Pregunta };
    Caso caso = Caso::SinAlumno;
    QString texto;  // the refusal or the question
};
