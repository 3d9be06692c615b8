/*
 * Tests the division form of a school of class Polimodal, both for single divisions and for fused
 * ones, whose rows share an ID_MULTIPLE. A single division is saved with one button; ticking the
 * fused box brings up a grid and another save button that adds or rewrites one row of the group at
 * a time. Rows are written as they are entered, so finishing or closing has to remove a new group
 * left with one row. The tests queue the message box answers in the order the form asks, act on
 * the controls and then compare messages and stored rows.
 */
#include "EscuelaDeRama.h"

#include "core/ModuleMensajes.h"
#include "data/Mdb.h"
#include "platform/ui/DataGrid.h"
#include "sections/F_POLIMODAL.h"
#include "sections/TextosSeccion.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>

namespace {

class FormularioPolimodal : public EscuelaDeRama {
protected:
    // The row VIEJA stays in the table during each test and comes first in the queries. Expected
    // lists therefore either include it or skip it with mid(1). Its group is 7, so the first new
    // group gets 8.
    void SetUp() override
    {
        entrar(ClaseEstablecimiento::Polimodal, "MM");
        // A group of an earlier year: a new group is numbered above it.
        agregarSeccion({1, "VIEJA", 1, 7, 1, "M", "F", 701, 70101, 7, 2023});
    }
    void abrirAgregar(const std::function<void(QDialog&)>& usar)
    {
        conVentana([] { F_POLIMODAL(nullptr).abrirAgregar(); }, usar);
    }
};

const QString kPolimodal = "POLIMODAL";
const QString kSecundaria = "EDUCACIÓN SECUNDARIA BÁSICA (EGB 3)";
const QString kHumanidades = "HUMANIDADES Y CIENCIAS SOCIALES";

// Clicks the box when its state differs from the one wanted, so asking for the present state does
// nothing. A click makes the form react as it does to the user.
void marcar(QDialog& v, const char* caja, bool marcada)
{
    auto& c = findByName<QCheckBox>(v, caja);
    if (c.isChecked() != marcada)
        clickButton(v, caja);
}

// Level 7 (or 60), the rest of a division but the boxes.
void llenar(QDialog& v, const QString& nivel, const QString& modalidad, const QString& terminalidad,
            const QString& anio, const QString& nombre)
{
    // The level goes first because the form depends on it: it decides whether the TTP box is shown
    // and whether a terminality can be chosen.
    elegir(v, "CbNivel", nivel);
    elegir(v, "CbModalidad", modalidad);
    // Level 60 has its terminality box disabled, so callers pass an empty text for it and the step
    // is skipped.
    if (!terminalidad.isEmpty())
        elegir(v, "CbTerminalidad", terminalidad);
    elegir(v, "CbAnio", anio);
    elegir(v, "DBCTurno", "MAÑANA");
    escribir(v, "TxtNombreSeccion", nombre);
    elegir(v, "CbLugardeClases", "SEDE");
}

// Counts the rows the grid shows. Rows with a FECHA_BAJA are left out, so the result can be lower
// than the number stored for the group.
int filasGrilla(QDialog& v)
{
    return findByName<ui::DataGrid>(v, "DbgFusionada").model()->rowCount();
}


}  // namespace

TEST_F(FormularioPolimodal, TheTypeComesFromTheBoxesAndTheSecondaryLevelsStoreNoTerminality)
{
    dialogos.answer(3, ui::MessageResult::Ok);
    abrirAgregar([](QDialog& v) {
        comprobarTeclado(v, "CbNivel");
        EXPECT_EQ(findByName<QLabel>(v, "L_TITULO").text(), "DAR DE ALTA LA DIVISIÓN");
        EXPECT_FALSE(visible(v, "chkTTP"));
        elegir(v, "CbNivel", kPolimodal);
        // A failed ASSERT leaves the lambda and not the test, so the checks after abrirAgregar
        // would still run.
        ASSERT_TRUE(visible(v, "chkTTP"));
        marcar(v, "chkTTP", true);
        llenar(v, kPolimodal, kHumanidades, "GESTIÓN ORGANIZACIONAL", "1º AÑO POLIMODAL", "A");
        EXPECT_FALSE(entradas(v, "CbTerminalidad").contains("HUMANIDADES")) << "the TTP paths only";
        clickButton(v, "BtnGuardarSeccion");

        llenar(v, kPolimodal, kHumanidades, "HUMANIDADES", "1º AÑO POLIMODAL", "B");
        clickButton(v, "BtnGuardarSeccion");

        // Hiding the TTP box unticks it: the type no longer ends in "T".
        elegir(v, "CbNivel", kPolimodal);
        marcar(v, "chkTTP", true);
        llenar(v, kSecundaria, "EDUCACIÓN SECUNDARIA BÁSICA", "", "7º AÑO (1º E.S.B.)", "C");
        EXPECT_FALSE(visible(v, "chkTTP"));
        EXPECT_FALSE(habilitado(v, "CbTerminalidad"));
        clickButton(v, "BtnGuardarSeccion");
    });
    EXPECT_EQ(dialogos.texts(), QStringList(3, kOperacionRealizada));
    // The box adds the T: A was saved with it and has type IT, B without it has I. C, of level 60,
    // stores 60 as its modality and 0 as its terminality.
    EXPECT_EQ(secciones("CT_SECCION, CT_NIVEL, CT_TIPO_SE, CT_MODAL, COD_TERMINALIDAD, ID_MULTIPLE"),
              (QStringList{"VIEJA/7/F/701/70101/7", "A/7/IT/701/70152/0", "B/7/I/701/70102/0", "C/60/I/60/0/0"}));
}

TEST_F(FormularioPolimodal, AFusedGroupTakesTheSchoolsNextIdAndAOneRowGroupIsDroppedOnFinishing)
{
    // The seven answers match the seven messages checked below. Two saves take Ok and the question
    // about finishing takes Yes. For the second group, the save and the one-row warning take Ok,
    // the question takes Yes, and the notice that nothing is kept takes the last answer.
    dialogos.answer(2, ui::MessageResult::Ok);
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer(2, ui::MessageResult::Ok);
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer();
    abrirAgregar([](QDialog& v) {
        elegir(v, "CbNivel", kPolimodal);
        marcar(v, "ChkFusionada", true);
        EXPECT_TRUE(visible(v, "FraFusionada"));
        EXPECT_FALSE(visible(v, "BtnGuardarSeccion"));
        llenar(v, kPolimodal, kHumanidades, "HUMANIDADES", "2º AÑO POLIMODAL", "F");
        clickButton(v, "BtnGuardarModificarFusionada");
        // Once a row of level 7 is saved, level and year are locked, because the other rows of the
        // group must share them. The second row changes just modality and terminality.
        EXPECT_FALSE(habilitado(v, "CbNivel"));
        EXPECT_FALSE(habilitado(v, "CbAnio"));
        EXPECT_EQ(elegida(v, "CbModalidad"), kHumanidades) << "the row saved is shown";
        elegir(v, "CbModalidad", "CIENCIAS NATURALES");
        elegir(v, "CbTerminalidad", "SALUD");
        clickButton(v, "BtnGuardarModificarFusionada");
        EXPECT_EQ(filasGrilla(v), 2);
        clickButton(v, "BtnFinalizarCargaFisionada");
        EXPECT_TRUE(habilitado(v, "CbNivel"));
        EXPECT_FALSE(visible(v, "FraFusionada"));

        // A group of one row is not kept.
        llenar(v, kPolimodal, kHumanidades, "HUMANIDADES", "3º AÑO POLIMODAL", "G");
        // Here the box is ticked after the fields are filled, the reverse of the first group; the
        // values entered must survive the change of layout.
        marcar(v, "ChkFusionada", true);
        clickButton(v, "BtnGuardarModificarFusionada");
        clickButton(v, "BtnFinalizarCargaFisionada");
    });
    EXPECT_EQ(dialogos.texts(),
              (QStringList{kOperacionRealizada, kOperacionRealizada, "¿Desea finalizar la carga?",
                           kOperacionRealizada,
                           "La División fusionada no se puede crear con una única Modalidad y/o "
                           "TTP/Orientación/Especialidad.",
                           "¿Desea finalizar la carga?", "La División fusionada no será guardada."}));
    // Both rows of F carry 8, one above the 7 of VIEJA. The row of G was stored by its save and is
    // gone after finishing.
    EXPECT_EQ(secciones("CT_SECCION, CT_TIPO_SE, CT_MODAL, ID_MULTIPLE"),
              (QStringList{"VIEJA/F/701/7", "F/F/701/8", "F/F/702/8"}));
}

TEST_F(FormularioPolimodal, FinishingAnsweredNoKeepsTheGroupAndClosingDropsItsOnlyRow)
{
    const QString unaFila = "La División fusionada no se puede crear con una única Modalidad y/o "
                            "TTP/Orientación/Especialidad.";
    // The answers go to the save, the one-row warning, the question (No), the warning again on
    // closing and the final notice. Closing does not repeat the question.
    dialogos.answer(2, ui::MessageResult::Ok);
    dialogos.answer(ui::MessageResult::No);
    dialogos.answer(2, ui::MessageResult::Ok);
    abrirAgregar([](QDialog& v) {
        elegir(v, "CbNivel", kPolimodal);
        marcar(v, "ChkFusionada", true);
        llenar(v, kPolimodal, kHumanidades, "HUMANIDADES", "2º AÑO POLIMODAL", "F");
        clickButton(v, "BtnGuardarModificarFusionada");
        clickButton(v, "BtnFinalizarCargaFisionada");
        EXPECT_EQ(filasGrilla(v), 1);
        EXPECT_TRUE(visible(v, "FraFusionada"));
        clickButton(v, "BtnCerrar");
    });
    // The confirmation of the row's own save comes first and is skipped.
    EXPECT_EQ(dialogos.texts().mid(1),
              (QStringList{unaFila, "¿Desea finalizar la carga?", unaFila, "La División fusionada no será guardada."}));
    EXPECT_EQ(secciones("CT_SECCION"), QStringList{"VIEJA"});
}

// Rows 2 and 3 form group 9 at level 60, with years 7 and 8. Row 3 is opened and given a new name,
// yet row 2 must change too, since the name belongs to the whole division. That is why the form
// asks before it writes.
TEST_F(FormularioPolimodal, RenamingARowOfASecondaryGroupRenamesTheWholeGroup)
{
    agregarSeccion({2, "S", 1, 60, 7, "M", "F", 60, 0, 9});
    agregarSeccion({3, "S", 1, 60, 8, "M", "F", 60, 0, 9});
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer();
    conVentana([] { F_POLIMODAL(nullptr).abrirModificar(3); },
               [](QDialog& v) {
                   EXPECT_EQ(findByName<QLabel>(v, "L_TITULO").text(), "MODIFICAR LA DIVISIÓN");
                   EXPECT_EQ(filasGrilla(v), 2);
                   EXPECT_EQ(elegida(v, "CbAnio"), "8º AÑO (2º E.S.B.)") << "the row opened";
                   EXPECT_TRUE(habilitado(v, "CbAnio")) << "each row of level 60 has its own year";
                   EXPECT_FALSE(visible(v, "BtnFinalizarCargaFisionada"));
                   escribir(v, "TxtNombreSeccion", "T");
                   clickButton(v, "BtnGuardarModificarFusionada");
               });
    // The row is stored as shown but for the name: the rename alone is the modification.
    EXPECT_EQ(dialogos.texts(), (QStringList{"Se ha cambiado el nombre de la División. Este cambio afectará a las "
                                             "demás subdivisiones de la misma División. ¿Proceder?",
                                             kModificacionRealizada}));
    EXPECT_EQ(secciones("CT_SECCION, CT_ANO_ES").mid(1), (QStringList{"T/7", "T/8"}));
}

// The other row of the fused division was dropped and keeps its students' inscriptions.
TEST_F(FormularioPolimodal, ClosingADivisionOpenedForModifyingDeletesNothing)
{
    agregarSeccion({2, "F", 1, 7, 1, "M", "F", 701, 70101, 9});
    agregarSeccion({3, "F", 1, 7, 1, "M", "F", 702, 70201, 9});
    inscribir(3, "40111222");
    // With row 3 dropped, the group has one live row, the state in which a group being added would
    // be deleted on closing. A division opened for modifying must be left alone, and row 3 must
    // stay because an inscription refers to it.
    baseDatos().execute("UPDATE SECCIONES SET FECHA_BAJA = '2024-05-02' WHERE ID_SECCION = 3");
    conVentana([] { F_POLIMODAL(nullptr).abrirModificar(2); },
               [](QDialog& v) {
                   EXPECT_EQ(filasGrilla(v), 1);
                   clickButton(v, "BtnCerrar");
               });
    // No answer is queued, as closing must not raise a message here.
    EXPECT_TRUE(dialogos.texts().isEmpty()) << dialogos.texts().join(" | ").toStdString();
    EXPECT_EQ(secciones("ID_SECCION").mid(1), (QStringList{"2", "3"}));
}

TEST_F(FormularioPolimodal, ARowChosenInTheGridIsTheOneASaveRewrites)
{
    agregarSeccion({2, "F", 1, 7, 1, "M", "F", 701, 70101, 9});
    agregarSeccion({3, "F", 1, 7, 1, "M", "F", 702, 70201, 9});
    dialogos.answer(2, ui::MessageResult::Ok);
    conVentana([] { F_POLIMODAL(nullptr).abrirModificar(2); },
               [](QDialog& v) {
                   // Grid rows count from 0, so index 1 is section 3, of modality 702, although
                   // the form was opened on section 2.
                   clicarFila(v, "DbgFusionada", 1);
                   EXPECT_EQ(elegida(v, "CbModalidad"), "CIENCIAS NATURALES");
                   clickButton(v, "BtnGuardarModificarFusionada");  // unchanged: not a duplicate of itself
                   elegir(v, "DBCTurno", "TARDE");
                   clickButton(v, "BtnGuardarModificarFusionada");
               });
    EXPECT_EQ(dialogos.texts(), QStringList(2, kModificacionRealizada));
    // The shift changed from M to T in section 3 alone, so the save followed the grid's current
    // row and not the row the form was opened with.
    EXPECT_EQ(secciones("ID_SECCION, CT_TURNO").mid(1), (QStringList{"2/M", "3/T"}));
}

// A dropped row of the group does not count as a duplicate: its orientation may be added again.
TEST_F(FormularioPolimodal, AnOrientationDroppedFromTheGroupMayBeAddedAgain)
{
    agregarSeccion({2, "F", 1, 7, 1, "M", "F", 702, 70201, 9});
    agregarSeccion({3, "F", 1, 7, 1, "M", "F", 701, 70101, 9});
    baseDatos().execute("UPDATE SECCIONES SET FECHA_BAJA = '2024-05-02' WHERE ID_SECCION = 3");
    dialogos.answer();
    conVentana([] { F_POLIMODAL(nullptr).abrirModificar(2); },
               [](QDialog& v) {
                   EXPECT_EQ(filasGrilla(v), 1);
                   // Starts a new row in the open group. Without this step the save would rewrite
                   // section 2.
                   clickButton(v, "BtnNuevaFusionada");
                   elegir(v, "CbModalidad", kHumanidades);
                   elegir(v, "CbTerminalidad", "CIENCIAS SOCIALES");
                   clickButton(v, "BtnGuardarModificarFusionada");
                   EXPECT_EQ(filasGrilla(v), 2);
               });
    EXPECT_EQ(dialogos.texts(), QStringList{kOperacionRealizada});
    // The last column is 1 for a live row and 0 for a dropped one. The orientation 701/70101 comes
    // back as new section 4 in group 9, while section 3 stays dropped.
    EXPECT_EQ(secciones("ID_SECCION, CT_MODAL, COD_TERMINALIDAD, ID_MULTIPLE, FECHA_BAJA IS NULL").mid(1),
              (QStringList{"2/702/70201/9/1", "3/701/70101/9/0", "4/701/70101/9/1"}));
}

// A fused row equal to another one of the school is refused; with TTP no duplicate is looked for.
TEST_F(FormularioPolimodal, AFusedRowEqualToAnotherIsRefusedUnlessItHasTTP)
{
    struct Caso {
        const char* tipo;
        int primera;  // the two rows' ids; their group is the first id
        int terminalidad, otraTerminalidad;
        const char* elegida;  // the first row's terminality, chosen for the second
        QString aviso;
        int terminalidadFinal;
    };
    // In the first case row 3 moves from 70102 to 70101, which row 2 already has, so it is refused
    // and keeps 70102. In the second, row 5 moves from 70153 to 70152, equal to row 4, and is
    // accepted because its type ends in T.
    const Caso casos[] = {
        {"F", 2, 70101, 70102, "CIENCIAS SOCIALES", textoSeccion(kSeccionYaExiste), 70102},
        {"FT", 4, 70152, 70153, "GESTIÓN ORGANIZACIONAL", kModificacionRealizada, 70152},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        // The type also serves as the division's name, which keeps the groups of the two cases
        // apart in the same table.
        agregarSeccion({c.primera, c.tipo, 1, 7, 1, "M", c.tipo, 701, c.terminalidad, c.primera});
        agregarSeccion({c.primera + 1, c.tipo, 1, 7, 1, "M", c.tipo, 701, c.otraTerminalidad, c.primera});
        baseDatos().execute("UPDATE SECCIONES SET OTRA_TERM = '' WHERE ID_MULTIPLE = ?", {c.primera});
        dialogos.answer();
        // Messages pile up over the cases of one test, so the count taken before opening marks
        // where this case's own messages begin.
        const int desde = dialogos.boxes().size();
        conVentana([&] { F_POLIMODAL(nullptr).abrirModificar(c.primera + 1); },
                   [&](QDialog& v) {
                       elegir(v, "CbTerminalidad", c.elegida);
                       clickButton(v, "BtnGuardarModificarFusionada");
                   });
        EXPECT_EQ(dialogos.texts().mid(desde), QStringList{c.aviso});
        EXPECT_EQ(baseDatos()
                      .scalar("SELECT COD_TERMINALIDAD FROM SECCIONES WHERE ID_SECCION = ?", {c.primera + 1})
                      .toInt(),
                  c.terminalidadFinal);
    }
}

// A one-row group is not kept, whether or not another group was finished before in the same
// opening.
TEST_F(FormularioPolimodal, ClosingDropsAOneRowGroupStartedAfterAnotherWasFinished)
{
    const QString unaFila = "La División fusionada no se puede crear con una única Modalidad y/o "
                            "TTP/Orientación/Especialidad.";
    // The first two saves and the question use the first three answers. The save of G, the one-row
    // warning and the notice on closing use the rest.
    dialogos.answer(2, ui::MessageResult::Ok);
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer(3, ui::MessageResult::Ok);
    abrirAgregar([](QDialog& v) {
        elegir(v, "CbNivel", kPolimodal);
        marcar(v, "ChkFusionada", true);
        llenar(v, kPolimodal, kHumanidades, "HUMANIDADES", "2º AÑO POLIMODAL", "F");
        clickButton(v, "BtnGuardarModificarFusionada");
        elegir(v, "CbModalidad", "CIENCIAS NATURALES");
        elegir(v, "CbTerminalidad", "SALUD");
        clickButton(v, "BtnGuardarModificarFusionada");
        clickButton(v, "BtnFinalizarCargaFisionada");

        llenar(v, kPolimodal, kHumanidades, "HUMANIDADES", "3º AÑO POLIMODAL", "G");
        marcar(v, "ChkFusionada", true);
        clickButton(v, "BtnGuardarModificarFusionada");
        // Closing without finishing must judge the group in progress, which is G with one row, and
        // not the group of two finished before it.
        clickButton(v, "BtnCerrar");
    });
    // The first three messages belong to the finished group and are skipped.
    EXPECT_EQ(dialogos.texts().mid(3),
              (QStringList{kOperacionRealizada, unaFila, "La División fusionada no será guardada."}));
    EXPECT_EQ(secciones("CT_SECCION, ID_MULTIPLE"), (QStringList{"VIEJA/7", "F/8", "F/8"}));
}
