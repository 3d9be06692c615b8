#include "sections/F_EGB_ADULTOS.h"

namespace {

const F_EGB_ALTA_MOD::Variante kVarianteAdultos{
    "F_EGB_ADULTOS",
    "DAR DE ALTA LA SECCION - E.G.B. ADULTOS",
    "MODIFICAR LA SECCION - E.G.B. ADULTOS",
    "Tipo de sección",
    "Ciclo",
    "Sección  Agrupada",
    false,
    false,
    F_EGB_ALTA_MOD::TipoInicial::Ultimo,
    "Debe seleccionar el tipo de %1",
    "Debe seleccionar el ciclo",
    "Debe seleccionar el turno",
    "Debe ingresar un nombre para %1",
    "%3 que está intentando agregar ya existe.",
    "Año de %1 creado con éxito.",
    "El año que desea ingresar, ya existe en %2.",
    "¿Desea terminar con la carga?",
    "¿Desea terminar con la carga?",
    "El último año no ha sido creado. ¿Desea crearlo?",
};

}  // namespace

F_EGB_ADULTOS::F_EGB_ADULTOS(QWidget* parent) : F_EGB_ALTA_MOD(kVarianteAdultos, parent) {}
