#pragma once

#include <QString>

// The prints of the view of an earlier year (the year core/AnioHistorico holds). Each builds
// its work tables first; a build that fails raises before anything is printed.

// The students of one section: Rpt_Alumnos, the school's formulas 0 to 6 with the year shown,
// the section's description (7 and 8), its type of education (9), "alumnoseccion_historico.rpt".
void imprimirSeccionHistorico(qint32 idSeccion, const QString& descripcion);
// The synthesis of the year shown: the current establishment's tables and template of earlier
// years, with the school's formulas 0 to 6.
void imprimirSintesisHistorico();
