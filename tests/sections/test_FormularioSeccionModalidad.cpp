/*
 * Exercises the section forms of two school branches, from the checks on their fields to the rows
 * they store and the question they ask on closing. Each test opens a form through conVentana,
 * fills it by widget name inside a callback, and then compares the collected messages and the rows
 * of SECCIONES read back as text joined by "/". The fixtures differ only in the branch they enter.
 * Answers to message boxes are queued ahead and used in order, and the list of shown boxes keeps
 * growing within a test, so tests that loop look at the last text or at those added since the
 * round began.
 */
#include "EscuelaDeRama.h"

#include "abridores/AbridoresSecciones.h"
#include "core/CambiosVentana.h"
#include "core/ModuleMensajes.h"
#include "data/Mdb.h"
#include "sections/FormularioSeccionModalidad.h"
#include "sections/TextosSeccion.h"
#include "session/RegistroVentanas.h"
#include "support/PreguntaCambios.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

namespace {

using C = ClaseEstablecimiento;

// Puts the CENS branch in place before each test and wraps the opening of its form for an
// addition, so that tests supply only what happens inside the window.
class FormularioCENS : public EscuelaDeRama {
protected:
    void SetUp() override { entrar(C::CENS, "DM"); }
    void abrirAgregar(const std::function<void(QDialog&)>& usar)
    {
        conVentana([] { F_CENS(nullptr).abrirAgregar(); }, usar);
    }
};

class FormularioArtistica : public EscuelaDeRama {
protected:
    void SetUp() override { entrar(C::AA, "AA"); }
};

// Captions as the combo boxes list them. The first one is stored as CT_MODAL 3301, the value that
// the saved rows below are compared with.
const QString kGestion = "GESTIÓN Y ADMINISTRACIÓN";
const QString kPerito = "PERITO COMERCIAL ESPECIALIZADO EN ADMINISTRACIÓN DE EMPRESAS";

// Fills a complete CENS section.
void llenarCENS(QDialog& v, const QString& nombre)
{
    // The modality goes before the terminalidad, as in the loop of the first test, which picks no
    // terminalidad when the modality is left out. The year and the shift are stored as 2 and "N".
    elegir(v, "CbModalidad", kGestion);
    elegir(v, "CbTerminalidad", kPerito);
    elegir(v, "CbAnio", "2º AÑO");
    elegir(v, "DBCTurno", "NOCHE");
    escribir(v, "TxtNombreSeccion", nombre);
    elegir(v, "CbLugardeClases", "SEDE");
}

}  // namespace

TEST_F(FormularioCENS, FieldsAreCheckedInOrderAndNothingIsWritten)
{
    // The step that each case leaves undone, and the message it gives.
    const struct {
        const char* paso;
        QString mensaje;
    } casos[] = {
        {"modalidad", "Falta seleccionar orientación educativa."},
        {"terminalidad", kFaltaEspecialidad},
        {"otra", kFaltaOtraEspecialidad},
        {"anio", kFaltaAnio},
        {"turno", kFaltaTurno},
        {"nombre", textoSeccion(kFaltaNombre)},
        {"lugar", kFaltaLugarDictado},
        {"extension", kFaltaLugarExtension},
    };
    // Each round leaves one thing undone and fills the rest, so the message can only come from
    // that step. "modalidad" is the exception: it leaves the terminalidad empty too, which shows
    // that the modality is checked first.
    for (const auto& c : casos) {
        const QString paso = QString::fromLatin1(c.paso);
        dialogos.answer();
        abrirAgregar([&](QDialog& v) {
            if (paso != "modalidad")
                elegir(v, "CbModalidad", kGestion);
            // "otra" picks OTRA and types no text, and "extension" further down picks EXTENSIÓN
            // and types no place: both are choices that call for a second field.
            if (paso == "otra")
                elegir(v, "CbTerminalidad", "OTRA");
            else if (paso != "modalidad" && paso != "terminalidad")
                elegir(v, "CbTerminalidad", kPerito);
            if (paso != "anio")
                elegir(v, "CbAnio", "1º AÑO");
            if (paso != "turno")
                elegir(v, "DBCTurno", "NOCHE");
            if (paso != "nombre")
                escribir(v, "TxtNombreSeccion", "A");
            if (paso == "extension")
                elegir(v, "CbLugardeClases", "EXTENSIÓN");
            else if (paso != "lugar")
                elegir(v, "CbLugardeClases", "SEDE");
            clickButton(v, "BtnGuardarSeccion");
        });
        // Boxes from earlier rounds are still in the list, so only the last one belongs to this
        // case.
        EXPECT_EQ(dialogos.boxes().last().text, c.mensaje) << c.paso;
    }
    EXPECT_TRUE(secciones("ID_SECCION").isEmpty());
}

TEST_F(FormularioCENS, AnAdditionIsSavedOnceAndClearsTheFormWhoseShiftsAreAllShifts)
{
    abridoresSecciones().F_LISTA_OTRAS_TERM.Mostrar = [](qint32 modalidad) -> std::optional<QString> {
        // The opener receives the code of the modality chosen in the form, which lets it offer
        // only texts of that modality.
        EXPECT_EQ(modalidad, 3301);
        return QStringLiteral("D'ALEMBERT");
    };
    // Without shifts of its own the branch offers every shift.
    baseDatos().execute("DELETE FROM COD_TURNOS WHERE CT_TIPO_ED = 3 AND CT_NIVEL = 33");
    dialogos.answer(2, ui::MessageResult::Ok);
    abrirAgregar([](QDialog& v) {
        comprobarTeclado(v, "CbModalidad");
        EXPECT_EQ(findByName<QLabel>(v, "L_TITULO").text(), "DAR DE ALTA LA SECCION - C.E.N.S.");
        EXPECT_EQ(entradas(v, "DBCTurno").size(), 6);
        EXPECT_FALSE(visible(v, "TxtOtro"));
        // The same section is filled in and saved twice: the first pass stores it and the second
        // is refused as already existing, which gives the two messages expected below.
        for (int vez = 0; vez < 2; ++vez) {
            llenarCENS(v, "  A1 ");
            // llenarCENS has just chosen a listed terminalidad; switching to OTRA replaces it and
            // brings up the text box that was hidden at the start.
            elegir(v, "CbTerminalidad", "OTRA");
            EXPECT_TRUE(visible(v, "TxtOtro"));
            clickButton(v, "BtnOtraTerminalidad");
            EXPECT_EQ(findByName<QLineEdit>(v, "TxtOtro").text(), "D'ALEMBERT");
            elegir(v, "CbLugardeClases", "EXTENSIÓN");
            escribir(v, "TxtLugarExtension", "ANEXO");
            clickButton(v, "BtnGuardarSeccion");
        }
        EXPECT_EQ(elegida(v, "CbLugardeClases"), "EXTENSIÓN") << "a refusal keeps the fields";
    });
    EXPECT_EQ(dialogos.texts(),
              (QStringList{kOperacionRealizada, textoSeccion(kSeccionYaExiste)}));
    // One row proves that the second save wrote nothing. The name is stored without its outer
    // spaces, OTRA as 99999, EXTENSIÓN as 3, and the apostrophe in D'ALEMBERT survives the SQL.
    EXPECT_EQ(secciones("CT_SECCION, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, CT_TURNO, CT_TIPO_SE, CT_MODAL, "
                        "COD_TERMINALIDAD, COD_LUGAR, ARTIC_EXTEN, OTRA_TERM"),
              QStringList{"A1/3/33/2/N/I/3301/99999/3/ANEXO/D'ALEMBERT"});
}

TEST_F(FormularioCENS, AModificationLoadsTheSectionAndIsNotItsOwnDuplicate)
{
    // The stored codes must come back as captions: 3301 and 330102 as the modality and
    // terminalidad, year 1 as "1º AÑO" and "N" as NOCHE.
    agregarSeccion({5, "B", 3, 33, 1, "N", "I", 3301, 330102});
    dialogos.answer();
    conVentana([] { F_CENS(nullptr).abrirModificar(5); },
               [](QDialog& v) {
                   EXPECT_EQ(findByName<QLabel>(v, "L_TITULO").text(), "MODIFICAR LA SECCION - C.E.N.S.");
                   EXPECT_EQ(elegida(v, "CbModalidad"), kGestion);
                   EXPECT_EQ(elegida(v, "CbTerminalidad"), "AUXILIAR EN ADMINISTRACIÓN CONTABLE");
                   EXPECT_EQ(elegida(v, "CbAnio"), "1º AÑO");
                   EXPECT_EQ(elegida(v, "DBCTurno"), "NOCHE");
                   EXPECT_EQ(elegida(v, "CbLugardeClases"), "SEDE");
                   elegir(v, "CbAnio", "3º AÑO");
                   clickButton(v, "BtnGuardarSeccion");
                   EXPECT_EQ(findByName<QLineEdit>(v, "TxtNombreSeccion").text(), "B") << "the form stays filled";
               });
    // A single success message means that the form did not take the stored section for a
    // duplicate. Row 5 is updated in place: its year goes from 1 to 3 and MODIFICADO becomes true.
    EXPECT_EQ(dialogos.texts(), QStringList{kModificacionRealizada});
    EXPECT_EQ(secciones("CT_ANO_ES, MODIFICADO"), QStringList{"3/true"});
}

TEST_F(FormularioArtistica, ATypedOrientationOfLevel38IsAddedAfterAskingAboveEveryCode)
{
    // Read before the form opens, because saving adds a row to this table and the new code is
    // expected to be exactly one above the old maximum.
    const int mayor = retornarMayorId("COD_TERMINALIDAD", "COD_TERMINALIDAD");
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer();
    conVentana([] { F_MEDIA_ARTISTICA(nullptr).abrirAgregar(); },
               [](QDialog& v) {
                   comprobarTeclado(v, "CbNivel");
                   elegir(v, "CbNivel", "FORMACIÓN ARTÍSTICA - CICLO BÁSICO");
                   elegir(v, "CbModalidad", "MÚSICA");
                   elegir(v, "CbTerminalidad", "OTRA");
                   EXPECT_FALSE(visible(v, "TxtOtro")) << "level 38 takes typed orientations";
                   // Choosing OTRA left its caption in the editable box. It is cleared first so
                   // that the typed keys form the whole text.
                   findByName<QComboBox>(v, "CbTerminalidad").setEditText(QString());
                   // Goes through real key presses, unlike setEditText: "#" is dropped and the
                   // rest is upper-cased, so "bandone#ón" becomes "BANDONEÓN".
                   teclear(v, "CbTerminalidad", "bandone#ón");
                   EXPECT_EQ(elegida(v, "CbTerminalidad"), "BANDONEÓN") << "typed keys are filtered and upper-cased";
                   elegir(v, "CbAnio", "1º AÑO");
                   elegir(v, "DBCTurno", "TARDE");
                   escribir(v, "TxtNombreSeccion", "A");
                   elegir(v, "CbLugardeClases", "SEDE");
                   clickButton(v, "BtnGuardarSeccion");
               });
    EXPECT_EQ(dialogos.texts(),
              (QStringList{"El nombre de Orientación actual no corresponde con ninguna de la lista.  ¿Desea agregarla?",
                           kOperacionRealizada}));
    const QString codigo = QString::number(mayor + 1);
    // The section must point to the new code, and the check below confirms that the code was added
    // with the typed name.
    EXPECT_EQ(secciones("CT_NIVEL, CT_MODAL, COD_TERMINALIDAD"), QStringList{"38/3801/" + codigo});
    EXPECT_TRUE(existenRegistros("COD_TERMINALIDAD", "WHERE COD_TERMINALIDAD = ? AND NOM_TERMNALIDAD = ?",
                                 {mayor + 1, "BANDONEÓN"}));
}

TEST_F(FormularioArtistica, ATypedOrientationOfAnotherLevelMustBeInTheList)
{
    dialogos.answer();
    conVentana([] { F_MEDIA_ARTISTICA(nullptr).abrirAgregar(); },
               [](QDialog& v) {
                   elegir(v, "CbNivel", "FORMACIÓN ARTÍSTICA - CICLO SUPERIOR");
                   elegir(v, "CbModalidad", "MÚSICA");
                   // The same word that can be added at level 38 is refused here: the single
                   // queued answer closes the refusal, and no question about adding it appears.
                   findByName<QComboBox>(v, "CbTerminalidad").setEditText("BANDONEÓN");
                   clickButton(v, "BtnGuardarSeccion");
               });
    EXPECT_EQ(dialogos.texts(), QStringList{"Falta seleccionar Orientación."});
    EXPECT_TRUE(secciones("ID_SECCION").isEmpty());
}

// "..." opened over a text typed before lists the texts of the modality: Enter takes the entry
// with the focus, selected or not; Esc, or Enter on a list without entries, keeps the text.
TEST_F(FormularioArtistica, TheListOfOtherSpecialitiesTakesTheEntryWithTheFocusOrKeepsTheText)
{
    // This test drives the real list dialog, so the section windows are registered instead of
    // giving Mostrar a lambda as the CENS test does.
    registrarVentanasSecciones();
    // Two texts of dance at level 39, and one of music that the dance list leaves out.
    agregarSeccion({5, "A", 4, 39, 1, "M", "I", 3903, 99999, 0, 2024, 0, "TANGO DE SALON"});
    agregarSeccion({6, "B", 4, 39, 1, "T", "I", 3903, 99999, 0, 2024, 0, "MALAMBO"});
    agregarSeccion({7, "C", 4, 39, 1, "M", "I", 3901, 99999, 0, 2024, 0, "BANDONEON"});
    // `toma` tells whether the keys should replace the text in TxtOtro with the entry that has the
    // focus.
    const struct {
        const char* nombre;
        QList<Qt::Key> teclas;
        bool toma;
    } casos[] = {
        {"Enter over the focus frame alone", {Qt::Key_Return}, true},
        {"Down, Enter", {Qt::Key_Down, Qt::Key_Return}, true},
        {"Esc", {Qt::Key_Escape}, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A round that takes an entry saves it in section 5, so its text is put back before the
        // next one; otherwise the form and the list would start from different data.
        baseDatos().execute("UPDATE SECCIONES SET OTRA_TERM = 'TANGO DE SALON' WHERE ID_SECCION = 5");
        QString enfocada;
        dialogos.answer();
        conVentana([] { F_MEDIA_ARTISTICA(nullptr).abrirModificar(5); },
                   [&](QDialog& v) {
                       EXPECT_EQ(texto(v, "TxtOtro"), "TANGO DE SALON");
                       // Queued from inside the form's own driver, just before the click that
                       // opens the list on top of it.
                       dialogos.driveModal([&](QDialog& lista) {
                           auto& vista = findByName<QListView>(lista, "DBLTerminalidad");
                           EXPECT_EQ(vista.model()->rowCount(), 2);
                           EXPECT_EQ(QApplication::focusWidget(), &vista);
                           EXPECT_TRUE(vista.selectionModel()->selectedIndexes().isEmpty()) << "nothing selected yet";
                           for (const Qt::Key tecla : c.teclas) {
                               // The focused entry is noted just before Enter is sent, since that
                               // key accepts the entry and closes the list. With Down first, it is
                               // the entry reached after moving.
                               if (tecla == Qt::Key_Return)
                                   enfocada = vista.currentIndex().data().toString();
                               QTest::keyClick(QApplication::focusWidget(), tecla);
                           }
                           return 0;
                       });
                       clickButton(v, "BtnOtraTerminalidad");
                       // Fails only when an entry should be taken and none had the focus. In the
                       // Esc case `enfocada` stays empty and that is fine.
                       EXPECT_FALSE(enfocada.isEmpty() && c.toma) << "an entry has the focus";
                       EXPECT_EQ(texto(v, "TxtOtro"), c.toma ? enfocada : "TANGO DE SALON");
                       clickButton(v, "BtnGuardarSeccion");
                   });
        EXPECT_EQ(dialogos.texts().last(), kModificacionRealizada);
        // Only section 5 may change. With Esc it is still saved, but with the text it had before.
        EXPECT_EQ(secciones("ID_SECCION, OTRA_TERM"),
                  (QStringList{"5/" + (c.toma ? enfocada : "TANGO DE SALON"), "6/MALAMBO", "7/BANDONEON"}));
    }

    // Theatre has no texts typed before: the list is empty and the text typed stays.
    dialogos.answer();
    conVentana([] { F_MEDIA_ARTISTICA(nullptr).abrirAgregar(); },
               [&](QDialog& v) {
                   elegir(v, "CbNivel", "FORMACIÓN ARTÍSTICA - CICLO SUPERIOR");
                   elegir(v, "CbModalidad", "TEATRO");
                   elegir(v, "CbTerminalidad", "OTRA");
                   escribir(v, "TxtOtro", "CLOWN");
                   dialogos.driveModal([](QDialog& lista) {
                       EXPECT_EQ(findByName<QListView>(lista, "DBLTerminalidad").model()->rowCount(), 0);
                       QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                       return 0;
                   });
                   clickButton(v, "BtnOtraTerminalidad");
                   EXPECT_EQ(texto(v, "TxtOtro"), "CLOWN");
                   elegir(v, "CbAnio", "1º AÑO");
                   elegir(v, "DBCTurno", "MAÑANA");
                   escribir(v, "TxtNombreSeccion", "D");
                   elegir(v, "CbLugardeClases", "SEDE");
                   clickButton(v, "BtnGuardarSeccion");
               });
    EXPECT_EQ(dialogos.texts().last(), kOperacionRealizada);
    // The new section gets id 8, the next after 7, and carries the text typed by hand.
    EXPECT_EQ(secciones("ID_SECCION, OTRA_TERM").last(), "8/CLOWN");
}

TEST_F(FormularioCENS, EscOverATypedSectionAsksAndWritesOnlyOnYes)
{
    const struct {
        ui::MessageResult respuesta;
        QStringList textos;
        QStringList escritas;
    } casos[] = {
        {ui::MessageResult::No, {kPreguntaGuardarAlCerrar}, {}},
        {ui::MessageResult::Yes,
         {kPreguntaGuardarAlCerrar, kOperacionRealizada},
         {"A1/3301/2/N"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escritas.isEmpty() ? "No" : "Sí");
        // Yes needs a second answer for the success message that follows the save; No closes the
        // form with nothing more to answer.
        dialogos.answer(c.respuesta);
        if (c.respuesta == ui::MessageResult::Yes)
            dialogos.answer();
        // Marks where this round's messages begin, so that mid(antes) leaves out those of the
        // round before.
        const int antes = dialogos.boxes().size();
        abrirAgregar([](QDialog& v) {
            llenarCENS(v, "A1");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_FALSE(v.isVisible());
        });
        EXPECT_EQ(dialogos.texts().mid(antes), c.textos);
        // The No case runs first and leaves the table empty, so the single row after Yes can only
        // come from that save.
        EXPECT_EQ(secciones("CT_SECCION, CT_MODAL, CT_ANO_ES, CT_TURNO"), c.escritas);
    }
}

// A section typed and not saved is kept on Cancelar, on Esc and on the title bar, and on a save
// that fails.
TEST_F(FormularioCENS, ClosingOverATypedSectionKeepsItUnlessTheAnswerDropsIt)
{
    // The delete removes any A1 stored earlier: the same section is typed each time, and an
    // existing one would be refused as a duplicate instead of saved.
    comprobarRespuestas(dialogos, {.nombre = "adding a section",
                                   .abrir = [] { F_CENS(nullptr).abrirAgregar(); },
                                   .cambiar = [](QDialog& v) { llenarCENS(v, "A1"); },
                                   .guardado = "SELECT * FROM SECCIONES",
                                   .tablaQueFalla = "SECCIONES",
                                   .preparar = [] { baseDatos().execute("DELETE FROM SECCIONES"); }});
}

TEST_F(FormularioCENS, ClosingWithoutChangesOrAfterSavingAsksNothingAndARefusedSaveStaysOpen)
{
    abrirAgregar([](QDialog& v) {
        clickButton(v, "BtnCerrar");
        EXPECT_FALSE(v.isVisible()) << "nothing typed";
    });
    // Yes answers the question on closing; the other two answers close the refusal and, later, the
    // success message. The untouched form opened before queued none, so a question there would
    // have had no answer.
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer(2, ui::MessageResult::Ok);
    abrirAgregar([](QDialog& v) {
        escribir(v, "TxtNombreSeccion", "B");
        // Only the name is typed, so the save chosen with Yes fails on the missing modality. The
        // window has to stay open with "B" in place, or the user would lose the text.
        clickButton(v, "BtnCerrar");
        EXPECT_TRUE(v.isVisible()) << "the save is refused";
        EXPECT_EQ(findByName<QLineEdit>(v, "TxtNombreSeccion").text(), "B");
        llenarCENS(v, "B");
        clickButton(v, "BtnGuardarSeccion");
        // After a successful save the form counts as unchanged, so this second close asks nothing
        // and the messages stay at three.
        clickButton(v, "BtnCerrar");
        EXPECT_FALSE(v.isVisible()) << "saved";
    });
    EXPECT_EQ(dialogos.texts(), (QStringList{kPreguntaGuardarAlCerrar,
                                             "Falta seleccionar orientación educativa.", kOperacionRealizada}));
    EXPECT_EQ(secciones("CT_SECCION"), QStringList{"B"});
}
