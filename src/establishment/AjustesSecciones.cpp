/*
 * Builds the settings of two windows that list sections, one for the working year and one for a
 * previous year. Each has its own constant table with a row per branch, and both public functions
 * follow the same path: find the row, write the captions, hide the count boxes the branch does not
 * use, and finish with the exceptions of special education. The captions that vary with the
 * branch's word for a section take it from palabraSeccionDe, in the plural or singular and with or
 * without its article.
 */
#include "establishment/AjustesSecciones.h"

#include "establishment/ConstantesRama.h"

namespace {

using C = ClaseEstablecimiento;

// Which count boxes a branch hides: those of groups, or those of groups and the total.
enum class Ocultar : std::uint8_t { Nada, Grupos, GruposYTotal };
// Caption of the frame of section counts: as designed, or the plural word (in the view of a
// previous year: in both sets, or in the live one only).
enum class Marco : std::uint8_t { Disenio, Plural, PluralSoloVivo };

// One row per branch. titulo nullptr: the plural word in capitals and " DEL ESTABLECIMIENTO";
// grupos nullptr: the caption as designed; alumnos is followed by the word with its article,
// or alone when sinArticulo.
struct FilaSecciones {
    // The key of the search, and also what titulo, alumnos and textoImprimir use to obtain the
    // word.
    C clase;
    const char* titulo;
    const char* independientes;
    const char* grupos;
    const char* alumnos;
    bool sinArticulo;
    Marco marco;
    bool imprimirConPalabra;  // BTN_IMPR_SECC becomes "Imprimir &" and the word
    Ocultar ocultar;
};

// Inicial must stay first, as filaDe falls back on the first row. FC sets sinArticulo because
// "Alumnos del " already contains the article.
constexpr FilaSecciones kLista[] = {
    {C::Inicial, "SECCIONES DEL ESTABLECIMIENTO", "No integradas ", "Integradas ", "Alumnos en ", false,
     Marco::Disenio, true, Ocultar::Nada},
    {C::EGB, "SECCIONES DEL ESTABLECIMIENTO", "Independientes ", "Múltiples ", "Alumnos de ", false,
     Marco::Disenio, true, Ocultar::Nada},
    {C::BS, "SECCIONES DEL ESTABLECIMIENTO", "Independientes ", "Múltiples ", "Alumnos de ", false,
     Marco::Disenio, true, Ocultar::Nada},
    {C::EGBA, "SECCIONES DEL ESTABLECIMIENTO", "Independientes ", "Agrupadas ", "Alumnos de ", false,
     Marco::Disenio, true, Ocultar::Nada},
    {C::AE, "GRUPOS DEL ESTABLECIMIENTO", "Independientes ", "Fusionados ", "Alumnos en ", false, Marco::Plural,
     true, Ocultar::Nada},
    {C::CEC, "SECCIONES DEL ESTABLECIMIENTO", "Puras ", "Integradas ", "Alumnos en ", false, Marco::Disenio, true,
     Ocultar::Nada},
    {C::Polimodal, "DIVISIONES DEL ESTABLECIMIENTO", "No fusionadas", "Fusionadas", "Alumnos de ", false,
     Marco::Plural, true, Ocultar::Nada},
    {C::AA, "SECCIONES DEL ESTABLECIMIENTO", "Cantidad", nullptr, "Cantidad de alumnos de ", false, Marco::Plural,
     true, Ocultar::GruposYTotal},
    {C::CENS, "SECCIONES DEL ESTABLECIMIENTO", "Cantidad", nullptr, "Cantidad de alumnos de ", false,
     Marco::Plural, true, Ocultar::GruposYTotal},
    {C::FP, "CURSOS DEL ESTABLECIMIENTO", "Cantidad", "", "Cantidad de alumnos en ", false, Marco::Plural, true,
     Ocultar::GruposYTotal},
    {C::FC, "GRUPOS DEL ESTABLECIMIENTO", "Independientes ", "Múltiples ", "Alumnos del ", true, Marco::Plural,
     true, Ocultar::Grupos},
    {C::Especial, nullptr, "Puras", "Agrupadas", "Alumnos de ", false, Marco::Plural, false, Ocultar::Nada},
};

// Differs from kLista in more than the leading spaces of the titles: CEC takes the plural frame,
// Polimodal leaves the print caption alone, and FC says "Alumnos en " followed by the article. A
// change in one table therefore does not carry over to the other. Inicial must come first here
// too.
constexpr FilaSecciones kHistorico[] = {
    {C::Inicial, "  SECCIONES DEL ESTABLECIMIENTO", "No integradas ", "Integradas ", "Alumnos en ", false,
     Marco::Disenio, true, Ocultar::Nada},
    {C::EGB, "  SECCIONES DEL ESTABLECIMIENTO", "Independientes ", "Múltiples ", "Alumnos de ", false,
     Marco::Disenio, true, Ocultar::Nada},
    {C::BS, "  SECCIONES DEL ESTABLECIMIENTO", "Independientes ", "Múltiples ", "Alumnos de ", false,
     Marco::Disenio, true, Ocultar::Nada},
    {C::EGBA, "  SECCIONES DEL ESTABLECIMIENTO", "Independientes ", "Agrupadas ", "Alumnos de ", false,
     Marco::Disenio, true, Ocultar::Nada},
    {C::AE, " GRUPOS DEL ESTABLECIMIENTO", "Independientes ", "Fusionados ", "Alumnos en ", false, Marco::Plural,
     true, Ocultar::Nada},
    {C::CEC, "  SECCIONES DEL ESTABLECIMIENTO", "Puras ", "Integradas ", "Alumnos en ", false, Marco::Plural, true,
     Ocultar::Nada},
    {C::Polimodal, " DIVISIONES DEL ESTABLECIMIENTO", "No fusionadas", "Fusionadas", "Alumnos en ", false,
     Marco::Plural, false, Ocultar::Nada},
    {C::AA, "  SECCIONES DEL ESTABLECIMIENTO", "Cantidad", nullptr, "Cantidad de alumnos de ", false,
     Marco::Plural, true, Ocultar::GruposYTotal},
    {C::CENS, " SECCIONES DEL ESTABLECIMIENTO", "Cantidad", nullptr, "Cantidad de alumnos en ", false,
     Marco::Plural, true, Ocultar::GruposYTotal},
    {C::FP, " CURSOS DEL ESTABLECIMIENTO", "Cantidad", "Fusionados", "Cantidad de alumnos en ", false,
     Marco::Plural, true, Ocultar::GruposYTotal},
    {C::FC, "  GRUPOS DEL ESTABLECIMIENTO", "Independientes ", nullptr, "Alumnos en ", false, Marco::Plural, true,
     Ocultar::Grupos},
    {C::Especial, nullptr, "Puras", "Agrupadas", "Alumnos de ", true, Marco::PluralSoloVivo, false, Ocultar::Nada},
};

// Taking the array by reference lets N be deduced, so the same search serves both tables whatever
// their length. A branch without a row gets the first one, Inicial, so callers always have a valid
// row; the reference points into a constant table and does not expire.
template <std::size_t N>
const FilaSecciones& filaDe(const FilaSecciones (&tabla)[N], C clase)
{
    for (const FilaSecciones& fila : tabla)
        if (fila.clase == clase)
            return fila;
    return tabla[0];
}

QString palabra(C clase, bool plural, bool articulo)
{
    return palabraSeccionDe(clase, plural, articulo, false);
}

QString titulo(const FilaSecciones& fila)
{
    if (fila.titulo)
        return QString::fromUtf8(fila.titulo);
    // Reached by special education, the branch whose title is null in both tables.
    return palabra(fila.clase, true, false).toUpper() + " DEL ESTABLECIMIENTO";
}

QString alumnos(const FilaSecciones& fila)
{
    // The flag is negated because palabra asks whether to include the article, while the row says
    // whether to leave it out.
    return QString::fromUtf8(fila.alumnos) + palabra(fila.clase, false, !fila.sinArticulo);
}

// Control names are plain ASCII, so Latin-1 decoding is enough; captions may hold accents and
// arrive already decoded from UTF-8.
void texto(AjustesVentana& ajustes, const char* control, const QString& valor)
{
    ajustes.texto(QString::fromLatin1(control), valor);
}

void visible(AjustesVentana& ajustes, const char* control, bool valor)
{
    ajustes.visible(QString::fromLatin1(control), valor);
}

void textoImprimir(AjustesVentana& ajustes, const FilaSecciones& fila)
{
    // In Qt captions the & marks the next letter as the shortcut, here the first letter of the
    // word: "curso" would give "Imprimir &curso". Without the flag the button's text gets no
    // entry.
    if (fila.imprimirConPalabra)
        texto(ajustes, "BTN_IMPR_SECC", "Imprimir &" + palabra(fila.clase, false, false));
}

// Special education shows both prints, whatever the design hides.
void imprimirEspecial(AjustesVentana& ajustes, C clase)
{
    if (clase != C::Especial)
        return;
    visible(ajustes, "BTN_IMPR_RESUM", true);
    visible(ajustes, "BTN_IMPR_SECC", true);
}


}  // namespace

AjustesVentana ajustesListaSecciones(ClaseEstablecimiento clase)
{
    const FilaSecciones& fila = filaDe(kLista, clase);
    AjustesVentana ajustes;
    texto(ajustes, "lblSeccionesEstablecimiento", titulo(fila));
    texto(ajustes, "LblSecInd", QString::fromUtf8(fila.independientes));
    // A null caption must not reach fromUtf8, which would turn it into an empty text and replace
    // the designed one.
    if (fila.grupos)
        texto(ajustes, "LblSecMul", QString::fromUtf8(fila.grupos));
    texto(ajustes, "LblParticularSec", alumnos(fila));
    // Rows with Disenio add no entry for the frame. PluralSoloVivo does not occur in kLista, so
    // here the test amounts to Plural.
    if (fila.marco != Marco::Disenio)
        texto(ajustes, "FrmSeccion", palabra(clase, true, false));
    textoImprimir(ajustes, fila);
    // The two hiding levels are cumulative: Grupos hides the group box and its label, and
    // GruposYTotal passes this test as well and then adds the total below. FC stops at the first
    // level, while AA, CENS and FP reach the second.
    if (fila.ocultar != Ocultar::Nada) {
        visible(ajustes, "TxtMulSec", false);
        visible(ajustes, "LblSecMul", false);
    }
    if (fila.ocultar == Ocultar::GruposYTotal) {
        visible(ajustes, "TxtTotalSec", false);
        visible(ajustes, "LblSecTotal", false);
    }
    // EGB and special education set this button explicitly, in opposite ways; the other branches
    // leave it without an entry.
    if (clase == C::EGB)
        visible(ajustes, "BTN_CALIF_ASIST", true);
    if (clase == C::Especial)
        visible(ajustes, "BTN_CALIF_ASIST", false);
    imprimirEspecial(ajustes, clase);
    return ajustes;
}

// Works on two parallel sets of controls, the live one and the "B" one. The heading and the print
// button exist once and are set outside par.
AjustesVentana ajustesSeccionesHistorico(ClaseEstablecimiento clase)
{
    const FilaSecciones& fila = filaDe(kHistorico, clase);
    // Special education captions the live set only.
    const bool ambos = clase != C::Especial;
    AjustesVentana ajustes;
    // Writes one caption to both sets, or to the live one alone for special education. Keeping
    // that choice here spares each caption its own test.
    const auto par = [&](const char* vivo, const char* baja, const QString& valor) {
        texto(ajustes, vivo, valor);
        if (ambos)
            texto(ajustes, baja, valor);
    };
    texto(ajustes, "lblSeccionesEstablecimiento", titulo(fila));
    par("LblSecInd", "lblSecIndB", QString::fromUtf8(fila.independientes));
    if (fila.grupos)
        par("LblSecMul", "lblSecMulB", QString::fromUtf8(fila.grupos));
    par("LblParticularSec", "lblParticularSecB", alumnos(fila));
    // The two frame tests differ on purpose: PluralSoloVivo passes this one and fails the next, so
    // special education gets the plural word on FrmSeccion and no entry for FrmSeccionB. Plural
    // passes both and Disenio neither.
    if (fila.marco != Marco::Disenio)
        texto(ajustes, "FrmSeccion", palabra(clase, true, false));
    if (fila.marco == Marco::Plural)
        texto(ajustes, "FrmSeccionB", palabra(clase, true, false));
    textoImprimir(ajustes, fila);
    // Touches the live set only; the "B" counts are hidden under GruposYTotal, so FC, which has
    // Grupos, gets no entry for them.
    if (fila.ocultar != Ocultar::Nada) {
        visible(ajustes, "TxtMulSec", false);
        visible(ajustes, "LblSecMul", false);
    }
    if (fila.ocultar == Ocultar::GruposYTotal) {
        // Completes the live set with its total and hides groups and total of the "B" set, six
        // controls in all.
        for (const char* control : {"TxtTotalSec", "LblSecTotal", "TxtMulSecB", "lblSecMulB", "TxtTotalSecB",
                                    "lblSecTotalB"})
            visible(ajustes, control, false);
    }
    imprimirEspecial(ajustes, clase);
    return ajustes;
}
