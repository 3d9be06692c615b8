/*
 * Drives the student file through its own widgets and checks two results: the messages said and
 * the rows left in the database. The file runs as a modal dialog, so a test first sets up rows,
 * the current school and the queue of answers to the message boxes, then calls agregar, modificar
 * or agregarAlumno, and its lambda acts while the dialog is open. Checks on widgets sit inside the
 * lambda; checks on texts and tables follow once the dialog is gone. The answers are used in the
 * order they were queued, so that order has to match the order of the boxes. One test skips the
 * dialog and calls admitirAlumno directly, to see the failure reach its caller.
 */
#include "FichaDePrueba.h"

#include "abridores/AbridoresAlumnos.h"
#include "abridores/AbridoresSecciones.h"
#include "core/CambiosVentana.h"
#include "core/ModuleMensajes.h"
#include "core/ValidacionesPersona.h"
#include "data/Mdb.h"
#include "establishment/EstablecimientoActual.h"
#include "students/FichaAlumnoGuardado.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MaskedDateEdit.h"
#include "students/TextosAlumno.h"
#include "support/CajasQueTomanFoco.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

using C = ClaseEstablecimiento;
using ui::MessageResult;
using Ficha = FichaDePrueba;

// isVisibleTo tells whether the widget would show if the dialog did, so a hidden parent frame
// counts as hidden while the state of the dialog's own window does not matter.
bool visible(QDialog& v, const char* nombre)
{
    return findByName<QWidget>(v, nombre).isVisibleTo(&v);
}

// A new student of the EGB school: "D'ANGELO PEÑA" "ÁLVAREZ", DNI 55123456, born 10/03/2018,
// inscribed on 04/03/2024 with the first entry condition, two siblings (one in the school), 3 km,
// four people at home, 10-50 books, Sala de 5 "Si", school support unanswered.
void completarAlumnoNuevo(QDialog& v)
{
    // The save button stays disabled until a document is accepted, so a test can save only after
    // this line.
    escribirDocumento(v, "DNI", "55123456");
    completarDatos(v, "D'ANGELO PEÑA", "ÁLVAREZ", "Masculino", "10/03/2018", "04/03/2024");
    elegir(v, "DBCCondicion", 0);
    findByName<QLineEdit>(v, "TX_cant_hnos").setText("2");
    findByName<QLineEdit>(v, "TX_hnos_en_estab").setText("1");
    findByName<QLineEdit>(v, "TX_distancia_escuela").setText("3");
    findByName<QLineEdit>(v, "TX_PersonasHogar").setText("4");
    elegir(v, "CBLibros", 3);
    elegir(v, "CB_AL_SALA5", 1);
}

// A student "ÑANDÚ" born 20/01/2018 with a temporary inscription of 2024 in the school `clave`
// (level 6, first year, morning shift) since 20/02/2024.
void alumnoTransitorio(const char* nro, const char* nombre, const QString& clave, const QVariant& hermanos)
{
    // `hermanos` is a QVariant so that a null one leaves CANT_HNOS as NULL, an unknown number and
    // not 0; the special education test passes it so.
    baseDatos().execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO, FECHA_NAC, NACIONALIDAD, "
                        "CANT_HNOS) VALUES ('DNI', ?, 'ÑANDÚ', ?, 'F', '2018-01-20', 'ARGENTINA', ?)",
                        {QString(nro), QString(nombre), hermanos});
    // The document and the date repeat what inscribirDefinitivo hands to agregarAlumno; the two
    // have to stay equal for the file to stand for this row.
    baseDatos().execute("INSERT INTO INSCRIPCIONES_TRANSITORIAS (TIPO_DOC, NRO_DOC, CLAVE, ANIO_LECTIVO, CT_TIPO_ED, "
                        "CT_NIVEL, CT_TURNO, CT_MODAL, COD_TERMINALIDAD, CT_ANO_ES, FECHA_DESDE) VALUES ('DNI', ?, ?, "
                        "2024, 1, 6, 'M', 0, 0, 1, '2024-02-20')",
                        {QString(nro), clave});
}

// Opens the student file on the temporary inscription of `nro` (as the section's "I&nscribir
// Definitivo" does), lets `antes` look at it, chooses the first entry condition and saves: the
// admission is said and the temporary inscription is gone.
void inscribirDefinitivo(ScriptedDialogService& dialogos, const char* nro, const char* hermanos,
                         const std::function<void(QDialog&)>& antes)
{
    // The answer to the admission message is queued before anything opens, as the call to
    // agregarAlumno does not come back until the dialog is done.
    dialogos.answer();
    // This only registers the steps: they run when agregarAlumno below opens the file. `antes` is
    // captured by reference, which holds because that call is made before this function returns.
    dialogos.driveModal([&](QDialog& v) {
        antes(v);
        elegir(v, "DBCCondicion", 0);
        // Each way in has its own save button: this one for a temporary inscription,
        // btnGuardarAgregarAlumnoInscripcion for a new student, btnGuardarAgregarInscripcion for a
        // known student and btnGuardarModificarAlumnoInscripcion for an inscription already made.
        clickButton(v, "btnGuardarAgregarInscripcionTransitoria");
        return 0;
    });
    establecimientoActual().agregarAlumno(1, "DNI", nro, hermanos, "2024-02-20");
    EXPECT_EQ(dialogos.texts(), QStringList{kAlumnoAgregado});
    // The count takes the whole table, so this helper suits a test that puts in a single temporary
    // inscription; another student's row would make it fail.
    EXPECT_EQ(baseDatos().scalar("SELECT count(*) FROM INSCRIPCIONES_TRANSITORIAS").toInt(), 0);
}

}  // namespace

// Follows one new student from the typed boxes to five tables: ALUMNO, DOCUMENTACION_ALUM,
// OTROS_DATOS_ALUM, INSCRIPCIONES and ESTADO_INSCRIPCION.
TEST_F(Ficha, AnAdmissionWritesTheStudentAndHisInscriptionInOneGo)
{
    dialogos.answer();  // kAlumnoAgregado
    agregar([](QDialog& v) {
        comprobarTeclado(v, "CB_TIPODOC");
        EXPECT_EQ(findByName<QLineEdit>(v, "TX_NOM_ESC").text(), "ESCUELA DE PRUEBA");
        // A school of origin that the search does not find.
        EXPECT_EQ((QStringList{rotuloDe(v, "CB_procedencia"), rotuloDe(v, "TX_otra_procedencia"),
                               rotuloDe(v, "CB_procedenciaAmbito")}),
                  (QStringList{"Ubicación:", "Nombre de la escuela:", "Ámbito:"}));
        EXPECT_FALSE(findByName<QPushButton>(v, "btnGuardarAgregarAlumnoInscripcion").isEnabled())
            << "until the document is accepted";
        EXPECT_EQ(choquesDeMnemonicos(v), QStringList()) << "one \"Guardar\"";
        // The questions shown depend on the branch and the year. Sala de 5 is asked in this first
        // year, while the test of a known student finds it hidden in a second year.
        for (const char* pregunta : {"TX_cant_hnos", "TX_distancia_escuela", "CBLibros", "CB_AL_APOYOESCOLAR",
                                     "CB_AL_SALA5"})
            EXPECT_TRUE(visible(v, pregunta)) << pregunta;
        for (const char* oculto : {"CB_AL_TRABAJA", "CB_lengua_hablada", "Frame_esp", "BTN_SAE", "BTN_CONDICION"})
            EXPECT_FALSE(visible(v, oculto)) << oculto;
        completarAlumnoNuevo(v);
        auto& guardar = findByName<QPushButton>(v, "btnGuardarAgregarAlumnoInscripcion");
        EXPECT_TRUE(guardar.isEnabled());
        clickButton(v, "btnGuardarAgregarAlumnoInscripcion");
        EXPECT_FALSE(guardar.isEnabled()) << "the same student is not saved twice";
    });
    EXPECT_EQ(dialogos.texts(), QStringList{kAlumnoAgregado});
    // The apostrophe of D'ANGELO has to reach the row as typed, without ending the SQL text early.
    // The date typed as 10/03/2018 is stored year first and "Masculino" as M.
    EXPECT_EQ(filas("SELECT TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO, FECHA_NAC, NACIONALIDAD, CANT_HNOS, "
                    "LOCALIDAD FROM ALUMNO WHERE NRO_DOC = '55123456'"),
              QStringList{"TIPO_DOC=DNI|NRO_DOC=55123456|APELLIDOS=D'ANGELO PEÑA|NOMBRES=ÁLVAREZ|SEXO=M|"
                          "FECHA_NAC=2018-03-10|NACIONALIDAD=ARGENTINA|CANT_HNOS=2|LOCALIDAD=VILLA MARÍA"});
    // The file number was left empty and is stored as null, while a check box left unmarked is
    // stored as 0: not known and no are kept apart.
    EXPECT_EQ(filas("SELECT CLAVE, DISTANCIA, LEGAJO, REPITENTE_EN_PROCED, FOTOC_DNI FROM DOCUMENTACION_ALUM "
                    "WHERE NRO_DOC = '55123456'"),
              QStringList{"CLAVE=1001PP0002|DISTANCIA=3|LEGAJO=null|REPITENTE_EN_PROCED=1|FOTOC_DNI=0"});
    // DATO 1 is the books list, 2 the people at home, 6 Sala de 5 and 7 school support. A list
    // stores its position less one: position 3 of the books gives VALOR 2, and position 1 of Sala
    // de 5 gives VALOR 0. The number of people is stored as typed, 4.
    EXPECT_EQ(filas("SELECT DATO, VALOR FROM OTROS_DATOS_ALUM WHERE NRO_DOC = '55123456' ORDER BY DATO"),
              (QStringList{"DATO=1|VALOR=2", "DATO=2|VALOR=4", "DATO=6|VALOR=0", "DATO=7|VALOR=null"}))
        << "only the questions shown; an empty number is not written, an empty list is";
    // 42 is the number a new inscription gets on this test data, and other tests look for their
    // row by it. Siblings at the school belong to the inscription, the total of siblings to the
    // student in ALUMNO.
    EXPECT_EQ(filas("SELECT ID_INSCRIPCION, CLAVE, ID_SECCION, ANIO_LECTIVO, FECHA_DESDE, HNOS_EN_ESC FROM "
                    "INSCRIPCIONES WHERE NRO_DOC = '55123456'"),
              QStringList{"ID_INSCRIPCION=42|CLAVE=1001PP0002|ID_SECCION=1|ANIO_LECTIVO=2024|FECHA_DESDE=2024-03-04|"
                          "HNOS_EN_ESC=1"});
    // The state of the inscription starts on the same day as the inscription itself, 04/03/2024.
    const QStringList estados = filas("SELECT ID_INSCRIPCION, FECHA_ESTADO_DESDE FROM ESTADO_INSCRIPCION "
                                      "WHERE ID_INSCRIPCION = 42");
    EXPECT_EQ(estados, QStringList{"ID_INSCRIPCION=42|FECHA_ESTADO_DESDE=2024-03-04"});
}

// Vocational training asks nothing of a school of origin: the block goes with its captions.
TEST_F(Ficha, AHiddenSchoolOfOriginTakesItsCaptionsAlong)
{
    // The school is changed before the file opens, since the branch decides which controls it
    // shows. No answer is queued because nothing is saved and no box is expected.
    ingresar(C::FP, "1001FF0013");
    agregar([](QDialog& v) {
        // The three names that start with L_ are the captions; a control hidden without its
        // caption would leave a label beside an empty space.
        for (const char* control : {"CB_procedencia", "TX_otra_procedencia", "CB_procedenciaAmbito", "L_UbicacionProced",
                                    "L_NombreProced", "L_AmbitoProced"})
            EXPECT_FALSE(visible(v, control)) << control;
    });
}

// The admission is all or nothing: an error in its final insert has to take back the rows already
// written.
TEST_F(Ficha, AFailureAtTheLastWriteLeavesNothing)
{
    // In SQLite, RAISE(ABORT) undoes just the statement that fired the trigger and leaves the
    // transaction open. The rows of the earlier tables therefore go away only if the save rolls
    // back by itself, which is what the empty tables below prove.
    baseDatos().execute("CREATE TRIGGER falla BEFORE INSERT ON ESTADO_INSCRIPCION "
                        "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    // One failure gives two boxes: first the sentence for the user, then the detail with the
    // database's own text.
    dialogos.answer(2, MessageResult::Ok);
    agregar([](QDialog& v) {
        completarAlumnoNuevo(v);
        clickButton(v, "btnGuardarAgregarAlumnoInscripcion");
        // After a failure the button stays enabled, so the user can try again without typing the
        // data anew; after a success it is disabled.
        EXPECT_TRUE(findByName<QPushButton>(v, "btnGuardarAgregarAlumnoInscripcion").isEnabled())
            << "the window stays as it was";
    });
    ASSERT_EQ(dialogos.texts().size(), 2);
    EXPECT_EQ(dialogos.texts().first(), "No se pudo agregar el alumno y su inscripción");
    EXPECT_TRUE(dialogos.texts().last().contains("disco lleno"));
    for (const char* tabla : {"ALUMNO", "DOCUMENTACION_ALUM", "OTROS_DATOS_ALUM", "INSCRIPCIONES"})
        EXPECT_EQ(filas(QString("SELECT NRO_DOC FROM %1 WHERE NRO_DOC = '55123456'").arg(tabla)), QStringList())
            << tabla;
}

// The number of an undocumented student is the school key, the sex, the surname joined to the
// names, and the birth date as ddmmyyyy: 1001PP0002, F, LI with ANA, 05032009. A repeat gets # and
// a counter.
TEST_F(Ficha, AnUndocumentedStudentGetsTheNextGeneratedNumber)
{
    // The plain number and #1 are both taken, so the new student with the same data has to get #2.
    for (const char* nro : {"1001PP0002_F_LIANA05032009", "1001PP0002_F_LIANA05032009#1"})
        baseDatos().execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO, FECHA_NAC) VALUES "
                            "('INDOCUMENTADO', ?, 'LI', 'ANA', 'F', '2009-03-05')",
                            {QString(nro)});
    dialogos.answer(MessageResult::Yes);  // older than the school age
    dialogos.answer();
    agregar([](QDialog& v) {
        auto& tipos = findByName<QComboBox>(v, "CB_TIPODOC");
        // With this type nothing is typed as a number, so its box is turned off; the number comes
        // from the other data.
        tipos.setCurrentIndex(3);
        EXPECT_FALSE(findByName<QLineEdit>(v, "MSKED_NRO_DOC").isEnabled());
        completarDatos(v, "LI", "ANA", "Femenino", "05/03/2009", "04/03/2024");
        elegir(v, "DBCCondicion", 0);
        clickButton(v, "btnGuardarAgregarAlumnoInscripcion");
    });
    // Born on 05/03/2009, she is still 14 on the inscription date typed, 04/03/2024. The 15 in the
    // message shows that the age is not counted on that date.
    EXPECT_TRUE(dialogos.texts().first().startsWith("El alumno actual tiene 15 años de edad"));
    EXPECT_EQ(dialogos.texts().last(), kAlumnoAgregado);
    EXPECT_EQ(filas("SELECT NRO_DOC FROM INSCRIPCIONES WHERE ID_INSCRIPCION = 42"),
              QStringList{"NRO_DOC=1001PP0002_F_LIANA05032009#2"});
}

// Loads an existing inscription, changes a few boxes and saves. What the test leaves alone has to
// come out of the save as it went in.
TEST_F(Ficha, AKnownStudentIsLoadedAndModifiedKeepingTheHealthFlags)
{
    baseDatos().execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO, FECHA_NAC, NACIONALIDAD, "
                        "LENGUA_HABLADA) VALUES ('DNI', '92000001', 'PEÑA', 'ANA', 'F', '2017-02-01', 'ATLANTE', "
                        "'GUARANÍ')");
    // The two health flags are given different values, 1 and 0, so that a save that resets or
    // swaps them shows in the check below.
    baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION, "
                        "FECHA_DESDE, HNOS_EN_ESC, INF_SALU_COMPL, INF_SALU_ACTU) VALUES (7, 'DNI', '92000001', 2024, "
                        "?, 2, '2024-03-01', 1, 1, 0)",
                        {QString(kClave)});
    baseDatos().execute("INSERT INTO OTROS_DATOS_ALUM (TIPO_DOC, NRO_DOC, DATO, VALOR) VALUES ('DNI', '92000001', 1, 3)");
    baseDatos().execute("INSERT INTO DOCUMENTACION_ALUM (TIPO_DOC, NRO_DOC, CLAVE, LEGAJO, FOTOC_DNI) VALUES "
                        "('DNI', '92000001', ?, 12, 1)",
                        {QString(kClave)});
    dialogos.answer();
    // The last argument is the section, 2, the same as in the inscription inserted above. agregar
    // takes it in the same way, and its calls without one end up in section 1.
    modificar(
        7,
        [](QDialog& v) {
            EXPECT_EQ(findByName<QLineEdit>(v, "TX_APELL_ALUMNO").text(), "PEÑA");
            // The document ties the student to his rows in the other tables, so it is locked once
            // the student is loaded.
            EXPECT_FALSE(findByName<QLineEdit>(v, "MSKED_NRO_DOC").isEnabled());
            // A nationality that is not in the list is shown as the "other" entry with its text in
            // the box beside it. The save puts the two back into one column, checked below as
            // ATLANTE.
            EXPECT_EQ(findByName<QComboBox>(v, "CB_NACIONALIDAD").currentText(), "OTRA NACIONALIDAD");
            EXPECT_EQ(findByName<QLineEdit>(v, "TX_OTRA_NACIONALIDAD").text(), "ATLANTE");
            EXPECT_EQ(findByName<QComboBox>(v, "CB_lengua_hablada").itemText(1), "GUARANÍ");
            // The stored VALOR 3 comes back as position 4: loading adds the one that saving takes
            // away.
            EXPECT_EQ(findByName<QComboBox>(v, "CBLibros").currentIndex(), 4);
            EXPECT_FALSE(visible(v, "DBCCondicion"));
            EXPECT_FALSE(visible(v, "CB_AL_SALA5")) << "a second year";
            // Day and month are both below 13, so reading them the wrong way round would not fail
            // but would store 2024-02-04 in place of 2024-04-02.
            findByName<QLineEdit>(v, "MSKED_F_INSC").setText("02/04/2024");
            findByName<QLineEdit>(v, "TX_hnos_en_estab").setText("");
            auto& legajo = findByName<QLineEdit>(v, "TX_nro_legajo");
            EXPECT_EQ(legajo.text(), "12");
            legajo.clear();
            clickButton(v, "btnGuardarModificarAlumnoInscripcion");
        },
        2);
    EXPECT_EQ(dialogos.texts(), QStringList{kAlumnoModificado});
    // The health flags read back as true and false, while FOTOC_DNI reads back as 1, so the
    // expected texts differ though all of them are yes or no values.
    EXPECT_EQ(filas("SELECT FECHA_DESDE, HNOS_EN_ESC, INF_SALU_COMPL, INF_SALU_ACTU FROM INSCRIPCIONES "
                    "WHERE ID_INSCRIPCION = 7"),
              QStringList{"FECHA_DESDE=2024-04-02|HNOS_EN_ESC=null|INF_SALU_COMPL=true|INF_SALU_ACTU=false"});
    // The first test finds the box of the spoken language hidden. Its stored value still has to be
    // written back and not blanked by the save.
    EXPECT_EQ(filas("SELECT NACIONALIDAD, LENGUA_HABLADA FROM ALUMNO WHERE NRO_DOC = '92000001'"),
              QStringList{"NACIONALIDAD=ATLANTE|LENGUA_HABLADA=GUARANÍ"});
    EXPECT_EQ(filas("SELECT DISTANCIA, LEGAJO, FOTOC_DNI FROM DOCUMENTACION_ALUM WHERE NRO_DOC = '92000001'"),
              QStringList{"DISTANCIA=null|LEGAJO=null|FOTOC_DNI=1"})
        << "an emptied number is no number, not 0";
}

// A file saved again as it was leaves its rows as they were: a number never given (the
// distance of a branch that does not ask it) stays unknown, on the first save as on the next.
TEST_F(Ficha, SavingTheFileAgainUnchangedWritesNothing)
{
    baseDatos().execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO, FECHA_NAC, NACIONALIDAD) "
                        "VALUES ('DNI', '92000002', 'PEÑA', 'ANA', 'F', '2017-02-01', 'PARAGUAYA')");
    // No DOCUMENTACION_ALUM row is inserted for this student, so the first save has to create it
    // and the second one finds it there.
    baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION, "
                        "FECHA_DESDE) VALUES (7, 'DNI', '92000002', 2024, ?, 2, '2024-03-01')",
                        {QString(kClave)});
    const QString documentacion = "SELECT * FROM DOCUMENTACION_ALUM WHERE NRO_DOC = '92000002'";
    QStringList guardada;
    dialogos.answer(2, MessageResult::Ok);
    modificar(
        7,
        [&](QDialog& v) {
            clickButton(v, "btnGuardarModificarAlumnoInscripcion");
            // The rows are read between the two saves; read after the dialog, they would be
            // compared with themselves.
            guardada = filas(documentacion);
            clickButton(v, "btnGuardarModificarAlumnoInscripcion");
        },
        2);
    EXPECT_EQ(dialogos.texts(), (QStringList{kAlumnoModificado, kAlumnoModificado}));
    EXPECT_EQ(filas(documentacion), guardada);
    // The comparison above would also pass if both saves wrote 0, so the unknown numbers are
    // checked on their own as null.
    EXPECT_EQ(filas("SELECT DISTANCIA, LEGAJO FROM DOCUMENTACION_ALUM WHERE NRO_DOC = '92000002'"),
              QStringList{"DISTANCIA=null|LEGAJO=null"});
}

TEST_F(Ficha, SpecialEducationSaysEachMissingItemAndAPasteIsCutToTheColumn)
{
    ingresar(C::Especial, "1001EE0012");
    // A single click on save gives both boxes, the missing surname and the missing disability, in
    // that order.
    dialogos.answer(2, MessageResult::Ok);
    agregar([](QDialog& v) {
        EXPECT_TRUE(visible(v, "Frame_esp"));
        EXPECT_EQ(findByName<QLabel>(v, "L_Escuela").text(), "ESCUELA DE PROCEDENCIA");
        escribirDocumento(v, "DNI", "55123456");
        // The surname is left empty on purpose, and no disability is chosen.
        completarDatos(v, "", "ÁLVAREZ", "Masculino", "10/03/2018", "04/03/2024");
        clickButton(v, "btnGuardarAgregarAlumnoInscripcion");
        const QString largo(300, QChar('A'));
        // Boxes the user cannot write in are passed over, and so are those named MSKED_, which
        // hold the document number and the dates under rules of their own.
        for (QLineEdit* caja : v.findChildren<QLineEdit*>()) {
            if (caja->isReadOnly() || !caja->isEnabled() || caja->objectName().startsWith("MSKED_"))
                continue;
            caja->selectAll();
            // insert goes through the box's validator and maximum length as a paste does, whereas
            // setText would skip the validator. With the old text selected, the 300 letters
            // replace it.
            caja->insert(largo);
            // 60 is the upper bound for every box tried; a box with a shorter limit, or one that
            // takes no letters, passes as well.
            EXPECT_LE(caja->text().size(), 60) << caja->objectName().toStdString();
        }
    });
    EXPECT_EQ(dialogos.texts(),
              (QStringList{kFaltaApellidoAlumno, kFaltaDiscapacidad}));
}

TEST_F(Ficha, SectorsOpenOnceSavedAndNuevoKeepsTheSection)
{
    QVariantList tutores;
    // The opener is replaced by one that records its arguments, so the click on sector 2 opens no
    // window and the test can see which student was handed over.
    abridoresAlumnos().F_TUTORES_ALUM.abrir = [&tutores](const QString& tipoDoc, const QString& nroDoc,
                                                         const QString& alumno) {
        tutores = {tipoDoc, nroDoc, alumno};
    };
    dialogos.answer();
    agregar([](QDialog& v) {
        completarAlumnoNuevo(v);
        clickButton(v, "btnGuardarAgregarAlumnoInscripcion");
        EXPECT_TRUE(findByName<QWidget>(v, "OPT_SECTOR_1").isEnabled()) << "documentation";
        EXPECT_TRUE(findByName<QWidget>(v, "OPT_SECTOR_3").isEnabled()) << "health";
        // Sector 2 hands over to the replaced opener and then goes back to sector 0 by itself,
        // unlike the documentation sector, which stays open inside the file.
        findByName<QRadioButton>(v, "OPT_SECTOR_2").click();
        EXPECT_TRUE(findByName<QRadioButton>(v, "OPT_SECTOR_0").isChecked()) << "back to the student's data";
        // A click with the mouse, which takes the focus to the button.
        QTest::mouseClick(&findByName<QPushButton>(v, "BTN_nuevos_alumno"), Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), &findByName<QComboBox>(v, "CB_TIPODOC")) << "the next student's first field";
        EXPECT_EQ(findByName<QLineEdit>(v, "TX_APELL_ALUMNO").text(), "");
        EXPECT_EQ(findByName<QLineEdit>(v, "TX_hnos_en_estab").text(), "");
        // An empty date still shows its mask, so the test reads maskedText to see the blank
        // places.
        EXPECT_EQ(findByName<ui::MaskedDateEdit>(v, "MSKED_F_INSC").maskedText(), "__/__/____");
        // "Nuevo" clears what belongs to the student and keeps what comes from the section. A
        // cleared list of conditions would leave the next student without an entry condition to
        // choose.
        EXPECT_GT(findByName<QComboBox>(v, "DBCCondicion").count(), 0) << "the entry conditions stay";
        EXPECT_TRUE(visible(v, "CB_AL_APOYOESCOLAR")) << "the branch's questions stay";
        // The next student has no saved inscription yet, so the sectors close again until he is
        // saved.
        EXPECT_FALSE(findByName<QWidget>(v, "OPT_SECTOR_1").isEnabled());
    });
    EXPECT_EQ(tutores, (QVariantList{"DNI", "55123456", "D'ANGELO PEÑA, ÁLVAREZ"}));
}

TEST_F(Ficha, ATemporaryInscriptionBecomesDefinitiveAndGoes)
{
    // The 2 here is the total of siblings; the "2" passed below is the count at the school, which
    // ends in HNOS_EN_ESC. They may be equal, but a count at school above the total is refused at
    // the save.
    alumnoTransitorio("55222333", "LUZ", kClave, 2);
    inscribirDefinitivo(dialogos, "55222333", "2", [](QDialog& v) {
        EXPECT_FALSE(findByName<QComboBox>(v, "CB_TIPODOC").isEnabled());
        EXPECT_EQ(findByName<QLineEdit>(v, "TX_APELL_ALUMNO").text(), "ÑANDÚ");
        EXPECT_EQ(findByName<QLineEdit>(v, "MSKED_F_INSC").text(), "20/02/2024");
    });
    EXPECT_EQ(filas("SELECT ID_SECCION, HNOS_EN_ESC, FECHA_DESDE FROM INSCRIPCIONES WHERE NRO_DOC = '55222333'"),
              QStringList{"ID_SECCION=1|HNOS_EN_ESC=2|FECHA_DESDE=2024-02-20"});
}

TEST_F(Ficha, ASecondInscriptionInTppIsAskedForInTheFirstYearsOfSecondary)
{
    ingresar(C::Polimodal, "1001MM0007");
    // Section 3 takes the admission and section 4 is the one the picker offers for TPP. Both are
    // of year 7, the year the opener below expects to be asked for.
    baseDatos().execute("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, "
                        "CT_TURNO, CT_SECCION, CT_TIPO_SE, CT_MODAL, COD_LUGAR, ID_MULTIPLE) VALUES "
                        "(3, 2024, '1001MM0007', 1, 60, 7, 'M', 'A', 'I', 0, 1, 0), "
                        "(4, 2024, '1001MM0007', 1, 34, 7, 'M', 'T', 'I', 0, 1, 0)");
    // `mensajes` starts with the admission message, and `inscripciones` counts the student's rows:
    // one for the admission and one more if TPP took him.
    struct Caso {
        const char* nro;
        EleccionTPP eleccion;  // what the TPP picker answers
        QStringList mensajes;
        int inscripciones;
    };
    // The first case shows the picker and chooses nothing, which is the user's wish and is said in
    // no box. The second chooses section 4 and ends with two inscriptions. In the third the picker
    // could not be shown, which is told as a failure while the admission stays.
    const Caso casos[] = {
        {"52000001", {.mostrado = true, .seccion = std::nullopt}, {kAlumnoAgregado}, 1},
        {"52000002", {.mostrado = true, .seccion = SeccionElegida{.idSeccion = 4, .caracteristica = {}}},
         {kAlumnoAgregado, "Alumno agregado con éxito en TPP"}, 2},
        {"52000003", {.mostrado = false, .seccion = std::nullopt},
         {kAlumnoAgregado, "Alumno no pudo ser agregado en TPP"}, 1},
    };
    for (const Caso& c : casos) {
        // The opener is set again in each pass, because it holds a reference to the case of that
        // pass.
        abridoresSecciones().F_SELECCIONAR_SECCIONES.abrirTPP = [&c](short anioEstudio, short) {
            EXPECT_EQ(anioEstudio, 7) << "the year of study";
            return c.eleccion;
        };
        // The texts add up over the cases; this mark lets each pass look at its own part of the
        // list.
        const qsizetype antes = dialogos.texts().size();
        dialogos.answer();
        dialogos.answer(MessageResult::Yes);  // "¿Desea inscribir al alumno en TPP?"
        // Starts at 1 since the admission message already has its answer above. The first case
        // adds none here, the other two add one each.
        for (int i = 1; i < c.mensajes.size(); ++i)
            dialogos.answer();
        agregar(
            [&c](QDialog& v) {
                escribirDocumento(v, "DNI", c.nro);
                completarDatos(v, "GÓMEZ", "JUAN", "Masculino", "10/03/2012", "04/03/2024");
                elegir(v, "DBCCondicion", 0);
                clickButton(v, "btnGuardarAgregarAlumnoInscripcion");
            },
            3);
        QStringList mensajes = dialogos.texts().mid(antes);
        // The question is asked in all three cases, so it is taken out and the table lists only
        // what follows from the choice.
        mensajes.removeAll("¿Desea inscribir al alumno en TPP?");
        EXPECT_EQ(mensajes, c.mensajes) << c.nro;
        EXPECT_EQ(filas(QString("SELECT ID_SECCION FROM INSCRIPCIONES WHERE NRO_DOC = '%1'").arg(c.nro)).size(),
                  c.inscripciones)
            << c.nro;
    }
}

TEST_F(Ficha, AnInscriptionThatIsNotOpenLeavesTheFileEmpty)
{
    // No inscription 999 is put in, so the file finds no row: it says so in one box and opens with
    // its boxes empty.
    dialogos.answer();
    modificar(999, [](QDialog& v) {
        EXPECT_EQ(findByName<QLineEdit>(v, "TX_APELL_ALUMNO").text(), "");
        EXPECT_TRUE(findByName<QWidget>(v, "btnGuardarModificarAlumnoInscripcion").isVisibleTo(&v));
    });
    EXPECT_EQ(dialogos.texts(), QStringList{kFilaNoEncontrada});
}

// The documentation has a save button of its own, which writes DOCUMENTACION_ALUM without running
// the save of the whole file.
TEST_F(Ficha, TheDocumentationSectorSavesTheDocumentationAlone)
{
    baseDatos().execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO, FECHA_NAC) VALUES "
                        "('DNI', '55000002', 'ÁLVAREZ', 'EVA', 'F', '2017-02-01')");
    baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION, "
                        "FECHA_DESDE) VALUES (8, 'DNI', '55000002', 2024, ?, 2, '2024-03-01')",
                        {QString(kClave)});
    dialogos.answer();
    modificar(
        8,
        [](QDialog& v) {
            clickButton(v, "OPT_SECTOR_1");
            EXPECT_TRUE(visible(v, "Frame_Documentacion"));
            EXPECT_FALSE(visible(v, "btnGuardarModificarAlumnoInscripcion")) << "the action buttons go";
            EXPECT_EQ(findByName<QLineEdit>(v, "TX_ALUMNO_DOCUMENTACION").text(), "ÁLVAREZ, EVA");
            findByName<QCheckBox>(v, "CHK_fotoc_dni").setChecked(true);
            // The school of origin is typed in the student's sector, yet the documentation button
            // saves it. Going back and forth checks that values of a sector out of sight are still
            // taken.
            clickButton(v, "OPT_SECTOR_0");
            elegir(v, "CB_procedencia", 3);
            // The spaces around and the small letters are deliberate: the row has to hold "ESCUELA
            // 5 DE ASUNCIÓN", trimmed and in capitals, with the accented letter raised too.
            findByName<QLineEdit>(v, "TX_otra_procedencia").setText(" escuela 5 de asunción ");
            elegir(v, "CB_procedenciaAmbito", 1);
            clickButton(v, "OPT_SECTOR_1");
            clickButton(v, "BTN_GUARDAR_DOCUMENTACION");
        },
        2);
    EXPECT_EQ(dialogos.texts(), QStringList{"Documentación del alumno guardada con éxito"});
    // These lists store the number chosen without a shift, 3 as 3 and 1 as 1, unlike the answers
    // in OTROS_DATOS_ALUM. The school given in words leaves ESC_PROCEDENCIA null.
    EXPECT_EQ(filas("SELECT IDPROCEDENCIA, DESCRIPCIONPROCEDENCIA, IDPROCEDENCIAAMBITO, ESC_PROCEDENCIA, FOTOC_DNI, "
                    "CONST_DOMIC FROM DOCUMENTACION_ALUM WHERE NRO_DOC = '55000002'"),
              QStringList{"IDPROCEDENCIA=3|DESCRIPCIONPROCEDENCIA=ESCUELA 5 DE ASUNCIÓN|IDPROCEDENCIAAMBITO=1|"
                          "ESC_PROCEDENCIA=null|FOTOC_DNI=1|CONST_DOMIC=0"});
    EXPECT_EQ(filas("SELECT NRO_DOC FROM INSCRIPCIONES WHERE NRO_DOC = '55000002'").size(), 1) << "nothing else";
}

TEST_F(Ficha, SavingTheFileKeepsTheHealthFlagsTheSheetJustSaved)
{
    baseDatos().execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO, FECHA_NAC) VALUES "
                        "('DNI', '55000003', 'RÍOS', 'ANA', 'F', '2017-02-01')");
    // Both flags start at 0, so the file opens with 0 and the sheet then changes one of them in
    // the database behind it.
    baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION, "
                        "FECHA_DESDE, INF_SALU_COMPL, INF_SALU_ACTU) VALUES (9, 'DNI', '55000003', 2024, ?, 2, "
                        "'2024-03-01', 0, 0)",
                        {QString(kClave)});
    dialogos.answer(2, MessageResult::Ok);
    modificar(
        9,
        [this](QDialog& v) {
            // The steps for the health sheet are registered before the click on sector 3, because
            // that click opens the sheet at once, on top of the file that is still open.
            dialogos.driveModal([](QDialog& hoja) {
                clickButton(hoja, "OPT_inf_salu_compl_si");
                clickButton(hoja, "BTN_GUARDAR");
                return 0;
            });
            clickButton(v, "OPT_SECTOR_3");
            clickButton(v, "btnGuardarModificarAlumnoInscripcion");
        },
        2);
    EXPECT_EQ(dialogos.texts(), (QStringList{"Ficha de salud guardada con éxito", kAlumnoModificado}));
    // The file was loaded when the flag was 0; had it written back that old value, the 1 the sheet
    // has just saved would be lost.
    EXPECT_EQ(filas("SELECT INF_SALU_COMPL, INF_SALU_ACTU FROM INSCRIPCIONES WHERE ID_INSCRIPCION = 9"),
              QStringList{"INF_SALU_COMPL=true|INF_SALU_ACTU=false"});
}

TEST_F(Ficha, AKnownStudentKeepsHisDocumentUntilTheInscriptionIsSaved)
{
    baseDatos().execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO, FECHA_NAC, NACIONALIDAD) "
                        "VALUES ('DNI', '55000004', 'SOSA', 'LEO', 'M', '2018-02-01', 'ARGENTINA')");
    dialogos.answer(MessageResult::Yes);  // the document check offers the known student
    dialogos.answer();
    agregar([](QDialog& v) {
        teclear(v, "MSKED_NRO_DOC", "55000004");
        // Leaving the box is what sets off the check of the document; typing alone loads nobody.
        salirConTab();
        EXPECT_EQ(findByName<QLineEdit>(v, "TX_APELL_ALUMNO").text(), "SOSA");
        auto& tipos = findByName<QComboBox>(v, "CB_TIPODOC");
        EXPECT_FALSE(tipos.isEnabled());
        // Trying another type does nothing: the inscription stays the loaded student's.
        QTest::keyClick(&tipos, Qt::Key_Down);
        findByName<QLineEdit>(v, "MSKED_F_INSC").setText("04/03/2024");
        elegir(v, "DBCCondicion", 0);
        // The student already has his row in ALUMNO, so this button adds the inscription and not a
        // second student.
        clickButton(v, "btnGuardarAgregarInscripcion");
    });
    // The offer of the known student comes first and its wording is not what this test is about,
    // so it is skipped.
    EXPECT_EQ(dialogos.texts().mid(1), QStringList{kAlumnoAgregado});
    EXPECT_EQ(filas("SELECT TIPO_DOC, NRO_DOC, ID_SECCION FROM INSCRIPCIONES WHERE ID_INSCRIPCION = 42"),
              QStringList{"TIPO_DOC=DNI|NRO_DOC=55000004|ID_SECCION=1"});
}

TEST_F(Ficha, ADocumentAlreadyInTheSectionIsRefusedAndCleared)
{
    baseDatos().execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO, FECHA_NAC, NACIONALIDAD) "
                        "VALUES ('DNI', '55000006', 'SOSA', 'ANA', 'F', '2018-02-01', 'ARGENTINA')");
    // The inscription is in section 1, the same section agregar opens the file for; that is what
    // makes the document a repeated one.
    baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION,"
                        " FECHA_DESDE) VALUES (7, 'DNI', '55000006', 2024, ?, 1, '2024-03-01')",
                        {clave});
    dialogos.answer();
    agregar([](QDialog& v) {
        teclear(v, "MSKED_NRO_DOC", "55000006");
        salirConTab();
        EXPECT_EQ(findByName<QLineEdit>(v, "TX_APELL_ALUMNO").text(), "");
    });
    // ASSERT and not EXPECT, so that the test stops here if there is no box, before reading the
    // first one from an empty list.
    ASSERT_EQ(dialogos.boxes().size(), 1);
    EXPECT_EQ(dialogos.boxes()[0].title, kTituloError);
    EXPECT_EQ(dialogos.texts(), QStringList{"Ya existe un alumno con este tipo y número de documento. \rNo puede "
                                            "inscribir al mismo alumno dos veces en " +
                                            establecimientoActual().palabraSeccion(false, true, false)});
}

// Calls the save without its window, with a document that has no row in ALUMNO.
TEST_F(Ficha, AnInscriptionOfAStudentWhoIsNotThereIsRefusedWhole)
{
    FichaAlumno ficha;
    ficha.alumno.tipoDoc = "LE";
    ficha.alumno.nroDoc = "55000005";
    InscripcionNueva inscripcion{1, 2024, "04/03/2024", 1, ""};
    // AlumnoExistente says the student is already there, which is not so. The save has to throw,
    // and the checks that follow look for anything it wrote before that.
    EXPECT_THROW(admitirAlumno(ficha, TipoAdmision::AlumnoExistente, inscripcion, establecimientoActual()),
                 db::DbError);
    for (const char* tabla : {"DOCUMENTACION_ALUM", "INSCRIPCIONES"})
        EXPECT_EQ(filas(QString("SELECT * FROM %1 WHERE NRO_DOC = '55000005'").arg(tabla)), QStringList()) << tabla;
    // 42 is the number the inscription would have got; its state row does not hold the document
    // and has to be looked for by that number.
    EXPECT_EQ(filas("SELECT * FROM ESTADO_INSCRIPCION WHERE ID_INSCRIPCION = 42"), QStringList());
    EXPECT_EQ(dialogos.texts(), QStringList()) << "the caller tells the user";
}

TEST_F(Ficha, SpecialEducationTurnsATemporaryInscriptionIntoADefinitiveOne)
{
    ingresar(C::Especial, "1001EE0012");
    alumnoTransitorio("55222334", "SOL", "1001EE0012", QVariant());
    // Special education refuses a save without a disability, so it is chosen here, before the
    // helper chooses the condition and saves. The empty text leaves the siblings at the school
    // unanswered.
    inscribirDefinitivo(dialogos, "55222334", "", [](QDialog& v) {
        auto& discapacidad = findByName<QComboBox>(v, "DBCDiscapacidad");
        EXPECT_GT(discapacidad.count(), 0);
        discapacidad.setFocus();
        // The Down key chooses as a user at the keyboard would; with nothing chosen yet it moves
        // to an entry, so the position is no longer negative.
        QTest::keyClick(&discapacidad, Qt::Key_Down);
        EXPECT_GE(discapacidad.currentIndex(), 0);
    });
    EXPECT_EQ(filas("SELECT COUNT(*) AS N FROM INSCRIPCIONES WHERE NRO_DOC = '55222334'"), QStringList{"N=1"});
    EXPECT_EQ(filas("SELECT COUNT(*) AS N FROM ALUMNO_ESPECIAL WHERE NRO_DOC = '55222334' AND CODDISC IS NOT NULL"),
              QStringList{"N=1"});
}

TEST_F(Ficha, WithoutTppSectionsOrWhenTheTppStepFailsTheAdmissionStaysDoneAndSaidOnce)
{
    ingresar(C::Polimodal, "1001MM0007");
    // One section of the 8th year and none for TPP: the question about TPP is still asked, but the
    // real picker then has nothing to offer.
    baseDatos().execute("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, "
                        "CT_TURNO, CT_SECCION, CT_TIPO_SE, CT_MODAL, COD_LUGAR, ID_MULTIPLE) VALUES "
                        "(3, 2024, '1001MM0007', 1, 60, 8, 'M', 'A', 'I', 0, 1, 0)");
    // Both cases fail after the admission is written and differ in the reason, which is said in a
    // box of its own before the general one.
    struct Caso {
        const char* nro;
        bool fallaElSelector;  // else the real picker, which finds no TPP section of the 8th year
        QString mensaje;
    };
    const Caso casos[] = {
        {"52000011", false, "No hay secciones de TPP."},
        {"52000012", true, "sin memoria"},
    };
    for (const Caso& c : casos) {
        // The replaced opener stays in place for the passes that follow, so the case with the real
        // picker has to come first in the table.
        if (c.fallaElSelector)
            abridoresSecciones().F_SELECCIONAR_SECCIONES.abrirTPP = [](short, short) -> EleccionTPP {
                throw std::runtime_error("sin memoria");
            };
        const qsizetype antes = dialogos.texts().size();
        dialogos.answer();
        dialogos.answer(MessageResult::Yes);
        // Two more boxes follow the Yes: the reason, which is the text of the exception in the
        // second case, and then that the student was not added in TPP.
        dialogos.answer(2, MessageResult::Ok);
        agregar(
            [&c](QDialog& v) {
                teclear(v, "MSKED_NRO_DOC", c.nro);
                salirConTab();
                completarDatos(v, "GÓMEZ", "JUAN", "Masculino", "10/03/2011", "04/03/2024");
                elegir(v, "DBCCondicion", 0);
                clickButton(v, "btnGuardarAgregarAlumnoInscripcion");
                // The failure in TPP does not give the save button back: the student is already
                // admitted, and a second click would admit him twice.
                EXPECT_FALSE(findByName<QPushButton>(v, "btnGuardarAgregarAlumnoInscripcion").isEnabled()) << c.nro;
            },
            3);
        EXPECT_EQ(dialogos.texts().mid(antes),
                  (QStringList{kAlumnoAgregado, "¿Desea inscribir al alumno en TPP?", c.mensaje,
                               "Alumno no pudo ser agregado en TPP"}))
            << c.nro;
        EXPECT_EQ(filas(QString("SELECT ID_SECCION FROM INSCRIPCIONES WHERE NRO_DOC = '%1'").arg(c.nro)),
                  QStringList{"ID_SECCION=3"});
    }
}

TEST_F(Ficha, MoreSiblingsAtSchoolThanSiblingsAreRefusedAtSave)
{
    dialogos.answer(2, MessageResult::Ok);
    agregar([](QDialog& v) {
        completarAlumnoNuevo(v);  // two siblings, one at the school
        // The total is lowered after the count at school was accepted.
        teclear(v, "TX_cant_hnos", "0");
        salirConTab();
        // With the total lowered to 0 and one sibling at the school, 1 is more than 0 and the save
        // is refused. Leaving the total's box said nothing, as the list of texts shows one
        // refusal.
        clickButton(v, "btnGuardarAgregarAlumnoInscripcion");
        EXPECT_TRUE(findByName<QPushButton>(v, "btnGuardarAgregarAlumnoInscripcion").isEnabled());
        // The refusal leaves the focus on the count at school, which the user lowers.
        EXPECT_EQ(QApplication::focusWidget(), &findByName<QLineEdit>(v, "TX_hnos_en_estab"));
        teclear(v, "TX_hnos_en_estab", "0");
        clickButton(v, "btnGuardarAgregarAlumnoInscripcion");
    });
    EXPECT_EQ(dialogos.texts(),
              (QStringList{"La cantidad de hermanos en el establecimiento no puede ser mayor a la cantidad de hermanos.",
                           kAlumnoAgregado}));
    // A 0 that was typed is stored as 0 in both columns, whereas an emptied box gives null.
    EXPECT_EQ(filas("SELECT A.CANT_HNOS, I.HNOS_EN_ESC FROM ALUMNO AS A JOIN INSCRIPCIONES AS I ON "
                    "I.NRO_DOC = A.NRO_DOC WHERE A.NRO_DOC = '55123456'"),
              QStringList{"CANT_HNOS=0|HNOS_EN_ESC=0"});
}

// Kilometres are whole: "2,5" is refused in words on leaving the box and at the save, never
// read as 25, and stays in the box to be corrected.
TEST_F(Ficha, ADistanceWithDecimalsIsRefusedAndKept)
{
    const QString mensaje =
        "La distancia desde el domicilio a la escuela va en kilómetros enteros, sin decimales: corrija 2,5.";
    // Three boxes: the refusal on leaving the distance, the same refusal at the save, and the
    // admission once it is corrected.
    dialogos.answer(3, MessageResult::Ok);
    agregar([](QDialog& v) {
        completarAlumnoNuevo(v);
        auto& distancia = findByName<QLineEdit>(v, "TX_distancia_escuela");
        teclear(v, "TX_distancia_escuela", "2,5");
        // Tab tries to leave the box; the refusal brings the focus back, and the text stays as
        // typed so that the user can correct it.
        salirConTab();
        EXPECT_EQ(distancia.text(), "2,5");
        EXPECT_EQ(QApplication::focusWidget(), &distancia);
        // The save checks the distance by itself and does not rely on the check made on leaving
        // the box.
        clickButton(v, "btnGuardarAgregarAlumnoInscripcion");
        EXPECT_EQ(QApplication::focusWidget(), &distancia);
        EXPECT_EQ(distancia.text(), "2,5");
        teclear(v, "TX_distancia_escuela", "3");
        clickButton(v, "btnGuardarAgregarAlumnoInscripcion");
    });
    EXPECT_EQ(dialogos.texts(), (QStringList{mensaje, mensaje, kAlumnoAgregado}));
    EXPECT_EQ(filas("SELECT DISTANCIA FROM DOCUMENTACION_ALUM WHERE NRO_DOC = '55123456'"),
              QStringList{"DISTANCIA=3"});
}

TEST_F(Ficha, SpecialEducationAsksTheSpokenLanguage)
{
    ingresar(C::Especial, "1001EE0012");
    dialogos.answer();
    agregar([](QDialog& v) {
        auto& lengua = findByName<QComboBox>(v, "CB_lengua_hablada");
        EXPECT_TRUE(lengua.isVisibleTo(&v));
        EXPECT_TRUE(lengua.isEnabled());
        escribirDocumento(v, "DNI", "55123457");
        completarDatos(v, "QUISPE", "ANA", "Femenino", "10/03/2018", "04/03/2024");
        elegir(v, "DBCCondicion", 0);
        // The disability is required in this branch; without it the save would stop at its own
        // message.
        elegir(v, "DBCDiscapacidad", 0);
        lengua.setFocus();
        // Ctrl+A selects what the box holds, so the word typed next replaces it and is not added
        // to it. The language is typed freely and stored in capitals.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), "quechua");
        clickButton(v, "btnGuardarAgregarAlumnoInscripcion");
    });
    EXPECT_EQ(dialogos.texts(), QStringList{kAlumnoAgregado});
    EXPECT_EQ(filas("SELECT LENGUA_HABLADA FROM ALUMNO WHERE NRO_DOC = '55123457'"),
              QStringList{"LENGUA_HABLADA=QUECHUA"});
}

TEST_F(Ficha, AfterTheAdmissionTheFileGoesOnAsTheStudentsModifyFile)
{
    // Answers in the order of the boxes: added, modified by the shortcut, Yes to saving before
    // closing, and modified again.
    dialogos.answer(2, MessageResult::Ok);
    dialogos.answer(MessageResult::Yes);
    dialogos.answer();
    agregar([this](QDialog& v) {
        completarAlumnoNuevo(v);
        clickButton(v, "btnGuardarAgregarAlumnoInscripcion");
        // Once the admission is done the add button gives way to the modify button, so a further
        // save updates the same student.
        EXPECT_FALSE(visible(v, "btnGuardarAgregarAlumnoInscripcion"));
        EXPECT_TRUE(visible(v, "btnGuardarModificarAlumnoInscripcion"));
        EXPECT_FALSE(findByName<QWidget>(v, "MSKED_NRO_DOC").isEnabled()) << "the document is the student's";
        // A change typed after the add is saved with Alt+G.
        teclear(v, "TX_APELL_ALUMNO", "GOMEZ");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
        // A button reached by its Alt key is clicked with a short animation, so the save runs
        // after keyClick returns. The test waits up to two seconds for the second box, the one
        // after the admission's.
        EXPECT_TRUE(QTest::qWaitFor([this] { return dialogos.boxes().size() == 2; }, 2000));
        EXPECT_EQ(findByName<QLineEdit>(v, "TX_APELL_ALUMNO").text(), "GOMEZ");
        // Another one, and the file closed: asked, and Sí saves it.
        teclear(v, "TX_NOMBRE_ALUMNO", "ANA");
        clickButton(v, "BTN_CERRAR");
        EXPECT_FALSE(v.isVisible());
    });
    EXPECT_EQ(dialogos.texts(), (QStringList{kAlumnoAgregado, kAlumnoModificado,
                                             kPreguntaGuardarAlCerrar,
                                             kAlumnoModificado}));
    EXPECT_EQ(filas("SELECT APELLIDOS, NOMBRES FROM ALUMNO WHERE NRO_DOC = '55123456'"),
              QStringList{"APELLIDOS=GOMEZ|NOMBRES=ANA"});
    // After one admission and two modifications there is still a single inscription.
    EXPECT_EQ(baseDatos().scalar("SELECT COUNT(*) FROM INSCRIPCIONES WHERE NRO_DOC = '55123456'").toInt(), 1);
}

// "Nuevo" over what was typed asks as closing does: Sí saves and clears once saved, No clears,
// Cancelar keeps it; over nothing typed it asks nothing, and closing then asks nothing either.
TEST_F(Ficha, NuevoAsksBeforeClearingWhatWasTyped)
{
    const QString pregunta = kPreguntaGuardarAntesDeNuevo;
    // `apellidoQueQueda` is the surname left in the box after "Nuevo": the one typed if the user
    // cancels, empty if the file was cleared.
    struct Caso {
        MessageResult respuesta;
        QString apellidoQueQueda;
        int alumnosGuardados;
        QStringList mensajes;
    };
    for (const Caso& c : {Caso{MessageResult::Cancel, "D'ANGELO PEÑA", 0, {pregunta}},
                          Caso{MessageResult::No, "", 0, {pregunta}},
                          Caso{MessageResult::Yes, "", 1, {pregunta, kAlumnoAgregado}}}) {
        // Each pass starts without the student. The states go first, since they are found through
        // INSCRIPCIONES, and the student goes last, after the rows that carry his document.
        baseDatos().execute("DELETE FROM ESTADO_INSCRIPCION WHERE ID_INSCRIPCION IN (SELECT ID_INSCRIPCION FROM "
                            "INSCRIPCIONES WHERE NRO_DOC = '55123456')");
        baseDatos().execute("DELETE FROM INSCRIPCIONES WHERE NRO_DOC = '55123456'");
        baseDatos().execute("DELETE FROM DOCUMENTACION_ALUM WHERE NRO_DOC = '55123456'");
        baseDatos().execute("DELETE FROM OTROS_DATOS_ALUM WHERE NRO_DOC = '55123456'");
        baseDatos().execute("DELETE FROM ALUMNO WHERE NRO_DOC = '55123456'");
        const qsizetype antes = dialogos.texts().size();
        dialogos.answer(c.respuesta);
        // Yes saves before clearing, so one more box, the admission message, needs an answer; No
        // and Cancel bring no further box.
        if (c.respuesta == MessageResult::Yes)
            dialogos.answer();
        agregar([&](QDialog& v) {
            completarAlumnoNuevo(v);
            clickButton(v, "BTN_nuevos_alumno");
            EXPECT_EQ(findByName<QLineEdit>(v, "TX_APELL_ALUMNO").text(), c.apellidoQueQueda);
            EXPECT_EQ(dialogos.texts().mid(antes), c.mensajes);
            // After Cancel the typed data is still there and closing would ask about it, so the
            // rest applies just to the cleared file.
            if (c.respuesta == MessageResult::Cancel)
                return;
            // Cleared: a second "Nuevo" and the closing have nothing to ask about.
            clickButton(v, "BTN_nuevos_alumno");
            clickButton(v, "BTN_CERRAR");
            EXPECT_FALSE(v.isVisible());
            EXPECT_EQ(dialogos.texts().mid(antes), c.mensajes);
        });
        EXPECT_EQ(baseDatos().scalar("SELECT COUNT(*) FROM ALUMNO WHERE NRO_DOC = '55123456'").toInt(),
                  c.alumnosGuardados);
    }
}

// After a save and "Nuevo", closing over the next student typed never saves him over the one
// saved before.
TEST_F(Ficha, AfterNuevoClosingDoesNotSaveOverTheStudentBefore)
{
    dialogos.answer();                    // kAlumnoAgregado
    dialogos.answer(MessageResult::Yes);  // save before closing
    dialogos.answer();                    // what is missing
    agregar([](QDialog& v) {
        completarAlumnoNuevo(v);
        clickButton(v, "btnGuardarAgregarAlumnoInscripcion");
        // Right after a save nothing is pending, so "Nuevo" clears without a question; the texts
        // checked below hold none for it.
        clickButton(v, "BTN_nuevos_alumno");
        teclear(v, "TX_APELL_ALUMNO", "OTRO");
        clickButton(v, "BTN_CERRAR");
        // The next student's document is not accepted yet: nothing is saved, and the person is told.
        EXPECT_TRUE(v.isVisible());
        EXPECT_EQ(findByName<QLineEdit>(v, "TX_APELL_ALUMNO").text(), "OTRO");
    });
    EXPECT_EQ(dialogos.texts(), (QStringList{kAlumnoAgregado,
                                             kPreguntaGuardarAlCerrar,
                                             kVerifiqueDocAlumno}));
    // The student saved before keeps his surname: had the file still been tied to him, the Yes
    // would have put OTRO in its place.
    EXPECT_EQ(filas("SELECT APELLIDOS FROM ALUMNO WHERE NRO_DOC = '55123456'"),
              QStringList{"APELLIDOS=D'ANGELO PEÑA"});
}

TEST_F(Ficha, ClosingAFileWithUnsavedDataAsksAndNoLeavesNothing)
{
    // No closes the window and drops the data: one question, no message of a save and no row in
    // ALUMNO.
    dialogos.answer(MessageResult::No);
    agregar([](QDialog& v) {
        completarAlumnoNuevo(v);
        clickButton(v, "BTN_CERRAR");
        EXPECT_FALSE(v.isVisible());
    });
    EXPECT_EQ(dialogos.texts(), QStringList{kPreguntaGuardarAlCerrar});
    EXPECT_EQ(baseDatos().scalar("SELECT COUNT(*) FROM ALUMNO WHERE NRO_DOC = '55123456'").toInt(), 0);
}

TEST_F(Ficha, ARefusalOfTheSaveIsNotSaidAgainByTheBoxItLeavesWithTheFocus)
{
    // As a real box does, each box takes the focus from the box being typed in.
    CajasQueTomanFoco cajas;
    // A single answer is queued, for the one refusal expected. agregarAlumno is called directly
    // further down because the boxes go to `cajas` and not to the fixture's dialogos.
    cajas.answer();
    cajas.driveModal([](QDialog& v) {
        completarAlumnoNuevo(v);  // two siblings
        // 5 at the school against 2 in all. The focus is still in this box when save is clicked,
        // so the refusal's own box takes it away, and the check on leaving must not say the same
        // thing again.
        teclear(v, "TX_hnos_en_estab", "5");
        clickButton(v, "btnGuardarAgregarAlumnoInscripcion");
        EXPECT_EQ(QApplication::focusWidget(), &findByName<QLineEdit>(v, "TX_hnos_en_estab"));
        return 0;
    });
    establecimientoActual().agregarAlumno(1);
    EXPECT_EQ(cajas.texts(), QStringList{
        "La cantidad de hermanos en el establecimiento no puede ser mayor a la cantidad de hermanos."});
    EXPECT_EQ(baseDatos().scalar("SELECT COUNT(*) FROM ALUMNO WHERE NRO_DOC = '55123456'").toInt(), 0);
}


// Adding and modifying check the same: a five-year-old in the first year, with a DNI outside the
// usual numbers of his birth year, is asked about on the admission and on each later save.
TEST_F(Ficha, TheAdmissionAndALaterSaveAskTheSameQuestions)
{
    // The text is compared whole, with its line breaks, for both rounds. Born on 10/09/2018, he is
    // 5 on the inscription date of 04/03/2024 and turns 6 later that year.
    const QStringList preguntas{
        "El número de 'DNI' ingresado no coincide con los números habituales según el año de nacimiento del alumno."
        "\r¿Desea guardar los datos del alumno de todas maneras? ",
        "El alumno actual tiene 5 años de edad, es un valor menor a la edad escolar correspondiente al año que cursa "
        "(6 años).\r ¿Desea guardarlo de todos modos?"};
    // Two rounds of the same shape, each with Yes to the document question, Yes to the age
    // question and then the message of the save.
    dialogos.answer(2, MessageResult::Yes);
    dialogos.answer();  // kAlumnoAgregado
    dialogos.answer(2, MessageResult::Yes);
    dialogos.answer();  // kAlumnoModificado
    agregar([](QDialog& v) {
        escribirDocumento(v, "DNI", "20123456");
        completarDatos(v, "PEREZ", "JUAN", "Masculino", "10/09/2018", "04/03/2024");
        elegir(v, "DBCCondicion", 0);
        clickButton(v, "btnGuardarAgregarAlumnoInscripcion");
        // Changes a box that neither question is about, so the second round shows that the checks
        // run on the whole file and not just on what was edited.
        teclear(v, "TX_CALLE_ALUMNO", "SAN MARTIN");
        clickButton(v, "btnGuardarModificarAlumnoInscripcion");
    });
    EXPECT_EQ(dialogos.texts(), (preguntas + QStringList{kAlumnoAgregado} + preguntas +
                                 QStringList{kAlumnoModificado}));
    EXPECT_EQ(filas("SELECT DOMI1_CALLE FROM ALUMNO WHERE NRO_DOC = '20123456'"), QStringList{"DOMI1_CALLE=SAN MARTIN"});
}
