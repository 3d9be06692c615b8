/*
 * Drives two windows that write ALUMNO_SAE: one gives or removes the meal service of a single
 * inscription, the other loads one service onto the selected students of a section. Tests act
 * through the grids, lists and buttons, then compare the whole table through servicios(). Replies
 * to message boxes are queued with dialogos.answer in the order the boxes will appear, so adding
 * or removing a step that shows a box shifts the replies after it. The recorded texts and windows
 * accumulate through a test, across several openings.
 */
#include "EscuelaConAlumnos.h"

#include "abridores/AbridoresAlumnos.h"
#include "core/ModuleMensajes.h"
#include "data/Mdb.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/SqlModels.h"
#include "students/TextosAlumno.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QComboBox>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

using ServicioAlimentario = EscuelaConAlumnos;
using ui::MessageResult;

// "inscription:code" of every ALUMNO_SAE row, in order.
QStringList servicios()
{
    // The ORDER BY makes the result independent of the order of insertion. A second service for
    // one student would show as an extra entry, such as "1:1" and "1:2".
    QStringList filas;
    db::Recordset r = baseDatos().openRecordset("SELECT IDINSCRIPCION, CODIGO FROM ALUMNO_SAE "
                                                "ORDER BY IDINSCRIPCION, CODIGO");
    for (; !r.eof(); r.moveNext())
        filas << r.value(0).toString() + ":" + r.value(1).toString();
    return filas;
}

ui::DataGrid& grilla(QWidget& d, const char* nombre)
{
    return findByName<ui::DataGrid>(d, nombre);
}

int filaDeCodigo(ui::DataGrid& g, int codigo)
{
    for (int fila = 0; fila < g.model()->rowCount(); ++fila)
        if (g.queryModel()->value(fila, "CODIGO").toInt() == codigo)
            return fila;
    // No such code. A test relies on this to prove that a service is not offered, so check it
    // before using the result as a row.
    return -1;
}

QStringList columna(ui::DataGrid& g, const char* campo)
{
    // Loads the remaining rows first; otherwise rowCount could cover only those fetched so far and
    // the list would come out short.
    g.queryModel()->fetchAll();
    QStringList valores;
    for (int fila = 0; fila < g.model()->rowCount(); ++fila)
        valores << g.queryModel()->value(fila, campo).toString();
    return valores;
}

}  // namespace

// Code 2 is given, code 1 is refused while 2 stands, 2 is removed after a Yes, and then 1 is
// accepted. The table is read after the first two steps and again at the end, so the window's list
// and the stored rows are both checked.
TEST_F(ServicioAlimentario, OneStudentGetsAtMostOneCurrentService)
{
    dialogos.answer();                          // second service refused
    dialogos.answer(MessageResult::Yes);        // remove it
    dialogos.driveModal([&](QDialog& d) {
        EXPECT_EQ(findByName<QLabel>(d, "LbAlumno").text(), "D'ANGELO, MARÍA");
        EXPECT_EQ(findByName<QLabel>(d, "L_TITULO").text(), "DATOS DEL SERVICIO ALIMENTARIO ESCOLAR");
        auto& sae = grilla(d, "DBGSae");
        EXPECT_EQ(filaDeCodigo(sae, 7), -1) << "a service no longer current is not offered";
        EXPECT_EQ(sae.model()->rowCount(), 6);
        // The arrows stand between the two lists and come between them on Tab.
        comprobarTeclado(d, "DBGSae", {"DBGSae", "btnAgregar", "btnEliminar", "DBLAlumnoSAE", "btnCerrar", "BTN_AYUDA"});
        auto& lista = findByName<QListWidget>(d, "DBLAlumnoSAE");
        sae.setCurrentRow(filaDeCodigo(sae, 2));
        clickButton(d, "btnAgregar");
        EXPECT_EQ(servicios(), QStringList{"1:2"}) << dialogos.texts().join("|").toStdString();
        EXPECT_EQ(lista.count(), 1);
        // EXPECT_EQ does not stop the callback, and item(0) of an empty list is null.
        if (lista.count() != 1)
            return 0;
        EXPECT_EQ(lista.item(0)->text(), "COPA DE LECHE SIMPLE");
        sae.setCurrentRow(filaDeCodigo(sae, 1));
        clickButton(d, "btnAgregar");
        EXPECT_EQ(servicios(), QStringList{"1:2"});
        clickButton(d, "btnEliminar");
        EXPECT_EQ(lista.count(), 0);
        // The grid is still on code 1 from the refused attempt, so the same click now gives that
        // service without choosing it again.
        clickButton(d, "btnAgregar");
        EXPECT_EQ(lista.item(0)->text(), "COMEDOR SIMPLE");
        clickButton(d, "btnCerrar");
        return 0;
    });
    abridoresAlumnos().F_ALUMNO_SAE.abrir(1);
    EXPECT_EQ(servicios(), QStringList{"1:1"});
    EXPECT_EQ(dialogos.texts(), (QStringList{"Un alumno no puede obtener más de un servicio",
                                             "¿Desea eliminar el servicio COPA DE LECHE SIMPLE?"}));
}

// The offered services read in words: captioned columns and the modality's name, not its number.
TEST_F(ServicioAlimentario, TheServicesGridShowsCaptionsAndModalityNames)
{
    dialogos.driveModal([&](QDialog& d) {
        auto& sae = grilla(d, "DBGSae");
        QStringList titulos;
        // Hidden columns are left out, since the captions under test are those the user sees.
        for (int c = 0; c < sae.model()->columnCount(); ++c)
            if (!sae.isColumnHidden(c))
                titulos << sae.model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(titulos, (QStringList{"Código", "Descripción", "Modalidad"}));
        QStringList filas;
        // Columns 0 and 2 are the code and the modality. data() gives the displayed text, so "1
        // Comedor" shows the name standing where the number would be.
        for (int fila = 0; fila < sae.model()->rowCount(); ++fila)
            filas << sae.model()->index(fila, 0).data().toString() + " " + sae.model()->index(fila, 2).data().toString();
        EXPECT_EQ(filas, (QStringList{"1 Comedor", "2 Copa de leche", "3 Copa de leche reforzada", "4 Comedor",
                                      "5 Copa de leche", "6 Copa de leche reforzada"}));
        // The service given is still the row's code.
        sae.setCurrentRow(filaDeCodigo(sae, 6));
        // Codes 3 and 6 have the same modality name, so "1:6" at the end proves that the row's
        // code is stored, not something derived from the modality.
        clickButton(d, "btnAgregar");
        clickButton(d, "btnCerrar");
        return 0;
    });
    abridoresAlumnos().F_ALUMNO_SAE.abrir(1);
    EXPECT_EQ(servicios(), QStringList{"1:6"});
}

TEST_F(ServicioAlimentario, AStudentKeepsAServiceNoLongerCurrentUntilRemoved)
{
    // Written straight to the table because the window does not offer code 7.
    baseDatos().execute("INSERT INTO ALUMNO_SAE (CODIGO, IDINSCRIPCION) VALUES (7, 2)");
    dialogos.answer(MessageResult::No);
    dialogos.driveModal([&](QDialog& d) {
        auto& lista = findByName<QListWidget>(d, "DBLAlumnoSAE");
        EXPECT_EQ(lista.item(0)->text(), "REFRIGERIO (SERVICIO ANTERIOR)");
        clickButton(d, "btnEliminar");
        return 0;
    });
    abridoresAlumnos().F_ALUMNO_SAE.abrir(2);
    // The question was answered No, so the row must still be there.
    EXPECT_EQ(servicios(), QStringList{"2:7"});
}

TEST_F(ServicioAlimentario, AnUnknownInscriptionShowsNoWindow)
{
    // The reply is for the message that the student was not found; no callback is registered,
    // because no window may open.
    dialogos.answer();
    abridoresAlumnos().F_ALUMNO_SAE.abrir(999);
    EXPECT_EQ(dialogos.texts(), QStringList{kAlumnoNoEncontrado});
    EXPECT_TRUE(dialogos.modals().isEmpty());
}

// The menu command picks the student through the search, then opens his services.
TEST_F(ServicioAlimentario, TheSearchLeadsToTheStudentsServices)
{
    // Replaces the search window with a fixed choice, so only the handover of inscription 3 to the
    // services window is tested.
    abridoresAlumnos().F_BUSCAR_ALUMNOS.abrirCargarSAE = [] { return AlumnoElegido{.idInscripcion = 3}; };
    dialogos.driveModal([](QDialog& d) {
        EXPECT_EQ(findByName<QLabel>(d, "LbAlumno").text(), "ROMERO, LUIS");
        return 0;
    });
    abridoresAlumnos().F_ALUMNO_SAE.abrirBuscar();
    EXPECT_EQ(dialogos.modals(), QStringList{"F_ALUMNO_SAE"});

    abridoresAlumnos().F_BUSCAR_ALUMNOS.abrirCargarSAE = [] { return std::optional<AlumnoElegido>(); };
    abridoresAlumnos().F_ALUMNO_SAE.abrirBuscar();
    // The list still holds the entry from the first opening; an unchanged list means that the
    // second call opened nothing.
    EXPECT_EQ(dialogos.modals(), QStringList{"F_ALUMNO_SAE"}) << "no student chosen, no window";
}

// Selected rows plus the current one each end with exactly the chosen service; the others keep theirs.
TEST_F(ServicioAlimentario, TheSectionLoadLeavesOneServicePerSelectedStudent)
{
    // ROMERO starts with 4, PEÑA with 5 and D'ANGELO with none, so one load has to replace a
    // service, add one and leave one alone.
    baseDatos().execute("INSERT INTO ALUMNO_SAE (CODIGO, IDINSCRIPCION) VALUES (4, 3), (5, 2)");
    dialogos.answer(MessageResult::Yes);
    dialogos.answer();
    dialogos.driveModal([&](QDialog& d) {
        auto& g = grilla(d, "DBG_alumnos");
        // The row numbers used below depend on this order: 1 is ROMERO and 2 is D'ANGELO.
        EXPECT_EQ(columna(g, "APELLIDOS"), (QStringList{"PEÑA", "ROMERO", "D'ANGELO"}));
        EXPECT_EQ(findByName<QLabel>(d, "L_cant_acargar").text(), "3");
        EXPECT_TRUE(findByName<QLabel>(d, "L_DESC_SECCION").text().contains("A"));
        QStringList visibles;
        for (int c = 0; c < g.model()->columnCount(); ++c)
            if (!g.isColumnHidden(c))
                visibles << g.model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(visibles, (QStringList{"SEXO", "APELLIDOS", "NOMBRES", "PRESTACION SAE"}));
        comprobarTeclado(d, "dbcSae");
        auto& combo = findByName<QComboBox>(d, "dbcSae");
        EXPECT_EQ(combo.count(), 6);
        // Chooses by the code bound to the entry, not by its position in the combo.
        ui::setComboBoundValue(&combo, 6);
        // ROMERO selected, D'ANGELO current.
        g.setCurrentRow(2);
        // Selecting through the selection model leaves the current row where it is, so ROMERO is
        // selected while D'ANGELO stays current.
        g.selectionModel()->select(g.model()->index(1, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
        clickButton(d, "BTN_agregar");
        EXPECT_EQ(columna(g, "DESCRIPCION"),
                  (QStringList{"COPA DE LECHE DOBLE", "COPA DE LECHE REFORZADA DOBLE", "COPA DE LECHE REFORZADA DOBLE"}));
        return 0;
    });
    abridoresAlumnos().F_SAE_Alumnos.abrir(1, -1);
    // ROMERO's 4 has become 6, D'ANGELO has gained 6, and PEÑA, neither selected nor current,
    // keeps 5.
    EXPECT_EQ(servicios(), (QStringList{"1:6", "2:5", "3:6"}));
    EXPECT_EQ(dialogos.texts(),
              (QStringList{"¿Esta seguro de cargar este servicio a los alumnos?", kOperacionRealizada}));
}

// Section 2 is used for the two checks made before loading, and section 1 for a declined load and
// one that fails for a single student.
TEST_F(ServicioAlimentario, TheSectionLoadChecksFirstAndReportsEachFailure)
{
    // Five replies for the five texts counted at the end: two warnings, a No and a Yes to the
    // confirmation, and the closing report.
    dialogos.answer(2, MessageResult::Ok);
    dialogos.answer(MessageResult::No);
    dialogos.answer(MessageResult::Yes);
    dialogos.answer();
    dialogos.driveModal([&](QDialog& d) {
        clickButton(d, "BTN_agregar");  // no service chosen
        auto& combo = findByName<QComboBox>(d, "dbcSae");
        ui::setComboBoundValue(&combo, 1);
        // With a service now chosen, taking away the current row leaves the missing student as the
        // only obstacle, so the second warning is the one shown.
        grilla(d, "DBG_alumnos").setCurrentRow(-1);
        clickButton(d, "BTN_agregar");  // no student
        EXPECT_EQ(servicios(), QStringList{});
        return 0;
    });
    abridoresAlumnos().F_SAE_Alumnos.abrir(2, -1);
    // A section with students: declined, then a failure of one student reported with the count;
    // he keeps the service he had.
    baseDatos().execute("INSERT INTO ALUMNO_SAE (CODIGO, IDINSCRIPCION) VALUES (5, 2)");
    // Makes the insert fail for inscription 2 alone. In SQLite, ABORT undoes just the failing
    // statement, so a delete of the old service done earlier for that student stays unless the
    // load undoes it itself.
    baseDatos().execute("CREATE TRIGGER falla BEFORE INSERT ON ALUMNO_SAE WHEN NEW.IDINSCRIPCION = 2 "
                        "BEGIN SELECT RAISE(ABORT, 'sin lugar'); END");
    dialogos.driveModal([&](QDialog& d) {
        auto& g = grilla(d, "DBG_alumnos");
        ui::setComboBoundValue(&findByName<QComboBox>(d, "dbcSae"), 1);
        g.selectAll();
        clickButton(d, "BTN_agregar");  // declined
        EXPECT_EQ(servicios(), QStringList{"2:5"});
        clickButton(d, "BTN_agregar");
        return 0;
    });
    abridoresAlumnos().F_SAE_Alumnos.abrir(1, -1);
    // Inscriptions 1 and 3 received code 1 although 2 failed, so one student's failure must not
    // cancel the others.
    EXPECT_EQ(servicios(), (QStringList{"1:1", "2:5", "3:1"}));
    const QStringList textos = dialogos.texts();
    // Stops the test before textos[4] is read from a shorter list.
    ASSERT_EQ(textos.size(), 5);
    EXPECT_EQ(textos.mid(0, 2), (QStringList{"Debe seleccionar el servicio de SAE a cargar",
                                             "Seleccione los alumnos para cargar SAE"}));
    // Three students were selected and one failed, hence 2. Index 4 is the report, because 0 and 1
    // are the warnings and 2 and 3 are the two confirmations.
    EXPECT_TRUE(textos[4].startsWith("Se cargó el servicio a 2 alumno(s). No se pudo cargar a:\nPEÑA, JUAN: "))
        << textos[4].toStdString();
    // The text raised by the trigger must reach the user within the report.
    EXPECT_TRUE(textos[4].contains("sin lugar"));
}
