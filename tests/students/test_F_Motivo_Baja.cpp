/*
 * Runs the withdrawal window of an inscription through scripted dialogs and then compares the rows
 * left in the database. A test queues the answers for the message boxes in dialogos, hands
 * driveModal the script that will work the window, and only then calls abrir, which runs that
 * script while the window is open. The expectations after abrir check the texts of the boxes, the
 * INSCRIPCIONES row and the ESTADO_INSCRIPCION rows. Answers are consumed in order, so an extra or
 * a missing message box shifts the ones that follow.
 */
#include "EscuelaConAlumnos.h"

#include "abridores/AbridoresSesion.h"
#include "abridores/AbridoresAlumnos.h"
#include "core/CambiosVentana.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MaskedDateEdit.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using BajaAlumno = EscuelaConAlumnos;

// Inscription 1 (D'ANGELO) holds entry state 53 since 01/03/2024.
void estadoInicial()
{
    // No end date is given, so the state stays open; the withdrawal is then expected to close it.
    baseDatos().execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE) "
                        "VALUES (1, 53, '2024-03-01')");
}

// The values come back in the order of the SELECT, and the tests rely on those positions: mid(0,
// 2) is TIPO_BAJA and MOTIVO, mid(0, 4) ends at FECHA_HASTA. The id has to exist, since the row is
// read without testing for the end.
QStringList inscripcion(int id)
{
    db::Recordset rs = baseDatos().openRecordset(
        "SELECT TIPO_BAJA, MOTIVO, OTRA_CAUSA, FECHA_HASTA, FECHA_BAJA, ESC_DESTINO, DESTINO, idDestino, "
        "idDestinoAmbito FROM INSCRIPCIONES WHERE ID_INSCRIPCION = ?",
        {id});
    QStringList valores;
    for (int i = 0; i < rs.fieldCount(); ++i)
        valores << rs.value(i).toString();
    return valores;
}

// One line per state: id, start and end separated by blanks. An open state has no end and so keeps
// a trailing blank, as in "98 2025-04-30 ". Ordering by date and then id puts 53 before 98 when
// both begin on the same day.
QStringList estados(int id)
{
    QStringList filas;
    for (db::Recordset rs = baseDatos().openRecordset(
             "SELECT ID_ESTADO, FECHA_ESTADO_DESDE, FECHA_ESTADO_HASTA FROM ESTADO_INSCRIPCION "
             "WHERE ID_INSCRIPCION = ? ORDER BY FECHA_ESTADO_DESDE, ID_ESTADO",
             {id});
         !rs.eof(); rs.moveNext())
        filas << rs.value(0).toString() + " " + rs.value(1).toString() + " " + rs.value(2).toString();
    return filas;
}

// click() runs the button's signals as a user's click does, and has no effect on a disabled
// button.
void elegir(QDialog& d, const char* opcion)
{
    findByName<QRadioButton>(d, opcion).click();
}

// setText replaces the whole content and emits textChanged but not textEdited. It also writes into
// a disabled box, so it proves nothing about whether a user could type there.
void escribir(QDialog& d, const char* caja, const QString& texto)
{
    findByName<QLineEdit>(d, caja).setText(texto);
}

void motivo(QDialog& d, const char* combo, const QString& texto)
{
    auto& c = findByName<QComboBox>(d, combo);
    c.setCurrentIndex(c.findText(texto));
    // findText gives -1 for a reason that is not in the list. The assertion leaves only this
    // function, so the calling script goes on after the failure is reported.
    ASSERT_GE(c.currentIndex(), 0) << texto.toStdString();
}

}  // namespace

TEST_F(BajaAlumno, DropOutChecksTheDateAgainstTheLimitAndRecordsState98Once)
{
    estadoInicial();
    // Six refusals and the final success make seven boxes. Closing after the save must not ask
    // anything, because no answer is left for it.
    dialogos.answer(7, ui::MessageResult::Ok);
    dialogos.driveModal([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), tituloPrograma());
        EXPECT_EQ(findByName<QLineEdit>(d, "TX_Nombre_y_Apellido").text(), "D'ANGELO, MARÍA");
        EXPECT_EQ(findByName<QLineEdit>(d, "MSKED_F_INSC_A").text(), "01/03/2024");
        // isVisibleTo asks about the frame relative to the dialog, so the result does not depend
        // on the dialog itself being on screen.
        EXPECT_FALSE(findByName<QWidget>(d, "FrameAbandono").isVisibleTo(&d));
        elegir(d, "OPT_sector_1");
        EXPECT_TRUE(findByName<QWidget>(d, "FrameAbandono").isVisibleTo(&d));
        EXPECT_FALSE(findByName<QWidget>(d, "FrameCambio").isVisibleTo(&d));
        comprobarTeclado(d, "OPT_sector_0");
        clickButton(d, "btnGuadarAbandono");                      // empty date
        escribir(d, "MSKED_Fecha_Abandono", "31/02/2024");
        clickButton(d, "btnGuadarAbandono");                      // invalid
        // One day past the limit: for an inscription of 01/03/2024 the last accepted day is
        // 30/04/2025. That very day is typed further down and gets through the date checks, so the
        // next refusal is about the reason.
        escribir(d, "MSKED_Fecha_Abandono", "01/05/2025");
        clickButton(d, "btnGuadarAbandono");                      // after 30/04 of the next year
        escribir(d, "MSKED_Fecha_Abandono", "28/02/2024");
        clickButton(d, "btnGuadarAbandono");                      // before the inscription
        escribir(d, "MSKED_Fecha_Abandono", "30/04/2025");
        clickButton(d, "btnGuadarAbandono");                      // no reason
        motivo(d, "DBCMotivoAbandono", "OTRA CAUSA");
        EXPECT_TRUE(findByName<QLineEdit>(d, "TX_OTRA_CAUSA").isVisibleTo(&d));
        clickButton(d, "btnGuadarAbandono");                      // other cause empty
        escribir(d, "TX_OTRA_CAUSA", "viaje");
        clickButton(d, "btnGuadarAbandono");
        // Once saved, the button is disabled and the other two kinds of withdrawal are locked,
        // which keeps a second withdrawal from being recorded from the same window.
        EXPECT_FALSE(findByName<QPushButton>(d, "btnGuadarAbandono").isEnabled());
        EXPECT_FALSE(findByName<QRadioButton>(d, "OPT_sector_0").isEnabled());
        EXPECT_FALSE(findByName<QRadioButton>(d, "OPT_sector_2").isEnabled());
        EXPECT_TRUE(findByName<QRadioButton>(d, "OPT_sector_1").isEnabled());
        clickButton(d, "BTN_Salir");
        return 0;
    });
    abridoresAlumnos().F_Motivo_Baja.abrir(1, "D'ANGELO, MARÍA");
    EXPECT_EQ(dialogos.texts(),
              (QStringList{"Debe ingresar la fecha de baja.", "Fecha de baja no válida.",
                           "Verifique la fecha de baja, no puede ser posterior al: 30/04/2025",
                           "La fecha de baja no puede ser anterior a la fecha de inscripción del alumno",
                           "Debe seleccionar un motivo de baja",
                           "Debe ingresar un motivo de baja si seleccionó el motivo 'OTRA CAUSA'",
                           "El alumno se dió de baja con éxito"}));
    // The typed "viaje" is stored in capitals, and the one date goes to both FECHA_HASTA and
    // FECHA_BAJA. The destination columns stay empty.
    EXPECT_EQ(inscripcion(1), (QStringList{"ABANDONO", "OTRA CAUSA", "VIAJE", "2025-04-30", "2025-04-30", "", "",
                                           "", ""}));
    // State 53 ends on the day 98 begins, and 98 appears a single time although the button was
    // clicked seven times.
    EXPECT_EQ(estados(1), (QStringList{"53 2024-03-01 2025-04-30", "98 2025-04-30 "}));
}

// Before a reason is chosen the window already names the student, and it opens wide enough
// for a long school name and a long student name.
TEST_F(BajaAlumno, OpensNamingTheStudentWithTheWholeSchoolName)
{
    baseDatos().execute("UPDATE [MAESTRO ESTABLECIMIENTOS] SET NOMBRE = ? WHERE CLAVE = ?",
                        {"ESCUELA DE EDUCACIÓN PRIMARIA N° 2 D. F. SARMIENTO", kClave});
    const QString alumno = "D'ANGELO DE LA SANTÍSIMA TRINIDAD, MARÍA DE LOS ÁNGELES";
    dialogos.driveModal([&](QDialog& d) {
        const auto& nombre = findByName<QLineEdit>(d, "TX_ALUMNO");
        EXPECT_TRUE(nombre.isVisible());
        EXPECT_EQ(nombre.text(), alumno);
        for (const char* caja : {"TX_NOM_ESC", "TX_ALUMNO"}) {
            const auto& c = findByName<QLineEdit>(d, caja);
            // The width is measured with the box's own font, so the check holds whatever font the
            // platform gives it. The dialog's upper bound below keeps the window from growing
            // without limit to satisfy this.
            EXPECT_GE(c.width(), c.fontMetrics().horizontalAdvance(c.text()) + 8) << caja << " cuts " << c.text().toStdString();
        }
        EXPECT_LE(d.width(), 1024);
        return 0;
    });
    abridoresAlumnos().F_Motivo_Baja.abrir(1, alumno);
}

TEST_F(BajaAlumno, ChangeOfSchoolStoresTheDestinationOfEachKind)
{
    // One kind of destination: the radio button to choose, the step that fills in its data, and
    // the row expected afterwards. "@prov" and "@pais" stand for the combo's text, known only once
    // the window is open.
    struct Caso {
        const char* destino;
        std::function<void(QDialog&)> completar;
        QStringList esperado;
    };
    // The last two expected values are idDestino, which is 1, 2 or 3 by kind, and idDestinoAmbito,
    // which here equals the index chosen in the combo, or 0 for another country. The town is typed
    // as " villa elisa " to show that it is trimmed and put in capitals.
    const Caso casos[] = {
        {"OPT_A_ESTA_PROVINCIA",
         [](QDialog& d) {
             escribir(d, "TX_Cambia_a_localidad", " villa elisa ");
             findByName<QComboBox>(d, "CB_destinoAmbitoLoc").setCurrentIndex(2);
         },
         {"CAMBIO", "CAMBIO DE DOMICILIO", "", "2024-06-10", "2024-06-10", "", "VILLA ELISA", "1", "2"}},
        {"OPT_A_OTRA_PROVINCIA",
         [](QDialog& d) {
             auto& c = findByName<QComboBox>(d, "CB_Cambia_a_provincia");
             c.setCurrentIndex(0);
             findByName<QComboBox>(d, "CB_destinoAmbitoPcia").setCurrentIndex(1);
         },
         {"CAMBIO", "CAMBIO DE DOMICILIO", "", "2024-06-10", "2024-06-10", "", "@prov", "2", "1"}},
        {"OPT_A_OTRO_PAIS", [](QDialog& d) { findByName<QComboBox>(d, "CB_Cambia_a_pais").setCurrentIndex(0); },
         {"CAMBIO", "CAMBIO DE DOMICILIO", "", "2024-06-10", "2024-06-10", "", "@pais", "3", "0"}},
    };
    // Each case takes the next inscription, 1 to 3, because a withdrawn one is no longer open and
    // would be refused.
    int id = 1;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.destino);
        // Declared outside the script because the combos can be read only while the window exists,
        // whereas the text is needed after abrir returns.
        QString elegido;
        dialogos.answer(2, ui::MessageResult::Ok);
        dialogos.driveModal([&](QDialog& d) {
            elegir(d, "OPT_sector_0");
            EXPECT_TRUE(findByName<QWidget>(d, "MSKED_F_INSCRIPCION").isVisibleTo(&d));
            escribir(d, "MSKED_Fecha_Cambio", "10/06/2024");
            motivo(d, "DBCMotivoCambio", "CAMBIO DE DOMICILIO");
            elegir(d, caso.destino);
            clickButton(d, "btnGuardarCambio");  // destination missing
            caso.completar(d);
            // For a town in this province the country's text is picked up too, but its expected
            // row has no placeholder, so it goes unused.
            elegido = QString(caso.destino) == "OPT_A_OTRA_PROVINCIA"
                          ? findByName<QComboBox>(d, "CB_Cambia_a_provincia").currentText()
                          : findByName<QComboBox>(d, "CB_Cambia_a_pais").currentText();
            clickButton(d, "btnGuardarCambio");
            clickButton(d, "BTN_Salir");
            return 0;
        });
        abridoresAlumnos().F_Motivo_Baja.abrir(id, "ALUMNO");
        QStringList esperado = caso.esperado;
        esperado.replaceInStrings("@prov", elegido).replaceInStrings("@pais", elegido);
        EXPECT_EQ(inscripcion(id), esperado);
        // estadoInicial is not called here, so there is no earlier state to close and 98 is the
        // only row.
        EXPECT_EQ(estados(id), QStringList{"98 2024-06-10 "});
        ++id;
    }
    EXPECT_EQ(dialogos.texts().mid(0, 1),
              QStringList{"Debe seleccionar el Establecimiento o ingresar la Localidad a la que se cambia el alumno"});
    EXPECT_TRUE(dialogos.texts().contains("Debe ingresar el nombre de la provincia a la que se cambia el alumno"));
    EXPECT_TRUE(dialogos.texts().contains("Debe ingresar el nombre del país al que se cambia el alumno"));
}

TEST_F(BajaAlumno, ChangeToAChosenSchoolStoresItsKeyAndADataEntryErrorRecords97)
{
    // Replaces the school search with a function that returns a key at once, so no second window
    // has to be driven.
    abridoresSesion().frm_buscar.abrir = [] { return QString("1001PP0099"); };
    // One answer for the success of each withdrawal: the change of school, then the data entry
    // error in the second window.
    dialogos.answer(2, ui::MessageResult::Ok);
    dialogos.driveModal([&](QDialog& d) {
        elegir(d, "OPT_sector_0");
        escribir(d, "MSKED_Fecha_Cambio", "10/06/2024");
        motivo(d, "DBCMotivoCambio", "CAMBIO DE DOMICILIO");
        clickButton(d, "BTN_buscar_establ");
        EXPECT_EQ(findByName<QLineEdit>(d, "TX_Cambia_a_Establecimiento").text(), "ESCUELA N° 2 PEÑA");
        clickButton(d, "btnGuardarCambio");
        clickButton(d, "BTN_Salir");
        return 0;
    });
    abridoresAlumnos().F_Motivo_Baja.abrir(1, "D'ANGELO, MARÍA");
    // The box shows the school's name but the row keeps its key in ESC_DESTINO, with DESTINO
    // empty. The ninth column, idDestinoAmbito, is left out of the comparison.
    EXPECT_EQ(inscripcion(1).mid(0, 8), (QStringList{"CAMBIO", "CAMBIO DE DOMICILIO", "", "2024-06-10", "2024-06-10",
                                                     "1001PP0099", "", "1"}));

    dialogos.driveModal([&](QDialog& d) {
        elegir(d, "OPT_sector_2");
        escribir(d, "MSKED_Fecha_Error", "02/03/2024");
        escribir(d, "txt_comentarioError", "  cargado dos veces ");
        clickButton(d, "btnGuardar_Error");
        clickButton(d, "BTN_Salir");
        return 0;
    });
    abridoresAlumnos().F_Motivo_Baja.abrir(2, "PEÑA, JUAN");
    // The comment is stored in MOTIVO, trimmed but with its case kept, unlike the free text of a
    // drop-out.
    EXPECT_EQ(inscripcion(2), (QStringList{"ERROR", "cargado dos veces", "", "2024-03-02", "2024-03-02", "", "", "",
                                           ""}));
    EXPECT_EQ(estados(2), QStringList{"97 2024-03-02 "});
}

TEST_F(BajaAlumno, AnInscriptionThatIsNotOpenIsNotWithdrawn)
{
    // Inscription 4 (PÉREZ) is closed; inscription 2 (PEÑA) is closed by another window while this one is open.
    struct Caso {
        int id;
        bool cerrarDespues;
    };
    for (const Caso& caso : {Caso{4, false}, Caso{2, true}}) {
        const QStringList antes = inscripcion(caso.id);
        // The boxes of both cases accumulate in dialogos, so those of this round are found by
        // counting from here.
        const qsizetype vistos = dialogos.boxes().size();
        dialogos.answer(ui::MessageResult::Ok);
        dialogos.driveModal([&](QDialog& d) {
            // Closing the row after the window has opened makes the check at opening time
            // insufficient: the refusal has to come from the save itself.
            if (caso.cerrarDespues)
                baseDatos().execute("UPDATE INSCRIPCIONES SET FECHA_HASTA = '2024-05-01' WHERE ID_INSCRIPCION = 2");
            elegir(d, "OPT_sector_1");
            escribir(d, "MSKED_Fecha_Abandono", "10/06/2024");
            motivo(d, "DBCMotivoAbandono", "OTRA CAUSA");
            escribir(d, "TX_OTRA_CAUSA", "se mudó");
            clickButton(d, "btnGuadarAbandono");
            EXPECT_TRUE(findByName<QPushButton>(d, "btnGuadarAbandono").isEnabled());
            // What was typed is not saved: closing asks, and No leaves it.
            dialogos.answer(ui::MessageResult::No);
            clickButton(d, "BTN_Salir");
            return 0;
        });
        abridoresAlumnos().F_Motivo_Baja.abrir(caso.id, "ALUMNO");
        // The refusal and the question on closing, nothing else. It is an assertion because the
        // next lines index into the list.
        ASSERT_EQ(dialogos.boxes().size(), vistos + 2) << caso.id;
        EXPECT_EQ(dialogos.boxes().at(vistos).icon, ui::MessageIcon::Critical);
        EXPECT_EQ(dialogos.texts().at(vistos), "3021: La inscripción del alumno no está abierta: no se registró la baja.");
        EXPECT_EQ(dialogos.texts().last(), kPreguntaGuardarAlCerrar);
        // Only the kind and the reason are compared, since the test itself changes FECHA_HASTA in
        // the second case.
        EXPECT_EQ(inscripcion(caso.id).mid(0, 2), antes.mid(0, 2)) << caso.id;
        EXPECT_EQ(estados(caso.id), QStringList()) << caso.id;
        // A refused withdrawal must not leave a state row under inscription 0 either.
        EXPECT_EQ(estados(0), QStringList());
    }
}

TEST_F(BajaAlumno, ClosingOverAWithdrawalNotSavedAsksAndASavedOneLocksItsBoxes)
{
    estadoInicial();
    const QString pregunta = kPreguntaGuardarAlCerrar;
    dialogos.driveModal([&](QDialog& d) {
        elegir(d, "OPT_sector_1");
        escribir(d, "MSKED_Fecha_Abandono", "10/06/2024");
        // Sí, but the reason is missing: the refusal, and the window stays with the date typed.
        dialogos.answer(ui::MessageResult::Yes);
        // This answers the refusal that follows the Yes. Both answers must be queued before the
        // key is pressed, because the boxes appear during that call.
        dialogos.answer();
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        motivo(d, "DBCMotivoAbandono", "OTRA CAUSA");
        escribir(d, "TX_OTRA_CAUSA", "viaje");
        dialogos.answer(ui::MessageResult::Yes);
        dialogos.answer();
        clickButton(d, "BTN_Salir");
        // With the data complete, Yes saves and then closes, without a second click on the exit
        // button.
        EXPECT_FALSE(d.isVisible());
        return 0;
    });
    abridoresAlumnos().F_Motivo_Baja.abrir(1, "D'ANGELO, MARÍA");
    EXPECT_EQ(dialogos.texts(), (QStringList{pregunta, "Debe seleccionar un motivo de baja", pregunta,
                                             "El alumno se dió de baja con éxito"}));
    EXPECT_EQ(inscripcion(1).mid(0, 4), (QStringList{"ABANDONO", "OTRA CAUSA", "VIAJE", "2024-06-10"}));

    // Saved, the withdrawal's boxes take no more typing, and closing asks nothing.
    baseDatos().execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE) "
                        "VALUES (2, 53, '2024-03-01')");
    // A single answer, for the success message; a question on closing would find none waiting.
    dialogos.answer();
    dialogos.driveModal([&](QDialog& d) {
        elegir(d, "OPT_sector_2");
        escribir(d, "MSKED_Fecha_Error", "10/06/2024");
        // The comment box is left empty, so this also shows that an error withdrawal can be saved
        // without one.
        clickButton(d, "btnGuardar_Error");
        EXPECT_FALSE(findByName<QWidget>(d, "MSKED_Fecha_Error").isEnabled());
        EXPECT_FALSE(findByName<QWidget>(d, "txt_comentarioError").isEnabled());
        clickButton(d, "BTN_Salir");
        EXPECT_FALSE(d.isVisible());
        return 0;
    });
    abridoresAlumnos().F_Motivo_Baja.abrir(2, "PEÑA, JUAN");
    EXPECT_EQ(dialogos.texts().last(), "El alumno se dió de baja con éxito");
}
