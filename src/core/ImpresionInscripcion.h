#pragma once

#include <QtGlobal>

// The inscription form of the previous-years view: "inscrip.rpt" for the inscription, with
// the section described for the year the view shows.
void imprimirFichaInscripcion(qint32 idInscripcion, short anioHistorico);
