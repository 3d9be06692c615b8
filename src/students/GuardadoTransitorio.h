#pragma once

#include "data/InscripcionesTransitorias.h"
#include "data/consultasAlumnos.h"

#include <QDate>
#include <QString>
#include <QVariant>

// The saves of the temporary-inscription student file: the student and his inscription in one
// offer, all or nothing. Errors reach the caller with nothing written.

// Where a temporary inscription goes: the school, the year and the offer.
struct DestinoTransitorio {
    QString clave;
    short anio = 0;
    ClaveOferta oferta;
};

// A student's inscription that the table's key cannot hold beside the one he has: same offer
// but for the cycle.
class InscripcionTransitoriaRepetida : public std::runtime_error {
public:
    InscripcionTransitoriaRepetida();
};

// Inserts (nuevo) or updates the student and adds his inscription; siblings Null when empty.
// An update keeps the spoken language stored for the student.
void agregarAlumnoTransitorio(DatosAlumno alumno, bool nuevo, const DestinoTransitorio& destino,
                              const QDate& fechaDesde, const QString& hermanosEnEscuela);
// Updates the student and his inscription's date and siblings (0 when empty). False when the
// inscription was not found; the student is updated anyway.
bool modificarAlumnoTransitorio(DatosAlumno alumno, const DestinoTransitorio& destino, const QDate& fechaDesde,
                                const QString& hermanosEnEscuela);
