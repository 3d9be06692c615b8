#pragma once

#include <QString>

// What the query library asks of the current establishment (establecimientoActual): its key,
// its word for a section, its one-line description of a section, its branch and the copy of
// last year's sections. The login binds the current establishment object here.
class EstablecimientoConsultas {
public:
    virtual ~EstablecimientoConsultas() = default;
    virtual QString Clave() const = 0;
    virtual QString Rama() const = 0;
    virtual QString palabraSeccion(bool plural, bool articulo, bool articuloMayuscula = false) const = 0;
    virtual QString textoSeccion(qint32 idSeccion, short anioLectivo) = 0;
    // Answers what the user is told of the sections left out; empty when none was.
    virtual QString agregarSeccionesNuevoAnioLectivo(const QString& clave, short anioLectivo,
                                                     short anioLectivoAnterior) = 0;
};

// Binds (or, with nullptr, releases) the current establishment. The caller keeps ownership.
void asignarEstablecimientoConsultas(EstablecimientoConsultas* establecimiento);
// The bound establishment; error 91 when none is bound.
EstablecimientoConsultas& establecimientoConsultas();
