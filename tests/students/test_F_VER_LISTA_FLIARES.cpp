/*
 * Drives the relatives list dialog against TUTOR rows that the tests insert, checking its search,
 * its captions and the tutor it hands back. In each test a callback is registered with
 * dialogos.driveModal before abrir() is called, because abrir() blocks on the dialog and the
 * callback is what acts inside it. The result of abrir() is an optional: it holds the tutor after
 * a choice and is empty when the dialog is closed without one. Expected rows follow surname order,
 * so the inserted surnames and the row indexes have to change together.
 */
#include "EscuelaConAlumnos.h"

#include "abridores/AbridoresAlumnos.h"
#include "data/Mdb.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/SqlModels.h"
#include "support/RecorridoTeclado.h"
#include "support/Teclear.h"
#include "support/WidgetDriver.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using ListaFamiliares = EscuelaConAlumnos;

// The surname of the grid's current row.
QString actual(QDialog& d)
{
    auto& grilla = findByName<ui::DataGrid>(d, "DBG_lista_familiares");
    return grilla.queryModel()->value(grilla.currentRow(), "APELLIDO").toString();
}

}  // namespace

// Typing a surname's beginning finds it as typed: wildcards and apostrophes are plain
// characters; no match goes back to the first row.
TEST_F(ListaFamiliares, TheSearchFindsTheSurnameAsTypedAndTheChoiceComesBack)
{
    // The position in this array makes the document number: ALBA gets 20000001 and ZETA, the
    // seventh, gets 20000007, which the last assertions expect. Adding a surname before ZETA
    // shifts that number.
    const char* apellidos[] = {"ALBA", "D'ANGELO", "PEÑA", "PÉREZ", "POR%CIENTO", "RAYA_BAJA", "ZETA"};
    int n = 0;
    for (const char* apellido : apellidos)
        baseDatos().execute("INSERT INTO TUTOR (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE) VALUES ('DNI', ?, ?, 'X')",
                            {QString::number(20000000 + ++n), QString::fromUtf8(apellido)});
    // The inserts give no value for ESJEFEHOGAR, so this sets a definite no on every row; the "No"
    // expected in row 0 depends on it.
    baseDatos().execute("UPDATE TUTOR SET ESJEFEHOGAR = 0");
    dialogos.driveModal([](QDialog& d) {
        comprobarTeclado(d, "TX_BUSCAR");
        EXPECT_EQ(d.windowTitle(), "Lista de Familiares/Tutores");
        EXPECT_EQ(actual(d), "ALBA");
        // Every column has a Spanish caption; yes/no reads Sí/No.
        auto& grilla = findByName<ui::DataGrid>(d, "DBG_lista_familiares");
        QAbstractItemModel& modelo = *grilla.model();
        QStringList titulos;
        for (int c = 0; c < modelo.columnCount(); ++c)
            titulos << modelo.headerData(c, Qt::Horizontal).toString();
        // A caption equal to its own upper case is taken for a raw column name unless it has four
        // characters or fewer. "APELLIDO" would fail, "Jefe de hogar" passes because its upper
        // case differs, and a short "DNI" passes by length.
        for (const QString& titulo : titulos)
            EXPECT_TRUE(titulo != titulo.toUpper() || titulo.size() <= 4) << titulo.toStdString();
        // indexOf gives -1 for a missing caption and EXPECT_GE does not stop the callback, so the
        // cell is read only under the check that follows.
        const int jefe = int(titulos.indexOf("Jefe de hogar"));
        EXPECT_GE(jefe, 0) << "no column captioned \"Jefe de hogar\"";
        if (jefe >= 0) {
            EXPECT_EQ(modelo.index(0, jefe).data().toString(), "No");
        }
        auto& buscar = findByName<QLineEdit>(d, "TX_BUSCAR");
        // Each pair is the text and the surname it must land on. As a LIKE pattern "P%" would
        // reach PEÑA and "R_Y" would reach RAYA_BAJA; ALBA, the first row, proves they were taken
        // literally. The order helps too: "P%" comes right after a hit on POR%CIENTO, so a miss
        // has to move back to the top and not stay where it was.
        const std::pair<const char*, const char*> casos[] = {
            {"pe", "PEÑA"},     {"pé", "PÉREZ"},      {"d'", "D'ANGELO"}, {"POR%", "POR%CIENTO"},
            {"P%", "ALBA"},     {"RAYA_", "RAYA_BAJA"}, {"R_Y", "ALBA"},  {"*", "ALBA"},
            {"z", "ZETA"},      {"XX", "ALBA"},
        };
        for (const auto& [texto, esperado] : casos) {
            buscar.setText(QString::fromUtf8(texto));
            EXPECT_EQ(actual(d), QString::fromUtf8(esperado)) << texto;
        }
        // ZETA is the only surname beginning with ZE, so the button has to hand back that tutor.
        buscar.setText("ZE");
        clickButton(d, "BTN_asignar_fliar");
        return 0;
    });
    const std::optional<TutorElegido> eleccion = abridoresAlumnos().F_VER_LISTA_FLIARES.abrir();
    // Stops the test here when nothing was chosen, since the lines below dereference the optional.
    ASSERT_TRUE(eleccion);
    EXPECT_EQ(eleccion->tipoDoc, "DNI");
    EXPECT_EQ(eleccion->nroDoc, "20000007");
    EXPECT_EQ(eleccion->apellido, "ZETA");
    EXPECT_EQ(eleccion->nombre, "X");
}

// A tutor who is head of household reads "Sí" under "Jefe de hogar", one who is not "No":
// found by typing the surname, as a secretary does.
TEST_F(ListaFamiliares, HeadOfHouseholdReadsSiOrNo)
{
    // The values alternate so that a column showing the same word for everyone fails at BENÍTEZ.
    const std::pair<const char*, bool> tutores[] = {{"ACOSTA", true}, {"BENÍTEZ", false}, {"CASTRO", true}};
    int n = 0;
    for (const auto& [apellido, jefe] : tutores)
        baseDatos().execute(
            "INSERT INTO TUTOR (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE, ESJEFEHOGAR) VALUES ('DNI', ?, ?, 'X', ?)",
            {QString::number(21000000 + ++n), QString::fromUtf8(apellido), jefe});
    dialogos.driveModal([](QDialog& d) {
        auto& grilla = findByName<ui::DataGrid>(d, "DBG_lista_familiares");
        QAbstractItemModel& modelo = *grilla.model();
        // Stays -1 when no column has the caption; the callback then returns before using it as a
        // column index.
        int jefe = -1;
        for (int c = 0; c < modelo.columnCount(); ++c)
            if (modelo.headerData(c, Qt::Horizontal).toString() == "Jefe de hogar")
                jefe = c;
        EXPECT_GE(jefe, 0) << "no column captioned \"Jefe de hogar\"";
        if (jefe < 0)
            return 0;
        // A hidden column still answers headerData and index, so finding the caption does not
        // prove that the user sees it.
        EXPECT_FALSE(grilla.isColumnHidden(jefe));
        // The searches run from the bottom of the list up, so each one has to move the current
        // row: a grid stuck on CASTRO would read "Sí" where "BEN" expects "No".
        const std::pair<const char*, const char*> casos[] = {{"CAS", "Sí"}, {"BEN", "No"}, {"AC", "Sí"}};
        for (const auto& [texto, esperado] : casos) {
            SCOPED_TRACE(texto);
            teclear(d, "TX_BUSCAR", QString::fromUtf8(texto));
            EXPECT_EQ(modelo.index(grilla.currentRow(), jefe).data().toString(), QString::fromUtf8(esperado));
        }
        clickButton(d, "BTN_CERRAR");
        return 0;
    });
    abridoresAlumnos().F_VER_LISTA_FLIARES.abrir();
}

// The codes of a tutor read by their names, and Enter, in the search box or on the list,
// chooses the row shown as chosen.
TEST_F(ListaFamiliares, CodesReadByNameAndEnterChoosesTheRow)
{
    // ACOSTA sorts before BRAVO, which makes them rows 0 and 1 below. BRAVO's codes are NULL to
    // show that a missing code reads as empty text.
    baseDatos().execute("INSERT INTO TUTOR (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE, IDCATEGORIAOCUPACION, "
                        "ID_NIVEL_INSTRUC, IDESTADODOC) VALUES ('DNI', '22000001', 'ACOSTA', 'ANA', 1, 3, 3), "
                        "('DNI', '22000002', 'BRAVO', 'LUIS', NULL, NULL, NULL)");
    // The dialog is opened once per round, first with Enter sent to the search box and then to the
    // grid, so the callback is registered anew each time.
    for (const bool enLaLista : {false, true}) {
        dialogos.driveModal([enLaLista](QDialog& d) {
            auto& grilla = findByName<ui::DataGrid>(d, "DBG_lista_familiares");
            QAbstractItemModel& modelo = *grilla.model();
            QStringList acosta, bravo;
            for (int c = 0; c < modelo.columnCount(); ++c) {
                const QString titulo = modelo.headerData(c, Qt::Horizontal).toString();
                if (titulo == "Categoría ocupacional" || titulo == "Nivel de instrucción" ||
                    titulo == "Estado del documento") {
                    // Values are gathered in column order, so the expected list also fixes the
                    // order of the three columns, and a missing caption makes the list too short
                    // to match.
                    acosta << titulo + "=" + modelo.index(0, c).data().toString();
                    bravo << modelo.index(1, c).data().toString();
                }
            }
            EXPECT_EQ(acosta, (QStringList{"Categoría ocupacional=TRABAJO PERMANENTE",
                                           "Nivel de instrucción=SECUNDARIO / POLIMODAL COMPLETO",
                                           "Estado del documento=EN TRAMITE"}));
            EXPECT_EQ(bravo, (QStringList{"", "", ""}));
            teclear(d, "TX_BUSCAR", "BR");
            QWidget* destino = &findByName<QLineEdit>(d, "TX_BUSCAR");
            if (enLaLista)
                destino = &grilla;
            destino->setFocus();
            QTest::keyClick(destino, Qt::Key_Return);
            // Enter alone must have closed the dialog by now; no button is clicked in this test.
            EXPECT_FALSE(d.isVisible());
            return 0;
        });
        const std::optional<TutorElegido> eleccion = abridoresAlumnos().F_VER_LISTA_FLIARES.abrir();
        // An empty optional becomes an empty string, so a failed choice is reported as a mismatch
        // instead of being dereferenced.
        EXPECT_EQ(eleccion ? eleccion->apellido : QString(), "BRAVO") << enLaLista;
    }
}

// With no row to choose, the assign button must leave the dialog open; it is then closed with its
// own button, and abrir() returns an empty optional.
TEST_F(ListaFamiliares, WithoutTutorsNothingIsChosen)
{
    dialogos.driveModal([](QDialog& d) {
        findByName<QLineEdit>(d, "TX_BUSCAR").setText("A");
        clickButton(d, "BTN_asignar_fliar");
        EXPECT_TRUE(d.isVisible());
        clickButton(d, "BTN_CERRAR");
        return 0;
    });
    EXPECT_FALSE(abridoresAlumnos().F_VER_LISTA_FLIARES.abrir());
}
