#pragma once

#include <QString>
#include <QStringList>

// The two prints of the section list: the students of one section and the school's synthesis
// of sections. Both rebuild their work tables first; a build that fails raises before anything
// is printed, and leaves the report control empty.

// Formulas 7 and 8 of the section print: the row's description, whole when it has up to 150
// characters, else cut at character 151 when it is a blank or after the first blank past it
// (the whole text when there is none). One formula, or two.
QStringList formulasCaracteristicasSeccion(const QString& descripcion);

// The section print of the working year: the synthesis tables, the section's students,
// formulas 0 to 6 of the school and the description, the branch's template.
void imprimirSeccion(qint32 idSeccion, const QString& descripcion);

// The school's synthesis of the working year, with the branch's template and totals.
void imprimirSintesisSeccion();
