/*
 * Builds the settings of the student file in two layers: first the buttons that depend on the
 * mode, then those of the branch, read from its row in a constant table. A row packs its questions
 * into a bit mask, which is matched against the table of control names, and picks the captions of
 * the school group by an enum that doubles as an index. Questions outside the mask get no entry,
 * so nothing here hides them.
 */
#include "establishment/AjustesFichaAlumno.h"

#include <QStringList>

namespace {

using C = ClaseEstablecimiento;

// The groups of questions of the file, each its labels and boxes.
enum Pregunta : unsigned {
    // Each value is a separate bit, so that a row can join several with |. LenguaHabilitada and
    // SinOtrosDatos have no entry in kGrupos and are handled by their own tests in
    // ajustesFichaAlumno.
    Lengua = 1u << 0,
    LenguaHabilitada = 1u << 1,  // the language list is enabled (shown or not)
    Hermanos = 1u << 2,
    Distancia = 1u << 3,
    Hogar = 1u << 4,
    Apoyo = 1u << 5,
    Trabaja = 1u << 6,
    Primario = 1u << 7,
    AnioProcedencia = 1u << 8,
    Especial = 1u << 9,
    SinOtrosDatos = 1u << 10,  // the "OTROS DATOS" heading hidden
};

// Control names are separated by spaces, and mostrar splits them. A new question needs both a bit
// in Pregunta and a row here to be shown.
const struct {
    Pregunta pregunta;
    const char* controles;
} kGrupos[] = {
    {Lengua, "L_lengua_hablada CB_lengua_hablada"},
    {Hermanos, "lbl_cant_hnos TX_cant_hnos lbl_hnos_en_estab TX_hnos_en_estab"},
    {Distancia, "lbldistancia_escuela TX_distancia_escuela"},
    {Hogar, "lbl_HabitacionesHogar TX_HabitacionesHogar lbl_PersonasHogar TX_PersonasHogar lblLibros CBLibros"},
    {Apoyo, "lbl_AL_ApoyoEscolar CB_AL_APOYOESCOLAR"},
    {Trabaja, "lbl_AL_Trabaja CB_AL_TRABAJA"},
    {Primario, "lbl_AL_PrimarioCompleto CB_AL_PrimarioCompleto"},
    {AnioProcedencia, "L_ANIO_PROCEDE CB_ANIO_PROCEDE FRAME_REPITENTE_PROCEDENCIA L_Repitente_proced"},
    {Especial, "Frame_esp"},
};

// The captions of L_Escuela and L_ESTABLEC_PROCED.
enum class Procedencia { Origen, Concurrencia, ConcurreA, Especial, Oculta };

// Three different names Especial meet in this table: the branch, the question bit and the caption
// set.
struct FilaRama {
    C clase;
    unsigned preguntas;
    Procedencia procedencia;
    bool sinEncabezados;   // hides "(Complete solamente ...)" and "SERVICIO EDUCATIVO DE PROCEDENCIA"
    bool modificaSinSae;   // hides "SAE" when modifying
};

// Bits 2, 3 and 4, that is 4 + 8 + 16 = 28.
constexpr unsigned kHogarCompleto = Hermanos | Distancia | Hogar;

// Each branch must appear once, because the loop over this table does not stop at a match.
// Polimodal has LenguaHabilitada without Lengua, so its language list is enabled but gets no entry
// to show it.
constexpr FilaRama kRamas[] = {
    {C::Inicial, Lengua | LenguaHabilitada | kHogarCompleto, Procedencia::Origen, false, false},
    {C::EGB, kHogarCompleto | Apoyo, Procedencia::Origen, false, false},
    {C::BS, kHogarCompleto | Apoyo, Procedencia::Origen, false, false},
    {C::EGBA, Trabaja, Procedencia::Origen, false, false},
    {C::AE, 0, Procedencia::Concurrencia, true, true},
    {C::CEC, Lengua | LenguaHabilitada | Hermanos | Distancia | AnioProcedencia, Procedencia::Concurrencia, true,
     false},
    {C::Polimodal, LenguaHabilitada | kHogarCompleto, Procedencia::Origen, false, false},
    {C::AA, Hermanos, Procedencia::Concurrencia, true, true},
    {C::CENS, 0, Procedencia::Origen, false, true},
    {C::FP, Trabaja | Primario, Procedencia::Oculta, true, true},
    {C::FC, SinOtrosDatos, Procedencia::ConcurreA, false, false},
    {C::Especial, Lengua | kHogarCompleto | Especial, Procedencia::Especial, false, false},
};

// Indexed by the value of Procedencia, so the rows must keep the order of that enum: Origen is 0
// and Especial 3. Oculta, value 4, has no row.
const char* const kEscuela[][2] = {
    {"Escuela de procedencia",
     "Si no conoce la escuela de procedencia, deberá completar al menos alguno de los siguientes datos:"},
    {"Escuela de concurrencia",
     "Si no conoce la escuela de concurrencia, deberá completar al menos alguno de los siguientes datos:"},
    {"Escuela a la que concurre",
     "Si la escuela a la que concurre es desconocida, seleccione Provincia o País e ingrese el dato"},
    {"ESCUELA DE PROCEDENCIA",
     "Si la escuela de procedencia es desconocida, seleccione Provincia o País e ingrese el dato"},
};

void mostrar(AjustesVentana& a, const QString& nombres, bool visible)
{
    // SkipEmptyParts keeps a doubled or trailing space from producing a setting for a control with
    // no name.
    for (const QString& n : nombres.split(' ', Qt::SkipEmptyParts))
        a.visible(n, visible);
}

void habilitar(AjustesVentana& a, const QString& nombres, bool habilitado)
{
    for (const QString& n : nombres.split(' ', Qt::SkipEmptyParts))
        a.habilitado(n, habilitado);
}

void titular(AjustesVentana& a, const char* nombre, const char* texto)
{
    a.texto(QString::fromLatin1(nombre), QString::fromUtf8(texto));
}

}  // namespace

AjustesVentana ajustesFichaAlumno(ClaseEstablecimiento clase, bool agregar)
{
    AjustesVentana a;
    // Done before the search, so a branch without a row still gets the buttons of its mode.
    if (agregar)
        mostrar(a, "BTN_CONDICION BTN_SAE BTN_IMPR_CONST_ALUM_REGUL", false);
    else
        mostrar(a, "BTN_nuevos_alumno", false);

    for (const FilaRama& fila : kRamas) {
        if (fila.clase != clase)
            continue;
        for (const auto& g : kGrupos) {
            // For example, the mask of CEC is 1 + 2 + 4 + 8 + 256 = 271, which selects the rows
            // Lengua, Hermanos, Distancia and AnioProcedencia.
            if (fila.preguntas & g.pregunta)
                mostrar(a, QString::fromLatin1(g.controles), true);
        }
        if (fila.preguntas & LenguaHabilitada)
            habilitar(a, "CB_lengua_hablada", true);
        if (fila.preguntas & SinOtrosDatos)
            mostrar(a, "lblOtros", false);

        Procedencia procedencia = fila.procedencia;
        // The captions of special education apply when admitting; when modifying, it takes the
        // same ones as the Origen branches.
        if (procedencia == Procedencia::Especial && !agregar)
            procedencia = Procedencia::Origen;
        // Must be told apart before kEscuela is indexed, since Oculta would read past its end. The
        // space that closes the first piece of the literal below keeps two control names from
        // running together.
        if (procedencia == Procedencia::Oculta) {
            mostrar(a,
                    "TX_otra_procedencia CB_procedencia TX_procedencia L_Escuela L_ESTABLEC_PROCED BTN_buscar_establ "
                    "CB_procedenciaAmbito L_UbicacionProced L_NombreProced L_AmbitoProced",
                    false);
            habilitar(a, "CHK_const_estud CHK_fotoc_const_estud CHK_fotoc_part_nac CHK_const_domic", false);
        } else {
            const auto& textos = kEscuela[static_cast<int>(procedencia)];
            titular(a, "L_Escuela", textos[0]);
            titular(a, "L_ESTABLEC_PROCED", textos[1]);
        }
        if (fila.sinEncabezados)
            mostrar(a, "L_completeProced L_Procedencia", false);

        if (!agregar) {
            // FC is the one branch that gets no entry for the condition controls when modifying.
            if (clase != C::FC)
                mostrar(a, "lblCondicion DBCCondicion", false);
            // Matters when modifying only, as admitting has already hidden this button for all
            // branches.
            if (fila.modificaSinSae)
                mostrar(a, "BTN_SAE", false);
        }
    }
    return a;
}
