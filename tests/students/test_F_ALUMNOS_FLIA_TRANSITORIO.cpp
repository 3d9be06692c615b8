#include "FichaDePrueba.h"

#include "abridores/AbridoresAlumnos.h"
#include "core/AjustesVentana.h"
#include "core/CambiosVentana.h"
#include "data/Mdb.h"
#include "students/GuardadoTransitorio.h"
#include "students/TextosAlumno.h"
#include "support/PreguntaCambios.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QTest>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using Transitorio = FichaDePrueba;

const QString kOferta = QStringLiteral("Nivel:E.G.B. - Año:1º AÑO - Turno:MAÑANA");

// The offer of the first year, morning, with no cycle, modality or terminality; sibling questions
// shown as every branch but adult EGB shows them.
ClaveOferta oferta(short ciclo = -1)
{
    return {1, 6, 1, "M", -1, -1, ciclo};
}

AjustesVentana ajustesOferta()
{
    AjustesVentana ajustes;
    for (const char* control : {"TX_cant_hnos", "TX_hnos_en_estab", "Label3", "Label4"})
        ajustes.visible(QString::fromLatin1(control), true);
    return ajustes;
}

void agregarTransitorio(ScriptedDialogService& dialogos, const std::function<void(QDialog&)>& usar, short ciclo = -1)
{
    dialogos.driveModal([&](QDialog& d) {
        usar(d);
        return 0;
    });
    abridoresAlumnos().F_ALUMNOS_FLIA_TRANSITORIO.abrirAgregar(kOferta, oferta(ciclo), ajustesOferta());
}

// LI, ANA (DNI 55123456), an Argentine girl born on 10/03/2018.
DatosAlumno alumnaLi()
{
    DatosAlumno alumno;
    alumno.tipoDoc = "DNI";
    alumno.nroDoc = "55123456";
    alumno.apellidos = "LI";
    alumno.nombres = "ANA";
    alumno.sexo = "F";
    alumno.fechaNacimiento = "10/03/2018";
    alumno.nacionalidad = "ARGENTINA";
    return alumno;
}

// The offer in the test school's year 2024.
DestinoTransitorio destinoEn(const ClaveOferta& oferta)
{
    DestinoTransitorio destino;
    destino.clave = "1001PP0002";
    destino.anio = 2024;
    destino.oferta = oferta;
    return destino;
}

bool habilitado(QDialog& d, const char* nombre)
{
    return findByName<QWidget>(d, nombre).isEnabled();
}

const char* const kInscripcion = "SELECT TIPO_DOC, NRO_DOC, CLAVE, ANIO_LECTIVO, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, "
                                 "CT_TURNO, CODCICLO, CT_MODAL, COD_TERMINALIDAD, FECHA_DESDE, HNOS_EN_ESC "
                                 "FROM INSCRIPCIONES_TRANSITORIAS";

}  // namespace

// A new student is saved with his inscription in the offer (-1 for the codes it lacks, siblings
// in the school Null when not given); the save button stays disabled and the family half opens.
TEST_F(Transitorio, NewStudentAndInscriptionThenFamilyHalf)
{
    agregarTransitorio(dialogos, [&](QDialog& d) {
        EXPECT_EQ(findByName<QLineEdit>(d, "TX_ESCUELA").text(), "ESCUELA DE PRUEBA");
        comprobarTeclado(d, "CB_TIPODOC");
        EXPECT_FALSE(habilitado(d, "OPT_SECTOR_1"));
        EXPECT_FALSE(habilitado(d, "btnGuardarAgregarAlumnoInscripcionTransitoria"));
        escribirDocumento(d, "DNI", "55123456");
        EXPECT_TRUE(habilitado(d, "btnGuardarAgregarAlumnoInscripcionTransitoria"));
        completarDatos(d, "D'ANGELO PEÑA", "ÁLVAREZ", "Masculino", "10/03/2018", "04/03/2024");
        findByName<QLineEdit>(d, "TX_cant_hnos").setText("2");
        dialogos.answer();
        clickButton(d, "btnGuardarAgregarAlumnoInscripcionTransitoria");
        EXPECT_EQ(dialogos.texts(), QStringList{kAlumnoAgregado});
        EXPECT_FALSE(habilitado(d, "btnGuardarAgregarAlumnoInscripcionTransitoria"));
        ASSERT_TRUE(habilitado(d, "OPT_SECTOR_1"));
        findByName<QRadioButton>(d, "OPT_SECTOR_1").click();
        EXPECT_FALSE(findByName<QWidget>(d, "FRAME_alumno").isVisibleTo(&d));
        EXPECT_EQ(findByName<QLineEdit>(d, "TX_ALUMNO_FLIAR").text(), "D'ANGELO PEÑA, ÁLVAREZ");
        comprobarTeclado(d, "CB_TIPO_DOC_TUTOR");
        findByName<QRadioButton>(d, "OPT_SECTOR_0").click();
        EXPECT_TRUE(findByName<QWidget>(d, "FRAME_alumno").isVisibleTo(&d));
        clickButton(d, "BTN_CERRAR");
    });
    EXPECT_EQ(filas(kInscripcion), QStringList{"TIPO_DOC=DNI|NRO_DOC=55123456|CLAVE=1001PP0002|ANIO_LECTIVO=2024|"
                                               "CT_TIPO_ED=1|CT_NIVEL=6|CT_ANO_ES=1|CT_TURNO=M|CODCICLO=-1|CT_MODAL=-1|"
                                               "COD_TERMINALIDAD=-1|FECHA_DESDE=2024-03-04|HNOS_EN_ESC=null"});
    EXPECT_EQ(filas("SELECT APELLIDOS, CANT_HNOS FROM ALUMNO WHERE NRO_DOC = '55123456'"),
              QStringList{"APELLIDOS=D'ANGELO PEÑA|CANT_HNOS=2"});
}

// Modifying keeps the stored spoken language and stores 0 for an empty siblings box.
TEST_F(Transitorio, ModifyKeepsTheLanguageAndStoresZeroSiblings)
{
    agregarTransitorio(dialogos, [&](QDialog& d) {
        escribirDocumento(d, "DNI", "55123456");
        completarDatos(d, "LI", "ANA", "Femenino", "10/03/2018", "04/03/2024");
        findByName<QLineEdit>(d, "TX_hnos_en_estab").setText("");
        dialogos.answer();
        clickButton(d, "btnGuardarAgregarAlumnoInscripcionTransitoria");
    });
    baseDatos().execute("UPDATE ALUMNO SET LENGUA_HABLADA = 'QUECHUA' WHERE NRO_DOC = '55123456'");
    dialogos.driveModal([&](QDialog& d) {
        comprobarTeclado(d, "TX_APELL_ALUMNO");
        EXPECT_EQ(findByName<QLineEdit>(d, "TX_APELL_ALUMNO").text(), "LI");
        EXPECT_EQ(findByName<QLineEdit>(d, "MSKED_F_INSC").text(), "04/03/2024");
        EXPECT_FALSE(habilitado(d, "MSKED_NRO_DOC"));
        EXPECT_TRUE(habilitado(d, "OPT_SECTOR_1"));
        findByName<QLineEdit>(d, "MSKED_F_INSC").setText("05/03/2024");
        dialogos.answer();
        clickButton(d, "btnGuardarModificarAlumnoInscripcionTransitoria");
        return 0;
    });
    abridoresAlumnos().F_ALUMNOS_FLIA_TRANSITORIO.abrirModificar(kOferta, "DNI", "55123456", oferta(), ajustesOferta());
    EXPECT_EQ(dialogos.texts().last(), kAlumnoModificado);
    EXPECT_EQ(filas("SELECT FECHA_DESDE, HNOS_EN_ESC FROM INSCRIPCIONES_TRANSITORIAS"),
              QStringList{"FECHA_DESDE=2024-03-05|HNOS_EN_ESC=0"});
    EXPECT_EQ(filas("SELECT LENGUA_HABLADA FROM ALUMNO WHERE NRO_DOC = '55123456'"),
              QStringList{"LENGUA_HABLADA=QUECHUA"});
}

// A failed inscription write takes the new student back with it and says so.
TEST_F(Transitorio, FailedInscriptionRollsTheStudentBack)
{
    baseDatos().execute("CREATE TRIGGER falla BEFORE INSERT ON INSCRIPCIONES_TRANSITORIAS "
                        "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    agregarTransitorio(dialogos, [&](QDialog& d) {
        escribirDocumento(d, "DNI", "55123456");
        completarDatos(d, "LI", "ANA", "Femenino", "10/03/2018", "04/03/2024");
        dialogos.answer();
        clickButton(d, "btnGuardarAgregarAlumnoInscripcionTransitoria");
        EXPECT_TRUE(habilitado(d, "btnGuardarAgregarAlumnoInscripcionTransitoria"));
        EXPECT_FALSE(habilitado(d, "OPT_SECTOR_1"));
    });
    EXPECT_EQ(dialogos.texts(), QStringList{"No puede agregar el alumno y su inscripción transitoria"});
    EXPECT_EQ(contarRegistros("SELECT * FROM ALUMNO WHERE NRO_DOC = ?", {"55123456"}), 0);
}

// The table's key leaves the cycle out: the same offer in another cycle is refused plainly and
// nothing of the save stays.
TEST_F(Transitorio, SameOfferInAnotherCycleIsRefused)
{
    DatosAlumno alumno = alumnaLi();
    DestinoTransitorio destino = destinoEn(oferta(1));
    agregarAlumnoTransitorio(alumno, true, destino, QDate(2024, 3, 4), "");
    destino.oferta.ciclo = 2;
    alumno.nombres = "OTRA";
    EXPECT_THROW(agregarAlumnoTransitorio(alumno, false, destino, QDate(2024, 3, 4), ""),
                 InscripcionTransitoriaRepetida);
    EXPECT_EQ(filas("SELECT NOMBRES FROM ALUMNO WHERE NRO_DOC = '55123456'"), QStringList{"NOMBRES=ANA"});
    EXPECT_EQ(contarRegistros("SELECT * FROM INSCRIPCIONES_TRANSITORIAS", {}), 1);
}

// The family half of a student the document check loaded is his: the document boxes cannot be
// changed under it, so no tutor is linked to a document without a student.
TEST_F(Transitorio, TheFamilyHalfStaysOnTheLoadedStudent)
{
    baseDatos().execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO, FECHA_NAC) VALUES "
                        "('DNI', '55000006', 'ROSAS', 'EMA', 'F', '2018-02-01')");
    baseDatos().execute("INSERT INTO TUTOR (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE) VALUES ('DNI', '20000006', 'ROSAS', "
                        "'JUAN')");
    baseDatos().execute("INSERT INTO TUTOR_ALUMNO (TIPO_DOC_ALU, NRO_DOC_ALU, TIPO_DOC_TUT, NRO_DOC_TUT, "
                        "ID_PARENTESCO) VALUES ('DNI', '55000006', 'DNI', '20000006', 1)");
    dialogos.answer(ui::MessageResult::Yes);  // "¿Desea editar los datos?" of the known student
    agregarTransitorio(dialogos, [&](QDialog& d) {
        teclear(d, "MSKED_NRO_DOC", "55000006");
        salirConTab();
        EXPECT_EQ(findByName<QLineEdit>(d, "TX_APELL_ALUMNO").text(), "ROSAS");
        // Another number and another type are typed over the loaded student's.
        auto& numero = findByName<QLineEdit>(d, "MSKED_NRO_DOC");
        numero.setFocus();
        QTest::keyClick(&numero, Qt::Key_Backspace);
        QTest::keyClicks(&numero, "9");
        QTest::keyClick(&findByName<QComboBox>(d, "CB_TIPODOC"), Qt::Key_Down);
        EXPECT_EQ(numero.text(), "55000006");
        EXPECT_EQ(findByName<QComboBox>(d, "CB_TIPODOC").currentText(), "DNI");
        ASSERT_TRUE(habilitado(d, "OPT_SECTOR_1"));
        clickButton(d, "OPT_SECTOR_1");
        EXPECT_EQ(findByName<QListWidget>(d, "DBLTutores").count(), 1) << "the loaded student's tutor";
        // His inscription is not saved: closing asks, and No leaves it.
        dialogos.answer(ui::MessageResult::No);
        clickButton(d, "BTN_CERRAR");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(filas("SELECT NRO_DOC_ALU FROM TUTOR_ALUMNO"), QStringList{"NRO_DOC_ALU=55000006"});
}

// A street typed over the inscribed student and not saved is asked for on closing and on
// "Nuevo": Cancelar and the box closed keep it, No drops it, Sí saves it (a failed save keeps it).
TEST_F(Transitorio, AStreetTypedAndNotSavedIsKeptUnlessTheAnswerDropsIt)
{
    agregarAlumnoTransitorio(alumnaLi(), true, destinoEn(oferta()), QDate(2024, 3, 4), "");
    const auto calleNueva = [] {
        baseDatos().execute("UPDATE ALUMNO SET DOMI1_CALLE = NULL WHERE NRO_DOC = '55123456'");
    };
    const PasoQuePregunta cerrar = {
        .nombre = "closing",
        .abrir =
            [] {
                abridoresAlumnos().F_ALUMNOS_FLIA_TRANSITORIO.abrirModificar(kOferta, "DNI", "55123456", oferta(),
                                                                              ajustesOferta());
            },
        .cambiar = [](QDialog& d) { teclear(d, "TX_CALLE_ALUMNO", "SAN MARTÍN"); },
        .guardado = "SELECT * FROM ALUMNO WHERE NRO_DOC = '55123456'",
        .tablaQueFalla = "ALUMNO",
        .preparar = calleNueva};
    const PasoQuePregunta nuevo = antesDe(
        cerrar, "\"Nuevo\"", kPreguntaGuardarAntesDeNuevo,
        [](QDialog& d) { clickButton(d, "BTN_nuevos_alumno"); },
        [](QDialog& d) { return findByName<QLineEdit>(d, "TX_APELL_ALUMNO").text().isEmpty(); });
    // On the family half, a tutor typed and not saved is asked for as in the tutor file.
    const PasoQuePregunta familia = {
        .nombre = "closing on the family half",
        .abrir = cerrar.abrir,
        .cambiar =
            [](QDialog& d) {
                clickButton(d, "OPT_SECTOR_1");
                teclear(d, "MSKED_NRO_DOC_TUTOR", "20123456");
                salirConTab();
                teclear(d, "TX_Apellidos_Tutor", "GÓMEZ");
                teclear(d, "TX_Nombres_Tutor", "PEDRO");
                teclear(d, "DBCParentesco", "P");
            },
        .guardado = "SELECT * FROM TUTOR_ALUMNO",
        .tablaQueFalla = "TUTOR_ALUMNO",
        .preparar = [] {
            baseDatos().execute("DELETE FROM TUTOR_ALUMNO");
            baseDatos().execute("DELETE FROM TUTOR");
        }};
    for (const PasoQuePregunta& paso : {cerrar, nuevo, familia})
        comprobarRespuestas(dialogos, paso);
}

// Once the inscription is saved the file goes on as its modify file: a street typed next is asked
// for on closing, and Sí saves it with the student.
TEST_F(Transitorio, AfterTheSaveAChangeIsAskedForAndSaved)
{
    dialogos.answer();  // kAlumnoAgregado
    dialogos.answer(ui::MessageResult::Cancel);
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer();  // kAlumnoModificado
    bool abierta = false;
    agregarTransitorio(dialogos, [&](QDialog& d) {
        escribirDocumento(d, "DNI", "55123456");
        completarDatos(d, "LI", "ANA", "Femenino", "10/03/2018", "04/03/2024");
        clickButton(d, "btnGuardarAgregarAlumnoInscripcionTransitoria");
        EXPECT_FALSE(findByName<QWidget>(d, "btnGuardarAgregarAlumnoInscripcionTransitoria").isVisible());
        EXPECT_TRUE(habilitado(d, "btnGuardarModificarAlumnoInscripcionTransitoria"));
        teclear(d, "TX_CALLE_ALUMNO", "SAN MARTÍN");
        clickButton(d, "BTN_CERRAR");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(findByName<QLineEdit>(d, "TX_CALLE_ALUMNO").text(), "SAN MARTÍN");
        clickButton(d, "BTN_CERRAR");
        abierta = d.isVisible();
    });
    EXPECT_FALSE(abierta);
    EXPECT_EQ(dialogos.texts(), (QStringList{kAlumnoAgregado,
                                             kPreguntaGuardarAlCerrar,
                                             kPreguntaGuardarAlCerrar,
                                             kAlumnoModificado}));
    EXPECT_EQ(filas("SELECT DOMI1_CALLE FROM ALUMNO WHERE NRO_DOC = '55123456'"),
              QStringList{"DOMI1_CALLE=SAN MARTÍN"});
    EXPECT_EQ(filas("SELECT COUNT(*) AS N FROM INSCRIPCIONES_TRANSITORIAS"), QStringList{"N=1"});
}
