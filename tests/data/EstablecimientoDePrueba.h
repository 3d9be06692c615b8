/*
 * Registers itself as the current establishment on construction and registers nullptr on
 * destruction, so it has to outlive the calls that rely on it, and two of them must not overlap.
 */
#pragma once

#include "data/EstablecimientoConsultas.h"

#include <functional>

// The current establishment of the query-library tests: an EGB school with the general
// words for a section. Binds itself while it lives.
class EstablecimientoDePrueba : public EstablecimientoConsultas {
public:
    EstablecimientoDePrueba() { asignarEstablecimientoConsultas(this); }
    ~EstablecimientoDePrueba() override { asignarEstablecimientoConsultas(nullptr); }

    QString clave = "1001PP0001";
    std::function<void(const QString&, short, short)> copiarSecciones;

    QString Clave() const override { return clave; }
    QString Rama() const override { return "EGB"; }
    QString palabraSeccion(bool plural, bool articulo, bool articuloMayuscula = false) const override
    {
        const QString palabra = plural ? "Secciones" : "Sección";
        if (!articulo)
            return palabra;
        const QString art = plural ? "las " : "la ";
        // articuloMayuscula matters only together with articulo: plural with both gives "Las
        // Secciones", without articulo the bare noun has already been returned.
        return (articuloMayuscula ? art.left(1).toUpper() + art.mid(1) : art) + palabra;
    }
    QString textoSeccion(qint32 idSeccion, short anioLectivo) override
    {
        return QString("Sección %1 (%2)").arg(idSeccion).arg(anioLectivo);
    }
    QString agregarSeccionesNuevoAnioLectivo(const QString& c, short anio, short anterior) override
    {
        // An empty std::function throws std::bad_function_call, so a test that gets here must set
        // copiarSecciones first.
        copiarSecciones(c, anio, anterior);
        return {};
    }
};
