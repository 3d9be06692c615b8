/*
 * Drives the import window from the commands that open it, and checks how it presents itself, how
 * a file is chosen and what happens on import. The exchange files are made from the test school's
 * own database, some relabelled with another kind and version, and are then imported back into
 * that same school. A window opens with a generic task list; once the version of the file is
 * recognised, its mode, caption and tasks change, so the tests check them both before and after
 * accepting. Hand-overs add a date step in between.
 */
#include "ArchivoIntercambio.h"
#include "EscuelaExportable.h"

#include "abridores/AbridoresIntercambio.h"
#include "core/ValidacionesPersona.h"
#include "data/Mdb.h"
#include "exchange/F_IMPORTAR_NUEVO.h"
#include "exchange/importacion/ComprobacionArchivo.h"
#include "platform/ui/MaskedDateEdit.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>

namespace {

using Importaciones = decltype(AbridoresIntercambio::F_IMPORTAR_NUEVO);

// Also counted over a whole test, to show that a refused file never reported success.
const QString kExito = QStringLiteral("Importación realizada con éxito.");

// Fixture that opens the window by one of its commands, chooses files through the chooser and
// reads the task table by task number.
class DialogoImportar : public EscuelaExportable {
protected:
    // Opens the window through the main window's command and drives it with `usar`.
    void conVentana(Abridor<void()> Importaciones::*entrada, const std::function<void(F_IMPORTAR_NUEVO&)>& usar)
    {
        // The driver is registered first because the command called below opens the window.
        // `entrada` is a pointer to member, so one helper serves all four commands.
        dialogos.driveModal([&](QDialog& d) {
            usar(static_cast<F_IMPORTAR_NUEVO&>(d));
            return int(QDialog::Rejected);
        });
        (abridoresIntercambio().F_IMPORTAR_NUEVO.*entrada)();
    }
    // Queues the path and then clicks, since the click is what asks for it. An import still needs
    // its own click on BtnAceptar.
    void elegirArchivo(F_IMPORTAR_NUEVO& w, const QString& ruta)
    {
        dialogos.answerPath(ruta);
        clickButton(w, "btnArchivo");
    }
    static QStringList tareas(const F_IMPORTAR_NUEVO& w)
    {
        QStringList filas;
        for (int fila = 0; fila < w.MSFGListaTarea->rowCount(); ++fila)
            filas << w.MSFGListaTarea->item(fila, 0)->text();
        return filas;
    }
    // Tasks are numbered from 1 and rows from 0, so task 3 is read from row 2. The task must
    // exist, because the cell is used without a null check.
    static QString estado(const F_IMPORTAR_NUEVO& w, int tarea)
    {
        return w.MSFGListaTarea->item(tarea - 1, 2)->text();
    }
    // Same numbering as estado, but column 1, which holds the number of records handled.
    static QString cantidad(const F_IMPORTAR_NUEVO& w, int tarea)
    {
        return w.MSFGListaTarea->item(tarea - 1, 1)->text();
    }
    // The school's periodic file with another kind and version.
    QString deVersion(int tipo, const QString& version)
    {
        // The export is relabelled in place, so the path returned is that of the altered file and
        // its data stay those of the current school.
        const QString mdb = archivos.exportarBase(8);
        ArchivoIntercambio::cambiarTipo(mdb, tipo, version);
        return mdb;
    }

    // Base class members are built before this one, so destino already has its path here.
    ArchivoIntercambio archivos{destino.path()};
};

// Each command opens the window with its caption, title and tasks.
TEST_F(DialogoImportar, CadaEntradaTieneSusTareas)
{
    struct Caso {
        Abridor<void()> Importaciones::*entrada;
        QString caption;
        QString titulo;
        int filas;
        // Left empty for the command that starts with only three tasks and so has no fourth row to
        // compare.
        QString cuarta;
        QString ultima;
    };
    // The command for earlier versions lists only the three common steps, as the rest depends on
    // the version found in the file; the others know their tasks from the start.
    const Caso casos[] = {
        {&Importaciones::AbrirImportarVT, "Importar Vantora.", "IMPORTAR DATOS EXPORTADOS CON ESTA VERSIÓN", 26,
         "Información Sección", "Información Educación Ambiental"},
        {&Importaciones::AbrirImportarVTAnterior, "Importar Vantora versión anterior.",
         "IMPORTAR DATOS EXPORTADOS CON VERSIONES ANTERIORES", 3, {}, "Verificando Exportación"},
        {&Importaciones::AbrirImportar3Ciclo, "Importar Vantora.", "Importar 3er. Ciclo de EGB - Vantora.", 12,
         "Información Sección",
         "Información de Inscripción"},
        {&Importaciones::AbrirImportarBS, "Importar Vantora.", "Importar Secundaria Básica - Vantora.", 12,
         "Información Sección",
         "Información de Inscripción"},
    };
    for (const Caso& caso : casos) {
        // Names the failing case in the output, since all four share the same assertions.
        SCOPED_TRACE(caso.titulo.toStdString());
        conVentana(caso.entrada, [&](F_IMPORTAR_NUEVO& w) {
            EXPECT_EQ(w.windowTitle(), caso.caption);
            EXPECT_EQ(w.L_TITULO->text(), caso.titulo);
            const QStringList filas = tareas(w);
            // Leaves only this lambda on failure, which is enough to protect the at(3) and
            // constLast() calls below.
            ASSERT_EQ(filas.size(), caso.filas);
            EXPECT_EQ(filas.mid(0, 3),
                      QStringList({"Copiando Exportación", "Descomprimiendo Exportación", "Verificando Exportación"}));
            if (!caso.cuarta.isEmpty()) {
                EXPECT_EQ(filas.at(3), caso.cuarta);
            }
            EXPECT_EQ(filas.constLast(), caso.ultima);
            EXPECT_FALSE(w.BtnAceptar->isEnabled()) << "no file chosen yet";
            EXPECT_FALSE(w.frm3Ciclo->isVisible());
            comprobarTeclado(w, "CbTipoArchivo");
        });
    }
    // One window per case: no command may open a second one or none.
    EXPECT_EQ(dialogos.modals().size(), 4);
}

// The file is chosen through the chooser, whose filter follows the file type; another type
// forgets the file chosen.
TEST_F(DialogoImportar, ElArchivoSeEligeSegunSuTipo)
{
    conVentana(&Importaciones::AbrirImportarVT, [&](F_IMPORTAR_NUEVO& w) {
        // The test never writes this file; choosing it only splits the path into folder and name
        // and enables the button.
        elegirArchivo(w, destino.path() + "/V50_1002PP0015_20260305.ZIP");
        EXPECT_EQ(w.Dir->text(), destino.path());
        EXPECT_EQ(w.File->text(), "V50_1002PP0015_20260305.ZIP");
        EXPECT_TRUE(w.BtnAceptar->isEnabled());
        // Index 1 is the uncompressed type, so a ZIP chosen earlier no longer fits and the button
        // must go back to disabled.
        w.CbTipoArchivo->setCurrentIndex(1);
        EXPECT_TRUE(w.File->text().isEmpty());
        EXPECT_FALSE(w.BtnAceptar->isEnabled());
        // An empty path stands for a chooser that was cancelled.
        dialogos.answerPath({});
        clickButton(w, "btnArchivo");
        EXPECT_FALSE(w.BtnAceptar->isEnabled()) << "a cancelled chooser chooses nothing";
    });
    ASSERT_EQ(dialogos.choosers().size(), 2);
    EXPECT_EQ(dialogos.choosers().at(0).filter, "Exportación Comprimida (*.ZIP *.zip)");
    EXPECT_EQ(dialogos.choosers().at(1).filter, "Exportación Sin Comprimir (*.MDB *.mdb)");
    // Changing the type forgets the file name but not the folder: the second chooser opens where
    // the first file was picked.
    EXPECT_EQ(dialogos.choosers().at(1).start, destino.path());
}

// Opened for an earlier version, the window takes the caption, title and tasks of the version
// recognised before it imports the file; a file of this version stays unrecognised and is
// refused.
TEST_F(DialogoImportar, LaVersionReconocidaCambiaLaVentana)
{
    const QString v41 = deVersion(6, "41");
    const QString actual = archivos.exportar(8);
    // Done after both files are exported, so they still carry the tutor while the database has
    // none. Any tutor found after the import must therefore come from the file.
    baseDatos().execute("DELETE FROM TUTOR_ALUMNO; DELETE FROM TUTOR");
    conVentana(&Importaciones::AbrirImportarVTAnterior, [&](F_IMPORTAR_NUEVO& w) {
        // Selects the uncompressed type to match the database file that deVersion returns.
        w.CbTipoArchivo->setCurrentIndex(1);
        elegirArchivo(w, v41);
        // Queued before the click, because the closing message appears while the click is still
        // being handled.
        dialogos.answer();
        clickButton(w, "BtnAceptar");
        // Mode 4 goes with version 4.1 here; a version 4.0 file gives mode 1 in the hand-over test
        // below.
        EXPECT_EQ(w.modo(), 4);
        EXPECT_EQ(w.windowTitle(), "Importar Vantora versión 4.1.");
        EXPECT_EQ(w.L_TITULO->text(), "IMPORTAR DATOS EXPORTADOS CON VERSIÓN 4.1");
        // One row per step the merge runs, each done with its count: a primary school has no
        // special-education step.
        const QStringList filas = tareas(w);
        // The window opened with 3 tasks and must now show 23. The check is fatal because the
        // lines below index the list directly.
        ASSERT_EQ(filas.size(), 23);
        EXPECT_EQ(filas.at(3), "Información Equipamiento informático");
        EXPECT_EQ(filas.at(11), "Información Ficha de Salud");
        EXPECT_EQ(filas.at(14), "Información relación Alumnos y Tutores");
        EXPECT_EQ(filas.at(19), "Información Estado de compensación");
        EXPECT_EQ(filas.at(20), "Información Biblioteca");
        EXPECT_EQ(dialogos.texts().constLast(), kExito);
        for (int tarea = 1; tarea <= 23; ++tarea)
            EXPECT_EQ(estado(w, tarea), "Hecho") << filas.at(tarea - 1).toStdString();
        // Tasks 14 and 15 are rows 13 and 14, the latter being the link between students and
        // tutors checked above.
        EXPECT_EQ(cantidad(w, 14), "1") << "the tutor";
        EXPECT_EQ(cantidad(w, 15), "1") << "his link";
        EXPECT_EQ(valores(baseDatos(), "TUTOR", "NRO_DOC"), QStringList{"20000001"}) << "the file's rows come";
        EXPECT_TRUE(w.BtnAceptar->isEnabled());
        EXPECT_TRUE(w.BtnCancelar->isEnabled());
    });
    conVentana(&Importaciones::AbrirImportarVTAnterior, [&](F_IMPORTAR_NUEVO& w) {
        elegirArchivo(w, actual);
        dialogos.answer();
        clickButton(w, "BtnAceptar");
        // Mode 0 means no version was recognised, and the failure shows on task 3, the
        // verification step, before any data step.
        EXPECT_EQ(w.modo(), 0);
        EXPECT_EQ(dialogos.texts().constLast(), errorImportacion(kErrorFormato).description());
        EXPECT_EQ(estado(w, 3), "Error");
    });
    // Exactly one success over both windows: the 4.1 file, not the refused one.
    EXPECT_EQ(dialogos.texts().count(kExito), 1);
}

// A hand-over asks the inscription date of the working year first; its "Cerrar" closes the
// whole window.
TEST_F(DialogoImportar, UnPasePideLaFechaDeInscripcion)
{
    const QString v40 = deVersion(1, "40");
    conVentana(&Importaciones::AbrirImportar3Ciclo, [&](F_IMPORTAR_NUEVO& w) {
        w.CbTipoArchivo->setCurrentIndex(1);
        elegirArchivo(w, v40);
        // No answer is queued because this click must not raise a box; it only brings up the date
        // frame.
        clickButton(w, "BtnAceptar");
        EXPECT_TRUE(w.frm3Ciclo->isVisible());
        EXPECT_EQ(w.txtAnio->text(), "2026");
        // While the date is being asked, the main button and Frame1 are disabled, so the import
        // can't be started around the frame.
        EXPECT_FALSE(w.BtnAceptar->isEnabled());
        EXPECT_FALSE(w.Frame1->isEnabled());
        comprobarTeclado(w, "MSKED_F_INSC");

        // 30 February 2026 doesn't exist, 0503 leaves the year unfilled, and 5 March 2025 is a
        // real date but falls outside the working year 2026.
        const std::pair<const char*, QString> fechas[] = {
            {"30022026", kFechaInscripcionInvalida},
            {"0503", kFechaInscripcionInvalida},
            {"05032025", kInscripcionFueraDelAnio},
        };
        for (const auto& [tecleo, mensaje] : fechas) {
            // Cleared first so that digits of the previous attempt don't mix with the new ones in
            // the mask.
            w.MSKED_F_INSC->clear();
            QTest::keyClicks(w.MSKED_F_INSC, tecleo);
            dialogos.answer();
            clickButton(w, "btnAceptarAnio");
            EXPECT_EQ(dialogos.texts().constLast(), mensaje) << tecleo;
            // A refused date keeps the frame open for another try, which is what lets the loop
            // reuse the same window.
            EXPECT_TRUE(w.frm3Ciclo->isVisible());
        }
        // A 4.0 file is imported as one, with the date typed.
        w.MSKED_F_INSC->clear();
        // 5 March 2026 lies within the working year shown in txtAnio, so this time the import
        // runs.
        QTest::keyClicks(w.MSKED_F_INSC, "05032026");
        dialogos.answer();
        clickButton(w, "btnAceptarAnio");
        EXPECT_FALSE(w.frm3Ciclo->isVisible());
        EXPECT_EQ(w.modo(), 1);
        EXPECT_EQ(w.windowTitle(), "Importar Vantora versión 4.0.");
        // The 12 tasks of the hand-over command give way to the 20 of a version 4.0 file, and the
        // last one must be done.
        EXPECT_EQ(tareas(w).size(), 20);
        EXPECT_EQ(dialogos.texts().constLast(), kExito);
        EXPECT_EQ(estado(w, 20), "Hecho");
    });
    conVentana(&Importaciones::AbrirImportarBS, [&](F_IMPORTAR_NUEVO& w) {
        // The file type is left at its default because the file is never imported: the window is
        // closed from the date frame.
        elegirArchivo(w, v40);
        clickButton(w, "BtnAceptar");
        // Fatal, so the frame's button is not clicked unless the frame is really showing.
        ASSERT_TRUE(w.frm3Ciclo->isVisible());
        clickButton(w, "btnCancelarAnio");
        EXPECT_FALSE(w.isVisible()) << "the frame's Cerrar closes the window";
        // Checked inside the lambda, before the driver returns its own Rejected, so the result
        // comes from the window.
        EXPECT_EQ(w.result(), int(QDialog::Rejected));
    });
}

}  // namespace
