/*
 * Works out the state of the main window's menu for a class of school from tables of rules and
 * five facts about its data. leerDatosMenu asks for those facts; estadoMenu starts from the
 * entries as designed, runs the class's rule lists over them in a fixed order and then sets the
 * captions. A later rule overwrites an earlier one for the same entry and property, so the place
 * of a rule in its list, and of a list in the sequence, is part of its meaning.
 */
#include "establishment/ConfigurarMenu.h"

#include "core/Controles.h"
#include "data/Mdb_Tolk.h"
#include "data/consultasSecciones.h"
#include "data/mod_Variables.h"
#include "establishment/ConstantesRama.h"

#include <span>

namespace {

using C = ClaseEstablecimiento;

enum class Propiedad : std::uint8_t { Visible, Habilitado };
// Siempre and Nunca ignore the data. Each of the others stands for one flag of DatosMenu, and
// vale() holds the pairing; a new value without a case there counts as false.
enum class Condicion : std::uint8_t { Siempre, Nunca, A, B, C, Sae, Salud };

// One setting: the entry's visibility or enabled state becomes the condition's value.
struct Regla {
    const char* entrada;
    Propiedad propiedad;
    Condicion condicion;
};

constexpr Regla visibleSi(const char* e, Condicion c) { return {e, Propiedad::Visible, c}; }
// Hiding leaves the enabled state alone, so an entry can end up hidden and enabled at once.
constexpr Regla oculta(const char* e) { return visibleSi(e, Condicion::Nunca); }
constexpr Regla muestra(const char* e) { return visibleSi(e, Condicion::Siempre); }
constexpr Regla habilitadaSi(const char* e, Condicion c) { return {e, Propiedad::Habilitado, c}; }
constexpr Regla deshabilitada(const char* e) { return habilitadaSi(e, Condicion::Nunca); }

constexpr Condicion A = Condicion::A;      // open inscriptions in live sections
constexpr Condicion B = Condicion::B;      // any inscription of the year
// Called Cs because C already names ClaseEstablecimiento in this namespace.
constexpr Condicion Cs = Condicion::C;     // live sections
constexpr Condicion Sae = Condicion::Sae;
constexpr Condicion Salud = Condicion::Salud;

// What the general rules and the special-education ones both set.
constexpr Regla kComunes[] = {
    habilitadaSi("Modificar_Alumno", A),
    habilitadaSi("CambiarDocumentoAlumno", A),
    habilitadaSi("CambiarDocumentoFliar", A),
    habilitadaSi("DarAltaEnSeccion", Cs),
    habilitadaSi("Baja_Alumnos", A),
    habilitadaSi("mnuCondicion", A),
    habilitadaSi("Reubicar_Alumnos", A),
    habilitadaSi("Promocion_Alumnos", A),
    habilitadaSi("cargarSAE", A),
    habilitadaSi("EgresadosDefinitivos", B),
    habilitadaSi("MnuCertif_Alumno_Reg", A),
    habilitadaSi("mnuImprimirFichaInscripcion", A),
    habilitadaSi("VerOfertasEducativas", Cs),
    habilitadaSi("IrAEstadisticas", B),
    habilitadaSi("otrosListados", B),
    habilitadaSi("ListadosAdicionales", B),
    habilitadaSi("asistencias", B),
    habilitadaSi("ListadosPersonalizados", B),
    habilitadaSi("AuditarDatos", A),
    habilitadaSi("Exportar_SAE", Sae),
    habilitadaSi("Exportar_Salud", Salud),
};

// The rest of the general rules: grades, compensation and pending graduates follow the data,
// and the entries of particular branches are hidden.
constexpr Regla kGenerales[] = {
    habilitadaSi("mnuCalificaciones", A),
    habilitadaSi("mnuAlumnosEnCompensacion", B),
    habilitadaSi("EgresadosPendientes", B),
    oculta("ListadosRamaEspecial"),
    oculta("ListadosRamaEducacionFisica"),
    oculta("Importar3Ciclo"),
    oculta("ImportarSB"),
    oculta("exportar3ciclo"),
    oculta("ExportarPolimodal"),
};

// Special education replaces them with its own: grades always at hand, no pending
// graduates, and its own summaries.
constexpr Regla kEspecial[] = {
    muestra("mnuCalificaciones"),
    oculta("EgresadosPendientes"),
    muestra("ListadosRamaEspecial"),
    habilitadaSi("ListadosRamaEspecial", B),
};

// Runs before kGenerales, which sets only the enabled state of EgresadosPendientes and
// mnuCalificaciones, so the hiding done here lasts. With open inscriptions mnuCalificaciones ends
// up enabled but still hidden.
constexpr Regla kInicial[] = {
    oculta("EgresadosPendientes"),
    oculta("mnuCalificaciones"),
    habilitadaSi("mnuEstadisticas", B),
};
constexpr Regla kEGB[] = {
    habilitadaSi("mnuEstadisticas", B),
    visibleSi("mnuAlumnosEnCompensacion", B),
};
// Has to run after kGenerales, which hides exportar3ciclo; placed in kEGB, this rule would be
// undone.
constexpr Regla kEGBDespues[] = {muestra("exportar3ciclo")};
constexpr Regla kBS[] = {
    habilitadaSi("mnuEstadisticas", B),
    muestra("mnuCalificaciones"),
    muestra("mnuAlumnosEnCompensacion"),
};
// kGenerales hides both entries, so they can only be shown afterwards.
constexpr Regla kBSDespues[] = {muestra("Importar3Ciclo"), muestra("ExportarPolimodal")};
// Neither kComunes nor kGenerales sets mnuEstadisticas, so disabling it this early holds to the
// end.
constexpr Regla kEGBA[] = {
    oculta("mnuCalificaciones"),
    muestra("mnuAlumnosEnCompensacion"),
    deshabilitada("mnuEstadisticas"),
};
constexpr Regla kAE[] = {
    oculta("cargarSAE"),
    oculta("EgresadosPendientes"),
    oculta("EgresadosDefinitivos"),
    oculta("mnuCalificaciones"),
    oculta("Exportar_SAE"),
    deshabilitada("mnuEstadisticas"),
};
// Unlike kAE, this leaves cargarSAE and Exportar_SAE visible; kComunes then enables them by A and
// Sae.
constexpr Regla kCEC[] = {
    oculta("EgresadosPendientes"),
    oculta("EgresadosDefinitivos"),
    oculta("mnuCalificaciones"),
    deshabilitada("mnuEstadisticas"),
};
// EgresadosPendientes is not hidden here, since kReglas gives this class a caption of its own for
// it.
constexpr Regla kPolimodal[] = {
    oculta("mnuCalificaciones"),
    habilitadaSi("mnuEstadisticas", B),
    muestra("mnuAlumnosEnCompensacion"),
};
constexpr Regla kPolimodalDespues[] = {muestra("Importar3Ciclo"), muestra("ImportarSB")};
// AA and CENS.
constexpr Regla kSinComedor[] = {
    oculta("cargarSAE"),
    oculta("EgresadosPendientes"),
    oculta("mnuCalificaciones"),
    oculta("Exportar_SAE"),
    deshabilitada("mnuEstadisticas"),
};
// The rules of kSinComedor plus the hiding of Exportar_Salud.
constexpr Regla kFP[] = {
    oculta("cargarSAE"),
    oculta("EgresadosPendientes"),
    oculta("mnuCalificaciones"),
    oculta("Exportar_SAE"),
    oculta("Exportar_Salud"),
    deshabilitada("mnuEstadisticas"),
};
// Only ListadosRamaEducacionFisica depends on coming after kGenerales, which hides it. No earlier
// rule for this class sets the same property of the other entries.
constexpr Regla kFCDespues[] = {
    oculta("EgresadosDefinitivos"),
    oculta("EgresadosPendientes"),
    oculta("mnuCalificaciones"),
    oculta("asistencias"),
    muestra("ListadosRamaEducacionFisica"),
    deshabilitada("mnuEstadisticas"),
};

// The articles of the branch's own word for a section in "Dar de alta en un Grupo" and
// "Reubicar en otro Grupo"; Ninguno keeps the design captions.
enum class Articulos : std::uint8_t { Ninguno, Masculinos, Femeninos };

// A class's rules: its own before the general ones, the general ones (or Especial's instead),
// its own after them, the caption of the pending graduates and how it words its sections. The
// common rules run with the general ones.
struct ReglasClase {
    C clase;
    std::span<const Regla> antes;
    std::span<const Regla> generales;
    std::span<const Regla> despues;
    const char* egresadosPendientes;  // nullptr: the design caption
    Articulos articulos;
};

constexpr const char* kAreasPendientes = "Egresados con áreas pendientes";

// The first row also answers for a class that has no row (see reglasDe), so Gral has to stay
// first. Especial passes kEspecial in place of kGenerales, so the hiding rules of kGenerales do
// not run for it.
const ReglasClase kReglas[] = {
    {C::Gral, {}, kGenerales, {}, nullptr, Articulos::Ninguno},
    {C::Inicial, kInicial, kGenerales, {}, nullptr, Articulos::Ninguno},
    {C::EGB, kEGB, kGenerales, kEGBDespues, kAreasPendientes, Articulos::Ninguno},
    {C::BS, kBS, kGenerales, kBSDespues, kAreasPendientes, Articulos::Ninguno},
    {C::EGBA, kEGBA, kGenerales, {}, kAreasPendientes, Articulos::Ninguno},
    {C::AE, kAE, kGenerales, {}, nullptr, Articulos::Masculinos},
    {C::CEC, kCEC, kGenerales, {}, nullptr, Articulos::Ninguno},
    {C::Polimodal, kPolimodal, kGenerales, kPolimodalDespues,
     "Egresados con espacios curriculares y/o módulos de TTP pendientes", Articulos::Femeninos},
    {C::AA, kSinComedor, kGenerales, {}, nullptr, Articulos::Ninguno},
    {C::CENS, kSinComedor, kGenerales, {}, nullptr, Articulos::Ninguno},
    {C::FP, kFP, kGenerales, {}, nullptr, Articulos::Masculinos},
    {C::FC, {}, kGenerales, kFCDespues, nullptr, Articulos::Masculinos},
    {C::Especial, {}, kEspecial, {}, nullptr, Articulos::Ninguno},
};

// The entries the rules of some class touch.
const char* const kEntradas[] = {
    "Secciones", "L_secciones", "CargaSecciones", "Modificar_Alumno", "CambiarDocumentoAlumno",
    "CambiarDocumentoFliar", "DarAltaEnSeccion", "Baja_Alumnos", "Promocion_Alumnos", "Reubicar_Alumnos",
    "mnuCondicion", "cargarSAE", "mnuCalificaciones", "mnuAlumnosEnCompensacion", "EgresadosPendientes",
    "EgresadosDefinitivos", "MnuCertif_Alumno_Reg", "mnuImprimirFichaInscripcion", "VerOfertasEducativas",
    "IrAEstadisticas", "otrosListados", "ListadosAdicionales", "asistencias", "ListadosPersonalizados",
    "ListadosRamaEducacionFisica", "ListadosRamaEspecial", "AuditarDatos", "mnuEstadisticas", "Importar3Ciclo",
    "ImportarSB", "Exportar_SAE", "Exportar_Salud", "exportar3ciclo", "ExportarPolimodal",
};

bool vale(Condicion c, const DatosMenu& d)
{
    // There is no default case, so a compiler can warn when a new Condicion is left out; the
    // return after the switch covers values outside the enumeration.
    switch (c) {
    case Condicion::Siempre:
        return true;
    case Condicion::Nunca:
        return false;
    case Condicion::A:
        return d.inscriptosAbiertos;
    case Condicion::B:
        return d.inscriptos;
    case Condicion::C:
        return d.secciones;
    case Condicion::Sae:
        return d.datosSae;
    case Condicion::Salud:
        return d.datosSalud;
    }
    return false;
}

// Finds an entry by name, with a linear search that takes the first match. Use the reference at
// once: a later call may append an entry and so move the others.
EntradaMenu& entrada(EstadoMenu& estado, const char* nombre)
{
    for (EntradaMenu& e : estado)
        if (e.nombre == QLatin1String(nombre))
            return e;
    // A name missing from kEntradas is added in its design state, so a rule for it still takes
    // effect.
    estado.append(entradaDiseno(QString::fromLatin1(nombre)));
    return estado.last();
}

void aplicar(EstadoMenu& estado, std::span<const Regla> reglas, const DatosMenu& datos)
{
    // Rules run in list order and each writes one property only. For EGB, exportar3ciclo is hidden
    // by kGenerales and shown again by kEGBDespues, so it ends up visible.
    for (const Regla& r : reglas) {
        EntradaMenu& e = entrada(estado, r.entrada);
        (r.propiedad == Propiedad::Visible ? e.visible : e.habilitado) = vale(r.condicion, datos);
    }
}

// "&Grupos", "Ir a Grupos", "Dar de alta en un Grupo", "Reubicar en otro Grupo".
void nombrarSecciones(EstadoMenu& estado, C clase, Articulos articulos)
{
    // Especial stops here too: its word is "Grupo/Sección", yet its row says Ninguno and the
    // design captions stay.
    if (articulos == Articulos::Ninguno)
        return;
    const QString plural = palabraSeccionDe(clase, true, false, false);
    const QString singular = palabraSeccionDe(clase, false, false, false);
    const bool femeninos = articulos == Articulos::Femeninos;
    entrada(estado, "L_secciones").texto = plural;
    // The word takes a letter no other title of the menu bar holds.
    QStringList otros;
    // The menu's own title is left out of the list, as it is the one being replaced and must not
    // block its own letter.
    for (const MenuPrincipal& m : menusPrincipales())
        if (qstrcmp(m.nombre, "Secciones") != 0)
            otros << QString::fromUtf8(m.titulo);
    // Commands with a negative menu index count among the titles of the bar as well.
    for (const ComandoMenu& c : comandosMenu())
        if (c.menu < 0)
            otros << QString::fromUtf8(c.texto);
    // The first letter is the one proposed, as in "&Divisiones" for Polimodal; conLetraLibre gets
    // the other titles to compare it with.
    entrada(estado, "Secciones").texto = conLetraLibre("&" + plural, otros);
    entrada(estado, "CargaSecciones").texto = "Ir a " + plural;
    // Polimodal gives "Dar de alta en una División", FP "Dar de alta en un Curso".
    entrada(estado, "DarAltaEnSeccion").texto = (femeninos ? "Dar de alta en una " : "Dar de alta en un ") + singular;
    entrada(estado, "Reubicar_Alumnos").texto = (femeninos ? "Reubicar en otra " : "Reubicar en otro ") + singular;
}

const ReglasClase& reglasDe(C clase)
{
    for (const ReglasClase& r : kReglas)
        if (r.clase == clase)
            return r;
    return kReglas[0];
}

}  // namespace

// Fills the record with five separate queries. The results are a snapshot, so call it again after
// inscriptions or sections change.
DatosMenu leerDatosMenu(const QString& clave)
{
    DatosMenu d;
    d.inscriptosAbiertos = hayInscriptos(clave, true);
    d.inscriptos = hayInscriptos(clave, false);
    // The working year is passed explicitly here; the other calls take only the school's key.
    d.secciones = existenSecciones(clave, retornarAnioLectivo(), true);
    d.datosSae = existenDatosSae(clave);
    d.datosSalud = existenDatosSalud(clave, true);
    return d;
}

// The order is design state, antes, kComunes, generales, despues, captions. For BS, Importar3Ciclo
// starts as designed, is hidden by kGenerales and is shown by kBSDespues.
EstadoMenu estadoMenu(ClaseEstablecimiento clase, const DatosMenu& datos)
{
    EstadoMenu estado;
    // Every name is entered whatever the class, so an entry its rules do not touch comes back in
    // its design state, as mnuEstadisticas does for Gral.
    for (const char* nombre : kEntradas)
        estado.append(entradaDiseno(QString::fromLatin1(nombre)));

    const ReglasClase& r = reglasDe(clase);
    aplicar(estado, r.antes, datos);
    aplicar(estado, kComunes, datos);
    aplicar(estado, r.generales, datos);
    aplicar(estado, r.despues, datos);
    // The pointer is tested first because tituloEgresadosPendientes gives an empty text for a
    // class without a caption, which would blank the design one.
    if (r.egresadosPendientes)
        entrada(estado, "EgresadosPendientes").texto = tituloEgresadosPendientes(clase);
    nombrarSecciones(estado, clase, r.articulos);
    return estado;
}

// QString::fromUtf8 turns a null pointer into a null string, so classes whose row has nullptr give
// an empty title.
QString tituloEgresadosPendientes(ClaseEstablecimiento clase)
{
    return QString::fromUtf8(reglasDe(clase).egresadosPendientes);
}
