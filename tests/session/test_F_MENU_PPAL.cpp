/*
 * Drives the main menu window and the checks made before an export against a temporary copy of the
 * database, then compares widgets, message boxes and rows with what is expected. A window test
 * seeds schools, sections and inscriptions with the small SQL helpers, makes a school the current
 * one with ingresar() and mostly gets its window from abrir(), which runs the first activation.
 * The connection, the current school, today's date and the working year are shared by the whole
 * process, so each fixture sets what its tests rely on. Dialogs are scripted: an answer or a modal
 * driver has to be queued before the action that raises the box. The export tests need no window
 * and call the checks directly with a school key, and the last test covers a pure text function.
 */
#include "abridores/AbridoresPerfil.h"
#include "core/ModuleMensajes.h"
#include "core/VersionPrograma.h"
#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "establishment/EstablecimientoEGB.h"
#include "platform/db/DbError.h"
#include "platform/db/Value.h"
#include "session/F_MENU_PPAL.h"
#include "session/RegistroVentanas.h"
#include "session/VerificacionExportacion.h"
#include "support/ProgramaTemporal.h"
#include "support/RecorridoTeclado.h"
#include "support/ScriptedDialogService.h"
#include "support/WidgetDriver.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QShowEvent>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QMenuBar>
#include <QToolButton>
#include <QPointer>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The two letters after the fourth digit pick the kind of school: ingresar(clave) hands them to
// crearEstablecimiento(), so these two keys give windows with different captions and entries.
const QString kEgb = "1001PP0002";
const QString kAe = "1001AE0005";

// The key already holds the other columns: "1001PP0002" gives DEPEND "1", DTO "001", ORGANIZA
// "PP", RAMA "P" and NRO_EST "0002". The address columns are not filled in; the export tests write
// their own row for that reason.
void escuela(const QString& clave, const QString& nombre)
{
    baseDatos().execute("INSERT INTO [MAESTRO ESTABLECIMIENTOS] (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, NRO_EST, NOMBRE)"
                        " VALUES (?, ?, ?, ?, ?, ?, ?)",
                        {clave, clave.left(1), clave.mid(1, 3), clave.mid(4, 2), clave.mid(4, 1), clave.right(4),
                         nombre});
}

// FECHA_BAJA is not given, so copiarVivas() takes the row as a live section. Two sections of one
// school differ here only in their id.
void seccion(int id, const QString& clave, short anio, int lugar = 1)
{
    baseDatos().execute("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, "
                        "CT_TURNO, CT_SECCION, CT_TIPO_SE, COD_LUGAR, ID_MULTIPLE) VALUES (?, ?, ?, 1, 6, 1, 'M', 'A', "
                        "'I', ?, 0)",
                        {id, anio, clave, lugar});
}

// The document number is built from the id: id 1 gives "40000001", the same number the health row
// in prepararEscuela() uses. The start date follows the year, such as 2025-03-05.
void inscribir(int id, const QString& clave, short anio, int idSeccion)
{
    baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION,"
                        " FECHA_DESDE) VALUES (?, 'DNI', ?, ?, ?, ?, ?)",
                        {id, QString("4000000%1").arg(id), anio, clave, idSeccion, QString::number(anio) + "-03-05"});
}

// Counts by key and year alone, whatever the FECHA_BAJA of the rows.
int seccionesDe(const QString& clave, short anio)
{
    return baseDatos().scalar("SELECT COUNT(*) FROM SECCIONES WHERE CLAVE = ? AND ANIO_LECTIVO = ?", {clave, anio}).toInt();
}

// An EGB school whose copy of last year's sections the test decides; it notes whether the
// copy ran inside a transaction.
class EgbDePrueba : public EstablecimientoEGB {
public:
    using Copia = std::function<void(const QString& clave, short anio, short anterior)>;
    // `aviso`: what the copy tells of the sections it left out.
    explicit EgbDePrueba(Copia copia, QString aviso = {}) : copia_(std::move(copia)), aviso_(std::move(aviso)) {}
    QString agregarSeccionesNuevoAnioLectivo(const QString& clave, short anio, short anterior) override
    {
        // The depth is noted before the copy runs, so it is known even when copia_ throws; in that
        // case the notice below is not returned either.
        profundidadTransaccion = baseDatos().transactionDepth();
        copia_(clave, anio, anterior);
        return aviso_;
    }
    // Stays at -1 if the copy is not called, which tells that case from a call made outside a
    // transaction, where the depth is 0.
    int profundidadTransaccion = -1;

private:
    Copia copia_;
    QString aviso_;
};

// An EGB school that counts the configurations of its menu.
class EgbQueCuenta : public EstablecimientoEGB {
public:
    void ConfigurarMenu(QWidget* frm) override
    {
        // Counts and then lets the real configuration run, so the menus on the window end up as
        // they would without the counter.
        ++configuraciones;
        EstablecimientoEGB::ConfigurarMenu(frm);
    }
    int configuraciones = 0;
};

// Stands in for the real copy: each live section of the earlier year is written again with the
// same ID_SECCION and only the year changed. Sections with a FECHA_BAJA and the one with id 0 are
// left out. The new year is the first parameter because it sits in the SELECT list, ahead of the
// WHERE.
void copiarVivas(const QString& clave, short anio, short anterior)
{
    baseDatos().execute("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, "
                        "CT_TURNO, CT_SECCION, CT_TIPO_SE, COD_LUGAR, ID_MULTIPLE) SELECT ID_SECCION, ?, CLAVE, "
                        "CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, CT_TURNO, CT_SECCION, CT_TIPO_SE, COD_LUGAR, ID_MULTIPLE "
                        "FROM SECCIONES WHERE CLAVE = ? AND ANIO_LECTIVO = ? AND FECHA_BAJA IS NULL AND ID_SECCION <> 0",
                        {anio, clave, anterior});
}

class VentanaPrincipal : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The copy of the database has to exist before the connection is opened, and the schools
        // can only be inserted after it.
        programa.copiarBaseCompleta();
        programa.conectar();
        // With the date fixed in March 2025 the window starts in the year 2025 whenever the tests
        // are run. A test that needs another year moves the date before abrir().
        fijarHoy(QDate(2025, 3, 10));
        escuela(kEgb, "ESCUELA PRIMARIA 2");
        escuela(kAe, "ESCUELA DE ESTETICA 5");
    }
    void TearDown() override
    {
        // The window goes first, while the school it shows is still the current one. The QPointer
        // is null if the window has already deleted itself, and deleting null does nothing.
        delete ventana.data();
        asignarEstablecimientoActual(nullptr);
    }

    void ingresar(std::unique_ptr<Establecimiento> e, const QString& clave)
    {
        // The key is set before the school becomes current, so nobody can read a current school
        // without a key. Ownership moves away here; a raw pointer a test kept stays good only
        // until another school is assigned.
        e->Clave(clave);
        asignarEstablecimientoActual(std::move(e));
    }
    void ingresar(const QString& clave) { ingresar(crearEstablecimiento(clave.mid(4, 2)), clave); }
    // The main window of the school logged in, after its first activation.
    F_MENU_PPAL& abrir()
    {
        // Tests that loop call abrir() once for each case, and this keeps one main window alive at
        // a time.
        delete ventana.data();
        ventana = new F_MENU_PPAL;
        // The activation is called directly, without showing the window. The header, the menu and
        // the question about last year's sections come out of this call, so their answers must be
        // queued before abrir().
        ventana->Form_Activate();
        return *ventana;
    }
    QAction& item(const char* nombre) { return findByName<QAction>(*ventana, nombre); }

    ProgramaTemporal programa;
    // Answers for the whole test. Tests that loop declare another service inside the loop, so that
    // each case sees only its own boxes.
    ScriptedDialogService dialogos;
    // A QPointer, because a confirmed close makes the window delete itself; it then reads as null
    // instead of dangling.
    QPointer<F_MENU_PPAL> ventana;
};

TEST_F(VentanaPrincipal, ElEncabezadoMuestraLaEscuelaYElAnioDelCalendario)
{
    // One section in 2025 is enough for the activation to raise no question, which the last
    // expectation of this test confirms. Many tests below seed a section for the same reason.
    seccion(1, kEgb, 2025);
    ingresar(kEgb);
    F_MENU_PPAL& w = abrir();

    const Establecimiento& e = establecimientoActual();
    // Without these two checks an empty district or organisation would still match the label
    // below, which is compared with text built from the same values.
    ASSERT_FALSE(e.distrito().isEmpty());
    ASSERT_FALSE(e.tipoOrganizacion().isEmpty());
    EXPECT_EQ(w.windowTitle(), tituloPrograma());
    EXPECT_EQ(findByName<QLabel>(w, "L_ESCUELA").text(), "1001PP0002 - ESCUELA PRIMARIA 2");
    EXPECT_EQ(findByName<QLabel>(w, "L_TIPO_EDUCACION").text(), e.distrito() + " - " + e.tipoOrganizacion());
    EXPECT_EQ(findByName<QLineEdit>(w, "TX_ANIO_LECTIVO").text(), "2025");
    EXPECT_EQ(retornarAnioLectivo(), 2025);
    EXPECT_TRUE(dialogos.boxes().isEmpty());
}

// The first activation in a year without sections offers last year's; Yes copies them in one
// transaction, which an error undoes whole.
TEST_F(VentanaPrincipal, UnAnioNuevoOfreceMantenerLasSeccionesDelAnterior)
{
    const QString pregunta = "¿Desea mantener las Secciones del año 2024 para el año lectivo 2025?";
    struct Caso {
        const char* que;
        ui::MessageResult respuesta;
        EgbDePrueba::Copia copia;
        QString aviso;         // of the sections the copy left out
        QStringList mensajes;  // after the question
        // How many rows of 2025 must be left in SECCIONES after the window has opened.
        int copiadas;
    };
    const QString aviso = "Secciones que ya estaban en el año lectivo 2025 y no se copiaron: A.";
    const Caso casos[] = {
        {"sí", ui::MessageResult::Yes, copiarVivas, {}, {"Las Secciones se han creado con éxito"}, 2},
        {"sí, y algunas quedaron", ui::MessageResult::Yes, copiarVivas, aviso,
         {aviso, "Las Secciones se han creado con éxito"}, 2},
        {"no", ui::MessageResult::No, copiarVivas, {}, {}, 0},
        {"la copia falla a mitad de camino", ui::MessageResult::Yes,
         [](const QString& clave, short anio, short anterior) {
             // Both rows are written before the error is thrown, so the expected 0 can only come
             // from undoing the transaction, not from a copy that never started.
             copiarVivas(clave, anio, anterior);
             throw db::DbError(db::err::DuplicateKey, "Clave duplicada");
         },
         {}, {"3022: Clave duplicada"}, 0},
        {"ninguna puede pasar", ui::MessageResult::Yes, [](const QString&, short, short) {}, {},
         {"Las Secciones del año 2024 no pueden pasar al año lectivo 2025."}, 0},
    };
    // Two live sections in 2024 and none in 2025: this is what raises the question, and it is why
    // a full copy leaves 2 rows.
    seccion(1, kEgb, 2024);
    seccion(2, kEgb, 2024);
    for (const Caso& c : casos) {
        // Removes what the case before copied; otherwise 2025 would have sections and the question
        // would not come up again.
        baseDatos().execute("DELETE FROM SECCIONES WHERE ANIO_LECTIVO = 2025");
        ScriptedDialogService cuadros;
        cuadros.answer(c.respuesta);
        // Each message that follows the question is a box of its own and needs its own answer.
        for (int i = 0; i < c.mensajes.size(); ++i)
            cuadros.answer();
        auto egb = std::make_unique<EgbDePrueba>(c.copia, c.aviso);
        // The pointer is taken before ownership moves to the current school, which lives on until
        // the next turn of the loop replaces it.
        EgbDePrueba* copiador = egb.get();
        ingresar(std::move(egb), kEgb);
        abrir();

        // The whole list is compared, so a missing, extra or misplaced box fails. With a notice,
        // for example, the order is question, notice, success.
        EXPECT_EQ(cuadros.texts(), QStringList{pregunta} + c.mensajes) << c.que;
        EXPECT_EQ(seccionesDe(kEgb, 2025), c.copiadas) << c.que;
        // After No the copy is not called and the depth would still be -1, so it is looked at only
        // after Yes.
        if (c.respuesta == ui::MessageResult::Yes) {
            EXPECT_GE(copiador->profundidadTransaccion, 1) << c.que;
        }
        // Neither the success nor the error path may leave a transaction open.
        EXPECT_EQ(baseDatos().transactionDepth(), 0) << c.que;
    }
}

TEST_F(VentanaPrincipal, SinSeccionesEnNingunAnioLoDice)
{
    ingresar(kEgb);
    dialogos.answer();
    abrir();
    // The message names 2024, the year before the fixed date, because that is where the window
    // looks for sections to copy. With nothing to copy there is a plain message in place of the
    // Yes/No question.
    EXPECT_EQ(dialogos.texts(), QStringList{"No hay Secciones en el año lectivo:2024"});
}

// Only the fourth digit sets the year; the menu then follows the new year's data.
TEST_F(VentanaPrincipal, ElAnioTecleadoCambiaConLaCuartaCifraYReconfiguraElMenu)
{
    // Replaces the date set by the fixture, so the window starts in 2024 and 2025 can be typed as
    // a new year.
    fijarHoy(QDate(2024, 8, 1));
    seccion(1, kEgb, 2024);
    inscribir(1, kEgb, 2024, 1);
    ingresar(kEgb);
    F_MENU_PPAL& w = abrir();
    ASSERT_TRUE(dialogos.boxes().isEmpty());
    EXPECT_TRUE(item("mnuAlumnosEnCompensacion").isVisible());  // an EGB year with inscriptions

    auto& anio = findByName<QLineEdit>(w, "TX_ANIO_LECTIVO");
    anio.selectAll();
    // The first key replaces the selected "2024" and the "x" is refused, which leaves "202". Three
    // digits change neither the working year nor raise a box.
    QTest::keyClicks(&anio, "2x02");
    EXPECT_EQ(anio.text(), "202");
    EXPECT_EQ(retornarAnioLectivo(), 2024);
    EXPECT_TRUE(dialogos.boxes().isEmpty());

    // 2025 has no sections and 2024 has one, so the fourth digit raises the question. The answer
    // No declines only the copy: the year still changes.
    dialogos.answer(ui::MessageResult::No);
    QTest::keyClicks(&anio, "5");
    EXPECT_EQ(retornarAnioLectivo(), 2025);
    EXPECT_EQ(dialogos.texts(), QStringList{"¿Desea mantener las Secciones del año 2024 para el año lectivo 2025?"});
    // The only inscription is of 2024, so the entry seen above must go once the year is 2025.
    EXPECT_FALSE(item("mnuAlumnosEnCompensacion").isVisible());
}

// A year the school years cannot be is said and undone: the working year and its box stay.
TEST_F(VentanaPrincipal, UnAnioFueraDeLosAniosLectivosSeRechaza)
{
    seccion(1, kEgb, 2025);
    ingresar(kEgb);
    F_MENU_PPAL& w = abrir();
    auto& anio = findByName<QLineEdit>(w, "TX_ANIO_LECTIVO");
    // 1999 and 2027 lie just outside the range the message gives, 2000 to 2026; the next test
    // types 2026 and has it accepted.
    for (const char* tecleado : {"0000", "1999", "2027"}) {
        ScriptedDialogService cuadros;
        cuadros.answer();
        // The box is back at "2025" after each refusal, so its text must be selected again for the
        // typed digits to replace it.
        anio.selectAll();
        QTest::keyClicks(&anio, tecleado);
        EXPECT_EQ(cuadros.texts(), QStringList{QString("El año lectivo %1 no es válido: debe estar entre 2000 y 2026.\n"
                                                       "Se mantiene el año lectivo 2025.")
                                                   .arg(tecleado)});
        EXPECT_EQ(anio.text(), "2025") << tecleado;
        EXPECT_EQ(retornarAnioLectivo(), 2025) << tecleado;
    }
}

// Each activation reads the school's data for the menu once, also the first, whose header puts
// the year in its box; a year typed reads them once more.
TEST_F(VentanaPrincipal, CadaActivacionConfiguraElMenuUnaVez)
{
    seccion(1, kEgb, 2025);
    auto egb = std::make_unique<EgbQueCuenta>();
    EgbQueCuenta* cuenta = egb.get();
    ingresar(std::move(egb), kEgb);
    F_MENU_PPAL& w = abrir();
    EXPECT_EQ(cuenta->configuraciones, 1);

    w.Form_Activate();
    EXPECT_EQ(cuenta->configuraciones, 2);

    auto& anio = findByName<QLineEdit>(w, "TX_ANIO_LECTIVO");
    anio.selectAll();
    // 2026 has no sections while 2025 has, so the typed year raises the question before the menu
    // is counted again.
    dialogos.answer(ui::MessageResult::No);
    QTest::keyClicks(&anio, "2026");
    EXPECT_EQ(cuenta->configuraciones, 3);
    EXPECT_EQ(retornarAnioLectivo(), 2026);
}

// A desktop may show the window without activating it: it still shows the school, once; the
// activation that may follow finds it done, unless the user did something meanwhile.
TEST_F(VentanaPrincipal, MostradaSinActivarseMuestraLaEscuelaUnaSolaVez)
{
    seccion(1, kEgb, 2025);
    auto egb = std::make_unique<EgbQueCuenta>();
    EgbQueCuenta* cuenta = egb.get();
    ingresar(std::move(egb), kEgb);
    // Not made through abrir(), which calls Form_Activate() itself and would hide whether the show
    // event alone does the work.
    ventana = new F_MENU_PPAL;
    // The show as such a desktop gives it (this platform activates every window it shows).
    QShowEvent mostrada;
    QCoreApplication::sendEvent(ventana.data(), &mostrada);
    QCoreApplication::processEvents();
    // Makes sure that the header checked below comes from the show event and not from an
    // activation.
    ASSERT_FALSE(ventana->isActiveWindow());
    EXPECT_EQ(findByName<QLabel>(*ventana, "L_ESCUELA").text(), "1001PP0002 - ESCUELA PRIMARIA 2");
    EXPECT_EQ(findByName<QLineEdit>(*ventana, "TX_ANIO_LECTIVO").text(), "2025");
    EXPECT_EQ(cuenta->configuraciones, 1);

    ventana->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(ventana->isActiveWindow());
    EXPECT_EQ(cuenta->configuraciones, 1) << "the first activation finds the work done";
    // Taking the activation away and giving it back produces a real second activation, and that
    // one must read the data again.
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(ventana.data());
    EXPECT_EQ(cuenta->configuraciones, 2) << "later ones read the data again";
}

TEST_F(VentanaPrincipal, CerrarLaVentanaPreguntaSiTerminarLaSesion)
{
    seccion(1, kEgb, 2025);
    ingresar(kEgb);
    F_MENU_PPAL& w = abrir();
    w.show();

    dialogos.answer(ui::MessageResult::No);
    // close() returns false when the window refuses its close event, which is what the answer No
    // has to cause.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(dialogos.boxes().size(), 1);
    EXPECT_EQ(dialogos.boxes()[0].title, kTituloPregunta);
    EXPECT_EQ(dialogos.boxes()[0].text, "¿Desea terminar la sesión?");
    EXPECT_EQ(dialogos.boxes()[0].buttons, ui::MessageButtons::YesNo);

    // "Cerrar la sesión" closes the same way; Yes lets the window go for a new login window.
    dialogos.answer(ui::MessageResult::Yes);
    item("mmuCerrar").trigger();
    // The service keeps the boxes of the whole test, so the list holds the question twice: once
    // from close() and once from the menu entry.
    EXPECT_EQ(dialogos.texts(), QStringList(2, QString("¿Desea terminar la sesión?")));
    // A deferred deletion waits for an event loop that does not run here, so it is delivered by
    // hand. Without this line the QPointer would not be null yet.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(ventana.isNull());
    QWidget* inicio = nullptr;
    // The test has no pointer to the new login window, so it is looked up by object name among the
    // visible top-level widgets. It is deleted below because no fixture member owns it, and it
    // would otherwise stay for later tests.
    for (QWidget* v : QApplication::topLevelWidgets())
        if (v->objectName() == "F_CLAVE" && v->isVisible())
            inicio = v;
    ASSERT_NE(inicio, nullptr);
    delete inicio;
}

TEST_F(VentanaPrincipal, ElBotonDePersonalSoloAvisa)
{
    seccion(1, kEgb, 2025);
    ingresar(kEgb);
    F_MENU_PPAL& w = abrir();

    dialogos.answer();
    clickButton(w, "PIC_Establecimientos_20");
    ASSERT_EQ(dialogos.boxes().size(), 1);
    EXPECT_EQ(dialogos.boxes()[0].icon, ui::MessageIcon::None);
    EXPECT_EQ(dialogos.boxes()[0].title, "Módulo Deshabilitado");
    EXPECT_EQ(dialogos.boxes()[0].text, "La carga de Personal NO se debe realizar");
    // The click must end at the notice, without opening a window behind it.
    EXPECT_TRUE(dialogos.modals().isEmpty());
    EXPECT_TRUE(item("pofa").isVisible());
    EXPECT_FALSE(item("pofa").isEnabled());
}

// The twelve menus and "Ace&rca de" stand in two rows, every title whole at 1024x768 whatever
// the branch calls them; the twelve pictures are of one set and one size.
TEST_F(VentanaPrincipal, SeAbreMaximizadaConTodosLosMenusALaVistaA1024)
{
    for (const QString& clave : {kEgb, kAe}) {
        SCOPED_TRACE(clave.toStdString());
        // Both schools are seeded in the same database during the loop, so their sections get
        // different ids.
        seccion(clave == kEgb ? 1 : 2, clave, 2025);
        ingresar(clave);
        F_MENU_PPAL& w = abrir();
        EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);

        // The maximised state is dropped first, so that the size of 1024x768 applies.
        w.setWindowState(Qt::WindowNoState);
        w.resize(1024, 768);
        w.show();
        QCoreApplication::processEvents();
        const QList<QMenuBar*> barras = w.findChildren<QMenuBar*>();
        ASSERT_EQ(barras.size(), 2);
        int titulos = 0;
        for (QMenuBar* barra : barras) {
            for (QAction* accion : barra->actions()) {
                if (!accion->isVisible())
                    continue;
                ++titulos;
                // QMenuBar gives no rectangle to an entry that does not fit, so an empty one means
                // a hidden title. The check against the bar's own rectangle catches a title that
                // is only partly inside.
                const QRect lugar = barra->actionGeometry(accion);
                EXPECT_FALSE(lugar.isEmpty()) << accion->text().toStdString();
                EXPECT_TRUE(barra->rect().contains(lugar)) << accion->text().toStdString() << " is cut or hidden";
            }
            // This is the object name Qt gives the button that collects the entries left without
            // room. It may be missing or merely hidden; both mean that the titles fit.
            auto* extension = barra->findChild<QToolButton*>("qt_menubar_ext_button");
            EXPECT_TRUE(!extension || !extension->isVisible()) << "no \"»\" button";
        }
        EXPECT_EQ(titulos, 13) << "twelve menus and \"Ace&rca de\"";
        EXPECT_EQ(choquesDeMnemonicos(w), QStringList()) << "each menu opens with a letter of its own";
        // Inside the school's menu, each entry is chosen with a letter of its own.
        QSet<QChar> letras;
        for (QAction* accion : findByName<QMenu>(w, "Establecimiento").actions()) {
            if (accion->isSeparator())
                continue;
            const qsizetype amp = accion->text().indexOf('&');
            // An entry without a mnemonic stops the test here, since the lines below read the
            // character after the "&". Letters are compared in upper case, so "&a" and "&A" count
            // as a clash.
            ASSERT_GE(amp, 0) << accion->text().toStdString();
            EXPECT_FALSE(letras.contains(accion->text().at(amp + 1).toUpper())) << accion->text().toStdString();
            letras.insert(accion->text().at(amp + 1).toUpper());
        }
        // A menu of the second row opens from the keyboard as one of the first does.
        for (const char* nombre : {"Secciones", "Importaciones"}) {
            QMenu& menu = findByName<QMenu>(w, nombre);
            const QString titulo = menu.title();
            // The letter is read from the title because it changes with the school: "&Grupos"
            // opens with Alt+G.
            const QChar letra = titulo.at(titulo.indexOf('&') + 1);
            QTest::keyClick(&w, Qt::Key(letra.toUpper().unicode()), Qt::AltModifier);
            EXPECT_TRUE(menu.isVisible()) << nombre;
            // An open popup takes the keyboard, so it is closed before the next shortcut is sent.
            menu.close();
        }

        QSize lado;
        for (int i = 0; i < 12; ++i) {
            // The picture buttons carry even numbers only, from 0 to 22 for the twelve values of
            // i.
            auto& boton = findByName<QToolButton>(w, QString("PIC_Establecimientos_%1").arg(2 * i));
            EXPECT_FALSE(boton.icon().isNull()) << i;
            EXPECT_FALSE(boton.icon().pixmap(boton.iconSize()).isNull()) << i;
            // The first button sets the size that the others are compared with.
            if (i == 0)
                lado = boton.iconSize();
            EXPECT_EQ(boton.iconSize(), lado) << i;
        }
        EXPECT_FALSE(findByName<QToolButton>(w, "PicManual").icon().pixmap(24).isNull());
        asignarEstablecimientoActual(nullptr);
    }
}

// The window wears the branch's captions and visibility; every command whose data allow it is
// enabled.
TEST_F(VentanaPrincipal, LosComandosConSuVentanaQuedanHabilitados)
{
    seccion(1, kAe, 2025);
    inscribir(1, kAe, 2025, 1);
    ingresar(kAe);
    F_MENU_PPAL& w = abrir();

    // For a key with "AE" the sections are called groups, in the menu title, the picture's label
    // and the entry alike.
    EXPECT_EQ(findByName<QMenu>(w, "Secciones").title(), "&Grupos");
    EXPECT_EQ(findByName<QLabel>(w, "L_secciones").text(), "Grupos");
    EXPECT_EQ(item("CargaSecciones").text(), "Ir a Grupos");
    EXPECT_FALSE(item("cargarSAE").isVisible());
    for (const char* construido : {"Est_Modificar", "mnuEqInformatico", "mnuPersonal", "mnuEstBiblio", "mnuProgramas",
                                   "medioAmbiente", "CargaSecciones", "DarAltaEnSeccion", "Modificar_Alumno",
                                   "Baja_Alumnos", "Reubicar_Alumnos", "Promocion_Alumnos", "mnuCondicion",
                                   "MnuCertif_Alumno_Reg", "mnuImprimirFichaInscripcion", "CambiarDocumentoAlumno",
                                   "CambiarDocumentoFliar", "AuditarDatos", "VerOfertasEducativas", "asistencias",
                                   "ListadosAdicionales", "otrosListados", "IrAEstadisticas", "mmuCerrar", "acercaDe",
                                   "VerdatosHistoricos", "Exportar_Korva", "ImportarVT", "ImportarVTanterior"})
        EXPECT_TRUE(item(construido).isEnabled()) << construido;

    QString version;
    // The four drivers are used in the order they are queued, so they must match the four triggers
    // below. The second belongs to the about box and reads its version label while the dialog
    // still exists. Rejected closes each window without accepting anything.
    dialogos.driveModal([](QDialog&) { return int(QDialog::Rejected); });
    dialogos.driveModal([&](QDialog& d) {
        version = findByName<QLabel>(d, "lblVersion").text();
        return int(QDialog::Rejected);
    });
    dialogos.driveModal([](QDialog&) { return int(QDialog::Rejected); });
    dialogos.driveModal([](QDialog&) { return int(QDialog::Rejected); });
    item("Est_Modificar").trigger();
    item("acercaDe").trigger();
    item("CargaSecciones").trigger();
    item("AuditarDatos").trigger();
    EXPECT_EQ(dialogos.modals(),
              (QStringList{"F_ESTABLECIMIENTO_MODIFICAR", "FrmAcercade", "F_VER_SECCIONES", "FormAuditar"}));
    EXPECT_EQ(version, "Versión 5.0 SP08");
}

// The school's data commands open their windows through the openers a test may replace.
TEST_F(VentanaPrincipal, LosDatosDeLaEscuelaSeAbrenPorSusAbridores)
{
    seccion(1, kEgb, 2025);
    ingresar(kEgb);
    abrir();
    QStringList abiertas;
    // Builds an opener that only writes down a name. The list is captured by reference and the
    // name as a pointer to a literal, which lasts for the whole run.
    const auto anotar = [&](const char* ventana) { return [&abiertas, ventana] { abiertas << ventana; }; };
    AbridoresPerfil& perfil = abridoresPerfil();
    perfil.F_ESTABLECIMIENTO_MODIFICAR.abrirModificar = anotar("F_ESTABLECIMIENTO_MODIFICAR");
    perfil.F_OTROS_DATOS_ESTABLECIMIENTO.abrir = anotar("F_OTROS_DATOS_ESTABLECIMIENTO");
    perfil.F_DATOS_DIRECTOR.abrir = anotar("F_DATOS_DIRECTOR");
    perfil.F_ESTADO_BIBLIOTECA.abrir = anotar("F_ESTADO_BIBLIOTECA");
    perfil.F_PROGRAMAS.abrir = anotar("F_PROGRAMAS");
    perfil.F_MEDIO_AMBIENTE.abrir = anotar("F_MEDIO_AMBIENTE");
    for (const char* comando :
         {"Est_Modificar", "mnuEqInformatico", "mnuPersonal", "mnuEstBiblio", "mnuProgramas", "medioAmbiente"})
        item(comando).trigger();
    // The recording openers refer to the local list, so the windows are registered again before
    // the test ends and the list goes away.
    registrarVentanasPerfil();
    EXPECT_EQ(abiertas, (QStringList{"F_ESTABLECIMIENTO_MODIFICAR", "F_OTROS_DATOS_ESTABLECIMIENTO", "F_DATOS_DIRECTOR",
                                     "F_ESTADO_BIBLIOTECA", "F_PROGRAMAS", "F_MEDIO_AMBIENTE"}));
    // The replaced openers open nothing, so any modal here would mean that a command went round
    // them.
    EXPECT_TRUE(dialogos.modals().isEmpty());
}

// An EGB school with inscriptions in the year generates its indicators from the main window.
// A special-education school with students opens its summaries.
TEST_F(VentanaPrincipal, LosResumenesDeEspecialAbrenSuVentana)
{
    const QString especial = "1001EE0007";
    escuela(especial, "ESCUELA ESPECIAL 7");
    seccion(1, especial, 2025);
    inscribir(1, especial, 2025, 1);
    ingresar(especial);
    abrir();
    // A disabled action ignores trigger(), so this check names the real cause where the test would
    // otherwise fail only for a missing window.
    ASSERT_TRUE(item("ListadosRamaEspecial").isEnabled());
    dialogos.driveModal([](QDialog&) { return int(QDialog::Rejected); });
    item("ListadosRamaEspecial").trigger();
    EXPECT_EQ(dialogos.modals(), QStringList{"F_Reportes_Especial"});
}

TEST_F(VentanaPrincipal, LosIndicadoresSeGeneranDesdeEstadisticas)
{
    seccion(1, kEgb, 2025);
    inscribir(1, kEgb, 2025, 1);
    ingresar(kEgb);
    abrir();
    ASSERT_TRUE(item("mnuEstadisticas").isEnabled());
    dialogos.driveModal([](QDialog&) { return int(QDialog::Rejected); });
    item("mnuEstadisticas").trigger();
    EXPECT_EQ(dialogos.modals(), QStringList{"FormIndicadores"});
}

// An export command, its checks passed, opens the export window of its kind.
TEST_F(VentanaPrincipal, ElResguardoAbreLaVentanaDeExportacion)
{
    seccion(1, kEgb, 2025);
    inscribir(1, kEgb, 2025, 1);
    ingresar(kEgb);
    abrir();
    ASSERT_TRUE(item("exportarResguardo").isEnabled());
    QString titulo;
    // The title is copied out from inside the driver, because the dialog is no longer there once
    // trigger() returns.
    dialogos.driveModal([&](QDialog& d) {
        titulo = findByName<QLabel>(d, "L_TITULO").text();
        return int(QDialog::Rejected);
    });
    // A backup passes the checks even when the school's row lacks its address, as it does here, so
    // no message needs an answer.
    item("exportarResguardo").trigger();
    EXPECT_EQ(dialogos.modals(), QStringList{"F_EXPORTAR_NUEVO"});
    EXPECT_EQ(titulo, "EXPORTAR DATOS PARA RESGUARDO");
}

// A Polimodal school shows both hand-over imports; each opens the import window for its kind.
TEST_F(VentanaPrincipal, LosPasesAbrenLaImportacionDeSuTipo)
{
    const QString polimodal = "1001MM0008";
    escuela(polimodal, "ESCUELA POLIMODAL 8");
    seccion(1, polimodal, 2025);
    ingresar(polimodal);
    abrir();
    QStringList titulos;
    for (const char* comando : {"Importar3Ciclo", "ImportarSB"}) {
        ASSERT_TRUE(item(comando).isVisible() && item(comando).isEnabled()) << comando;
        dialogos.driveModal([&](QDialog& d) {
            titulos << findByName<QLabel>(d, "L_TITULO").text();
            return int(QDialog::Rejected);
        });
        item(comando).trigger();
    }
    // Both commands open the same window, so only the titles compared below show that each passed
    // its own kind.
    EXPECT_EQ(dialogos.modals(), (QStringList{"F_IMPORTAR_NUEVO", "F_IMPORTAR_NUEVO"}));
    EXPECT_EQ(titulos, (QStringList{"Importar 3er. Ciclo de EGB - Vantora.", "Importar Secundaria Básica - Vantora."}));
}

// ---- Export pre-checks

class Exportacion : public ::testing::Test {
protected:
    void SetUp() override
    {
        programa.copiarBaseCompleta();
        programa.conectar();
        // There is no window here to set the working year, so it is set directly; it matches the
        // year of the section and inscription that prepararEscuela() writes.
        asignarAnioLectivo(2025);
    }
    ProgramaTemporal programa;
};

// Each value is a bit of its own, so a case can join or remove data: Cuestionarios is 63, and
// Cuestionarios & ~Programas is 31. Incompleta works the other way round, as it takes the street
// out of a row that is otherwise complete.
enum Dato : unsigned {
    Director = 1, Responsable = 2, Biblioteca = 4, Equipamiento = 8, MedioAmbiente = 16, Programas = 32,
    Inscripcion = 64, Sae = 128, Salud = 256, Incompleta = 512,
    Cuestionarios = Director | Responsable | Biblioteca | Equipamiento | MedioAmbiente | Programas,
};

// The school with its master row complete (or without its street) and the data named.
void prepararEscuela(unsigned datos)
{
    baseDatos().execute("DELETE FROM [MAESTRO ESTABLECIMIENTOS]; DELETE FROM ESTABLECIMIENTO_PERSONAL; "
                        "DELETE FROM BIBLIOTECA; DELETE FROM EQUIPAMIENTO_INFORMATICO; DELETE FROM MEDIO_AMBIENTE; "
                        "DELETE FROM PROGRAMAS; DELETE FROM SECCIONES; DELETE FROM INSCRIPCIONES; "
                        "DELETE FROM ALUMNO_SAE; DELETE FROM FICHA_SALUD_ALUM");
    baseDatos().execute("INSERT INTO [MAESTRO ESTABLECIMIENTOS] (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, NRO_EST, NOMBRE, "
                        "CALLE, NRO, CTE, TE, E_MAIL, CP, IDLOCALIDAD, IDAMBITO, IDCOOPERADORA, IDCATEGORIA) VALUES "
                        "(?, '1', '001', 'PP', 'P', '0002', 'ESCUELA 2', 'MITRE', '10', '0221', '4223344', "
                        "'e2@abc.ar', '1900', 5, 1, 1, 1)",
                        {kEgb});
    if (datos & Incompleta)
        baseDatos().execute("UPDATE [MAESTRO ESTABLECIMIENTOS] SET CALLE = NULL");
    // Each statement takes the key as its single parameter. The director has CARGO 'D' and a last
    // column of 0, the other person CARGO 'S' and 1, so neither row can pass for the other.
    const struct {
        Dato dato;
        const char* sql;
    } filas[] = {
        {Director, "INSERT INTO ESTABLECIMIENTO_PERSONAL (TIPO_DOC, NRO_DOC, CLAVE, CARGO, RVANTORA) "
                   "VALUES ('DNI', '20111222', ?, 'D', 0)"},
        {Responsable, "INSERT INTO ESTABLECIMIENTO_PERSONAL (TIPO_DOC, NRO_DOC, CLAVE, CARGO, RVANTORA) "
                      "VALUES ('DNI', '20333444', ?, 'S', 1)"},
        {Biblioteca, "INSERT INTO BIBLIOTECA VALUES (?, 1, 1)"},
        {Equipamiento, "INSERT INTO EQUIPAMIENTO_INFORMATICO (CLAVE, DATO, VALOR) VALUES (?, 1, '1')"},
        {MedioAmbiente, "INSERT INTO MEDIO_AMBIENTE (CLAVE, CODIGO) VALUES (?, 1)"},
        {Programas, "INSERT INTO PROGRAMAS (ID_PROGRAMA, CLAVE) VALUES (1, ?)"},
    };
    for (const auto& f : filas)
        if (datos & f.dato)
            baseDatos().execute(f.sql, {kEgb});
    if (datos & Inscripcion) {
        seccion(1, kEgb, 2025);
        inscribir(1, kEgb, 2025, 1);
    }
    if (datos & Sae)
        baseDatos().execute("INSERT INTO ALUMNO_SAE (CODIGO, IDINSCRIPCION) VALUES (1, 1)");
    if (datos & Salud)
        baseDatos().execute("INSERT INTO FICHA_SALUD_ALUM (TIPO_DOC, NRO_DOC, DATO) VALUES ('DNI', '40000001', 1)");
}

TEST_F(Exportacion, CadaExportacionRechazaLoPrimeroQueFalta)
{
    const QString director = "No ha ingresado los datos del Director del Establecimiento.";
    const QString responsable = "No ha ingresado los datos del Responsable de Vantora del Establecimiento.";
    const QString biblioteca = "No ha ingresado los datos de la Biblioteca del Establecimiento.";
    // The message is a heading followed by one "- " line for each missing field; only the street
    // is missing in these cases.
    const QString calle = "No ha ingresado los siguientes datos del Establecimiento : \r- Calle ";
    const QString inscripciones =
        "No se han cargado registros de Inscripciones. No se puede efectuar la exportación.";
    struct Caso {
        int tipo;
        unsigned datos;
        QString mensaje;  // "" when the export may go on
        // True for missing data about the school, false when there are simply no records to send.
        // It is not looked at in the cases that go on.
        bool esError;
    };
    // The cases add data step by step to fix the order of the checks: with nothing the periodic
    // export stops at the director, with Director (1) at the person responsible, with both (3) at
    // the library. It passes with Cuestionarios alone, so it does not ask for inscriptions. The
    // backup passes with the street missing and no other data.
    const Caso casos[] = {
        {tipoExportacion::periodica, 0, director, true},
        {tipoExportacion::periodica, Director, responsable, true},
        {tipoExportacion::periodica, Director | Responsable, biblioteca, true},
        {tipoExportacion::periodica, Director | Responsable | Biblioteca,
         "No ha ingresado todos los datos de Equipamiento Informático.", true},
        {tipoExportacion::periodica, Cuestionarios & ~MedioAmbiente,
         "No ha ingresado los datos de Medio Ambiente.", true},
        {tipoExportacion::periodica, Cuestionarios & ~Programas,
         "No ha ingresado los datos de los Programas o Planes en los que participa el Establecimiento.", true},
        {tipoExportacion::periodica, Cuestionarios | Incompleta, calle, true},
        {tipoExportacion::periodica, Cuestionarios, "", true},
        // The food service looks at the library first.
        {tipoExportacion::sae, Incompleta, biblioteca, true},
        {tipoExportacion::sae, Incompleta | Biblioteca, calle, true},
        {tipoExportacion::sae, Biblioteca | Director | Responsable, inscripciones, false},
        {tipoExportacion::sae, Biblioteca | Director | Responsable | Inscripcion,
         "No se han cargado registros de Servicio Alimentario Escolar. No se puede efectuar la exportación.",
         false},
        {tipoExportacion::sae, Biblioteca | Director | Responsable | Inscripcion | Sae, "", true},
        // The health commission never asks for the library.
        {tipoExportacion::salud, Director | Responsable, inscripciones, false},
        {tipoExportacion::salud, Director | Responsable | Inscripcion,
         "No se han cargado registros de Salud. No se puede efectuar la exportación.", false},
        {tipoExportacion::salud, Director | Responsable | Inscripcion | Salud, "", true},
        {tipoExportacion::resguardo, Incompleta, "", true},
    };
    for (const Caso& c : casos) {
        prepararEscuela(c.datos);
        const auto rechazo = controlarExportacion(c.tipo, kEgb);
        const std::string donde = "tipo " + std::to_string(c.tipo) + ", datos " + std::to_string(c.datos);
        if (c.mensaje.isEmpty()) {
            // The streamed text is evaluated only when the expectation fails, so rechazo is
            // dereferenced only when it holds a value.
            EXPECT_FALSE(rechazo.has_value()) << donde << ": " << rechazo->mensaje.toStdString();
            continue;
        }
        // An assertion that stops the test, because the lines below read through the optional.
        ASSERT_TRUE(rechazo.has_value()) << donde;
        EXPECT_EQ(rechazo->mensaje, c.mensaje) << donde;
        EXPECT_EQ(rechazo->esError, c.esError) << donde;
    }
}

TEST_F(Exportacion, ElRechazoSeMuestraComoErrorOComoInformacion)
{
    ScriptedDialogService dialogos;
    // Two answers for three calls: the third export has its data complete and must raise no box.
    dialogos.answer(2, ui::MessageResult::Ok);
    prepararEscuela(Director);
    EXPECT_FALSE(verificarExportacion(tipoExportacion::periodica, kEgb));
    // The periodic export was refused over missing school data, shown as an error. This one has
    // that data but no inscriptions, which is shown as information.
    prepararEscuela(Biblioteca | Director | Responsable);
    EXPECT_FALSE(verificarExportacion(tipoExportacion::sae, kEgb));
    prepararEscuela(Cuestionarios);
    EXPECT_TRUE(verificarExportacion(tipoExportacion::periodica, kEgb));

    ASSERT_EQ(dialogos.boxes().size(), 2);
    EXPECT_EQ(dialogos.boxes()[0].title, kTituloError);
    EXPECT_EQ(dialogos.boxes()[0].text, "No ha ingresado los datos del Responsable de Vantora del Establecimiento.");
    EXPECT_EQ(dialogos.boxes()[1].title, kTituloInformacion);
}

// ---- Attendance sheet: the section's description in report formulas 2 and 3

TEST(FormulasSeccion, UnaDescripcionLargaSeParteCercaDelCaracter150)
{
    const QString a150(150, 'a');
    struct Caso {
        const char* que;
        QString descripcion;
        QStringList formulas;
    };
    // Up to 150 characters there is one formula, written with spaces round the "=", and the second
    // is empty. Longer texts are cut at the first blank from character 151 on. A blank exactly
    // there opens the second part (150 and 50 characters), while a later one closes the first: 150
    // + "cc " makes 153 and leaves 47. With no blank the cut falls at 150, even inside a word.
    const Caso casos[] = {
        {"entra en una", a150, {"seccion = '" + a150 + "'", ""}},
        {"blanco en el 151", a150 + " " + QString(49, 'b'),
         {"seccion='" + a150 + "'", "seccion2=' " + QString(49, 'b') + "'"}},
        {"blanco más adelante", a150 + "cc " + QString(47, 'b'),
         {"seccion='" + a150 + "cc '", "seccion2='" + QString(47, 'b') + "'"}},
        {"sin blancos", QString(200, 'a'), {"seccion='" + a150 + "'", "seccion2='" + QString(50, 'a') + "'"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(formulasSeccionPlanilla(c.descripcion), c.formulas) << c.que;
}

}  // namespace
