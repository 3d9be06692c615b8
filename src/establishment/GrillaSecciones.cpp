/*
 * Sets up the columns of the section grid for each class of establishment: which are shown, in
 * what position, with what caption, width and data field. configurarGrillaSecciones picks the
 * layout, and aplicar merges its shown and hidden columns into steps sorted by position and
 * applies them one by one. In each layout the two lists together must cover the positions without
 * gaps or repeats. Especial has no such lists and is set up from the captions the grid already
 * has, while Gral leaves the grid untouched.
 */
#include "establishment/GrillaSecciones.h"

#include "data/ColumnaGrilla.h"

#include <QStringList>
#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

using C = ClaseEstablecimiento;

// The width of hidden columns and of shown ones that don't give their own; the two widths set
// apart are in the BS layout.
constexpr int kAncho = 1500;
constexpr int kDivisor = 2;

// A shown column by position; in captions {W} stands for the word for a section.
struct Visible {
    // Counted from 0 over the whole grid, hidden columns included, so moving a column means
    // renumbering its neighbours in both lists.
    int posicion;
    const char* titulo;
    const char* campo;
    int ancho = kAncho;
};
// Hidden columns from a position on, one data field each.
struct Ocultas {
    int desde;
    // Names separated by commas with no spaces, since the split doesn't trim them. Their order
    // fixes the positions: "ID_SECCION,CLAVE" from 0 puts ID_SECCION at 0 and CLAVE at 1.
    const char* campos;
};

// The common form of shown and hidden columns, which lets both be sorted together before the grid
// is touched.
struct Paso {
    int posicion;
    bool visible;
    QString titulo;
    QString campo;
    int ancho;
};

// Hidden columns of the section-type branches take their field as caption; those of the other
// branches keep theirs.
void aplicar(QList<ColumnaGrilla>& grilla, const QString& palabra, bool tituloEnOcultas,
             std::initializer_list<Visible> visibles, std::initializer_list<Ocultas> ocultas)
{
    // Captions are read as UTF-8 because they carry accents, and field names as Latin-1 because
    // they are plain ASCII.
    std::vector<Paso> pasos;
    for (const Visible& v : visibles)
        pasos.push_back({v.posicion, true, QString::fromUtf8(v.titulo).replace("{W}", palabra),
                         QString::fromLatin1(v.campo), v.ancho});
    for (const Ocultas& o : ocultas) {
        // Advances by one for each field of the block, so a block of three from 10 takes 10, 11
        // and 12, and the next shown column has to be 13.
        int posicion = o.desde;
        for (const QString& campo : QString::fromLatin1(o.campos).split(','))
            pasos.push_back({posicion++, false, tituloEnOcultas ? campo : QString(), campo, kAncho});
    }
    // Layouts may interleave the two kinds of column, as FC does, and the sort brings them back to
    // left-to-right order. Two steps with the same position would come out in no fixed order.
    std::sort(pasos.begin(), pasos.end(), [](const Paso& a, const Paso& b) { return a.posicion < b.posicion; });
    for (const Paso& p : pasos)
        configurarColumnaGrilla(grilla, p.posicion, p.visible, false, true, false, false, kDivisor, 0, p.ancho,
                                p.titulo, p.campo, QVariant(), QString());
}

// For the layouts that don't show nivel, EGB and EGBA, so the name travels hidden right after
// ct_nivel. Its 23 fields from position 5 reach position 27.
const char* const kOcultasEGB = "id_seccion,clave,ct_tipo_ed,tipoeducacion,ct_nivel,nivel,ct_ano_es,ct_turno,"
                                "ct_tipo_se,ct_modal,cod_terminalidad,cod_lugar,codciclo,duracion,coddisc,codaten,"
                                "artic_exten,otra_term,nro_resolucion,modificado,id_multiple,fecha_inicio,fecha_fin";
// The same list without nivel, for layouts that already show it, BS and CEC. Leaving it in would
// bind the field to two columns and shift the later ones by one.
const char* const kOcultasBS = "id_seccion,clave,ct_tipo_ed,tipoeducacion,ct_nivel,ct_ano_es,ct_turno,ct_tipo_se,"
                               "ct_modal,cod_terminalidad,cod_lugar,codciclo,duracion,coddisc,codaten,artic_exten,"
                               "otra_term,nro_resolucion,modificado,id_multiple,fecha_inicio,fecha_fin";

// The description columns of the special-education list, by position.
const char* tituloEspecial(int posicion)
{
    // Thirteen captions for positions 25 to 37. Adding or removing one means changing both the
    // range test and the offset below.
    static const char* const titulos[] = {"Tipo de Sección o Grupo", "Area", "Nivel", "Nombre Sección o Docente",
                                          "Turno", "Ciclo", "Año", "Discapacidad Predominante", "Tipo Atención",
                                          "Especialidad", "Otra Especialidad", "Lugar Dictado Clases",
                                          "Lugar de Extensión"};
    // Outside the range the answer is null, and the caller then keeps the caption the column had.
    if (posicion < 25 || posicion > 37)
        return nullptr;
    // Position 25 reads the first caption and 37 the last, at index 12.
    return titulos[posicion - 25];
}

// Shows the columns whose caption (the bound field's name) names a description.
void aplicarEspecial(QList<ColumnaGrilla>& grilla)
{
    // Goes over the columns that already exist, so the grid must have been loaded with the list's
    // fields before this runs.
    for (int i = 0; i < grilla.size(); ++i) {
        // Decided before the caption is replaced, since the new texts no longer contain
        // "Descripcion". The captions must therefore still be the field names on entry; the test
        // is case-sensitive.
        const bool visible = grilla[i].titulo.contains("Descripcion");
        if (visible) {
            if (const char* titulo = tituloEspecial(i))
                grilla[i].titulo = QString::fromUtf8(titulo);
        }
        // Caption and field go empty because the caption, where it changes, was already written
        // directly into the column.
        configurarColumnaGrilla(grilla, i, visible, false, true, false, false, kDivisor, 0, kAncho, QString(),
                                QString(), QVariant(), QString());
    }
}

}  // namespace

// palabra replaces {W} in the captions: with "Grupo", "Tipo {W}" reads "Tipo Grupo". Especial
// doesn't use it.
void configurarGrillaSecciones(ClaseEstablecimiento clase, QList<ColumnaGrilla>& grilla, const QString& palabra)
{
    switch (clase) {
    // The place of classes is not shown in this layout, so lugar is among the hidden fields here,
    // unlike in the other layouts that take field names as hidden captions.
    case C::Inicial:
        aplicar(grilla, palabra, true,
                {{0, "Ciclo", "nivel"}, {1, "Edad", "anio_est"}, {2, "{W}", "ct_seccion"}, {3, "Turno", "turno"},
                 {4, "Tipo {W}", "tiposeccion"}},
                {{5, "id_seccion,clave,ct_tipo_ed,tipoeducacion,ct_nivel,ct_ano_es,ct_turno,ct_tipo_se,ct_modal,"
                     "cod_terminalidad,cod_lugar,lugar,codciclo,duracion,coddisc,codaten,artic_exten,otra_term,"
                     "nro_resolucion,modificado,id_multiple,fecha_inicio,fecha_fin"}});
        break;
    case C::EGB:
        aplicar(grilla, palabra, true,
                {{0, "Año", "anio_est"}, {1, "Seccion", "ct_seccion"}, {2, "Turno", "turno"},
                 {3, "Tipo {W}", "tiposeccion"}, {4, "Lugar clase", "lugar"}},
                {{5, kOcultasEGB}});
        break;
    // Nivel holds long names and Año short ones, hence 2800 and 500 in place of the common width.
    case C::BS:
        aplicar(grilla, palabra, true,
                {{0, "Nivel", "nivel", 2800}, {1, "Año", "anio_est", 500}, {2, "Seccion", "ct_seccion"},
                 {3, "Turno", "turno"}, {4, "Tipo {W}", "tiposeccion"}, {5, "Lugar clase", "lugar"}},
                {{6, kOcultasBS}});
        break;
    case C::EGBA:
        aplicar(grilla, palabra, true,
                {{0, "Ciclo", "anio_est"}, {1, "{W}", "ct_seccion"}, {2, "Turno", "turno"},
                 {3, "Tipo {W}", "tiposeccion"}, {4, "Lugar clase", "lugar"}},
                {{5, kOcultasEGB}});
        break;
    // The hidden fields are those of kOcultasBS in the same order, written out in place and
    // starting at 8 because eight columns are shown; a change to one list doesn't reach the other.
    case C::AE:
        aplicar(grilla, palabra, true,
                {{0, "Tipo de {W}", "tiposeccion"}, {1, "Nivel", "nivel"}, {2, "Nivel de cursado", "ciclo"},
                 {3, "Área", "nom_modalidad"}, {4, "Disciplina", "nom_termnalidad"}, {5, "Turno", "turno"},
                 {6, "Nombre", "ct_seccion"}, {7, "Lugar clase", "lugar"}},
                {{8, "id_seccion,clave,ct_tipo_ed,tipoeducacion,ct_nivel,ct_ano_es,ct_turno,ct_tipo_se,ct_modal,"
                     "cod_terminalidad,cod_lugar,codciclo,duracion,coddisc,codaten,artic_exten,otra_term,"
                     "nro_resolucion,modificado,id_multiple,fecha_inicio,fecha_fin"}});
        break;
    case C::CEC:
        aplicar(grilla, palabra, true,
                {{0, "Grupo", "nivel"}, {1, "Edad / Ciclo", "anio_est"}, {2, "Nombre", "ct_seccion"},
                 {3, "Turno", "turno"}, {4, "Tipo {W}", "tiposeccion"}, {5, "Lugar clase", "lugar"}},
                {{6, kOcultasBS}});
        break;
    // From here on, hidden columns keep their own captions and the keys come first: ID_SECCION is
    // at 0 and the shown columns start at 3.
    case C::Polimodal:
        aplicar(grilla, palabra, false,
                {{3, "Tipo {W}", "DESCTIPSEC"}, {4, "Nivel", "nivel"}, {5, "Modalidad", "NOM_MODALIDAD"},
                 {6, "TTP/Orientación/Especialidad", "TTPORIENTESP"},
                 {7, "Otra TTP/Orientación/Especialidad", "OTRA_TERM"}, {8, "Año", "ANIO"}, {9, "Turno", "Turno"},
                 {10, "Nombre", "CT_SECCION"}, {11, "Lugar de Dictado de Clases", "DICTADO_DE_CLASES"},
                 {12, "Lugar de Extensión", "LUGAR_EXTENSION"}},
                {{0, "ID_SECCION,CLAVE,ANIO_LECTIVO"},
                 {13, "CT_TIPO_ED,CT_NIVEL,CT_MODAL,COD_terminalidad,CT_ANO_ES,CT_TURNO,COD_LUGAR,ARTIC_EXTEN,"
                      "ID_MULTIPLE,CT_TIPO_SE,codciclo"}});
        break;
    case C::AA:
        aplicar(grilla, palabra, false,
                {{3, "Nivel", "Nivel"}, {4, "Modalidad", "NOM_MODALIDAD"}, {5, "Orientación", "NOM_TERMNALIDAD"},
                 {6, "Otra Orientación", "OTRA_TERM"}, {7, "Año/Ciclo", "ANIO_EST"}, {8, "Turno", "Turno"},
                 {9, "Nombre {W}", "CT_SECCION"}, {10, "Lugar Dictado de Clases", "Lugar"},
                 {11, "Lugar de Extensión", "ARTIC_EXTEN"}},
                {{0, "ID_SECCION,CLAVE,ANIO_LECTIVO"},
                 {12, "FECHA_INICIO,FECHA_FIN,tipoEducacion,CT_TIPO_ED,CT_NIVEL,CT_ANO_ES,CT_TURNO,CT_TIPO_SE,"
                      "CT_MODAL,COD_terminalidad,COD_LUGAR,CODCICLO,DURACION,CODDISC,CODATEN,NRO_RESOLUCION,"
                      "MODIFICADO,ID_MULTIPLE"}});
        break;
    // The keys start with CLAVE, so ID_SECCION is at position 2 and not at 0 as in Polimodal and
    // AA. Code that reads a key by position has to allow for this.
    case C::CENS:
        aplicar(grilla, palabra, false,
                {{3, "Orientación", "NOM_MODALIDAD"}, {4, "Especialidad", "NOM_TERMNALIDAD"},
                 {5, "Otra Especialidad", "OTRA_TERM"}, {6, "Año", "ANIO_EST"}, {7, "Turno", "turno"},
                 {8, "Nombre {W}", "CT_SECCION"}, {9, "Lugar Dictado Clases", "lugar"},
                 {10, "Lugar de Extensión", "ARTIC_EXTEN"}},
                {{0, "CLAVE,ANIO_LECTIVO,ID_SECCION"},
                 {11, "CT_TIPO_ED,tipoEducacion,CT_NIVEL,Nivel,CT_TURNO,CT_ANO_ES,CT_TIPO_SE,CT_MODAL,"
                      "COD_terminalidad,COD_LUGAR,CODCICLO,DURACION,CODDISC,CODATEN,NRO_RESOLUCION,MODIFICADO,"
                      "ID_MULTIPLE,FECHA_INICIO,FECHA_FIN"}});
        break;
    // Five hidden fields come first, with ID_SECCION at 2, so the shown columns start at 5. This
    // layout shows the start and end dates, which the others keep hidden or don't list.
    case C::FP:
        aplicar(grilla, palabra, false,
                {{5, "Area", "Area"}, {6, "Especialidad", "Especialidad"}, {7, "Otra Especialidad", "OTRA_TERM"},
                 {8, "Tipo de {W}", "TIPO_SECCION"}, {9, "Turno", "Turno"}, {10, "Nro. de {W}", "CT_SECCION"},
                 {11, "Lugar Dictado de Clases", "Lugar"}, {12, "Lugar de Extensión", "ARTIC_EXTEN"},
                 {13, "Fecha de Inicio", "FECHA_INICIO"}, {14, "Fecha de Fin", "FECHA_FIN"}},
                {{0, "CLAVE,ANIO_LECTIVO,ID_SECCION,Tipo_Educacion,Nivel"},
                 {15, "CT_TIPO_ED,CT_NIVEL,CT_ANO_ES,CT_TURNO,CT_TIPO_SE,CT_MODAL,COD_terminalidad,COD_LUGAR,"
                      "CODCICLO,DURACION,CODDISC,CODATEN,NRO_RESOLUCION,MODIFICADO,ID_MULTIPLE"}});
        break;
    // Hidden codes sit between the descriptions, so the many short blocks fill the gaps left by
    // the shown columns: CT_MODAL at 4 comes just before its name at 5. The last block, from 24,
    // ends with CantTotal, CantVarones and CantMujeres at 32 to 34; tablaCEF reads the first two
    // by name from the section list.
    case C::FC:
        aplicar(grilla, palabra, false,
                {{2, "Ciclo", "CICLO"}, {3, "{W}", "CT_SECCION"}, {5, "Oferta Educativa", "NOM_MODALIDAD"},
                 {6, "Otra Oferta Educativa", "OTRA_TERM"}, {8, "Especialidad/Dificultad", "NOM_TERMNALIDAD"},
                 {9, "Otra Especialidad", "DESCTIPSEC"}, {13, "Categoría", "ANIO_EST"},
                 {15, "Subcategoría", "subcategoria"}, {17, "Nivel aprendizaje", "nivelAprendizaje"},
                 {19, "Turno", "turno"}, {21, "Lugar", "lugar"}, {22, "Extensión", "ARTIC_EXTEN"},
                 {23, "Horas Cátedra", "DURACION"}},
                {{0, "ID_SECCION,CLAVE"}, {4, "CT_MODAL"}, {7, "COD_terminalidad"}, {10, "CT_NIVEL,nivel,CODCICLO"},
                 {14, "CT_ANO_ES"}, {16, "CODDISC"}, {18, "CT_TURNO"}, {20, "COD_LUGAR"},
                 {24, "CT_TIPO_ED,tipoEducacion,CT_TIPO_SE,NRO_RESOLUCION,MODIFICADO,ID_MULTIPLE,FECHA_INICIO,"
                      "FECHA_FIN,CantTotal,CantVarones,CantMujeres"}});
        break;
    case C::Especial:
        aplicarEspecial(grilla);
        break;
    case C::Gral:
        break;
    }
}
