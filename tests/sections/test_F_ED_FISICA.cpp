/*
 * Exercises the physical-education group form, its teachers dialog, the staff picker and the list
 * of groups against a temporary database. Handlers given to driveModal wait until a dialog opens,
 * then work its widgets while the opening call blocks; a dialog opened from another needs its own
 * handler queued before the button is pressed. Message boxes take their answers from the same
 * scripted service, in queue order. The teachers being edited live in the docentes list of the
 * current establishment, which the dialog fills and the group form writes on saving, so tests
 * check that list as well as the tables.
 */
#include "core/ModuleMensajes.h"
#include "core/ValidacionesPersona.h"
#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/docente.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "establishment/EstablecimientoFC.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"
#include "platform/ui/DataGrid.h"
#include "sections/F_ED_FISICA.h"
#include "sections/F_ED_FISICA_DOCENTES.h"
#include "sections/F_LISTA_DOCENTES.h"
#include "sections/F_VER_SECCIONES.h"
#include "abridores/AbridoresAlumnos.h"
#include "support/PreguntaCambios.h"
#include "support/ProgramaTemporal.h"
#include "support/RecorridoTeclado.h"
#include "support/ScriptedDialogService.h"
#include "support/Teclear.h"
#include "support/WidgetDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The key joins the columns inserted in SetUp: DEPEND 1, DTO 001, ORGANIZA FC and NRO_EST 0011
// give 1001FC0011. The establishment object and the staff links must carry the same text.
constexpr const char* kClave = "1001FC0011";

// Builds a teacher who differs from others in document, surname and situation code alone. The
// teachers dialog shows code 4 as the substitute and code 2 as the titular; the sex is fixed to F,
// which the test with an M document relies on.
docente unDocente(const QString& nro, const QString& apellido, const QString& situacion)
{
    docente d;
    d.Tipo_doc = "DNI";
    d.Nro_doc = nro;
    d.Apellidos = apellido;
    d.Nombre = "ANA";
    d.Sexo = "F";
    d.SitRevista = situacion;
    return d;
}

// A physical-education centre logged in, working year 2024; another school's teacher in
// PERSONAL.
class FormularioFisica : public ::testing::Test {
protected:
    void SetUp() override
    {
        programa.copiarBaseCompleta();
        programa.conectar();
        // Year and date are fixed so that results do not depend on the day the tests run.
        asignarAnioLectivo(2024);
        fijarHoy(QDate(2024, 5, 15));
        baseDatos().execute("INSERT INTO \"MAESTRO ESTABLECIMIENTOS\" (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, NRO_EST, "
                            "NOMBRE) VALUES (?, '1', '001', 'FC', 'F', '0011', 'CEF N° 11')",
                            {QString(kClave)});
        baseDatos().execute("INSERT INTO PERSONAL (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE, SEXO) VALUES "
                            "('DNI', '30000001', 'AJENO', 'PEDRO', 'M')");
        // Links AJENO to another school's key. He can be found by document in PERSONAL but must
        // not appear among this school's own staff.
        baseDatos().execute("INSERT INTO ESTABLECIMIENTO_PERSONAL (TIPO_DOC, NRO_DOC, CLAVE, CARGO) VALUES "
                            "('DNI', '30000001', '1001EE0012', 'D')");
        auto e = crearEstablecimiento(ClaseEstablecimiento::FC);
        // The key is set before the move, since e is empty once the establishment has been handed
        // over.
        e->Clave(kClave);
        asignarEstablecimientoActual(std::move(e));
    }
    void TearDown() override
    {
        // Drops the shared establishment before the fixture's members are destroyed, so none is
        // left over for the next test.
        asignarEstablecimientoActual(nullptr);
        // An answer still queued means that an expected message never appeared, which a comparison
        // of texts alone might not explain.
        EXPECT_EQ(dialogos.pending(), 0) << "queued answers left unused";
    }

    int contar(const QString& sql) { return baseDatos().scalar(sql).toInt(); }

    // Members are destroyed in reverse order, so the dialog service goes first and the program
    // with its database outlives it.
    ProgramaTemporal programa;
    ScriptedDialogService dialogos;
};

// Chooses an entry as a user would. The text must match exactly; when it is missing, ASSERT_GE
// records the failure and leaves this helper alone, so the calling test goes on.
void elegir(QWidget& v, const char* lista, const QString& texto)
{
    auto& combo = findByName<QComboBox>(v, lista);
    const int i = combo.findText(texto);
    ASSERT_GE(i, 0) << lista << ": no entry " << texto.toStdString();
    combo.setCurrentIndex(i);
    // Qt emits activated for user choices and not for setCurrentIndex, so it is sent by hand for
    // handlers that listen to it.
    emit combo.activated(i);
}

// setText raises textChanged but not editingFinished. Checks that run on leaving a box therefore
// need teclear or an explicit signal, as the tests of stored documents and summer hours show.
void escribir(QWidget& v, const char* caja, const QString& texto)
{
    findByName<QLineEdit>(v, caja).setText(texto);
}

// Does not check whether the day was accepted: a refused one shows a message and adds no line,
// which the caller verifies with lineas.
void agregarDia(QWidget& v, const QString& dia, const QString& inicio, const QString& fin)
{
    elegir(v, "cb_dia", dia);
    escribir(v, "MSKEDInicio", inicio);
    escribir(v, "MSKEDFin", fin);
    clickButton(v, "btnAgregar");
}

// Returns the timetable lines in list order, so a comparison also covers the order of the days.
QStringList lineas(QWidget& v)
{
    auto& lista = findByName<QListWidget>(v, "list_dia");
    QStringList textos;
    for (int i = 0; i < lista.count(); ++i)
        textos << lista.item(i)->text();
    return textos;
}

// The teachers dialog: a titular typed, the substitute left empty (and not asked for again).
void cargarTitular(ScriptedDialogService& dialogos, const QString& nro)
{
    // This just queues the handler, so it has to be called before btn_docentes is clicked. The
    // handler runs after the function has returned, which is why nro is captured by value.
    dialogos.driveModal([&dialogos, nro](QDialog& d) {
        comprobarTeclado(d, "CB_TIPODOC");
        escribir(d, "TX_APELLIDO_DOCENTE", "GÓMEZ");
        escribir(d, "TX_NOMBRE_DOCENTE", "LUIS");
        escribir(d, "MSKED_NRO_DOC", nro);
        elegir(d, "cb_sexo", "Masculino");
        // No declines to enter the missing substitute, and the next answer closes the success
        // message. Both are queued inside the handler so that they fall behind answers queued
        // before the dialog opened.
        dialogos.answer(ui::MessageResult::No);
        dialogos.answer();
        clickButton(d, "BTN_GrabarSeccion");
        return 0;
    });
}

}  // namespace

// Takes a new group through refused and accepted days, the teachers dialog and the save, then
// reads the result back from the tables.
TEST_F(FormularioFisica, UnGrupoNuevoConDosDiasYSuTitularSeGuarda)
{
    dialogos.driveModal([&](QDialog& f) {
        comprobarTeclado(f, "OPT_CICLO_LECTIVO");
        // The timetable frame is locked at first and opens once offer, speciality, place and group
        // number are filled.
        EXPECT_FALSE(findByName<QWidget>(f, "FrameHorario").isEnabled());
        elegir(f, "dbc_oferta", "DEPORTES");
        elegir(f, "dbc_TERMINALIDAD", "FÚTBOL");
        elegir(f, "dbc_lugar", "SEDE");
        escribir(f, "TX_NRO_GRUPO", "1A");
        EXPECT_TRUE(findByName<QWidget>(f, "FrameHorario").isEnabled());

        // Five attempts leave two lines. The second Monday is refused as a repeated day, the first
        // Tuesday because 11:00 is after 10:00, and Thursday because a school-year group already
        // has its two days.
        agregarDia(f, "Lunes", "08:00", "09:00");
        agregarDia(f, "Lunes", "10:00", "11:00");
        agregarDia(f, "Martes", "11:00", "10:00");
        agregarDia(f, "Martes", "10:00", "11:30");
        agregarDia(f, "Jueves", "10:00", "11:30");
        EXPECT_EQ(lineas(f), (QStringList{"Lunes       08:00 - 09:00", "Martes      10:00 - 11:30"}));

        elegir(f, "CB_HORAS", "60");
        cargarTitular(dialogos, "20000001");
        clickButton(f, "btn_docentes");
        // Queued after the teachers dialog has closed, so it answers the group's own success
        // message.
        dialogos.answer();
        clickButton(f, "BTN_GrabarSeccion");
        EXPECT_TRUE(lineas(f).isEmpty()) << "a saved group leaves the form ready for the next";
        return 0;
    });
    // Although written below the handler, these answers are queued before abrirNuevo runs it. They
    // come first and serve the three refused days.
    dialogos.answer(3, ui::MessageResult::Ok);
    F_ED_FISICA formulario;
    formulario.abrirNuevo();

    EXPECT_EQ(dialogos.texts(),
              (QStringList{"No puede ingresar dos horarios para el mismo dia de la semana.",
                           "La fecha inicio es mayor que la fecha fin.",
                           "Para un grupo en 'Ciclo Lectivo' no puede haber más de dos horarios.",
                           "Los datos del docente suplente no son correctos.\n\r ¿Desea ingresarlos?",
                           kOperacionRealizadaPunto, kOperacionRealizadaPunto}));
    db::Recordset grupo = baseDatos().openRecordset("SELECT * FROM SECCIONES WHERE CLAVE = ?", {QString(kClave)});
    // Stops here when no group was stored, since the checks below need a row to read.
    ASSERT_FALSE(grupo.eof());
    EXPECT_EQ(grupo.value("CT_SECCION").toString(), "1A");
    EXPECT_EQ(grupo.value("CT_MODAL").toInt(), 4006) << "the sports offer, as the listings count it";
    EXPECT_EQ(grupo.value("COD_TERMINALIDAD").toInt(), 17);
    EXPECT_EQ(grupo.value("DURACION").toInt(), 60);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM SECCION_HORARIO WHERE CICLOLECT_ACCIONVER = 1"), 2);
    // Teachers are stored once per timetable day: one titular on two days gives 2 rows. PERSONAL,
    // checked next, still holds him once.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM DOCENTE_A_CARGO WHERE NRO_DOC = '20000001' AND COD_SIT_REV = 1"), 2);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PERSONAL WHERE APELLIDO = 'GÓMEZ'"), 1);
}

// Switching to the summer action replaces the offers with a single one, already selected, and
// swaps the list of hours for a text box. The offer's own name then has to be typed, and a save
// without it is refused.
TEST_F(FormularioFisica, LaAccionDeVeranoOfreceSuOfertaYPideElNombreDeLaOferta)
{
    dialogos.driveModal([&](QDialog& f) {
        auto& verano = findByName<QRadioButton>(f, "OPT_ACCION_VERANO");
        verano.setChecked(true);
        // setChecked does not emit clicked, so the signal is sent by hand to run what a real click
        // would.
        emit verano.clicked(true);
        auto& ofertas = findByName<QComboBox>(f, "dbc_oferta");
        EXPECT_EQ(ofertas.count(), 1);
        EXPECT_EQ(ofertas.currentText(), "ACCIÓN DE VERANO");
        EXPECT_TRUE(findByName<QWidget>(f, "TX_OTRA_OFERTA").isVisible());
        EXPECT_TRUE(findByName<QWidget>(f, "tx_hora").isVisible());
        EXPECT_FALSE(findByName<QWidget>(f, "CB_HORAS").isVisible());
        escribir(f, "TX_NRO_GRUPO", "V1");
        dialogos.answer();
        clickButton(f, "BTN_GrabarSeccion");
        return 0;
    });
    F_ED_FISICA formulario;
    formulario.abrirNuevo();
    EXPECT_EQ(dialogos.texts(), QStringList{"Debe ingresar la oferta educativa."});
}

// Offer 4007 is held only at another educational service, whose school is sought with "...";
// summer hours are refused above 50 on leaving their box, and up to 50 open the teachers.
TEST_F(FormularioFisica, LaOferta4007SeDictaEnOtroServicioYLasHorasDeVeranoLleganA50)
{
    dialogos.driveModal([&](QDialog& f) {
        elegir(f, "dbc_oferta", "EXTENSIÓN A OTROS SERVICIOS EDUCATIVOS");
        auto& lugares = findByName<QComboBox>(f, "dbc_lugar");
        EXPECT_EQ(lugares.count(), 1);
        // The single entry is already current, so the place needs no choice from the user.
        EXPECT_EQ(lugares.currentText(), "EXTENSIÓN - OTRO SERVICIO EDUCATIVO");
        for (const char* control : {"TX_ARTICULA_CON", "l_est_extension", "BTN_BUSCAR_ESCUELA", "fr_seccion"})
            EXPECT_TRUE(findByName<QWidget>(f, control).isVisible()) << control;
        EXPECT_FALSE(findByName<QWidget>(f, "L_LUGAR_EXTEN").isVisible());

        auto& verano = findByName<QRadioButton>(f, "OPT_ACCION_VERANO");
        verano.setChecked(true);
        emit verano.clicked(true);
        auto& horas = findByName<QLineEdit>(f, "tx_hora");
        struct Caso {
            const char* horas;
            bool docentes;
        };
        // The two cases sit on either side of the limit: 51 must be refused and 50 accepted. The
        // refusal uses up the one answer queued below.
        for (const Caso& c : {Caso{"51", false}, Caso{"50", true}}) {
            // Disabled by hand before each case, so an enabled button can come only from the check
            // made on leaving the box and not from an earlier state.
            findByName<QWidget>(f, "btn_docentes").setEnabled(false);
            horas.setFocus();
            horas.setText(QString::fromLatin1(c.horas));
            emit horas.editingFinished();
            EXPECT_EQ(findByName<QWidget>(f, "btn_docentes").isEnabled(), c.docentes) << c.horas;
        }
        return 0;
    });
    dialogos.answer();
    F_ED_FISICA formulario;
    formulario.abrirNuevo();
    EXPECT_EQ(dialogos.texts(), QStringList{"La cantidad de Horas Cátedra debe estar comprendida entre '0' y '50' "
                                            "cuando el Tipo de Cursado es 'Acción de Verano'."});
}

// The students of a group held in another educational service are not kept here: the list of
// groups says so and opens no students window.
TEST_F(FormularioFisica, LosAlumnosDeUnGrupoEnOtroServicioNoSeAbren)
{
    // Written straight to the table with COD_LUGAR 4, so the list has one group, held in another
    // service, without going through the form.
    baseDatos().execute("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, "
                        "CT_TURNO, CT_SECCION, CT_MODAL, COD_TERMINALIDAD, CODCICLO, COD_LUGAR) "
                        "VALUES (7, 2024, ?, 1, 28, 2801, 'M', 'G1', 4005, 1, 1, 4)",
                        {QString(kClave)});
    QStringList abiertas;
    // Replaces the window opener with one that records the section id. If the list did open the
    // students, abiertas would hold "7" and no real window would block the test.
    abridoresAlumnos().F_ALUMNOS_POR_SECCION.abrir = [&](const AjustesVentana&, qint32 idSeccion) {
        abiertas << QString::number(idSeccion);
    };
    dialogos.driveModal([&](QDialog& v) {
        findByName<ui::DataGrid>(v, "DBG_SECCIONES").setCurrentRow(0);
        dialogos.answer();
        clickButton(v, "BTN_VER_ALUMN");
        return 0;
    });
    F_VER_SECCIONES lista;
    lista.abrir({});
    EXPECT_TRUE(abiertas.isEmpty());
    // Asserted first because the next line indexes the box at 0.
    ASSERT_EQ(dialogos.boxes().size(), 1);
    EXPECT_EQ(dialogos.boxes()[0].title, kTituloInformacion);
    EXPECT_EQ(dialogos.texts(), QStringList{"La seccion pertenece a una extensión en otro servicio educativo, no hay "
                                            "datos de los alumnos en el software."});
}

// Opening a group loads its teachers into the establishment's list, so saving without visiting the
// teachers dialog must write the same two back. Removing Monday must drop that day alone.
TEST_F(FormularioFisica, ModificarSinAbrirDocentesConservaTitularYSuplenteYQuitaUnDia)
{
    EstablecimientoFC& fc = establecimientoFC();
    // Stores the group through the establishment itself, with the substitute ahead of the titular,
    // so that their order cannot stand in for their situation codes.
    fc.GuardarSeccion(GrupoFC{1, 4006, 2801, 1, 1, "M", "1A", 1, 60,
                              {{"Lunes", QTime(8, 0), QTime(9, 0)}, {"Martes", QTime(10, 0), QTime(11, 0)}},
                              {unDocente("20000002", "SUPLE", "4"), unDocente("20000001", "TITU", "2")}, "", 0, 0, 0,
                              17});
    // The group just stored has the highest id, which is the one the form is asked to open.
    const qint32 id = retornarMayorId("id_seccion", "SECCIONES");

    dialogos.driveModal([&](QDialog& f) {
        EXPECT_EQ(lineas(f), (QStringList{"Lunes       08:00 - 09:00", "Martes      10:00 - 11:00"}));
        EXPECT_EQ(findByName<QComboBox>(f, "dbc_TERMINALIDAD").currentText(), "FÚTBOL");
        EXPECT_EQ(findByName<QComboBox>(f, "CB_HORAS").currentText(), "60");
        EXPECT_EQ(establecimientoFC().docentes.size(), 2);
        // When modifying, the save button for new groups is hidden and btn_GuardarM takes its
        // place.
        EXPECT_FALSE(findByName<QWidget>(f, "BTN_GrabarSeccion").isVisibleTo(&f));
        auto& lista = findByName<QListWidget>(f, "list_dia");
        lista.item(0)->setSelected(true);
        clickButton(f, "btnEliminar");
        dialogos.answer();
        clickButton(f, "btn_GuardarM");
        return 0;
    });
    F_ED_FISICA formulario;
    formulario.abrirModificar(id);

    EXPECT_EQ(dialogos.texts(), QStringList{kOperacionRealizadaPunto});
    EXPECT_EQ(contar("SELECT COUNT(*) FROM SECCION_HORARIO"), 1);
    // A single row is left, so the scalar reads its day: 2, the Tuesday that was kept.
    EXPECT_EQ(contar("SELECT IDDIA FROM SECCION_HORARIO"), 2);
    // Each teacher is down to one row because one day remains, and each keeps the situation code
    // stored before, 4 and 2.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM DOCENTE_A_CARGO WHERE NRO_DOC = '20000002' AND COD_SIT_REV = 4"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM DOCENTE_A_CARGO WHERE NRO_DOC = '20000001' AND COD_SIT_REV = 2"), 1);
}

// A stored teacher loaded by his document ("¿Desea editar los datos?") and given another phone
// keeps it once the group is saved: the group shows it when it is opened again.
TEST_F(FormularioFisica, ElTelefonoEditadoDeUnDocenteGuardadoSeGuardaConElGrupo)
{
    EstablecimientoFC& fc = establecimientoFC();
    fc.GuardarSeccion(GrupoFC{1, 4002, 2801, 1, 1, "M", "1A", 1, 60, {{"Lunes", QTime(8, 0), QTime(9, 0)}},
                              {unDocente("20000001", "TITU", "2")}, "", 0, 0, 0, 3});
    // Changed directly in the table after the group was saved, so the 999 shown later must have
    // been read from PERSONAL.
    baseDatos().execute("UPDATE PERSONAL SET TELEFONO = '999' WHERE NRO_DOC = '20000001'");
    const qint32 id = retornarMayorId("id_seccion", "SECCIONES");

    dialogos.driveModal([&](QDialog& f) {
        // The inner handler is queued while the outer dialog is open, ready for the teachers
        // dialog that the click on btn_docentes will open.
        dialogos.driveModal([&](QDialog& d) {
            // Empties the titular's boxes so that typing the document counts as entering a person
            // and brings up the question about loading him.
            clickButton(d, "btn_BorrarTitular");
            dialogos.answer(ui::MessageResult::Yes);  // load the stored person
            teclear(d, "MSKED_NRO_DOC", "20000001");
            EXPECT_EQ(findByName<QLineEdit>(d, "TX_APELLIDO_DOCENTE").text(), "TITU");
            EXPECT_EQ(findByName<QLineEdit>(d, "tx_tel").text(), "999");
            teclear(d, "tx_tel", "555");
            dialogos.answer(ui::MessageResult::No);  // no substitute
            dialogos.answer();
            clickButton(d, "BTN_GrabarSeccion");
            return 0;
        });
        clickButton(f, "btn_docentes");
        dialogos.answer();
        clickButton(f, "btn_GuardarM");
        return 0;
    });
    {
        // The braces end this form before the second opening below, so the group is read again by
        // a new form object.
        F_ED_FISICA formulario;
        formulario.abrirModificar(id);
    }
    EXPECT_EQ(dialogos.texts(),
              (QStringList{"Ya existe personal con este tipo y número de documento.\r¿Desea editar los datos?",
                           "Los datos del docente suplente no son correctos.\n\r ¿Desea ingresarlos?",
                           kOperacionRealizadaPunto, kOperacionRealizadaPunto}));
    EXPECT_EQ(baseDatos().scalar("SELECT TELEFONO FROM PERSONAL WHERE NRO_DOC = '20000001'").toString(), "555");
    // The edit must update the stored person; a count of 2 would mean it had added another row for
    // the same document.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PERSONAL WHERE NRO_DOC = '20000001' AND APELLIDO = 'TITU'"), 1);

    dialogos.driveModal([&](QDialog& f) {
        dialogos.driveModal([](QDialog& d) {
            // Reads the phone through a fresh opening, then leaves without saving, so no answers
            // are queued here.
            EXPECT_EQ(findByName<QLineEdit>(d, "tx_tel").text(), "555");
            return 0;
        });
        clickButton(f, "btn_docentes");
        return 0;
    });
    F_ED_FISICA formulario;
    formulario.abrirModificar(id);
}

// The group was dropped from the table while the form showed it: the save says so and writes
// neither the timetable nor the teachers.
TEST_F(FormularioFisica, ModificarUnGrupoQueYaNoEstaLoDiceYNoEscribeNada)
{
    EstablecimientoFC& fc = establecimientoFC();
    fc.GuardarSeccion(GrupoFC{1, 4002, 2801, 1, 1, "M", "1A", 1, 60, {{"Lunes", QTime(8, 0), QTime(9, 0)}},
                              {unDocente("20000001", "TITU", "2")}, "", 0, 0, 0, 3});
    const qint32 id = retornarMayorId("id_seccion", "SECCIONES");

    dialogos.driveModal([&](QDialog& f) {
        // Runs while the form is already showing the group. Only the group row goes; its timetable
        // and teacher rows stay in their tables, which lets the checks below tell whether the save
        // touched them.
        baseDatos().execute("DELETE FROM SECCIONES");
        dialogos.answer();
        clickButton(f, "btn_GuardarM");
        return 0;
    });
    F_ED_FISICA formulario;
    formulario.abrirModificar(id);

    EXPECT_EQ(dialogos.texts(), QStringList{"No se encontró el Grupo en la tabla SECCIONES"});
    EXPECT_EQ(contar("SELECT COUNT(*) FROM SECCION_HORARIO WHERE ID_SECCION = " + QString::number(id)), 1)
        << "the timetable stays as it was";
    EXPECT_EQ(contar("SELECT COUNT(*) FROM DOCENTE_A_CARGO"), 1);
}

// Learns the next field by pressing Tab, goes back and presses Enter, and expects the same
// destination, so the test does not depend on a written-down tab order.
TEST_F(FormularioFisica, EnterPasaAlCampoSiguienteComoTab)
{
    dialogos.driveModal([&](QDialog& f) {
        // These are the fields that unlock the timetable frame. A disabled box cannot take the
        // focus, so MSKEDInicio could not be tried without them.
        elegir(f, "dbc_oferta", "DEPORTES");
        elegir(f, "dbc_TERMINALIDAD", "FÚTBOL");
        elegir(f, "dbc_lugar", "SEDE");
        escribir(f, "TX_NRO_GRUPO", "1A");
        for (const char* campo : {"TX_NRO_GRUPO", "MSKEDInicio"}) {
            QWidget& caja = findByName<QWidget>(f, campo);
            f.activateWindow();
            caja.setFocus(Qt::OtherFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* siguiente = QApplication::focusWidget();
            caja.setFocus(Qt::OtherFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // Without this check the comparison below would also pass if neither key moved the
            // focus.
            EXPECT_NE(QApplication::focusWidget(), &caja) << campo;
            EXPECT_EQ(QApplication::focusWidget(), siguiente) << campo;
        }
        return 0;
    });
    F_ED_FISICA formulario;
    formulario.abrirNuevo();
    // Enter in a dialog can also press its default button; the absence of messages shows that no
    // save was attempted on the way.
    EXPECT_TRUE(dialogos.texts().isEmpty());
}

// The dialog places teachers by situation code and not by position, and a refused save must leave
// the establishment's list as it was.
TEST_F(FormularioFisica, LosDocentesMuestranAlSuplenteYUnDocumentoRechazadoNoVaciaLaLista)
{
    EstablecimientoFC& fc = establecimientoFC();
    // The substitute is listed first on purpose: code 4 must still land in the boxes ending in
    // SUPL and code 2 in the titular's.
    fc.docentes = {unDocente("20000002", "SUPLE", "4"), unDocente("20000001", "TITU", "2")};
    dialogos.driveModal([&](QDialog& d) {
        EXPECT_EQ(findByName<QLineEdit>(d, "TX_APELLIDO_DOCENTE").text(), "TITU");
        EXPECT_EQ(findByName<QLineEdit>(d, "TX_APELLIDO_DOCENTE_SUPL").text(), "SUPLE");
        // findText returns -1 when the entry is absent: the titular's situation list must not
        // offer SUPLENTE.
        EXPECT_EQ(findByName<QComboBox>(d, "dbc_revista").findText("SUPLENTE"), -1);
        // A DNI beginning with "M" belongs to a man.
        escribir(d, "MSKED_NRO_DOC", "M1234567");
        dialogos.answer();
        clickButton(d, "BTN_GrabarSeccion");
        return 0;
    });
    F_ED_FISICA_DOCENTES dialogo;
    dialogo.abrir();
    EXPECT_EQ(dialogos.texts(), QStringList{kSexoMasculinoPorM});
    ASSERT_EQ(fc.docentes.size(), 2);
    // The titular is still second, so neither the members nor their order changed.
    EXPECT_EQ(fc.docentes.at(1).Apellidos, "TITU");
}

// Three teachers are not a titular and a substitute: the dialog opens empty, and a save keeps the
// titular typed alone.
TEST_F(FormularioFisica, TresDocentesAbrenLosCamposVacios)
{
    EstablecimientoFC& fc = establecimientoFC();
    fc.docentes = {unDocente("20000001", "UNO", "2"), unDocente("20000002", "DOS", "4"),
                   unDocente("20000003", "TRES", "2")};
    dialogos.driveModal([&](QDialog& d) {
        for (const char* caja : {"TX_APELLIDO_DOCENTE", "TX_NOMBRE_DOCENTE", "MSKED_NRO_DOC", "tx_tel",
                                 "TX_APELLIDO_DOCENTE_SUPL", "TX_NOMBRE_DOCENTE_SUPL", "MSKED_NRO_DOC_SUPL",
                                 "tx_telSuplente"})
            EXPECT_EQ(findByName<QLineEdit>(d, caja).text(), "") << caja;
        // The situation list goes back to its first entry too, so no value of the three teachers
        // lingers in the dialog.
        EXPECT_EQ(findByName<QComboBox>(d, "dbc_revista").currentIndex(), 0);
        escribir(d, "TX_APELLIDO_DOCENTE", "GÓMEZ");
        escribir(d, "TX_NOMBRE_DOCENTE", "LUIS");
        escribir(d, "MSKED_NRO_DOC", "20000009");
        elegir(d, "cb_sexo", "Masculino");
        dialogos.answer(ui::MessageResult::No);
        dialogos.answer();
        clickButton(d, "BTN_GrabarSeccion");
        return 0;
    });
    F_ED_FISICA_DOCENTES dialogo;
    dialogo.abrir();
    // The save replaces the whole list: three teachers become the one typed, and no substitute is
    // added after the No.
    ASSERT_EQ(fc.docentes.size(), 1);
    EXPECT_EQ(fc.docentes.at(0).Apellidos, "GÓMEZ");
    EXPECT_EQ(fc.docentes.at(0).Nro_doc, "20000009");
}

// The picker is tried twice: first with no staff of the school's own, then with one member. AJENO
// is in PERSONAL both times and must not count.
TEST_F(FormularioFisica, ElBuscadorDePersonalListaSoloElPersonalDeLaEscuelaYLoCarga)
{
    // Without staff of its own the school has nobody to pick.
    dialogos.driveModal([&](QDialog& d) {
        dialogos.answer();
        clickButton(d, "BTN_BUSCAR_DOCENTE");
        return 0;
    });
    {
        F_ED_FISICA_DOCENTES dialogo;
        dialogo.abrir();
    }
    EXPECT_EQ(dialogos.texts(), QStringList{"No hay docentes guardados en la base de datos."});

    baseDatos().execute("INSERT INTO PERSONAL (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE, SEXO, TELEFONO) VALUES "
                        "('DNI', '30000002', 'PROPIO', 'MARTA', 'F', '4444')");
    // The person needs both rows: PERSONAL holds the data, and this link to kClave makes her staff
    // of this school.
    baseDatos().execute("INSERT INTO ESTABLECIMIENTO_PERSONAL (TIPO_DOC, NRO_DOC, CLAVE, CARGO) VALUES "
                        "('DNI', '30000002', ?, 'D')",
                        {QString(kClave)});
    dialogos.driveModal([&](QDialog& d) {
        dialogos.driveModal([](QDialog& lista) {
            comprobarTeclado(lista, "DBG_DOCENTES");
            auto& grilla = findByName<ui::DataGrid>(lista, "DBG_DOCENTES");
            // PERSONAL now has two people, but only PROPIO is linked to this school.
            EXPECT_EQ(grilla.model()->rowCount(), 1);
            clickButton(lista, "BTN_SELECCIONAR");
            return 0;
        });
        // The button pressed decides where the person lands: this one fills the substitute's
        // boxes, and the stored F becomes the entry Femenino.
        clickButton(d, "BTN_BUSCAR_DOCENTE_SUPL");
        EXPECT_EQ(findByName<QLineEdit>(d, "TX_APELLIDO_DOCENTE_SUPL").text(), "PROPIO");
        EXPECT_EQ(findByName<QLineEdit>(d, "MSKED_NRO_DOC_SUPL").text(), "30000002");
        EXPECT_EQ(findByName<QLineEdit>(d, "tx_telSuplente").text(), "4444");
        EXPECT_EQ(findByName<QComboBox>(d, "cb_sexoSuplente").currentText(), "Femenino");
        return 0;
    });
    F_ED_FISICA_DOCENTES dialogo;
    dialogo.abrir();
}

// A document is one person's: the same one for the titular and the substitute, or one that
// PERSONAL keeps under other names, is refused before the group's teachers change.
TEST_F(FormularioFisica, UnDocumentoNoSeTomaParaOtraPersona)
{
    // Closes each refusal message, telling the user that the teachers held for the group are as
    // before.
    const QString sinCambios = "Los docentes del grupo no se modificaron.";
    const QString yaExiste = "Ya existe personal con este tipo y número de documento.\r¿Desea editar los datos?";
    struct Persona {
        const char* nro;
        const char* apellido;
        const char* nombre;
        const char* sexo;
        bool guardado = false;  // PERSONAL keeps the document
    };
    // One refused save: the two people typed, the messages expected in order, and the name of the
    // box that must hold the focus afterwards.
    struct Caso {
        Persona titular;
        Persona suplente;
        QStringList mensajes;
        const char* foco;
    };
    const Caso casos[] = {
        {{"22333444", "ONEIL", "MARIA", "F"},
         {"22333444", "OTRO", "PEDRO", "M"},
         {"El docente titular y el suplente no pueden tener el mismo documento.\n" + sinCambios},
         "MSKED_NRO_DOC_SUPL"},
        // PERSONAL keeps 30000001 for AJENO PEDRO; the user chose not to load him.
        {{"22333444", "ONEIL", "MARIA", "F"},
         {"30000001", "OTRO", "PEDRO", "M", true},
         {yaExiste, "El documento DNI 30000001 pertenece a AJENO PEDRO.\nVerifique el número de documento del "
                    "docente suplente.\n" + sinCambios},
         "MSKED_NRO_DOC_SUPL"},
        {{"30000001", "OTRO", "PEDRO", "M", true},
         {"", "", "", ""},
         {yaExiste, "El documento DNI 30000001 pertenece a AJENO PEDRO.\nVerifique el número de documento del "
                    "docente titular.\n" + sinCambios},
         "MSKED_NRO_DOC"},
    };
    EstablecimientoFC& fc = establecimientoFC();
    for (const Caso& c : casos) {
        // The list belongs to the establishment and outlives each dialog, so it is emptied to
        // start every case with no teachers.
        fc.docentes.clear();
        // Each case has its own dialog service, so texts() holds just that case's messages.
        ScriptedDialogService cuadros;
        cuadros.driveModal([&](QDialog& d) {
            const auto teclearPersona = [&](const Persona& p, const QString& sufijo, const char* sexo) {
                // An empty document means the person is not entered; the third case has no
                // substitute.
                if (!*p.nro)
                    return;
                if (p.guardado)
                    cuadros.answer(ui::MessageResult::No);  // do not load the stored person
                teclear(d, "MSKED_NRO_DOC" + sufijo, p.nro);
                teclear(d, "TX_APELLIDO_DOCENTE" + sufijo, p.apellido);
                teclear(d, "TX_NOMBRE_DOCENTE" + sufijo, p.nombre);
                teclear(d, sexo, p.sexo);
            };
            teclearPersona(c.titular, "", "cb_sexo");
            teclearPersona(c.suplente, "_SUPL", "cb_sexoSuplente");
            cuadros.answer();
            clickButton(d, "BTN_GrabarSeccion");
            const QWidget* foco = QApplication::focusWidget();
            // The focus may be nowhere, so a null widget is compared as an empty name and fails
            // the check without being dereferenced.
            EXPECT_EQ(foco ? foco->objectName() : QString(), c.foco) << c.mensajes.last().toStdString();
            EXPECT_TRUE(d.isVisible()) << "what was typed stays to be corrected";
            // The refused save leaves the dialog open, so it has to be closed here or abrir would
            // not return.
            clickButton(d, "BTN_CERRAR");
            return 0;
        });
        F_ED_FISICA_DOCENTES dialogo;
        dialogo.abrir();
        EXPECT_EQ(cuadros.texts(), c.mensajes);
        EXPECT_TRUE(fc.docentes.isEmpty()) << c.mensajes.last().toStdString();
    }
    // AJENO from SetUp is still the only person, so none of the refused saves wrote to PERSONAL.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM PERSONAL"), 1);
}

// A group typed and not saved (an extension place, its number, a day and the duration) is asked
// for before "&Nuevo" clears it and before closing; every answer keeps or drops it as it says.
TEST_F(FormularioFisica, UnGrupoSinGuardarSePreguntaAntesDeNuevoYDeCerrar)
{
    // Opening blocks until the form is closed, so one call covers the whole life of the window,
    // including any question asked on closing.
    const auto abrir = [] {
        F_ED_FISICA formulario;
        formulario.abrirNuevo();
    };
    const auto grupo = [this](QDialog& f) {
        elegir(f, "dbc_oferta", "DEPORTES");
        elegir(f, "dbc_TERMINALIDAD", "FÚTBOL");
        // This place also needs the name of the institution, typed on the next line; the other
        // tests use SEDE or another educational service.
        elegir(f, "dbc_lugar", "EXTENSIÓN");
        escribir(f, "TX_ARTICULA_CON", "CLUB SOCIAL");
        escribir(f, "TX_NRO_GRUPO", "1A");
        agregarDia(f, "Lunes", "08:00", "09:00");
        elegir(f, "CB_HORAS", "60");
        // Queues the handler for the teachers dialog before the click that opens it. Its two
        // answers are queued when it runs, so they do not get ahead of earlier ones.
        cargarTitular(dialogos, "20000001");
        clickButton(f, "btn_docentes");
    };
    const auto sinGrupos = [] {
        // Teachers and timetable are emptied before the groups they refer to, so that a group left
        // by one run is not counted in the next.
        for (const char* tabla : {"DOCENTE_A_CARGO", "SECCION_HORARIO", "SECCIONES"})
            baseDatos().execute(QStringLiteral("DELETE FROM ") + tabla);
    };
    const PasoQuePregunta cerrar = {.nombre = "closing",
                                    .abrir = abrir,
                                    .cambiar = grupo,
                                    .guardado = "SELECT * FROM SECCIONES",
                                    .tablaQueFalla = "SECCIONES",
                                    .preparar = sinGrupos};
    // Takes the closing step as its base and changes what differs: the question's text, the button
    // that triggers it and the sign that the form was cleared, which is an empty group number.
    const PasoQuePregunta nuevo = antesDe(
        cerrar, "\"Nuevo\"", "¿Desea guardar los cambios antes de cargar un nuevo grupo?",
        [](QDialog& f) { clickButton(f, "BTN_NUEVO_GRUPO"); },
        [](QDialog& f) { return findByName<QLineEdit>(f, "TX_NRO_GRUPO").text().isEmpty(); });
    for (const PasoQuePregunta& paso : {nuevo, cerrar})
        comprobarRespuestas(dialogos, paso);
    // The count of 1 shows that the typed group was stored whole, with its number and its
    // duration, and that sinGrupos kept repeated runs from piling up.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM SECCIONES WHERE CT_SECCION = '1A' AND DURACION = 60"), 1);
}
