/*
 * Drives the export window through its real controls, one window kind at a time, and checks what
 * lands in the destination folder, what boxes appear and what the task table shows. Each test
 * queues its dialog answers first, then opens the window through the fixture, which picks the
 * destination and hands over to a lambda that makes the choices and clicks. Queued answers are
 * consumed in order, so they have to match the sequence of boxes the clicks raise. Exported files
 * are then reopened to read their rows, or the folder is checked to be empty after a refusal.
 */
#include "EscuelaExportable.h"

#include "abridores/AbridoresSecciones.h"
#include "core/ModuleMensajes.h"
#include "data/Mdb.h"
#include "exchange/Exportador.h"
#include "exchange/F_EXPORTAR_3Ciclo.h"
#include "exchange/F_EXPORTAR_NUEVO.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTableWidget>
#include <functional>

namespace {

// Used both as the name of a file planted beforehand and as the only name expected in the
// destination after the failed export.
const QString kZipPeriodico = QStringLiteral("V50_1002PP0015_20260305.ZIP");

class DialogoExportar : public EscuelaExportable {
protected:
    // Opens the window of the kind and drives it with `usar`, the destination chosen first.
    void conVentana(int tipo, const std::function<void(F_EXPORTAR_NUEVO&)>& usar)
    {
        // The path answer and the modal driver are registered before abrir, since the lambda does
        // its work while the window is open.
        dialogos.answerPath(destino.path());
        dialogos.driveModal([&](QDialog& d) {
            auto& w = static_cast<F_EXPORTAR_NUEVO&>(d);
            clickButton(w, "btnCarpeta");
            usar(w);
            // Closing with Rejected undoes nothing: the exports happen on the BtnAceptar clicks
            // made inside `usar`.
            return int(QDialog::Rejected);
        });
        F_EXPORTAR_NUEVO ventana;
        ventana.abrir(tipo);
    }
    // findText gives -1 for a missing text, which leaves the combo without a selection and trips
    // the assertion. ASSERT_GE returns only from this helper, so the calling test goes on after
    // the failure.
    static void elegir(QComboBox* combo, const QString& texto)
    {
        combo->setCurrentIndex(combo->findText(texto));
        ASSERT_GE(combo->currentIndex(), 0) << texto.toStdString();
    }
    // Reads the enrolment ids back from the exported file itself, so a test compares what was
    // written rather than what the window claims.
    QStringList inscripcionesExportadas(const QString& nombre)
    {
        return valores(*abrirArchivo(destino.path() + '/' + nombre), "INSCRIPCIONES", "ID_INSCRIPCION");
    }
};

// The three ways of choosing a third-cycle hand-over, each exporting what it names.
TEST_F(DialogoExportar, LasTresCondicionesDelTercerCiclo)
{
    // Replaces the section picker with a stub that returns section 15 at once, and checks that the
    // window passes on the school year chosen in the combo.
    abridoresSecciones().F_SELECCIONAR_SECCIONES.abrir3Ciclo = [](short anioLectivo, bool) {
        EXPECT_EQ(anioLectivo, 2026);
        return std::optional(SeccionElegida{.idSeccion = 15, .caracteristica = {}});
    };
    // All three exports are read back under this same name, so each result has to be collected
    // before the next export starts.
    const QString zip = QStringLiteral("V50_3CICLO_1002PP0015_20260305.ZIP");
    QStringList exportadas;
    // Four boxes are expected: three successful exports and one refusal of a repeated section.
    dialogos.answer(4, ui::MessageResult::Ok);
    conVentana(5, [&](F_EXPORTAR_NUEVO& w) {
        elegir(w.CbAnioLectivo, "2026");
        EXPECT_TRUE(w.optExportar[0]->isChecked());
        EXPECT_FALSE(w.chkanios[0]->isEnabled());
        clickButton(w, "BtnAceptar");
        exportadas << inscripcionesExportadas(zip).join(',');

        // Only chkanios[1] ends up ticked, because the other box is clicked twice; the export
        // should then hold enrolment 1 alone.
        w.optExportar[1]->click();
        w.chkanios[1]->click();
        w.chkanios[2]->click();
        w.chkanios[2]->click();  // unticked: the 9th year goes out again
        clickButton(w, "BtnAceptar");
        exportadas << inscripcionesExportadas(zip).join(',');

        w.optExportar[2]->click();
        // The driver for the section dialog is queued before btnSecciones is clicked, because that
        // click is what opens the dialog.
        dialogos.driveModal([](QDialog& d) {
            clickButton(d, "btnBuscar");
            clickButton(d, "btnBuscar");  // the same section again is refused
            EXPECT_EQ(findByName<QListWidget>(d, "lstSecciones").count(), 1);
            return int(QDialog::Accepted);
        });
        clickButton(w, "btnSecciones");
        clickButton(w, "BtnAceptar");
        exportadas << inscripcionesExportadas(zip).join(',');
        EXPECT_FALSE(w.optExportar[2]->isChecked());  // chosen again after every export
    });
    // The first choice exports both enrolments, the ticked year only enrolment 1, and section 15
    // only enrolment 2.
    EXPECT_EQ(exportadas, (QStringList{"1,2", "1", "2"}));
    EXPECT_EQ(dialogos.texts(), (QStringList{kExportacionRealizada, kExportacionRealizada,
                                             "La sección ya ha sido seleccionada.", kExportacionRealizada}));
}

TEST_F(DialogoExportar, LoQueFaltaElegirSeRechaza)
{
    const QString sinAnio = QStringLiteral("Debe seleccionar alguna opción de año lectivo");
    const QString sinSecciones = QStringLiteral("Debe seleccionar la/s seccion/es a exportar.");
    struct Caso {
        int tipo;
        std::function<void(F_EXPORTAR_NUEVO&)> preparar;
        QString mensaje;  // "" when nothing is said
        // False for the case where opening the section list is itself refused for lack of a year,
        // so the message comes without BtnAceptar being clicked.
        bool aceptar = true;
    };
    const auto anio = [](F_EXPORTAR_NUEVO& w) { elegir(w.CbAnioLectivo, "2026"); };
    // Each row leaves out exactly the choice its message asks for. The rows for kinds 5 and 9 that
    // reach BtnAceptar pick the year first, otherwise the year message could hide the one under
    // test.
    const Caso casos[] = {
        {2, [](F_EXPORTAR_NUEVO&) {}, sinAnio},
        {8, [](F_EXPORTAR_NUEVO&) {}, "Debe seleccionar alguna opción de matrícula"},
        {5, [](F_EXPORTAR_NUEVO& w) { w.optExportar[2]->click(); clickButton(w, "btnSecciones"); }, sinAnio, false},
        {5, [&](F_EXPORTAR_NUEVO& w) { anio(w); w.optExportar[1]->click(); }, "Debe seleccionar los años a exportar."},
        {5, [&](F_EXPORTAR_NUEVO& w) { anio(w); w.optExportar[2]->click(); }, sinSecciones},
        {9, [&](F_EXPORTAR_NUEVO& w) { anio(w); w.optExportarBS[1]->click(); }, sinSecciones},
    };
    for (const Caso& c : casos) {
        // The recorded texts accumulate over all windows of the test, so the count taken here
        // isolates the boxes of this case.
        const qsizetype antes = dialogos.texts().size();
        // An answer is queued only when a box is expected; pending() being 0 afterwards shows that
        // the box really appeared and used it.
        if (!c.mensaje.isEmpty())
            dialogos.answer();
        conVentana(c.tipo, [&](F_EXPORTAR_NUEVO& w) {
            c.preparar(w);
            if (c.aceptar)
                clickButton(w, "BtnAceptar");
        });
        EXPECT_EQ(dialogos.texts().mid(antes).join(""), c.mensaje) << c.tipo;
        EXPECT_EQ(dialogos.pending(), 0);
        // The destination was already chosen by conVentana, so an empty folder means the refusal
        // came before anything was written.
        EXPECT_TRUE(QDir(destino.path()).isEmpty());
    }
    // New baseline for the export checks below: kind 5 adds two texts and kind 9 adds one, which
    // gives the final antes + 3.
    const qsizetype antes = dialogos.texts().size();

    // After an export the options are chosen again: kind 5 says so, kind 9 says nothing.
    dialogos.answer(2, ui::MessageResult::Ok);
    conVentana(5, [&](F_EXPORTAR_NUEVO& w) {
        anio(w);
        clickButton(w, "BtnAceptar");
        clickButton(w, "BtnAceptar");
    });
    EXPECT_EQ(dialogos.texts().mid(antes), (QStringList{kExportacionRealizada, "No hay opción seleccionada."}));
    // Just one answer for two clicks: the first click reports success and the second must raise no
    // box.
    dialogos.answer();
    conVentana(9, [&](F_EXPORTAR_NUEVO& w) {
        anio(w);
        clickButton(w, "BtnAceptar");
        clickButton(w, "BtnAceptar");
    });
    EXPECT_EQ(dialogos.texts().size(), antes + 3);
}

// Before the periodic file the students' conditions are checked: Inicial looks at the year
// before, Final at the year itself; No stops the export.
TEST_F(DialogoExportar, ElArchivoPeriodicoAvisaLasCondicionesPendientes)
{
    const QString pregunta = QStringLiteral("¿Desea continuar con la exportación?");
    // Each attempt raises two boxes, the warning and then the question, so a plain answer and a No
    // are queued in pairs, first for Inicial and then for Final.
    dialogos.answer();
    dialogos.answer(ui::MessageResult::No);
    dialogos.answer();
    dialogos.answer(ui::MessageResult::No);
    conVentana(8, [&](F_EXPORTAR_NUEVO& w) {
        EXPECT_EQ(w.cbMatricula->count(), 6);
        elegir(w.cbMatricula, "Inicial 2026");
        clickButton(w, "BtnAceptar");
        elegir(w.cbMatricula, "Final 2026");
        clickButton(w, "BtnAceptar");
        // Answering No must leave the window usable for another try.
        EXPECT_TRUE(w.BtnAceptar->isEnabled());
    });
    // The comparison is exact, including the \r breaks and the note on student movements that only
    // the Final text carries.
    EXPECT_EQ(dialogos.texts(),
              (QStringList{"Tiene 2 alumno/s sin definir promoción, egreso, repitencia o baja \ren el ciclo lectivo "
                           "2025.\rAsigne una condición de finalización al ciclo lectivo según corresponda.",
                           pregunta,
                           "Tiene 3 alumno/s sin definir promoción, egreso, repitencia o baja \ren el ciclo lectivo "
                           "2026.\rAsigne una condición de finalización al ciclo lectivo según corresponda "
                           "(movimiento de alumnos).",
                           pregunta}));
    EXPECT_TRUE(QDir(destino.path()).isEmpty());
}

TEST_F(DialogoExportar, TodosSoloConDosAniosOMas)
{
    conVentana(2, [](F_EXPORTAR_NUEVO& w) {
        EXPECT_EQ(w.L_TITULO->text(), "EXPORTAR A SERVICIO ALIMENTARIO ESCOLAR");
        EXPECT_EQ(w.CbAnioLectivo->count(), 4);
        EXPECT_EQ(w.CbAnioLectivo->itemText(3), "Todos");
        EXPECT_EQ(w.MSFGListaTarea->rowCount(), 6);
    });
    baseDatos().execute("DELETE FROM ALUMNO_SAE WHERE IDINSCRIPCION <> 1");
    conVentana(2, [](F_EXPORTAR_NUEVO& w) { EXPECT_EQ(w.CbAnioLectivo->count(), 1); });
}

// A table step that fails: its row says "Error", one box titled "Iniciar" explains it, nothing
// is compressed or copied, and the destination and the working database stay as they were.
TEST_F(DialogoExportar, UnPasoQueFallaNoDejaNadaAMedias)
{
    // An earlier export is planted under the very name the new one would take, so an overwrite or
    // a deletion would be noticed.
    QFile viejo(destino.path() + '/' + kZipPeriodico);
    ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
    viejo.write("archivo anterior");
    viejo.close();
    // Returns an empty array when the file can't be opened. The later check that `antes` is not
    // empty keeps two failed reads from passing as equal.
    const auto bytesBase = [this] {
        QFile f(programa.rutaBase());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    QByteArray antes;

    // In order: the warning about pending conditions, Yes to go on, and the box that explains the
    // failure.
    dialogos.answer();
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer();
    conVentana(8, [&](F_EXPORTAR_NUEVO& w) {
        // Once task 11 is done, the sections table is gone for task 12 (inside the export's
        // transaction, so its rollback brings it back).
        QObject::connect(w.MSFGListaTarea, &QTableWidget::itemChanged, [&](QTableWidgetItem* celda) {
            // Rows count from 0 and column 2 holds the state, so this is the moment task 1 starts.
            // The snapshot is taken here, not before the click.
            if (celda->row() == 0 && celda->column() == 2 && celda->text() == "Exportando")
                antes = bytesBase();  // the checks before the export rebuild their own work table
            // The slot runs directly inside the change of the cell, so the table is already
            // renamed when the export moves on to task 12.
            if (celda->row() == 10 && celda->column() == 2 && celda->text() == "Hecho")
                baseDatos().execute("ALTER TABLE SECCIONES RENAME TO SECCIONES_FUERA");
        });
        elegir(w.cbMatricula, "Final 2026");
        clickButton(w, "BtnAceptar");
        EXPECT_EQ(w.MSFGListaTarea->item(10, 2)->text(), "Hecho");
        EXPECT_EQ(w.MSFGListaTarea->item(11, 2)->text(), "Error");
        // Rows 29 and 30 are the last steps; a blank state shows they were never started after the
        // error in row 11.
        EXPECT_EQ(w.MSFGListaTarea->item(29, 2)->text(), "");
        EXPECT_EQ(w.MSFGListaTarea->item(30, 2)->text(), "");
        EXPECT_EQ(w.MSFGListaTarea->item(30, 0)->text(), "Copiando Exportación a destino");
    });
    // Fatal on purpose: the lines below index the third box.
    ASSERT_EQ(dialogos.boxes().size(), 3);
    EXPECT_EQ(dialogos.boxes()[2].title, "Iniciar");
    // The text must start with an error number, a colon and a space, and name the table that could
    // not be read.
    EXPECT_TRUE(dialogos.boxes()[2].text.contains(QRegularExpression("^\\d+: .*SECCIONES")))
        << dialogos.boxes()[2].text.toStdString();
    EXPECT_TRUE(existeTabla("SECCIONES"));
    // Hidden files are listed too, so a leftover temporary file would also fail the check.
    EXPECT_EQ(QDir(destino.path()).entryList(QDir::Files | QDir::Hidden), QStringList{kZipPeriodico});
    ASSERT_TRUE(viejo.open(QIODevice::ReadOnly));
    EXPECT_EQ(viejo.readAll(), "archivo anterior");
    // The export's working folder must be gone as well, not only the destination left untouched.
    EXPECT_FALSE(QFileInfo::exists(Exportador::carpetaExportacion()));
    EXPECT_FALSE(antes.isEmpty());
    EXPECT_EQ(bytesBase(), antes);
}

// The backup's window says what it does not keep; the other kinds' windows say nothing of it.
TEST_F(DialogoExportar, ElResguardoDiceLoQueNoGuarda)
{
    for (const int tipo : {7, 8, 2})
        conVentana(tipo, [tipo](F_EXPORTAR_NUEVO& w) {
            // isVisibleTo asks whether the label would show within its window, so the answer
            // doesn't depend on the window itself being on screen.
            EXPECT_EQ(w.lblResguardo->isVisibleTo(&w), tipo == 7) << tipo;
            if (tipo == 7) {
                EXPECT_EQ(w.lblResguardo->text(), kAvisoResguardo);
                comprobarTeclado(w, "btnCarpeta");
            }
        });
}

TEST_F(DialogoExportar, ElTecladoRecorreLaVentana)
{
    conVentana(5, [](F_EXPORTAR_NUEVO& w) { comprobarTeclado(w, "CbAnioLectivo"); });
    conVentana(8, [](F_EXPORTAR_NUEVO& w) { comprobarTeclado(w, "cbMatricula"); });
    // Meant for the box raised further down by btnEliminar, which is clicked with no section in
    // the list to delete.
    dialogos.answer();
    conVentana(9, [this](F_EXPORTAR_NUEVO& w) {
        elegir(w.CbAnioLectivo, "2026");
        w.optExportarBS[1]->click();
        // Registered before btnSeccionesBS is clicked; the year and the second option are set
        // beforehand so that the section dialog can open.
        dialogos.driveModal([](QDialog& d) {
            comprobarTeclado(d, "btnBuscar");
            clickButton(d, "btnEliminar");
            return int(QDialog::Rejected);
        });
        clickButton(w, "btnSeccionesBS");
    });
    EXPECT_EQ(dialogos.texts(), QStringList{"Debe seleccionar la sección a eliminar."});
}

}  // namespace
