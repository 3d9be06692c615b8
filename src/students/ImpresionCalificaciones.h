#pragma once

#include "students/CalificacionesEgb.h"

#include <QString>
#include <QStringList>

// The report card of one student and the grade sheet of one area of a section; both read the
// work table RPT_CALIF_SECC as the grade windows filled it.

// Formulas 0 to 5 of the report card (2 to 4 stay empty without working days).
QStringList formulasBoletinEgb(const QString& alumno, const QString& seccion, const DiasHabilesEscuela& dias,
                               short anio);
void imprimirBoletinEgb(const QString& alumno, const QString& seccion, const DiasHabilesEscuela& dias, short anio);

// Formulas 0 to 4 of the grade sheet: the school's number and name, "year , section", the area
// and the school year.
QStringList formulasPlanillaSeccionEgb(const QString& numero, const QString& nombre, const QString& anioSeccion,
                                       const QString& area, short anio);
void imprimirPlanillaSeccionEgb(const QStringList& formulas);
