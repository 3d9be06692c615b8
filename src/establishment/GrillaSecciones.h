#pragma once

#include "establishment/ProtocoloEstablecimiento.h"

#include <QList>
#include <QString>

struct ColumnaGrilla;

// Lays out a grid bound to the class's section list: which columns show, their captions and
// widths; the other columns stay hidden so the window can still read ids and codes. `palabra`
// is the class's word for a section. Especial shows the description columns by their names.
void configurarGrillaSecciones(ClaseEstablecimiento clase, QList<ColumnaGrilla>& grilla, const QString& palabra);
