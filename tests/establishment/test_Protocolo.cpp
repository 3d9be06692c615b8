/*
 * Runs a table of member calls against small schools kept in the database. The Protocolo fixture
 * stores the sections and one enrolment per school; preguntar makes a branch the current
 * establishment, runs a row's call and turns the result or the error into text, which the first
 * test compares with the row's expected text. Another test hands each section record to every
 * class and checks which ones refuse it. Fixture and table must agree on codes and ids, so both
 * take them from seccionDe and idSeccion.
 */
#include "EscuelasDePrueba.h"

#include "data/Mdb.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "support/ScriptedDialogService.h"

#include <QListWidget>
#include <functional>
#include <vector>

// What a caller sees when it asks the current establishment of each branch for a member: the
// rows or value of the answer on a small school of that branch, or 438 where the branch lacks
// the member.

namespace {

using C = ClaseEstablecimiento;

// Compared whole with DbError::text(), which puts the number before the message, so a row that
// expects this text checks both.
const QString kNoAdmite = "438: El objeto no admite esta propiedad o método";

// A section of the school of the branch, with the codes its branch gives it.
SeccionDePrueba seccionDe(C clase)
{
    // The section carries the same key that preguntar later gives the establishment, which ties
    // the stored rows to the school being asked.
    const QString clave = claveDe(clase);
    // There is no default label, so a compiler can warn when a class is added to the enumeration.
    // Without a case of its own, such a class would get the plain defaults returned at the end.
    switch (clase) {
    case C::Inicial:
        // The id stays at 0 in these records: SetUp replaces it before storing the section, and
        // the table reads only the level, year or modality. For this branch the year is an age, so
        // 3 reads as "SALA DE 3 AÑOS".
        return {.id = 0, .clave = clave, .tipoEducacion = 1, .nivel = 1, .anioEstudio = 3};
    case C::BS:
        // The year code is not the printed ordinal: level 61 offers 7, 8 and 9, and 7 reads as "1º
        // AÑO E.S.B.".
        return {.id = 0, .clave = clave, .tipoEducacion = 1, .nivel = 61, .anioEstudio = 7};
    case C::EGBA:
        // EGB has level 6 too, but the same codes read differently there: year 1 is "1º AÑO" in
        // EGB and "PRIMER CICLO" here.
        return {.id = 0, .clave = clave, .tipoEducacion = 3, .nivel = 6, .anioEstudio = 1};
    case C::AE:
        // No modality is set for this branch, which is why the Terminalidades row passes 3701 for
        // it instead of taking the value from this record.
        return {.id = 0, .clave = clave, .tipoEducacion = 4, .nivel = 36, .anioEstudio = 1, .ciclo = 10};
    case C::CEC:
        // Here too the year is an age: 3 reads as "3 AÑOS". Level 41 is one of the two, 35 and 41,
        // that the branch lists.
        return {.id = 0, .clave = clave, .tipoEducacion = 1, .nivel = 41, .anioEstudio = 3};
    case C::Polimodal:
        // Level, modality and terminality form a chain and have to agree: level 7 lists modality
        // 701, and 701 lists terminality 70101. The Modalidades and Terminalidades rows ask with
        // these values, so changing one here changes what those rows must expect.
        return {.id = 0, .clave = clave, .tipoEducacion = 1, .nivel = 7, .anioEstudio = 1, .modalidad = 701,
                .terminalidad = 70101};
    case C::AA:
        return {.id = 0, .clave = clave, .tipoEducacion = 4, .nivel = 38, .anioEstudio = 1, .modalidad = 3801,
                .terminalidad = 380101};
    case C::CENS:
        // The same chain as above: level 33 lists 3301, and 3301 lists 330102. That list comes
        // back as 330102, 330103, 99999, 330101, so its order is not that of the codes.
        return {.id = 0, .clave = clave, .tipoEducacion = 3, .nivel = 33, .anioEstudio = 1, .modalidad = 3301,
                .terminalidad = 330102};
    case C::FP:
        // This branch refuses aniosEstudio, so its year code is not picked from a list of years.
        // Its offer reads "ADMINISTRACIÓN Y GESTIÓN", where other branches show a year.
        return {.id = 0, .clave = clave, .tipoEducacion = 3, .nivel = 21, .anioEstudio = 999, .modalidad = 2101,
                .terminalidad = 210101};
    case C::FC:
        // The year field holds a category here: Categorias lists 2801 to 2805, and the offer of
        // this section reads "NIÑOS". Modality 4001 and terminality 71 agree in the same way,
        // since terminalidad(4001) includes 71.
        return {.id = 0, .clave = clave, .tipoEducacion = 1, .nivel = 28, .anioEstudio = 2801, .modalidad = 4001,
                .terminalidad = 71, .ciclo = 1};
    case C::Especial:
        return {.id = 0, .clave = clave, .tipoEducacion = 2, .nivel = 6, .anioEstudio = 1, .modalidad = 1, .ciclo = 1};
    // Both take the defaults of SeccionDePrueba, which therefore have to suit EGB: its rows expect
    // level 6 and "1º AÑO". The general class gets no stored section, because SetUp begins at
    // class 1.
    case C::Gral:
    case C::EGB:
        break;
    }
    return {.id = 0, .clave = clave};
}

// Class number 4, for example, gets 104, 204 and 304. Ids stay distinct between schools while
// class numbers are below 100. SetUp and the table both call this, so a change to the formula
// reaches the two together.
int idSeccion(C clase, int cual) { return cual * 100 + static_cast<int>(clase); }

// The answer as a caller reads it: a list's rows (the first of `campos` that the list has, else
// its first column), a value, or "hecho" for an operation without a result.
QString respuesta(const ConsultaSql& consulta, const QString& campos = {})
{
    // Kept apart from a query that runs and finds nothing, which gives an empty text. A row can
    // therefore tell the two answers apart.
    if (consulta.sql.isEmpty())
        return "sin consulta";
    db::Recordset r = baseDatos().openRecordset(consulta.sql, consulta.params);
    int columna = 0;
    // The order of the names is their priority, and the first one present wins. The ciclos row
    // passes "CODIGO CT_ANO_ES CODCICLO" because the branches answer with different columns. With
    // no names the loop does not run and column 0 is read.
    for (const QString& campo : campos.split(' ', Qt::SkipEmptyParts)) {
        if (r.hasField(campo)) {
            columna = r.fieldIndex(campo);
            break;
        }
    }
    QStringList filas;
    for (; !r.eof(); r.moveNext())
        filas << r.value(columna).toString();
    // Values are not quoted, so one that holds a comma blends into the list:
    // sqlSeccionesDescripcion gives "AÑO: 1º AÑO,  NOMBRE: A,AÑO: ...". Comparing the whole text
    // still works; splitting it again would not.
    return filas.join(',');
}
// The return type of the member selects the overload, so a table row does not say how to print its
// answer. Text has to arrive as QString: a char pointer would go to the bool overload, because the
// built-in conversion to bool ranks above the one to QString, and it would read "Verdadero".
QString respuesta(const QString& texto) { return texto; }
QString respuesta(short valor) { return QString::number(valor); }
QString respuesta(qint32 valor) { return QString::number(valor); }
QString respuesta(bool valor) { return valor ? "Verdadero" : "Falso"; }

// What the members are handed: a list to fill.
struct Valores {
    // Being a widget, it needs a running QApplication. Each call of preguntar makes a new one, so
    // columns added by one branch do not show up in the answer of the next.
    QListWidget lista;
};

// A row that uses this constant instead of "otras" does not ask Especial at all. It fits members
// that Especial does have but whose answer is not fixed here, such as the Imprimir_Listado group.
constexpr const char* kSinEspecial = "Inicial EGB BS EGBA AE CEC Polimodal AA CENS FP FC";
constexpr const char* kSinFC = "Inicial EGB BS EGBA AE CEC Polimodal AA CENS FP Especial";

using Llamada = std::function<QString(Establecimiento&, C, Valores&)>;

// The branches (by class name, or kOtras) and what they answer.
struct Caso {
    // Names are separated by spaces and must be spelled as nombreClase gives them; the test stops
    // at a name it does not know.
    const char* ramas;
    // Holds an answer or an error text alike, since preguntar returns both as plain text.
    QString esperado;
};

struct Fila {
    // A label for failure messages, not always a bare method name: "sqlSecciones bajas" asks
    // sqlSecciones again with other arguments.
    const char* miembro;
    // Receives the class beside the object because some arguments depend on the branch, such as
    // the level taken from seccionDe(c) or the area passed to niveles for Especial.
    Llamada llamar;
    // A branch that no case covers is not asked. The planillaAsistencias row, for example, names
    // only FC, so the member is never run on the branches where it would do its work.
    std::vector<Caso> casos;
};

// A member asked with the arguments its caller gives: R renders its answer, P runs an operation.
#define R(...) [](Establecimiento & e, C c, Valores & v) -> QString { \
    (void)c;                                                           \
    (void)v;                                                           \
    return respuesta(__VA_ARGS__);                                     \
}
// Drops any result and reports only that the call came back. The rows built with P expect nothing
// but the 438 text, so "hecho" turns up only as the wrong answer of a branch that ran the
// operation instead of refusing it.
#define P(...) [](Establecimiento & e, C c, Valores & v) -> QString { \
    (void)c;                                                           \
    (void)v;                                                           \
    __VA_ARGS__;                                                       \
    return "hecho";                                                    \
}

// The branches that no other case of the row names.
constexpr const char* kOtras = "otras";

const std::vector<Fila>& filas()
{
    // Built once, on the first call, and shared by later ones, so the rows must not keep state
    // between calls. Two rows show the role of the last field of DuplicadoPolimodal: with -1 the
    // stored section "A" counts as a duplicate, "Verdadero"; with the id of "A" itself it is left
    // out of the search and the answer is "Falso", which is what editing a section needs.
    static const std::vector<Fila> tabla = {
        // The school's identity: every branch hands it to its general part, which reads the row.
        {"Nombre", R(e.Nombre()), {{kOtras, "ESCUELA DE PRUEBA"}}},
        {"calle", R(e.calle()), {{kOtras, "SARMIENTO"}}},
        {"distrito", R(e.distrito()), {{kOtras, "ADOLFO ALSINA"}}},
        {"Hogar", R(e.Hogar()), {{kOtras, "Verdadero"}}},
        {"palabraSeccion", R(e.palabraSeccion(false, true)),
         {{"Inicial EGB BS EGBA CEC AA CENS", "la Sección"},
          {"AE FC", "el Grupo"},
          {"Polimodal", "la División"},
          {"FP", "el Curso"},
          {"Especial", "el Grupo/Sección"}}},

        // The school's sections and their students, each branch with its own lists or its
        // general part's.
        {"sqlSecciones", R(e.sqlSecciones(QString(), 2024), "CT_SECCION"), {{kOtras, "A,B"}}},
        {"sqlSecciones bajas", R(e.sqlSecciones(QString(), 2024, true), "CT_SECCION"), {{kOtras, "Z"}}},
        {"sqlSeccionesReubicar", R(e.sqlSeccionesReubicar(idSeccion(c, 1)), "CT_SECCION"), {{kOtras, "B"}}},
        {"sqlSeccion", R(e.sqlSeccion(idSeccion(c, 2), 2024), "CT_SECCION"), {{kOtras, "B"}}},
        {"cantidadTotalSecciones", R(e.cantidadTotalSecciones(2024)), {{"Especial", kNoAdmite}, {kOtras, "2"}}},
        {"ContarAlumnosTotSeccion", R(e.ContarAlumnosTotSeccion(idSeccion(c, 1), 2024, 1)), {{kOtras, "1"}}},
        {"ContarAlumnosMujSeccion", R(e.ContarAlumnosMujSeccion(idSeccion(c, 1), 2024, 1)), {{kOtras, "1"}}},
        {"OtroServEducativo", R(e.OtroServEducativo(idSeccion(c, 1), 2024, true)), {{kOtras, "Falso"}}},
        {"cantidadInscripciones",
         [](Establecimiento& e, C, Valores&) -> QString {
             const QVariant cantidades = e.cantidadInscripciones(2024);
             // A branch without these counts returns an invalid QVariant. It has to be tested
             // before the conversion, because value() would turn it into a default-built struct
             // and hide the difference between no answer and a set of counts.
             if (!cantidades.isValid())
                 return "vacío";
             const auto porArea = cantidades.value<InscripcionesPorArea>();
             // The order is fixed by the expected text: "1,0,0,0" means that the single pupil of
             // the Especial school falls in the pedagogical area and the other three are empty.
             return QString("%1,%2,%3,%4")
                 .arg(porArea.pedagogica)
                 .arg(porArea.preOcupacional)
                 .arg(porArea.integracion)
                 .arg(porArea.formacionProfesional);
         },
         {{"Especial", "1,0,0,0"}, {kOtras, "vacío"}}},
        {"sqlOfertasEducativas", R(e.sqlOfertasEducativas(2024), "ANIO_EST DescripcionAnioEstudio"),
         {{"Inicial", "SALA DE 3 AÑOS"},
          {"EGB CENS AA Especial", "1º AÑO"},
          {"BS", "1º AÑO E.S.B."},
          {"EGBA", "PRIMER CICLO"},
          {"AE", "NIVEL I (4 A 6 AÑOS)"},
          {"CEC", "3 AÑOS"},
          {"Polimodal", "1º AÑO POLIMODAL"},
          {"FP", "ADMINISTRACIÓN Y GESTIÓN"},
          {"FC", "NIÑOS"}}},
        {"estadosPromocion", R(e.estadosPromocion(seccionDe(c).nivel, 1, 0), "ID_ESTADO"),
         {{"Inicial", "8,5"},
          {"EGB BS Polimodal", "80,5,9"},
          {"EGBA", "80,3,5,9"},
          {"AE", "8,3,5"},
          {"CEC CENS FP FC", "8,3"},
          {"AA", "8,3,5,9"},
          {"Especial", "3,5"}}},
        // The entry states of the section's year (its first year, but for the branches that
        // always give the whole list).
        {"estadosAnuales", R(e.estadosAnuales(seccionDe(c).nivel, seccionDe(c).anioEstudio), "ID_ESTADO"),
         {{"Inicial", "99,60"},
          {"EGB BS Polimodal", "99,60,59"},
          {"EGBA", "99,53,60,59"},
          {"AE CEC", "58,99,55,53,60"},
          {"AA", "58,99,55,53,60,59"},
          {"CENS", "53"},
          {"FP FC", "58,99,53,60"},
          {"Especial", "99,55,53,60"}}},
        // The stored query that the section synthesis runs.
        {"ConsultaSintesisDeSeccion", R(e.ConsultaSintesisDeSeccion()),
         {{"AE CEC", "Rpt_Sintesis_Seccion_AE_CEC"}, {"Especial", "Rpt_Sintesis_Seccion_esp"},
          {kOtras, "Rpt_Sintesis_Seccion"}}},
        {"ConsultaSintesisDeSeccionH", R(e.ConsultaSintesisDeSeccionH()),
         {{"AE CEC", "Rpt_Sintesis_historico_AE_CEC"}, {"FC", "Rpt_Sintesis_Seccion_CEF_historico"},
          {kOtras, "Rpt_Sintesis_Seccion_historico"}}},
        {"estadosPromocionFinal", R(e.estadosPromocionFinal(seccionDe(c).nivel, 1, 0), "ID_ESTADO"),
         {{"EGB BS Polimodal", "5,6,9"}, {"EGBA", "3,5,9"}, {kOtras, kNoAdmite}}},
        {"niveles", R(c == C::Especial ? e.niveles(1) : e.niveles(), "CODIGO"),
         {{"Inicial", "1,17"},
          {"EGB EGBA", "6"},
          {"BS", "67,61"},
          {"AE", "36,37"},
          {"CEC", "35,41"},
          {"Polimodal", "46,48,42,49,44,3,47,63,60,45,64,7,43,34"},
          {"AA", "38,39,34"},
          {"CENS", "33"},
          {"FP", "21"},
          {"FC", "28"},
          {"Especial", "1,6,65"}}},
        // The programmes of the branch: the general part's list, but for the two branches that
        // keep their own.
        {"Programas", R(e.Programas()),
         {{"Inicial", "18,27,26,13,20,3,14,2,24,25,6,7,5,22,15,16"},
          {"EGB", "9,18,27,26,13,20,3,14,2,24,25,6,7,5,10,22,15,16"},
          {"BS Polimodal", "8,18,27,26,13,11,3,14,21,17,24,25,1,6,7,5,4,10,22,23,15,16"},
          {"EGBA CENS", "18,27,26,13,3,14,24,25,12,1,6,7,5,4,19,22,23,15"},
          {"AE AA", "18,27,26,13,3,14,21,24,25,6,7,5,22,15"},
          {"CEC", "9,18,27,26,13,20,3,14,2,24,25,1,6,7,5,22,23,15,16"},
          {"FP", "18,27,26,13,3,14,24,25,1,6,7,5,22,15"},
          {"FC", "3,5,6,7,13,14,15,18,22,24,25,26,27"},
          {"Especial", "1,3,5,6,7,13,14,15,16,18,20,22,24,25,26,27"}}},
        {"sqlSeccionesDescripcion", R(e.sqlSeccionesDescripcion(2024), "seccion"),
         {{"EGB", "AÑO: 1º AÑO,  NOMBRE: A,AÑO: 1º AÑO,  NOMBRE: B"},
          {"BS", "AÑO: 1º AÑO E.S.B.,  NOMBRE: A,AÑO: 1º AÑO E.S.B.,  NOMBRE: B"},
          {kOtras, kNoAdmite}}},
        {"listadosPersonalizadosColumnas",
         [](Establecimiento& e, C, Valores& v) -> QString {
             // The member answers by filling the list it is handed, so the answer is read back
             // from the items in their order. A branch that lacks it throws here, and the reading
             // below is skipped.
             e.listadosPersonalizadosColumnas(&v.lista);
             QStringList columnas;
             for (int i = 0; i < v.lista.count(); ++i)
                 columnas << v.lista.item(i)->text();
             return columnas.join(',');
         },
         {{"EGB BS",
           "Apellidos,Nombres,Tipo de documento,Número de documento,Sexo,Fecha de nacimiento,Edad,"
           "Lugar de nacimiento,Nacionalidad,Lengua hablada,Calle,Número,Piso,Torre,Departamento,Teléfono,E-mail,"
           "Código postal,Localidad,Distancia del establecimiento,Cantidad de hermanos,"
           "Cantidad de hermanos en la escuela,Pais de procedencia,Provincia de procedencia,"
           "Escuela de concurrencia,Condición del alumno"},
          {kOtras, kNoAdmite}}},

        // The lookups of the section forms.
        {"TurnosTodos", R(e.TurnosTodos()), {{"Polimodal CENS", "C,D,M,N,T,V"}, {kOtras, kNoAdmite}}},
        {"turnos", R(c == C::Especial ? e.turnos(1) : e.turnos(seccionDe(c).nivel), "CODIGO"),
         {{"Inicial", "C,M,T"},
          {"EGB BS", "C,D,M,T,V"},
          {"EGBA FC", "M,N,T,V"},
          {"AE", "M,T,V"},
          {"CEC", "M,T"},
          {"Polimodal AA CENS FP", "M,N,T,V"},
          {"Especial", "D,C,M,T,V"}}},
        {"aniosEstudio",
         R(c == C::Inicial    ? e.aniosEstudio(short(1), "I1")
           : c == C::Especial ? e.aniosEstudio(1, 6, 1)
                              : e.aniosEstudio(seccionDe(c).nivel),
           "ANIO_EST"),
         {{"Inicial", "SALA DE 3 AÑOS"},
          {"EGB", "1º AÑO,2º AÑO,3º AÑO,4º AÑO,5º AÑO,6º AÑO"},
          {"BS", "1º AÑO E.S.B.,2º AÑO E.S.B.,3º AÑO E.S.B."},
          {"EGBA", "PRIMER CICLO,SEGUNDO CICLO,TERCER CICLO"},
          {"CEC", "2 AÑOS,3 AÑOS,4 AÑOS,5 AÑOS"},
          {"Polimodal", "1º AÑO POLIMODAL,2º AÑO POLIMODAL,3º AÑO POLIMODAL"},
          {"AA", "1º AÑO,2º AÑO,3º AÑO,4º AÑO"},
          {"CENS", "1º AÑO,2º AÑO,3º AÑO"},
          {"Especial", "1º AÑO,2º AÑO,3º AÑO"},
          {"AE FP FC", kNoAdmite}}},
        {"Modalidades", R(e.Modalidades(seccionDe(c).nivel), "COD_MODALIDAD"),
         {{"Polimodal", "702,705,703,701,704"},
          {"AA", "3802,3803,3801,3804"},
          {"CENS", "3302,3304,3301,3305,3303"},
          {"FP", "2101,2110,2106,2103,2104,2109,2107,2102,2105,2111,2108"},
          {kOtras, kNoAdmite}}},
        {"Terminalidades", R(e.Terminalidades(c == C::AE ? 3701 : seccionDe(c).modalidad), "COD_TERMINALIDAD"),
         {{"AE", "1,2,3,4,5"},
          {"Polimodal", "70101,70102,99999"},
          {"AA", "380104,380106,380102,99999,380105,380101,380103"},
          {"CENS", "330102,330103,99999,330101"},
          {"FP", "210101,210102,210103,99999,210104"},
          {kOtras, kNoAdmite}}},
        {"OtrasTerminalidades", R(e.OtrasTerminalidades(seccionDe(c).modalidad)),
         {{"Polimodal AA CENS FP Especial", "ORIENTACIÓN PROPIA"}, {kOtras, kNoAdmite}}},
        {"LugarClases", R(e.LugarClases(1), "COD_LUGAR"),
         {{"Polimodal AA CENS FP", "3,1"}, {"Especial", "5,3,6,1"}, {kOtras, kNoAdmite}}},
        {"tipoSeccion", R(e.tipoSeccion(1, seccionDe(c).nivel), "CT_TIPO_SE"),
         {{"Inicial", "I1,I2,I3"},
          {"EGB", "I,IR"},
          {"BS EGBA AE CEC", "I"},
          {"Especial", "M,I"},
          {kOtras, kNoAdmite}}},
        {"nivel", R(e.nivel()), {{"EGB EGBA", "6"}, {"CENS", "33"}, {"FP", "21"}, {kOtras, kNoAdmite}}},
        {"grupos", R(e.grupos(), "CODIGO"), {{"CEC", "35,41"}, {kOtras, kNoAdmite}}},
        {"ciclos", R(e.ciclos(1, 6), "CODIGO CT_ANO_ES CODCICLO"),
         {{"Inicial", "1,17"}, {"CEC", "1,2,3"}, {"Especial", "1,2"}, {kOtras, kNoAdmite}}},
        {"lugarClase", R(e.lugarClase(4001), "COD_LUGAR"), {{"CEC FC", "3,1"}, {kOtras, kNoAdmite}}},
        {"areas", R(e.areas(), "COD_MODALIDAD CODAREA"),
         {{"AE", "3702,3703,3705,3701,3704"}, {"Especial", "1,2,3,4,5"}, {kOtras, kNoAdmite}}},
        {"nivelesCursados", R(e.nivelesCursados(36), "CT_ANO_ES"), {{"AE", "10,11,12,13"}, {kOtras, kNoAdmite}}},
        {"lugares", R(e.lugares(36), "COD_LUGAR"), {{"AE", "3,1"}, {kOtras, kNoAdmite}}},
        {"disciplinas", R(e.disciplinas(3701), "COD_TERMINALIDAD"), {{"AE", "1,2,3,4,5"}, {kOtras, kNoAdmite}}},
        {"aniosEstudioModif", R(e.aniosEstudioModif(61), "CT_ANO_ES"), {{"BS", "7,8,9"}, {kOtras, kNoAdmite}}},
        {"TipoCurso", R(e.TipoCurso()), {{"FP", "C,FO,FPA"}, {kOtras, kNoAdmite}}},
        {"SeccionExiste", R(e.SeccionExiste(DuplicadoPolimodal{seccionDe(c).nivel, "I", "A", 1, "M", -1})),
         {{"Polimodal AA", "Verdadero"}, {"Inicial EGB BS EGBA AE CEC FC Especial", kNoAdmite}}},
        {"SeccionExiste de otra",
         R(e.SeccionExiste(DuplicadoPolimodal{seccionDe(c).nivel, "I", "A", 1, "M", idSeccion(c, 1)})),
         {{"Polimodal AA", "Falso"}}},
        {"SeccionExiste CENS", R(e.SeccionExiste(DuplicadoCENS{"A", "I", 1, "M", -1})),
         {{"CENS", "Verdadero"}, {"Inicial EGB BS EGBA AE CEC FC Especial", kNoAdmite}}},
        {"SeccionExiste FP", R(e.SeccionExiste(DuplicadoFP{"A", "I", "M", -1})),
         {{"FP", "Verdadero"}, {"Inicial EGB BS EGBA AE CEC FC Especial", kNoAdmite}}},

        // The physical-education centres' lookups.
        {"Categorias", R(e.Categorias(), "CT_ANO_ES"), {{"FC", "2801,2802,2803,2804,2805"}, {kOtras, kNoAdmite}}},
        {"subCategorias", R(e.subCategorias(2801), "codigosubcategoria"), {{"FC", "1,2,3"}, {kOtras, kNoAdmite}}},
        {"nivelAprendizaje", R(e.nivelAprendizaje(), "CODIGO"), {{"FC", "1,2,3,4"}, {kOtras, kNoAdmite}}},
        {"ofertas", R(e.ofertas(false), "COD_MODALIDAD"), {{"FC", "4050"}, {kOtras, kNoAdmite}}},
        {"terminalidad", R(e.terminalidad(4001), "COD_TERMINALIDAD"),
         {{"FC", "73,74,71,72,75"}, {kOtras, kNoAdmite}}},
        {"sqlSeccionHorario", R(e.sqlSeccionHorario(idSeccion(c, 1), 2024)), {{kSinFC, kNoAdmite}}},
        {"sqlSeccionesHorario", R(e.sqlSeccionesHorario(QString(), 2024)), {{kSinFC, kNoAdmite}}},
        {"sqlDocentesACargo", R(e.sqlDocentesACargo()), {{kSinFC, kNoAdmite}}},

        // Special education's own members.
        {"textoSecc", R(e.textoSecc(idSeccion(c, 1), 2024)),
         {{"Especial",
           "Tipo de Grupo/Sección: PURA - Área:PEDAGÓGICA - Nivel: PRIMARIA - Nombre de Grupo/Sección: A - "
           "Especialidad:  - Ciclo: PRIMER CICLO - Año: 1º AÑO - Discapacidad:  - Tipo de Atención:  - Turno: "
           "MAÑANA - Lugar: SEDE"},
          {kOtras, kNoAdmite}}},
        {"ultimoAnio", R(e.ultimoAnio(1, "ee_ANIOS_ESTUDIO", "CT_ANO_ES")), {{"Especial", "5"}, {kOtras, kNoAdmite}}},
        {"sqlNivel", R(e.sqlNivel(QString(), 2024, 1, 6), "CT_NIVEL"), {{"Especial", "6"}, {kOtras, kNoAdmite}}},
        {"sqlNivelInt", R(e.sqlNivelInt(QString(), 2024, 4, 1), "CODIGO"),
         {{"Especial", "1,7,51,52,61,62,65"}, {kOtras, kNoAdmite}}},
        {"Especialidades", R(e.Especialidades(2, 6)), {{kSinEspecial, kNoAdmite}}},
        {"DiscapacidadPredom", R(e.DiscapacidadPredom(1, 1, 1), "CODDISC"),
         {{"Especial", "20,1,22"}, {kOtras, kNoAdmite}}},
        {"TipoAtencion", R(e.TipoAtencion(1, 6, 2), "CODATEN"), {{"Especial", "4,1,5"}, {kOtras, kNoAdmite}}},
        {"ProximoIdMultiple", R(e.ProximoIdMultiple()), {{"Especial", "1"}, {kOtras, kNoAdmite}}},
        {"bajasAlumnos_esp", R(e.bajasAlumnos_esp("01/01/2024")), {{kSinEspecial, kNoAdmite}}},
        {"cantidadAluPorAreaPeda", R(e.cantidadAluPorAreaPeda(claveDe(c), 2024, 1)),
         {{"Especial", "1"}, {kOtras, kNoAdmite}}},
        {"cantidadAluPorAreaPreTa", R(e.cantidadAluPorAreaPreTa(claveDe(c), 2024, 2)),
         {{"Especial", "0"}, {kOtras, kNoAdmite}}},

        // Members of the general part alone: no branch answers them.
        {"estadosPromocionUltimoAnio", R(e.estadosPromocionUltimoAnio(1, 6)), {{kOtras, kNoAdmite}}},
        {"primeranio", R(e.primeranio(1, 6)), {{kOtras, kNoAdmite}}},
        {"estadosAnualesPrimerAnio", R(e.estadosAnualesPrimerAnio(1, 6)), {{kOtras, kNoAdmite}}},
        {"estadosPromocionFinalUltimoAnio", R(e.estadosPromocionFinalUltimoAnio(1, 6)), {{kOtras, kNoAdmite}}},
        {"cantidadSeccionesConAlumnos", R(e.cantidadSeccionesConAlumnos(2024)), {{kOtras, kNoAdmite}}},
        {"VazIzozAlumnosPorSeccionPorEdad", R(e.VazIzozAlumnosPorSeccionPorEdad(claveDe(c), 2024, 1, 1)),
         {{kOtras, kNoAdmite}}},
        {"VazIzozAlumnosEspecialPorEdad", R(e.VazIzozAlumnosEspecialPorEdad(claveDe(c), 2024, 1)),
         {{kOtras, kNoAdmite}}},
        {"VazIzozAlumnosPorSeccionPorEdadEsp", R(e.VazIzozAlumnosPorSeccionPorEdadEsp(claveDe(c), 2024, 1, 1)),
         {{kOtras, kNoAdmite}}},
        {"VazIzozBuscarAbreviatura", R(e.VazIzozBuscarAbreviatura(6)), {{kOtras, kNoAdmite}}},
        {"VazIzozReferencias", R(e.VazIzozReferencias("TURNOS")), {{kOtras, kNoAdmite}}},
        {"VazIzozRepitentes", R(e.VazIzozRepitentes(1, 2024)), {{kOtras, kNoAdmite}}},
        {"VazIzozRepitentesMujeres", R(e.VazIzozRepitentesMujeres(1, 2024)), {{kOtras, kNoAdmite}}},
        {"VazIzozReinscriptos", R(e.VazIzozReinscriptos(1, 2024)), {{kOtras, kNoAdmite}}},
        {"VazIzozReinscriptosMujeres", R(e.VazIzozReinscriptosMujeres(1, 2024)), {{kOtras, kNoAdmite}}},
        {"nuevasInscripciones_ConRepitencia", R(e.nuevasInscripciones_ConRepitencia("01/01/2024")),
         {{kOtras, kNoAdmite}}},
        {"nuevasInscripciones_SinRepitencia", R(e.nuevasInscripciones_SinRepitencia("01/01/2024")),
         {{kOtras, kNoAdmite}}},
        {"reporteNuevasInscripciones_conRepitencia", R(e.reporteNuevasInscripciones_conRepitencia()),
         {{kOtras, kNoAdmite}}},
        {"reporteNuevasInscripciones_sinRepitencia", R(e.reporteNuevasInscripciones_sinRepitencia()),
         {{kOtras, kNoAdmite}}},

        // Members that open windows, print or leave work tables for a report: the branches that
        // lack them (what the others do is their own windows' and reports' to show).
        {"planillaAsistencias", P(e.planillaAsistencias(1)), {{"FC", kNoAdmite}}},
        {"Rpt_SintesisSeccion", R(e.Rpt_SintesisSeccion()),
         {{"EGB BS", "egb_sintesisseccion.rpt"}, {kOtras, kNoAdmite}}},
        {"Rpt_AlumnosSeccion", R(e.Rpt_AlumnosSeccion()),
         {{"EGB BS", "egb_alumnosseccion.rpt"}, {kOtras, kNoAdmite}}},
        {"Rpt_Secciones", R(e.Rpt_Secciones()), {{"Inicial EGBA AE CEC Polimodal AA CENS FP FC Especial", kNoAdmite}}},
        {"Rpt_Alumnos", R(e.Rpt_Alumnos(1)), {{"Inicial EGBA AE CEC Polimodal AA CENS FP FC Especial", kNoAdmite}}},
        {"sqlSeccionesPromocionES", R(e.sqlSeccionesPromocionES(61, 1, 7)),
         {{"Inicial EGB EGBA AE CEC Polimodal AA CENS FP FC Especial", kNoAdmite}}},
        {"Seccionfusionada", R(e.Seccionfusionada(1)),
         {{"Inicial EGB BS EGBA AE CEC AA CENS FP FC Especial", kNoAdmite}}},
        {"nivelPermiteInscripcionDoble", R(e.nivelPermiteInscripcionDoble(1, 0, "DNI", "1", 2024)),
         {{"Inicial EGB BS EGBA AE CEC Polimodal AA CENS FP FC", kNoAdmite}}},
        {"indicadores", R(e.indicadores(claveDe(c), 2024)), {{"EGBA AE CEC AA CENS FP FC Especial", kNoAdmite}}},
        {"abrirEgresadosPendientes", P(e.abrirEgresadosPendientes()),
         {{"Inicial AE CEC AA CENS FP FC Especial", kNoAdmite}}},
        {"abrirCondicionEgresado", P(e.abrirCondicionEgresado(1, "GARCÍA, ANA")),
         {{"Inicial AE CEC AA CENS FP FC Especial", kNoAdmite}}},
        {"fMovAnt_miclick", P(e.fMovAnt_miclick(false)), {{"Inicial AE CEC AA CENS FP FC Especial", kNoAdmite}}},
        {"abrirMovimientoAlumnosCompensacion", P(e.abrirMovimientoAlumnosCompensacion(1)),
         {{"Inicial AE CEC AA CENS FP FC Especial", kNoAdmite}}},
        {"AgregarTerminalidad", P(e.AgregarTerminalidad(1, 1, "OTRA")),
         {{"Inicial EGB BS EGBA AE CEC CENS FP FC Especial", kNoAdmite}}},
        {"AgregarSeccion",
         P(e.AgregarSeccion(SeccionPolimodal{.Nombre = "C", .nivel = 7, .anio = 1, .turno = "M", .tseccion = "I",
                                             .lugar = 1, .modalidad = 1, .terminalidad = 1})),
         {{"Inicial EGB BS EGBA AE CEC FC", kNoAdmite}}},
        {"VazIzozDatosTTP", P(e.VazIzozDatosTTP(2024)),
         {{"Inicial EGB BS EGBA AE CEC Polimodal CENS FP FC Especial", kNoAdmite}}},
        {"VazIzozDatosTAP", P(e.VazIzozDatosTAP(2024)),
         {{"Inicial EGB BS EGBA AE CEC Polimodal CENS FP FC Especial", kNoAdmite}}},
        {"VazIzozDatosCursos", P(e.VazIzozDatosCursos(2024)),
         {{"Inicial EGB BS EGBA AE CEC Polimodal CENS FP FC Especial", kNoAdmite}}},
        {"PLANILLA_1", P(e.PLANILLA_1()), {{"Inicial EGB BS EGBA AE CEC Polimodal AA CENS FP Especial", kNoAdmite}}},
        {"ALUMNOS_X_OFERTA", P(e.ALUMNOS_X_OFERTA()),
         {{"Inicial EGB BS EGBA AE CEC Polimodal AA CENS FP Especial", kNoAdmite}}},
        {"ALUMNOS_X_GIMN", P(e.ALUMNOS_X_GIMN()),
         {{"Inicial EGB BS EGBA AE CEC Polimodal AA CENS FP Especial", kNoAdmite}}},
        {"ALUMNOS_X_DEPOR", P(e.ALUMNOS_X_DEPOR()),
         {{"Inicial EGB BS EGBA AE CEC Polimodal AA CENS FP Especial", kNoAdmite}}},
        {"Imprimir_Listado1", P(e.Imprimir_Listado1()), {{kSinEspecial, kNoAdmite}}},
        {"Imprimir_Listado2", P(e.Imprimir_Listado2()), {{kSinEspecial, kNoAdmite}}},
        {"Imprimir_Listado3", P(e.Imprimir_Listado3()), {{kSinEspecial, kNoAdmite}}},
        {"Imprimir_Listado4", P(e.Imprimir_Listado4()), {{kSinEspecial, kNoAdmite}}},
        {"Imprimir_Listado5", P(e.Imprimir_Listado5()), {{kSinEspecial, kNoAdmite}}},
        {"Imprimir_Listado6", P(e.Imprimir_Listado6()), {{kSinEspecial, kNoAdmite}}},
        {"Imprimir_Listado7", P(e.Imprimir_Listado7()), {{kSinEspecial, kNoAdmite}}},
        {"Imprimir_Listado8", P(e.Imprimir_Listado8()), {{kSinEspecial, kNoAdmite}}},
        {"ReporteEdad", P(e.ReporteEdad()), {{kSinEspecial, kNoAdmite}}},
        {"nivelPermiteCompatible", R(e.nivelPermiteCompatible(1, 0, "DNI", "1", 2024)), {{kSinEspecial, kNoAdmite}}},
        {"VazIzozNivel", P(e.VazIzozNivel(2024, 1, 6)), {{kSinEspecial, kNoAdmite}}},
        {"cantidadAluPorEdad", R(e.cantidadAluPorEdad(claveDe(c), 2024, 1, 6, 3, 5)), {{kSinEspecial, kNoAdmite}}},
        {"cantidadAluPorAreaFP", R(e.cantidadAluPorAreaFP(claveDe(c), 2024, 1)), {{kSinEspecial, kNoAdmite}}},
        {"cantidadAluPorAreaInte", R(e.cantidadAluPorAreaInte(claveDe(c), 2024, 1)), {{kSinEspecial, kNoAdmite}}},
        {"cantidadAluPorNivel", R(e.cantidadAluPorNivel(claveDe(c), 2024, 1, 6)), {{kSinEspecial, kNoAdmite}}},
        {"cantidadAluVarones", R(e.cantidadAluVarones(claveDe(c), 2024, 1, 6)), {{kSinEspecial, kNoAdmite}}},
    };
    return tabla;
}

#undef R
#undef P

// "Inicial" to "Especial", in the order of the classes.
const QStringList& nombresDeRamas()
{
    // Filled on first use and then kept. Position and class number differ by one, because the
    // general class, number 0, is left out: "Inicial" sits at index 0 but is class 1. Code that
    // turns an index back into a class must add 1.
    static const QStringList nombres = [] {
        QStringList n;
        for (int i = 1; i < kCantidadClases; ++i)
            n << nombreClase(static_cast<C>(i));
        return n;
    }();
    return nombres;
}

// The twelve test schools, all named "ESCUELA DE PRUEBA" in "SARMIENTO", a home school. Each
// holds, in 2024, the live sections "A" (ids 1xx, xx the branch's number) and "B" (2xx, with the
// other terminality "ORIENTACIÓN PROPIA") and the dropped "Z" (3xx), all with its branch's codes;
// GARCÍA (F) is inscribed in "A".
class Protocolo : public ConEscuelas {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the update and the inserts below need the database it
        // prepares.
        ConEscuelas::SetUp();
        // Has no WHERE clause on purpose of the table: every school gets the same name, street and
        // home flag, so one "otras" case can cover all branches in the identity rows.
        baseDatos().execute("UPDATE \"MAESTRO ESTABLECIMIENTOS\" SET NOMBRE = 'ESCUELA DE PRUEBA', "
                            "CALLE = 'SARMIENTO', ESHOGAR = 1");
        // Begins at 1, like nombresDeRamas, so each branch that the table can ask has its
        // sections.
        for (int i = 1; i < kCantidadClases; ++i) {
            const auto clase = static_cast<C>(i);
            for (int cual : {1, 2, 3}) {
                SeccionDePrueba seccion = seccionDe(clase);
                // Overwrites the 0 left by seccionDe. For class 1 the three sections get ids 101,
                // 201 and 301.
                seccion.id = idSeccion(clase, cual);
                // The position in the text follows the section number: 1 gives "A", 2 gives "B"
                // and 3 gives "Z".
                seccion.nombre = QString("ABZ").at(cual - 1);
                // Only "Z" is dropped. That is why sqlSecciones answers "A,B" by default and "Z"
                // when asked for dropped sections, and why cantidadTotalSecciones gives 2 and not
                // 3.
                seccion.baja = cual == 3;
                // Set on one section alone, so OtrasTerminalidades has exactly one text to return
                // in the branches that admit it.
                if (cual == 2)
                    seccion.otraTerminalidad = "ORIENTACIÓN PROPIA";
                agregarSeccion(seccion);
            }
            // The first argument and the document number both vary with i, so no two schools share
            // a pupil; class 1 gets 40000001. One pupil marked "F" makes the total count and the
            // count of girls both 1 for section "A", while "B" stays empty.
            agregarInscripto(i, claveDe(clase), idSeccion(clase, 1), QString::number(40000000 + i), "F", "GARCÍA");
        }
    }

    ScriptedDialogService dialogos;  // no member asked here talks to the user
};

// What a caller reads when it asks the current establishment, a school of `rama`, for the
// member: the answer, or the error's text.
QString preguntar(const Fila& fila, C rama)
{
    auto escuela = crearEstablecimiento(rama);
    // The key has to be set before the assignment below: std::move leaves this pointer empty, and
    // the object is then reached only through establecimientoActual().
    escuela->Clave(claveDe(rama));
    // Replaces the current establishment on each question, so no object state passes from one
    // branch or member to the next. Changes made in the database do remain for the rest of the
    // test.
    asignarEstablecimientoActual(std::move(escuela));
    Valores valores;
    try {
        // The answer is turned into text inside the try block, so an error raised while the query
        // is opened or its rows are read is reported as text too, not only one thrown by the
        // member itself.
        return fila.llamar(establecimientoActual(), rama, valores);
    } catch (const db::DbError& e) {
        // Uses text() because it includes the error number, which the comparison with kNoAdmite
        // needs.
        return e.text();
    } catch (const std::exception& e) {
        // Any other standard exception also becomes text, so it shows up as a mismatch of one row
        // and branch and does not end the whole table.
        return QString::fromUtf8(e.what());
    }
}

TEST_F(Protocolo, cadaRamaRespondeConSuCodigoConElDeSuParteGeneralONoAdmiteElMiembro)
{
    for (const Fila& fila : filas()) {
        // Collects the names of all cases of the row before any is asked, because "otras" means
        // the branches that are left once every named one is known, wherever that case stands in
        // the row.
        QStringList nombradas;
        for (const Caso& caso : fila.casos)
            nombradas += QString(caso.ramas).split(' ', Qt::SkipEmptyParts);
        // removeDuplicates returns how many entries it took out, so 0 means that no branch, nor
        // "otras" itself, appears twice. Two answers for one branch would contradict each other,
        // and the test stops there.
        ASSERT_EQ(nombradas.removeDuplicates(), 0) << fila.miembro << ": una rama con dos respuestas";
        for (const Caso& caso : fila.casos) {
            QStringList ramas = QString(caso.ramas).split(' ', Qt::SkipEmptyParts);
            // The word is expanded only when it stands alone in its case. In
            // cantidadTotalSecciones, "Especial" is named, so "otras" becomes the remaining eleven
            // branches. Mixed with other names it would be taken as a branch name and fail the
            // index check below.
            if (ramas == QStringList{kOtras}) {
                ramas.clear();
                for (const QString& r : nombresDeRamas())
                    if (!nombradas.contains(r))
                        ramas << r;
            }
            for (const QString& nombre : ramas) {
                const int indice = nombresDeRamas().indexOf(nombre);
                // A misspelt name gives -1. Stopping here keeps it from becoming class 0, the
                // general one, after the 1 is added below.
                ASSERT_GE(indice, 0) << fila.miembro << ": " << nombre.toStdString();
                const auto rama = static_cast<C>(indice + 1);
                // Does not stop on failure, so a single run lists every branch and member whose
                // answer differs.
                EXPECT_EQ(preguntar(fila, rama), caso.esperado) << nombre.toStdString() << "." << fila.miembro;
            }
        }
    }
}

// A section record reaches the writer of the classes it belongs to; any other class, handed it,
// answers as the protocol says for that record (438), never with another branch's writer.
TEST_F(Protocolo, cadaRegistroDeSeccionLlegaSoloAlEscritorDeSusClases)
{
    using Escribir = std::function<void(Establecimiento&)>;
    // Default-built records are enough, because what is tested is which class accepts a record
    // type, not what it stores. Ids in the fixture start at 101, so modifying section 1 finds
    // none. The method names vary by branch: some use GuardarSeccion and ExisteSeccion, others
    // AgregarSeccion and SeccionExiste, and Especial pairs AgregarSeccion with ExisteSeccion,
    // which takes the full SeccionEspecial record.
    const struct {
        const char* clases;
        Escribir escribir;
    } registros[] = {
        {"EGB EGBA", [](Establecimiento& e) { e.GuardarSeccion(SeccionEGB{}); }},
        {"EGB EGBA", [](Establecimiento& e) { e.ModificarDatosSeccion(1, SeccionEGB{}); }},
        {"EGB EGBA", [](Establecimiento& e) { e.ExisteSeccion(DuplicadoEGB{}); }},
        {"Inicial", [](Establecimiento& e) { e.GuardarSeccion(SeccionInicial{}); }},
        {"Inicial", [](Establecimiento& e) { e.ModificarDatosSeccion(1, SeccionInicial{}); }},
        {"Inicial", [](Establecimiento& e) { e.ExisteSeccion(DuplicadoInicial{}); }},
        {"BS", [](Establecimiento& e) { e.GuardarSeccion(SeccionBS{}); }},
        {"BS", [](Establecimiento& e) { e.ModificarDatosSeccion(1, SeccionBS{}); }},
        {"BS", [](Establecimiento& e) { e.ExisteSeccion(DuplicadoBS{}); }},
        {"AE", [](Establecimiento& e) { e.GuardarSeccion(SeccionAE{}); }},
        {"AE", [](Establecimiento& e) { e.ModificarDatosSeccion(1, SeccionAE{}); }},
        {"AE", [](Establecimiento& e) { e.ExisteSeccion(DuplicadoAE{}); }},
        {"CEC", [](Establecimiento& e) { e.GuardarSeccion(SeccionCEC{}); }},
        {"CEC", [](Establecimiento& e) { e.ModificarDatosSeccion(1, SeccionCEC{}); }},
        {"CEC", [](Establecimiento& e) { e.ExisteSeccion(DuplicadoCEC{}); }},
        {"Polimodal AA", [](Establecimiento& e) { e.AgregarSeccion(SeccionPolimodal{}); }},
        {"Polimodal AA", [](Establecimiento& e) { e.ModificarDatosSeccion(1, SeccionPolimodal{}); }},
        {"Polimodal AA", [](Establecimiento& e) { e.SeccionExiste(DuplicadoPolimodal{}); }},
        {"CENS", [](Establecimiento& e) { e.AgregarSeccion(SeccionCENS{}); }},
        {"CENS", [](Establecimiento& e) { e.ModificarDatosSeccion(1, SeccionCENS{}); }},
        {"CENS", [](Establecimiento& e) { e.SeccionExiste(DuplicadoCENS{}); }},
        {"FP", [](Establecimiento& e) { e.AgregarSeccion(CursoFP{.fInicio = "04/03/2024"}); }},
        {"FP", [](Establecimiento& e) { e.ModificarDatosSeccion(1, CursoFP{}); }},
        {"FP", [](Establecimiento& e) { e.SeccionExiste(DuplicadoFP{}); }},
        {"FC", [](Establecimiento& e) { e.GuardarSeccion(GrupoFC{}); }},
        {"FC", [](Establecimiento& e) { e.ModificarDatosSeccion(1, GrupoFC{}); }},
        {"FC", [](Establecimiento& e) { e.ExisteSeccion(DuplicadoFC{}); }},
        {"Especial", [](Establecimiento& e) { e.AgregarSeccion(SeccionEspecial{}); }},
        {"Especial", [](Establecimiento& e) { e.ModificarDatosSeccion(1, SeccionEspecial{}); }},
        {"Especial", [](Establecimiento& e) { e.ExisteSeccion(SeccionEspecial{}); }},
    };
    for (const auto& r : registros) {
        // Split into a list so that contains compares whole names. Searching the raw text would
        // find "EGB" inside "EGBA".
        const QStringList suyas = QString(r.clases).split(' ');
        // Includes class 0: the general class is in none of the lists, so it has to refuse every
        // record.
        for (int i = 0; i < kCantidadClases; ++i) {
            // A new object for each pair, with no key set, so nothing a writer leaves in one
            // object reaches the next. The database is the same throughout the test.
            auto objeto = crearEstablecimiento(static_cast<C>(i));
            // Stays 0 when the call succeeds or throws something other than a DbError; both count
            // as the class having accepted the record.
            int numero = 0;
            try {
                r.escribir(*objeto);
            } catch (const db::DbError& e) {
                // Only the number is kept, since a writer may fail with another database error on
                // an empty record and that still shows that the record reached it.
                numero = e.number();
            } catch (const std::exception&) {  // a section not found: the writer answered
            }
            const QString clase = nombreClase(static_cast<C>(i));
            // Checks both directions at once. SeccionBS handed to BS must not give the refusal
            // number, and handed to any other class it must; a missing refusal fails just as an
            // unexpected one does.
            EXPECT_EQ(numero == kErrorNoAdmitido, !suyas.contains(clase))
                << (clase + " con " + r.clases).toStdString();
        }
    }
}

TEST_F(Protocolo, unMiembroQueFaltaDiceQueElObjetoNoLoAdmite)
{
    // Asked directly, without a key or a current establishment, which shows that the refusal
    // depends only on the class of the object.
    auto egb = crearEstablecimiento(C::EGB);
    try {
        egb->TurnosTodos();
        FAIL() << "TurnosTodos de EGB debía fallar";
    } catch (const db::DbError& e) {
        // Number and text are checked apart because callers use both: the lookup test in
        // test_PalabrasYBusquedas.cpp decides by the number, while the table above compares the
        // text.
        EXPECT_EQ(e.number(), kErrorNoAdmitido);
        EXPECT_EQ(e.text(), kNoAdmite);
    }
}

}  // namespace
