#include "EscuelaDeRama.h"

#include "platform/ui/DataGrid.h"
#include "sections/F_ED_ESPECIAL.h"
#include "sections/TextosSeccion.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QDialog>
#include <QLabel>

namespace {

// Both seeded rows belong to earlier working years, so tests skip them with mid(2), and a group
// number that restarted each year would show up as 1 instead of 5.
class FormularioEspecial : public EscuelaDeRama {
protected:
    void SetUp() override
    {
        entrar(ClaseEstablecimiento::Especial, "EE");
        // Groups 1 and 4 of earlier years: the next group is 5.
        agregarSeccion({1, "VIEJA", 2, 6, 1, "M", "M", 1, 0, 1, 2022, 1});
        agregarSeccion({2, "VIEJA", 2, 6, 2, "M", "M", 1, 0, 4, 2023, 1});
    }
    void abrirAgregar(const std::function<void(QDialog&)>& usar)
    {
        // The form is a temporary that lives just for the abrirAgregar call, so nothing may be
        // read from its widgets once usar has returned.
        conVentana([] { F_ED_ESPECIAL(nullptr).abrirAgregar(); }, usar);
    }
};

// A section of the primary level of the pedagogical area in the cycle and year given.
void llenarPrimaria(QDialog& v, const QString& tipo, const QString& ciclo, const QString& anio, const QString& nombre)
{
    // Choices go from the widest list to the narrowest, because each one can refill the lists
    // after it. The cycle comes before the year: SEGUNDO CICLO leaves 4º to 6º, and the year is
    // then picked from those three.
    elegir(v, "DBCbTipoSeccion", tipo);
    elegir(v, "DBCbArea", "PEDAGÓGICA");
    elegir(v, "DBCbNivel", "PRIMARIA");
    elegir(v, "DBCbCiclo", ciclo);
    elegir(v, "DBCbAnio", anio);
    elegir(v, "DBCbDiscapacidad", "DISCAPACIDAD INTELECTUAL MODERADA");
    elegir(v, "DBCbTipoAtencion", "ATENCIÓN EN SEDE");
    elegir(v, "DBCbTurno", "MAÑANA");
    escribir(v, "TxtNombre", nombre);
    elegir(v, "DBCbLugarDictado", "SEDE");
}

// The order here is the order of the slash-separated values in the expected rows.
// LUNA/I/1/6/0/2/5/3/1/0 reads as type I, CT_MODAL 1, CT_NIVEL 6, no speciality, cycle 2, year 5,
// CODDISC 3, CODATEN 1 and no group.
const char* const kColumnas = "CT_SECCION, CT_TIPO_SE, CT_MODAL, CT_NIVEL, COD_TERMINALIDAD, CODCICLO, CT_ANO_ES, "
                              "CODDISC, CODATEN, ID_MULTIPLE";

}  // namespace

// Follows one PURA section from an empty form to its row. DBCbEspecialidad stays disabled for the
// primary level, yet the save succeeds and stores COD_TERMINALIDAD 0, so a list with nothing to
// offer is not demanded.
TEST_F(FormularioEspecial, TheCascadeNarrowsEachListAndAnEmptyListIsNotAskedFor)
{
    // One answer is for the refusal of the empty form, the other for the success message.
    dialogos.answer(2, ui::MessageResult::Ok);
    abrirAgregar([](QDialog& v) {
        comprobarTeclado(v, "DBCbTipoSeccion");
        EXPECT_EQ(findByName<QLabel>(v, "L_TITULO").text(), "DAR DE ALTA EL GRUPO/SECCIÓN - ESPECIAL");
        // Pressed with nothing chosen, so the refusal names the first field of the cascade, the
        // section type.
        clickButton(v, "BtnGuardar");
        elegir(v, "DBCbTipoSeccion", "PURA");
        elegir(v, "DBCbArea", "PEDAGÓGICA");
        elegir(v, "DBCbNivel", "PRIMARIA");
        EXPECT_FALSE(habilitado(v, "DBCbEspecialidad")) << "the primary level has no specialities";
        EXPECT_EQ(entradas(v, "DBCbAnio").size(), 6) << "every year until a cycle is chosen";
        elegir(v, "DBCbCiclo", "SEGUNDO CICLO");
        EXPECT_EQ(entradas(v, "DBCbAnio"), (QStringList{"4º AÑO", "5º AÑO", "6º AÑO"}));
        llenarPrimaria(v, "PURA", "SEGUNDO CICLO", "5º AÑO", "LUNA");
        clickButton(v, "BtnGuardar");
        EXPECT_EQ(elegida(v, "DBCbArea"), "") << "a saved section clears the form";
    });
    EXPECT_EQ(dialogos.texts(), (QStringList{"Falta seleccionar el Tipo de sección o grupo.",
                                             "Grupo/Sección agregado con éxito."}));
    EXPECT_EQ(secciones(kColumnas).last(), "LUNA/I/1/6/0/2/5/3/1/0");
}

// Walks a grouped section through its three buttons: Guardar stores one subsection, Nueva prepares
// the next, and Finalizar ends the group after a confirmation.
TEST_F(FormularioEspecial, AGroupedSectionDrawsTheNextGroupAndAddsItsSubsectionsOneByOne)
{
    dialogos.answer(2, ui::MessageResult::Ok);
    // The No and the Yes go to the two presses of BtnAgrupadaFinalizar, after both saves have used
    // up the Ok answers.
    dialogos.answer(ui::MessageResult::No);
    dialogos.answer(ui::MessageResult::Yes);
    abrirAgregar([](QDialog& v) {
        llenarPrimaria(v, "AGRUPADA", "PRIMER CICLO", "1º AÑO", "SOL");
        EXPECT_TRUE(visible(v, "FRAME_MULTIPLE"));
        EXPECT_FALSE(visible(v, "BtnGuardar"));
        EXPECT_FALSE(visible(v, "BtnAgrupadaNueva"));
        clickButton(v, "BtnAgrupadaGuardar");
        // With a subsection stored the type is locked, since changing it midway would mix types in
        // one group; it is released again when the group is finished.
        EXPECT_FALSE(habilitado(v, "DBCbTipoSeccion"));
        clickButton(v, "BtnAgrupadaNueva");
        // Nueva clears the cycle and what hangs on it but keeps the area. The test therefore
        // chooses just four lists again, and the second row still carries the name SOL typed at
        // the start.
        EXPECT_EQ(elegida(v, "DBCbCiclo"), "");
        EXPECT_EQ(elegida(v, "DBCbArea"), "PEDAGÓGICA");
        elegir(v, "DBCbCiclo", "SEGUNDO CICLO");
        elegir(v, "DBCbAnio", "4º AÑO");
        elegir(v, "DBCbDiscapacidad", "DISCAPACIDAD INTELECTUAL MODERADA");
        elegir(v, "DBCbTipoAtencion", "ATENCIÓN EN SEDE");
        clickButton(v, "BtnAgrupadaGuardar");
        EXPECT_EQ(findByName<QLabel>(v, "TxtSubSecciones").text(), "Cantidad de Sub Grupos/Secciones 2");
        clickButton(v, "BtnAgrupadaFinalizar");
        EXPECT_EQ(findByName<ui::DataGrid>(v, "DbgSecciones").model()->rowCount(), 2) << "No keeps the group";
        clickButton(v, "BtnAgrupadaFinalizar");
        EXPECT_TRUE(habilitado(v, "DBCbTipoSeccion"));
    });
    EXPECT_EQ(dialogos.texts(),
              (QStringList{"Grupo/Sección agrupado agregado con éxito.", "Grupo/Sección agrupado agregado con éxito.",
                           "¿Desea terminar la carga de esta sección agrupada?",
                           "¿Desea terminar la carga de esta sección agrupada?"}));
    // The highest seeded group is 4, so both rows get 4 + 1 = 5. They differ in cycle and year
    // alone: 1/1 for the first, 2/4 for the second.
    EXPECT_EQ(secciones(kColumnas).mid(2),
              (QStringList{"SOL/M/1/6/0/1/1/3/1/5", "SOL/M/1/6/0/2/4/3/1/5"}));
}

// The form opens on section 4, but the write goes to the grid row chosen last. The new name
// reaches the whole group, while the year changes in the chosen subsection alone.
TEST_F(FormularioEspecial, SaveWritesTheSubsectionShownAndARenameRenamesTheGroup)
{
    agregarSeccion({3, "SOL", 2, 6, 1, "M", "M", 1, 0, 5, 2024, 1});
    agregarSeccion({4, "SOL", 2, 6, 4, "M", "M", 1, 0, 5, 2024, 2});
    dialogos.answer(ui::MessageResult::Yes);
    dialogos.answer();
    conVentana([] { F_ED_ESPECIAL(nullptr).abrirModificar(4); },
               [](QDialog& v) {
                   EXPECT_EQ(findByName<QLabel>(v, "L_TITULO").text(), "MODIFICAR EL GRUPO/SECCIÓN");
                   EXPECT_FALSE(habilitado(v, "DBCbTipoSeccion"));
                   EXPECT_EQ(elegida(v, "DBCbAnio"), "4º AÑO") << "the subsection opened";
                   // Choosing the first row makes it the one a save writes.
                   clicarFila(v, "DbgSecciones", 0);
                   EXPECT_EQ(elegida(v, "DBCbAnio"), "1º AÑO");
                   elegir(v, "DBCbAnio", "2º AÑO");
                   elegir(v, "DBCbDiscapacidad", "DISCAPACIDAD INTELECTUAL MODERADA");
                   elegir(v, "DBCbTipoAtencion", "ATENCIÓN EN SEDE");
                   escribir(v, "TxtNombre", "ESTRELLA");
                   clickButton(v, "BtnAgrupadaGuardar");
               });
    EXPECT_EQ(dialogos.texts(),
              (QStringList{"Se ha cambiado el nombre de Grupo/Sección. Este cambio afectará a las demás subdivisiones "
                           "de la misma Grupo/Sección. ¿Proceder?",
                           "Grupo/Sección agrupado modificado con éxito."}));
    // Section 3 moves from year 1 to 2 and section 4 keeps year 4, yet both are now ESTRELLA.
    EXPECT_EQ(secciones("ID_SECCION, CT_SECCION, CT_ANO_ES").mid(2), (QStringList{"3/ESTRELLA/2", "4/ESTRELLA/4"}));
}

// A single section modified and then, in the same opening, a grouped one: the new group gets its
// own id, and the independent sections (any shift) keep their names.
TEST_F(FormularioEspecial, AGroupStartedInModifyModeTakesANewGroupAndRenamesNoIndependentSection)
{
    agregarSeccion({3, "LUNA", 2, 6, 1, "M", "I", 1, 0, 0, 2024, 1});
    agregarSeccion({4, "RIO", 2, 6, 2, "T", "I", 1, 0, 0, 2024, 1});
    dialogos.answer(2, ui::MessageResult::Ok);
    conVentana([] { F_ED_ESPECIAL(nullptr).abrirModificar(3); },
               [](QDialog& v) {
                   elegir(v, "DBCbDiscapacidad", "DISCAPACIDAD INTELECTUAL MODERADA");
                   elegir(v, "DBCbTipoAtencion", "ATENCIÓN EN SEDE");
                   clickButton(v, "BtnGuardar");
                   llenarPrimaria(v, "AGRUPADA", "PRIMER CICLO", "1º AÑO", "SOL");
                   clickButton(v, "BtnAgrupadaGuardar");
                   // The button was hidden before the first subsection was stored; seeing it here
                   // shows that the group is under way even though the form was opened to modify.
                   EXPECT_TRUE(visible(v, "BtnAgrupadaNueva"));
               });
    EXPECT_EQ(dialogos.texts(),
              (QStringList{"Grupo/Sección modificado con éxito.", "Grupo/Sección agrupado agregado con éxito."}));
    // The new row is 5 twice over: its id follows 4, and its group follows the highest group, also
    // 4. LUNA and RIO share ID_MULTIPLE 0, so a rename by that number would have reached both.
    EXPECT_EQ(secciones("ID_SECCION, CT_SECCION, CT_TIPO_SE, ID_MULTIPLE").mid(2),
              (QStringList{"3/LUNA/I/0", "4/RIO/I/0", "5/SOL/M/5"}));
}

// The form emptied after a modification adds: the next save never rewrites the section modified.
TEST_F(FormularioEspecial, AfterAModificationTheEmptiedFormAddsANewSection)
{
    agregarSeccion({3, "ALFA", 2, 6, 1, "T", "I", 1, 0, 0, 2024, 1});
    // Stores the codes that llenarPrimaria's disability and attention choices produce, so the
    // section can be saved at once without touching a list.
    baseDatos().execute("UPDATE SECCIONES SET CODDISC = 3, CODATEN = 1 WHERE ID_SECCION = 3");
    dialogos.answer(2, ui::MessageResult::Ok);
    conVentana([] { F_ED_ESPECIAL(nullptr).abrirModificar(3); },
               [](QDialog& v) {
                   EXPECT_EQ(texto(v, "TxtNombre"), "ALFA");
                   clickButton(v, "BtnGuardar");
                   EXPECT_EQ(texto(v, "TxtNombre"), "");
                   EXPECT_EQ(findByName<QLabel>(v, "L_TITULO").text(), "DAR DE ALTA EL GRUPO/SECCIÓN - ESPECIAL");
                   llenarPrimaria(v, "PURA", "PRIMER CICLO", "1º AÑO", "OMEGA");
                   clickButton(v, "BtnGuardar");
               });
    EXPECT_EQ(dialogos.texts(),
              (QStringList{"Grupo/Sección modificado con éxito.", "Grupo/Sección agregado con éxito."}));
    // ALFA keeps its afternoon shift T; had the second save rewritten section 3, OMEGA and M would
    // stand there and no section 4 would exist.
    EXPECT_EQ(secciones("ID_SECCION, CT_SECCION, CT_TURNO, ID_MULTIPLE").mid(2),
              (QStringList{"3/ALFA/T/0", "4/OMEGA/M/0"}));
}

// A grouped save leaves the subsection on screen, so a second press sends identical data. It must
// be refused with a message and leave a single row in group 5.
TEST_F(FormularioEspecial, SavingTheSameSubsectionTwiceIsRefusedAsADuplicate)
{
    dialogos.answer(2, ui::MessageResult::Ok);
    abrirAgregar([](QDialog& v) {
        llenarPrimaria(v, "AGRUPADA", "PRIMER CICLO", "1º AÑO", "SOL");
        clickButton(v, "BtnAgrupadaGuardar");
        clickButton(v, "BtnAgrupadaGuardar");
    });
    EXPECT_EQ(dialogos.texts(), (QStringList{"Grupo/Sección agrupado agregado con éxito.",
                                             textoSeccion(kSeccionYaExiste)}));
    EXPECT_EQ(secciones("CT_SECCION, ID_MULTIPLE").mid(2), QStringList{"SOL/5"});
}
