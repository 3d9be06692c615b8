/*
 * Exercises the E.G.B. section form against a small school whose rows are fixed in SetUp: adding
 * single and multiple sections, changing them, and closing with or without saving. Scripts given
 * to abrirAgregar and abrirModificar work the open dialog, and the messages and the rows from
 * filas are then compared. filas lists the current school's rows only, while new ids and group
 * numbers come from the whole table, so the other school's rows 9 and 10 stay out of the results
 * and still make the next id 11 and the next group 71.
 */
#include "FormularioDePrueba.h"

#include "abridores/AbridoresSesion.h"
#include "core/CambiosVentana.h"
#include "core/ModuleMensajes.h"
#include "data/Mdb.h"
#include "establishment/EstablecimientoGral.h"
#include "sections/TextosSeccion.h"
#include "support/PreguntaCambios.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QTest>

namespace {

const QString kSede = "SEDE";
const QString kArticulacion = "ARTICULACIÓN";
const QString kExtension = "EXTENSIÓN";

// An EGB school whose year list also holds the third cycle (7 to 9) and a two-digit code 10.
//   1 A (I, 1º año, morning), 2 and 3 B (group 20, 4º and 5º año, morning).
// Another school uses group 20 too, with 9º año, and group 70, the highest of the table.
class FormularioEGB : public FormularioDePrueba {
protected:
    void SetUp() override
    {
        iniciar(ClaseEstablecimiento::EGB, "1001PP0005");
        for (const auto& [codigo, texto] : {std::pair{7, "7º AÑO"}, {8, "8º AÑO"}, {9, "9º AÑO"}, {10, "10º AÑO"}})
            baseDatos().execute("INSERT INTO ANIOS_ESTUDIO (CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, ANIO_EST, SINEFECTO) "
                                "VALUES (1, 6, ?, ?, 0)",
                                {codigo, QString::fromUtf8(texto)});
        agregarSeccion({1, 6, 1, "A"});
        agregarSeccion({2, 6, 4, "B", "M", "M", 20});
        agregarSeccion({3, 6, 5, "B", "M", "M", 20});
        // If the group were looked up without its school, group 20 would seem to reach 9º AÑO and
        // articulation would be offered for it. Id 10 and group 70 make numbering by school alone
        // show up as a wrong number.
        agregarSeccion({9, 6, 9, "B", "M", "M", 20, 0, 1, "1001PP0099"});
        agregarSeccion({10, 6, 3, "Z", "M", "M", 70, 0, 1, "1001PP0099"});
    }
};

}  // namespace

// Articulation is offered from year 8 on. The 10º AÑO case catches codes compared as text, where
// "10" sorts before "8" and the place would go missing.
TEST_F(FormularioEGB, TheYearDecidesWhetherArticulationIsOffered)
{
    abrirAgregar([](QDialog& v) {
        EXPECT_EQ(findByName<QLabel>(v, "L_TITULO_EGB").text(), "DAR DE ALTA LA SECCION - E.G.B.");
        EXPECT_EQ(v.windowTitle(), "DAR DE ALTA LA SECCION - E.G.B.");
        EXPECT_EQ(elegida(v, "DBCTipoSeccion"), "INDEPENDIENTE") << "the first type is offered";
        EXPECT_FALSE(visible(v, "FRAME_MULTIPLE"));
        comprobarTeclado(v, "DBCTipoSeccion");
        struct Caso {
            const char* anio;
            QStringList lugares;
        };
        for (const Caso& c : {Caso{"1º AÑO", {kSede, kExtension}}, Caso{"7º AÑO", {kSede, kExtension}},
                              Caso{"8º AÑO", {kSede, kArticulacion, kExtension}},
                              Caso{"9º AÑO", {kSede, kArticulacion, kExtension}},
                              // a year code is a number: 10 comes after 7
                              Caso{"10º AÑO", {kSede, kArticulacion, kExtension}}}) {
            elegir(v, "DBCAnio", c.anio);
            QStringList lugares = entradas(v, "DBCLugarClase");
            lugares.sort();
            QStringList esperados = c.lugares;
            esperados.sort();
            EXPECT_EQ(lugares, esperados) << c.anio;
        }
        elegir(v, "DBCLugarClase", kArticulacion);
        EXPECT_TRUE(visible(v, "BTN_ArticulaCon"));
        EXPECT_FALSE(visible(v, "L_LugarExtension"));
        elegir(v, "DBCLugarClase", kExtension);
        EXPECT_FALSE(visible(v, "BTN_ArticulaCon"));
        EXPECT_TRUE(visible(v, "L_LugarExtension"));
    });
}

TEST_F(FormularioEGB, ThePartnerComesFromTheSearchAndNamesWithQuotesAreStoredAsTyped)
{
    baseDatos().execute("INSERT INTO \"MAESTRO ESTABLECIMIENTOS\" (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, NRO_EST, "
                        "NOMBRE) VALUES ('1001PP0007', '1', '001', 'PP', 'P', '0007', 'ESCUELA SOCIA')");
    EstablecimientoGral socia;
    socia.Clave("1001PP0007");
    const QString textoSocia = "ESCUELA SOCIA - " + socia.distrito();
    QStringList buscadas;
    // The search window is replaced by a function that hands back the partner's key and notes the
    // call, so checking buscadas later shows that the search was opened just once in the whole
    // script.
    abridoresSesion().frm_buscar.abrir = [&] {
        buscadas << "frm_buscar";
        return QString("1001PP0007");
    };
    dialogos.answer(2, ui::MessageResult::Ok);
    abrirAgregar([&](QDialog& v) {
        elegir(v, "DBCAnio", "8º AÑO");
        elegir(v, "DBCTurnos", "MAÑANA");
        escribir(v, "tx_nombre", "D'ANGELO");
        elegir(v, "DBCLugarClase", kArticulacion);
        clickButton(v, "BTN_Guardar");
        EXPECT_EQ(dialogos.texts(), QStringList{"Debe ingresar el establecimiento con el que articula."});
        clickButton(v, "BTN_ArticulaCon");
        EXPECT_EQ(texto(v, "TX_ArticulaCon"), textoSocia);
        clickButton(v, "BTN_Guardar");
    });
    EXPECT_EQ(buscadas, QStringList{"frm_buscar"});
    EXPECT_EQ(dialogos.texts().last(), kOperacionRealizadaPunto);
    // ARTIC_EXTEN holds the partner's name and district as shown, not its key. COD_LUGAR 2 is the
    // articulation, group 0 marks a single section, and the id follows row 10 of the other school.
    EXPECT_EQ(filas("ID_SECCION, CT_SECCION, CT_ANO_ES, COD_LUGAR, ARTIC_EXTEN, ID_MULTIPLE").last(),
              "11:D'ANGELO:8:2:" + textoSocia + ":0");
    abrirModificar(11, [&](QDialog& v) {
        EXPECT_EQ(findByName<QLabel>(v, "L_TITULO_EGB").text(), "MODIFICAR LA SECCION - E.G.B.");
        EXPECT_EQ(v.windowTitle(), "MODIFICAR LA SECCION - E.G.B.") << "the caption follows the mode";
        EXPECT_EQ(texto(v, "tx_nombre"), "D'ANGELO");
        EXPECT_EQ(elegida(v, "DBCLugarClase"), kArticulacion);
        EXPECT_EQ(texto(v, "TX_ArticulaCon"), textoSocia);
        EXPECT_EQ(elegida(v, "dbcAnioM"), "8º AÑO");
    });
}

TEST_F(FormularioEGB, AMultipleSectionIsBuiltYearByYearWithCloseDisabledUntilTheEnd)
{
    // In order: the notice that comes with the first save, the 2º AÑO stored, the refusal for the
    // missing year and the 3º AÑO stored. The Yes is for the closing question, so it has to be
    // queued last.
    dialogos.answer(4, ui::MessageResult::Ok);
    dialogos.answer(ui::MessageResult::Yes);  // end the load
    abrirAgregar([&](QDialog& v) {
        elegir(v, "DBCTipoSeccion", "MÚLTIPLE");
        EXPECT_TRUE(visible(v, "FRAME_MULTIPLE"));
        EXPECT_FALSE(visible(v, "BTN_Guardar"));
        elegir(v, "DBCAnio", "2º AÑO");
        elegir(v, "DBCTurnos", "MAÑANA");
        escribir(v, "tx_nombre", "C");
        elegir(v, "DBCLugarClase", kSede);
        clickButton(v, "BTN_GUARDAR_ANIO");
        EXPECT_FALSE(habilitado(v, "BTN_CERRAR"));
        EXPECT_FALSE(habilitado(v, "tx_nombre")) << "the name is fixed for the group";
        // A new year empties the year alone: name, shift and place are not chosen again, and the
        // 3º AÑO below is stored without them being touched. Saving at this point finds no year
        // and leaves the group open.
        clickButton(v, "BTN_NUEVO_ANIO");
        clickButton(v, "BTN_GUARDAR_ANIO");  // no year
        EXPECT_FALSE(habilitado(v, "BTN_CERRAR"));
        elegir(v, "DBCAnio", "3º AÑO");
        clickButton(v, "BTN_GUARDAR_ANIO");
        clickButton(v, "BTN_Fin_multiple");
        EXPECT_TRUE(habilitado(v, "BTN_CERRAR"));
        EXPECT_FALSE(visible(v, "FRAME_MULTIPLE"));
    });
    EXPECT_EQ(dialogos.texts(),
              (QStringList{textoSeccion(kTipoDeVariosAnios),
                           textoSeccion(kAnioMultipleCreado), "Debe seleccionar el año de la Sección",
                           textoSeccion(kAnioMultipleCreado),
                           "¿Desea terminar con la carga de ésta Sección múltiple?"}));
    // The group id is the highest of the whole table plus 1.
    EXPECT_EQ(filas("CT_SECCION, CT_TIPO_SE, CT_ANO_ES, CT_TURNO, ID_MULTIPLE").mid(3),
              (QStringList{"C:M:2:M:71", "C:M:3:M:71"}));
}

// The name " a " is taken as A: neither the spaces around it nor its case get it past the
// duplicate check.
TEST_F(FormularioEGB, DuplicatesAreRefusedWithTheirMessage)
{
    dialogos.answer(2, ui::MessageResult::Ok);
    abrirAgregar([&](QDialog& v) {
        elegir(v, "DBCAnio", "1º AÑO");
        elegir(v, "DBCTurnos", "MAÑANA");
        escribir(v, "tx_nombre", " a ");
        elegir(v, "DBCLugarClase", kSede);
        clickButton(v, "BTN_Guardar");
        elegir(v, "DBCTipoSeccion", "MÚLTIPLE");
        // B is already group 20, with years 4 and 5. The script last picked 1º AÑO, a year that
        // group does not have, and the new group is refused all the same.
        escribir(v, "tx_nombre", "B");
        clickButton(v, "BTN_GUARDAR_ANIO");
    });
    EXPECT_EQ(dialogos.texts(), (QStringList{"Ya existe la Sección que está intentando agregar.",
                                             "Ya existe la Sección que está intentando agregar."}));
    EXPECT_EQ(filas("ID_SECCION").size(), 3);
}

TEST_F(FormularioEGB, AGroupMemberCarriesItsNameToTheGroupAndTheHighestYearIsTheSchools)
{
    dialogos.answer();
    abrirModificar(3, [&](QDialog& v) {
        EXPECT_TRUE(visible(v, "dbcAnioM"));
        EXPECT_FALSE(visible(v, "DBCAnio"));
        EXPECT_EQ(elegida(v, "dbcAnioM"), "5º AÑO") << "opens on the chosen member";
        EXPECT_EQ(entradas(v, "DBCTipoSeccion"), (QStringList{"MÚLTIPLE", "MÚLTIPLE RURAL"}));
        // The group's highest year here is 5 (the other school's 9 does not count): no articulation.
        elegir(v, "dbcAnioM", "6º AÑO");
        EXPECT_FALSE(entradas(v, "DBCLugarClase").contains(kArticulacion));
        // The year goes back to 5º AÑO before saving, so the save changes the name alone: rows 2
        // and 3 both become BETA, being in group 20, and keep years 4 and 5.
        elegir(v, "dbcAnioM", "5º AÑO");
        escribir(v, "tx_nombre", "BETA");
        clickButton(v, "btn_guardarM");
        comprobarTeclado(v, "DBCTipoSeccion");
    });
    EXPECT_EQ(dialogos.texts(), QStringList{kModificacionesRealizadas});
    EXPECT_EQ(filas("ID_SECCION, CT_SECCION, CT_ANO_ES"), (QStringList{"1:A:1", "2:BETA:4", "3:BETA:5"}));
}

// "Nueva" from the keyboard starts the next section at the first field, wherever the user was.
TEST_F(FormularioEGB, NewStartsAtTheFirstField)
{
    abrirAgregar([](QDialog& v) {
        teclear(v, "tx_nombre", "C");
        pulsar(v, Qt::Key_N, Qt::AltModifier);
        EXPECT_EQ(texto(v, "tx_nombre"), "");
        ASSERT_TRUE(v.focusWidget());
        EXPECT_EQ(v.focusWidget()->objectName(), "DBCTipoSeccion");
    });
}

TEST_F(FormularioEGB, EscOverATypedNameAsksAndWritesOnlyOnYes)
{
    const QString pregunta = kPreguntaGuardarAlCerrar;
    // The order matters, since both cases share one database: No leaves B in rows 2 and 3 for the
    // second case, whereas Yes run first would leave BETA and the rows expected for No would not
    // match.
    const struct {
        ui::MessageResult respuesta;
        QStringList textos;
        QStringList escritas;
    } casos[] = {
        {ui::MessageResult::No, {pregunta}, {"1:A:1", "2:B:4", "3:B:5"}},
        {ui::MessageResult::Yes,
         {pregunta, kModificacionesRealizadas},
         {"1:A:1", "2:BETA:4", "3:BETA:5"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.textos.size() == 1 ? "No" : "Sí");
        dialogos.answer(c.respuesta);
        // Yes saves, and the save raises its own box, which needs a second answer.
        if (c.respuesta == ui::MessageResult::Yes)
            dialogos.answer();
        // Boxes pile up over the loop, so the count before opening marks where this case's
        // messages start; in the Yes case it skips the question already answered with No.
        const int antes = dialogos.boxes().size();
        abrirModificar(3, [](QDialog& v) {
            escribir(v, "tx_nombre", "BETA");
            // The key goes to the widget that has the focus, so Esc passes through the field to
            // the dialog as it would from a real keyboard.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_FALSE(v.isVisible());
        });
        EXPECT_EQ(dialogos.texts().mid(antes), c.textos);
        EXPECT_EQ(filas("ID_SECCION, CT_SECCION, CT_ANO_ES"), c.escritas);
    }
}

// Closing after "&Nuevo año" compares with what the form shows then: over a year just stored
// and the group finished (the form empty again) nothing is asked; over a group typed and not
// stored yet the question still comes.
TEST_F(FormularioEGB, AfterNewYearClosingAsksOnlyOverWhatIsNotSaved)
{
    const QString pregunta = kPreguntaGuardarAlCerrar;
    const auto empezarGrupo = [](QDialog& v) {
        elegir(v, "DBCTipoSeccion", "MÚLTIPLE");
        elegir(v, "DBCAnio", "2º AÑO");
        elegir(v, "DBCTurnos", "MAÑANA");
        escribir(v, "tx_nombre", "C");
        elegir(v, "DBCLugarClase", kSede);
    };
    // Two Ok for the notice and the stored year, then Yes for ending the load. No answer is queued
    // for a question on closing, because none is expected.
    dialogos.answer(2, ui::MessageResult::Ok);
    dialogos.answer(ui::MessageResult::Yes);  // end the load
    abrirAgregar([&](QDialog& v) {
        empezarGrupo(v);
        clickButton(v, "BTN_GUARDAR_ANIO");
        clickButton(v, "BTN_NUEVO_ANIO");
        clickButton(v, "BTN_Fin_multiple");
        clickButton(v, "BTN_CERRAR");
        EXPECT_FALSE(v.isVisible());
    });
    EXPECT_FALSE(dialogos.texts().contains(pregunta));

    dialogos.answer(ui::MessageResult::No);
    const int antes = dialogos.boxes().size();
    abrirAgregar([&](QDialog& v) {
        empezarGrupo(v);
        clickButton(v, "BTN_NUEVO_ANIO");
        clickButton(v, "BTN_CERRAR");
        EXPECT_FALSE(v.isVisible());
    });
    EXPECT_EQ(dialogos.texts().mid(antes), QStringList{pregunta});
    EXPECT_EQ(filas("CT_SECCION, CT_ANO_ES").mid(3), QStringList{"C:2"});
}

// A group's name typed and not saved is kept on Cancelar, on Esc and on the title bar, and on a
// save that fails.
TEST_F(FormularioEGB, ClosingOverATypedNameKeepsItUnlessTheAnswerDropsIt)
{
    // The snapshot in guardado reads the whole table, other schools included, so a stray write to
    // any of its rows would show. The designated initializers have to stay in the order in which
    // the members are declared.
    comprobarRespuestas(dialogos,
                        {.nombre = "modifying a group's member",
                         .abrir = [] { establecimientoActual().ModificarSeccion(3); },
                         .cambiar = [](QDialog& v) { escribir(v, "tx_nombre", "BETA"); },
                         .guardado = "SELECT * FROM SECCIONES ORDER BY ID_SECCION",
                         .tablaQueFalla = "SECCIONES",
                         .preparar = [] {
                             // A save renames rows 2 and 3 to BETA, and typing BETA over BETA
                             // would be no change to ask about. Setting both back to B gives the
                             // script something to change again; row 9 is the other school's and
                             // is left alone.
                             baseDatos().execute("UPDATE SECCIONES SET CT_SECCION = 'B' WHERE ID_SECCION IN (2, 3)");
                         }});
}
