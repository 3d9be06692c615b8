#pragma once

#include "establishment/ProtocoloEstablecimiento.h"

#include <QString>
#include <QStringList>

class Establecimiento;

// The section synthesis: its work tables, the branch's template and totals, and its print.

// Rebuilds CombinacionSeccionSexo, AlumnosXSeccion (with AlumnosXSeccion_Bajas for a previous
// year, whose counts of students who left go into BM, BF and BT) and Rpt_Secciones, made by the
// stored query `consultaSeccion`, for the school and year. All or nothing: a build that fails
// leaves the tables empty and raises.
void crearTablasSintesis(const QString& clave, short anio, const QString& consultaSeccion, bool historico);
// The same for the current establishment and the year of the views of earlier years, with the
// section query of earlier years chosen by the school's organisation type (art-education and
// CEC schools match the year of study on the cycle too).
void crearTablasSintesisHistorico();

// The branch's synthesis template.
QString plantillaSintesis(ClaseEstablecimiento clase);
// The branch's totals of the year, formulas 7 on ("FTotalSeccionesInd='3'", ...): the sections
// that have students, independent ones and groups, counted by the branch's general part.
QStringList formulasSintesis(Establecimiento& establecimiento, Establecimiento& general, short anio);
// The same for an earlier year: the branch's template of earlier years, and its totals of that
// year (special education takes those of EGB in place of its area counts).
QString plantillaSintesisHistorico(ClaseEstablecimiento clase);
QStringList formulasSintesisHistorico(Establecimiento& establecimiento, Establecimiento& general, short anio);

// "&Imprimir Síntesis" of the section list: rebuilds the current establishment's synthesis
// tables, sets the school's formulas, the branch's template and totals, and prints from
// "Rpts". When the build fails nothing is printed and the error is shown; it never reaches the
// caller.
void imprimirSintesisSeccion();
