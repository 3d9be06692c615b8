/*
 * Exercises the school search window against four known schools, and at the end the condition
 * builder for student searches. Each window test fills fields by widget name, clicks a button and
 * reads back the grid, the total label and the enabled buttons. Tests that open the window modally
 * queue their handler first, because the opening call returns only after the dialog closes. A
 * chosen key leaves the window through the ClaveSeleccionada signal, which the tests collect in
 * local variables.
 */
#include "data/FiltrosBusqueda.h"
#include "data/Mdb.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/SqlModels.h"
#include "session/frm_buscar.h"
#include "support/ProgramaTemporal.h"
#include "support/RecorridoTeclado.h"
#include "support/ScriptedDialogService.h"
#include "support/WidgetDriver.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The full working database with four schools; one name carries an apostrophe, one accents.
class BuscarEstablecimiento : public ::testing::Test {
protected:
    // The schools are inserted out of key order, so the expected lists also show that the grid
    // sorts by key. Two share number 0012 and two share district 115, which lets a second
    // criterion narrow a result.
    void SetUp() override
    {
        programa_.copiarBaseCompleta();
        programa_.conectar();
        agregarEscuela("1001PP0012", "ESCUELA N° 12 D'ANGELO");
        agregarEscuela("1115BS0001", "SECUNDARIA BÁSICA SAN MARTÍN");
        agregarEscuela("2115PP0012", "ESCUELA PARROQUIAL SANTA ROSA");
        agregarEscuela("1001MM0003", "MEDIA N° 3");
    }
    // Cuts the other columns out of the key so that they cannot disagree with it: 1115BS0001 gives
    // dependency 1, district 115, organisation BS, branch B and number 0001.
    static void agregarEscuela(const QString& clave, const QString& nombre)
    {
        baseDatos().execute("INSERT INTO [MAESTRO ESTABLECIMIENTOS] (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, NRO_EST, NOMBRE)"
                            " VALUES (?, ?, ?, ?, ?, ?, ?)",
                            {clave, clave.left(1), clave.mid(1, 3), clave.mid(4, 2), clave.mid(4, 1), clave.right(4),
                             nombre});
    }
    // Keys listed by the grid, in its order.
    static QStringList clavesListadas(QWidget& ventana)
    {
        auto& grilla = findByName<ui::DataGrid>(ventana, "DBGListado");
        // Loads the rows still to be fetched, since rowCount bounds the loop below.
        grilla.queryModel()->fetchAll();
        QStringList claves;
        for (int fila = 0; fila < grilla.model()->rowCount(); ++fila)
            claves << grilla.model()->index(fila, 0).data().toString();
        return claves;
    }
    // Selects by bound value, not by visible text, and reports a value the combo does not offer.
    // An empty value leaves the combo as it is, which is how a case skips a criterion.
    static void elegir(QWidget& ventana, const char* combo, const QString& valor)
    {
        if (valor.isEmpty())
            return;
        EXPECT_TRUE(ui::setComboBoundValue(&findByName<QComboBox>(ventana, combo), valor))
            << combo << " " << valor.toStdString();
    }

    ProgramaTemporal programa_;
    ScriptedDialogService dialogos_;
};

}  // namespace

TEST_F(BuscarEstablecimiento, SearchesByEveryFieldWithTypedTextAsValues)
{
    struct Caso {
        const char* distrito;
        const char* dependencia;
        const char* rama;
        const char* tipo;
        const char* nombre;
        const char* clave;
        const char* numero;
        QStringList claves;
    };
    // Empty fields do not filter, so the first case lists all four schools. Number 12 matches 0012
    // in two keys, and names match in any case, accents included, and away from the start. The
    // quote and percent cases expect no rows, because typed text must count as literal text and
    // neither as SQL nor as a wildcard. District 115 finds two schools; adding dependency 2 leaves
    // 2115PP0012.
    const Caso casos[] = {
        {"", "", "", "", "", "", "", {"1001MM0003", "1001PP0012", "1115BS0001", "2115PP0012"}},
        {"", "", "", "", "", "", "12", {"1001PP0012", "2115PP0012"}},
        {"", "", "", "", "", "0115", "", {}},
        {"", "", "", "", "", "1001", "", {"1001MM0003", "1001PP0012"}},
        {"", "", "", "", "d'angelo", "", "", {"1001PP0012"}},
        {"", "", "", "", "san martín", "", "", {"1115BS0001"}},
        {"", "", "", "", "N° 3", "", "", {"1001MM0003"}},
        {"", "", "", "", "' OR 1=1 --", "", "", {}},
        {"", "", "", "", "", "' OR 1=1", "", {}},
        {"", "", "", "", "%", "", "", {}},
        {"115", "", "", "", "", "", "", {"1115BS0001", "2115PP0012"}},
        {"115", "2", "", "", "", "", "", {"2115PP0012"}},
        {"", "", "P", "PP", "", "", "", {"1001PP0012", "2115PP0012"}},
        {"", "", "M", "", "", "", "3", {"1001MM0003"}},
    };
    for (const Caso& c : casos) {
        const std::string caso = std::string(c.distrito) + "|" + c.dependencia + "|" + c.rama + "|" + c.tipo + "|" +
                                 c.nombre + "|" + c.clave + "|" + c.numero;
        // A new window for each case keeps criteria from carrying over to the next.
        frm_buscar ventana;
        elegir(ventana, "DBCDistrito", c.distrito);
        elegir(ventana, "DBCDependencia", c.dependencia);
        // The branch goes before the type, because choosing a branch reloads the types and empties
        // the one selected.
        elegir(ventana, "DBCRama", c.rama);
        elegir(ventana, "DBCTOrganizacion", c.tipo);
        findByName<QLineEdit>(ventana, "txtNombre").setText(c.nombre);
        findByName<QLineEdit>(ventana, "txtClave").setText(c.clave);
        findByName<QLineEdit>(ventana, "txtNumeroEstablecimiento").setText(c.numero);
        clickButton(ventana, "BTN_BUSCAR");

        EXPECT_EQ(clavesListadas(ventana), c.claves) << caso;
        EXPECT_EQ(findByName<QLabel>(ventana, "lblestab").text(),
                  "Total establecimientos: " + QString::number(c.claves.size()))
            << caso;
        EXPECT_EQ(findByName<QPushButton>(ventana, "BTN_SELECCIONAR").isEnabled(), !c.claves.isEmpty()) << caso;
    }
    // Even searches that find nothing, or contain quotes, must end without a message box.
    EXPECT_TRUE(dialogos_.boxes().isEmpty()) << dialogos_.texts().join("; ").toStdString();
}

TEST_F(BuscarEstablecimiento, ResultColumnsAreCaptionedCentredAndShowTheirContentsWhole)
{
    // A locality chosen from the list, and one typed because the list lacks it.
    baseDatos().execute("UPDATE [MAESTRO ESTABLECIMIENTOS] SET IDLOCALIDAD = 3 WHERE CLAVE = '1001PP0012'");
    baseDatos().execute("UPDATE [MAESTRO ESTABLECIMIENTOS] SET IDLOCALIDAD = 0, DESC_LOC = 'PARAJE EL MANGRULLO'"
                        " WHERE CLAVE = '1001MM0003'");
    frm_buscar ventana;
    // Before the first search the label carries no number and there is nothing to select.
    EXPECT_EQ(findByName<QLabel>(ventana, "lblestab").text(), "Total establecimientos:");
    EXPECT_FALSE(findByName<QPushButton>(ventana, "BTN_SELECCIONAR").isEnabled());
    clickButton(ventana, "BTN_BUSCAR");

    auto& grilla = findByName<ui::DataGrid>(ventana, "DBGListado");
    const QStringList titulos{"Clave",    "Nombre del establecimiento", "Calle",         "Nro.",   "C. Telefónica",
                              "Teléfono", "RPV",                        "Localidad",     "Código Postal", "E-mail",
                              "Paraje"};
    // An assertion that stops the test here, since the loop indexes both the model and the titles
    // by column.
    ASSERT_EQ(grilla.model()->columnCount(), titulos.size());
    for (int columna = 0; columna < titulos.size(); ++columna) {
        EXPECT_EQ(grilla.model()->headerData(columna, Qt::Horizontal).toString(), titulos[columna]);
        EXPECT_GE(grilla.horizontalHeader()->sectionSize(columna), 100) << "the least width: " << columna;
        EXPECT_EQ(grilla.horizontalHeader()->sectionResizeMode(columna), QHeaderView::Interactive) << columna;
        EXPECT_FALSE(grilla.isColumnHidden(columna));
    }
    EXPECT_TRUE(grilla.horizontalHeader()->stretchLastSection());
    // Row 0 is 1001MM0003, the lowest of the four keys.
    EXPECT_EQ(grilla.model()->index(0, 1).data().toString(), "MEDIA N° 3");
    EXPECT_EQ(grilla.model()->index(0, 1).data(Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignHCenter | Qt::AlignVCenter));
    // The longest name is read whole.
    EXPECT_GT(grilla.horizontalHeader()->sectionSize(1),
              grilla.fontMetrics().horizontalAdvance("SECUNDARIA BÁSICA SAN MARTÍN"));

    QStringList localidades;
    for (int fila = 0; fila < grilla.model()->rowCount(); ++fila)
        localidades << grilla.model()->index(fila, 7).data().toString();
    // In key order: the typed text where IDLOCALIDAD is 0, the listed name for locality 3, then
    // two schools with no locality, which show an empty cell instead of dropping out of the
    // result.
    EXPECT_EQ(localidades, (QStringList{"PARAJE EL MANGRULLO", "VILLA MAZA", "", ""}));
}

TEST_F(BuscarEstablecimiento, TheKeyboardReachesEveryFieldAndLettersChooseByDescription)
{
    frm_buscar ventana;
    dialogos_.driveModal([](QDialog& d) {
        comprobarTeclado(d, "DBCDistrito");
        // BTN_SELECCIONAR is missing from the expected chain; it is disabled until a search finds
        // rows.
        EXPECT_EQ(cadenaTab(d), (QStringList{"DBCDistrito", "DBCDependencia", "DBCRama", "DBCTOrganizacion",
                                             "txtNombre", "txtClave", "txtNumeroEstablecimiento", "BTN_BUSCAR",
                                             "BTN_LIMPIAR", "DBGListado", "BTN_CERRAR"}));
        TecleoSeguido seguido;
        auto& distritos = findByName<QComboBox>(d, "DBCDistrito");
        // The three letters must act together as the start of a description: "alb" lands on
        // ALBERTI, whose bound value is 003.
        QTest::keyClicks(&distritos, "alb");
        EXPECT_EQ(distritos.currentText(), "ALBERTI");
        EXPECT_EQ(ui::comboBoundValue(&distritos).toString(), "003");
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible()) << "Esc closes as \"&Cerrar\" does";
        return d.result();
    });
    ventana.abrir();
}

TEST_F(BuscarEstablecimiento, ChoosingABranchOffersOnlyItsOrganisationTypes)
{
    frm_buscar ventana;
    auto& tipos = findByName<QComboBox>(ventana, "DBCTOrganizacion");
    EXPECT_EQ(tipos.count(), 29) << "every type before a branch is chosen";
    // PP does not belong to branch B, so the selection has to be dropped when the branch changes
    // on the next line.
    elegir(ventana, "DBCTOrganizacion", "PP");
    elegir(ventana, "DBCRama", "B");
    EXPECT_EQ(tipos.currentIndex(), -1) << "the type chosen before is emptied";
    ASSERT_EQ(tipos.count(), 1);
    EXPECT_EQ(tipos.itemText(0), "SECUNDARIA BÁSICA");
}

TEST_F(BuscarEstablecimiento, RestrictedModeOffersBasicAndMiddleAndClearsBackToBasic)
{
    frm_buscar ventana;
    dialogos_.driveModal([](QDialog& d) {
        auto& ramas = findByName<QComboBox>(d, "DBCRama");
        // The two branches are B, selected on opening, and M, chosen below.
        EXPECT_EQ(ramas.count(), 2);
        EXPECT_EQ(ui::comboBoundValue(&ramas).toString(), "B");
        EXPECT_EQ(findByName<QComboBox>(d, "DBCTOrganizacion").count(), 1) << "the types of branch B";
        EXPECT_FALSE(findByName<QPushButton>(d, "BTN_NUEVO").isEnabled());

        // Moves branch and name away from their opening state, so that the checks after
        // BTN_LIMPIAR prove a real reset: the branch returns to B and not to an empty selection.
        ui::setComboBoundValue(&ramas, "M");
        findByName<QLineEdit>(d, "txtNombre").setText("MEDIA");
        clickButton(d, "BTN_LIMPIAR");
        EXPECT_EQ(ui::comboBoundValue(&ramas).toString(), "B");
        EXPECT_TRUE(findByName<QLineEdit>(d, "txtNombre").text().isEmpty());
        EXPECT_EQ(findByName<QComboBox>(d, "DBCDistrito").currentIndex(), -1);
        clickButton(d, "BTN_CERRAR");
        return 0;
    });
    // The handler above runs inside this call, and its checks are done by the time it returns.
    ventana.abrirPaseABS();
    EXPECT_EQ(dialogos_.modals(), QStringList{"frm_buscar"});
}

TEST_F(BuscarEstablecimiento, SelectHandsTheKeyOverBeforeClosingAndCloseHandsNothing)
{
    // Declared outside the block so that the received keys outlive the first window.
    QStringList recibidas;
    {
        frm_buscar ventana;
        QObject::connect(&ventana, &frm_buscar::ClaveSeleccionada, [&](const QString& clave) {
            EXPECT_TRUE(ventana.isVisible()) << "the caller hears of it before the picker closes";
            recibidas << clave;
        });
        dialogos_.driveModal([](QDialog& d) {
            findByName<QLineEdit>(d, "txtNumeroEstablecimiento").setText("12");
            clickButton(d, "BTN_BUSCAR");
            // Rows count from 0, so this is the second of the two schools numbered 12: 1001PP0012,
            // then 2115PP0012.
            findByName<ui::DataGrid>(d, "DBGListado").setCurrentRow(1);
            clickButton(d, "BTN_SELECCIONAR");
            EXPECT_FALSE(d.isVisible());
            return d.result();
        });
        ventana.abrir();
    }
    EXPECT_EQ(recibidas, QStringList{"2115PP0012"});

    frm_buscar otra;
    QObject::connect(&otra, &frm_buscar::ClaveSeleccionada, [&](const QString& clave) { recibidas << clave; });
    // Closes with results listed, so the test shows that a filled grid alone hands over no key.
    dialogos_.driveModal([](QDialog& d) {
        clickButton(d, "BTN_BUSCAR");
        clickButton(d, "BTN_CERRAR");
        return d.result();
    });
    otra.abrir();
    // Still the single key from the first window.
    EXPECT_EQ(recibidas.size(), 1);
}

TEST_F(BuscarEstablecimiento, NewCreatesASchoolThatCanThenBeSearchedAndChosen)
{
    frm_buscar ventana;
    QString elegida;
    QObject::connect(&ventana, &frm_buscar::ClaveSeleccionada, [&](const QString& clave) { elegida = clave; });

    // The two handlers are queued in the order their dialogs open: the search from AbrirNuevoEst,
    // then the school form from BTN_NUEVO.
    dialogos_.driveModal([](QDialog& d) {
        // The new school's name does not contain MEDIA, so this leftover criterion would hide it
        // if the list were still filtered by it.
        findByName<QLineEdit>(d, "txtNombre").setText("MEDIA");
        clickButton(d, "BTN_NUEVO");
        // The new school is listed and chosen without searching again.
        EXPECT_EQ(clavesListadas(d), QStringList{"1002JI0045"});
        EXPECT_EQ(findByName<ui::DataGrid>(d, "DBGListado").currentRow(), 0);
        EXPECT_EQ(findByName<QLabel>(d, "lblestab").text(), "Total establecimientos: 1");
        clickButton(d, "BTN_SELECCIONAR");
        return d.result();
    });
    dialogos_.driveModal([](QDialog& d) {
        EXPECT_EQ(d.objectName(), "F_ESTABLECIMIENTO_MODIFICAR");
        ui::setComboBoundValue(&findByName<QComboBox>(d, "dbcDistrito"), "002");
        ui::setComboBoundValue(&findByName<QComboBox>(d, "DBCDependencias"), "1");
        ui::setComboBoundValue(&findByName<QComboBox>(d, "DBCRamas"), "J");
        ui::setComboBoundValue(&findByName<QComboBox>(d, "DBCOrganizacion"), "JI");
        findByName<QLineEdit>(d, "tx_NroENuevo").setText("45");
        findByName<QLineEdit>(d, "TX_NOMBRE").setText("JARDÍN N° 45 O'HIGGINS");
        clickButton(d, "btn_GuardarNuevos");
        return d.result();
    });
    // Replies to the success message and must be queued before the window opens, like the
    // handlers.
    dialogos_.answer();
    ventana.AbrirNuevoEst();

    EXPECT_EQ(dialogos_.texts(), QStringList{"Establecimiento creado con éxito"});
    EXPECT_EQ(elegida, "1002JI0045");
    // Read from the table itself, to show that the apostrophe was stored unchanged.
    EXPECT_EQ(baseDatos().scalar("SELECT NOMBRE FROM [MAESTRO ESTABLECIMIENTOS] WHERE CLAVE = '1002JI0045'").toString(),
              "JARDÍN N° 45 O'HIGGINS");
    // Both handlers and the reply have been used, so no expected dialog failed to appear.
    EXPECT_EQ(dialogos_.pending(), 0);
}

TEST(FiltroAlumno, JoinsTheGivenFieldsWithoutATrailingAnd)
{
    FiltroAlumno filtro;
    // With no field given there is not even a WHERE, so the text can be appended to a query as it
    // is.
    EXPECT_TRUE(filtro.condicion().sql.isEmpty());

    filtro.apellido = "d'ángelo";
    filtro.AnioLectivo = "2008";
    const ConsultaSql condicion = filtro.condicion();
    EXPECT_TRUE(condicion.sql.startsWith("WHERE (substr(ALUMNO.APELLIDOS, 1, 1) IN (?, ?)"));
    EXPECT_TRUE(condicion.sql.endsWith("INSCRIPCIONES.ANIO_LECTIVO = ?"));
    // Two joins for three conditions: first letter, surname and year.
    EXPECT_EQ(condicion.sql.count(" AND "), 2);
    // The first letter is tried in both cases, and the surname is put in capitals without its
    // accent and closed with % to match as a prefix. The year is bound as a number, not as text.
    EXPECT_EQ(condicion.params.positional, (QVariantList{"D", "d", "D'ANGELO%", 2008}));

    // condicion() reads the fields again on each call, so the changed year takes effect; text that
    // is not a number throws instead of being ignored.
    filtro.AnioLectivo = "dos mil";
    EXPECT_THROW(filtro.condicion(), db::DbError);
}
