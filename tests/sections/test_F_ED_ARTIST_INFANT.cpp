/*
 * Drives the group dialog of a school of aesthetic education and checks its messages, the stored
 * groups and the disciplines added from it. The fixture prepares an area with no disciplines and
 * reads the level names that the tests pick in the list. Each test queues its message box answers
 * before opening the dialog, works the widgets inside the lambda, and checks the texts and rows
 * afterwards. Levels 36 and 37 differ in that the second also asks for an area and a discipline,
 * which fused groups leave out.
 */
#include "FormularioDePrueba.h"

#include "core/ModuleMensajes.h"
#include "data/Mdb.h"
#include "platform/db/Recordset.h"
#include "sections/TextosSeccion.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// A school of aesthetic education without groups; area 3709 "TÍTERES" of level 37 has no
// discipline yet.
class FormularioAE : public FormularioDePrueba {
protected:
    void SetUp() override
    {
        iniciar(ClaseEstablecimiento::AE, "1001AE0008");
        // With no discipline under this area, the first one added shows where the numbering
        // starts.
        baseDatos().execute("INSERT INTO COD_MODALIDAD (COD_NIVEL, COD_MODALIDAD, NOM_MODALIDAD) "
                            "VALUES (37, 3709, 'TÍTERES')");
        // The tests choose levels by their visible text, so it is read from the table instead of
        // being repeated here.
        nivel36 = baseDatos().scalar("SELECT DESCRIP FROM COD_NIVEL WHERE CODIGO = 36").toString();
        nivel37 = baseDatos().scalar("SELECT DESCRIP FROM COD_NIVEL WHERE CODIGO = 37").toString();
    }
    // Types a discipline into its emptied list and presses Enter.
    static void teclearDisciplina(QDialog& v, const QString& nombre)
    {
        // Emptied first so that the new keys don't join the text of an earlier attempt.
        findByName<QComboBox>(v, "DBCDisciplina").setEditText(QString());
        teclear(v, "DBCDisciplina", nombre);
        // Enter is what offers to store the discipline; text typed without it stays pending and
        // blocks saving the group.
        pulsar(v, Qt::Key_Return);
    }
    // A single group of level 36, attended at level I in the morning; the place is left to choose.
    void llenarIndependiente(QDialog& v, const QString& nombre) const
    {
        // The level is chosen first, since it decides which other fields the dialog shows.
        elegir(v, "DBCNivel", nivel36);
        elegir(v, "DBCTipoSeccion", "INDEPENDIENTE");
        elegir(v, "DBCNivelCursado", "NIVEL I (4 A 6 AÑOS)");
        elegir(v, "dbcTurno", "MAÑANA");
        escribir(v, "tx_nombre", nombre);
    }
    // Returns the disciplines of an area as code:name:AGREGADA, ordered by code, so last() is the
    // one with the highest code.
    QStringList disciplinas(int area) const
    {
        QStringList filas;
        for (db::Recordset rs = baseDatos().openRecordset(
                 "SELECT COD_TERMINALIDAD, NOM_TERMNALIDAD, AGREGADA FROM COD_TERMINALIDAD WHERE COD_MODALIDAD = ? "
                 "ORDER BY COD_TERMINALIDAD",
                 {area});
             !rs.eof(); rs.moveNext())
            filas << rs.value(0).toString() + ":" + rs.value(1).toString() + ":" + rs.value(2).toString();
        return filas;
    }
    // Descriptions of levels 36 and 37, filled in SetUp before any dialog opens.
    QString nivel36;
    QString nivel37;
};

}  // namespace

TEST_F(FormularioAE, AtLevel37AreaAndDisciplineAreRequiredAndATypedDisciplineIsAdded)
{
    // Read before the dialog opens, because adding a discipline raises this maximum.
    const int mayorMusica = baseDatos().scalar("SELECT max(COD_TERMINALIDAD) FROM COD_TERMINALIDAD "
                                               "WHERE COD_MODALIDAD = 3701").toInt();
    dialogos.answer(3, ui::MessageResult::Ok);  // the two checks, "Debe guardar..."
    dialogos.answer(ui::MessageResult::Yes);   // add to TÍTERES
    dialogos.answer();                         // "Disciplina grabada con éxito"
    dialogos.answer(ui::MessageResult::Yes);   // add to MÚSICA
    dialogos.answer(2, ui::MessageResult::Ok);  // grabada, kOperacionRealizadaPunto
    abrirAgregar([&](QDialog& v) {
        EXPECT_EQ(findByName<QLabel>(v, "L_TITULO").text(), "DAR DE ALTA EL GRUPO - ESTÉTICA INFANTIL");
        elegir(v, "DBCNivel", nivel36);
        EXPECT_FALSE(visible(v, "DBCArea"));
        EXPECT_FALSE(visible(v, "DBCDisciplina"));
        comprobarTeclado(v, "DBCNivel");
        elegir(v, "DBCNivel", nivel37);
        EXPECT_TRUE(visible(v, "DBCArea"));
        EXPECT_TRUE(visible(v, "DBCDisciplina"));
        elegir(v, "DBCTipoSeccion", "INDEPENDIENTE");
        elegir(v, "DBCNivelCursado", "TALLER - NIVEL INICIAL");
        elegir(v, "dbcTurno", "MAÑANA");
        elegir(v, "DBCLugar", "SEDE");
        escribir(v, "tx_nombre", "ARCO IRIS");
        // No area is chosen yet, so the save stops at the first check; the next one, with an area
        // but no discipline, stops at the second.
        clickButton(v, "BTN_Guardar");
        elegir(v, "DBCArea", "TÍTERES");
        clickButton(v, "BTN_Guardar");
        // Typed without Enter: the name is in the list's text but not in the table, so the save
        // that follows answers "Debe guardar la disciplina ingresada."
        teclear(v, "DBCDisciplina", "#%$marionetas");
        EXPECT_EQ(elegida(v, "DBCDisciplina"), "MARIONETAS") << "typed keys are filtered and upper-cased";
        clickButton(v, "BTN_Guardar");
        // The surrounding spaces are dropped and the letters upper-cased before storing, so the
        // row reads MARIONETAS.
        teclearDisciplina(v, "  marionetas  ");
        EXPECT_EQ(elegida(v, "DBCDisciplina"), "MARIONETAS");
        // Moving to another area after adding to TÍTERES means the group must be stored with the
        // second area and its discipline, not the first.
        elegir(v, "DBCArea", "MÚSICA");
        // Matches the existing CORO despite the lower case. If it were taken as new, an extra
        // question would appear and shift the queued answers.
        teclearDisciplina(v, "coro");  // already there: nothing is asked
        teclearDisciplina(v, "canto de ópera");
        clickButton(v, "BTN_Guardar");
    });
    EXPECT_EQ(dialogos.texts(),
              (QStringList{"Debe seleccionar el área",
                           "Debe seleccionar la disciplina\n\ro debe ingresar una nueva disciplina",
                           "Debe guardar la disciplina ingresada.",
                           "Está por agregar una disciplina para Taller optativo. ¿Proceder?",
                           "Disciplina grabada con éxito",
                           "Está por agregar una disciplina para Taller optativo. ¿Proceder?",
                           "Disciplina grabada con éxito", kOperacionRealizadaPunto}));
    // The first discipline of an empty area gets code 1, and S marks it as added from the dialog.
    EXPECT_EQ(disciplinas(3709), QStringList{"1:MARIONETAS:S"});
    // In an area that already has disciplines the new code is the previous maximum plus one,
    // counted within that area alone.
    EXPECT_EQ(disciplinas(3701).last(), QString::number(mayorMusica + 1) + ":CANTO DE ÓPERA:S");
    // The group holds the code of the discipline just created, next to area 3701; 14 is the cycle
    // code of TALLER - NIVEL INICIAL.
    EXPECT_EQ(filas("CT_NIVEL, CT_ANO_ES, CODCICLO, CT_MODAL, COD_TERMINALIDAD, CT_SECCION"),
              QStringList{"37:999:14:3701:" + QString::number(mayorMusica + 1) + ":ARCO IRIS"});

    // Opening the stored group turns the codes back into names, including that of the added
    // discipline, and both lists stay editable. Nothing is saved here, so no answer is queued.
    abrirModificar(filas("ID_SECCION").first().toInt(), [&](QDialog& v) {
        EXPECT_EQ(elegida(v, "DBCArea"), "MÚSICA");
        EXPECT_EQ(elegida(v, "DBCDisciplina"), "CANTO DE ÓPERA");
        EXPECT_TRUE(habilitado(v, "DBCArea"));
        EXPECT_TRUE(habilitado(v, "DBCDisciplina"));
    });
}

TEST_F(FormularioAE, FusedRowsStoreNoAreaOrDisciplineAndARepeatedLevelAttendedIsRefused)
{
    // Takes id 1, so the fused rows below become 2 and 3.
    agregarSeccion({1, 37, 999, "SOL", "I", "M", 0, 14, 4});
    // The Ok answers cover the notice about the type, the first row, the refused repeat and the
    // second row; the Yes ends the group.
    dialogos.answer(4, ui::MessageResult::Ok);
    dialogos.answer(ui::MessageResult::Yes);
    abrirAgregar([&](QDialog& v) {
        elegir(v, "DBCNivel", nivel37);
        elegir(v, "DBCTipoSeccion", "INDEPENDIENTE");
        // An area and a discipline are chosen on purpose before changing the type, so that the
        // emptying checked below has something to empty.
        elegir(v, "DBCArea", "MÚSICA");
        elegir(v, "DBCDisciplina", "CORO");
        elegir(v, "DBCTipoSeccion", "FUSIONADO");
        EXPECT_TRUE(visible(v, "FRAME_MULTIPLE"));
        // A fused group takes no workshop: what was chosen is emptied and no other can be chosen.
        EXPECT_EQ(elegida(v, "DBCArea"), "");
        EXPECT_EQ(elegida(v, "DBCDisciplina"), "");
        EXPECT_FALSE(habilitado(v, "DBCArea"));
        EXPECT_FALSE(habilitado(v, "DBCDisciplina"));
        // Going back to a single group enables both lists again. The notice about fused groups is
        // expected just once in the texts, although FUSIONADO is chosen twice.
        elegir(v, "DBCTipoSeccion", "INDEPENDIENTE");
        EXPECT_TRUE(habilitado(v, "DBCArea"));
        EXPECT_TRUE(habilitado(v, "DBCDisciplina"));
        elegir(v, "DBCTipoSeccion", "FUSIONADO");
        elegir(v, "DBCNivelCursado", "TALLER - NIVEL INICIAL");
        elegir(v, "dbcTurno", "TARDE");
        elegir(v, "DBCLugar", "EXTENSIÓN");
        escribir(v, "tx_articulaCon", "CLUB");
        escribir(v, "tx_nombre", "LUNA");
        clickButton(v, "BTN_GUARDAR_ANIO");
        EXPECT_FALSE(habilitado(v, "BTN_CERRAR"));
        // Nothing changed since the last save, so the level attended is a repeat and is refused;
        // only the next level adds a row.
        clickButton(v, "BTN_GUARDAR_ANIO");
        elegir(v, "DBCNivelCursado", "TALLER - NIVEL AVANZADO");
        clickButton(v, "BTN_GUARDAR_ANIO");
        clickButton(v, "BTN_Fin_multiple");
        EXPECT_TRUE(habilitado(v, "BTN_CERRAR"));
    });
    EXPECT_EQ(dialogos.texts(),
              (QStringList{"El tipo de Grupo que esta intentando agregar requiere de más de un nivel de cursado. El "
                           "nombre y el turno permanecen fijos.",
                           kOperacionRealizadaPunto,
                           "El nivel de cursado que desea ingresar, ya existe en el Grupo.",
                           kOperacionRealizadaPunto, kPreguntaTerminarCarga}));
    // Area and discipline are stored as 0. The rows differ in the cycle code, 14 and 15, and share
    // ID_MULTIPLE 1; mid(1) leaves out SOL.
    EXPECT_EQ(filas("CT_ANO_ES, CODCICLO, CT_MODAL, COD_TERMINALIDAD, CT_TIPO_SE, ARTIC_EXTEN, ID_MULTIPLE").mid(1),
              (QStringList{"999:14:0:0:M:CLUB:1", "999:15:0:0:M:CLUB:1"}));

    dialogos.answer();
    abrirModificar(3, [&](QDialog& v) {
        EXPECT_EQ(findByName<QLabel>(v, "L_TITULO").text(), "MODIFICAR EL GRUPO - ESTÉTICA INFANTIL");
        EXPECT_EQ(elegida(v, "DBCNivelCursado"), "TALLER - NIVEL AVANZADO") << "opens on the chosen row";
        // Row 2 of the same group already has this level, so the refusal applies when modifying as
        // well as when adding.
        elegir(v, "DBCNivelCursado", "TALLER - NIVEL INICIAL");
        clickButton(v, "btn_guardarM");
    });
    EXPECT_EQ(dialogos.texts().last(), "El nivel de cursado que desea ingresar, ya existe en el Grupo.");
}

TEST_F(FormularioAE, ADuplicateGroupIsRefused)
{
    // Same level, name, type and shift as llenarIndependiente enters, so the save below collides
    // with it.
    agregarSeccion({1, 36, 999, "SOL", "I", "M", 0, 10, 4});
    dialogos.answer();
    abrirAgregar([&](QDialog& v) {
        llenarIndependiente(v, "SOL");
        elegir(v, "DBCLugar", "SEDE");
        clickButton(v, "BTN_Guardar");
    });
    EXPECT_EQ(dialogos.texts(), QStringList{textoSeccion(kSeccionYaExiste)});
    // The refused group left no row behind: the one added above is still alone.
    EXPECT_EQ(filas("ID_SECCION").size(), 1);
}

TEST_F(FormularioAE, AnExtensionTypedAndThenLeftForAnotherPlaceIsNotStored)
{
    dialogos.answer();
    abrirAgregar([&](QDialog& v) {
        llenarIndependiente(v, "SOL");
        elegir(v, "DBCLugar", "EXTENSIÓN");
        escribir(v, "tx_articulaCon", "CLUB");
        // Changing the place after typing the extension is the point of the test: the text already
        // entered must not reach the table.
        elegir(v, "DBCLugar", "SEDE");
        clickButton(v, "BTN_Guardar");
    });
    EXPECT_EQ(dialogos.texts(), QStringList{kOperacionRealizadaPunto});
    // Place 1 is SEDE and nothing follows the colon; a leftover extension would give "1:CLUB".
    EXPECT_EQ(filas("COD_LUGAR, ARTIC_EXTEN"), QStringList{"1:"});
}
