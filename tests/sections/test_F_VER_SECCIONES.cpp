/*
 * Drives the window that lists a school's sections against a temporary database, checking what it
 * shows, which buttons it enables, what it prints and what it writes. A test queues window drivers
 * and message answers in a scripted dialog service, opens the window, and works its widgets by
 * name from inside the driver. Once the window has closed it compares the messages, the modal
 * windows and the stored rows. Queuing has to come before the step that opens a window or raises a
 * message. The current year, school and connection are shared program state, so a test that
 * changes them does so before opening the list.
 */
#include "JardinDePrueba.h"

#include "core/ModuleMensajes.h"
#include "core/Reporte.h"
#include "core/VersionPrograma.h"
#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/SqlModels.h"
#include "abridores/AbridoresSecciones.h"
#include "sections/F_VER_SECCIONES.h"
#include "sections/ImpresionSecciones.h"
#include "abridores/AbridoresAlumnos.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>

namespace {

using ListaSecciones = JardinDePrueba;

ui::DataGrid& grilla(QWidget& v)
{
    return findByName<ui::DataGrid>(v, "DBG_SECCIONES");
}

QString caja(QWidget& v, const char* nombre)
{
    return findByName<QLineEdit>(v, nombre).text();
}

// Each entry joins the section's name to its ct_ano_es, so a group of two ages gives two entries,
// VERDE4 and VERDE5. fetchAll runs before the loop so that rowCount covers rows the model has not
// loaded yet.
QStringList nombresListados(QWidget& v)
{
    auto& g = grilla(v);
    g.queryModel()->fetchAll();
    QStringList nombres;
    for (int fila = 0; fila < g.model()->rowCount(); ++fila)
        nombres << g.queryModel()->value(fila, "ct_seccion").toString() +
                       g.queryModel()->value(fila, "ct_ano_es").toString();
    return nombres;
}

// Finds the row by id because row numbers shift when the list is sorted or a section is closed. A
// missing id records a failure without stopping the test, so the caller carries on with -1.
int filaDe(QWidget& v, int idSeccion)
{
    auto& g = grilla(v);
    g.queryModel()->fetchAll();
    for (int fila = 0; fila < g.model()->rowCount(); ++fila)
        if (g.queryModel()->value(fila, "ID_SECCION").toInt() == idSeccion)
            return fila;
    ADD_FAILURE() << "section " << idSeccion << " not listed";
    return -1;
}

// Buttons enabled, by name, of those that act on a section.
QStringList habilitados(QWidget& v)
{
    // The names come out in the order of the array below, and the expected lists must be written
    // in that same order. isEnabled does not depend on visibility: BTN_CALIF_ASIST is reported for
    // the kindergarten even though it is hidden there.
    QStringList nombres;
    for (const char* n : {"BTN_MODIFIC", "BTN_DAR_BAJA", "BTN_IMPR_SECC", "BTN_VER_ALUMN", "BTN_PROMOCIONAR",
                          "BTN_REUBICAR", "BTN_CALIF_ASIST", "btn_SAE"})
        if (findByName<QPushButton>(v, n).isEnabled())
            nombres << n;
    return nombres;
}

// Opens the list and hands it to `mirar` while it is shown.
void abrirLista(ScriptedDialogService& dialogos, const std::function<void(QDialog&)>& mirar,
                const AjustesVentana& ajustes = {})
{
    // The lambda holds `mirar` by reference, which is valid because the window is opened and
    // closed within this same call. References to widgets taken inside `mirar` must not be kept
    // after it returns, as the window is a local object.
    dialogos.driveModal([&](QDialog& d) {
        mirar(d);
        return 0;
    });
    F_VER_SECCIONES ventana;
    ventana.abrir(ajustes);
}

}  // namespace

TEST_F(ListaSecciones, ShowsLiveSectionsWithCountsAndEnrolment)
{
    // Four rows but three sections: ROJA and AZUL are the two single ones, and VERDE4 with VERDE5
    // is the one group, so 2 + 1 = 3.
    abrirLista(dialogos, [](QDialog& v) {
        EXPECT_EQ(nombresListados(v), (QStringList{"ROJA3", "AZUL4", "VERDE4", "VERDE5"}));
        EXPECT_EQ(caja(v, "TX_NOM_ESC"), "JARDÍN N° 1 DEL SOL");
        EXPECT_EQ(caja(v, "TX_ANIO_LECTIVO"), "2024");
        // A group of two ages counts once.
        EXPECT_EQ(caja(v, "TxtIndSec"), "2");
        EXPECT_EQ(caja(v, "TxtMulSec"), "1");
        EXPECT_EQ(caja(v, "TxtTotalSec"), "3");
        // The closed inscription does not count; a student neither "F" nor "M" counts as a boy.
        EXPECT_EQ(caja(v, "TX_CANT_TOT_ESTAB"), "5");
        EXPECT_EQ(caja(v, "TX_CANT_MUJ_ESTAB"), "3");
        EXPECT_EQ(caja(v, "TX_CANT_VAR_ESTAB"), "2");
        EXPECT_TRUE(findByName<QPushButton>(v, "BTN_IMPR_RESUM").isEnabled());
        EXPECT_FALSE(findByName<QWidget>(v, "FrmCantInscrip").isVisibleTo(&v));

        // The expected section counts add up to the school's: 3 + 0 + 2 = 5 students, 2 + 0 + 1 =
        // 3 girls and 1 + 0 + 1 = 2 boys. Changing the test students means changing both sets of
        // numbers.
        struct Caso {
            int id;
            QStringList seccion;  // total, girls, boys
        };
        // Moving the current row is what refreshes the section boxes. Section 2 has no students
        // and must show "0" in each box, unlike a list without rows, where the boxes stay blank.
        for (const Caso& c : {Caso{1, {"3", "2", "1"}}, Caso{2, {"0", "0", "0"}}, Caso{4, {"2", "1", "1"}}}) {
            grilla(v).setCurrentRow(filaDe(v, c.id));
            EXPECT_EQ((QStringList{caja(v, "TX_CANT_TOT_SECC"), caja(v, "TX_CANT_MUJ_SECC"),
                                   caja(v, "TX_CANT_VAR_SECC")}),
                      c.seccion)
                << "section " << c.id;
        }
    });
    // No answer was queued, so this also proves that opening the list and moving between rows
    // raises no message.
    EXPECT_TRUE(dialogos.boxes().isEmpty()) << dialogos.texts().join("; ").toStdString();
}

TEST_F(ListaSecciones, RowButtonsFollowTheSelectedSection)
{
    // Relocation and food service stand in; the grade window is in the program (hidden here).
    QList<QVariantList> llamadas;
    // The lambdas only record the call, so the test sees the exact ids passed without the real
    // windows opening. `llamadas` is captured by reference and has to outlive the clicks made
    // below.
    abridoresAlumnos().F_Reubicar_Alumnos.abrir = [&llamadas](qint32 idSeccion, qint32 idInscripcion) {
        llamadas << QVariantList{"F_Reubicar_Alumnos.abrir", idSeccion, idInscripcion};
    };
    abridoresAlumnos().F_SAE_Alumnos.abrir = [&llamadas](qint32 idSeccion, qint32 idInscripcion) {
        llamadas << QVariantList{"F_SAE_Alumnos.abrir", idSeccion, idInscripcion};
    };
    // The movement of the whole section: no inscription.
    abridoresAlumnos().F_Nuevo_Promocion_Alumnos.abrir = [&llamadas](const AjustesVentana&, qint32 idSeccion,
                                                                     qint32 idInscripcion) {
        llamadas << QVariantList{"F_Nuevo_Promocion_Alumnos.abrir", idSeccion, idInscripcion};
    };
    // What a section with students enables. BTN_CALIF_ASIST is part of it although the
    // kindergarten hides the button, because enabling follows the students and hiding follows the
    // branch.
    const QStringList conAlumnos{"BTN_MODIFIC",     "BTN_DAR_BAJA", "BTN_IMPR_SECC", "BTN_VER_ALUMN",
                                 "BTN_PROMOCIONAR", "BTN_REUBICAR", "BTN_CALIF_ASIST", "btn_SAE"};
    // Without students, printing, promoting, relocating, grades and btn_SAE are disabled, while
    // modifying, closing and viewing the students stay available.
    const QStringList sinAlumnos{"BTN_MODIFIC", "BTN_DAR_BAJA", "BTN_VER_ALUMN"};
    abrirLista(dialogos, [&](QDialog& v) {
        EXPECT_FALSE(findByName<QPushButton>(v, "BTN_CALIF_ASIST").isVisibleTo(&v));
        grilla(v).setCurrentRow(filaDe(v, 1));
        EXPECT_EQ(habilitados(v), conAlumnos);
        grilla(v).setCurrentRow(filaDe(v, 2));
        EXPECT_EQ(habilitados(v), sinAlumnos);
        // Section 4 comes after the empty section 2 on purpose: the buttons have to be enabled
        // again, not just disabled once. It also stays current for the three clicks that follow.
        grilla(v).setCurrentRow(filaDe(v, 4));
        EXPECT_EQ(habilitados(v), conAlumnos);
        clickButton(v, "BTN_REUBICAR");
        clickButton(v, "btn_SAE");
        clickButton(v, "BTN_PROMOCIONAR");
        EXPECT_EQ(grilla(v).queryModel()->value(grilla(v).currentRow(), "ID_SECCION").toInt(), 4)
            << "the selected section stays selected on return";
    });
    // Each opener gets the id of the current row, 4, and -1 in place of an inscription, in the
    // order of the clicks.
    EXPECT_EQ(llamadas, (QList<QVariantList>{{"F_Reubicar_Alumnos.abrir", 4, -1},
                                             {"F_SAE_Alumnos.abrir", 4, -1},
                                             {"F_Nuevo_Promocion_Alumnos.abrir", 4, -1}}));
}

TEST_F(ListaSecciones, AYearWithoutSectionsDisablesEveryRowButtonAndSaysSo)
{
    abridoresAlumnos().F_SAE_Alumnos.abrir = [](qint32, qint32) { ADD_FAILURE() << "opened without a section"; };
    baseDatos().execute("UPDATE SECCIONES SET ANIO_LECTIVO = 2023");
    // The inscriptions move to 2023 as well because the school's totals are counted by year; the
    // test expects TX_CANT_TOT_ESTAB to be "0" along with the section total.
    baseDatos().execute("UPDATE INSCRIPCIONES SET ANIO_LECTIVO = 2023");
    dialogos.answer();
    abrirLista(dialogos, [](QDialog& v) {
        EXPECT_EQ(grilla(v).model()->rowCount(), 0);
        // With no current row the section boxes are blank, while the totals of the school below
        // read "0".
        for (const char* n : {"TX_CANT_TOT_SECC", "TX_CANT_MUJ_SECC", "TX_CANT_VAR_SECC"})
            EXPECT_EQ(caja(v, n), "") << n;
        EXPECT_EQ(caja(v, "TxtTotalSec"), "0");
        EXPECT_EQ(caja(v, "TX_CANT_TOT_ESTAB"), "0");
        EXPECT_FALSE(findByName<QPushButton>(v, "BTN_IMPR_RESUM").isEnabled());
        EXPECT_EQ(habilitados(v), QStringList{"btn_SAE"});
        clickButton(v, "btn_SAE");
    });
    // A single message covers both the opening and the click on btn_SAE, which matches the one
    // answer queued above.
    EXPECT_EQ(dialogos.texts(), QStringList{"No se han cargado Secciones"});
}

TEST_F(ListaSecciones, HeadingClicksSortAscendingDescendingAscending)
{
    abrirLista(dialogos, [](QDialog& v) {
        auto& g = grilla(v);
        // Finds the column by its field name, ignoring case, so the test does not depend on the
        // order of the columns. An unknown field records a failure and falls back to column 0,
        // which keeps the later calls on a valid index.
        const auto columnaDe = [&](const QString& campo) {
            for (int c = 0; c < g.queryModel()->columnFormatCount(); ++c)
                if (g.queryModel()->columnFormat(c).field.compare(campo, Qt::CaseInsensitive) == 0)
                    return c;
            ADD_FAILURE() << "no column " << campo.toStdString();
            return 0;
        };
        const int nombre = columnaDe("ct_seccion");
        const int edad = columnaDe("anio_est");
        const QStringList ascendente{"AZUL4", "ROJA3", "VERDE4", "VERDE5"};
        // Descending is not the ascending list reversed: VERDE4 still comes before VERDE5, because
        // both have the same name and only the names are turned round.
        const QStringList descendente{"VERDE4", "VERDE5", "ROJA3", "AZUL4"};
        struct Paso {
            int columna;
            QStringList orden;
        };
        // The last two steps matter most. The name is left descending at click 3, the age column
        // is sorted at click 4, and the name must be ascending again at click 5. A single flag
        // flipped on each click would give descending there.
        const Paso pasos[] = {{nombre, ascendente}, {nombre, descendente}, {nombre, ascendente},
                              {nombre, descendente}, {edad, {"ROJA3", "AZUL4", "VERDE4", "VERDE5"}},
                              {nombre, ascendente}};
        int i = 0;
        for (const Paso& p : pasos) {
            // Emitting the header's signal stands for a click on the heading without needing mouse
            // positions, which depend on column widths and scrolling.
            g.horizontalHeader()->sectionClicked(p.columna);
            QStringList listados = nombresListados(v);
            // Rows equal in the sorted column keep the branch's order among themselves.
            EXPECT_EQ(listados, p.orden) << "click " << i;
            // Sorting also moves the current cell into the column that was clicked, whatever row
            // it ends up on.
            EXPECT_EQ(g.currentIndex().column(), p.columna) << "click " << i;
            ++i;
        }
    });
}

TEST_F(ListaSecciones, ClosingASectionWithStudentsIsRefusedAndAnEmptyOneIsDatedToday)
{
    // The answers are used in the order the boxes appear. Section 1 takes only the first, since a
    // refusal asks no confirmation; section 2 takes the other two.
    dialogos.answer();                              // refusal
    dialogos.answer(ui::MessageResult::Yes);        // confirmation
    dialogos.answer();                              // success
    abrirLista(dialogos, [](QDialog& v) {
        grilla(v).setCurrentRow(filaDe(v, 1));
        clickButton(v, "BTN_DAR_BAJA");
        EXPECT_EQ(nombresListados(v), (QStringList{"ROJA3", "AZUL4", "VERDE4", "VERDE5"}));
        grilla(v).setCurrentRow(filaDe(v, 2));
        clickButton(v, "BTN_DAR_BAJA");
        // Closing AZUL removes its row and lowers the single sections from 2 to 1 and the total
        // from 3 to 2, without the window being reopened.
        EXPECT_EQ(nombresListados(v), (QStringList{"ROJA3", "VERDE4", "VERDE5"}));
        EXPECT_EQ(caja(v, "TxtIndSec"), "1");
        EXPECT_EQ(caja(v, "TxtTotalSec"), "2");
    });
    // The refusal quotes the number of students, 3 for section 1, and breaks its line with a lone
    // "\r". The comparison is exact, so a change in wording or line break shows up here.
    EXPECT_EQ(dialogos.texts(),
              (QStringList{"La Sección no se puede dar de baja porque tiene 3 alumnos inscriptos.\r"
                           "Para dar de baja la Sección no debe tener alumnos.",
                           "¿Está seguro de dar de baja la Sección ?", kOperacionRealizada}));
    // The closed section keeps its row and only gains a date. left(10) drops any time part, and
    // the fixed day means that the program's date has to stand at 2024-05-15 while the test runs.
    EXPECT_EQ(db::toText(baseDatos().openRecordset(
                  "SELECT FECHA_BAJA FROM SECCIONES WHERE ID_SECCION = 2 AND ANIO_LECTIVO = 2024").value(0)).left(10),
              "2024-05-15");
    // The refused section must keep a null FECHA_BAJA, which shows that the refusal came before
    // any write.
    EXPECT_TRUE(db::isNull(baseDatos().openRecordset(
        "SELECT FECHA_BAJA FROM SECCIONES WHERE ID_SECCION = 1 AND ANIO_LECTIVO = 2024").value(0)));
}

TEST_F(ListaSecciones, ClosingASectionAnsweredNoLeavesItLive)
{
    // Only one answer is queued: after No there is neither a success message nor any other box,
    // and AZUL4 stays in the list.
    dialogos.answer(ui::MessageResult::No);
    abrirLista(dialogos, [](QDialog& v) {
        grilla(v).setCurrentRow(filaDe(v, 2));
        clickButton(v, "BTN_DAR_BAJA");
        EXPECT_EQ(nombresListados(v), (QStringList{"ROJA3", "AZUL4", "VERDE4", "VERDE5"}));
    });
    EXPECT_EQ(dialogos.texts(), QStringList{"¿Está seguro de dar de baja la Sección ?"});
    EXPECT_EQ(dialogos.boxes()[0].icon, ui::MessageIcon::Question);
    EXPECT_TRUE(db::isNull(baseDatos().openRecordset(
        "SELECT FECHA_BAJA FROM SECCIONES WHERE ID_SECCION = 2 AND ANIO_LECTIVO = 2024").value(0)));
}

TEST_F(ListaSecciones, TheBranchCaptionsTheListAndItsFormsOpenThroughTheOpener)
{
    // The kindergarten form stands in: it adds a section, which the list shows on return.
    QStringList abiertas;
    abridoresSecciones().F_ED_INICIAL = {
        .alta =
            [&] {
                abiertas << "abrirNuevo";
                agregarSeccion({6, "CELESTE", "I3", 5, "T"});
            },
        .abrirModificar = [&](qint32 idSeccion) { abiertas << "abrirModificar:" + QString::number(idSeccion); },
    };
    dialogos.driveModal([&](QDialog& v) {
        EXPECT_EQ(findByName<QLabel>(v, "lblSeccionesEstablecimiento").text(), "SECCIONES DEL ESTABLECIMIENTO");
        EXPECT_EQ(findByName<QLabel>(v, "LblSecInd").text(), "No integradas ");
        EXPECT_EQ(findByName<QLabel>(v, "LblSecMul").text(), "Integradas ");
        EXPECT_EQ(findByName<QLabel>(v, "LblParticularSec").text(), "Alumnos en la Sección");
        EXPECT_EQ(findByName<QPushButton>(v, "BTN_IMPR_SECC").text(), "Imprimir &Sección");
        clickButton(v, "BTN_DAR_ALTA");
        EXPECT_EQ(nombresListados(v).size(), 5);
        EXPECT_EQ(caja(v, "TxtIndSec"), "3");
        grilla(v).setCurrentRow(filaDe(v, 3));
        clickButton(v, "BTN_MODIFIC");
        return 0;
    });
    // The list is opened through the current school here, not built directly as in abrirLista,
    // because the captions checked above belong to the branch.
    establecimientoActual().abrirSecciones();
    EXPECT_EQ(abiertas, (QStringList{"abrirNuevo", "abrirModificar:3"}));
    // Only the list counts as a modal window, since both form openers were replaced by lambdas.
    EXPECT_EQ(dialogos.modals(), QStringList{"F_VER_SECCIONES"});
}

TEST_F(ListaSecciones, KeyboardOrderFollowsTheButtonsAndTheWindowFits)
{
    abrirLista(dialogos, [](QDialog& v) {
        comprobarTeclado(v, "DBG_SECCIONES");
        // The window takes its title from its own heading. The second check makes sure this is not
        // just the program's title appearing in both places.
        EXPECT_EQ(v.windowTitle(), findByName<QLabel>(v, "lblSeccionesEstablecimiento").text());
        EXPECT_NE(v.windowTitle(), tituloPrograma());
    });
}

namespace {

// What a preview showed, and the state of the list's print buttons while it did.
struct Vista {
    QString texto;
    // Starts as false so that a preview that never opens fails the check instead of passing it.
    bool botonesDeshabilitados = false;
};

// Builds the driver for one preview. The list and `vista` are captured by reference and must
// outlive the preview, while the path is copied because the default argument is a temporary. An
// empty path means that no PDF is exported.
ScriptedDialogService::ModalDriver mirarVista(QWidget& lista, Vista& vista, const QString& pdf = {})
{
    return [&lista, &vista, pdf](QDialog& d) {
        // The cast is to a reference, so a dialog of another kind throws instead of being read as
        // a preview.
        vista.texto = dynamic_cast<report::ReportPreview&>(d).document().toText();
        // This has to be read here, while the preview is open; after it closes the list enables
        // both buttons again.
        vista.botonesDeshabilitados = !findByName<QPushButton>(lista, "BTN_IMPR_SECC").isEnabled() &&
                                      !findByName<QPushButton>(lista, "BTN_IMPR_RESUM").isEnabled();
        if (!pdf.isEmpty())
            clickButton(d, "pdfButton");
        return 0;
    };
}

}  // namespace

TEST_F(ListaSecciones, PrintsTheSelectedSectionWithItsDescriptionTwiceAlike)
{
    programa.copiarPlantillas();
    const QString pdf = programa.carpeta() + "seccion.pdf";
    Vista primera;
    Vista segunda;
    Vista sintesis;
    abrirLista(dialogos, [&](QDialog& v) {
        grilla(v).setCurrentRow(filaDe(v, 1));
        // The path answers the file question raised by the preview's PDF button, so it is queued
        // before the click that opens that preview. The second and third previews export nothing
        // and need no path.
        dialogos.answerPath(pdf);
        dialogos.driveModal(mirarVista(v, primera, pdf));
        clickButton(v, "BTN_IMPR_SECC");
        dialogos.driveModal(mirarVista(v, segunda));
        clickButton(v, "BTN_IMPR_SECC");
        dialogos.driveModal(mirarVista(v, sintesis));
        clickButton(v, "BTN_IMPR_RESUM");
        EXPECT_TRUE(findByName<QPushButton>(v, "BTN_IMPR_SECC").isEnabled());
        EXPECT_TRUE(findByName<QPushButton>(v, "BTN_IMPR_RESUM").isEnabled());
    });
    EXPECT_TRUE(primera.botonesDeshabilitados);
    for (const char* esperado :
         {"ALUMNOS DE LA SECCIÓN", "JARDÍN N° 1 DEL SOL", "Clave: 1001JI0001",
          "Ciclo:JARDÍN DE INFANTES - Edad:SALA DE 3 AÑOS - Sección:ROJA - Turno:MAÑANA - Tipo Sección:INDEPENDIENTE "
          "- SALA DE 3 AÑOS",
          "APELLIDO 1", "APELLIDO 2", "APELLIDO 3", "Total de alumnos: 3"})
        EXPECT_TRUE(primera.texto.contains(QString::fromUtf8(esperado))) << esperado << "\n"
                                                                         << primera.texto.toStdString();
    EXPECT_FALSE(primera.texto.contains("APELLIDO 4")) << "a closed inscription";
    // Printing the same section twice must give the same text, which would fail if formulas or
    // work rows of the first print were still there for the second.
    EXPECT_EQ(segunda.texto, primera.texto);
    QFile archivo(pdf);
    // An assertion, because reading the header makes no sense if the export left no file.
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(archivo.read(5).startsWith("%PDF"));
    // The synthesis lists the sections that have students.
    EXPECT_TRUE(sintesis.texto.contains(QRegularExpression(R"(SALA DE 3 AÑOS\s+ROJA\s.*\b1\s+2\s+3\n)")))
        << sintesis.texto.toStdString();
    // VERDE has students through section 4 and is listed, while AZUL has none and is left out even
    // though the window shows it.
    EXPECT_TRUE(sintesis.texto.contains("VERDE"));
    EXPECT_FALSE(sintesis.texto.contains("AZUL"));
    EXPECT_EQ(dialogos.modals(),
              (QStringList{"F_VER_SECCIONES", "ReportPreview", "ReportPreview", "ReportPreview"}));
    EXPECT_TRUE(dialogos.boxes().isEmpty()) << dialogos.texts().join("; ").toStdString();
}

// A description a little over 150 characters reaches the template in two pieces, cut before its
// last part ("- AZUL"); the heading prints them as one text, on one line where the page has room.
TEST_F(ListaSecciones, ALongDescriptionKeepsItsLastPartOnItsLine)
{
    programa.copiarPlantillas();
    // The text before the padding has 107 characters, so leftJustified adds 43 dots to reach 150,
    // and " - AZUL" brings the whole to 157.
    const QString descripcion = QStringLiteral("Ciclo:JARDÍN DE INFANTES - Edad:SALA DE 3 AÑOS - Turno:MAÑANA - Tipo "
                                               "Sección:INDEPENDIENTE - Observaciones:")
                                    .leftJustified(150, '.') +
                                " - AZUL";
    // Guards the premise of the test: if the description fitted in one piece there would be no
    // join to check.
    ASSERT_EQ(formulasCaracteristicasSeccion(descripcion).size(), 2);
    QString texto;
    dialogos.driveModal([&](QDialog& d) {
        texto = dynamic_cast<report::ReportPreview&>(d).document().toText();
        return 0;
    });
    imprimirSeccion(1, descripcion);
    // Comparing whole lines is stricter than searching the text: a line break, a lost space or an
    // extra one at the join of the two pieces would make it fail.
    EXPECT_TRUE(texto.split('\n').contains(descripcion)) << texto.toStdString();
}

TEST_F(ListaSecciones, AFailingWorkTableBuildPrintsNothingAndSaysWhy)
{
    programa.copiarPlantillas();
    // Both print buttons depend on this stored query, so removing it makes each of them fail
    // before a preview can open. The two queued answers close one error box per click.
    baseDatos().execute("DELETE FROM sys_consultas WHERE nombre = 'Rpt_Sintesis_TotalF'");
    dialogos.answer(2, ui::MessageResult::Ok);
    abrirLista(dialogos, [&](QDialog& v) {
        grilla(v).setCurrentRow(filaDe(v, 1));
        clickButton(v, "BTN_IMPR_SECC");
        clickButton(v, "BTN_IMPR_RESUM");
        EXPECT_TRUE(findByName<QPushButton>(v, "BTN_IMPR_SECC").isEnabled());
        EXPECT_TRUE(findByName<QPushButton>(v, "BTN_IMPR_RESUM").isEnabled());
    });
    EXPECT_EQ(dialogos.modals(), QStringList{"F_VER_SECCIONES"}) << "no preview";
    // Without this size check the loop below would pass on an empty list of boxes.
    ASSERT_EQ(dialogos.boxes().size(), 2);
    for (const auto& caja : dialogos.boxes()) {
        EXPECT_EQ(caja.title, kTituloError);
        EXPECT_TRUE(caja.text.contains("Rpt_Sintesis_TotalF")) << caja.text.toStdString();
    }
    // The report control is shared between prints, so a failed one must leave no file name or
    // formula behind for the next.
    EXPECT_EQ(controlReporte().reportFileName(), "");
    EXPECT_EQ(controlReporte().formula(0), "");
}

TEST(ListaSeccionesOtraRama, AnotherBranchListsWithItsCaptionsAndOpensItsOwnForm)
{
    // This test has no fixture and builds its own surroundings. The database is copied and
    // connected before the inserts, and the school becomes current before the list is opened
    // through it.
    ProgramaTemporal programa;
    programa.copiarBaseCompleta();
    programa.conectar();
    asignarAnioLectivo(2024);
    const QString clave = "1001PP0002";
    baseDatos().execute("INSERT INTO \"MAESTRO ESTABLECIMIENTOS\" (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, NRO_EST, "
                        "NOMBRE) VALUES (?, '1', '001', 'PP', 'P', '0002', 'ESCUELA 2')",
                        {clave});
    baseDatos().execute("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, "
                        "CT_TURNO, CT_SECCION, CT_TIPO_SE, COD_LUGAR, ID_MULTIPLE) "
                        "VALUES (1, 2024, ?, 1, 6, 1, 'M', 'A', 'I', 1, 0)",
                        {clave});
    auto e = crearEstablecimiento(ClaseEstablecimiento::EGB);
    e->Clave(clave);
    // Ownership passes to the program here, so `e` must not be used afterwards; its key has to be
    // set before this line.
    asignarEstablecimientoActual(std::move(e));

    ScriptedDialogService dialogos;
    // Both drivers are queued before the list opens. The click on BTN_DAR_ALTA opens the second
    // window while this first driver is still running, so the next one in the queue must already
    // be there.
    dialogos.driveModal([](QDialog& v) {
        EXPECT_EQ(findByName<QLabel>(v, "LblSecInd").text(), "Independientes ");
        EXPECT_EQ(findByName<QLabel>(v, "LblSecMul").text(), "Múltiples ");
        EXPECT_EQ(findByName<QLabel>(v, "LblParticularSec").text(), "Alumnos de la Sección");
        EXPECT_EQ(caja(v, "TxtIndSec"), "1");
        auto& calificaciones = findByName<QPushButton>(v, "BTN_CALIF_ASIST");
        EXPECT_TRUE(calificaciones.isVisibleTo(&v));
        EXPECT_FALSE(calificaciones.isEnabled()) << "a section without students";
        clickButton(v, "BTN_DAR_ALTA");
        return 0;
    });
    dialogos.driveModal([](QDialog& v) {
        EXPECT_EQ(findByName<QLabel>(v, "L_TITULO_EGB").text(), "DAR DE ALTA LA SECCION - E.G.B.");
        return 0;
    });
    establecimientoActual().abrirSecciones();
    EXPECT_EQ(dialogos.texts(), QStringList());
    EXPECT_EQ(dialogos.modals(), (QStringList{"F_VER_SECCIONES", "F_EGB_ALTA_MOD"}));
    // Releases the school explicitly because it is held by the program and would otherwise outlive
    // the temporary database, which goes away at the end of this test.
    asignarEstablecimientoActual(nullptr);
}

namespace {

// The school's enrolment the list shows: total, girls, boys.
QStringList inscriptosEscuela(QWidget& v)
{
    return {caja(v, "TX_CANT_TOT_ESTAB"), caja(v, "TX_CANT_MUJ_ESTAB"), caja(v, "TX_CANT_VAR_ESTAB")};
}

}  // namespace

// The school's count kept for one working year is never shown for another: with nothing written
// in between, the list opened after the year changes counts the new year.
TEST_F(ListaSecciones, AfterTheYearChangesTheSchoolIsCountedForTheNewYear)
{
    agregarSeccion({6, "CELESTE", "I4", 4, "M", 0, 1, kClave, 2025});
    inscribir(6, "40000007", "M");
    inscribir(6, "40000008", "F");
    // inscribir is given no year, so both inscriptions are moved to 2025 by hand to match their
    // section. They are one "M" and one "F", hence 2, 1, 1.
    baseDatos().execute("UPDATE INSCRIPCIONES SET ANIO_LECTIVO = 2025 WHERE ID_SECCION = 6");
    // 2024 comes up twice so that the change is checked in both directions, with no write between
    // the openings.
    const QList<std::pair<short, QStringList>> anios = {
        {2024, {"5", "3", "2"}}, {2025, {"2", "1", "1"}}, {2024, {"5", "3", "2"}}};
    for (const auto& [anio, inscriptos] : anios) {
        asignarAnioLectivo(anio);
        abrirLista(dialogos, [&, anio = anio](QDialog& v) {
            EXPECT_EQ(caja(v, "TX_ANIO_LECTIVO"), QString::number(anio));
            EXPECT_EQ(inscriptosEscuela(v), inscriptos) << anio;
        });
    }
}

// A count kept on one connection is never taken on another: the file replaced while closed (a
// restored copy, another school's file) and opened as before, the list counts what it holds.
TEST_F(ListaSecciones, AFileOpenedAgainIsCountedAgain)
{
    // The file is closed before it is copied, and it stays closed until the first connection
    // inside the loop.
    cerrarBase();
    const QString base = programa.rutaBase();
    const QString copia = programa.carpeta() + "copia.mdb";
    ASSERT_TRUE(QFile::copy(base, copia));
    {
        // The copy is edited over a connection of its own and closed again, so that it can be
        // renamed later and the program's own connection takes no part in the change.
        auto otra = db::Database::open(copia, contexto().conexionBase);
        otra->execute("DELETE FROM INSCRIPCIONES WHERE NRO_DOC IN ('40000001', '40000003')");
        otra->close();
    }
    // The empty name stands for the original file, opened as it was. The copy lacks two
    // inscriptions, one girl and one boy, so 5, 3, 2 becomes 3, 2, 1.
    const QList<std::pair<QString, QStringList>> archivos = {{QString(), {"5", "3", "2"}}, {copia, {"3", "2", "1"}}};
    for (const auto& [archivo, inscriptos] : archivos) {
        if (!archivo.isEmpty()) {
            cerrarBase();
            // The old file is removed first because QFile::rename does not overwrite an existing
            // one. The copy ends up under the same path, so the path alone cannot tell the two
            // files apart.
            ASSERT_TRUE(QFile::remove(base));
            ASSERT_TRUE(QFile::rename(archivo, base));
        }
        programa.conectar();
        abrirLista(dialogos, [&](QDialog& v) { EXPECT_EQ(inscriptosEscuela(v), inscriptos); });
    }
}
