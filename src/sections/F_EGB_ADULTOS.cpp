/*
 * Supplies the adult-school texts and switches to the shared EGB form, whose constructor and
 * methods do all the work.
 */
#include "sections/F_EGB_ADULTOS.h"

#include "sections/TextosSeccion.h"

namespace {

// With both switches false, the place list stays at codes 1 and 3 and one year list serves both
// modes.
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
    kDebeSeleccionarTipo,
    kDebeSeleccionarCiclo,
    kDebeSeleccionarTurno,
    "Debe ingresar un nombre para %1",
    kSeccionYaExiste,
    kAnioCreado,
    kAnioYaExiste,
    kPreguntaTerminarCarga,
    kPreguntaTerminarCarga,
    kPreguntaUltimoAnio,
};

}  // namespace

F_EGB_ADULTOS::F_EGB_ADULTOS(QWidget* parent) : F_EGB_ALTA_MOD(kVarianteAdultos, parent) {}
