/*
 * Holds one row of constants per class of school and answers from it with the word for a section,
 * with or without its article, and the level codes as SQL text. Rows are found by position, so the
 * table must follow the order of ClaseEstablecimiento.
 */
#include "establishment/ConstantesRama.h"

#include <QStringList>

namespace {

using C = ClaseEstablecimiento;

constexpr std::array<ConstantesRama, kCantidadClases> kConstantes{{
    {C::Gral, "", {}, 0, "Sección", "Secciones", false, "", ""},
    {C::Inicial, "1", {1, 17}, 2, "Sección", "Secciones", false, "Sintesis_Inic.rpt", "alumnosseccion_sr.rpt"},
    {C::EGB, "1", {6}, 1, "Sección", "Secciones", false, "Sintesis_Egb.rpt", "alumnosseccion_cr.rpt"},
    {C::BS, "1", {61, 67}, 2, "Sección", "Secciones", false, "Sintesis_Esb.rpt", "alumnosseccion_cr.rpt"},
    {C::EGBA, "3", {6}, 1, "Sección", "Secciones", false, "Sintesis_Egba.rpt", "alumnosseccion_sr.rpt"},
    {C::AE, "4", {36, 37}, 2, "Grupo", "Grupos", true, "Sintesis_artii.rpt", "alumnosseccion_sr.rpt"},
    {C::CEC, "1", {35, 41}, 2, "Sección", "Secciones", false, "Sintesis_cec.rpt", "alumnosseccion_sr.rpt"},
    {C::Polimodal, "1", {3, 7, 34, 42, 43, 44, 45, 46, 47, 48, 49, 60, 63, 64}, 14, "División", "Divisiones", false,
     "Sintesis_Poli.rpt", "alumnosseccion_cr.rpt"},
    {C::AA, "4", {34, 38, 39}, 3, "Sección", "Secciones", false, "Sintesis_arti.rpt", "alumnosseccion_sr.rpt"},
    {C::CENS, "3", {33}, 1, "Sección", "Secciones", false, "Sintesis_cens.rpt", "alumnosseccion_cr.rpt"},
    {C::FP, "3", {21}, 1, "Curso", "Cursos", true, "Sintesis_form.rpt", "alumnosseccion_sr.rpt"},
    {C::FC, "1", {28}, 1, "Grupo", "Grupos", true, "rpt_secciones_fisica.rpt", "alumnosseccion_cr.rpt"},
    {C::Especial, "2", {}, 0, "Grupo/Sección", "Grupos/Secciones", true, "sintesis_espe.rpt",
     "alumnosseccion_sr.rpt"},
}};

// constantesRama indexes the table by the enum's value, so a row out of place would give one
// branch another's constants.
static_assert(filasEnOrden(kConstantes), "one row per class, in the order of ClaseEstablecimiento");

}  // namespace

// No search and no bounds check: the class must be a declared enumerator.
const ConstantesRama& constantesRama(ClaseEstablecimiento clase)
{
    return kConstantes[static_cast<std::size_t>(clase)];
}

QString palabraSeccionDe(ClaseEstablecimiento clase, bool plural, bool articulo, bool articuloMayuscula)
{
    const ConstantesRama& c = constantesRama(clase);
    const QString palabra = QString::fromUtf8(plural ? c.palabraPlural : c.palabra);
    if (!articulo)
        return palabra;
    QString art = c.palabraMasculina ? (plural ? "los" : "el") : (plural ? "las" : "la");
    // Only the article changes case: AE in the plural with both flags gives "Los Grupos".
    if (articuloMayuscula)
        art[0] = art[0].toUpper();
    return art + ' ' + palabra;
}

// AA gives "34, 38, 39". Gral and Especial have no levels and give an empty string, which cannot
// stand inside an SQL IN ().
QString listaNiveles(ClaseEstablecimiento clase)
{
    const ConstantesRama& c = constantesRama(clase);
    QStringList codigos;
    // cantidadNiveles sets the limit because the unused places of the array hold 0.
    for (int i = 0; i < c.cantidadNiveles; ++i)
        codigos << QString::number(c.niveles[static_cast<std::size_t>(i)]);
    return codigos.join(", ");
}
