/*
 * Gathers one inscription's formulas, rebuilds the work table its template reads, then prints
 * through the shared report control.
 */
#include "core/ImpresionInscripcion.h"

#include "core/Mdb_TolkReportes.h"
#include "core/Reporte.h"
#include "data/EstablecimientoConsultas.h"
#include "data/consultasInscripciones.h"

void imprimirFichaInscripcion(qint32 idInscripcion, short anioHistorico)
{
    const FichaInscripcion ficha = prepararFichaInscripcion(idInscripcion, anioHistorico);
    // The template reads RPTInscripcion: without this it would print the last inscription built.
    crearTablaInscripcion(establecimientoConsultas().Clave(), idInscripcion);
    report::ReportControl& control = controlReporte();
    // The list position is the formula number, so the order prepararFichaInscripcion builds
    // decides each index.
    for (int i = 0; i < ficha.formulas.size(); ++i)
        control.setFormula(i, ficha.formulas[i]);
    control.setReportFileName(ficha.plantilla);
    imprimirReporte(QString());
}
