/*
 * Tests the equipment questionnaire: which answers are required, which ones vanish when another
 * changes, and which rows of EQUIPAMIENTO_INFORMATICO a save leaves. Scripts click options and
 * type counts in an open window, save, and compare the rows as DATO/VALOR text. Several tests open
 * a second window to see the stored answers loaded, and the last one makes an insert fail halfway
 * to see the old rows kept.
 */
#include "PerfilDePrueba.h"

#include "core/ModuleMensajes.h"
#include "data/Mdb.h"
#include "profile/F_OTROS_DATOS_ESTABLECIMIENTO.h"
#include "profile/OpcionesPerfil.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace {

class Equipamiento : public PerfilDePrueba {
protected:
    // Option names are a group name, "_" and an index. In the "SÍ"/"NO" groups index 0 is "SÍ",
    // stored as 1, and index 1 is "NO", stored as 0. optServicio, optConexion and optCausas store
    // the index itself.
    static void elegir(QDialog& d, const char* opciones, int indice)
    {
        findByName<QRadioButton>(d, QString::fromLatin1(opciones) + '_' + QString::number(indice)).click();
    }
    static bool elegida(QDialog& d, const char* opciones, int indice)
    {
        return findByName<QRadioButton>(d, QString::fromLatin1(opciones) + '_' + QString::number(indice)).isChecked();
    }
    static QLineEdit& caja(QDialog& d, const char* nombre) { return findByName<QLineEdit>(d, nombre); }
    // Answers "NO" to the six items of question 1, stored under codes 1 to 6.
    static void equipamientoTodoNo(QDialog& d)
    {
        for (const char* o : {"optTelevisor", "optVideo", "optMultimedia", "optScanner", "optWebcam", "optLectora"})
            elegir(d, o, 1);
    }
    static void softwareTodoSi(QDialog& d)
    {
        for (const char* o : {"optTexto", "optCalculo", "optPresentaciones", "optWeb", "optDisenio", "optOtros",
                              "optEducativo", "optEnciclopedia"})
            elegir(d, o, 0);
    }
    // Ordered by insertion, not by code, so the expected lists also fix the order of writing: 38
    // and 39 come before 37.
    static QStringList guardados()
    {
        return filas("SELECT DATO, VALOR FROM EQUIPAMIENTO_INFORMATICO WHERE CLAVE = ? ORDER BY rowid", {kClave});
    }
    void guardar(QDialog& d)
    {
        dialogos.answer();
        clickButton(d, "BtnGuardar");
    }
};

}  // namespace

// The steps build on each other in one window. Each one completes just enough for the refusal to
// stay on the same question or move to a later one, and the last step lets the save through.
TEST_F(Equipamiento, ChecksRefuseInOrderUntilEveryRequiredQuestionIsAnswered)
{
    struct Caso {
        std::function<void(QDialog&)> paso;
        QString mensaje;
    };
    // Question 3 is refused twice: with "SÍ" alone and no count it is still unanswered, while a
    // typed 0 is enough to move on to question 4.
    const Caso casos[] = {
        {[](QDialog&) {}, preguntaSinContestar(1)},
        {equipamientoTodoNo, "Debe contestar la pregunta 2 con todos sus items."},
        // Computers, all totals 0.
        {[](QDialog& d) { elegir(d, "optComputadora", 0); }, "Debe contestar la pregunta 2 con todos sus items."},
        {[](QDialog& d) {
             // One count above 0 ends the complaint about the totals, but Internet "SÍ" opens
             // further items, so question 2 is still incomplete.
             QTest::keyClicks(&caja(d, "txtPedagogicas_2"), "4");
             elegir(d, "optRed", 1);
             elegir(d, "optInternet", 0);
         },
         "Debe contestar la pregunta 2 con todos sus items."},
        // 2.2.3 "SÍ" asks for a cause.
        {[](QDialog& d) {
             elegir(d, "optServicio", 0);
             elegir(d, "optConexion", 1);
             elegir(d, "optUso", 0);
             elegir(d, "optActividades", 0);
         },
         "Debe contestar la pregunta 2 con todos sus items."},
        {[](QDialog& d) { elegir(d, "optCausas", 0); }, preguntaSinContestar(3)},
        {[](QDialog& d) { elegir(d, "optDocentes", 0); }, preguntaSinContestar(3)},
        {[](QDialog& d) { QTest::keyClicks(&caja(d, "txtDocentes"), "0"); }, preguntaSinContestar(4)},
        {[](QDialog& d) { elegir(d, "optPersonal", 1); }, preguntaSinContestar(5)},
        {softwareTodoSi, preguntaSinContestar(6)},
        {[](QDialog& d) { elegir(d, "optLaboratorio", 0); }, kDatosGuardados},
    };
    conVentana([] { F_OTROS_DATOS_ESTABLECIMIENTO().abrir(); },
               [&](QDialog& d) {
                   comprobarTeclado(d, "optTelevisor_0");
                   EXPECT_EQ(caja(d, "TX_NOM_ESC").text(), "ESCUELA DE PRUEBA");
                   for (const Caso& c : casos) {
                       c.paso(d);
                       guardar(d);
                       EXPECT_EQ(ultimoMensaje(), c.mensaje);
                   }
                   // Box 5 is the total of boxes 0 to 4, and only box 2 has a number.
                   EXPECT_EQ(caja(d, "txtPedagogicas_5").text(), "4");
                   EXPECT_EQ(caja(d, "TX_FECHA_ACTUALIZACION").text(), "05/03/2026");
               });
    // 3 "SÍ" with 0 stores 0; 2.2.3 "SÍ" stores its cause.
    EXPECT_TRUE(guardados().contains("30/0"));
    EXPECT_TRUE(guardados().contains("28/0"));
    // The same day is shown day first in the window and stored year first.
    EXPECT_EQ(filas("SELECT DISTINCT FECHA FROM EQUIPAMIENTO_INFORMATICO"), QStringList{"2026-03-05"});

    conVentana([] { F_OTROS_DATOS_ESTABLECIMIENTO().abrir(); },
               [&](QDialog& d) {
                   // A count of 0 is stored just like "NO", so on reloading the "SÍ" has turned
                   // into "NO" and the count box is empty.
                   EXPECT_TRUE(elegida(d, "optDocentes", 1));
                   EXPECT_EQ(caja(d, "txtDocentes").text(), "");
                   EXPECT_EQ(caja(d, "TX_FECHA_ACTUALIZACION").text(), "05/03/2026");
               });
}

TEST_F(Equipamiento, SchoolWithoutComputersStoresTheUnconditionalItemsOnly)
{
    conVentana([] { F_OTROS_DATOS_ESTABLECIMIENTO().abrir(); },
               [&](QDialog& d) {
                   elegir(d, "optTelevisor", 0);
                   for (const char* o : {"optVideo", "optMultimedia", "optScanner", "optWebcam", "optLectora"})
                       elegir(d, o, 1);
                   // Answers given with computers, then "NO": counts and Internet go, 3 to 5 stay.
                   elegir(d, "optComputadora", 0);
                   QTest::keyClicks(&caja(d, "txtAdministrativas_0"), "7");
                   elegir(d, "optInternet", 0);
                   elegir(d, "optServicio", 1);
                   elegir(d, "optDocentes", 0);
                   // The "x" is not a digit and does not enter.
                   QTest::keyClicks(&caja(d, "txtDocentes"), "2x");
                   elegir(d, "optTexto", 0);
                   elegir(d, "optComputadora", 1);
                   EXPECT_EQ(caja(d, "txtAdministrativas_0").text(), "");
                   // The counts are emptied, but their total shows 0.
                   EXPECT_EQ(caja(d, "txtAdministrativas_5").text(), "0");
                   EXPECT_FALSE(elegida(d, "optInternet", 0));
                   EXPECT_FALSE(elegida(d, "optServicio", 1));
                   EXPECT_TRUE(elegida(d, "optDocentes", 0));
                   EXPECT_EQ(caja(d, "txtDocentes").text(), "2");
                   // Questions 4 and 5 are not complete here, and without computers the save
                   // accepts that: what was not answered is stored as 0.
                   elegir(d, "optLaboratorio", 1);
                   guardar(d);
                   EXPECT_EQ(ultimoMensaje(), kDatosGuardados);
               });
    // Codes 8 to 29, which depend on having computers, have no row, and neither do the printer
    // counts from 42 on.
    EXPECT_EQ(guardados(), (QStringList{"1/1", "2/0", "3/0", "4/0", "5/0", "6/0", "7/0", "30/2", "31/0", "32/1",
                                        "33/0", "34/0", "35/0", "36/0", "38/0", "39/0", "37/0", "40/0", "41/0"}));
}

TEST_F(Equipamiento, EveryAnswerIsStoredAndReloadedAsSaved)
{
    auto contestar = [&](QDialog& d) {
        equipamientoTodoNo(d);
        elegir(d, "optComputadora", 0);
        // The code of a count is 8 + 3 x row + column, with the three columns in the order used
        // here. Row 1 of the first gives 11, row 3 of the second 8 + 9 + 1 = 18, and row 4 of the
        // third 8 + 12 + 2 = 22. Counts left empty get no row.
        QTest::keyClicks(&caja(d, "txtAdministrativas_1"), "2");
        QTest::keyClicks(&caja(d, "txtPedagogicas_3"), "15");
        QTest::keyClicks(&caja(d, "txtAmbos_4"), "1");
        elegir(d, "optRed", 0);
        elegir(d, "optInternet", 0);
        elegir(d, "optServicio", 1);
        elegir(d, "optConexion", 2);
        elegir(d, "optUso", 0);
        elegir(d, "optCausas", 2);
        // A cause cleared by 2.2.3 "NO" and chosen again after "SÍ".
        elegir(d, "optUso", 1);
        EXPECT_FALSE(elegida(d, "optCausas", 2));
        elegir(d, "optUso", 0);
        elegir(d, "optCausas", 2);
        elegir(d, "optActividades", 1);
        elegir(d, "optDocentes", 0);
        QTest::keyClicks(&caja(d, "txtDocentes"), "3");
        elegir(d, "optPersonal", 1);
        softwareTodoSi(d);
        elegir(d, "optLaboratorio", 1);
        elegir(d, "optImpresoras", 0);
        QTest::keyClicks(&caja(d, "txtPunto"), "1");
        QTest::keyClicks(&caja(d, "TxtLaser"), "2");
        // Total of the printers: 1 + 2.
        EXPECT_EQ(caja(d, "txtTotalImpresoras").text(), "3");
        guardar(d);
    };
    conVentana([] { F_OTROS_DATOS_ESTABLECIMIENTO().abrir(); }, contestar);
    const QStringList esperado{"1/0",  "2/0",  "3/0",  "4/0",  "5/0",  "6/0",  "7/1",  "11/2", "18/15", "22/1",
                               "23/1", "24/1", "25/1", "26/2", "27/1", "28/2", "29/0", "30/3", "31/0",  "32/1",
                               "33/1", "34/1", "35/1", "36/1", "38/1", "39/1", "37/1", "40/0", "41/1",  "42/1",
                               "44/2"};
    EXPECT_EQ(guardados(), esperado);

    // Reloaded, the same answers save the same rows; the totals follow the loaded counts.
    conVentana([] { F_OTROS_DATOS_ESTABLECIMIENTO().abrir(); },
               [&](QDialog& d) {
                   EXPECT_EQ(caja(d, "txtAdministrativas_5").text(), "2");
                   EXPECT_EQ(caja(d, "txtPedagogicas_5").text(), "15");
                   EXPECT_EQ(caja(d, "txtTotalImpresoras").text(), "3");
                   EXPECT_TRUE(elegida(d, "optConexion", 2));
                   EXPECT_TRUE(elegida(d, "optCausas", 2));
                   EXPECT_TRUE(elegida(d, "optActividades", 1));
                   EXPECT_EQ(caja(d, "txtDocentes").text(), "3");
                   // Saved without touching anything, so an answer loaded wrongly or a row added
                   // twice would change the list below.
                   guardar(d);
               });
    EXPECT_EQ(guardados(), esperado);
}

TEST_F(Equipamiento, ACountTakesNoMoreDigitsThanItsRowKeepsAndATotalShowsTheWholeSum)
{
    conVentana([] { F_OTROS_DATOS_ESTABLECIMIENTO().abrir(); },
               [&](QDialog& d) {
                   equipamientoTodoNo(d);
                   elegir(d, "optComputadora", 0);
                   // Three digits are typed into each box and two stay. The total is not held to
                   // that width: 5 x 99 = 495.
                   for (int c = 0; c < 5; ++c)
                       QTest::keyClicks(&caja(d, qPrintable("txtAdministrativas_" + QString::number(c))), "999");
                   EXPECT_EQ(caja(d, "txtAdministrativas_0").text(), "99");
                   EXPECT_EQ(caja(d, "txtAdministrativas_5").text(), "495");
                   elegir(d, "optRed", 1);
                   elegir(d, "optInternet", 1);
                   elegir(d, "optDocentes", 0);
                   // The third digit is refused here too, leaving 12 for code 30; the 100 typed
                   // for the printers leaves 10 for code 42.
                   QTest::keyClicks(&caja(d, "txtDocentes"), "123");
                   elegir(d, "optPersonal", 1);
                   softwareTodoSi(d);
                   elegir(d, "optLaboratorio", 0);
                   elegir(d, "optImpresoras", 0);
                   QTest::keyClicks(&caja(d, "txtPunto"), "100");
                   guardar(d);
                   EXPECT_EQ(ultimoMensaje(), kDatosGuardados);
               });
    EXPECT_EQ(guardados(), (QStringList{"1/0",  "2/0",  "3/0",  "4/0",  "5/0",  "6/0",  "7/1",  "8/99",
                                        "11/99", "14/99", "17/99", "20/99", "23/0", "24/0", "30/12", "31/0",
                                        "32/1", "33/1", "34/1", "35/1", "36/1", "38/1", "39/1", "37/1",
                                        "40/1", "41/1", "42/10"}));
}

// The first window saves normally and gives the rows to compare with; only then is the failure set
// up, or there would be nothing to preserve.
TEST_F(Equipamiento, FailedSaveKeepsThePreviousRows)
{
    auto sinComputadoras = [&](QDialog& d) {
        equipamientoTodoNo(d);
        elegir(d, "optComputadora", 1);
        elegir(d, "optLaboratorio", 0);
        guardar(d);
    };
    conVentana([] { F_OTROS_DATOS_ESTABLECIMIENTO().abrir(); }, sinComputadoras);
    const QStringList antes = guardados();
    // Code 41 is the last row written for a school without computers, so the other rows have
    // already been replaced when the insert fails. Only undoing the whole save can bring them
    // back.
    fallarInsercion("EQUIPAMIENTO_INFORMATICO", "NEW.DATO = 41");
    conVentana([] { F_OTROS_DATOS_ESTABLECIMIENTO().abrir(); },
               [&](QDialog& d) {
                   // Changes code 1 from 0 to 1, so that a half-kept save would differ from the
                   // earlier rows.
                   elegir(d, "optTelevisor", 0);
                   guardar(d);
                   // The message names the window and the procedure first and carries the cause
                   // after it.
                   EXPECT_TRUE(ultimoMensaje().startsWith("F_OTROS_DATOS_ESTABLECIMIENTO.guardarDatos/")) << ultimoMensaje().toStdString();
                   EXPECT_TRUE(ultimoMensaje().contains("falla de prueba")) << ultimoMensaje().toStdString();
               });
    EXPECT_EQ(guardados(), antes);
    // The failed save must also close its transaction; one left open would take in whatever is
    // written next.
    EXPECT_EQ(baseDatos().transactionDepth(), 0);
}
