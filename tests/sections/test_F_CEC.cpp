/*
 * Drives the section dialog of a C.E.C. through its widgets and then compares the messages shown
 * and the stored rows. The fixture starts the establishment with one section in place; each test
 * queues the message box answers first, acts on the dialog inside the lambda given to abrirAgregar
 * or abrirModificar, and reads the table once that call returns. The queued answers are used in
 * the order the messages appear, so adding or moving a step in a lambda means adjusting the queue
 * and the expected texts together.
 */
#include "FormularioDePrueba.h"

#include "core/ModuleMensajes.h"
#include "data/Mdb.h"
#include "sections/TextosSeccion.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kPorCiclo = "C.E.C. - GRUPOS POR CICLO";
const QString kPorEdad = "C.E.C. - GRUPOS POR EDAD";

// A CEC with one section of group 41: 1 ROJO (single, 3 years, morning).
class FormularioCEC : public FormularioDePrueba {
protected:
    void SetUp() override
    {
        iniciar(ClaseEstablecimiento::CEC, "1001SC0006");
        // This row has id 1, which abrirModificar(1) opens later; sections added by a test follow
        // it, starting at id 2.
        agregarSeccion({1, 41, 3, "ROJO"});
    }
    // Fills a single section of the group and saves it.
    void guardarSimple(QDialog& v, const QString& grupo, const QString& cicloOEdad, const QString& nombre)
    {
        // The group goes first because it decides whether DBCCiclo is read as a cycle or as an
        // age.
        elegir(v, "DBCGrupo", grupo);
        elegir(v, "DBCTipoSeccion", "INDEPENDIENTE");
        elegir(v, "DBCCiclo", cicloOEdad);
        elegir(v, "dbcTurno", "MAÑANA");
        elegir(v, "DBCLugar", "SEDE");
        escribir(v, "tx_nombre", nombre);
        clickButton(v, "BTN_guardar");
    }
};

}  // namespace

TEST_F(FormularioCEC, GroupsByCycleStore999AndTheCycleGroupsByAgeTheAgeAndZero)
{
    // One answer per save: two successes and the refusal of the duplicate.
    dialogos.answer(3, ui::MessageResult::Ok);
    abrirAgregar([&](QDialog& v) {
        EXPECT_EQ(findByName<QLabel>(v, "L_TITULO").text(), "DAR DE ALTA LA SECCION - C.E.C.");
        comprobarTeclado(v, "DBCGrupo");
        struct Caso {
            QString grupo;
            const char* rotulo;
            const char* nuevo;
        };
        for (const Caso& c : {Caso{kPorEdad, "Edad", "&Nuevo año"}, Caso{kPorCiclo, "Ciclo", "&Nuevo ciclo"}}) {
            elegir(v, "DBCGrupo", c.grupo);
            EXPECT_EQ(findByName<QLabel>(v, "lCiclo").text(), c.rotulo);
            EXPECT_EQ(findByName<QPushButton>(v, "BTN_NUEVO_ANIO").text(), c.nuevo);
        }
        guardarSimple(v, kPorCiclo, "SEGUNDO CICLO", "AZUL");
        guardarSimple(v, kPorEdad, "4 AÑOS", "VERDE");
        // Repeats the age and name of the fixture's section, so it must be refused and leave no
        // fourth row.
        guardarSimple(v, kPorEdad, "3 AÑOS", "ROJO");
    });
    EXPECT_EQ(dialogos.texts(), (QStringList{kOperacionRealizadaPunto, kOperacionRealizadaPunto,
                                             textoSeccion(kSeccionYaExiste)}));
    // A group by cycle is stored under level 35 with year 999 and the cycle's code, so SEGUNDO
    // CICLO gives 35:999:2. A group by age keeps level 41 with the age as year and cycle 0, so 4
    // AÑOS gives 41:4:0.
    EXPECT_EQ(filas("CT_NIVEL, CT_ANO_ES, CODCICLO, CT_SECCION, COD_LUGAR"),
              (QStringList{"41:3:0:ROJO:1", "35:999:2:AZUL:1", "41:4:0:VERDE:1"}));
}

TEST_F(FormularioCEC, AnIntegratedSectionByCycleIsBuiltRowByRowAndItsRowIsModified)
{
    // Four notices take Ok: the one about the type, the first row, the repeated row and the second
    // row. The Yes is for the closing question.
    dialogos.answer(4, ui::MessageResult::Ok);
    dialogos.answer(ui::MessageResult::Yes);
    abrirAgregar([&](QDialog& v) {
        elegir(v, "DBCGrupo", kPorCiclo);
        elegir(v, "DBCTipoSeccion", "INTEGRADA");
        EXPECT_TRUE(visible(v, "FRAME_MULTIPLE"));
        EXPECT_EQ(findByName<QPushButton>(v, "BTN_GUARDAR_ANIO").text(), "&Guardar ciclo");
        elegir(v, "DBCCiclo", "PRIMER CICLO");
        elegir(v, "dbcTurno", "TARDE");
        elegir(v, "DBCLugar", "EXTENSIÓN");
        escribir(v, "TX_ARTICULA_CON", "CLUB");
        escribir(v, "tx_nombre", "SOL");
        clickButton(v, "BTN_GUARDAR_ANIO");
        // Once a row is saved the dialog can't be closed until BTN_Fin_multiple ends the group.
        EXPECT_FALSE(habilitado(v, "BTN_CERRAR"));
        elegir(v, "DBCCiclo", "PRIMER CICLO");
        // The same cycle again is refused within the group and adds no row.
        clickButton(v, "BTN_GUARDAR_ANIO");
        elegir(v, "DBCCiclo", "TERCER CICLO");
        clickButton(v, "BTN_GUARDAR_ANIO");
        clickButton(v, "BTN_Fin_multiple");
        EXPECT_TRUE(habilitado(v, "BTN_CERRAR"));
    });
    EXPECT_EQ(dialogos.texts(),
              (QStringList{textoSeccion(kTipoDeVariosAnios),
                           textoSeccion(kAnioCreado), textoSeccion(kAnioYaExiste),
                           textoSeccion(kAnioCreado), "¿Desea terminar con la carga ?"}));
    // mid(1) skips the fixture's ROJO. Both rows share name, shift, extension and ID_MULTIPLE 1,
    // and differ only in id and cycle.
    EXPECT_EQ(filas("ID_SECCION, CT_ANO_ES, CODCICLO, CT_TIPO_SE, CT_SECCION, CT_TURNO, ARTIC_EXTEN, ID_MULTIPLE").mid(1),
              (QStringList{"2:999:1:M:SOL:T:CLUB:1", "3:999:3:M:SOL:T:CLUB:1"}));

    dialogos.answer();
    abrirModificar(3, [&](QDialog& v) {
        EXPECT_EQ(findByName<QLabel>(v, "L_TITULO").text(), "MODIFICAR LA SECCION - C.E.C.");
        EXPECT_EQ(elegida(v, "DBCCiclo"), "TERCER CICLO") << "opens on the chosen row";
        EXPECT_EQ(texto(v, "TX_ARTICULA_CON"), "CLUB");
        escribir(v, "tx_nombre", "LUNA");
        clickButton(v, "btn_GuardarM");
    });
    // Only row 3 was opened, yet row 2 is renamed too.
    EXPECT_EQ(filas("CT_SECCION").mid(1), (QStringList{"LUNA", "LUNA"})) << "the name goes to the whole group";
}

TEST_F(FormularioCEC, ModifyingMovesASectionToTheOtherGroupWithTheTypeItCannotChange)
{
    dialogos.answer();
    abrirModificar(1, [&](QDialog& v) {
        EXPECT_FALSE(habilitado(v, "DBCTipoSeccion"));
        elegir(v, "DBCGrupo", kPorCiclo);
        // The type survives the change of group although its list is disabled, so the user is
        // never left with an empty type that can't be filled in.
        EXPECT_EQ(elegida(v, "DBCTipoSeccion"), "INDEPENDIENTE");
        elegir(v, "DBCCiclo", "SEGUNDO CICLO");
        elegir(v, "dbcTurno", "MAÑANA");
        elegir(v, "DBCLugar", "SEDE");
        clickButton(v, "btn_GuardarM");
    });
    EXPECT_EQ(dialogos.texts(), QStringList{kModificacionesRealizadas});
    EXPECT_EQ(filas("CT_NIVEL, CODCICLO, CT_TIPO_SE, CT_SECCION"), QStringList{"35:2:I:ROJO"});
}
