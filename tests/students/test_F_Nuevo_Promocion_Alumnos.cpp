/*
 * Tests the year-end movement of students from one section to another, and its undoing. Some tests
 * work the windows through scripts and queued answers; others call moverAlumnos and
 * deshacerMovimientos directly to count commits and statements, or kill a process halfway. The
 * fixture supplies open entry states, two more sections and a section chooser that answers by
 * itself. Nearly all end by comparing historia, which turns a student's inscriptions and states
 * into text, so a change in what a movement writes shows up there.
 */
#include "EscuelaConAlumnos.h"

#include "core/ModuleMensajes.h"
#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/SqlModels.h"
#include "abridores/AbridoresSecciones.h"
#include "abridores/AbridoresAlumnos.h"
#include "students/MovimientoPromocion.h"
#include "students/TextosAlumno.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The EGB school of EscuelaConAlumnos with its first section's three students in state 53,
// and section 10 (2nd year) and 12 (6th year) for the movement.
class MovimientoFinDeAnio : public EscuelaConAlumnos {
protected:
    // The base SetUp comes first because the states added here refer to inscriptions 1 to 3, which
    // it creates. Section 10 belongs to 2025 and serves as the target; section 12 is a sixth year
    // of 2024, used as an origin.
    void SetUp() override
    {
        EscuelaConAlumnos::SetUp();
        for (int id : {1, 2, 3})
            estado(id, 53, "2024-03-01");
        seccion(10, 2025, 2);
        seccion(12, 2024, 6);
        // Stands in for the section chooser: each request gets section 10 at once, whatever the
        // arguments, so the tests need no script for that window.
        abridoresSecciones().F_SELECCIONAR_SECCIONES.abrirPromocion = [](qint32, short, short, short, short) {
            return SeccionElegida{.idSeccion = 10};
        };
    }

    static void seccion(int id, short anio, int anioEstudio)
    {
        baseDatos().execute("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, "
                            "CODCICLO, CT_TURNO, CT_SECCION, CT_TIPO_SE, CT_MODAL, COD_TERMINALIDAD, COD_LUGAR, "
                            "ID_MULTIPLE) VALUES (?, ?, ?, 1, 6, ?, 0, 'M', 'A', 'I', 0, 0, 1, 0)",
                            {id, anio, QString(kClave), anioEstudio});
    }
    // Without hasta the end date is stored as null, which is how an open state is recognised in
    // these tests.
    static void estado(int idInscripcion, int idEstado, const char* desde, const QVariant& hasta = {})
    {
        baseDatos().execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE, "
                            "FECHA_ESTADO_HASTA) VALUES (?, ?, ?, ?)",
                            {idInscripcion, idEstado, QString(desde), hasta});
    }

    // Promoted (5) on 15/12/2024 into section 10 of 2025.
    static DatosMovimiento promocionASeccion10()
    {
        // The date is written as the window's box takes it, day first, and shows up in the rows as
        // 2024-12-15. anioDestino has to agree with the year given to section 10 in SetUp.
        DatosMovimiento datos;
        datos.condicion = 5;
        datos.fecha = "15/12/2024";
        datos.clave = kClave;
        datos.idSeccion = 10;
        datos.anioDestino = 2025;
        return datos;
    }

    // The chooser of the EGB branch, answered with one of its buttons.
    void elegir(const char* boton)
    {
        // The script runs after this function has returned, so boton is captured by value. Call
        // elegir before queuing the script of the movement window, because the chooser opens
        // first.
        dialogos.driveModal([boton](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Movimiento de alumnos");
            comprobarTeclado(d, "BTN_Final");
            clickButton(d, boton);
            return 0;
        });
    }
};

// Each inscription of the student: section, year and end, then its states with their dates.
QStringList historia(const QString& nroDoc)
{
    QStringList filas;
    // Only sections 1, 10 and 12 are looked at. Ordering by id puts the original inscription
    // before the one the movement creates.
    for (db::Recordset i = baseDatos().openRecordset(
             "SELECT ID_INSCRIPCION, ID_SECCION, ANIO_LECTIVO, FECHA_HASTA, TIPO_BAJA, MOTIVO FROM INSCRIPCIONES "
             "WHERE NRO_DOC = ? AND ID_SECCION IN (1, 10, 12) ORDER BY ID_INSCRIPCION",
             {nroDoc});
         !i.eof(); i.moveNext()) {
        // An inscription still open gives "10 2025 :", one closed by a movement "1 2024
        // 2024-12-15:", and one closed by a withdrawal adds its kind and reason after the date.
        // The values are substituted in a single arg call, so a percent sign inside one is not
        // taken for a marker.
        QString fila = QString("%1 %2 %3%4:").arg(i.value(1).toString(), i.value(2).toString(), i.value(3).toString(),
                                                  i.value(4).isNull() ? QString() : " " + i.value(4).toString() + " " +
                                                                                        i.value(5).toString());
        // Ordered by rowid to follow insertion, since a movement ends one state and starts the
        // next on the same date. An open state ends in two dots with nothing after them.
        for (db::Recordset e = baseDatos().openRecordset(
                 "SELECT ID_ESTADO, FECHA_ESTADO_DESDE, FECHA_ESTADO_HASTA FROM ESTADO_INSCRIPCION "
                 "WHERE ID_INSCRIPCION = ? ORDER BY rowid",
                 {i.value(0)});
             !e.eof(); e.moveNext())
            fila += QString(" %1 %2..%3").arg(e.value(0).toString(), e.value(1).toString(), e.value(2).toString());
        filas << fila;
    }
    return filas;
}

// Reads the whole table with no filter, so a test that uses it also notices rows written for other
// students.
QStringList areasPendientes()
{
    QStringList filas;
    for (db::Recordset rs = baseDatos().openRecordset(
             "SELECT ID_ESTADO, FECHA_DESDE, ID_AREA_EGB FROM ESTADO_COMPENSACION ORDER BY ID_ESTADO");
         !rs.eof(); rs.moveNext())
        filas << QString("%1 %2 %3").arg(rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString());
    return filas;
}

// Chooses the condition by the id bound to the entry and not by its text. A missing id ends only
// this function, and the script continues.
void condicion(QDialog& d, int id)
{
    ASSERT_TRUE(ui::setComboBoundValue(&findByName<QComboBox>(d, "DBCEstados"), id)) << id;
}

QString cantidad(QDialog& d, const char* etiqueta)
{
    return findByName<QLabel>(d, etiqueta).text();
}

TEST_F(MovimientoFinDeAnio, MueveACadaAlumnoPorSuCuentaInformaLasFallasYDeshaceExacto)
{
    // ROMERO already stands in the target section.
    inscribir(20, "103", 10, false, kClave, 2025);
    estado(20, 55, "2025-03-01");
    // Student 102 is moved and then undone, so this copy is what his history must return to.
    const QStringList antes = historia("102");
    elegir("BTN_Final");
    // The answers go in pairs: Yes to the movement and Ok to its result, then Yes to the undoing
    // and Ok to its result.
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer(ui::MessageResult::Ok);
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer(ui::MessageResult::Ok);
    dialogos.driveModal([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "EVALUACIÓN FINAL Y MOVIMIENTO DE ALUMNOS");
        EXPECT_TRUE(findByName<QGroupBox>(d, "frmDestino").isVisibleTo(&d));
        EXPECT_FALSE(findByName<QGroupBox>(d, "frmDestinoEGB").isVisibleTo(&d));
        EXPECT_EQ(findByName<QLineEdit>(d, "TX_anioLectivoDestino").text(), "2025");
        EXPECT_EQ(cantidad(d, "L_cant_promocionantes"), "3");
        comprobarTeclado(d, "MSKED_fecha_promocion");
        condicion(d, 5);
        clickButton(d, "BTN_seccionesDestino");
        // The target already counts ROMERO, placed there above. Moving the other two takes it from
        // 1 to 3, while the origin goes from 3 to 1 because he is refused.
        EXPECT_EQ(cantidad(d, "L_cant_promocionados"), "1");
        findByName<QLineEdit>(d, "MSKED_fecha_promocion").setText("15/12/2024");
        findByName<QCheckBox>(d, "chkTodos").setChecked(true);
        clickButton(d, "BTN_agregar");
        EXPECT_EQ(cantidad(d, "L_cant_promocionantes"), "1") << "ROMERO stays";
        EXPECT_EQ(cantidad(d, "L_cant_promocionados"), "3");
        // The undoing takes only the current row, so one student goes back and both counts become
        // 2.
        findByName<ui::DataGrid>(d, "DBG_alumnos_promocionados").setCurrentRow(0);  // PEÑA
        clickButton(d, "BTN_quitar");
        EXPECT_EQ(cantidad(d, "L_cant_promocionantes"), "2");
        EXPECT_EQ(cantidad(d, "L_cant_promocionados"), "2");
        clickButton(d, "BTN_salir");
        return 0;
    });
    escuela->abrirMovimientoAlumnos(1);
    EXPECT_EQ(dialogos.texts(),
              (QStringList{"¿Esta seguro que desea realizar el movimiento de alumnos?",
                           "Se movieron 2 de 3 alumnos: PEÑA, JUAN; D'ANGELO, MARÍA.\n\nNo se movieron:\n"
                           "ROMERO, LUIS: El alumno que desea mover ya existe en la Sección",
                           "¿Esta seguro que desea deshacer el movimiento de los alumnos seleccionados?",
                           kOperacionRealizada}));
    EXPECT_EQ(dialogos.boxes()[1].icon, ui::MessageIcon::Critical) << "never a plain success after a failure";
    // The old inscription closes 53 and opens 5 on the day of the movement; the new one in section
    // 10 starts with 55 on that same day.
    EXPECT_EQ(historia("101"), (QStringList{"1 2024 2024-12-15: 53 2024-03-01..2024-12-15 5 2024-12-15..",
                                            "10 2025 : 55 2024-12-15.."}));
    EXPECT_EQ(historia("102"), antes) << "the undone movement leaves no trace";
    EXPECT_EQ(historia("103"), (QStringList{"1 2024 : 53 2024-03-01..", "10 2025 : 55 2025-03-01.."}));
}

TEST_F(MovimientoFinDeAnio, RechazaEnOrdenLoQueFaltaYElAnioDestinoDeCuatroCifrasOlvidaLaSeccion)
{
    // The window is opened directly, without the chooser, so the target frame and the year box
    // have to be switched on by hand.
    const AjustesVentana ajustes =
        AjustesVentana().visible("frmDestino", true).habilitado("TX_anioLectivoDestino", true);
    // Seven refusals come first: two for the missing condition, two for the year and three for the
    // date. The Yes and the last Ok belong to the attempt without a target section.
    dialogos.answer(7, ui::MessageResult::Ok);
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer(ui::MessageResult::Ok);
    dialogos.driveModal([&](QDialog& d) {
        comprobarTeclado(d, "TX_anioLectivoDestino");
        auto& anio = findByName<QLineEdit>(d, "TX_anioLectivoDestino");
        auto& fecha = findByName<QLineEdit>(d, "MSKED_fecha_promocion");
        clickButton(d, "BTN_seccionesDestino");
        clickButton(d, "BTN_agregar");
        condicion(d, 5);
        clickButton(d, "BTN_seccionesDestino");
        EXPECT_FALSE(findByName<QLineEdit>(d, "TX_seccionDestino").text().isEmpty());
        // The year takes effect only at four digits, so a half-typed value neither changes
        // retornarAnioDestino nor clears the section already chosen.
        anio.setText("202");
        EXPECT_EQ(retornarAnioDestino(), 2025) << "three digits change nothing";
        EXPECT_FALSE(findByName<QLineEdit>(d, "TX_seccionDestino").text().isEmpty());
        for (const char* texto : {"", "2027"}) {
            anio.setText(texto);
            clickButton(d, "BTN_agregar");
        }
        // A complete year different from the previous one drops the chosen section and its count,
        // as that section belonged to the other year.
        anio.setText("2024");
        EXPECT_EQ(retornarAnioDestino(), 2024);
        EXPECT_TRUE(findByName<QLineEdit>(d, "TX_seccionDestino").text().isEmpty());
        EXPECT_EQ(cantidad(d, "L_cant_promocionados"), "0");
        anio.setText("2025");
        // One text for each refusal: no date, a day that does not exist, and a real date whose
        // year lies too far ahead.
        for (const char* texto : {"", "31/02/2024", "10/06/2026"}) {
            fecha.setText(texto);
            clickButton(d, "BTN_agregar");
        }
        fecha.setText("10/12/2024");
        condicion(d, 80);
        EXPECT_FALSE(findByName<QPushButton>(d, "BTN_seccionesDestino").isEnabled());
        condicion(d, 5);
        // The confirmation is asked before the section is checked, so this click produces two
        // boxes: the question and then the refusal.
        clickButton(d, "BTN_agregar");  // no target section
        clickButton(d, "BTN_salir");
        return 0;
    });
    abridoresAlumnos().F_Nuevo_Promocion_Alumnos.abrir(ajustes, 1, -1);
    // A closed inscription: nobody to move.
    dialogos.answer(2, ui::MessageResult::Ok);
    dialogos.driveModal([](QDialog& d) {
        clickButton(d, "BTN_agregar");
        clickButton(d, "BTN_quitar");
        return 0;
    });
    // With nobody listed, adding and undoing are refused at once, without the confirmation
    // question; hence just two Ok answers.
    abridoresAlumnos().F_Nuevo_Promocion_Alumnos.abrir(ajustes, 1, 4);
    const QString sinCondicion = "Debe seleccionar una condición de inscripción para el movimiento del alumno";
    EXPECT_EQ(dialogos.texts(),
              (QStringList{sinCondicion, sinCondicion,
                           "Debe ingresar el año lectivo al cual realizará el movimiento de alumnos",
                           "El movimiento de alumnos se debe hacer al mismo año lectivo o a uno superior",
                           kFaltaFechaMovimiento, kFechaMovimientoInvalida,
                           "El año de movimiento debe corresponder con el año lectivo actual o con el año lectivo "
                           "siguiente",
                           "¿Esta seguro que desea realizar el movimiento de alumnos?",
                           "Debe seleccionar la Sección de destino para los alumnos",
                           kSinAlumnosParaMover, "No hay alumnos para deshacer el movimiento"}));
    EXPECT_EQ(historia("101"), QStringList{"1 2024 : 53 2024-03-01.."}) << "nothing written";
}

// The students in compensation: the chooser's second button, the final conditions, and the
// pending areas written against the condition and against the new entry state.
TEST_F(MovimientoFinDeAnio, LaCompensacionMueveConLasAreasTildadasEnAmbasInscripciones)
{
    // Ends state 53 and opens 80 in its place for inscription 1. The other two students remain in
    // 53, so the list for compensation holds one.
    baseDatos().execute("UPDATE ESTADO_INSCRIPCION SET FECHA_ESTADO_HASTA = '2024-11-30' WHERE ID_INSCRIPCION = 1");
    estado(1, 80, "2024-11-30");
    elegir("BTN_COMPENSA");
    dialogos.answer(ui::MessageResult::Ok);
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer(ui::MessageResult::Ok);
    dialogos.driveModal([&](QDialog& d) {
        EXPECT_EQ(cantidad(d, "L_cant_promocionantes"), "1");
        EXPECT_EQ(findByName<QComboBox>(d, "DBCEstados").count(), 3) << "5, 6 and 9; never 80";
        condicion(d, 6);
        auto& areas = findByName<QListWidget>(d, "LST_AREAS");
        EXPECT_TRUE(areas.isVisibleTo(&d));
        EXPECT_EQ(cantidad(d, "L_COMENTARIO"), "Tildar las areas pendientes");
        clickButton(d, "BTN_seccionesDestino");
        findByName<QLineEdit>(d, "MSKED_fecha_promocion").setText("15/12/2024");
        // Condition 6 needs at least one ticked area. This first click is refused before the
        // confirmation, and the second, after the tick, goes through.
        clickButton(d, "BTN_agregar");
        areas.item(1)->setCheckState(Qt::Checked);
        clickButton(d, "BTN_agregar");
        EXPECT_EQ(cantidad(d, "L_cant_promocionantes"), "0");
        clickButton(d, "BTN_salir");
        return 0;
    });
    escuela->abrirMovimientoAlumnos(1);
    EXPECT_EQ(dialogos.texts(), (QStringList{"Debe ingresar las areas pendientes.",
                                             "¿Esta seguro que desea realizar el movimiento de alumnos?",
                                             kOperacionRealizada}));
    // Three states in a row on the old inscription: 53 was ended by the test, 80 is ended by the
    // movement, and 6 stays open. The new inscription starts in 56, not in the 55 of a plain
    // promotion.
    EXPECT_EQ(historia("101"),
              (QStringList{"1 2024 2024-12-15: 53 2024-03-01..2024-11-30 80 2024-11-30..2024-12-15 6 2024-12-15..",
                           "10 2025 : 56 2024-12-15.."}));
    // The ticked area is stored twice, under state 6 of the old inscription and under state 56 of
    // the new one.
    EXPECT_EQ(areasPendientes(), (QStringList{"6 2024-12-15 2", "56 2024-12-15 2"}));
}

// Sixth year of EGB: a condition that may go without a section asks before closing; passing
// out needs a school or "Secundaria no encontrada".
TEST_F(MovimientoFinDeAnio, SextoAnioCierraSinDestinoOPasaASecundaria)
{
    // Today is fixed five days after the movement date, so the expected rows can tell which dates
    // come from the box and which from the clock.
    fijarHoy(QDate(2024, 12, 20));
    inscribir(30, "101", 12);
    inscribir(31, "102", 12);
    estado(30, 53, "2024-03-01");
    estado(31, 53, "2024-03-01");
    elegir("BTN_Final");
    // Three attempts: Yes, Yes and Ok for closing without a target, Yes and Ok for the one refused
    // for lack of a school, Yes and Ok for the one marked as not found.
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer(ui::MessageResult::Ok);
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer(ui::MessageResult::Ok);
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer(ui::MessageResult::Ok);
    dialogos.driveModal([&](QDialog& d) {
        EXPECT_FALSE(findByName<QGroupBox>(d, "frmDestino").isVisibleTo(&d));
        EXPECT_TRUE(findByName<QGroupBox>(d, "frmDestinoEGB").isVisibleTo(&d));
        comprobarTeclado(d, "MSKED_fecha_promocion");
        findByName<QLineEdit>(d, "MSKED_fecha_promocion").setText("15/12/2024");
        condicion(d, 10);
        findByName<ui::DataGrid>(d, "DBG_alumnos_promocionantes").setCurrentRow(0);  // PEÑA
        clickButton(d, "BTN_agregar");
        // This option requires a school and none has been chosen, so the click that follows is
        // refused after its confirmation and the student stays in the list.
        findByName<QRadioButton>(d, "optSeleccion1").setChecked(true);
        clickButton(d, "BTN_agregar");
        findByName<QRadioButton>(d, "optSeleccion2").setChecked(true);
        EXPECT_FALSE(findByName<QPushButton>(d, "btnDestino").isEnabled());
        clickButton(d, "BTN_agregar");
        EXPECT_EQ(cantidad(d, "L_cant_promocionantes"), "0");
        clickButton(d, "BTN_salir");
        return 0;
    });
    escuela->abrirMovimientoAlumnos(12);
    const QString pregunta = "¿Esta seguro que desea realizar el movimiento de alumnos?";
    EXPECT_EQ(dialogos.texts(),
              (QStringList{pregunta,
                           "No ha seleccionado Sección de destino.\n¿Desea cerrar la inscripción de los alumnos "
                           "seleccionados?",
                           kOperacionRealizada, pregunta,
                           "Debe seleccionar un Establecimiento de destino para los alumnos", pregunta,
                           kOperacionRealizada}));
    EXPECT_EQ(historia("102").last(), "12 2024 2024-12-15: 53 2024-03-01..2024-12-15 10 2024-12-15..");
    // State 10 opens on the typed 15/12, but the inscription is closed on the fixed 20/12, when 10
    // ends and 98 begins. Student 102, closed without a destination, keeps 10 open and has 15/12
    // as his end.
    EXPECT_EQ(historia("101").last(), "12 2024 2024-12-20 CAMBIO PASE A EDUCACION SECUNDARIA: "
                                      "53 2024-03-01..2024-12-15 10 2024-12-15..2024-12-20 98 2024-12-20..");
}

// A program killed in the middle of a section's movement: every student is moved whole or
// not at all, and every inscription keeps exactly one open state.
TEST_F(MovimientoFinDeAnio, UnCorteAMitadDelMovimientoDejaCadaInscripcionConUnSoloEstadoAbierto)
{
    // Well above the 20 movements awaited before the kill, so that the child still has work left
    // when the signal arrives.
    constexpr int kAlumnos = 150;
    QList<AlumnoPromocion> alumnos;
    {
        // The block ends the transaction before the base is closed below. Ids start at 100, which
        // separates these inscriptions from the fixture's in the later queries.
        db::Transaction t(baseDatos());
        for (int i = 0; i < kAlumnos; ++i) {
            const QString doc = QString::number(5000 + i);
            agregarAlumno(doc, "APELLIDO", doc, "F");
            inscribir(100 + i, doc, 1);
            estado(100 + i, 53, "2024-03-01");
            alumnos.append({100 + i, "DNI", doc, QString(), doc});
        }
        t.commit();
    }
    const DatosMovimiento datos = promocionASeccion10();

    // An SQLite connection must not be carried across fork, so it is closed here and each process
    // opens its own.
    cerrarBase();
    int tubo[2];
    ASSERT_EQ(::pipe(tubo), 0);
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    // The child leaves through _exit, which skips the exit handlers and the test framework's
    // closing work inherited from the parent.
    if (hijo == 0) {
        ::close(tubo[0]);
        conectarBase();
        for (const AlumnoPromocion& a : alumnos) {
            // One call per student, so each byte in the pipe means that a movement has fully
            // returned.
            moverAlumnos({a}, datos);
            if (::write(tubo[1], "x", 1) != 1)
                ::_exit(2);
        }
        ::_exit(0);
    }
    ::close(tubo[1]);
    // Killed once a few students have moved, while it works on the next.
    char leido = 0;
    // Each read waits for a byte. If the child ends early the pipe closes, read returns 0 and the
    // assertion fails instead of hanging.
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(::read(tubo[0], &leido, 1), 1);
    ::kill(hijo, SIGKILL);
    int estadoHijo = 0;
    ::waitpid(hijo, &estadoHijo, 0);
    ::close(tubo[0]);
    // Confirms that the child died from the signal; had it finished all its students, the test
    // would not have cut anything.
    EXPECT_TRUE(WIFSIGNALED(estadoHijo));

    programa.conectar();
    db::Database& base = baseDatos();
    // Counts the inscriptions whose number of open states is not exactly one. Zero means that no
    // state was ended without its successor and none was added beside an open one.
    EXPECT_EQ(base.scalar("SELECT count(*) FROM INSCRIPCIONES I WHERE I.ID_INSCRIPCION >= 100 AND "
                          "(SELECT count(*) FROM ESTADO_INSCRIPCION E WHERE E.ID_INSCRIPCION = I.ID_INSCRIPCION "
                          "AND E.FECHA_ESTADO_HASTA IS NULL) <> 1")
                  .toInt(),
              0);
    const int cerradas =
        base.scalar("SELECT count(*) FROM INSCRIPCIONES WHERE ID_SECCION = 1 AND FECHA_HASTA IS NOT NULL "
                    "AND ID_INSCRIPCION >= 100")
            .toInt();
    // Twenty bytes were read, so at least twenty movements were complete. There may be more,
    // because the child went on working until the signal reached it.
    EXPECT_GE(cerradas, 20);
    EXPECT_EQ(base.scalar("SELECT count(*) FROM INSCRIPCIONES WHERE ID_SECCION = 10 AND ANIO_LECTIVO = 2025").toInt(),
              cerradas)
        << "each closed inscription has its new one";
}

}  // namespace

namespace {

// Called by SQLite at each commit. Returning 0 lets the commit go on; any other value would turn
// it into a rollback.
int contarConfirmacion(void* cuenta)
{
    ++*static_cast<int*>(cuenta);
    return 0;
}

// Statements the program sends, a trigger's own left out.
int contarSentencia(unsigned, void* cuenta, void*, void* texto)
{
    // For this kind of trace SQLite passes the statement's text in the last argument, and a
    // trigger's arrives as a comment beginning with two dashes.
    if (qstrncmp(static_cast<const char*>(texto), "--", 2) != 0)
        ++*static_cast<int*>(cuenta);
    return 0;
}

// The run is one transaction with each student a savepoint in it: a section's movement writes
// the file once, and the student who fails leaves the others moved and nothing of his own.
TEST_F(MovimientoFinDeAnio, LaSeccionSeConfirmaUnaVezYLaFallaDeUnAlumnoNoArrastraALosDemas)
{
    inscribir(20, "103", 10, false, kClave, 2025);  // ROMERO already in the target section
    estado(20, 55, "2025-03-01");
    const QStringList romero = historia("103");
    const DatosMovimiento datos = promocionASeccion10();
    int confirmaciones = 0;
    sqlite3_commit_hook(baseDatos().handle(), contarConfirmacion, &confirmaciones);
    // ROMERO goes in the middle on purpose: D'ANGELO, after him, shows that the run continues past
    // a failure, and PEÑA, before him, that earlier work is kept.
    const ResultadoMovimiento movidos = moverAlumnos(
        {{1, "DNI", "101", QString(), "PEÑA"}, {3, "DNI", "103", QString(), "ROMERO"}, {2, "DNI", "102", QString(), "D'ANGELO"}},
        datos);
    EXPECT_EQ(confirmaciones, 1);
    EXPECT_EQ(movidos.hechos, (QStringList{"PEÑA", "D'ANGELO"}));
    EXPECT_EQ(movidos.fallas, QStringList{"ROMERO: El alumno que desea mover ya existe en la Sección"});
    EXPECT_EQ(historia("101").last(), "10 2025 : 55 2024-12-15..");
    EXPECT_EQ(historia("102").last(), "10 2025 : 55 2024-12-15..");
    EXPECT_EQ(historia("103"), romero);

    confirmaciones = 0;
    // The undoing starts from the inscription the movement created, whose id is known only by
    // looking it up in section 10.
    const qint32 nueva =
        baseDatos().scalar("SELECT ID_INSCRIPCION FROM INSCRIPCIONES WHERE NRO_DOC = '101' AND ID_SECCION = 10").toInt();
    const ResultadoMovimiento deshechos = deshacerMovimientos(
        {{nueva, "DNI", "101", QString(), "PEÑA"}}, kClave, 2024);
    // The hook holds the address of a local counter, so it is removed before the test ends and the
    // connection goes on without it.
    sqlite3_commit_hook(baseDatos().handle(), nullptr, nullptr);
    EXPECT_EQ(confirmaciones, 1);
    EXPECT_EQ(deshechos.hechos, QStringList{"PEÑA"});
    // The new inscription is gone, the old one is open again, state 5 has disappeared and 53 has
    // lost its end date.
    EXPECT_EQ(historia("101"), (QStringList{"1 2024 : 53 2024-03-01.."}));
}

// A section moves with a fixed number of statements, whatever its size: 3 students or 24.
TEST_F(MovimientoFinDeAnio, LaSeccionSeMueveConLasMismasSentenciasSeaChicaOGrande)
{
    QList<AlumnoPromocion> alumnos;
    {
        db::Transaction t(baseDatos());
        // Thirty students cover the three runs below, 3, 3 and 24, so none is moved twice.
        for (int i = 0; i < 30; ++i) {
            const QString doc = QString::number(7000 + i);
            agregarAlumno(doc, "APELLIDO", doc, "F");
            inscribir(200 + i, doc, 1);
            estado(200 + i, 53, "2024-03-01");
            alumnos.append({200 + i, "DNI", doc, "1", doc});
        }
        t.commit();
    }
    const DatosMovimiento datos = promocionASeccion10();
    // Moves a slice of the list and returns how many statements it took. The trace is on only
    // during the call, and is taken off before the counter it points to goes out of scope.
    const auto sentencias = [&](int desde, int cuantos) {
        int cuenta = 0;
        sqlite3_trace_v2(baseDatos().handle(), SQLITE_TRACE_STMT, contarSentencia, &cuenta);
        const ResultadoMovimiento r = moverAlumnos(alumnos.mid(desde, cuantos), datos);
        sqlite3_trace_v2(baseDatos().handle(), 0, nullptr, nullptr);
        EXPECT_EQ(r.hechos.size(), cuantos);
        EXPECT_TRUE(r.fallas.isEmpty()) << r.fallas.join("\n").toStdString();
        return cuenta;
    };
    sentencias(0, 3);  // the first write also sets up the connection
    // The two slices do not overlap, so it does not matter which argument the compiler evaluates
    // first.
    EXPECT_EQ(sentencias(3, 3), sentencias(6, 24));
    // The "1" given for each student ends up in HNOS_EN_ESC, and all thirty must have it; rows
    // written together must not lose their own values.
    EXPECT_EQ(baseDatos().scalar("SELECT count(*) FROM INSCRIPCIONES WHERE ID_SECCION = 10 AND HNOS_EN_ESC = 1").toInt(),
              30);
}

// Moved together, each student still fails alone: one listed twice is in the section by the time
// his second inscription comes, one whose siblings are not a number stays where he was.
TEST_F(MovimientoFinDeAnio, EnUnMovimientoConjuntoCadaAlumnoFallaSolo)
{
    // Gives student 101 a second open inscription, so the list below can name him twice with
    // different origins.
    inscribir(40, "101", 12);
    estado(40, 53, "2024-03-01");
    // The fourth value is the number of siblings, as text: "2" converts, "x" does not, and an
    // empty one is accepted.
    const ResultadoMovimiento r = moverAlumnos({{1, "DNI", "101", "2", "PEÑA"},
                                                {2, "DNI", "102", "x", "D'ANGELO"},
                                                {40, "DNI", "101", QString(), "PEÑA OTRA VEZ"},
                                                {3, "DNI", "103", QString(), "ROMERO"}},
                                               promocionASeccion10());
    EXPECT_EQ(r.hechos, (QStringList{"PEÑA", "ROMERO"}));
    EXPECT_EQ(r.fallas, (QStringList{"D'ANGELO: Error en la conversión del tipo de datos.",
                                     "PEÑA OTRA VEZ: El alumno que desea mover ya existe en la Sección"}));
    EXPECT_EQ(historia("102"), (QStringList{"1 2024 : 53 2024-03-01.."}));
    EXPECT_EQ(historia("103").last(), "10 2025 : 55 2024-12-15..");
    // His inscription in section 12 keeps 53 open, since that movement was refused. It is listed
    // before the new one because its id, 40, is lower.
    EXPECT_EQ(historia("101"), (QStringList{"1 2024 2024-12-15: 53 2024-03-01..2024-12-15 5 2024-12-15..",
                                            "12 2024 : 53 2024-03-01..", "10 2025 : 55 2024-12-15.."}));
    EXPECT_EQ(baseDatos().scalar("SELECT HNOS_EN_ESC FROM INSCRIPCIONES WHERE NRO_DOC = '101' AND ID_SECCION = 10")
                  .toInt(),
              2);
}

}  // namespace
