/*
 * Finds the add and modify openers of a branch's section form by searching a fixed table. The
 * table stores pointers to members rather than openers, so each lookup reads what
 * abridoresSecciones() holds at that moment, including an opener replaced after start-up.
 */
#include "abridores/AbridoresSecciones.h"

#include <stdexcept>

namespace {

// The section form of each branch.
struct FormularioSeccion {
    ClaseEstablecimiento clase;
    AbridoresFormularioSeccion AbridoresSecciones::*formulario;
};

constexpr FormularioSeccion kFormularios[] = {
    {ClaseEstablecimiento::Inicial, &AbridoresSecciones::F_ED_INICIAL},
    {ClaseEstablecimiento::EGB, &AbridoresSecciones::F_EGB_ALTA_MOD},
    {ClaseEstablecimiento::BS, &AbridoresSecciones::F_ESB_ALTA_MOD},
    {ClaseEstablecimiento::EGBA, &AbridoresSecciones::F_EGB_ADULTOS},
    {ClaseEstablecimiento::AE, &AbridoresSecciones::F_ED_ARTIST_INFANT},
    {ClaseEstablecimiento::CEC, &AbridoresSecciones::F_CEC},
    {ClaseEstablecimiento::Polimodal, &AbridoresSecciones::F_POLIMODAL},
    {ClaseEstablecimiento::AA, &AbridoresSecciones::F_MEDIA_ARTISTICA},
    {ClaseEstablecimiento::CENS, &AbridoresSecciones::F_CENS},
    {ClaseEstablecimiento::FP, &AbridoresSecciones::F_FORMACION_PROFESIONAL},
    {ClaseEstablecimiento::FC, &AbridoresSecciones::F_ED_FISICA},
    {ClaseEstablecimiento::Especial, &AbridoresSecciones::F_ED_ESPECIAL},
};

}  // namespace

const AbridoresFormularioSeccion& formularioSeccion(ClaseEstablecimiento clase)
{
    for (const FormularioSeccion& f : kFormularios)
        if (f.clase == clase)
            return abridoresSecciones().*f.formulario;
    // The function returns a reference and so has no empty answer: a branch without a row in
    // kFormularios ends here, and a new branch needs its row there.
    throw std::logic_error("rama sin formulario de sección");
}
