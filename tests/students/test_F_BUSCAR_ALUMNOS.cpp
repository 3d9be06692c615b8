/*
 * Drives the student search dialog, and the inscription picker that can follow it, as a user
 * would, and checks what they list, accept and answer. Each test first queues callbacks with
 * dialogos.driveModal and only then calls an opening method, because the callbacks act while the
 * dialogs are up; when two are queued, the first handles the search and the second the picker.
 * Inside a callback, buscar fills in the criteria and runs the search, and listados reads back the
 * rows of a grid. The choice comes out either as the buscar signal, which Respuestas records as
 * text, or as the optional returned by an opener, empty when nothing was chosen. Expected rows
 * rest on the students the fixture loads.
 */
#include "EscuelaConAlumnos.h"

#include "abridores/AbridoresAlumnos.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/SqlModels.h"
#include "students/F_BUSCAR_ALUMNOS.h"
#include "support/RecorridoTeclado.h"
#include "support/Teclear.h"
#include "support/WidgetDriver.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using Busqueda = EscuelaConAlumnos;

// "SURNAME, NAME" of the rows a grid lists.
QStringList listados(QWidget& ventana, const char* grilla, const char* campo1 = "APELLIDOS",
                     const char* campo2 = "NOMBRES")
{
    ui::SqlQueryModel& modelo = *findByName<ui::DataGrid>(ventana, grilla).queryModel();
    // Load all rows before counting them, so that the loop below does not stop at a part of the
    // result.
    modelo.fetchAll();
    QStringList filas;
    for (int i = 0; i < modelo.rowCount(); ++i)
        filas << modelo.value(i, campo1).toString() + ", " + modelo.value(i, campo2).toString();
    return filas;
}

// Searches the typed criteria (the document type by its text, "" for none).
void buscar(QWidget& d, const QString& apellido, const QString& nombre = {}, const QString& tipo = {},
            const QString& numero = {}, int sexo = 0)
{
    // Start from cleared criteria, so several searches can run in one dialog without a value left
    // from the one before.
    clickButton(d, "BTN_REINICIAR");
    findByName<QLineEdit>(d, "TX_APELLIDO").setText(apellido);
    findByName<QLineEdit>(d, "TX_NOMBRE").setText(nombre);
    auto& tipos = findByName<QComboBox>(d, "CB_TIPODOC");
    // findText gives -1 for a text that is not in the list, and index -1 selects nothing. A
    // misspelt type would therefore search without a type instead of failing here.
    tipos.setCurrentIndex(tipos.findText(tipo));
    // The number goes in after the type, because choosing a type changes the mask of this box and
    // whether it is enabled.
    findByName<QLineEdit>(d, "MSKED_NRO_DOC").setText(numero);
    findByName<QComboBox>(d, "CB_SEXO").setCurrentIndex(sexo);
    clickButton(d, "BTN_BUSCAR");
}

// What buscar carried, as "inscription section type number surname name level year cycle".
struct Respuestas {
    // One entry for each answer, so comparing the whole list also checks how many times the signal
    // came.
    QStringList lista;
    void escuchar(F_BUSCAR_ALUMNOS& b)
    {
        // With b as the context object the connection lasts as long as b, not as long as this
        // Respuestas, which must therefore stay alive while b can still emit.
        QObject::connect(&b, &F_BUSCAR_ALUMNOS::buscar, &b,
                         [this](qint32 i, qint32 s, const QString& t, const QString& n, const QString& a,
                                const QString& nom, qint32 nivel, short anio, short ciclo) {
                             // The nine values become a single string: inscription 2 in section 1
                             // for PEÑA gives "2 1 DNI 102 PEÑA JUAN 6 1 0".
                             lista << QStringList{QString::number(i), QString::number(s), t, n, a, nom,
                                                  QString::number(nivel), QString::number(anio),
                                                  QString::number(ciclo)}
                                          .join(' ');
                         });
    }
};

}  // namespace

// Runs all the cases in one open dialog, comparing for each the rows, the total shown and whether
// a result can be selected.
TEST_F(Busqueda, FindsOpenInscriptionsInLiveSectionsByEachCriterion)
{
    struct Caso {
        QString apellido, nombre, tipo, numero;
        // Position in CB_SEXO: 0 does not filter, 1 leaves the girls.
        int sexo;
        QStringList esperado;
    };
    // Far longer than the surname box accepts; its case finds nobody and must not raise an error.
    const QString largo(300, 'Z');
    // An empty criterion does not filter. The "%" case expects no rows: taken as a wildcard, or
    // dropped from the box, it would list all four students.
    const Caso casos[] = {
        // Boys first, each group by surname; closed inscriptions, dropped sections, other years and
        // other schools are left out.
        {"", "", "", "", 0, {"PEÑA, JUAN", "ROMERO, LUIS", "D'ANGELO, MARÍA", "MÉNDEZ, ANA"}},
        {"RO", "", "", "", 0, {"ROMERO, LUIS"}},
        {"d'ang", "", "", "", 0, {"D'ANGELO, MARÍA"}},
        {"peñ", "ju", "", "", 0, {"PEÑA, JUAN"}},
        {"", "ANA", "", "", 0, {"MÉNDEZ, ANA"}},
        {"", "", "", "", 1, {"D'ANGELO, MARÍA", "MÉNDEZ, ANA"}},
        {"", "", "DNI", "102", 0, {"PEÑA, JUAN"}},
        {"", "", "LE", "", 0, {}},
        {"%", "", "", "", 0, {}},
        {largo, "", "", "", 0, {}},
    };
    F_BUSCAR_ALUMNOS busqueda;
    dialogos.driveModal([&](QDialog& d) {
        EXPECT_EQ(findByName<QLineEdit>(d, "TX_NOM_ESC").text(), "ESCUELA N° 2 PEÑA");
        EXPECT_EQ(findByName<QLineEdit>(d, "TX_ANIO_LECTIVO").text(), "2024");
        // Nothing has been searched yet, so there is nothing to select.
        EXPECT_FALSE(findByName<QPushButton>(d, "BTN_SELECCIONAR").isEnabled());
        for (const Caso& c : casos) {
            buscar(d, c.apellido, c.nombre, c.tipo, c.numero, c.sexo);
            // The message takes ten letters at most, to keep the 300-letter case readable.
            EXPECT_EQ(listados(d, "DBG_LISTADO_ALUMNOS"), c.esperado) << c.apellido.left(10).toStdString();
            EXPECT_EQ(findByName<QLabel>(d, "L_RESULTADO").text(),
                      "Total de alumnos: " + QString::number(c.esperado.size()));
            EXPECT_EQ(findByName<QPushButton>(d, "BTN_SELECCIONAR").isEnabled(), !c.esperado.isEmpty());
        }
        // Depends on the long surname being the last case: its text is still in the box, cut from
        // 300 letters to 50.
        EXPECT_EQ(findByName<QLineEdit>(d, "TX_APELLIDO").text().size(), 50) << "a long paste is cut";
        auto& grilla = findByName<ui::DataGrid>(d, "DBG_LISTADO_ALUMNOS");
        EXPECT_EQ(grilla.model()->headerData(1, Qt::Horizontal).toString(), "Apellidos");
        clickButton(d, "BTN_CERRAR");
        return 0;
    });
    busqueda.abrirModificarAlumno();
    // Searches without results are told by the total in the label, not by a message box.
    EXPECT_TRUE(dialogos.boxes().isEmpty()) << dialogos.texts().join('\n').toStdString();
}

// Surnames and names match from their start whatever their accents or case, also when the
// stored name starts with an accented letter or was stored in lower case.
TEST_F(Busqueda, NamesMatchFromTheirStartWithoutRegardToAccentsOrCase)
{
    // All five are stored as "F", so the boys-first order does not come into play and the surname
    // alone decides the order expected below.
    agregarAlumno("201", "ÁLVAREZ", "ÉRICA", "F");
    agregarAlumno("202", "gómez", "eva", "F");
    agregarAlumno("203", "GOÑI", "ÍÑIGO", "F");
    agregarAlumno("204", "ÑANDÚ", "OLGA", "F");
    agregarAlumno("205", "ÖZIL", "ÚRSULA", "F");
    // Numbers 20 to 24 go with documents 201 to 205. The search lists open inscriptions, so a
    // student without one would not be found.
    for (int i = 0; i < 5; ++i)
        inscribir(20 + i, QString::number(201 + i), 1);
    // Accents are ignored but Ñ stays a letter of its own: "GÓ" finds both gómez and GOÑI, while
    // "gon" does not find GOÑI and "n" does not find ÑANDÚ. "z" finds nobody, although ÁLVAREZ,
    // gómez and ÖZIL contain it, because only the start counts.
    const struct {
        QString apellido, nombre;
        QStringList esperado;
    } casos[] = {
        {"al", "", {"ÁLVAREZ, ÉRICA"}},
        {"ÁLV", "", {"ÁLVAREZ, ÉRICA"}},
        {"go", "", {"gómez, eva", "GOÑI, ÍÑIGO"}},
        {"GÓ", "", {"gómez, eva", "GOÑI, ÍÑIGO"}},
        {"goñ", "", {"GOÑI, ÍÑIGO"}},
        {"gon", "", {}},
        {"ña", "", {"ÑANDÚ, OLGA"}},
        {"n", "", {}},
        {"oz", "", {"ÖZIL, ÚRSULA"}},
        {"", "e", {"ÁLVAREZ, ÉRICA", "gómez, eva"}},
        {"", "iñ", {"GOÑI, ÍÑIGO"}},
        {"", "ur", {"ÖZIL, ÚRSULA"}},
        {"z", "", {}},
    };
    F_BUSCAR_ALUMNOS busqueda;
    dialogos.driveModal([&](QDialog& d) {
        for (const auto& c : casos) {
            buscar(d, c.apellido, c.nombre);
            EXPECT_EQ(listados(d, "DBG_LISTADO_ALUMNOS"), c.esperado) << c.apellido.toStdString() << "/"
                                                                      << c.nombre.toStdString();
        }
        clickButton(d, "BTN_CERRAR");
        return 0;
    });
    busqueda.abrirModificarAlumno();
}

// The name boxes take letters, upper-cased, and the apostrophe of a name; digits are refused.
TEST_F(Busqueda, NameBoxesTakeLettersAndTheApostrophe)
{
    F_BUSCAR_ALUMNOS busqueda;
    dialogos.driveModal([&](QDialog& d) {
        comprobarTeclado(d, "TX_APELLIDO");
        auto& apellido = findByName<QLineEdit>(d, "TX_APELLIDO");
        // The 5 in the middle is dropped and typing goes on after it, which leaves D'ANG.
        QTest::keyClicks(&apellido, "d'an5g");
        EXPECT_EQ(apellido.text(), "D'ANG");
        QTest::keyClick(&apellido, Qt::Key_Escape);
        return 0;
    });
    busqueda.abrirBajaAlumno();
    // Esc closed the search without a choice, so no picker followed.
    EXPECT_EQ(dialogos.modals(), QStringList{"F_BUSCAR_ALUMNOS"});
}

// Goes through three document types in the same dialog and then resets it, since each change must
// undo what the previous type did to the number box.
TEST_F(Busqueda, TheNumberBoxFollowsTheDocumentType)
{
    F_BUSCAR_ALUMNOS busqueda;
    dialogos.driveModal([&](QDialog& d) {
        auto& tipos = findByName<QComboBox>(d, "CB_TIPODOC");
        auto& numero = findByName<QLineEdit>(d, "MSKED_NRO_DOC");
        EXPECT_EQ(tipos.currentText(), "DNI");
        EXPECT_NE(tipos.findText("INDOCUMENTADO"), -1);
        // In a Qt mask "x" takes any non-blank character and "0" a digit, neither of them
        // required: one free character and up to seven digits.
        EXPECT_EQ(numero.inputMask(), "x0000000");
        tipos.setCurrentIndex(tipos.findText("INDOCUMENTADO"));
        EXPECT_FALSE(numero.isEnabled());
        EXPECT_EQ(numero.inputMask(), "");
        // A mask sets the length by itself; without one the box needs its own limit.
        EXPECT_EQ(numero.maxLength(), 50);
        tipos.setCurrentIndex(tipos.findText("DOC. EXTRANJERO"));
        EXPECT_TRUE(numero.isEnabled());
        EXPECT_EQ(numero.inputMask(), "xxxxxxxxx");
        // Nine characters with a letter in second place, which the DNI mask would not take.
        QTest::keyClicks(&numero, "AB1234567");
        EXPECT_EQ(numero.text(), "AB1234567");

        // Fill other criteria too, so that the empty values checked after the reset prove that it
        // cleared them.
        findByName<QLineEdit>(d, "TX_APELLIDO").setText("PEÑA");
        findByName<QComboBox>(d, "CB_SEXO").setCurrentIndex(2);
        clickButton(d, "BTN_REINICIAR");
        // The reset leaves no type chosen, not the DNI the dialog opened with, yet the number box
        // goes back to the DNI mask.
        EXPECT_EQ(tipos.currentIndex(), -1);
        EXPECT_EQ(numero.inputMask(), "x0000000");
        EXPECT_TRUE(numero.isEnabled());
        EXPECT_EQ(numero.text(), "");
        EXPECT_EQ(findByName<QLineEdit>(d, "TX_APELLIDO").text(), "");
        EXPECT_EQ(findByName<QComboBox>(d, "CB_SEXO").currentIndex(), 0);
        clickButton(d, "BTN_CERRAR");
        return 0;
    });
    busqueda.abrirCondicion();
}

// One open inscription goes straight to the caller; the picker never shows.
TEST_F(Busqueda, OneInscriptionAnswersAtOnce)
{
    F_BUSCAR_ALUMNOS busqueda;
    Respuestas respuestas;
    respuestas.escuchar(busqueda);
    dialogos.driveModal([&](QDialog& d) {
        buscar(d, "PEÑA");
        clickButton(d, "BTN_SELECCIONAR");
        EXPECT_FALSE(d.isVisible()) << "the search closes";
        return 0;
    });
    busqueda.abrirModificarAlumno();
    EXPECT_EQ(respuestas.lista, QStringList{"2 1 DNI 102 PEÑA JUAN 6 1 0"});
    // A second name in this list would mean that the picker had opened.
    EXPECT_EQ(dialogos.modals(), QStringList{"F_BUSCAR_ALUMNOS"});
}

// Two open inscriptions (a TPP one beside the regular one): the picker lists both.
TEST_F(Busqueda, TwoInscriptionsShowThePicker)
{
    F_BUSCAR_ALUMNOS busqueda;
    Respuestas respuestas;
    respuestas.escuchar(busqueda);
    // The first pass chooses an inscription and the second closes the picker with the same row
    // current, which must answer nothing.
    for (bool elegir : {true, false}) {
        dialogos.driveModal([](QDialog& d) {
            buscar(d, "ROMERO");
            clickButton(d, "BTN_SELECCIONAR");
            return 0;
        });
        dialogos.driveModal([&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Inscripciones del alumno en el establecimiento");
            // The same helper reads other fields here: section name and inscription number. The
            // extra parentheses keep the commas inside the braces from splitting the macro's
            // arguments.
            EXPECT_EQ(listados(d, "DBG_SECCIONES", "ct_seccion", "ID_INSCRIPCION"), (QStringList{"A, 3", "TPP, 6"}));
            auto& grilla = findByName<ui::DataGrid>(d, "DBG_SECCIONES");
            // Gathers heading and value of the second row for the columns on show, which proves
            // that the inscription number read above stays hidden from the user.
            QStringList visibles;
            for (int c = 0; c < grilla.model()->columnCount(); ++c)
                if (!grilla.isColumnHidden(c))
                    visibles << grilla.model()->headerData(c, Qt::Horizontal).toString() + "=" +
                                    grilla.model()->index(1, c).data().toString();
            EXPECT_EQ(visibles, (QStringList{"Fecha Inscripción=01/03/2024", "Nombre de Sección=TPP"}));
            comprobarTeclado(d, "DBG_SECCIONES");
            // Rows count from 0, so this is the TPP one, inscription 6.
            grilla.setCurrentRow(1);
            clickButton(d, elegir ? "BTN_VER_INSCRIPCION" : "BTN_CERRAR");
            return 0;
        });
        busqueda.abrirReubicarAlumno();
    }
    // One answer after two passes: only the first, which chose, added to the list.
    EXPECT_EQ(respuestas.lista, QStringList{"6 5 DNI 103 ROMERO LUIS 34 1 0"});
    EXPECT_EQ(dialogos.modals(), (QStringList{"F_BUSCAR_ALUMNOS", "F_SELECCIONAR_INSCRIPCIONES", "F_BUSCAR_ALUMNOS",
                                              "F_SELECCIONAR_INSCRIPCIONES"}));
}

// From the keyboard: Enter in a criterion searches, Enter on the chosen result opens it, and
// Enter in the inscription picker chooses the row shown as chosen.
TEST_F(Busqueda, EnterSearchesInTheCriteriaAndOpensTheChosenResult)
{
    F_BUSCAR_ALUMNOS busqueda;
    Respuestas respuestas;
    respuestas.escuchar(busqueda);
    dialogos.driveModal([&](QDialog& d) {
        auto& apellido = findByName<QLineEdit>(d, "TX_APELLIDO");
        apellido.setFocus();
        QTest::keyClicks(&apellido, "r");
        QTest::keyClick(&apellido, Qt::Key_Return);
        EXPECT_EQ(listados(d, "DBG_LISTADO_ALUMNOS"), QStringList{"ROMERO, LUIS"});
        auto& grilla = findByName<ui::DataGrid>(d, "DBG_LISTADO_ALUMNOS");
        grilla.setFocus();
        // No row is set by hand: the search itself must have left its result as the current one.
        QTest::keyClick(&grilla, Qt::Key_Return);
        return 0;
    });
    dialogos.driveModal([&](QDialog& d) {
        auto& grilla = findByName<ui::DataGrid>(d, "DBG_SECCIONES");
        grilla.setFocus();
        // Down moves from the first row to the TPP one. If Enter took the first row regardless,
        // the answer would carry inscription 3 instead of 6.
        QTest::keyClick(&grilla, Qt::Key_Down);
        QTest::keyClick(&grilla, Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
        return 0;
    });
    busqueda.abrirReubicarAlumno();
    EXPECT_EQ(respuestas.lista, QStringList{"6 5 DNI 103 ROMERO LUIS 34 1 0"});
}

// Enter on a focused button presses that button, not "Buscar": "&Limpiar" clears the criteria
// and searches nothing, "Cerrar" closes without an answer.
TEST_F(Busqueda, EnterPressesTheFocusedButton)
{
    for (const char* boton : {"BTN_REINICIAR", "BTN_CERRAR"}) {
        F_BUSCAR_ALUMNOS busqueda;
        Respuestas respuestas;
        respuestas.escuchar(busqueda);
        dialogos.driveModal([&](QDialog& d) {
            // "R" would find ROMERO, so a search started by mistake would show in the total.
            teclear(d, "TX_APELLIDO", "R");
            auto& enFoco = findByName<QPushButton>(d, boton);
            enFoco.setFocus(Qt::TabFocusReason);
            QTest::keyClick(&enFoco, Qt::Key_Return);
            // A search writes a total here even when it finds nobody, so an empty label means that
            // none ran.
            EXPECT_EQ(findByName<QLabel>(d, "L_RESULTADO").text(), "") << boton << ": nothing searched";
            if (qstrcmp(boton, "BTN_REINICIAR") == 0) {
                EXPECT_EQ(findByName<QLineEdit>(d, "TX_APELLIDO").text(), "");
                EXPECT_TRUE(d.isVisible());
            } else {
                EXPECT_FALSE(d.isVisible());
            }
            return 0;
        });
        busqueda.abrirReubicarAlumno();
        EXPECT_EQ(respuestas.lista, QStringList()) << boton;
    }
}

// A surname pasted or composed through an input method comes out in capitals, as typed ones do.
TEST_F(Busqueda, PastedAndComposedNamesComeOutInCapitals)
{
    F_BUSCAR_ALUMNOS busqueda;
    dialogos.driveModal([&](QDialog& d) {
        auto& apellido = findByName<QLineEdit>(d, "TX_APELLIDO");
        apellido.setFocus();
        // The digit must be dropped without losing the rest of the pasted text.
        QApplication::clipboard()->setText("peña2");
        QTest::keyClick(&apellido, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(apellido.text(), "PEÑA");
        auto& nombre = findByName<QLineEdit>(d, "TX_NOMBRE");
        nombre.setFocus();
        QTest::keyClicks(&nombre, "ju");
        // Committed text arrives without a key press, so capitals applied only to typed keys would
        // miss it.
        QInputMethodEvent compuesta;
        compuesta.setCommitString("á");
        QCoreApplication::sendEvent(&nombre, &compuesta);
        EXPECT_EQ(nombre.text(), "JUÁ");
        clickButton(d, "BTN_CERRAR");
        return 0;
    });
    busqueda.abrirModificarAlumno();
}

// Through the openers: each one's caption, and the choice as the opener's answer.
TEST_F(Busqueda, EntriesCaptionTheSearchAndAnswerTheChoice)
{
    using Busquedas = decltype(AbridoresAlumnos::F_BUSCAR_ALUMNOS);
    // Pointers to members let one loop call every opener listed; each is paired with the caption
    // its search must show.
    const std::pair<Abridor<std::optional<AlumnoElegido>()> Busquedas::*, const char*> entradas[] = {
        {&Busquedas::abrirModificarAlumno, "Abrir ficha del alumno"},
        {&Busquedas::abrirReubicarAlumno, "Reubicar alumnos"},
        {&Busquedas::abrirBajaAlumno, "Dar de baja alumnos"},
        {&Busquedas::abrirCambiarDocumentoAlumno, "Cambiar tipo y número de documento de los alumnos"},
        {&Busquedas::abrirPromocionarAlumno, "Movimiento de alumnos"},
        {&Busquedas::abrirCargarSAE, "Cargar datos del Servicio Alimentario Escolar"},
        {&Busquedas::abrirCalificaciones, "Calificaciones y asistencias"},
        {&Busquedas::abrirCondicion, "Condión del alumno"},
    };
    for (const auto& [entrada, titulo] : entradas) {
        // The caption can be read only while the dialog is up, so it is kept for the check after
        // the call. It starts empty, so a dialog that never opened would fail that check.
        QString visto;
        dialogos.driveModal([&](QDialog& d) {
            visto = d.windowTitle();
            clickButton(d, "BTN_CERRAR");
            return 0;
        });
        // Closing the search gives an empty optional. The inner parentheses are needed because a
        // call binds tighter than the .* operator.
        EXPECT_FALSE((abridoresAlumnos().F_BUSCAR_ALUMNOS.*entrada)()) << titulo;
        EXPECT_EQ(visto, QString::fromUtf8(titulo));
    }
    dialogos.driveModal([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Imprimir ficha de inscripción");
        buscar(d, "D'ANGELO");
        clickButton(d, "BTN_SELECCIONAR");
        return 0;
    });
    // mostrar takes its caption from the caller, unlike the openers in the table.
    const std::optional<AlumnoElegido> eleccion =
        abridoresAlumnos().F_BUSCAR_ALUMNOS.mostrar("Imprimir ficha de inscripción");
    // Stop here if nothing was chosen, since the lines below read through the optional.
    ASSERT_TRUE(eleccion);
    EXPECT_EQ(eleccion->idInscripcion, 1);
    EXPECT_EQ(eleccion->idSeccion, 1);
    EXPECT_EQ(eleccion->apellido, "D'ANGELO");
    EXPECT_EQ(eleccion->nroDoc, "101");
}
