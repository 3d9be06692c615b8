/*
 * Drives the window that grades a whole section, one area at a time, with a row per student and a
 * shared set of boxes for the current row. The combo box chooses the area and the grid the
 * student; typed values stay in their rows until they are saved, and leaving the area with unsaved
 * ones raises a question. As with any scripted modal run, lambdas and replies are queued before
 * the call or click that needs them, and the database is read once the window has closed. Two
 * further tests check column alignment and the capacity of the report table, the latter without
 * opening a window.
 */
#include "EscuelaConAlumnos.h"

#include "core/CambiosVentana.h"
#include "core/Reporte.h"
#include "core/VersionPrograma.h"
#include "data/AnioHistorico.h"
#include "data/Mdb.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/SqlModels.h"
#include "abridores/AbridoresAlumnos.h"
#include "students/CalificacionesEgb.h"
#include "students/F_CALIFIC_EGB_SECCION.h"
#include "students/ImpresionCalificaciones.h"
#include "support/RecorridoTeclado.h"
#include "support/Teclear.h"
#include "support/WidgetDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using CalificacionesSeccion = EscuelaConAlumnos;

ui::SqlQueryModel& grilla(QWidget& d)
{
    return *findByName<ui::DataGrid>(d, "dbg_calificaciones").queryModel();
}

// Gives "name=value" for each row in grid order, so one comparison checks both the order of the
// students and the column. Values come from the model and not from the boxes: a stored 1.5 reads
// "1.5", and a missing grade leaves nothing after the equals sign.
QStringList filas(QWidget& d, const char* campo)
{
    ui::SqlQueryModel& modelo = grilla(d);
    QStringList valores;
    for (int i = 0; i < modelo.rowCount(); ++i)
        valores << modelo.value(i, "APELL_Y_NOM").toString() + "=" + modelo.value(i, campo).toString();
    return valores;
}

void escribir(QWidget& d, const char* caja, const QString& texto)
{
    findByName<QLineEdit>(d, caja).setText(texto);
}

}  // namespace

// Types on two students of one area, saves once, and then changes area to see which values follow
// the student and which stay with the area.
TEST_F(CalificacionesSeccion, SavesTheCurrentStudentsAreaAndKeepsHisRow)
{
    int primerArea = 0;
    dialogos.driveModal([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), tituloPrograma());
        QComboBox& areas = findByName<QComboBox>(d, "DBC_areas");
        EXPECT_EQ(areas.count(), 6);
        // Read before the area is changed, so it is the id of the area under which the grades
        // below are saved.
        primerArea = ui::comboBoundValue(&areas).toInt();
        // Later checks rely on this order: row 0 is PEÑA with inscription 2, row 1 ROMERO with
        // inscription 3, and row 2 D'ANGELO with inscription 1.
        EXPECT_EQ(filas(d, "NRO_ORDEN"), (QStringList{"PEÑA, JUAN=1", "ROMERO, LUIS=2", "D'ANGELO, MARÍA=3"}));
        comprobarTeclado(d, "DBC_areas");

        // What is typed on a row stays with it while another row is looked at.
        findByName<ui::DataGrid>(d, "dbg_calificaciones").setCurrentRow(0);
        escribir(d, "tx_1Calif", "7");
        escribir(d, "tx_1Inas", "2");
        findByName<ui::DataGrid>(d, "dbg_calificaciones").setCurrentRow(1);
        EXPECT_EQ(findByName<QLineEdit>(d, "tx_1Calif").text(), "");
        findByName<ui::DataGrid>(d, "dbg_calificaciones").setCurrentRow(0);
        EXPECT_EQ(findByName<QLineEdit>(d, "tx_1Calif").text(), "7");
        EXPECT_EQ(findByName<QLineEdit>(d, "tx_1Inas").text(), "2");
        findByName<ui::DataGrid>(d, "dbg_calificaciones").setCurrentRow(1);
        escribir(d, "tx_1Calif", "8");
        escribir(d, "tx_final", "9");
        escribir(d, "tx_2Inas", "1,5");
        dialogos.answer();
        clickButton(d, "BTN_ACEPTAR");
        // The save reloads the grid, which could send the cursor back to the top, so the row of
        // ROMERO has to be selected again.
        EXPECT_EQ(findByName<ui::DataGrid>(d, "dbg_calificaciones").currentRow(), 1);
        // Saving reloads the area: what the grid showed typed on PEÑA's row was saved with ROMERO's.
        EXPECT_EQ(filas(d, "CALIF_TRIM_1"), (QStringList{"PEÑA, JUAN=7", "ROMERO, LUIS=8", "D'ANGELO, MARÍA="}));
        EXPECT_EQ(findByName<QLineEdit>(d, "tx_final").text(), "9");

        // Another area: no grades yet, the same absences.
        areas.setCurrentIndex(1);
        EXPECT_EQ(filas(d, "CALIF_TRIM_1"), (QStringList{"PEÑA, JUAN=", "ROMERO, LUIS=", "D'ANGELO, MARÍA="}));
        // The 1,5 typed under the first area appears under this one as well, because absences are
        // stored per student and moment, without an area.
        EXPECT_EQ(filas(d, "INAS_TRIM_2"), (QStringList{"PEÑA, JUAN=0", "ROMERO, LUIS=1.5", "D'ANGELO, MARÍA=0"}));
        EXPECT_EQ(findByName<ui::DataGrid>(d, "dbg_calificaciones").currentRow(), 1);
        clickButton(d, "BTN_CANCELAR");
        return 0;
    });
    abridoresAlumnos().F_CALIFIC_EGB_SECCION.abrir(1);
    EXPECT_EQ(dialogos.texts(), QStringList{"La grabación de las calificaciones se efectuó satisfactoriamente."});
    EXPECT_EQ(baseDatos().scalar("SELECT COUNT(*) FROM CALIFICACIONES WHERE ID_INSCRIPCION = 3 AND ID_AREA = ?",
                                 {primerArea}).toInt(), 7);
    // No area in the condition: inscription 3 was saved in a single area, so there is just one row
    // for moment 7.
    EXPECT_EQ(baseDatos().scalar("SELECT NOTA FROM CALIFICACIONES WHERE ID_INSCRIPCION = 3 AND ID_MOMENTO = 7")
                  .toString(), "9");
    EXPECT_DOUBLE_EQ(baseDatos().scalar("SELECT INASISTENCIAS FROM INASISTENCIAS WHERE ID_INSCRIPCION = 3 "
                                        "AND ID_MOMENTO = 2").toDouble(), 1.5);
}

// Grades and absences stand side by side: they line up alike, to the right, as numbers do.
TEST_F(CalificacionesSeccion, GradesLineUpWithTheAbsencesBesideThem)
{
    dialogos.driveModal([&](QDialog& d) {
        auto& vista = findByName<ui::DataGrid>(d, "dbg_calificaciones");
        QAbstractItemModel& modelo = *vista.model();
        // Collects the headings of the columns that fail, so that comparing it with an empty list
        // names them in the failure message.
        QStringList izquierda;
        for (int c = 0; c < modelo.columnCount(); ++c) {
            const QString titulo = modelo.headerData(c, Qt::Horizontal).toString();
            // Picks the grade and absence columns by their heading and leaves out hidden ones,
            // which nobody sees.
            if (vista.isColumnHidden(c) || !(titulo.contains("Inf.") || titulo.startsWith("Compensat.")))
                continue;
            // Only the first row is sampled, so the section needs at least one student: an invalid
            // index gives no alignment and the column would count as failing.
            const int alineacion = modelo.index(0, c).data(Qt::TextAlignmentRole).toInt();
            // The role holds horizontal and vertical flags together, so the right-hand bit is
            // tested on its own instead of comparing the whole value.
            if (!(alineacion & Qt::AlignRight))
                izquierda << titulo;
        }
        EXPECT_EQ(izquierda, QStringList());
        clickButton(d, "BTN_CANCELAR");
        return 0;
    });
    abridoresAlumnos().F_CALIFIC_EGB_SECCION.abrir(1);
}

// A section without students must open, change area and close without raising any message, even
// though there is no current row to load into the boxes.
TEST_F(CalificacionesSeccion, AnEmptySectionStillChoosesAreas)
{
    dialogos.driveModal([&](QDialog& d) {
        EXPECT_EQ(grilla(d).rowCount(), 0);
        findByName<QComboBox>(d, "DBC_areas").setCurrentIndex(2);
        EXPECT_EQ(grilla(d).rowCount(), 0);
        return 0;
    });
    abridoresAlumnos().F_CALIFIC_EGB_SECCION.abrir(2);
    EXPECT_TRUE(dialogos.boxes().isEmpty()) << dialogos.texts().join('\n').toStdString();
}

TEST_F(CalificacionesSeccion, HistoricModeIsReadOnlyAndPrintsTheSheet)
{
    const QDir origen(QString(VANTORA_FUENTES_DIR) + "/resources/Rpts");
    // Creates the folder before copying the sheet's template into it, as QFile::copy creates none.
    QDir().mkpath(programa.carpeta() + "Rpts");
    QFile::copy(origen.filePath("rpt_planilla_calif_seccion_egb.rpt"),
                programa.carpeta() + "Rpts/rpt_planilla_calif_seccion_egb.rpt");
    // A grade at moment 1 for inscription 8, which the grid must show in the column CALIF_TRIM_1.
    baseDatos().execute("INSERT INTO CALIFICACIONES (ID_INSCRIPCION, ID_AREA, ID_MOMENTO, NOTA) VALUES (8, 1, 1, 'S')");
    asignarAnioHistorico(2023);
    QString vista;
    dialogos.driveModal([&](QDialog& d) {
        EXPECT_EQ(findByName<QLineEdit>(d, "TX_ANIO_LECTIVO").text(), "2023");
        EXPECT_EQ(filas(d, "CALIF_TRIM_1"), QStringList{"SOTO, IVÁN=S"});
        EXPECT_FALSE(findByName<QPushButton>(d, "BTN_ACEPTAR").isVisibleTo(&d));
        EXPECT_FALSE(findByName<QPushButton>(d, "BTN_REINICIAR").isVisibleTo(&d));
        EXPECT_TRUE(findByName<QLineEdit>(d, "tx_1Inas").isReadOnly());
        // Queued before the print button is pressed, because the preview opens inside that click.
        // The cast throws if some other dialog turns up there.
        dialogos.driveModal([&](QDialog& v) {
            vista = dynamic_cast<report::ReportPreview&>(v).document().toText();
            return 0;
        });
        clickButton(d, "BTN_IMPRIMIR");
        return 0;
    });
    // Builds the window directly instead of through the opener. The temporary lives until the end
    // of this statement, which is enough because the modal run finishes inside the call.
    F_CALIFIC_EGB_SECCION(QApplication::activeWindow()).abrirHistorico(4);
    limpiarReporte();
    EXPECT_TRUE(vista.contains("Año y sección: 1º AÑO , A")) << vista.toStdString();
    EXPECT_TRUE(vista.contains("SOTO, IVÁN")) << vista.toStdString();
    // The formula builder is also called directly, with plain texts, to fix the names and the
    // order the sheet expects.
    EXPECT_EQ(formulasPlanillaSeccionEgb("0002", "ESCUELA", "1 , A", "MATEMÁTICA", 2023),
              (QStringList{"nro_establecimiento = '0002'", "nombre = 'ESCUELA'", "anio_seccion = '1 , A'",
                           "area = 'MATEMÁTICA'", "anio_lectivo = '2023'"}));
}

// The grade sheet's rows take the longest surname and names joined, and the longest area name.
TEST_F(CalificacionesSeccion, TheLongestNamesFitTheGradeRows)
{
    // The surname and names joined with ", " make 50 + 2 + 50 = 102 characters, and the area name
    // has 255. Accented letters are used so that a limit counted in bytes would show too.
    const QString apellido(50, QChar(u'Ñ')), nombre(50, QChar(u'Á')), area(255, QChar(u'É'));
    baseDatos().execute("UPDATE ALUMNO SET APELLIDOS = ?, NOMBRES = ? WHERE NRO_DOC = '101'", {apellido, nombre});
    baseDatos().execute("UPDATE AREAS SET DESCRIPCION = ?", {area});
    // Runs after the two updates because it copies the names into the report table, and the copy
    // is what the next check measures.
    reconstruirAlumnosSeccion(kClave, 1, 2024);
    EXPECT_EQ(baseDatos().scalar("SELECT APELL_Y_NOM FROM RPT_CALIF_SECC WHERE id_inscripcion = 1").toString(),
              apellido + ", " + nombre);
    const AlumnoCalificado alumno = cargarCalificacionesAlumno(kClave, 1, 1, 2024);
    EXPECT_TRUE(alumno.encontrado);
    // Takes the minimum, not the maximum, so that even one shortened area name among the rows
    // makes the check fail.
    EXPECT_EQ(baseDatos().scalar("SELECT min(length(area)) FROM RPT_CALIF_SECC").toInt(), 255);
}

// Passes through the ways of leaving typed values behind: another row, another area answered with
// Yes and then with No, and closing with No. The queued replies have to match that order exactly.
TEST_F(CalificacionesSeccion, AGradeTypedOnAnotherStudentIsSavedOrAskedForBeforeItIsLeft)
{
    int primerArea = 0;
    int segundaArea = 0;
    dialogos.driveModal([&](QDialog& d) {
        QComboBox& areas = findByName<QComboBox>(d, "DBC_areas");
        primerArea = ui::comboBoundValue(&areas).toInt();
        auto& tabla = findByName<ui::DataGrid>(d, "dbg_calificaciones");
        // PEÑA's grade, then ROMERO's row chosen with the keys, and a grade for him; saving writes both.
        teclear(d, "tx_1Calif", "6");
        tabla.setFocus();
        QTest::keyClick(&tabla, Qt::Key_Down);
        teclear(d, "tx_1Calif", "8");
        // One reply is enough for both students, since a single save writes the two rows and gives
        // one notice.
        dialogos.answer();
        clickButton(d, "BTN_ACEPTAR");

        // A grade typed and another area chosen: the question, and Sí saves it in the area it was typed for.
        teclear(d, "tx_final", "9");
        // Two replies for one change of area: Yes to the question, then the notice of the save.
        // Both are queued before the key press that raises them.
        dialogos.answer(ui::MessageResult::Yes);
        dialogos.answer();
        areas.setFocus();
        QTest::keyClick(&areas, Qt::Key_Down);
        // Read after the key press, when the combo already stands on the new area.
        segundaArea = ui::comboBoundValue(&areas).toInt();
        EXPECT_NE(segundaArea, primerArea);
        // No leaves what was typed; so does closing with No.
        teclear(d, "tx_1Calif", "4");
        dialogos.answer(ui::MessageResult::No);
        areas.setFocus();
        // The Up key returns to the first area, so the 3 typed next is for moment 2 of that area
        // and not of the second one.
        QTest::keyClick(&areas, Qt::Key_Up);
        teclear(d, "tx_2Calif", "3");
        dialogos.answer(ui::MessageResult::No);
        clickButton(d, "BTN_CANCELAR");
        EXPECT_FALSE(d.isVisible());
        return 0;
    });
    abridoresAlumnos().F_CALIFIC_EGB_SECCION.abrir(1);
    // The full order of messages: a plain save, a change of area with Yes and its notice, a change
    // with No, and the closing question. The two answered No give no notice.
    EXPECT_EQ(dialogos.texts(), (QStringList{"La grabación de las calificaciones se efectuó satisfactoriamente.",
                                             "¿Desea guardar los cambios antes de cambiar de área?",
                                             "La grabación de las calificaciones se efectuó satisfactoriamente.",
                                             "¿Desea guardar los cambios antes de cambiar de área?",
                                             kPreguntaGuardarAlCerrar}));
    // Returns an empty text for an empty grade, so the checks against "" say that no grade was
    // kept, not that no row exists.
    const auto nota = [](int idInscripcion, int idArea, int momento) {
        return baseDatos()
            .scalar("SELECT NOTA FROM CALIFICACIONES WHERE ID_INSCRIPCION = ? AND ID_AREA = ? AND ID_MOMENTO = ?",
                    {idInscripcion, idArea, momento})
            .toString();
    };
    EXPECT_EQ(nota(2, primerArea, 1), "6");
    EXPECT_EQ(nota(3, primerArea, 1), "8");
    // The 9 typed just before the change of area must be stored under the area being left, not
    // under the one chosen. The 4 and the 3 answered with No must appear in neither.
    EXPECT_EQ(nota(3, primerArea, 7), "9");
    EXPECT_EQ(nota(3, segundaArea, 1), "");
    EXPECT_EQ(nota(3, primerArea, 2), "");
    EXPECT_EQ(baseDatos().scalar("SELECT COUNT(*) FROM CALIFICACIONES WHERE ID_INSCRIPCION = 1").toInt(), 0)
        << "D'ANGELO's row was not typed on";
}
