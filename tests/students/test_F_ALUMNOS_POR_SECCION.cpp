/*
 * Drives the window that lists the students of a section, opened through
 * establecimientoActual().abrirAlumnos. That call is modal, so each test first queues its script
 * with driveModal, then opens the window, and checks what was called once it has returned. The
 * windows behind the buttons are mostly replaced: escuela records the calls for adding and
 * modifying, and the openers of abridoresAlumnos are set to functions that note their arguments.
 * Rows are counted from 0 in the order shown, boys first.
 */
#include "EscuelaConAlumnos.h"

#include "abridores/AbridoresAlumnos.h"
#include "core/ModuleMensajes.h"
#include "core/Reporte.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/SqlModels.h"
#include "students/TextosAlumno.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QScreen>
#include <QLabel>
#include <QPushButton>

namespace {

using AlumnosSeccion = EscuelaConAlumnos;

// The buttons that act on a selected student. BTN_agregar is left out because it must stay enabled
// in an empty section.
const char* const kBotonesAlumno[] = {"BTN_MODIFICAR", "BTN_DAR_BAJA", "BTN_PROMOCIONAR", "BTN_REUBICAR",
                                      "BTN_IMPRIMIR",  "BTN_CONDICION", "BTN_SAE",        "BTN_CALIF_ASIST"};

// Gives the rows in the order of the model, unsorted, so the tests check the order as well.
// fetchAll comes before rowCount so that the count covers rows not loaded yet.
QStringList alumnos(QWidget& d)
{
    ui::SqlQueryModel& modelo = *findByName<ui::DataGrid>(d, "DBG_ALUMNOS").queryModel();
    modelo.fetchAll();
    QStringList filas;
    for (int i = 0; i < modelo.rowCount(); ++i)
        filas << modelo.value(i, "APELLIDOS").toString() + ", " + modelo.value(i, "NOMBRES").toString();
    return filas;
}

QString texto(QWidget& d, const char* etiqueta)
{
    return findByName<QLabel>(d, etiqueta).text();
}

bool habilitado(QWidget& d, const char* boton)
{
    return findByName<QPushButton>(d, boton).isEnabled();
}

}  // namespace

TEST_F(AlumnosSeccion, ListsTheSectionsOpenInscriptionsAndOpensTheStudentFile)
{
    dialogos.driveModal([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), tituloPrograma());
        EXPECT_EQ(texto(d, "L_TITULO"), "ALUMNOS DE LA SECCIÓN");
        EXPECT_EQ(texto(d, "L_CantidadAlumnos"), "Cantidad de alumnos de la Sección");
        EXPECT_TRUE(texto(d, "L_DESC_SECCION").contains("Sección: A")) << texto(d, "L_DESC_SECCION").toStdString();
        // Boys first; the student who left is not listed.
        EXPECT_EQ(alumnos(d), (QStringList{"PEÑA, JUAN", "ROMERO, LUIS", "D'ANGELO, MARÍA"}));
        EXPECT_EQ(texto(d, "L_CANT_ALUM"), "3");
        EXPECT_TRUE(findByName<QPushButton>(d, "BTN_CALIF_ASIST").isVisibleTo(&d));
        for (const char* boton : {"BTN_MODIFICAR", "BTN_agregar", "BTN_DAR_BAJA", "BTN_PROMOCIONAR", "BTN_REUBICAR",
                                  "BTN_IMPRIMIR", "BTN_CONDICION", "BTN_SAE", "BTN_CALIF_ASIST"})
            EXPECT_TRUE(habilitado(d, boton)) << boton;
        comprobarTeclado(d, "DBG_ALUMNOS");
        // Row 1 is ROMERO, LUIS, whose inscription in section 1 is number 3; hence the expected
        // "modificarAlumno 1 3".
        findByName<ui::DataGrid>(d, "DBG_ALUMNOS").setCurrentRow(1);
        clickButton(d, "BTN_MODIFICAR");
        clickButton(d, "BTN_CERRAR");
        return 0;
    });
    establecimientoActual().abrirAlumnos(1, 6);
    EXPECT_EQ(escuela->llamadas, QStringList{"modificarAlumno 1 3"});
    EXPECT_TRUE(dialogos.boxes().isEmpty()) << dialogos.texts().join('\n').toStdString();
}

// The window grows to the width its grid's columns ask for, as far as the screen allows; what
// does not fit scrolls, and scrolled to the end the last column shows whole.
TEST_F(AlumnosSeccion, TheLastColumnShowsWhole)
{
    dialogos.driveModal([&](QDialog& d) {
        auto& grilla = findByName<ui::DataGrid>(d, "DBG_ALUMNOS");
        QHeaderView& columnas = *grilla.horizontalHeader();
        // The last column is the visible one with the highest visual index, not the highest
        // logical index, since columns can be moved or hidden. It stays -1 if all are hidden,
        // which the check after the loop reports.
        int logica = -1;
        for (int i = 0; i < columnas.count(); ++i)
            if (!columnas.isSectionHidden(i) && (logica < 0 || columnas.visualIndex(i) > columnas.visualIndex(logica)))
                logica = i;
        EXPECT_GE(logica, 0);
        auto ultimaEntera = [&] {
            // Lets a pending resize reach the layout first; otherwise the scroll bar would still
            // have the range of the former width.
            QCoreApplication::processEvents();
            grilla.horizontalScrollBar()->setValue(grilla.horizontalScrollBar()->maximum());
            const int izquierda = columnas.sectionViewportPosition(logica);
            // Both edges must lie inside the viewport. In one 600 wide, a column of 120 starting
            // at 480 just fits, as 480 + 120 = 600; starting at 481 it is cut.
            return izquierda >= 0 && izquierda + columnas.sectionSize(logica) <= grilla.viewport()->width();
        };
        const int pantalla = d.screen()->availableGeometry().width();
        // On a screen narrower than the wanted width, reaching the screen is enough: with a hint
        // of 1300 and 1024 available, 1024 passes.
        EXPECT_GE(d.width(), qMin(d.sizeHint().width(), pantalla)) << "the window grows to its columns";
        EXPECT_TRUE(ultimaEntera()) << "as it opens, " << d.width() << " wide";
        d.resize(1024, d.height());
        EXPECT_TRUE(ultimaEntera()) << "on a 1024-pixel screen";
        // This width is taken without regard to the screen, so nothing may be left to scroll.
        d.resize(d.sizeHint().width(), d.height());
        EXPECT_TRUE(ultimaEntera()) << "as wide as it asks";
        EXPECT_EQ(grilla.horizontalScrollBar()->maximum(), 0) << "as wide as it asks, every column shows";
        return 0;
    });
    establecimientoActual().abrirAlumnos(1, 6);
}

// An empty section offers only admission; the admitted student is listed on return.
TEST_F(AlumnosSeccion, AnEmptySectionOffersOnlyAdmission)
{
    // Plays the part of the admission: it stores student 200 with inscription 20 in the section it
    // receives, so that the window finds a new row when it reads the list again.
    escuela->alAgregar = [](qint32 idSeccion) {
        agregarAlumno("200", "ÁLVAREZ", "EVA", "F");
        inscribir(20, "200", idSeccion);
    };
    dialogos.driveModal([&](QDialog& d) {
        EXPECT_EQ(texto(d, "L_CANT_ALUM"), "0");
        for (const char* boton : kBotonesAlumno)
            EXPECT_FALSE(habilitado(d, boton)) << boton;
        EXPECT_TRUE(habilitado(d, "BTN_agregar"));
        clickButton(d, "BTN_agregar");
        // The window stays open throughout, so the new row, the count and the enabled button all
        // come from the reading done after the admission.
        EXPECT_EQ(alumnos(d), QStringList{"ÁLVAREZ, EVA"});
        EXPECT_EQ(texto(d, "L_CANT_ALUM"), "1");
        EXPECT_TRUE(habilitado(d, "BTN_MODIFICAR"));
        return 0;
    });
    establecimientoActual().abrirAlumnos(2, 6);
    EXPECT_EQ(escuela->llamadas, QStringList{"agregarAlumno 2"});
}

// Each button hands the selected student to its window; the list is read again on return.
TEST_F(AlumnosSeccion, ButtonsOpenTheirWindowsForTheSelectedStudent)
{
    QStringList abiertas;
    // Writes a call as its name and its arguments separated by spaces, for instance
    // "F_Reubicar_Alumnos.abrir 1 1" for section 1 and inscription 1.
    const auto anotar = [&abiertas](const char* entrada, const QVariantList& a) {
        QStringList argumentos;
        for (const QVariant& v : a)
            argumentos << v.toString();
        abiertas << QString(entrada) + " " + argumentos.join(" ");
    };
    AbridoresAlumnos& abridores = abridoresAlumnos();
    abridores.F_Motivo_Baja.abrir = [&](qint32 idInscripcion, const QString& apellidoNombre) {
        // Closing the inscription in the table is what makes the student leave the list, so the
        // replaced window has to do it for the reread to show a difference.
        anotar("F_Motivo_Baja.abrir", {idInscripcion, apellidoNombre});
        // The withdrawal closes the inscription.
        baseDatos().execute("UPDATE INSCRIPCIONES SET FECHA_HASTA = '2024-05-15' WHERE ID_INSCRIPCION = ?",
                            {idInscripcion});
    };
    abridores.F_Reubicar_Alumnos.abrir = [&](qint32 idSeccion, qint32 idInscripcion) {
        anotar("F_Reubicar_Alumnos.abrir", {idSeccion, idInscripcion});
    };
    abridores.F_ESTADOS_INSCR.abrir = [&](qint32 idInscripcion, qint32 nivel, short anioEstudio,
                                          const QString& apellidoNombre) {
        anotar("F_ESTADOS_INSCR.abrir", {idInscripcion, nivel, anioEstudio, apellidoNombre});
    };
    abridores.F_ALUMNO_SAE.abrir = [&](qint32 idInscripcion) { anotar("F_ALUMNO_SAE.abrir", {idInscripcion}); };
    abridores.F_CALIFIC_EGB.abrir = [&](qint32 idSeccion, qint32 idInscripcion) {
        anotar("F_CALIFIC_EGB.abrir", {idSeccion, idInscripcion});
    };
    dialogos.driveModal([&](QDialog& d) {
        auto& grilla = findByName<ui::DataGrid>(d, "DBG_ALUMNOS");
        // BTN_DAR_BAJA has to be last: it takes D'ANGELO off the list, and row 2 would no longer
        // exist for the buttons after it.
        for (const char* boton : {"BTN_REUBICAR", "BTN_CONDICION", "BTN_SAE", "BTN_CALIF_ASIST", "BTN_DAR_BAJA"}) {
            // Selected again for each button, because the list is read anew after the previous one
            // and the current row may not survive that.
            grilla.setCurrentRow(2);
            clickButton(d, boton);
        }
        EXPECT_EQ(alumnos(d), (QStringList{"PEÑA, JUAN", "ROMERO, LUIS"}));
        EXPECT_EQ(texto(d, "L_CANT_ALUM"), "2");
        return 0;
    });
    establecimientoActual().abrirAlumnos(1, 6);
    // The condition window gets inscription 1, level 6 and year of study 1, followed by the name
    // as "surname, given name".
    EXPECT_EQ(abiertas, (QStringList{"F_Reubicar_Alumnos.abrir 1 1", "F_ESTADOS_INSCR.abrir 1 6 1 D'ANGELO, MARÍA",
                                     "F_ALUMNO_SAE.abrir 1", "F_CALIFIC_EGB.abrir 1 1",
                                     "F_Motivo_Baja.abrir 1 D'ANGELO, MARÍA"}));
}

TEST_F(AlumnosSeccion, WithoutASelectedStudentEachButtonSaysSo)
{
    // Does nothing if it is reached, so a withdrawal without a selected student could not open the
    // real window.
    abridoresAlumnos().F_Motivo_Baja.abrir = [](qint32, const QString&) {};
    // One Ok for each of the three buttons pressed below.
    dialogos.answer(3, ui::MessageResult::Ok);
    dialogos.driveModal([&](QDialog& d) {
        auto& grilla = findByName<ui::DataGrid>(d, "DBG_ALUMNOS");
        for (const char* boton : {"BTN_MODIFICAR", "BTN_DAR_BAJA", "BTN_PROMOCIONAR"}) {
            // Row -1 leaves the grid without a current row although the section has students, so
            // the buttons are enabled and can be pressed.
            grilla.setCurrentRow(-1);
            clickButton(d, boton);
        }
        return 0;
    });
    establecimientoActual().abrirAlumnos(1, 6);
    EXPECT_EQ(dialogos.texts(), (QStringList{kSinAlumnosParaModificar, kSinAlumnosParaBaja,
                                             kSinAlumnosParaMover}));
    // After its message, no button may go on to the school's functions.
    EXPECT_TRUE(escuela->llamadas.isEmpty());
}

// Printing shows one modal preview per sheet, and each preview uses up one queued script. The test
// prints once with all data at hand and once with a table gone, and collects the text of each
// preview in vistas.
TEST_F(AlumnosSeccion, PrintsTheInscriptionFormAndRecoversFromAFailure)
{
    const QDir origen(QString(VANTORA_FUENTES_DIR) + "/resources/Rpts");
    // The report files are copied to the program's temporary folder. The folder has to be made
    // first, as QFile::copy does not create it.
    QDir().mkpath(programa.carpeta() + "Rpts");
    for (const QString& archivo : origen.entryList(QDir::Files))
        QFile::copy(origen.filePath(archivo), programa.carpeta() + "Rpts/" + archivo);
    // Gives inscription 1 its food-service record, which the third sheet prints as "COMEDOR
    // SIMPLE".
    baseDatos().execute("INSERT INTO ALUMNO_SAE (CODIGO, IDINSCRIPCION) VALUES (1, 1)");
    QStringList vistas;
    const auto mirarVista = [&] {
        dialogos.driveModal([&](QDialog& vista) {
            // The cast to a reference throws if the dialog that opens is not a report preview, so
            // another window cannot pass for a sheet.
            vistas << dynamic_cast<report::ReportPreview&>(vista).document().toText();
            return 0;
        });
    };
    dialogos.driveModal([&](QDialog& d) {
        // Queued before the click, since clickButton does not return until the three previews have
        // been closed.
        for (int i = 0; i < 3; ++i)
            mirarVista();
        findByName<ui::DataGrid>(d, "DBG_ALUMNOS").setCurrentRow(2);
        clickButton(d, "BTN_IMPRIMIR");
        EXPECT_TRUE(habilitado(d, "BTN_IMPRIMIR"));

        // A sheet whose data cannot be read: the error is shown, the button and pointer come back.
        baseDatos().execute("DROP TABLE DATO_FICHASALUD");
        // One preview only: the form is still printed, then the health sheet fails on the dropped
        // table and the food-service sheet is not reached. The answer queued next is for the error
        // message.
        mirarVista();
        dialogos.answer();
        clickButton(d, "BTN_IMPRIMIR");
        EXPECT_TRUE(habilitado(d, "BTN_IMPRIMIR"));
        // A null override cursor means that the pointer set while printing was taken back even
        // though the print failed.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        return 0;
    });
    establecimientoActual().abrirAlumnos(1, 6);
    limpiarReporte();
    // The form, the health sheet (empty) and the food-service sheet; then the form again.
    ASSERT_EQ(vistas.size(), 4);
    EXPECT_TRUE(vistas[0].contains("D'ANGELO, MARÍA")) << vistas[0].toStdString();
    EXPECT_TRUE(vistas[1].contains("Alumno: D'ANGELO, MARÍA")) << vistas[1].toStdString();
    EXPECT_TRUE(vistas[2].contains("COMEDOR SIMPLE")) << vistas[2].toStdString();
    // The first print must show no message and the second exactly one, which names the table that
    // could not be read.
    ASSERT_EQ(dialogos.texts().size(), 1);
    EXPECT_TRUE(dialogos.texts().first().contains("DATO_FICHASALUD")) << dialogos.texts().first().toStdString();
}
