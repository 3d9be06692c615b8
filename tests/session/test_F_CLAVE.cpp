/*
 * Tests the login window and the dialog that adds users, on a temporary copy of the full database
 * with the answers to message boxes and dialogs queued before the action that raises them. An
 * accepted login sets the current establishment, of the class that fits the school's key, and
 * opens the main window; a refused one leaves the login window up with the password emptied. The
 * tests learn whether a login went through by closing the main windows and counting them. The
 * current establishment is shared by the whole process, so it is cleared after each test and
 * wherever a later check needs it empty.
 */
#include "core/ModuleMensajes.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "data/consultasUsuarios.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/PasswordHash.h"
#include "platform/db/Sql.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Icons.h"
#include "platform/ui/KeyHooks.h"
#include "session/F_AGREGAR_USUARIO.h"
#include "session/F_CLAVE.h"
#include "support/ProgramaTemporal.h"
#include "support/RecorridoTeclado.h"
#include "support/ScriptedDialogService.h"
#include "support/Teclear.h"
#include "support/WidgetDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kIncorrecta = "La contraseña es incorrecta";
const QString kDesactualizada = "La base de datos no ha sido actualizada para la versión 5.0 de Vantora";

void agregarEscuela(const QString& clave, const QString& organiza, const QString& nombre)
{
    // The remaining columns are cut from the key: 1001PP0012 with PP gives DEPEND 1, DTO 001, RAMA
    // P and NRO_EST 0012. The organisation type is passed apart, and callers keep it equal to the
    // fifth and sixth characters of the key.
    baseDatos().execute("INSERT INTO [MAESTRO ESTABLECIMIENTOS] (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, NRO_EST, NOMBRE)"
                        " VALUES (?, ?, ?, ?, ?, ?, ?)",
                        {clave, clave.left(1), clave.mid(1, 3), organiza, organiza.left(1), clave.right(4), nombre});
}

// The login window as start-up leaves it: shown and active, its first activation done.
QPointer<F_CLAVE> abrirInicio()
{
    // The window frees itself after closing, so it is held by a QPointer, which then turns null
    // instead of dangling.
    QPointer<F_CLAVE> ventana = new F_CLAVE;
    ventana->show();
    ventana->activateWindow();
    // Where the desktop does not activate the window in time it is made active by hand. Without an
    // active window QApplication::focusWidget() answers null and the keyboard tests have nowhere
    // to send their keys.
    if (!QTest::qWaitForWindowActive(ventana.data()))
        QApplication::setActiveWindow(ventana.data());
    return ventana;
}

// Deletes the main windows that logins opened, before they first activate; answers how many
// there were.
int cerrarMenuPrincipal()
{
    // The windows are gathered before one is deleted. If deleting one takes another with it, that
    // pointer turns null and its delete does nothing, yet the count still includes it.
    QList<QPointer<QWidget>> abiertas;
    for (QWidget* ventana : QApplication::topLevelWidgets())
        if (ventana->objectName() == "F_MENU_PPAL")
            abiertas << ventana;
    for (const QPointer<QWidget>& ventana : abiertas)
        delete ventana.data();
    return int(abiertas.size());
}

// Lets the closed window free itself.
void liberarCerradas()
{
    // A deletion asked for with deleteLater waits for the event loop, which the tests do not run.
    // The null receiver delivers the pending deletions of all objects in this thread.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void iniciarSesion(QWidget& ventana, const QString& usuario, const QString& contrasena)
{
    auto& usuarios = findByName<QComboBox>(ventana, "DBCUsuarios");
    usuarios.setCurrentIndex(usuarios.findText(usuario));
    // For a name not in the list findText gives -1, which leaves no user chosen, and this check
    // fails. It ends just this helper: the calling test carries on.
    ASSERT_EQ(usuarios.currentText(), usuario);
    findByName<QLineEdit>(ventana, "TX_PASSWORD").setText(contrasena);
    // The whole login runs inside this click, so the boxes it raises must have been given their
    // answers before this helper is called.
    clickButton(ventana, "BTN_INICIAR");
}

// Answers the establishment search with the school of that key.
ScriptedDialogService::ModalDriver elegirEscuela(const QString& clave)
{
    // The key is captured by value because the driver runs later, when the search opens, and the
    // caller's string may be gone by then.
    return [clave](QDialog& d) {
        EXPECT_EQ(d.objectName(), "frm_buscar");
        EXPECT_TRUE(findByName<QPushButton>(d, "BTN_NUEVO").isEnabled()) << "a new school can be created";
        findByName<QLineEdit>(d, "txtClave").setText(clave);
        clickButton(d, "BTN_BUSCAR");
        clickButton(d, "BTN_SELECCIONAR");
        return d.result();
    };
}

// The full working database with an EGB school, its user DIRECTOR (password "Secreto") and a
// second school with no user.
class Inicio : public ::testing::Test {
protected:
    void SetUp() override
    {
        programa_.copiarBaseCompleta();
        programa_.conectar();
        // A fatal failure here keeps the test body from running, so no test starts without a
        // database.
        ASSERT_TRUE(estaBaseAbierta());
        agregarEscuela("1001PP0012", "PP", "ESCUELA N° 12");
        agregarEscuela("1001JI0045", "JI", "JARDÍN N° 45");
        // The login list shows this user as DIRECTOR, and findText minds the case, so the tests
        // look it up in capitals.
        agregarUsuario("director", 1, "Secreto", "1001PP0012");
    }
    void TearDown() override
    {
        // The main windows go first, so that none is still alive when the current establishment is
        // withdrawn.
        cerrarMenuPrincipal();
        // Null when the window has already freed itself, and deleting null does nothing.
        delete ventana_.data();
        asignarEstablecimientoActual(nullptr);
    }

    ProgramaTemporal programa_;
    ScriptedDialogService dialogos_;
    QPointer<F_CLAVE> ventana_;
};

}  // namespace

TEST_F(Inicio, RefusalsKeepTheWindowAndTheUserWithAnEmptyPassword)
{
    ventana_ = abrirInicio();
    EXPECT_EQ(ventana_->windowTitle(), tituloPrograma());
    comprobarTeclado(*ventana_, "DBCUsuarios");
    // Enter after the password reaches "&Iniciar sesión".
    EXPECT_EQ(cadenaTab(*ventana_).mid(0, 3), (QStringList{"DBCUsuarios", "TX_PASSWORD", "BTN_INICIAR"}));
    auto& usuarios = findByName<QComboBox>(*ventana_, "DBCUsuarios");
    auto& contrasena = findByName<QLineEdit>(*ventana_, "TX_PASSWORD");
    // Nobody is chosen when the window opens, which is why the first click below is refused for
    // lack of a user.
    EXPECT_EQ(usuarios.currentIndex(), -1);

    dialogos_.answer();
    clickButton(*ventana_, "BTN_INICIAR");
    EXPECT_EQ(dialogos_.texts(), QStringList{"Debe seleccionar un usuario"});

    // The stored password is "SECRETO": the typed one is upper-cased, never trimmed.
    for (const char* tipeada : {"", "SECRET", "secreto ", " SECRETO"}) {
        // A service of its own for each round starts without texts, so the comparison proves that
        // this attempt raised exactly one box.
        ScriptedDialogService dialogos;
        dialogos.answer();
        iniciarSesion(*ventana_, "DIRECTOR", tipeada);
        EXPECT_EQ(dialogos.texts(), QStringList{kIncorrecta}) << tipeada;
        EXPECT_TRUE(contrasena.text().isEmpty()) << tipeada;
        EXPECT_EQ(usuarios.currentText(), "DIRECTOR");
        EXPECT_TRUE(ventana_->isVisible());
        EXPECT_FALSE(hayEstablecimientoActual());
        EXPECT_EQ(cerrarMenuPrincipal(), 0) << "the main window built meanwhile is dropped: " << tipeada;
    }
}

TEST_F(Inicio, AnOldScrambledPasswordLogsInAndIsStoredAsAHashOnlyThen)
{
    // "ABC" as the first versions scrambled it.
    baseDatos().execute("INSERT INTO USUARIOS (USUARIO, PRIVILEGIO, PSW, CLAVE) VALUES ('VIEJO', 1, 'IKM', '1001PP0012')");
    // Reads the column again at each call, so the same expression shows what is stored before and
    // after the logins.
    const auto psw = [] { return db::toText(baseDatos().scalar("SELECT PSW FROM USUARIOS WHERE USUARIO = 'VIEJO'")); };
    ventana_ = abrirInicio();
    dialogos_.answer();
    iniciarSesion(*ventana_, "VIEJO", "abd");
    EXPECT_EQ(dialogos_.texts(), QStringList{kIncorrecta});
    // A failed attempt must leave the old form in place, for the typed text was not proved to be
    // the password.
    EXPECT_EQ(psw(), "IKM");
    EXPECT_EQ(cerrarMenuPrincipal(), 0);

    iniciarSesion(*ventana_, "VIEJO", "abc");
    EXPECT_EQ(cerrarMenuPrincipal(), 1) << "the main window opens";
    EXPECT_TRUE(psw().startsWith("$argon2id$"));
    // The hash is made from the upper-cased password: "abc" was typed, and it is "ABC" that
    // verifies.
    EXPECT_TRUE(db::verifyPassword("ABC", psw()));
}

TEST_F(Inicio, EnterInThePasswordLogsInAndAWrongOneIsTypedAgainWhereItWas)
{
    ventana_ = abrirInicio();
    auto& usuarios = findByName<QComboBox>(*ventana_, "DBCUsuarios");
    usuarios.setCurrentIndex(usuarios.findText("DIRECTOR"));
    // The keys go to whatever holds the focus. This Tab reaches the password only if the user list
    // had the focus when the window opened.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &findByName<QLineEdit>(*ventana_, "TX_PASSWORD"));

    QTest::keyClicks(QApplication::focusWidget(), "tizas");
    dialogos_.answer();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialogos_.texts(), QStringList{kIncorrecta});
    EXPECT_EQ(QApplication::focusWidget(), &findByName<QLineEdit>(*ventana_, "TX_PASSWORD"));

    // Typed straight on, without clearing the box. Had the refusal left "tizas" in it, the
    // password would now read "tizassecreto" and the login would fail.
    QTest::keyClicks(QApplication::focusWidget(), "secreto");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(cerrarMenuPrincipal(), 1) << "the main window opens";
}

TEST_F(Inicio, ThePasswordIsAcceptedWhateverItsCaseAndTheSessionStarts)
{
    for (const char* tipeada : {"secreto", "SeCrEtO", "SECRETO"}) {
        // Leaves a session key behind on purpose. The login must empty it, as is checked below.
        asignarClaveSesion("anterior");
        QPointer<F_CLAVE> ventana = abrirInicio();
        iniciarSesion(*ventana, "DIRECTOR", tipeada);
        EXPECT_EQ(cerrarMenuPrincipal(), 1) << "the main window opens";
        ASSERT_TRUE(hayEstablecimientoActual()) << tipeada;
        EXPECT_EQ(establecimientoActual().clase(), ClaseEstablecimiento::EGB);
        EXPECT_EQ(establecimientoActual().Clave(), "1001PP0012");
        EXPECT_EQ(establecimientoActual().Nombre(), "ESCUELA N° 12") << "the school's row is loaded";
        EXPECT_EQ(retornarClaveSesion(), "");
        EXPECT_TRUE(estaBaseAbierta()) << "the session goes on with the database";
        // The login window has only asked to be deleted, so the pending deletion must run before
        // the pointer can be seen to be null.
        liberarCerradas();
        EXPECT_TRUE(ventana.isNull()) << "the login window closes";
        // Does nothing when the window has freed itself. If the check above failed, it keeps the
        // window from reaching the next round.
        delete ventana.data();
    }
}

TEST_F(Inicio, TheOrganisationTypeOfTheKeyChoosesTheBranch)
{
    // Types the code table may carry beyond those of the branch table.
    baseDatos().execute("INSERT INTO COD_ORGANIZACION (CODIGO, DESCRIP, RAMA) VALUES ('EX', 'ESPECIAL X', 'E'),"
                        " ('JX', 'INICIAL X', 'J'), ('ZZ', 'SIN RAMA', 'P')");
    struct Caso {
        const char* clave;
        // Empty when the type fits no class and the login must be refused. ZZ is refused although
        // its code row says branch P, while EX and JX are accepted with E and J.
        std::optional<ClaseEstablecimiento> clase;
    };
    const Caso casos[] = {
        {"1001DE0001", ClaseEstablecimiento::EGBA},     {"1001EX0002", ClaseEstablecimiento::Especial},
        {"1001JX0003", ClaseEstablecimiento::Inicial},  {"1001EE0004", ClaseEstablecimiento::Especial},
        {"1001MT0005", ClaseEstablecimiento::Polimodal}, {"1001ZZ0006", std::nullopt},
    };
    for (const Caso& c : casos) {
        // The type is read out of the key: characters 5 and 6 of 1001DE0001 are DE.
        agregarEscuela(c.clave, QString(c.clave).mid(4, 2), "ESCUELA");
        agregarUsuario(QString("U") + c.clave, 1, "clave", c.clave);
    }
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clave);
        QPointer<F_CLAVE> ventana = abrirInicio();
        ScriptedDialogService dialogos;
        // Only the refused key raises a box, so only that round queues an answer.
        if (!c.clase)
            dialogos.answer();
        iniciarSesion(*ventana, QString("U") + c.clave, "CLAVE");
        EXPECT_EQ(cerrarMenuPrincipal(), c.clase ? 1 : 0);
        if (c.clase) {
            ASSERT_TRUE(hayEstablecimientoActual());
            EXPECT_EQ(establecimientoActual().clase(), *c.clase);
            EXPECT_EQ(establecimientoActual().Clave(), c.clave);
            EXPECT_FALSE(ventana->isVisible());
        } else {
            EXPECT_FALSE(hayEstablecimientoActual());
            EXPECT_TRUE(ventana->isVisible());
            EXPECT_TRUE(findByName<QLineEdit>(*ventana, "TX_PASSWORD").text().isEmpty());
            EXPECT_EQ(dialogos.texts(), QStringList{"El tipo de organización \"ZZ\" de la clave 1001ZZ0006 no "
                                                    "corresponde a ninguna rama de enseñanza del sistema. No puede "
                                                    "iniciar la sesión."});
        }
        delete ventana.data();
        // Cleared for the next round: otherwise the school of an earlier login would still be
        // current when ZZ is expected to leave none.
        asignarEstablecimientoActual(nullptr);
    }
}

TEST_F(Inicio, AMissingSchoolIsChosenAndItsDataMoveToTheNewKey)
{
    // The user's school lost its master row; its section and undocumented student remain.
    agregarUsuario("PRECEPTOR", 1, "clave", "1001PP0099");
    // The old key now stands in the user's row, in this section and inside the student's document
    // number below, and the change has to reach all three.
    baseDatos().execute("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE) VALUES (7, 2024, '1001PP0099')");
    // An undocumented student's number begins with the school's key, so a change of key must
    // rewrite the start of this text and keep the rest, from _F_ on.
    baseDatos().execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC) VALUES ('INDOCUMENTADO', '1001PP0099_F_PERANA01022015')");
    const QString aviso = "Su establecimiento no existe en la base de datos. A continuación seleccione el "
                          "establecimiento que corresponda, de lo contrario cree uno nuevo.";
    const QString pregunta = "A continuación se va a realizar el proceso de cambio de clave. ¿Desea realizarlo?";
    ventana_ = abrirInicio();

    // Declining the change leaves everything where it was.
    dialogos_.answer();
    // The answers are queued in the order the login asks: the notice, the school search, then the
    // question.
    dialogos_.driveModal(elegirEscuela("1001JI0045"));
    dialogos_.answer(ui::MessageResult::No);
    iniciarSesion(*ventana_, "PRECEPTOR", "clave");
    EXPECT_EQ(dialogos_.texts(), (QStringList{aviso, pregunta}));
    EXPECT_EQ(retornarClaveUsuario("PRECEPTOR"), "1001PP0099");
    EXPECT_TRUE(findByName<QLineEdit>(*ventana_, "TX_PASSWORD").text().isEmpty());
    EXPECT_FALSE(hayEstablecimientoActual());

    // A new service, so that texts() holds just the second attempt. It needs one answer more than
    // the first, for the message that tells the change succeeded.
    ScriptedDialogService dialogos;
    dialogos.answer();
    dialogos.driveModal(elegirEscuela("1001JI0045"));
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer();
    iniciarSesion(*ventana_, "PRECEPTOR", "clave");
    EXPECT_EQ(dialogos.texts(), (QStringList{aviso, pregunta, "Proceso realizado con éxito."}));
    EXPECT_EQ(retornarClaveUsuario("PRECEPTOR"), "1001JI0045");
    EXPECT_EQ(baseDatos().scalar("SELECT CLAVE FROM SECCIONES WHERE ID_SECCION = 7").toString(), "1001JI0045");
    EXPECT_EQ(baseDatos().scalar("SELECT NRO_DOC FROM ALUMNO WHERE TIPO_DOC = 'INDOCUMENTADO'").toString(),
              "1001JI0045_F_PERANA01022015");
    EXPECT_FALSE(hayEstablecimientoActual()) << "the user logs in again";
    EXPECT_TRUE(ventana_->isVisible());

    // Nothing is queued this time: the user's key now names a school that exists, so the login
    // goes straight through. The JI in that key makes the establishment an Inicial.
    iniciarSesion(*ventana_, "PRECEPTOR", "clave");
    EXPECT_EQ(cerrarMenuPrincipal(), 1);
    ASSERT_TRUE(hayEstablecimientoActual());
    EXPECT_EQ(establecimientoActual().clase(), ClaseEstablecimiento::Inicial);
    EXPECT_EQ(establecimientoActual().Clave(), "1001JI0045");
}

TEST_F(Inicio, AKeyChangeThatFailsIsToldAndMovesNothing)
{
    agregarUsuario("PRECEPTOR", 1, "clave", "1001PP0099");
    baseDatos().execute("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE) VALUES (7, 2024, '1001PP0099')");
    // Makes any update of a section fail with a known text. ABORT undoes just the failing
    // statement and leaves an open transaction open, so undoing the rest is up to the program. A
    // TEMP trigger belongs to this connection and is not written to the database file.
    baseDatos().execute("CREATE TEMP TRIGGER falla BEFORE UPDATE ON SECCIONES BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    ventana_ = abrirInicio();

    dialogos_.answer();
    dialogos_.driveModal(elegirEscuela("1001JI0045"));
    dialogos_.answer(ui::MessageResult::Yes);
    dialogos_.answer();
    iniciarSesion(*ventana_, "PRECEPTOR", "clave");
    // Four answers were queued but three boxes are counted, because the school search is a dialog
    // and not a box. The last one is the error.
    ASSERT_EQ(dialogos_.boxes().size(), 3);
    const ScriptedDialogService::Box& caja = dialogos_.boxes().last();
    EXPECT_EQ(caja.icon, ui::MessageIcon::Critical);
    EXPECT_EQ(caja.title, "Vantora");
    // Just the end is compared: the engine's message, which carries the trigger's own text, and
    // the line saying that the key was not changed.
    EXPECT_TRUE(caja.text.endsWith(": Error del motor de base de datos: disco lleno\rLa modificación de la clave no "
                                   "se ha realizado."))
        << caja.text.toStdString();
    // User and section both keep the old key, so the change is undone as a whole, whichever table
    // it reaches first. A depth of 0 shows that no transaction was left open.
    EXPECT_EQ(retornarClaveUsuario("PRECEPTOR"), "1001PP0099");
    EXPECT_EQ(baseDatos().scalar("SELECT CLAVE FROM SECCIONES WHERE ID_SECCION = 7").toString(), "1001PP0099");
    EXPECT_EQ(baseDatos().transactionDepth(), 0);
    EXPECT_FALSE(hayEstablecimientoActual());
    baseDatos().execute("DROP TRIGGER falla");
}

// Does not use the Inicio fixture, since each row needs a database of its own, altered before the
// login window looks at it.
TEST(InicioVersion, AnOutdatedDatabaseKeepsTheLoginDisabled)
{
    struct Caso {
        const char* caso;
        // False drops the BIBLIOTECA table, which is how the rows named version 4 get their older
        // schema.
        bool conBiblioteca;
        QVariant version;   // Empty: no property
        QString mensaje;    // empty: the login is open
        // The property once the window has opened. It differs from the one set in a single row,
        // where 41 becomes 40 on the schema without the table; an invalid QVariant means there is
        // still no property.
        QVariant versionDespues;
    };
    const Caso casos[] = {
        {"current", true, "50SP08", "", "50SP08"},
        {"older service pack", true, "50SP4", kDesactualizada, "50SP4"},
        {"no property", true, QVariant(), kDesactualizada, QVariant()},
        {"version 4 schema", false, "41", kDesactualizada, "40"},
        {"version 4 schema without property", false, QVariant(), "No puede iniciar la sesión", QVariant()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        ProgramaTemporal programa;
        programa.copiarBaseCompleta();
        programa.conectar();
        if (!c.conBiblioteca)
            baseDatos().execute("DROP TABLE BIBLIOTECA");
        if (c.version.isValid())
            baseDatos().setProperty("VantoraVersion", c.version);
        else
            baseDatos().deleteProperty("VantoraVersion");
        agregarUsuario("DIRECTOR", 1, "clave", "1001PP0012");

        ScriptedDialogService dialogos;
        // The message comes up while the window is opening, so its answer must be queued before
        // abrirInicio. A current database raises none.
        if (!c.mensaje.isEmpty())
            dialogos.answer();
        QPointer<F_CLAVE> ventana = abrirInicio();
        EXPECT_EQ(dialogos.texts(), c.mensaje.isEmpty() ? QStringList() : QStringList{c.mensaje});
        for (const char* control : {"DBCUsuarios", "TX_PASSWORD", "BTN_INICIAR", "BTN_AGREGAR_USUARIO"})
            EXPECT_EQ(findByName(*ventana, control).isEnabled(), c.mensaje.isEmpty()) << control;
        // Leaving must stay possible even when everything else is disabled.
        EXPECT_TRUE(findByName(*ventana, "BTN_SALIR").isEnabled());
        EXPECT_EQ(findByName<QComboBox>(*ventana, "DBCUsuarios").count(), 1) << "the list is loaded in every case";
        EXPECT_EQ(baseDatos().property("VantoraVersion"), c.versionDespues);
        // The QPointer does not own the window, so it is deleted by hand while this round's
        // program and database still exist.
        delete ventana.data();
    }
}

TEST_F(Inicio, LeavingClosesTheDatabase)
{
    ventana_ = abrirInicio();
    clickButton(*ventana_, "BTN_SALIR");
    EXPECT_FALSE(estaBaseAbierta());
    liberarCerradas();
    EXPECT_TRUE(ventana_.isNull());

    // Leaving closed the database, so it must be connected again before a second window can list
    // the users. The close box has to end in the same state as the button.
    programa_.conectar();
    ventana_ = abrirInicio();
    ventana_->close();  // the close box
    EXPECT_FALSE(estaBaseAbierta());
}

TEST_F(Inicio, AddedUserChoosesTheSchoolAndCanLogIn)
{
    ventana_ = abrirInicio();
    // The driver runs while the dialog is open and queues further answers itself, each just before
    // the step that needs it.
    dialogos_.driveModal([this](QDialog& d) {
        EXPECT_EQ(d.objectName(), "F_AGREGAR_USUARIO");
        EXPECT_EQ(d.windowTitle(), tituloPrograma());
        comprobarTeclado(d, "TX_USUARIO", {"TX_USUARIO", "BTN_Buscar", "TX_PASSWORD", "TX_CONFIRMACION", "BTN_ACEPTAR",
                                           "BTN_CANCELAR", "BTN_AYUDA"});
        auto& nombre = findByName<QLineEdit>(d, "TX_USUARIO");
        auto& contrasena = findByName<QLineEdit>(d, "TX_PASSWORD");
        // A name in use is pointed out as the box is left.
        dialogos_.answer();
        // The name is checked when its box loses the focus, so the box must have it first.
        // "director " is reported as DIRECTOR, so blanks and case do not make a name new.
        nombre.setFocus();
        nombre.setText("director ");
        contrasena.setFocus(Qt::TabFocusReason);
        EXPECT_EQ(dialogos_.texts().value(0), "Ya existe un usuario con el nombre DIRECTOR");

        nombre.setText("maestra");
        dialogos_.driveModal(elegirEscuela("1001JI0045"));
        clickButton(d, "BTN_Buscar");
        EXPECT_EQ(findByName<QLabel>(d, "L_ESCUELA").text(), "ADOLFO ALSINA - JARDÍN N° 45");
        // Both boxes are upper-cased and trimmed: they differ only in that.
        contrasena.setText("Tiza");
        findByName<QLineEdit>(d, "TX_CONFIRMACION").setText(" TIZA ");
        dialogos_.answer();
        clickButton(d, "BTN_ACEPTAR");
        return d.result();
    });
    clickButton(*ventana_, "BTN_AGREGAR_USUARIO");
    // The first text is the warning about the name in use, already checked inside the driver.
    EXPECT_EQ(dialogos_.texts().mid(1), QStringList{"El usuario se agregó con éxito"});
    EXPECT_EQ(retornarClaveUsuario("MAESTRA"), "1001JI0045");
    // The new user is chosen, ready for the password.
    EXPECT_EQ(findByName<QComboBox>(*ventana_, "DBCUsuarios").currentText(), "MAESTRA");
    // Asks the window for its own focus child, which holds even if the window is not the active
    // one.
    EXPECT_EQ(ventana_->focusWidget(), &findByName<QLineEdit>(*ventana_, "TX_PASSWORD"));

    iniciarSesion(*ventana_, "MAESTRA", "tiza");
    EXPECT_EQ(cerrarMenuPrincipal(), 1);
    ASSERT_TRUE(hayEstablecimientoActual());
    EXPECT_EQ(establecimientoActual().Clave(), "1001JI0045");
}

// From the keyboard alone: after the school is chosen the password comes next, and Enter in
// the confirmation accepts.
TEST_F(Inicio, AddUserFromTheKeyboardGoesOnToThePasswordAndAcceptsWithEnter)
{
    ScriptedDialogService dialogos;
    F_AGREGAR_USUARIO dialogo;
    dialogos.driveModal([&](QDialog& d) {
        // The keys go to the widget that has the focus at that moment, so a wrong step in the
        // focus order would put the text in the wrong box.
        const auto teclas = [&d](const QString& texto) { QTest::keyClicks(d.focusWidget(), texto); };
        const auto tecla = [&d](Qt::Key k) { QTest::keyClick(d.focusWidget(), k); };
        findByName<QLineEdit>(d, "TX_USUARIO").setFocus();
        teclas("maestra");
        tecla(Qt::Key_Return);
        EXPECT_EQ(d.focusWidget(), &findByName<QPushButton>(d, "BTN_Buscar"));
        // Queued before the Return, because that key presses the focused button and the search
        // opens and closes within the key press.
        dialogos.driveModal(elegirEscuela("1001JI0045"));
        tecla(Qt::Key_Return);
        EXPECT_EQ(d.focusWidget(), &findByName<QLineEdit>(d, "TX_PASSWORD"));
        teclas("tiza");
        tecla(Qt::Key_Return);
        EXPECT_EQ(d.focusWidget(), &findByName<QLineEdit>(d, "TX_CONFIRMACION"));
        teclas("tiza");
        dialogos.answer();
        tecla(Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
        return d.result();
    });
    // The answer is the name as stored, in capitals, while the box keeps it as it was typed. The
    // dialog lives on the stack, so it can still be read after it closes.
    EXPECT_EQ(dialogo.abrir(), "MAESTRA");
    EXPECT_EQ(dialogos.texts(), QStringList{"El usuario se agregó con éxito"});
    EXPECT_EQ(retornarClaveUsuario("MAESTRA"), "1001JI0045");
    EXPECT_EQ(findByName<QLineEdit>(dialogo, "TX_USUARIO").text(), "maestra");
}

TEST_F(Inicio, AddUserRefusesIncompleteOrRepeatedData)
{
    struct Caso {
        // Each row breaks one rule, or shows which comes first: a blank password or confirmation
        // also differs from the other box, yet it is told as missing and not as a mismatch.
        const char* escuela;  // "" when none is chosen
        const char* nombre;
        const char* contrasena;
        const char* confirmacion;
        QString mensaje;
    };
    const Caso casos[] = {
        {"", "MAESTRA", "TIZA", "TIZA", "Selecione el establecimiento al cual pertenece"},
        {"1001PP0012", "MAESTRA", "TIZA", "TIZA", "Ya existe un usuario para este establecimiento"},
        {"1001JI0045", "  ", "TIZA", "TIZA", "Ingrese un nombre de usuario"},
        {"1001JI0045", "director", "TIZA", "TIZA", "Ya existe un usuario con el nombre DIRECTOR"},
        {"1001JI0045", "MAESTRA", " ", "TIZA", "Ingrese una contraseña"},
        {"1001JI0045", "MAESTRA", "TIZA", "", "Confirme la contraseña ingresada"},
        {"1001JI0045", "MAESTRA", "TIZA", "TISA", "La confirmación ingresada no coincide con la contraseña"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje.toStdString());
        ScriptedDialogService dialogos;
        F_AGREGAR_USUARIO dialogo;
        dialogos.driveModal([&](QDialog& d) {
            // True when the key has at least one character. With "" the search is not opened and
            // no school is chosen.
            if (*c.escuela) {
                dialogos.driveModal(elegirEscuela(c.escuela));
                clickButton(d, "BTN_Buscar");
            }
            findByName<QLineEdit>(d, "TX_USUARIO").setText(c.nombre);
            findByName<QLineEdit>(d, "TX_PASSWORD").setText(c.contrasena);
            findByName<QLineEdit>(d, "TX_CONFIRMACION").setText(c.confirmacion);
            dialogos.answer();
            clickButton(d, "BTN_ACEPTAR");
            EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
            // The refusal left the dialog open, so it has to be cancelled for abrir() to return.
            clickButton(d, "BTN_CANCELAR");
            return d.result();
        });
        dialogo.abrir();
        EXPECT_EQ(dialogos.texts(), QStringList{c.mensaje});
        // Just the fixture's DIRECTOR remains. The count would also show a user left by an earlier
        // round.
        EXPECT_EQ(baseDatos().scalar("SELECT count(*) FROM USUARIOS").toInt(), 1);
    }
}

// A name pasted with a line break is taken on one line, a blank between its words; one holding a
// character no one types is refused as it is pasted and the box keeps what it had. The user is
// stored as the box shows him.
TEST_F(Inicio, AUserNamePastedWithALineBreakIsStoredOnOneLine)
{
    ScriptedDialogService dialogos;
    F_AGREGAR_USUARIO dialogo;
    dialogos.driveModal([&](QDialog& d) {
        auto& nombre = findByName<QLineEdit>(d, "TX_USUARIO");
        // Answers the refusal of the first paste, whose text holds U+202E, the invisible Unicode
        // mark that overrides the writing direction. The box was empty before and must stay so.
        dialogos.answer();
        pegar(d, "TX_USUARIO", QString("ana") + QChar(0x202E) + "perez");
        EXPECT_EQ(nombre.text(), "");
        pegar(d, "TX_USUARIO", "ana\nperez");
        // The line break becomes one blank, so the two words neither run together nor lose the
        // second.
        EXPECT_EQ(nombre.text(), "ana perez");
        dialogos.driveModal(elegirEscuela("1001JI0045"));
        clickButton(d, "BTN_Buscar");
        findByName<QLineEdit>(d, "TX_PASSWORD").setText("tiza");
        findByName<QLineEdit>(d, "TX_CONFIRMACION").setText("tiza");
        dialogos.answer();
        clickButton(d, "BTN_ACEPTAR");
        return d.result();
    });
    EXPECT_EQ(dialogo.abrir(), "ANA PEREZ");
    EXPECT_EQ(dialogos.texts(),
              QStringList({ui::untypeableRefusal(QString(QChar(0x202E))), "El usuario se agregó con éxito"}));
    EXPECT_EQ(baseDatos().scalar("SELECT USUARIO FROM USUARIOS WHERE CLAVE = '1001JI0045'").toString(), "ANA PEREZ");
}

// The user name takes no more than its column: one character more, typed, is not taken.
TEST_F(Inicio, TheUserNameTakesNoMoreThanItsColumn)
{
    ScriptedDialogService dialogos;
    F_AGREGAR_USUARIO dialogo;
    dialogos.driveModal([&](QDialog& d) {
        // The column takes 35 characters and 36 are typed. The last one is dropped without a
        // message, as the empty list of texts shows at the end.
        teclear(d, "TX_USUARIO", QString(36, QLatin1Char('A')));
        EXPECT_EQ(findByName<QLineEdit>(d, "TX_USUARIO").text(), QString(35, QLatin1Char('A')));
        clickButton(d, "BTN_CANCELAR");
        return d.result();
    });
    dialogo.abrir();
    EXPECT_EQ(dialogos.texts(), QStringList());
}

TEST_F(Inicio, PicturesThatCannotBeReadAreAnInstallationErrorAndTheLoginStillWorks)
{
    const QString instaladas = ui::iconFolder();
    // The icon folder is a setting shared by the whole process. It is pointed at a folder in the
    // temporary program that this test does not fill, and restored as soon as the login window is
    // open, before the main window needs its pictures.
    ui::setIconFolder(programa_.carpeta() + "Iconos");
    dialogos_.answer();
    ventana_ = abrirInicio();
    ui::setIconFolder(instaladas);
    // One box is expected, naming the full path of the picture that could not be read.
    ASSERT_EQ(dialogos_.boxes().size(), 1);
    EXPECT_EQ(dialogos_.boxes()[0].title, kTituloError);
    EXPECT_EQ(dialogos_.texts()[0], "Ha ocurrido un error de instalación: No se encontró el archivo de imagen \""
                                        + programa_.carpeta() + "Iconos/portal.svg\".");

    iniciarSesion(*ventana_, "DIRECTOR", "secreto");
    EXPECT_EQ(cerrarMenuPrincipal(), 1);
}

// A desktop that shows the window without activating it (no window manager, or one that keeps the
// focus where it was) still gets the users to choose from once the window is drawn.
TEST_F(Inicio, TheUsersAreListedOnceTheWindowIsDrawnEvenIfNeverActivated)
{
    // Built directly and not through abrirInicio, which would activate the window and hide what is
    // tested here.
    ventana_ = new F_CLAVE;
    // Draws the window into a picture without showing it. The events then processed let work
    // queued by the drawing run.
    ventana_->grab();
    QCoreApplication::processEvents();
    // The test proves something only while this holds: in an active window the activation could
    // have filled the list.
    ASSERT_FALSE(ventana_->isActiveWindow());
    auto& usuarios = findByName<QComboBox>(*ventana_, "DBCUsuarios");
    EXPECT_NE(usuarios.findText("DIRECTOR"), -1);
}
