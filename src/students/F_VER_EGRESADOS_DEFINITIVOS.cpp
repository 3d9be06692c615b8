/*
 * Sets up the common graduates list for those without pending areas; ListaEgresados does the rest.
 */
#include "students/F_VER_EGRESADOS_DEFINITIVOS.h"

#include "core/PaginasAyuda.h"
F_VER_EGRESADOS_DEFINITIVOS::F_VER_EGRESADOS_DEFINITIVOS(QWidget* parent)
    : ListaEgresados("F_VER_EGRESADOS_DEFINITIVOS", QStringLiteral("EGRESADOS DEFINITIVOS"), paginaAyuda(PaginaAyuda::EgresadosDefinitivos),
                     false, parent)
{
}
