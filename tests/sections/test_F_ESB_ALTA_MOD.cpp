/*
 * Drives the section form for a school of class BS and one of class EGBA through its visible
 * controls, then compares the message texts and stored rows with the expected ones. Each test
 * queues its message box answers first, stores earlier sections where it needs them, and opens the
 * form with a lambda that plays the user. Queued answers are used up in order, so they must follow
 * the order in which the form asks. Controls are chosen by displayed text, while the checks on the
 * tables read codes.
 */
#include "FormularioDePrueba.h"

#include "data/Mdb.h"
#include "sections/TextosSeccion.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>

namespace {

// A basic-secondary school without sections; its level 61 also has a type "MR" here.
class FormularioESB : public FormularioDePrueba {
protected:
    void SetUp() override
    {
        iniciar(ClaseEstablecimiento::BS, "1001BS0003");
        // MR begins with the same word as type M. The first test chooses one after the other to
        // show that the group frame depends on the type itself and not on how its name starts.
        baseDatos().execute("INSERT INTO TIPSECC (CT_TIPO_ED, CT_NIVEL, CT_TIPO_SE, DESCTIPSEC) "
                            "VALUES (1, 61, 'MR', 'MÚLTIPLE RURAL')");
    }
};

// A second school of the branch with adult EGB cycles.
class FormularioEGBA : public FormularioDePrueba {
protected:
    void SetUp() override { iniciar(ClaseEstablecimiento::EGBA, "1001DA0004"); }
};

}  // namespace

TEST_F(FormularioESB, AGroupSpansBothLevelsWithOneTypeNameAndShiftAndStoresLevelCodes)
{
    // The level names are read from the table, which ties the test to codes 61 and 67 and not to
    // their wording.
    const QString nivel61 = baseDatos().scalar("SELECT DESCRIP FROM COD_NIVEL WHERE CODIGO = 61").toString();
    const QString nivel67 = baseDatos().scalar("SELECT DESCRIP FROM COD_NIVEL WHERE CODIGO = 67").toString();
    dialogos.answer(3, ui::MessageResult::Ok);
    dialogos.answer(ui::MessageResult::Yes);
    abrirAgregar([&](QDialog& v) {
        EXPECT_EQ(findByName<QLabel>(v, "L_TITULO_EGB").text(), "DAR DE ALTA LA SECCION - E.S.B.");
        comprobarTeclado(v, "dbcNivel");
        EXPECT_EQ(elegida(v, "DBCTipoSeccion"), "") << "no type is chosen on opening";
        elegir(v, "dbcNivel", nivel61);
        elegir(v, "DBCTipoSeccion", "MÚLTIPLE RURAL");
        EXPECT_FALSE(visible(v, "FRAME_MULTIPLE")) << "only M is a group in this form";
        elegir(v, "DBCTipoSeccion", "MÚLTIPLE");
        EXPECT_TRUE(visible(v, "FRAME_MULTIPLE"));
        elegir(v, "DBCAnio", "3º AÑO E.S.B.");
        elegir(v, "DBCTurnos", "MAÑANA");
        escribir(v, "tx_nombre", "UNICA");
        elegir(v, "DBCLugarClase", "SEDE");
        clickButton(v, "BTN_GUARDAR_ANIO");
        // Type and shift are not chosen again for the group's second row, so both must survive the
        // level change. The year must be chosen anew: 3º AÑO E.S.B. goes with level 61 and 1º AÑO
        // with level 67.
        elegir(v, "dbcNivel", nivel67);
        EXPECT_EQ(elegida(v, "DBCTipoSeccion"), "MÚLTIPLE") << "a level change keeps the group's type";
        EXPECT_EQ(elegida(v, "DBCTurnos"), "MAÑANA");
        EXPECT_EQ(elegida(v, "DBCAnio"), "");
        elegir(v, "DBCAnio", "1º AÑO");
        clickButton(v, "BTN_GUARDAR_ANIO");
        clickButton(v, "BTN_Fin_multiple");
    });
    // The third E.S.B. year is stored as 9 and the first year of level 67 as 1. The shared
    // ID_MULTIPLE 1 is what makes the two rows one group.
    EXPECT_EQ(filas("CT_NIVEL, CT_ANO_ES, CT_TIPO_SE, CT_SECCION, CT_TURNO, ID_MULTIPLE"),
              (QStringList{"61:9:M:UNICA:M:1", "67:1:M:UNICA:M:1"}));
}

TEST_F(FormularioESB, ASaveWithoutALevelIsRefusedAndAMovedYearTheGroupHoldsToo)
{
    // Both rows belong to group 4. The form opens row 2, while year 7 of level 61 is already held
    // by row 1.
    agregarSeccion({1, 61, 7, "A", "M", "M", 4});
    agregarSeccion({2, 67, 1, "A", "M", "M", 4});
    dialogos.answer(2, ui::MessageResult::Ok);
    abrirModificar(2, [&](QDialog& v) {
        EXPECT_EQ(elegida(v, "dbcAnioM"), "1º AÑO");
        // Index -1 leaves the combo box without a choice, so the first save stops at the level and
        // reports nothing about the year.
        findByName<QComboBox>(v, "dbcNivel").setCurrentIndex(-1);
        clickButton(v, "btn_guardarM");
        const QString nivel61 = baseDatos().scalar("SELECT DESCRIP FROM COD_NIVEL WHERE CODIGO = 61").toString();
        elegir(v, "dbcNivel", nivel61);
        // This year has code 7, so the save would give the group 61:7 twice.
        elegir(v, "dbcAnioM", "1º AÑO E.S.B.");
        clickButton(v, "btn_guardarM");
    });
    EXPECT_EQ(dialogos.texts(),
              (QStringList{kDebeSeleccionarNivel, textoSeccion(kAnioYaExiste)}));
    EXPECT_EQ(filas("CT_NIVEL, CT_ANO_ES"), (QStringList{"61:7", "67:1"}));
}

TEST_F(FormularioESB, ADuplicateSectionIsRefused)
{
    agregarSeccion({1, 61, 7, "A"});
    dialogos.answer();
    abrirAgregar([&](QDialog& v) {
        // Level 61, the first E.S.B. year (code 7) and the name A repeat the section stored above.
        elegir(v, "dbcNivel", baseDatos().scalar("SELECT DESCRIP FROM COD_NIVEL WHERE CODIGO = 61").toString());
        elegir(v, "DBCTipoSeccion", "Independiente");
        elegir(v, "DBCAnio", "1º AÑO E.S.B.");
        elegir(v, "DBCTurnos", "MAÑANA");
        elegir(v, "DBCLugarClase", "SEDE");
        escribir(v, "tx_nombre", "A");
        clickButton(v, "BTN_Guardar");
    });
    EXPECT_EQ(dialogos.texts(), QStringList{"Ya existe la Sección que está intentando agregar."});
    EXPECT_EQ(filas("ID_SECCION").size(), 1);
}

TEST_F(FormularioEGBA, CyclesOfferTheSchoolOrAnExtensionAndTheFormOpensOnTheLastType)
{
    agregarSeccion({1, 6, 1, "A", "I", "M", 0, 0, 3});
    dialogos.answer(2, ui::MessageResult::Ok);
    abrirAgregar([&](QDialog& v) {
        EXPECT_EQ(findByName<QLabel>(v, "L_TITULO_EGB").text(), "DAR DE ALTA LA SECCION - E.G.B. ADULTOS");
        const QStringList tipos = entradas(v, "DBCTipoSeccion");
        EXPECT_EQ(elegida(v, "DBCTipoSeccion"), tipos.last());
        EXPECT_FALSE(visible(v, "FRAME_MULTIPLE")) << "the single layout at start";
        EXPECT_FALSE(visible(v, "BTN_ArticulaCon"));
        comprobarTeclado(v, "DBCTipoSeccion");
        for (const QString& ciclo : entradas(v, "DBCAnio")) {
            elegir(v, "DBCAnio", ciclo);
            QStringList lugares = entradas(v, "DBCLugarClase");
            // Sorting makes the check depend on which places are offered and not on their order.
            lugares.sort();
            EXPECT_EQ(lugares, (QStringList{"EXTENSIÓN", "SEDE"})) << ciclo.toStdString();
        }
        elegir(v, "DBCTipoSeccion", "INDEPENDIENTE");
        elegir(v, "DBCAnio", "PRIMER CICLO");
        elegir(v, "DBCTurnos", "MAÑANA");
        escribir(v, "tx_nombre", "A");
        elegir(v, "DBCLugarClase", "EXTENSIÓN");
        // The first save stops at the extension, whose name is still empty. With CLUB typed, the
        // second gets as far as the duplicate check and is refused because of the section stored
        // at the start.
        clickButton(v, "BTN_Guardar");
        escribir(v, "TX_ArticulaCon", "CLUB");
        clickButton(v, "BTN_Guardar");
    });
    EXPECT_EQ(dialogos.texts(), (QStringList{kDebeIngresarExtension,
                                             textoSeccion(kSeccionYaExiste)}));
}
