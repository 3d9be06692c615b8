/*
 * Runs the student listing windows against a temporary database and checks the messages, the
 * chosen template, its formulas and the rendered text. The fixture logs a school in and fixes the
 * date; each test queues a script with driveModal, then calls abrir(), which runs that script on
 * the window. A print preview is one more modal, so esperarImpresion must be queued before the
 * click that opens it. The last tests look below the windows, at the work table a listing is
 * printed from, and check its rows, their order and the refusal of values that do not fit. The
 * current establishment, the working year and the report control are shared state, which is why
 * tests set the first themselves and TearDown clears what could leak.
 */
#include "core/ModuleMensajes.h"
#include "core/Reporte.h"
#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/DbError.h"
#include "platform/report/ReportControl.h"
#include "platform/ui/MaskedDateEdit.h"
#include "reports/F_OTROS_REPORTES_ALUMNOS.h"
#include "reports/F_REPORTES_ADICIONALES.h"
#include "reports/OpcionesListado.h"
#include "reports/TablasListados.h"
#include "abridores/AbridoresSecciones.h"
#include "support/ProgramaTemporal.h"
#include "support/RecorridoTeclado.h"
#include "support/ScriptedDialogService.h"
#include "support/WidgetDriver.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include "support/ImpresionQt.h"

namespace {

const QString kClave = QStringLiteral("1001PP0001");

// An EGB school logged in, working year 2024, today 10/05/2024: section 1 "A" with GÓMEZ
// (tutors GÓMEZ ANA and PÉREZ LUIS, food service) inscribed 01/03/2024 and PEÑA withdrawn
// 03/04/2024; section 2 "B" without students.
class Listados : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The database and the templates have to be in place before the connection is opened, and
        // the inserts below need that connection.
        programa.copiarBaseCompleta();
        programa.copiarPlantillas();
        programa.conectar();
        asignarAnioLectivo(2024);
        // A fixed today keeps the results stable: the "Hasta" box starts from it, and "up to
        // today" means 10/05/2024 whatever day the tests run.
        fijarHoy(QDate(2024, 5, 10));
        baseDatos().execute("INSERT INTO \"MAESTRO ESTABLECIMIENTOS\" (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, NRO_EST, "
                            "NOMBRE) VALUES (?, '1', '001', 'PP', 'P', '0001', 'ESCUELA DE PRUEBA')",
                            {kClave});
        for (const auto& [id, nombre] : {std::pair{1, "A"}, std::pair{2, "B"}})
            baseDatos().execute("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, "
                                "CT_ANO_ES, CT_TURNO, CT_SECCION, CT_TIPO_SE, COD_LUGAR) "
                                "VALUES (?, 2024, ?, 1, 6, 1, 'M', ?, 'I', 1)",
                                {id, kClave, QString::fromLatin1(nombre)});
        const struct {
            int id;
            const char* doc;
            const char* apellido;
            const char* baja;
        } alumnos[] = {{1, "101", "GÓMEZ", nullptr}, {2, "102", "PEÑA", "2024-04-03"}};
        // A null baja is stored as a null FECHA_BAJA, so GÓMEZ stays inscribed and PEÑA has left.
        for (const auto& a : alumnos) {
            baseDatos().execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO, FECHA_NAC) "
                                "VALUES ('DNI', ?, ?, 'ANA', 'F', '2015-03-10')",
                                {QString::fromUtf8(a.doc), QString::fromUtf8(a.apellido)});
            baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, "
                                "ID_SECCION, FECHA_DESDE, FECHA_BAJA) VALUES (?, 'DNI', ?, 2024, ?, 1, '2024-03-01', ?)",
                                {a.id, QString::fromUtf8(a.doc), kClave,
                                 a.baja ? QVariant(QString::fromLatin1(a.baja)) : QVariant::fromValue(nullptr)});
        }
        // Inscription 2 is PEÑA's: the withdrawal is recorded as a state as well, with the same
        // date as FECHA_BAJA.
        baseDatos().execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE) "
                            "VALUES (2, 98, '2024-04-03')");
        // Both tutors belong to student 101, so GÓMEZ takes two rows in a listing with one row per
        // tutor. PEÑA has none.
        for (const auto& [doc, apellido, nombre] :
             {std::tuple{"201", "GÓMEZ", "ANA"}, std::tuple{"202", "PÉREZ", "LUIS"}}) {
            baseDatos().execute("INSERT INTO TUTOR (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE) VALUES ('DNI', ?, ?, ?)",
                                {QString::fromLatin1(doc), QString::fromUtf8(apellido), QString::fromLatin1(nombre)});
            baseDatos().execute("INSERT INTO TUTOR_ALUMNO (TIPO_DOC_ALU, NRO_DOC_ALU, TIPO_DOC_TUT, NRO_DOC_TUT) "
                                "VALUES ('DNI', '101', 'DNI', ?)",
                                {QString::fromLatin1(doc)});
        }
        // The key is set before the object is handed over; after the move, e no longer owns it.
        auto e = crearEstablecimiento(ClaseEstablecimiento::EGB);
        e->Clave(kClave);
        asignarEstablecimientoActual(std::move(e));
    }
    void TearDown() override
    {
        // The establishment and the report control outlive the fixture, so without these two calls
        // the next test would start with this one's.
        asignarEstablecimientoActual(nullptr);
        limpiarReporte();
        // An answer still queued means that a message the test counted on never came up.
        EXPECT_EQ(dialogos.pending(), 0) << "queued answers left unused";
    }

    // Answers the next print preview with the template and the formulas set for it, and
    // renders the template over the work table to text.
    void esperarImpresion(QStringList& impreso)
    {
        // This only queues the handler, which runs when the preview opens. It keeps a reference to
        // impreso, so that list must live until the window under test has closed.
        dialogos.driveModal([&impreso](QDialog& vista) {
            report::ReportControl& c = controlReporte();
            impreso << QFileInfo(c.reportFileName()).fileName();
            // Only formulas that were set are added, each with its index in front, as in "4
            // fecha_Ini = '01/04/2024'". The list therefore holds the template name, the formulas
            // and then the text: with a single formula the text is at index 2.
            for (int i = 0; i < report::ReportControl::FormulaCount; ++i)
                if (!c.formula(i).isEmpty())
                    impreso << QString::number(i) + " " + c.formula(i);
            QString texto;
            c.renderText(texto);
            impreso << texto;
            return int(vista.result());
        });
    }

    // The students-and-tutors listing of every section, printed from its window as a person asks it.
    QStringList imprimirTutoresDeTodos()
    {
        F_OTROS_REPORTES_ALUMNOS ventana;
        QStringList impreso;
        // The script is queued before abrir() because abrir() returns only once the window is
        // done; by then impreso is filled. Inside it, the preview's handler is queued just before
        // the click that needs it.
        dialogos.driveModal([&](QDialog& d) {
            findByName<QCheckBox>(d, "CHK_TODOS").click();
            findByName<QRadioButton>(d, "optTutores").click();
            esperarImpresion(impreso);
            clickButton(d, "BTN_VISUALIZAR");
            return 0;
        });
        ventana.abrir();
        return impreso;
    }

    ProgramaTemporal programa;
    ScriptedDialogService dialogos;
};

}  // namespace

TEST_F(Listados, PredefinedListingsCheckTheDatesAndPrintThePeriod)
{
    F_REPORTES_ADICIONALES ventana;
    auto& desde = findByName<ui::MaskedDateEdit>(ventana, "MSKED_DESDE");
    auto& hasta = findByName<ui::MaskedDateEdit>(ventana, "MSKED_HASTA");
    QStringList impreso;
    dialogos.driveModal([&](QDialog& d) {
        comprobarTeclado(d, "MSKED_DESDE");
        EXPECT_EQ(hasta.text(), "10/05/2024");
        // Dates that are no dates are refused before anything runs.
        dialogos.answer();
        // "Desde" is still empty here, and it is the first of the two dates to be refused.
        clickButton(d, "BTN_VISUALIZAR");
        desde.setText("01/04/2024");
        // February has no 31st, so the text fits the mask but is not a date. "Desde" is valid now,
        // which lets the check reach "Hasta".
        hasta.setText("31/02/2024");
        dialogos.answer();
        clickButton(d, "BTN_VISUALIZAR");
        // Withdrawals with "Hasta" empty: up to today, the empty mask printed.
        hasta.clear();
        esperarImpresion(impreso);
        clickButton(d, "BTN_VISUALIZAR");
        // Printing resets both boxes, "Desde" to the empty mask and "Hasta" to today, so the dates
        // have to be typed again for the next listing.
        EXPECT_EQ(desde.maskedText(), "__/__/____");
        EXPECT_EQ(hasta.text(), "10/05/2024");
        // New inscriptions: the first tutor whole; none in April.
        findByName<QRadioButton>(d, "optNuevas").click();
        // GÓMEZ was inscribed on this very day, so the first day of the range counts.
        desde.setText("01/03/2024");
        esperarImpresion(impreso);
        clickButton(d, "BTN_VISUALIZAR");
        // From 01/04 on there is no new inscription: a message takes the place of the preview, so
        // an answer is queued and no print handler.
        desde.setText("01/04/2024");
        dialogos.answer();
        clickButton(d, "BTN_VISUALIZAR");
        return 0;
    });
    ventana.abrir();
    EXPECT_EQ(dialogos.texts(), (QStringList{"La fecha 'Desde' ingresada no es válida.",
                                             "La fecha 'Hasta' ingresada no es válida.",
                                             "No se encuentran datos coincidentes con las fechas ingresadas para "
                                             "imprimir."}));
    // Stops the test here if nothing was printed, since at() on a missing index would abort the
    // whole run.
    ASSERT_GE(impreso.size(), 2);
    EXPECT_EQ(impreso.at(0), "rpt_bajas.rpt");
    EXPECT_TRUE(impreso.contains("4 fecha_Ini = '01/04/2024'"));
    EXPECT_TRUE(impreso.contains("5 fecha_Fin = '__/__/____'"));
    // Searched for by content, because its position depends on how many formulas the first listing
    // added.
    EXPECT_TRUE(impreso.contains("rpt_ver_alumnos_con_repitencia_ad.rpt"));
    EXPECT_TRUE(impreso.contains("6 rama = 'EGB'") || impreso.filter("6 rama").size() == 1);
    const QString listados = impreso.join('\n');
    EXPECT_TRUE(listados.contains("PEÑA, ANA")) << listados.toStdString();
    EXPECT_TRUE(listados.contains("GÓMEZ, ANA")) << listados.toStdString();
    // The tutors are GÓMEZ ANA and PÉREZ LUIS. "GÓMEZ, LUIS" would be the surname of one joined to
    // the name of the other.
    EXPECT_FALSE(listados.contains("GÓMEZ, LUIS")) << listados.toStdString();
}

TEST_F(Listados, AdditionalInformationByScope)
{
    F_OTROS_REPORTES_ALUMNOS ventana;
    QStringList impreso;
    dialogos.driveModal([&](QDialog& d) {
        comprobarTeclado(d, "optTutores");
        auto& visualizar = findByName<QPushButton>(d, "BTN_VISUALIZAR");
        // There is nothing to print until a section or the whole school is chosen.
        EXPECT_FALSE(visualizar.isEnabled());
        // A section without students is refused with the branch's word.
        abridoresSecciones().F_SELECCIONAR_SECCIONES.abrir = [](bool, short) { return SeccionElegida{.idSeccion = 2}; };
        dialogos.answer();
        clickButton(d, "BTN_SELECCIONAR");
        EXPECT_FALSE(visualizar.isEnabled());
        // The same opener now returns section 1, which has students, so the choice is taken
        // without a message and the button is enabled.
        abridoresSecciones().F_SELECCIONAR_SECCIONES.abrir = [](bool, short) { return SeccionElegida{.idSeccion = 1}; };
        clickButton(d, "BTN_SELECCIONAR");
        EXPECT_FALSE(findByName<QLineEdit>(d, "TX_SECCION").text().isEmpty());
        EXPECT_TRUE(visualizar.isEnabled());
        // A section is chosen but no report yet, so the click brings a message instead of a
        // preview.
        dialogos.answer();
        clickButton(d, "BTN_VISUALIZAR");
        findByName<QRadioButton>(d, "optTutores").click();
        esperarImpresion(impreso);
        clickButton(d, "BTN_VISUALIZAR");
        // Whole school: no food service, no listing A.
        findByName<QCheckBox>(d, "CHK_TODOS").click();
        // The whole school replaces the single section, whose description is cleared.
        EXPECT_TRUE(findByName<QLineEdit>(d, "TX_SECCION").text().isEmpty());
        findByName<QRadioButton>(d, "optSae").click();
        dialogos.answer();
        clickButton(d, "BTN_VISUALIZAR");
        findByName<QRadioButton>(d, "optListadoA").click();
        dialogos.answer();
        clickButton(d, "BTN_VISUALIZAR");
        return 0;
    });
    ventana.abrir();
    EXPECT_EQ(dialogos.texts(),
              (QStringList{"No hay alumnos inscriptos en la Sección.", "Debe seleccionar el informe que desea crear.",
                           "No hay alumnos con datos sobre el servicio alimentario escolar.",
                           "No hay datos para reportar en el listado A."}));
    ASSERT_GE(impreso.size(), 3);
    // The year is the only formula set, which puts the rendered text at index 2. PÉREZ is the
    // surname of a tutor and of no student, so finding it shows that the tutors were printed.
    EXPECT_EQ(impreso.at(0), "alumnostutores.rpt");
    EXPECT_EQ(impreso.at(1), "0 anioLectivo = '2024'");
    EXPECT_TRUE(impreso.at(2).contains("PÉREZ")) << impreso.at(2).toStdString();
}

TEST_F(Listados, OptionWindowsRunTheChosenListingAndWalkByKeyboard)
{
    // Both windows are handled through their common base OpcionesListado, so one script serves the
    // two.
    for (bool fisica : {true, false}) {
        std::unique_ptr<OpcionesListado> ventana;
        if (fisica)
            ventana = std::make_unique<F_Reportes_CEF>();
        else
            ventana = std::make_unique<F_Reportes_Especial>();
        dialogos.driveModal([&](QDialog& d) {
            comprobarTeclado(d, "Option1");
            // The EGB school has none of these listings: the error reaches the user.
            dialogos.answer();
            clickButton(d, "BTN_VISUALIZAR");
            return 0;
        });
        ventana->abrir();
    }
    // One error box from each of the two windows.
    EXPECT_EQ(dialogos.boxes().size(), 2);
}

// A special-education summary whose tables cannot be built: the window tells why, as the engine
// numbers it, and nothing is previewed.
TEST_F(Listados, ASummaryThatCannotBeBuiltIsToldAndNotPrinted)
{
    // Takes the place of the EGB school from SetUp, so that the special-education listings apply.
    auto e = crearEstablecimiento(ClaseEstablecimiento::Especial);
    e->Clave(QStringLiteral("1001EE0003"));
    asignarEstablecimientoActual(std::move(e));
    // The trigger makes the first insert into L8MATRIZ fail with a known text. Being temporary it
    // exists only on this connection, so the window has to fill its tables through the same one
    // for the failure to happen.
    baseDatos().execute(
        "CREATE TEMP TRIGGER falla BEFORE INSERT ON L8MATRIZ BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    F_Reportes_Especial ventana;
    dialogos.driveModal([&](QDialog& d) {
        findByName<QRadioButton>(d, "Option8").click();
        dialogos.answer();
        clickButton(d, "BTN_VISUALIZAR");
        return 0;
    });
    ventana.abrir();
    // Dropped once the window has closed and before the assertions, since a failing ASSERT would
    // leave the test early and skip it.
    baseDatos().execute("DROP TRIGGER falla");
    ASSERT_EQ(dialogos.boxes().size(), 1);
    EXPECT_EQ(dialogos.boxes()[0].title, kTituloError);
    // The text must be a number, a colon with no blank after it, some wording and then the
    // trigger's own message. "1:disco lleno" would not match, because at least one character has
    // to come before "disco lleno".
    EXPECT_TRUE(QRegularExpression("^\\d+:\\S.*disco lleno$").match(dialogos.boxes()[0].text).hasMatch())
        << dialogos.boxes()[0].text.toStdString();
    // The one modal is the option window itself; a preview would have been the second.
    EXPECT_EQ(dialogos.modals().size(), 1) << "no preview";
}

// A physical-education centre prints its own listing, with the group's description, where it
// used to be told the listing was not available.
TEST_F(Listados, APhysicalEducationCentrePrintsItsOwnListing)
{
    const QString centro = QStringLiteral("1001FC0002");
    baseDatos().execute("INSERT INTO \"MAESTRO ESTABLECIMIENTOS\" (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, NRO_EST, "
                        "NOMBRE) VALUES (?, '1', '001', 'FC', 'F', '0002', 'CEF 2')",
                        {centro});
    // Section 7 belongs to the centre and not to the fixture's school, so the listing of the whole
    // centre covers this group alone.
    baseDatos().execute("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, "
                        "CT_TURNO, CT_SECCION, CT_MODAL, COD_TERMINALIDAD, CODCICLO, COD_LUGAR) "
                        "VALUES (7, 2024, ?, 1, 28, 2801, 'M', 'G1', 4005, 1, 1, 1)",
                        {centro});
    baseDatos().execute("INSERT INTO SECCION_HORARIO (ID_SECCION, CLAVE, ANIO_LECTIVO, IDDIA, CICLOLECT_ACCIONVER) "
                        "VALUES (7, ?, 2024, 1, 1)",
                        {centro});
    // Reuses student 101, who already has two tutors, so the centre's listing has tutor rows
    // without new people being added.
    baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION, "
                        "FECHA_DESDE) VALUES (9, 'DNI', '101', 2024, ?, 7, '2024-03-01')",
                        {centro});
    auto e = crearEstablecimiento(ClaseEstablecimiento::FC);
    e->Clave(centro);
    asignarEstablecimientoActual(std::move(e));

    const QStringList impreso = imprimirTutoresDeTodos();
    // No message at all: the listing was neither refused nor reported as unavailable.
    EXPECT_TRUE(dialogos.boxes().isEmpty()) << dialogos.texts().join(" | ").toStdString();
    ASSERT_GE(impreso.size(), 3);
    EXPECT_EQ(impreso.at(0), "alumnostutores_cef.rpt");
    EXPECT_TRUE(impreso.at(2).contains("PÉREZ")) << impreso.at(2).toStdString();
    // GIMNASIA appears in none of the rows inserted here, so it is not simply test data coming
    // back.
    EXPECT_TRUE(impreso.at(2).contains("GIMNASIA")) << impreso.at(2).toStdString();
}

// Sections that share a letter are printed apart: 1º A in the morning and in the afternoon and
// 2º A each under their own heading, each with its own students.
TEST_F(Listados, TheTutorsListingGroupsEachSectionByItsWholeIdentity)
{
    // Together with section 1 of the fixture there are now three sections "A": 1º in the morning,
    // 1º in the afternoon (id 3) and 2º in the morning (id 4). Grouping by the letter alone would
    // run them together.
    for (const auto& [id, anio, turno] : {std::tuple{3, 1, "T"}, std::tuple{4, 2, "M"}})
        baseDatos().execute("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, "
                            "CT_TURNO, CT_SECCION, CT_TIPO_SE, COD_LUGAR) VALUES (?, 2024, ?, 1, 6, ?, ?, 'A', 'I', 1)",
                            {id, kClave, anio, QString::fromLatin1(turno)});
    // ÁVILA joins GÓMEZ and PEÑA in section 1, while DÍAZ and ARCE are alone in theirs, so a
    // student under the wrong heading is noticed.
    for (const auto& [id, doc, apellido, seccion] :
         {std::tuple{3, "103", "DÍAZ", 3}, std::tuple{4, "104", "ARCE", 4}, std::tuple{5, "105", "ÁVILA", 1}}) {
        baseDatos().execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO, FECHA_NAC) "
                            "VALUES ('DNI', ?, ?, 'EVA', 'F', '2015-03-10')",
                            {QString::fromLatin1(doc), QString::fromUtf8(apellido)});
        baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, "
                            "ID_SECCION, FECHA_DESDE) VALUES (?, 'DNI', ?, 2024, ?, ?, '2024-03-01')",
                            {id, QString::fromLatin1(doc), kClave, seccion});
    }
    const QStringList impreso = imprimirTutoresDeTodos();
    ASSERT_GE(impreso.size(), 3);
    // Each heading, then the first word of each row under it, in the order printed.
    QStringList leido;
    for (const QString& linea : impreso.at(2).split('\n')) {
        // A heading carries the shift. section(" - ", 1) drops what stands before the first
        // separator and keeps the rest, later separators included, which leaves "1º AÑO A - Turno:
        // MAÑANA".
        if (linea.contains("Turno:"))
            leido << linea.section(" - ", 1).trimmed();
        else
            for (const char* apellido : {"ÁVILA", "ARCE", "DÍAZ", "GÓMEZ", "PEÑA"})
                if (linea.startsWith(QString::fromUtf8(apellido) + ' '))
                    leido << QString::fromUtf8(apellido);
    }
    // GÓMEZ has two tutors and so may take two rows. Only the first appearance of a text is kept,
    // which works here because no surname is in two sections.
    leido.removeDuplicates();
    // ÁVILA comes before GÓMEZ, so the accent does not send it to the end. Section "B" has no
    // students and gets no heading.
    EXPECT_EQ(leido, (QStringList{"1º AÑO A - Turno: MAÑANA", "ÁVILA", "GÓMEZ", "PEÑA", "1º AÑO A - Turno: TARDE", "DÍAZ",
                                  "2º AÑO A - Turno: MAÑANA", "ARCE"}))
        << impreso.at(2).toStdString();
}

// The whole school's tutors listing is filled section after section: its work table holds the
// rows, in the order, of the member's one statement, sections given in any order of their
// inscriptions; an inscription outside any section still gets its row.
TEST_F(Listados, TheWholeSchoolsTutorsTableHoldsTheRowsOfItsOneStatement)
{
    baseDatos().execute("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, "
                        "CT_TURNO, CT_SECCION, CT_TIPO_SE, COD_LUGAR) VALUES (3, 2024, ?, 1, 6, 2, 'M', 'A', 'I', 1)",
                        {kClave});
    // The inscriptions go to sections 3, 1, 2 and none, so filling the table in inscription order
    // would differ from going section by section. The 0 given for SOSA is stored as a null
    // ID_SECCION.
    for (const auto& [id, doc, apellido, seccion] :
         {std::tuple{3, "103", "DÍAZ", 3}, std::tuple{4, "104", "ARCE", 1}, std::tuple{5, "105", "ÁVILA", 2},
          std::tuple{6, "106", "SOSA", 0}}) {
        baseDatos().execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO, FECHA_NAC) "
                            "VALUES ('DNI', ?, ?, 'EVA', 'F', '2015-03-10')",
                            {QString::fromLatin1(doc), QString::fromUtf8(apellido)});
        baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, "
                            "ID_SECCION, FECHA_DESDE) VALUES (?, 'DNI', ?, 2024, ?, ?, '2024-03-01')",
                            {id, QString::fromLatin1(doc), kClave,
                             seccion ? QVariant(seccion) : QVariant::fromValue(nullptr)});
    }
    baseDatos().execute("INSERT INTO TUTOR (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE) VALUES ('DNI', '203', 'DÍAZ', 'JUAN')");
    // One tutor shared by two students in different sections: each of them must get a row with
    // him.
    for (const char* alumno : {"103", "104"})
        baseDatos().execute("INSERT INTO TUTOR_ALUMNO (TIPO_DOC_ALU, NRO_DOC_ALU, TIPO_DOC_TUT, NRO_DOC_TUT) "
                            "VALUES ('DNI', ?, 'DNI', '203')",
                            {QString::fromLatin1(alumno)});
    // Each row as one text, its values in column order.
    const auto filasDe = [](const QString& select, const db::Params& params) {
        QStringList filas;
        baseDatos().forEachRow(select, params, [&](const QVector<QVariant>& fila) {
            QStringList valores;
            // Nulls are written as "-", so a null and an empty text do not compare as equal.
            for (const QVariant& v : fila)
                valores << (v.isNull() ? QStringLiteral("-") : v.toString());
            filas << valores.join('|');
        });
        return filas;
    };
    const auto deUnaSentencia = [&] {
        // -1 asks for the whole school. The statement creates the work table from a SELECT, so
        // cutting after the first " AS ", four characters long, leaves the bare SELECT. It can
        // then be run for its rows alone, with the same parameters.
        const ConsultaSql todas = establecimientoActual().alumnoTutores(-1);
        return filasDe(todas.sql.mid(todas.sql.indexOf(" AS ") + 4), todas.params);
    };

    // Without the student outside any section, and with him.
    for (bool sinSeccion : {false, true}) {
        // Inscription 6 is SOSA's. Moving it to 2023 takes it out of the working year without
        // deleting it, and the second pass brings it back.
        if (!sinSeccion)
            baseDatos().execute("UPDATE INSCRIPCIONES SET ANIO_LECTIVO = 2023 WHERE ID_INSCRIPCION = 6");
        else
            baseDatos().execute("UPDATE INSCRIPCIONES SET ANIO_LECTIVO = 2024 WHERE ID_INSCRIPCION = 6");
        const QStringList esperadas = deUnaSentencia();
        // GÓMEZ gives two rows, one for each tutor, and PEÑA, DÍAZ, ARCE and ÁVILA one each: 6.
        // SOSA, without tutor or section, makes 7.
        ASSERT_EQ(esperadas.size(), sinSeccion ? 7 : 6);
        const QStringList impreso = imprimirTutoresDeTodos();
        ASSERT_GE(impreso.size(), 3);
        // rowid gives the order in which the rows went in, so this compares the filling order as
        // well as the contents.
        EXPECT_EQ(filasDe("SELECT * FROM REPORTE_DATOS_ALUMNOS ORDER BY rowid", {}), esperadas);
        // SOSA must be printed in the pass that includes him and be absent from the other.
        EXPECT_EQ(impreso.at(2).contains("SOSA"), sinSeccion) << impreso.at(2).toStdString();
    }
}

// A whole-school listing filled section after section checks, in the sections after the first,
// the columns its text computes: a value longer than its column there refuses the listing and
// leaves none of its rows.
TEST_F(Listados, ASectionsComputedValueThatDoesNotFitRefusesTheWholeListing)
{
    // Gives section 2 a student. Without one it would compute no value, and the oversized text
    // would never come up.
    baseDatos().execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO, FECHA_NAC) "
                        "VALUES ('DNI', '103', 'ROSSI', 'EVA', 'F', '2015-03-10')");
    baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION, "
                        "FECHA_DESDE) VALUES (3, 'DNI', '103', 2024, ?, 2, '2024-03-01')",
                        {kClave});
    const QString tabla = QStringLiteral("REPORTE_DATOS_ALUMNOS");
    // Section 1 computes 5 characters, section 2 as many as `largo`.
    const auto consulta = [&](int largo) {
        // The inner function copies largo and the table name, because it is called after the outer
        // one has returned and its parameter is gone.
        return [=](qint32 seccion) {
            // printf makes 300 zeros and substr cuts them: 5 characters for section 1, largo for
            // the others. The parameters follow the order of the question marks, first the length
            // and then the key.
            ConsultaSql c{"CREATE TABLE " + tabla + " AS SELECT ALUMNO.APELLIDOS, "
                                                    "substr(printf('%0300d', 0), 1, iif(INSCRIPCIONES.ID_SECCION = 1, 5, ?)) "
                                                    "AS RELLENO FROM INSCRIPCIONES CROSS JOIN ALUMNO ON "
                                                    "ALUMNO.TIPO_DOC = INSCRIPCIONES.TIPO_DOC AND "
                                                    "ALUMNO.NRO_DOC = INSCRIPCIONES.NRO_DOC WHERE INSCRIPCIONES.CLAVE = ? "
                                                    "AND INSCRIPCIONES.ANIO_LECTIVO = 2024",
                          {largo, kClave}};
            // The section's condition goes at the end of the text, so its value is also appended
            // last. With -1 there is no condition and the statement covers the whole school.
            if (seccion != -1) {
                c.sql += " AND INSCRIPCIONES.ID_SECCION = ?";
                c.params.positional << seccion;
            }
            return c;
        };
    };
    // At exactly 255 characters the value still fits, and the three inscriptions, two in section 1
    // and one in section 2, all get their rows.
    rehacerTablaListadoPorSecciones(tabla, consulta(255), kClave, 2024);
    EXPECT_EQ(contarRegistros(tabla), 3);
    try {
        // One character more, and only in section 2. The 5 characters of section 1 pass, so
        // checking the first section alone would not notice it.
        rehacerTablaListadoPorSecciones(tabla, consulta(256), kClave, 2024);
        // Reached only when nothing was thrown; without it a listing accepted by mistake would go
        // unreported at this point.
        ADD_FAILURE() << "a value of 256 characters went into a column of 255";
    } catch (const db::DbError& e) {
        // The refusal is recognised by its number, which does not depend on the wording; the text
        // is shown only if the number differs.
        EXPECT_EQ(e.number(), 3163) << e.text().toStdString();
    }
    // The table can still be counted but is empty. The two rows of section 1, which did fit, are
    // not left behind, and neither are the three from the earlier filling.
    EXPECT_EQ(contarRegistros(tabla), 0);
}
