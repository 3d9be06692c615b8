#pragma once

#include "data/DocumentacionAlumno.h"
#include "data/consultasAlumnos.h"

#include <QList>
#include <QString>
#include <QVariant>

class Establecimiento;

// What the student file saves, as plain data, and the writers of each save. Every save runs in
// one transaction: a failure leaves nothing of it behind and reaches the caller.

struct FichaAlumno {
    DatosAlumno alumno;
    DocumentacionAlumno documentacion;
    QList<OtroDatoAlumno> otrosDatos;  // only the questions the file shows and the user answered
    DatosEspecialesAlumno especial;
};

// The inscription an admission opens.
struct InscripcionNueva {
    qint32 idSeccion = 0;
    short anioLectivo = 0;
    QString fechaDesde;  // dd/mm/yyyy
    short idEstado = 0;  // entry condition
    QString hermanosEnEscuela;
};

enum class TipoAdmision {
    AlumnoNuevo,       // a student the database does not know
    AlumnoExistente,   // a known student, updated
    Transitoria,       // a known student with a temporary inscription, which goes
};

// Writes the student, his documentation at the school, the other data, the special-education
// row and the inscription with its first state, all or nothing. Answers the inscription id.
qint32 admitirAlumno(const FichaAlumno& ficha, TipoAdmision tipo, const InscripcionNueva& inscripcion,
                     Establecimiento& establecimiento);

// Updates the student and the inscription's date and siblings. The health flags are the
// stored ones: the health sheet may have saved them while the file was open.
void modificarFichaAlumno(const FichaAlumno& ficha, qint32 idInscripcion, const QString& fechaDesde,
                          const QString& hermanosEnEscuela, Establecimiento& establecimiento);

// ---- The steps, for a caller that runs its own transaction.

void guardarAlumnoNuevo(const FichaAlumno& ficha, const QString& clave, Establecimiento& establecimiento);
// A document of no student raises: an inscription is never written for a student who is not there.
void guardarAlumnoExistente(const FichaAlumno& ficha, const QString& clave, Establecimiento& establecimiento);
