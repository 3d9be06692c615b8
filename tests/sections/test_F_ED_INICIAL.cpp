/*
 * Drives the kindergarten section form from opening to closing and checks the messages it raised
 * and the rows it left in SECCIONES. A test queues its dialog answers first, then hands a lambda
 * to abrirNuevo or abrirModificar, which runs it against the open dialog. Answers are used up in
 * the order queued, so a message the form gains or loses shifts the ones after it. A row of
 * filasSecciones() reads id:name:type:age:shift:group, as in 3:VERDE:M:4:M:7, where a single
 * section has group 0 and the ages of an integrated one share a number.
 */
#include "JardinDePrueba.h"

#include "core/ModuleMensajes.h"
#include "data/Mdb.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/SqlModels.h"
#include "sections/F_ED_INICIAL.h"
#include "sections/TextosSeccion.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using FormularioInicial = JardinDePrueba;

void escribirNombre(QWidget& v, const QString& nombre)
{
    findByName<QLineEdit>(v, "tx_nombre").setText(nombre);
}

// The script has to be in place before formulario.abrirNuevo(), since the dialog is open and being
// driven while that call runs. That is also why usar can be captured by reference: it is called
// before this function returns.
void abrirNuevo(ScriptedDialogService& dialogos, const std::function<void(QDialog&)>& usar)
{
    dialogos.driveModal([&](QDialog& d) {
        usar(d);
        return 0;
    });
    F_ED_INICIAL formulario;
    formulario.abrirNuevo();
}

void abrirModificar(ScriptedDialogService& dialogos, qint32 id, const std::function<void(QDialog&)>& usar)
{
    dialogos.driveModal([&](QDialog& d) {
        usar(d);
        return 0;
    });
    F_ED_INICIAL formulario;
    formulario.abrirModificar(id);
}

const QString kSala3 = "SALA DE 3 AÑOS";
const QString kSala4 = "SALA DE 4 AÑOS";
const QString kSala5 = "SALA DE 5 AÑOS";

}  // namespace

// With no type chosen the three ages are offered; an INDEPENDIENTE type narrows the list to the
// age in its own text. INTEGRADA comes last in the table, so it also proves that a narrowed list
// grows back.
TEST_F(FormularioInicial, NewModeOffersEveryTypeAndAgeOfTheFirstLevelAndSingleTypesTheirAge)
{
    abrirNuevo(dialogos, [](QDialog& v) {
        EXPECT_EQ(findByName<QLabel>(v, "L_TITULO").text(), "DAR DE ALTA LA SECCION - INICIAL");
        EXPECT_EQ(elegida(v, "DBCCiclo"), "JARDÍN DE INFANTES");
        EXPECT_EQ(entradas(v, "DBCTipoSeccion").size(), 4);
        EXPECT_EQ(entradas(v, "dbcAnio"), (QStringList{kSala3, kSala4, kSala5}));
        EXPECT_EQ(elegida(v, "DBCTipoSeccion"), "");
        EXPECT_FALSE(findByName<QWidget>(v, "FRAME_MULTIPLE").isVisibleTo(&v));
        EXPECT_EQ(v.focusWidget()->objectName(), "DBCCiclo");
        struct Caso {
            const char* tipo;
            QStringList edades;
        };
        for (const Caso& c : {Caso{"INDEPENDIENTE - SALA DE 3 AÑOS", {kSala3}},
                              Caso{"INDEPENDIENTE - SALA DE 4 AÑOS", {kSala4}},
                              Caso{"INDEPENDIENTE - SALA DE 5 AÑOS", {kSala5}},
                              Caso{"INTEGRADA", {kSala3, kSala4, kSala5}}}) {
            elegir(v, "DBCTipoSeccion", c.tipo);
            EXPECT_EQ(entradas(v, "dbcAnio"), c.edades) << c.tipo;
        }
        // The loop ends on INTEGRADA, so the group's frame is showing here and the two size checks
        // below measure the form with it included.
        EXPECT_TRUE(findByName<QWidget>(v, "FRAME_MULTIPLE").isVisibleTo(&v)) << "an integrated type";
        EXPECT_LE(v.sizeHint().width(), 1024);
        EXPECT_LE(v.sizeHint().height(), 768);
    });
}

// Case 1 leaves the whole form empty and gets the message for the type; cases 2 to 4 leave out the
// age, the shift and the name in turn. A name of three spaces counts as no name.
TEST_F(FormularioInicial, FieldsAreCheckedInOrderAndNothingIsWritten)
{
    const QStringList antes = filasSecciones();
    struct Caso {
        const char* tipo;
        const char* edad;
        const char* turno;
        const char* nombre;
        QString mensaje;
    };
    const Caso casos[] = {
        {"", "", "", "", textoSeccion(kDebeSeleccionarTipo)},
        {"INTEGRADA", "", "MAÑANA", "A", "Debe seleccionar el año "},
        {"INTEGRADA", "SALA DE 3 AÑOS", "", "A", kDebeSeleccionarTurno},
        {"INTEGRADA", "SALA DE 3 AÑOS", "TARDE", "   ", textoSeccion(kDebeIngresarNombre)},
    };
    for (const Caso& c : casos) {
        dialogos.answer();
        abrirNuevo(dialogos, [&](QDialog& v) {
            if (*c.tipo)
                elegir(v, "DBCTipoSeccion", QString::fromUtf8(c.tipo));
            if (*c.edad)
                elegir(v, "dbcAnio", QString::fromUtf8(c.edad));
            if (*c.turno)
                elegir(v, "dbcTurno", QString::fromUtf8(c.turno));
            escribirNombre(v, QString::fromUtf8(c.nombre));
            clickButton(v, *c.tipo ? "BTN_GUARDAR_ANIO" : "btn_guardar");
            EXPECT_TRUE(habilitado(v, "BTN_CERRAR")) << c.mensaje.toStdString() << ": nothing of a group was saved";
        });
        EXPECT_EQ(dialogos.boxes().last().text, c.mensaje);
        EXPECT_EQ(dialogos.boxes().last().icon, ui::MessageIcon::Critical);
    }
    EXPECT_EQ(filasSecciones(), antes);
}

// Both rounds type the same section: the first stores it, the second meets the stored row and is
// refused. The outer spaces are dropped and the apostrophe stays, and the second round still
// matches although it is typed with the spaces.
TEST_F(FormularioInicial, ASingleSectionIsSavedOnceEvenWithAnApostrophe)
{
    dialogos.answer(2, ui::MessageResult::Ok);
    abrirNuevo(dialogos, [](QDialog& v) {
        for (int vez = 0; vez < 2; ++vez) {
            elegir(v, "DBCTipoSeccion", "INDEPENDIENTE - SALA DE 4 AÑOS");
            elegir(v, "dbcAnio", kSala4);
            elegir(v, "dbcTurno", "TARDE");
            escribirNombre(v, "  D'ARTAGNAN ");
            clickButton(v, "btn_guardar");
        }
        EXPECT_EQ(findByName<QLineEdit>(v, "tx_nombre").text(), "  D'ARTAGNAN ") << "a refusal keeps the fields";
    });
    EXPECT_EQ(dialogos.texts(),
              (QStringList{kOperacionRealizadaPunto, textoSeccion(kSeccionYaExiste)}));
    EXPECT_EQ(filasSecciones().last(), "10:D'ARTAGNAN:I2:4:T:0");
    db::Recordset fila = baseDatos().openRecordset(
        "SELECT CT_TIPO_ED, CT_NIVEL, COD_LUGAR, FECHA_INICIO, FECHA_BAJA FROM SECCIONES WHERE ID_SECCION = 10");
    EXPECT_EQ(fila.value("CT_TIPO_ED").toInt(), 1);
    EXPECT_EQ(fila.value("CT_NIVEL").toInt(), 1);
    EXPECT_EQ(fila.value("COD_LUGAR").toInt(), 1);
    EXPECT_EQ(db::toText(fila.value("FECHA_INICIO")).left(10), "2024-05-15");
    EXPECT_TRUE(db::isNull(fila.value("FECHA_BAJA")));
}

// Saving the first age is the turning point: from then on type, name, shift and Close are locked
// until BTN_Fin_multiple is confirmed, so the ages of the group are stored under one name and
// shift.
TEST_F(FormularioInicial, AnIntegratedSectionTakesTheNextGroupIdAndFixesNameAndShift)
{
    // Four Ok cover the notice about several ages, two ages created and one age refused; the Yes
    // confirms the end. The notice belongs to the first save that passes the checks, not to
    // choosing INTEGRADA: in the next test, where the first age is refused, it does not appear.
    dialogos.answer(4, ui::MessageResult::Ok);
    dialogos.answer(ui::MessageResult::Yes);
    abrirNuevo(dialogos, [](QDialog& v) {
        elegir(v, "DBCTipoSeccion", "INTEGRADA");
        EXPECT_TRUE(habilitado(v, "DBCTipoSeccion")) << "no age of the group is saved yet";
        EXPECT_FALSE(findByName<QWidget>(v, "btn_guardar").isVisibleTo(&v));
        elegir(v, "dbcAnio", kSala3);
        elegir(v, "dbcTurno", "TARDE");
        escribirNombre(v, "LILA");
        clickButton(v, "BTN_GUARDAR_ANIO");
        EXPECT_FALSE(habilitado(v, "DBCTipoSeccion"));
        EXPECT_FALSE(habilitado(v, "BTN_CERRAR"));
        EXPECT_FALSE(habilitado(v, "dbcTurno"));
        EXPECT_FALSE(habilitado(v, "tx_nombre"));
        // QDialog calls reject() for Esc, so the form has to hold it back itself; a disabled Close
        // button would not stop it.
        v.reject();
        EXPECT_TRUE(v.isVisible()) << "Esc does nothing while a group is built";

        clickButton(v, "BTN_NUEVO_ANIO");
        EXPECT_EQ(elegida(v, "dbcAnio"), "");
        elegir(v, "dbcAnio", kSala4);
        EXPECT_EQ(elegida(v, "dbcTurno"), "TARDE") << "further ages keep the shift";
        clickButton(v, "BTN_GUARDAR_ANIO");
        clickButton(v, "BTN_GUARDAR_ANIO");
        EXPECT_EQ(findByName<ui::DataGrid>(v, "DBG_SeccionMultiple").model()->rowCount(), 2);
        clickButton(v, "BTN_Fin_multiple");
        EXPECT_TRUE(habilitado(v, "BTN_CERRAR"));
        EXPECT_TRUE(findByName<QWidget>(v, "btn_guardar").isVisibleTo(&v));
        EXPECT_FALSE(findByName<QWidget>(v, "FRAME_MULTIPLE").isVisibleTo(&v));
    });
    EXPECT_EQ(dialogos.texts(),
              (QStringList{textoSeccion(kTipoDeVariosAnios),
                           "Año de Sección integrada creado con éxito.", "Año de Sección integrada creado con éxito.",
                           textoSeccion(kAnioYaExiste),
                           "¿Desea terminar con la carga de la Sección integrada?"}));
    // The highest group in the table is 40, so LILA gets 41 on both rows, while the ids run on as
    // 10 and 11.
    const QStringList filas = filasSecciones();
    EXPECT_EQ(filas.mid(filas.size() - 2), (QStringList{"10:LILA:M:3:T:41", "11:LILA:M:4:T:41"}))
        << "one more than the highest group of any school and year";
}

// VERDE is already group 7, with ages 4 and 5. Age 3 is free there, yet a new group cannot start
// under that name. The refusal still disables Close, so the user has to end the load, and the form
// then asks about the age that was not saved; No drops it.
TEST_F(FormularioInicial, AFirstAgeOfATakenNameIsRefusedAndAnUnsavedLastAgeMayBeDropped)
{
    const QStringList antes = filasSecciones();
    dialogos.answer();                         // refusal
    dialogos.answer(ui::MessageResult::Yes);   // end the group
    dialogos.answer(ui::MessageResult::No);    // do not create the last age
    abrirNuevo(dialogos, [](QDialog& v) {
        elegir(v, "DBCTipoSeccion", "INTEGRADA");
        elegir(v, "dbcAnio", kSala3);
        elegir(v, "dbcTurno", "MAÑANA");
        escribirNombre(v, "VERDE");
        clickButton(v, "BTN_GUARDAR_ANIO");
        EXPECT_FALSE(habilitado(v, "BTN_CERRAR")) << "until the load ends";
        clickButton(v, "BTN_Fin_multiple");
        EXPECT_TRUE(habilitado(v, "BTN_CERRAR"));
    });
    EXPECT_EQ(dialogos.texts(), (QStringList{textoSeccion(kSeccionYaExiste),
                                             "¿Desea terminar con la carga de la Sección integrada?",
                                             kPreguntaUltimoAnio}));
    EXPECT_EQ(filasSecciones(), antes);
}

// An integrated type chosen by mistake, even after its first age was refused, may be changed
// for a single one: the form saves a single section and closes as usual.
TEST_F(FormularioInicial, UntilItsFirstAgeIsSavedAnIntegratedSectionMayTurnSingle)
{
    dialogos.answer(2, ui::MessageResult::Ok);
    abrirNuevo(dialogos, [](QDialog& v) {
        elegir(v, "DBCTipoSeccion", "INTEGRADA");
        elegir(v, "dbcAnio", kSala3);
        elegir(v, "dbcTurno", "MAÑANA");
        escribirNombre(v, "VERDE");
        clickButton(v, "BTN_GUARDAR_ANIO");
        ASSERT_TRUE(habilitado(v, "DBCTipoSeccion"));
        elegir(v, "DBCTipoSeccion", "INDEPENDIENTE - SALA DE 3 AÑOS");
        EXPECT_FALSE(findByName<QWidget>(v, "FRAME_MULTIPLE").isVisibleTo(&v));
        EXPECT_TRUE(findByName<QWidget>(v, "btn_guardar").isVisibleTo(&v));
        EXPECT_TRUE(habilitado(v, "BTN_CERRAR"));
        elegir(v, "dbcAnio", kSala3);
        elegir(v, "dbcTurno", "MAÑANA");
        escribirNombre(v, "VERDE");
        // The name, age and shift that were refused for a group pass for a single section, so the
        // VERDE rows of group 7 do not count against type I1.
        clickButton(v, "btn_guardar");
    });
    EXPECT_EQ(dialogos.texts(),
              (QStringList{textoSeccion(kSeccionYaExiste), kOperacionRealizadaPunto}));
    EXPECT_EQ(filasSecciones().last(), "10:VERDE:I1:3:M:0");
}

// The name belongs to the group and the age to the row: saving VIOLETA from row 4 renames row 3 as
// well, while a new age is checked against the other rows of group 7.
TEST_F(FormularioInicial, ModifyingAGroupRowRenamesTheGroupAndRefusesAnAgeItHas)
{
    dialogos.answer(2, ui::MessageResult::Ok);
    abrirModificar(dialogos, 4, [](QDialog& v) {
        EXPECT_EQ(findByName<QLabel>(v, "L_TITULO").text(), "MODIFICAR LA SECCION - INICIAL");
        auto& grupo = findByName<ui::DataGrid>(v, "DBG_SeccionMultiple");
        EXPECT_EQ(grupo.model()->rowCount(), 2);
        EXPECT_EQ(grupo.queryModel()->value(grupo.currentRow(), "id_seccion").toInt(), 4)
            << "opens on the chosen row, not the group's first";
        EXPECT_EQ(elegida(v, "dbcAnio"), kSala5);
        EXPECT_EQ(elegida(v, "DBCTipoSeccion"), "INTEGRADA");
        EXPECT_FALSE(habilitado(v, "DBCTipoSeccion"));
        EXPECT_TRUE(findByName<QWidget>(v, "btn_guardarM").isVisibleTo(&v));
        EXPECT_FALSE(findByName<QWidget>(v, "btn_guardar").isVisibleTo(&v));

        escribirNombre(v, "VIOLETA");
        clickButton(v, "btn_guardarM");
        // The save moves the grid back to row 3, so the age picked next is for that row and not
        // for row 4, on which the form opened.
        EXPECT_EQ(grupo.queryModel()->value(grupo.currentRow(), "id_seccion").toInt(), 3)
            << "after a change the group's first row shows";
        EXPECT_EQ(elegida(v, "dbcAnio"), kSala4);
        EXPECT_EQ(findByName<QLineEdit>(v, "tx_nombre").text(), "VIOLETA");

        // Row 3 holds age 4 and row 4 holds age 5, so giving row 3 age 5 would put the same age
        // twice in group 7; the change is refused and the combo returns to 4.
        elegir(v, "dbcAnio", kSala5);
        clickButton(v, "btn_guardarM");
        EXPECT_EQ(elegida(v, "dbcAnio"), kSala4) << "the stored age shows again";
    });
    EXPECT_EQ(dialogos.texts(), (QStringList{kModificacionesRealizadas,
                                             textoSeccion(kAnioYaExiste)}));
    EXPECT_EQ(filasSecciones(), (QStringList{"1:ROJA:I1:3:M:0", "2:AZUL:I2:4:T:0", "3:VIOLETA:M:4:M:7",
                                             "4:VIOLETA:M:5:M:7", "5:NARANJA:I3:5:T:0"}));
}

TEST_F(FormularioInicial, AgesAddedToAnExistingGroupKeepItsNameAndShift)
{
    // The group starts with ages 4 and 5. Moving row 3 to age 3 frees age 4, so the form has an
    // age to add.
    baseDatos().execute("UPDATE SECCIONES SET CT_ANO_ES = 3 WHERE ID_SECCION = 3");
    dialogos.answer();                        // the age saved
    dialogos.answer(ui::MessageResult::Yes);  // end
    abrirModificar(dialogos, 3, [](QDialog& v) {
        clickButton(v, "btn_NuevoM");
        EXPECT_FALSE(habilitado(v, "BTN_CERRAR"));
        EXPECT_FALSE(habilitado(v, "tx_nombre"));
        EXPECT_FALSE(habilitado(v, "DBG_SeccionMultiple"));
        elegir(v, "dbcAnio", kSala4);
        clickButton(v, "btn_guardarAnioM");
        clickButton(v, "btn_FinM");
        EXPECT_TRUE(habilitado(v, "BTN_CERRAR"));
        EXPECT_FALSE(habilitado(v, "btn_guardarAnioM"));
        EXPECT_EQ(findByName<ui::DataGrid>(v, "DBG_SeccionMultiple").model()->rowCount(), 3);
    });
    EXPECT_EQ(dialogos.texts(), (QStringList{textoSeccion(kAnioMultipleCreado),
                                             "¿Desea terminar la carga en la Sección integrada?"}));
    // The new row takes VERDE, the morning shift and group 7 from the group; the script chose
    // nothing but the age.
    EXPECT_EQ(filasSecciones().last(), "10:VERDE:M:4:M:7");
}

// The first change is stored and the second refused, and the final row 1 tells them apart: T shows
// that the new shift was kept, while ROJA, I1 and 3 show that nothing of the refused attempt was.
TEST_F(FormularioInicial, ASingleSectionIsModifiedAloneAndShownAsStored)
{
    dialogos.answer(2, ui::MessageResult::Ok);
    abrirModificar(dialogos, 1, [](QDialog& v) {
        EXPECT_FALSE(findByName<QWidget>(v, "FRAME_MULTIPLE").isVisibleTo(&v));
        EXPECT_TRUE(habilitado(v, "DBCTipoSeccion")) << "a single section may change its type";
        EXPECT_EQ(elegida(v, "dbcTurno"), "MAÑANA");
        elegir(v, "dbcTurno", "TARDE");
        clickButton(v, "btn_guardarM");
        EXPECT_EQ(elegida(v, "dbcTurno"), "TARDE");
        // AZUL already is the single section of age 4 in the afternoon.
        elegir(v, "DBCTipoSeccion", "INDEPENDIENTE - SALA DE 4 AÑOS");
        EXPECT_EQ(elegida(v, "dbcTurno"), "") << "a new type asks for the shift again";
        elegir(v, "dbcAnio", kSala4);
        elegir(v, "dbcTurno", "TARDE");
        escribirNombre(v, "AZUL");
        clickButton(v, "btn_guardarM");
        EXPECT_EQ(findByName<QLineEdit>(v, "tx_nombre").text(), "ROJA") << "the stored name shows again";
        EXPECT_EQ(elegida(v, "dbcAnio"), kSala3);
    });
    EXPECT_EQ(dialogos.texts(), (QStringList{kModificacionesRealizadas,
                                             textoSeccion(kSeccionYaExiste)}));
    EXPECT_EQ(filasSecciones().mid(0, 4), (QStringList{"1:ROJA:I1:3:T:0", "2:AZUL:I2:4:T:0", "3:VERDE:M:4:M:7",
                                                       "4:VERDE:M:5:M:7"}));
}

TEST_F(FormularioInicial, KeyboardOrderFollowsTheFields)
{
    abrirNuevo(dialogos, [](QDialog& v) { comprobarTeclado(v, "DBCCiclo"); });
}

// "Nueva" from the keyboard starts the next section at the first field, wherever the user was.
TEST_F(FormularioInicial, NewStartsAtTheFirstField)
{
    abrirNuevo(dialogos, [](QDialog& v) {
        // Typing first leaves the focus in tx_nombre and gives the field something to clear, so
        // both checks below depend on what Alt+N does.
        teclear(v, "tx_nombre", "C");
        pulsar(v, Qt::Key_N, Qt::AltModifier);
        EXPECT_EQ(texto(v, "tx_nombre"), "");
        ASSERT_TRUE(v.focusWidget());
        EXPECT_EQ(v.focusWidget()->objectName(), "DBCCiclo");
    });
}
