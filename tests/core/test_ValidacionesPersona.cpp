/*
 * Exercises the checks applied to student and tutor data, plus the document-number generators,
 * school-data queries and list loaders that go with them. Most tests run a table of cases: a check
 * returns a ResultadoControl, and comparar sets its verdict, message, focus and clearing flag
 * against an Esperado. Checks that ask the user something are answered from a script queued
 * beforehand, and the number of boxes shown is part of what is verified. The plain fixture fixes
 * the school year and today's date; the derived one first connects a full database, whose tables
 * the tests then rewrite to known rows. The last tests cover the form side, where a result becomes
 * a message, a cleared field and a focus change on real widgets.
 */
#include "core/ModuleMensajes.h"
#include "core/ValidacionesPersona.h"
#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "support/ProgramaTemporal.h"
#include "support/ScriptedDialogService.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <optional>

using ui::MessageResult;

namespace {

// Key of the test school. It is the prefix of the generated document numbers and the CLAVE of the
// master row, so the literals that spell it out further down must change with it.
const QString kClave = "0011PP0001";

// Every test answers its boxes through the scripted service: an unexpected box fails it.
class ValidacionesPersona : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Expected results below depend on these two values: 2024 sets the year limits and the 30
        // June reference for school age, and 10/05/2024 is the last enrolment date accepted.
        // Changing either one means recalculating the date and age tables.
        asignarAnioLectivo(2024);
        fijarHoy(QDate(2024, 5, 10));
    }
    ProgramaTemporal programa;
    ScriptedDialogService dialogos;
};

// The same, over a full working database.
class ValidacionesPersonaBase : public ValidacionesPersona {
protected:
    void SetUp() override
    {
        // The database is copied before connecting so that the connection has its tables to work
        // on. The base SetUp has to be called by hand, since this override replaces it; without
        // that call the school year and today's date would not be fixed.
        programa.copiarBaseCompleta();
        programa.conectar();
        ValidacionesPersona::SetUp();
    }
};

// Text for failed expectations only. The focus is printed as the enum's integer, so it has to be
// looked up in CampoPersona. The message goes in last, so a percent sign followed by a digit
// inside it is not taken for a placeholder.
std::string describir(const ResultadoControl& r)
{
    return QString("valido=%1 foco=%2 limpiar=%3 mensaje=\"%4\"")
        .arg(r.valido)
        .arg(int(r.foco))
        .arg(r.limpiarNumero)
        .arg(r.mensaje)
        .toStdString();
}

// What a check answers: accepted, or refused with this message, focus and clearing.
struct Esperado {
    // The defaults describe an accepted result. The tables fill the members by position, so their
    // order matters: {false, text, field} leaves limpiar at false, and a fourth value of true
    // means the number must also be cleared.
    bool valido = true;
    QString mensaje;
    CampoPersona foco = CampoPersona::Ninguno;
    bool limpiar = false;
};
const Esperado ok{};

// The focus is compared only for refusals, so an accepted result may carry any field. Message and
// clearing are compared in both cases: an accepted result with leftover text fails. EXPECT is used
// rather than ASSERT so that one bad row does not hide the rows after it.
void comparar(const ResultadoControl& r, const Esperado& e, const std::string& caso)
{
    EXPECT_EQ(r.valido, e.valido) << caso << ": " << describir(r);
    EXPECT_EQ(r.mensaje, e.mensaje) << caso;
    if (!e.valido) {
        EXPECT_EQ(r.foco, e.foco) << caso << ": " << describir(r);
    }
    EXPECT_EQ(r.limpiarNumero, e.limpiar) << caso;
}

}  // namespace

// ---- Required fields

TEST_F(ValidacionesPersona, DatosDelAlumnoSeControlanEnOrden)
{
    // otra tells two situations apart: nullopt is a form that does not show the free-text
    // nationality, while an empty QString is one that shows it unfilled. Only the second is
    // refused.
    struct Caso {
        const char* nombre;
        QString tipo, nro, sexo, nacimiento, inscripcion, apellido, nombreAlumno, nacionalidad;
        std::optional<QString> otra;
        Esperado esperado;
    };
    const QString nac = "05/03/2010", ins = "01/03/2024";
    // Rows leave later fields blank on purpose, which pins the order of the checks: type, number,
    // enrolment date, surname, name, sex, birth date, nationality, other nationality. "sin
    // inscripción" also lacks surname, name and sex, yet must report the date. It also fixes the
    // shortest number: 123456 gets past the number check, while 12345 is refused. The last row
    // shows that text is not trimmed before the emptiness test.
    const Caso casos[] = {
        {"completo", "DNI", "40111222", "F", nac, ins, "PEREZ", "ANA", "ARGENTINA", std::nullopt, ok},
        {"sin tipo (y todo lo demás vacío)", "", "", "", "", "", "", "", "", QString(""),
         {false, kFaltaTipoDocAlumno, CampoPersona::TipoDoc}},
        {"número de 5", "DNI", "12345", "F", nac, ins, "PEREZ", "ANA", "ARGENTINA", std::nullopt,
         {false, kVerifiqueDocAlumno, CampoPersona::NroDoc}},
        {"indocumentado sin número", "INDOCUMENTADO", "", "F", nac, ins, "PEREZ", "ANA", "ARGENTINA", std::nullopt, ok},
        {"sin inscripción", "DNI", "123456", "", "", "__/__/____", "", "", "", std::nullopt,
         {false, "Debe ingresar la fecha de inscripción del alumno", CampoPersona::FechaInscripcion}},
        {"sin apellido", "DNI", "40111222", "", "", ins, "", "", "", std::nullopt,
         {false, kFaltaApellidoAlumno, CampoPersona::Apellido}},
        {"sin nombre", "DNI", "40111222", "", "", ins, "PEREZ", "", "", std::nullopt,
         {false, "Debe ingresar el nombre del alumno", CampoPersona::Nombre}},
        {"sin sexo", "DNI", "40111222", "", "", ins, "PEREZ", "ANA", "", std::nullopt,
         {false, "Debe indicar el sexo del alumno", CampoPersona::Sexo}},
        {"sin nacimiento", "DNI", "40111222", "F", "__/__/____", ins, "PEREZ", "ANA", "", std::nullopt,
         {false, "Debe ingresar la fecha de nacimiento del alumno", CampoPersona::FechaNacimiento}},
        {"sin nacionalidad", "DNI", "40111222", "F", nac, ins, "PEREZ", "ANA", "", std::nullopt,
         {false, "Debe indicar la nacionalidad del alumno", CampoPersona::Nacionalidad}},
        {"otra nacionalidad visible y vacía", "DNI", "40111222", "F", nac, ins, "PEREZ", "ANA", "OTRA", QString(""),
         {false, "Ingrese una nacionalidad o seleccione una existente en la lista", CampoPersona::OtraNacionalidad}},
        {"un blanco no es vacío", "DNI", "40111222", "F", nac, ins, " ", " ", "ARGENTINA", QString(" "), ok},
    };
    for (const Caso& c : casos)
        comparar(validarDatosAlumno(c.tipo, c.nro, c.sexo, c.nacimiento, c.inscripcion, c.apellido, c.nombreAlumno,
                                    c.nacionalidad, c.otra),
                 c.esperado, c.nombre);

    // The first argument says whether the disability field is in play. With false, the same blank
    // value must be accepted, because the user has no field to fill in.
    comparar(validarDiscapacidad(true, ""),
             {false, kFaltaDiscapacidad, CampoPersona::Discapacidad}, "discapacidad");
    comparar(validarDiscapacidad(false, ""), ok, "discapacidad oculta");
}

TEST_F(ValidacionesPersona, DatosDelTutorSeControlanEnOrden)
{
    // parentesco is a QVariant because "nothing chosen" comes in two forms, a default-constructed
    // variant and the database null. The table has one row for each, and both must give the same
    // refusal.
    struct Caso {
        const char* nombre;
        QString tipo, nro;
        QVariant parentesco;
        QString apellido, nombreTutor, nacionalidad;
        std::optional<QString> otra;
        Esperado esperado;
    };
    // The order pinned here differs from the student's: type, number, surname, name, relationship,
    // nationality, other nationality. The "sin apellido" row also lacks name, relationship and
    // nationality, so any reordering of the checks changes its message.
    const Caso casos[] = {
        {"completo", "DNI", "27111222", 2, "GOMEZ", "MARIA", "ARGENTINA", std::nullopt, ok},
        {"sin tipo", "", "", {}, "", "", "", std::nullopt,
         {false, "Debe seleccionar un tipo de documento del familiar/tutor", CampoPersona::TipoDoc}},
        {"número corto", "LC", "12345", 2, "GOMEZ", "MARIA", "ARGENTINA", std::nullopt,
         {false, "Verifique el número de documento del familiar/tutor", CampoPersona::NroDoc}},
        {"sin apellido", "INDOCUMENTADO", "", {}, "", "", "", std::nullopt,
         {false, "Debe ingresar el apellido del familiar/tutor", CampoPersona::Apellido}},
        {"sin nombre", "DNI", "27111222", {}, "GOMEZ", "", "", std::nullopt,
         {false, "Debe ingresar el nombre del familiar/tutor", CampoPersona::Nombre}},
        {"sin parentesco", "DNI", "27111222", {}, "GOMEZ", "MARIA", "", std::nullopt,
         {false, "Debe indicar el parentesco entre el alumno y el familiar/tutor", CampoPersona::Parentesco}},
        {"parentesco nulo", "DNI", "27111222", db::nullValue(), "GOMEZ", "MARIA", "ARGENTINA", std::nullopt,
         {false, "Debe indicar el parentesco entre el alumno y el familiar/tutor", CampoPersona::Parentesco}},
        {"sin nacionalidad", "DNI", "27111222", 2, "GOMEZ", "MARIA", "", std::nullopt,
         {false, "Debe indicar la nacionalidad del familiar/tutor", CampoPersona::Nacionalidad}},
        {"otra vacía", "DNI", "27111222", 2, "GOMEZ", "MARIA", "OTRA", QString(""),
         {false, "Ingrese una nacionalidad o seleccione una existente en la lista", CampoPersona::OtraNacionalidad}},
    };
    for (const Caso& c : casos)
        comparar(validarDatosTutor(c.tipo, c.nro, c.parentesco, c.apellido, c.nombreTutor, c.nacionalidad, c.otra),
                 c.esperado, c.nombre);
}

// ---- Document rules

TEST_F(ValidacionesPersona, ReglasDelDni)
{
    // The texts are compared character by character, so spaces, quotes and full stops count.
    // Rewording a message in the checks means changing it here too.
    const QString ochoDigitos = "El nro. de Documento debe ser de 8 dígitos para el tipo 'DNI'. De ser necesario "
                                "anteponga 0 al número para completar los espacios";
    const QString letra = "El número de documento de un 'DNI', si comienza con una letra, debe ser 'F' o 'M'.";
    struct Caso {
        QString tipo, nro, sexo;
        Esperado esperado;
    };
    // A leading letter counts as one of the eight characters, so F1234567 has a valid length and
    // is then matched against the sex. Lower case works as well: m1234567 with sex F is refused
    // just as M would be. A number that is too short is left for the user to complete, whereas a
    // wrong letter or a letter that contradicts the sex also clears the field. 00000000 falls
    // under the letter message although it has no letter.
    const Caso casos[] = {
        {"DNI", "1234567", "M", {false, ochoDigitos, CampoPersona::NroDoc}},
        {"DNI", "01234567", "M", ok},
        {"DNI", "F1234567", "M",
         {false, kSexoFemeninoPorF, CampoPersona::NroDoc, true}},
        {"DNI", "F1234567", "F", ok},
        {"DNI", "m1234567", "F",
         {false, kSexoMasculinoPorM, CampoPersona::NroDoc, true}},
        {"DNI", "M1234567", "M", ok},
        {"DNI", "X1234567", "M", {false, letra, CampoPersona::NroDoc, true}},
        {"DNI", "00000000", "F", {false, letra, CampoPersona::NroDoc, true}},
        {"LE", "1234", "M", ok},  // other types are not this rule's
    };
    for (const Caso& c : casos)
        comparar(validarDni(c.tipo, c.nro, c.sexo), c.esperado, (c.tipo + " " + c.nro + " " + c.sexo).toStdString());
}

TEST_F(ValidacionesPersona, ReglasDeLasLibretas)
{
    struct Caso {
        QString tipo, nro, sexo;
        Esperado esperado;
    };
    // LE goes with male and M, LC with female and F. The limits are tested at their edges: 9999999
    // passes and 10000000 does not; after the letter, 0999999 is refused and 1000000 passes. A bad
    // number clears the field and keeps the focus there, but a sex that contradicts the type sends
    // the focus to the type and leaves the number alone, because the number itself may be right.
    const Caso casos[] = {
        {"LE", "9999999", "M", ok},
        {"LE", "10000000", "M",
         {false, "El Número de Documento debe ser menor que 10.000.000 para el tipo 'LE'.", CampoPersona::NroDoc, true}},
        {"LE", "M0999999", "M",
         {false, "El Número de Documento debe ser mayor que 1.000.000 para el tipo 'LE'.", CampoPersona::NroDoc, true}},
        {"LE", "M1000000", "M", ok},
        {"LE", "F1234567", "M",
         {false, "El primer caracter del Documento de tipo 'LE' debe ser 'M'.", CampoPersona::NroDoc, true}},
        {"LE", "5123456", "F",
         {false, kSexoMasculinoPorLE, CampoPersona::TipoDoc}},
        {"LC", "5123456", "F", ok},
        {"LC", "10000000", "F",
         {false, "El nro. de Documento debe ser menor que 10.000.000 para el tipo 'LC'.", CampoPersona::NroDoc, true}},
        {"LC", "M1234567", "F",
         {false, "El primer caracter del Documento de tipo 'LC' debe 'F'.", CampoPersona::NroDoc, true}},
        {"LC", "F0999999", "F",
         {false, "El nro. de Documento debe ser mayor que 1.000.000 para el tipo 'LC'.", CampoPersona::NroDoc, true}},
        {"LC", "F1234567", "M",
         {false, "El sexo debe ser femenino para el tipo de documento 'LC'.", CampoPersona::TipoDoc}},
        {"DNI", "10000000", "F", ok},
    };
    for (const Caso& c : casos)
        comparar(validarLibreta(c.tipo, c.nro, c.sexo), c.esperado,
                 (c.tipo + " " + c.nro + " " + c.sexo).toStdString());
}

TEST_F(ValidacionesPersona, DocumentoSegunNacionalidad)
{
    const QString pregunta = "El número de documento ingresado es mayor a 92.000.000 y puede ser del tipo 'DNI'. "
                             "¿Confirma el tipo de documento seleccionado?";
    const QString extranjero = "Si la nacionalidad no es 'ARGENTINA' debe seleccionar tipo de documento 'DOC. "
                               "EXTRANJERO', 'PASAPORTE EXTRANJERO' o 'DNI' con número mayor que 92.000.000 ";
    struct Caso {
        QString tipo, nro, nacionalidad;
        // An empty optional also asserts something: the check must reach its verdict without
        // showing a box.
        std::optional<MessageResult> respuesta;  // the question is expected
        Esperado esperado;
    };
    // Nationality is compared without regard to case or outer spaces, as " argentina " shows. The
    // threshold sits at 92.000.000: 92000000 is already refused for an Argentine, while 92000001
    // as DNI is accepted for a foreigner. The question appears for DOC. EXTRANJERO with 93000000,
    // not with 1234567. Answering No refuses with no message, since the user has just made that
    // decision, and moves the focus to the number.
    const Caso casos[] = {
        {"DNI", "30111222", " argentina ", {}, ok},
        {"DOC. EXTRANJERO", "1234567", "ARGENTINA", {},
         {false, "No puede seleccionar tipo de documento 'DOC. EXTRANJERO' cuando la nacionalidad es 'ARGENTINA'.",
          CampoPersona::TipoDoc}},
        {"PASAPORTE EXTRANJERO", "1234567", "ARGENTINA", {},
         {false, "No puede seleccionar tipo de documento 'PASAPORTE EXTRANJERO' cuando la nacionalidad es 'ARGENTINA'.",
          CampoPersona::TipoDoc}},
        {"DNI", "92000000", "ARGENTINA", {},
         {false, "Si la nacionalidad es 'ARGENTINA' el número de documento no puede ser mayor que 92.000.000",
          CampoPersona::NroDoc}},
        {"INDOCUMENTADO", "0011PP0001_F_PERANA05032010", "ARGENTINA", {}, ok},
        {"INDOCUMENTADO", "0011PP0001_F_PERANA05032010", "PARAGUAYA", {}, ok},
        {"DNI", "92000001", "URUGUAYA", {}, ok},
        {"DNI", "30111222", "URUGUAYA", {}, {false, extranjero, CampoPersona::TipoDoc}},
        {"LE", "5123456", "URUGUAYA", {}, {false, extranjero, CampoPersona::TipoDoc}},
        {"PASAPORTE EXTRANJERO", "AB123", "URUGUAYA", {}, ok},
        {"DOC. EXTRANJERO", "93000000", "URUGUAYA", MessageResult::Yes, ok},
        {"DOC. EXTRANJERO", "93000000", "URUGUAYA", MessageResult::No, {false, "", CampoPersona::NroDoc}},
        // Confirmed, then still refused for an Argentine.
        {"DOC. EXTRANJERO", "93000000", "ARGENTINA", MessageResult::Yes,
         {false, "No puede seleccionar tipo de documento 'DOC. EXTRANJERO' cuando la nacionalidad es 'ARGENTINA'.",
          CampoPersona::TipoDoc}},
    };
    for (const Caso& c : casos) {
        const std::string nombre = (c.tipo + " " + c.nro + " " + c.nacionalidad).toStdString();
        // The boxes accumulate over the whole test, so each row is judged by how much the count
        // grows and not by its total.
        const int antes = dialogos.boxes().size();
        // The answer has to be queued before the check runs, because the check asks its question
        // and waits for the reply inside the call.
        if (c.respuesta)
            dialogos.answer(*c.respuesta);
        comparar(validarDocumentoNacionalidad(c.tipo, c.nro, c.nacionalidad), c.esperado, nombre);
        // ASSERT ends the test here because back() below would be invalid on an empty list, or
        // would read the box of an earlier row.
        ASSERT_EQ(dialogos.boxes().size(), antes + (c.respuesta ? 1 : 0)) << nombre;
        if (c.respuesta) {
            EXPECT_EQ(dialogos.boxes().back().text, pregunta) << nombre;
        }
    }
}

TEST_F(ValidacionesPersonaBase, DniSegunElAnioDeNacimiento)
{
    // Leaves 2010 as the only year with a range, 50000000 to 52999999, so the outcome does not
    // depend on what the copied database holds.
    baseDatos().execute("DELETE FROM DNI_LI_L; INSERT INTO DNI_LI_L VALUES (2010, 50000000, 52999999);");
    const QString pregunta = "El número de 'DNI' ingresado no coincide con los números habituales según el año de "
                             "nacimiento del alumno.\r¿Desea guardar los datos del alumno de todas maneras? ";
    struct Caso {
        QString tipo, nro, nacimiento;
        std::optional<MessageResult> respuesta;
        Esperado esperado;
    };
    // For a birth in 2010, 51000000 lies inside the range and passes silently, while 30111222 lies
    // outside and leads to the question. The answer then decides: Yes accepts, No refuses without
    // a message. A year with no range is treated like a mismatch, so 2011 asks as well. Types
    // other than DNI skip the comparison.
    const Caso casos[] = {
        {"DNI", "51000000", "05/03/2010", {}, ok},
        {"DNI", "30111222", "05/03/2010", MessageResult::Yes, ok},
        {"DNI", "30111222", "05/03/2010", MessageResult::No, {false, "", CampoPersona::NroDoc}},
        {"DNI", "51000000", "05/03/2011", MessageResult::No, {false, "", CampoPersona::NroDoc}},  // no row
        {"DNI", "92000000", "05/03/2010", {}, ok},  // a foreigner's number is not compared
        {"LE", "5123456", "05/03/2010", {}, ok},
    };
    for (const Caso& c : casos) {
        const std::string nombre = (c.tipo + " " + c.nro + " " + c.nacimiento).toStdString();
        const int antes = dialogos.boxes().size();
        if (c.respuesta)
            dialogos.answer(*c.respuesta);
        comparar(validarDniSegunAnio(c.tipo, c.nro, c.nacimiento), c.esperado, nombre);
        // A silent row must leave the count untouched, which catches a question asked for a
        // foreigner's number or for an LE.
        ASSERT_EQ(dialogos.boxes().size(), antes + (c.respuesta ? 1 : 0)) << nombre;
        if (c.respuesta) {
            EXPECT_EQ(dialogos.boxes().back().text, pregunta) << nombre;
        }
    }
}

// ---- Dates and ages (school year 2024, today 10/05/2024)

TEST_F(ValidacionesPersona, FechasDeNacimientoEInscripcion)
{
    using F = ResultadoControl (*)(const QString&);
    // Both checks have the same signature, so plain function pointers let one table mix them. The
    // pointer also serves further down to name the failing case.
    const F nacimiento = validarFechaNacimiento;
    const F inscripcion = validarFechaInscripcion;
    const QString anioInscripcion = kInscripcionFueraDelAnio;
    struct Caso {
        F control;
        QString fecha;
        Esperado esperado;
    };
    // An unfilled date is fine for the birth but refused for the enrolment. Birth limits go by
    // year: any day of 1924 is within reach, 31/12/1923 is not, and 15/05/2024 passes although it
    // is later than today. Enrolment accepts the previous year and today itself, but not tomorrow.
    // 01/03/2025 is both outside the year and in the future, and must get the year message, so
    // that check comes first.
    const Caso casos[] = {
        {nacimiento, "__/__/____", ok},
        {nacimiento, "", ok},
        {nacimiento, "31/02/2010", {false, kFechaNacimientoInvalida, CampoPersona::FechaNacimiento}},
        {nacimiento, "15/05/2024", ok},
        {nacimiento, "15/05/1924", ok},
        {nacimiento, "31/12/1923",
         {false, "Verifique el año de nacimiento, no puede ser menor a 1924", CampoPersona::FechaNacimiento}},
        {nacimiento, "01/01/2025",
         {false, kNacimientoDespuesDelAnio, CampoPersona::FechaNacimiento}},
        {inscripcion, "__/__/____",
         {false, kFechaInscripcionInvalida, CampoPersona::FechaInscripcion}},
        {inscripcion, "31/12/1999", {false, anioInscripcion, CampoPersona::FechaInscripcion}},
        {inscripcion, "01/03/2025", {false, anioInscripcion, CampoPersona::FechaInscripcion}},
        {inscripcion, "11/05/2024",
         {false, "La fecha de inscripción es posterior a la fecha actual", CampoPersona::FechaInscripcion}},
        {inscripcion, "10/05/2024", ok},
        {inscripcion, "01/03/2023", ok},
    };
    for (const Caso& c : casos)
        comparar(c.control(c.fecha), c.esperado,
                 (QString(c.control == nacimiento ? "nacimiento " : "inscripción ") + c.fecha).toStdString());
}

// Needs no fixture: these functions receive both dates, or the date and the school year, so
// neither the fixed today nor a database is involved.
TEST(EdadesPersona, AniosCumplidosYEdadEscolar)
{
    struct Caso {
        QDate nacimiento, referencia;
        int anios;
    };
    // A year is completed on the birthday itself: one day before gives 9, the day gives 10.
    // Somebody born on 29 February completes it on 1 March in a common year, not on 28 February.
    const Caso casos[] = {
        {{2010, 3, 5}, {2020, 3, 4}, 9},
        {{2010, 3, 5}, {2020, 3, 5}, 10},
        {{2008, 2, 29}, {2009, 2, 28}, 0},
        {{2008, 2, 29}, {2009, 3, 1}, 1},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(calcularEdadAFecha(c.nacimiento, c.referencia), c.anios) << c.referencia.toString().toStdString();
        // The age in months is whole years times twelve, not months elapsed. From 05/03/2010 to
        // 04/03/2020 the result is 9 * 12 = 108, although 119 full months have passed.
        EXPECT_EQ(calcularEdadMeses(c.nacimiento, c.referencia), c.anios * 12);
    }
    // On 30 June of the school year: born 1 July of Y is still 5 in Y + 6.
    EXPECT_EQ(calcularEdadEscolar({2010, 7, 1}, 2016), 5);
    // The reference day itself counts: somebody born on 30 June has already turned 6.
    EXPECT_EQ(calcularEdadEscolar({2010, 6, 30}, 2016), 6);
}

TEST_F(ValidacionesPersonaBase, EdadEscolarContraLaEdadTeorica)
{
    // The single row gives a theoretical age of 12 for the first year of the course identified by
    // 1 and 63, the same values passed to the check below. Second-year cases therefore find no
    // row.
    baseDatos().execute("DELETE FROM SOBREEDAD; INSERT INTO SOBREEDAD VALUES (1, 'COMUN', 63, 'SEC', 1, 12);");
    // Builds the expected question from the calculated age, so a wrong age shows up as a text
    // difference even when the number of boxes is right.
    const auto pregunta = [](int edad, const char* comparacion) {
        return QString("El alumno actual tiene %1 años de edad, es un valor %2 a la edad escolar correspondiente al "
                       "año que cursa (12 años).\r ¿Desea guardarlo de todos modos?")
            .arg(edad)
            .arg(comparacion);
    };
    struct Caso {
        QString nacimiento;
        int anioEst;
        std::optional<MessageResult> respuesta;
        QString texto;
        Esperado esperado;
    };
    // Ages are taken at 30/06/2024. Born 15/03/2010 gives 14, above 12, and born 15/03/2013 gives
    // 11, below it; both lead to the question, with "mayor" or "menor". An equal age is silent.
    // The last row would be 24 years old, yet with no theoretical age to compare against it is
    // accepted without asking.
    const Caso casos[] = {
        {"15/03/2012", 1, {}, {}, ok},                                    // 12 on 30/06/2024
        {"01/07/2011", 1, {}, {}, ok},                                    // 12 as well: 13 only in July
        {"15/03/2010", 1, MessageResult::Yes, pregunta(14, "mayor"), ok},
        {"15/03/2010", 1, MessageResult::No, pregunta(14, "mayor"), {false, "", CampoPersona::FechaNacimiento}},
        {"15/03/2013", 1, MessageResult::No, pregunta(11, "menor"), {false, "", CampoPersona::FechaNacimiento}},
        {"15/03/2000", 2, {}, {}, ok},                                    // no theoretical age
    };
    for (const Caso& c : casos) {
        const int antes = dialogos.boxes().size();
        if (c.respuesta)
            dialogos.answer(*c.respuesta);
        comparar(validarEdadEscolar(c.nacimiento, 1, 63, c.anioEst), c.esperado, c.nacimiento.toStdString());
        ASSERT_EQ(dialogos.boxes().size(), antes + (c.respuesta ? 1 : 0)) << c.nacimiento.toStdString();
        if (c.respuesta) {
            EXPECT_EQ(dialogos.boxes().back().text, c.texto);
        }
    }
}

// ---- Generated numbers of undocumented persons

TEST_F(ValidacionesPersonaBase, NumerosGeneradosNoRepitenUnoExistente)
{
    // The number is bound as a parameter, which lets the apostrophe of D'ALI through without
    // breaking the statement. The table name is joined into the text, so it must be one of the
    // fixed names used here.
    const auto agregar = [](const QString& tabla, const QString& numero) {
        baseDatos().execute("INSERT INTO " + tabla + " (TIPO_DOC, NRO_DOC) VALUES ('INDOCUMENTADO', ?)", {numero});
    };
    // How the number is formed: key, sex, the first three characters of the surname, up to three
    // of the name, and the birth date without slashes. D'ANGELO and LI give D'A + LI, followed by
    // 05032010.
    const QString base = "0011PP0001_F_D'ALI05032010";
    // A number that differs only where the base has "_" is another person's.
    agregar("ALUMNO", "0011PP0001-F-D'ALI05032010");
    QStringList generados;
    // Each number is stored before the next is requested, because the suffix comes from the rows
    // already in the table. Without the insert, all three calls would return the same number. The
    // surname arrives in lower case with a leading space, so trimming and upper-casing are covered
    // too.
    for (int i = 0; i < 3; ++i) {
        generados << generarDocumentoAlumno("F", kClave, " d'angelo", "li", "05/03/2010");
        agregar("ALUMNO", generados.back());
    }
    EXPECT_EQ(generados, (QStringList{base, base + "#1", base + "#2"}));

    // After a deletion the count points at a number still in use: it is not given again.
    baseDatos().execute("DELETE FROM ALUMNO WHERE NRO_DOC = ?", {base + "#1"});
    // Two rows remain, the plain number and #2. Their count suggests #2, which is taken, so the
    // generator has to move on to #3 and not return a duplicate.
    EXPECT_EQ(generarDocumentoAlumno("F", kClave, "D'ANGELO", "LI", "05/03/2010"), base + "#3");

    // Tutors are numbered in their own table.
    EXPECT_EQ(generarDocumentoTutor(kClave, "d'angelo", "li"), "0011PP0001_D'ALI");
    // Only GOMMAR is stored. GÓMMAR differs by its accent and so counts as free, while "gomez" and
    // "mariana" shorten to GOM + MAR, collide with the stored row and receive #1.
    agregar("TUTOR", "0011PP0001_GOMMAR");
    EXPECT_EQ(generarDocumentoTutor(kClave, "Gómez ", "maría"), "0011PP0001_GÓMMAR");
    EXPECT_EQ(generarDocumentoTutor(kClave, "gomez", "mariana"), "0011PP0001_GOMMAR#1");
    // Counts stored rows beginning with the prefix. The tutor numbers generated above were never
    // inserted, so only GOMMAR is found.
    EXPECT_EQ(contarIndocumentados("0011PP0001_", "TUTOR"), 1);
    // This table argument must end in an exception, not in a count.
    EXPECT_THROW(contarIndocumentados("X", "ALUMNO; DROP TABLE ALUMNO"), db::DbError);
}

// ---- Completeness of the school's data

TEST_F(ValidacionesPersonaBase, DatosDelEstablecimientoFaltantes)
{
    struct Caso {
        const char* nombre;
        QString cambio;  // SET clause applied to a complete row; empty: none
        bool completo;
        QString faltantes;
    };
    // Values made only of spaces count as missing, like NULL. The locality needs just one of its
    // two columns, the chosen id or the written text. The list follows a fixed order, not that of
    // the SET clause, and every entry ends in a space, hence the trailing one in the expected
    // texts.
    const Caso casos[] = {
        {"completo", "", true, "previo"},
        {"sin calle ni teléfono", "CALLE = NULL, TE = '  '", false, "- Calle - Teléfono "},
        {"localidad ni elegida ni escrita", "IDLOCALIDAD = NULL, DESC_LOC = ' '", false, "- Localidad "},
        {"localidad escrita", "IDLOCALIDAD = NULL, DESC_LOC = 'PARAJE'", true, "previo"},
        {"códigos y nombre", "NOMBRE = '', IDAMBITO = NULL, IDCATEGORIA = NULL", false,
         "- Nombre - Ámbito - Categoría "},
        {"todo", "NOMBRE = NULL, CALLE = NULL, NRO = NULL, CTE = NULL, TE = NULL, E_MAIL = NULL, CP = NULL, "
                 "IDLOCALIDAD = NULL, IDAMBITO = NULL, IDCOOPERADORA = NULL, IDCATEGORIA = NULL",
         false,
         "- Nombre - Calle - Número - Código de área telefónico - Teléfono - E-mail - Código postal - Localidad "
         "- Ámbito - Cooperadora - Categoría "},
    };
    for (const Caso& c : casos) {
        // The row is rebuilt for every case so that one change does not carry over into the next.
        // DESC_LOC is left out of the insert, so the locality here rests on its id alone.
        baseDatos().execute(
            "DELETE FROM [MAESTRO ESTABLECIMIENTOS];"
            "INSERT INTO [MAESTRO ESTABLECIMIENTOS] (CLAVE, NOMBRE, CALLE, NRO, CTE, TE, E_MAIL, CP, IDLOCALIDAD, "
            "IDAMBITO, IDCOOPERADORA, IDCATEGORIA) VALUES ('0011PP0001', 'ESCUELA 1', 'MITRE', '10', '0221', '4223344',"
            " 'e1@abc.ar', '1900', 5, 1, 1, 1);");
        // The update has no WHERE clause because the table holds a single row at this point.
        if (!c.cambio.isEmpty())
            baseDatos().execute("UPDATE [MAESTRO ESTABLECIMIENTOS] SET " + c.cambio);
        // Seeded with a recognisable text to show how the output argument is treated: it stays as
        // it was when the data is complete and is replaced, not appended to, when something is
        // missing.
        QString faltantes = "previo";
        EXPECT_EQ(verificarDatosEstablecimiento(kClave, faltantes), c.completo) << c.nombre;
        EXPECT_EQ(faltantes, c.faltantes) << c.nombre;
    }
    // A key without a master row: not complete, and nothing listed.
    QString faltantes;
    EXPECT_FALSE(verificarDatosEstablecimiento("0099PP0099", faltantes));
    EXPECT_EQ(faltantes, "");
}

TEST_F(ValidacionesPersonaBase, DirectorResponsableYCuestionarios)
{
    // The two schools hold opposite data so that every query has one key that finds something and
    // one that does not. The first school does have an equipment row, but with DATO 2, and the
    // table below expects that not to count as equipment. Its staff member holds post D without
    // the responsible flag; the other school has the reverse.
    baseDatos().execute(
        "INSERT INTO ESTABLECIMIENTO_PERSONAL (TIPO_DOC, NRO_DOC, CLAVE, CARGO, RVANTORA) VALUES "
        "('DNI', '20111222', '0011PP0001', 'D', 0), ('DNI', '20333444', '0022PP0002', 'S', 1);"
        "INSERT INTO EQUIPAMIENTO_INFORMATICO (CLAVE, DATO, VALOR) VALUES ('0011PP0001', 2, '1'), "
        "('0022PP0002', 1, '1');"
        "INSERT INTO BIBLIOTECA VALUES ('0022PP0002', 1, 1);"
        "INSERT INTO MEDIO_AMBIENTE (CLAVE, CODIGO) VALUES ('0011PP0001', 1);"
        "INSERT INTO PROGRAMAS (ID_PROGRAMA, CLAVE) VALUES (1, '0022PP0002');");
    struct Caso {
        const char* nombre;
        bool (*existe)(const QString&);
        bool escuela1, escuela2;
    };
    const Caso casos[] = {
        {"director", existeDirector, true, false},         {"responsable", existeResponsable, false, true},
        {"biblioteca", existeBiblioteca, false, true},     {"equipamiento", existeEquipamiento, false, true},
        {"medio ambiente", existeMedioAmbiente, true, false}, {"programas", existenProgramas, false, true},
    };
    // Asking for both keys catches a query that ignores its argument, which a single positive case
    // would let through.
    for (const Caso& c : casos) {
        EXPECT_EQ(c.existe("0011PP0001"), c.escuela1) << c.nombre;
        EXPECT_EQ(c.existe("0022PP0002"), c.escuela2) << c.nombre;
    }
    // True as the old engine wrote it (-1), in imported and upgraded files.
    baseDatos().execute("UPDATE ESTABLECIMIENTO_PERSONAL SET RVANTORA = -1 WHERE CLAVE = '0022PP0002'");
    // The flag has to be read as "not zero": a comparison with 1 would lose the responsible person
    // in those files.
    EXPECT_TRUE(existeResponsable("0022PP0002"));
}

// ---- The form side: messages, clearing and focus; standard lists

TEST_F(ValidacionesPersona, AplicarControlMuestraLimpiaYEnfoca)
{
    QWidget ventana;
    // The widgets get the window as parent, which deletes them when it goes out of scope at the
    // end of the test.
    auto* tipo = new QComboBox(&ventana);
    auto* numero = new QLineEdit("F1234567", &ventana);
    auto* apellido = new QLineEdit(&ventana);
    auto* capa = new QVBoxLayout(&ventana);
    capa->addWidget(tipo);
    capa->addWidget(numero);
    capa->addWidget(apellido);
    // Widgets report focus only inside an active window, so the test shows it, activates it and
    // waits. If activation fails it stops here, since the hasFocus expectations would mean
    // nothing.
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    // Focus starts on a field that the first refusal does not name, so the later move to the
    // number can be seen.
    apellido->setFocus();
    const QHash<CampoPersona, QWidget*> campos{
        {CampoPersona::TipoDoc, tipo}, {CampoPersona::NroDoc, numero}, {CampoPersona::Apellido, apellido}};

    // An accepted result returns true and shows no box, which is why no answer is queued for it.
    EXPECT_TRUE(aplicarControl(ResultadoControl{}, campos));
    EXPECT_TRUE(dialogos.boxes().isEmpty());

    dialogos.answer();
    // This result carries all three effects at once: a message, a cleared number and the focus on
    // that number.
    EXPECT_FALSE(aplicarControl(validarDni("DNI", "F1234567", "M"), campos));
    EXPECT_EQ(dialogos.boxes().back().title, kTituloError);
    EXPECT_EQ(numero->text(), "");
    EXPECT_TRUE(numero->hasFocus());

    // A disabled field keeps the focus where it was; a declined question shows nothing more.
    tipo->setEnabled(false);
    dialogos.answer();
    // The refusal points at the document type, which is disabled and cannot take the focus. The
    // message is still shown and the result is still false; the cursor simply stays on the number.
    EXPECT_FALSE(aplicarControl(validarLibreta("LC", "F1234567", "M"), campos));
    EXPECT_TRUE(numero->hasFocus());
    // A refusal without a message, as left by a question answered No. No answer is queued because
    // no box may appear, but the focus still moves to the field named.
    EXPECT_FALSE(aplicarControl(ResultadoControl{false, {}, CampoPersona::Apellido, false}, campos));
    EXPECT_TRUE(apellido->hasFocus());
    // Two boxes in four calls: neither the accepted result nor the refusal without a message adds
    // one.
    EXPECT_EQ(dialogos.boxes().size(), 2);
}

TEST_F(ValidacionesPersonaBase, ListasEstandar)
{
    QComboBox tipos;
    // A leftover entry, to prove that loading empties the combo first; otherwise "viejo" would
    // lead the list below.
    tipos.addItem("viejo");
    cargarTiposDocumento(&tipos, true);
    QStringList textos;
    for (int i = 0; i < tipos.count(); ++i)
        textos << tipos.itemText(i);
    EXPECT_EQ(textos, (QStringList{"DNI", "LE", "LC", "INDOCUMENTADO", "CÉDULA IDENTIDAD ARGENTINA",
                                   "DOC. EXTRANJERO", "PASAPORTE EXTRANJERO", "CÉDULA FEDERAL"}));
    EXPECT_EQ(tipos.currentText(), "DNI");
    // The flag decides whether INDOCUMENTADO is offered. Loading again into the same combo gives 7
    // entries, the previous 8 less that one, so nothing piles up.
    cargarTiposDocumento(&tipos, false);
    EXPECT_EQ(tipos.count(), 7);
    EXPECT_EQ(tipos.findText("INDOCUMENTADO"), -1);

    QComboBox siNo;
    cargarSiNo(&siNo);
    ASSERT_EQ(siNo.count(), 4);
    EXPECT_EQ(siNo.currentIndex(), 0);
    EXPECT_EQ(siNo.itemText(3), "No Contesta");
    // Callers read the code from the item data and not from the text, so the data of the first and
    // last entries is checked along with the position.
    EXPECT_EQ(siNo.itemData(3).toInt(), 3);
    EXPECT_EQ(siNo.itemData(0).toInt(), 0);

    // URUGUAYA with id 2 is inserted first on purpose: sorting by id or by name would put
    // ARGENTINA on top, so the expectations below tell table order from either.
    baseDatos().execute("DELETE FROM NACIONALIDADES; INSERT INTO NACIONALIDADES (ID_NACIONALIDAD, NACIONALIDAD) "
                        "VALUES (2, 'URUGUAYA'), (1, 'ARGENTINA');");
    QComboBox nacionalidades;
    cargarNacionalidades(&nacionalidades);
    ASSERT_EQ(nacionalidades.count(), 2);
    EXPECT_EQ(nacionalidades.itemText(0), "URUGUAYA");  // the table's order
    EXPECT_EQ(nacionalidades.itemData(0).toInt(), 2);
    EXPECT_EQ(nacionalidades.itemData(1).toInt(), 1);
}

TEST_F(ValidacionesPersona, DescripcionDeLaSeccionElegida)
{
    // Three columns with the id in the middle, so that hiding it also shows that the separator is
    // placed only between visible columns. The model owns the items given to it.
    QStandardItemModel modelo(2, 3);
    modelo.setHorizontalHeaderLabels({"Año", "Id", "Sección"});
    const QStringList filas[] = {{"1", "10", "A"}, {"2", "11", "B"}};
    for (int f = 0; f < 2; ++f)
        for (int c = 0; c < 3; ++c)
            modelo.setItem(f, c, new QStandardItem(filas[f][c]));
    QTableView grilla;
    grilla.setModel(&modelo);
    EXPECT_EQ(describirSeccionGrilla(&grilla), "");  // no current row

    // With the id hidden, the second row is described as header:value pairs joined by " - ",
    // giving "Año:2 - Sección:B" without the 11.
    grilla.setColumnHidden(1, true);
    grilla.setCurrentIndex(modelo.index(1, 0));
    EXPECT_EQ(describirSeccionGrilla(&grilla), "Año:2 - Sección:B");
    // With all three columns hidden a row is still current, but there is nothing visible to
    // describe, so the text comes back empty.
    grilla.setColumnHidden(0, true);
    grilla.setColumnHidden(2, true);
    EXPECT_EQ(describirSeccionGrilla(&grilla), "");
}
