#pragma once

#include <QString>
#include <QStringList>

// The section list's print of the students of one section. It rebuilds its work tables first;
// a build that fails raises before anything is printed, and leaves the report control empty.

// Formulas 7 and 8 of the section print: the row's description, whole when it has up to 150
// characters, else cut at character 151 when it is a blank or after the first blank past it
// (the whole text when there is none). One formula, or two.
QStringList formulasCaracteristicasSeccion(const QString& descripcion);

// The section print of the working year: the synthesis tables, the section's students,
// formulas 0 to 6 of the school and the description, the branch's template.
void imprimirSeccion(qint32 idSeccion, const QString& descripcion);
