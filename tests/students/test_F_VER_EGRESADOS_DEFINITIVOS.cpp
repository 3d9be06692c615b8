/*
 * Checks the list of definitive graduates: the headings its grid shows, and what removing a
 * graduation does to the database. Both tests write the student's states directly, queue a handler
 * and then open the dialog, which stays modal while the handler runs. The removal test afterwards
 * reads the tables with plain SQL, so it does not depend on what the grid displays.
 */
#include "EscuelaConAlumnos.h"

#include "abridores/AbridoresAlumnos.h"
#include "core/ModuleMensajes.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "data/TitulosCampos.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/SqlModels.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QDialog>
#include <QPushButton>

namespace {

using EgresadosDefinitivos = EscuelaConAlumnos;

// Turns each record into one string with its values separated by a space. A NULL becomes empty
// text but keeps its separator, so state 53 without an end date reads "53 ". No records give an
// empty list, which differs from a list holding one empty string.
QStringList filas(const QString& sql)
{
    QStringList resultado;
    for (db::Recordset rs = baseDatos().openRecordset(sql); !rs.eof(); rs.moveNext()) {
        QStringList valores;
        for (int i = 0; i < rs.fieldCount(); ++i)
            valores << rs.value(i).toString();
        resultado << valores.join(" ");
    }
    return resultado;
}

}  // namespace

// Every column the list shows has a Spanish heading, none a field's name.
TEST_F(EgresadosDefinitivos, TheColumnsHaveSpanishHeadings)
{
    registrarTitulosCampos();
    baseDatos().execute("UPDATE INSCRIPCIONES SET FECHA_HASTA = '2024-12-01' WHERE ID_INSCRIPCION = 1");
    baseDatos().execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE, "
                        "FECHA_ESTADO_HASTA, COMENT_ESTADO) VALUES (1, 4, '2024-12-20', NULL, 'FIN')");
    QStringList titulos;
    dialogos.driveModal([&](QDialog& d) {
        auto& grilla = findByName<ui::DataGrid>(d, "DBG_EGRESADOS");
        // Hidden columns are skipped, as the user never sees their headings.
        for (int i = 0; i < grilla.model()->columnCount(); ++i)
            if (!grilla.isColumnHidden(i))
                titulos << grilla.model()->headerData(i, Qt::Horizontal).toString();
        return 0;
    });
    abridoresAlumnos().F_VER_EGRESADOS_DEFINITIVOS.mostrar();
    // The captions are cleared before the checks so that they do not carry over to later tests;
    // the headings were already copied as text.
    ui::setFieldCaptions({});
    // Without this check an empty grid header would let the loop below pass without testing
    // anything.
    EXPECT_FALSE(titulos.isEmpty());
    // An underscore or text entirely in capitals marks a raw field name: "APELLIDOS" would fail by
    // the second condition, while "Condición desde" passes both.
    for (const QString& t : titulos)
        EXPECT_FALSE(t.contains('_') || t == t.toUpper()) << t.toStdString();
    EXPECT_TRUE(titulos.contains("Condición desde")) << titulos.join(", ").toStdString();
}

TEST_F(EgresadosDefinitivos, RemovingTheGraduationDropsStates1And4AndReopensTheInscription)
{
    // D'ANGELO graduated with a pending area (1) and then passed it (4).
    baseDatos().execute("UPDATE INSCRIPCIONES SET FECHA_HASTA = '2024-12-01' WHERE ID_INSCRIPCION = 1");
    // The three states follow one another without gaps: 53 ends on the day 1 begins, 1 ends on the
    // day 4 begins, and only 4 is open.
    baseDatos().execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE, "
                        "FECHA_ESTADO_HASTA) VALUES (1, 53, '2024-03-01', '2024-12-01'), "
                        "(1, 1, '2024-12-01', '2024-12-20'), (1, 4, '2024-12-20', NULL)");
    baseDatos().execute("INSERT INTO ESTADO_COMPENSACION (ID_INSCRIPCION, ID_ESTADO, ID_AREA_EGB, FECHA_DESDE, "
                        "FECHA_HASTA) VALUES (1, 1, 3, '2024-12-01', '2024-12-20')");
    // No belongs to the first click on the removal button; Yes and Ok both belong to the second,
    // for the question and the closing message.
    dialogos.answer(ui::MessageResult::No);
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer(ui::MessageResult::Ok);
    dialogos.driveModal([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), tituloPrograma());
        comprobarTeclado(d, "DBG_EGRESADOS");
        // This reference is used again after the removal, so the dialog must refresh the same
        // model rather than put a new one in the grid.
        auto& modelo = *findByName<ui::DataGrid>(d, "DBG_EGRESADOS").queryModel();
        EXPECT_EQ(modelo.rowCount(), 1);
        EXPECT_EQ(modelo.value(0, "APELLIDOS").toString(), "D'ANGELO");
        clickButton(d, "BTN_ELIMINAR_EGRESO");  // answered No
        clickButton(d, "BTN_ELIMINAR_EGRESO");
        EXPECT_EQ(modelo.rowCount(), 0);
        EXPECT_FALSE(findByName<QPushButton>(d, "BTN_ELIMINAR_EGRESO").isEnabled());
        clickButton(d, "BTN_CANCELAR");
        return 0;
    });
    abridoresAlumnos().F_VER_EGRESADOS_DEFINITIVOS.mostrar();
    const QString pregunta = "¿Desea eliminar la condición de egresado del alumno seleccionado y devolverlo a su "
                             "Sección de origen?";
    // The question appears twice but the closing message once, so the declined attempt ended
    // without reporting an operation.
    EXPECT_EQ(dialogos.texts(), (QStringList{pregunta, pregunta, kOperacionRealizada}));
    // One row is left, meaning states 1 and 4 are gone and 53 has lost its end date and is open
    // again.
    EXPECT_EQ(filas("SELECT ID_ESTADO, FECHA_ESTADO_HASTA FROM ESTADO_INSCRIPCION WHERE ID_INSCRIPCION = 1"),
              QStringList{"53 "});
    EXPECT_EQ(filas("SELECT COUNT(*) FROM ESTADO_COMPENSACION WHERE ID_INSCRIPCION = 1"), QStringList{"0"});
    // The single empty string shows that the inscription still exists and its end date is NULL.
    EXPECT_EQ(filas("SELECT FECHA_HASTA FROM INSCRIPCIONES WHERE ID_INSCRIPCION = 1"), QStringList{""});
}
