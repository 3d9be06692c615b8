#include "students/F_VER_EGRESADOS_DEFINITIVOS.h"

F_VER_EGRESADOS_DEFINITIVOS::F_VER_EGRESADOS_DEFINITIVOS(QWidget* parent)
    : ListaEgresados("F_VER_EGRESADOS_DEFINITIVOS", QStringLiteral("EGRESADOS DEFINITIVOS"), QStringLiteral("c8_13.htm"),
                     false, parent)
{
}
