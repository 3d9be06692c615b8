/*
 * Drives the school window through its real widgets against a temporary copy of the full database,
 * once to add a school and twice to modify the current one. A test hands driveModal a script, then
 * opens the window with abrirNuevo or abrirModificar; the script types, clicks and checks while
 * the window is up, and the row in MAESTRO ESTABLECIMIENTOS is read back. An answer has to be
 * queued before the click that raises its message box. The modify tests also need a current school
 * assigned before the window opens.
 */
#include "core/ModuleMensajes.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "establishment/EstablecimientoActual.h"
#include "establishment/EstablecimientoGral.h"
#include "platform/ui/SqlModels.h"
#include "profile/F_ESTABLECIMIENTO_MODIFICAR.h"
#include "support/ProgramaTemporal.h"
#include "support/RecorridoTeclado.h"
#include "support/ScriptedDialogService.h"
#include "support/WidgetDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The key joins DEPEND, DTO, ORGANIZA and NRO_EST: "1" + "001" + "PP" + "0012". SetUp inserts
// those same parts, so key and columns must change together.
const QString kEscuela = "1001PP0012";

// The full working database with one primary school of Adolfo Alsina (district 001): a
// locality the list lacks, subvention 1, category 2, a home.
class IdentidadEstablecimiento : public ::testing::Test {
protected:
    // The base is copied before the connection, and the insert needs the connection. The copied
    // master holds no school of its own, so the row inserted here is the only one and a count of 1
    // means nothing was added. MODIFICADO starts at 1 so that a save setting it to 0 can be seen.
    void SetUp() override
    {
        programa_.copiarBaseCompleta();
        programa_.conectar();
        baseDatos().execute(
            "INSERT INTO [MAESTRO ESTABLECIMIENTOS] (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, NRO_EST, CUE, ANEXO, NOMBRE,"
            " CALLE, NRO, IDLOCALIDAD, DESC_LOC, E_MAIL, TE, IDSUBVENCION, IDCATEGORIA, ESHOGAR, MODIFICADO)"
            " VALUES (?, '1', '001', 'PP', 'P', '0012', 4321, 2, 'ESCUELA N° 12', 'SAN MARTÍN', '150', 0,"
            " 'LA ESPERANZA', 'esc12@abc.edu.ar', '4455', 1, 2, 1, 1)",
            {kEscuela});
    }
    // The current school is program-wide state that outlives the fixture, so it is dropped here or
    // the next test would start with it.
    void TearDown() override { asignarEstablecimientoActual(nullptr); }

    // The column name is joined into the SQL because a name cannot be bound as a parameter;
    // callers pass fixed column names only. The key is bound.
    static QVariant columna(const QString& clave, const QString& nombre)
    {
        return baseDatos().scalar("SELECT [" + nombre + "] FROM [MAESTRO ESTABLECIMIENTOS] WHERE CLAVE = ?", {clave});
    }
    // Chooses by the bound code, such as "001", and not by the text shown. A failure is recorded
    // with the name of the list and the script goes on.
    static void elegir(QDialog& d, const char* combo, const QString& valor)
    {
        EXPECT_TRUE(ui::setComboBoundValue(&findByName<QComboBox>(d, combo), valor)) << combo;
    }
    // Looks for the id in the entry's data, not for a position. findData gives -1 for an id that
    // is not listed, which would just clear the list, so the index is checked afterwards.
    static void elegirId(QDialog& d, const char* lista, int id)
    {
        auto& combo = findByName<QComboBox>(d, lista);
        combo.setCurrentIndex(combo.findData(id));
        EXPECT_GE(combo.currentIndex(), 0) << lista << " " << id;
    }
    static QString texto(QDialog& d, const char* caja) { return findByName<QLineEdit>(d, caja).text(); }
    // setText replaces the whole text without focus or key events, and a validator does not filter
    // it. Steps that depend on typing or on leaving the box use QTest::keyClicks and setFocus
    // instead.
    static void escribir(QDialog& d, const char* caja, const QString& valor)
    {
        findByName<QLineEdit>(d, caja).setText(valor);
    }

    // Declared before the dialog service, so it is built first and destroyed last.
    ProgramaTemporal programa_;
    ScriptedDialogService dialogos_;
};

}  // namespace

// The cases are cumulative: each step adds to what the earlier ones left in the same window, so
// their order is the order in which the save checks its fields. Moving or removing one changes
// what the later ones find.
TEST_F(IdentidadEstablecimiento, NewSchoolIsRefusedAtTheFirstMissingOrWrongField)
{
    using Paso = std::function<void(QDialog&)>;
    // One step and what the save must then answer: the text of the message and the name of the
    // widget that gets the focus. The first member only labels failures.
    struct Caso {
        const char* que;
        Paso paso;
        QString mensaje;
        QString foco;
    };
    const Caso casos[] = {
        {"nothing chosen", [](QDialog&) {}, "Debe seleccionar el distrito al cual pertenece el establecimiento",
         "dbcDistrito"},
        {"district", [](QDialog& d) { elegir(d, "dbcDistrito", "001"); },
         "Debe seleccionar la dependencia del establecimiento", "DBCDependencias"},
        {"dependency", [](QDialog& d) { elegir(d, "DBCDependencias", "1"); },
         "Debe seleccionar la rama a la cual pertenece el establecimiento", "DBCRamas"},
        {"branch", [](QDialog& d) { elegir(d, "DBCRamas", "P"); },
         "Debe seleccionar el tipo de organización del establecimiento", "DBCOrganizacion"},
        {"type, no number", [](QDialog& d) { elegir(d, "DBCOrganizacion", "PP"); },
         "Debe ingresar el número del establecimiento", "tx_NroENuevo"},
        {"number 0", [](QDialog& d) { escribir(d, "tx_NroENuevo", "0"); },
         "Debe ingresar el número del establecimiento", "tx_NroENuevo"},
        {"number, no name", [](QDialog& d) { escribir(d, "tx_NroENuevo", "12"); },
         "Debe ingresar el nombre del establecimiento", "TX_NOMBRE"},
        {"name of blanks", [](QDialog& d) { escribir(d, "TX_NOMBRE", "   "); },
         "Debe ingresar el nombre del establecimiento", "TX_NOMBRE"},
        {"key taken, before the e-mail",
         [](QDialog& d) {
             // Two changes in one step: the number 12 is already there, so the key is 1001PP0012,
             // the school of SetUp, and the e-mail is wrong as well. The message about the key
             // shows that it is checked first. The next case changes the number to 13, which frees
             // the key and lets the e-mail check speak.
             escribir(d, "TX_NOMBRE", "ESCUELA NUEVA");
             escribir(d, "TX_EMAIL", "sin.arroba");
         },
         "Ya existe un establecimiento con esta identificación.", "dbcDistrito"},
        {"e-mail without @", [](QDialog& d) { escribir(d, "tx_NroENuevo", "13"); },
         "La dirección de email no tiene @.", "TX_EMAIL"},
    };

    F_ESTABLECIMIENTO_MODIFICAR ventana;
    // Only registered here; it runs when abrirNuevo opens the window below. The table is captured
    // by reference and must still be alive then.
    dialogos_.driveModal([&](QDialog& d) {
        for (const Caso& c : casos) {
            c.paso(d);
            // One answer for the one box that the click on save raises.
            dialogos_.answer();
            clickButton(d, "btn_GuardarNuevos");
            // last() must not be called on an empty list. The list grows through all the cases, so
            // a later case without a box would be compared with the previous message; the total
            // after the window closes counts them.
            if (dialogos_.boxes().isEmpty()) {
                ADD_FAILURE() << c.que << ": no message";
                continue;
            }
            EXPECT_EQ(dialogos_.boxes().last().title, kTituloError) << c.que;
            EXPECT_EQ(dialogos_.boxes().last().text, c.mensaje) << c.que;
            // The focus goes to the field to be corrected; for a taken key that is the district,
            // the first part of the key. Without any focused widget the name compares as empty
            // instead of dereferencing null.
            EXPECT_EQ(d.focusWidget() ? d.focusWidget()->objectName() : QString(), c.foco) << c.que;
            EXPECT_TRUE(d.isVisible()) << c.que;
        }
        // What was typed is not lost without a word: closing asks first.
        dialogos_.answer(ui::MessageResult::Yes);
        clickButton(d, "BTN_CERRAR");
        EXPECT_EQ(dialogos_.texts().last(),
                  "Se han realizado modificaciones que no serán guardadas.\n¿Desea cerrar el formulario de todos modos?");
        return d.result();
    });
    // An empty key tells the caller that no school was added.
    EXPECT_EQ(ventana.abrirNuevo(), QString());
    // Ten refusals and the question on closing make 11 boxes, so a case with no box or with two
    // shows up here.
    EXPECT_EQ(dialogos_.boxes().size(), std::size(casos) + 1);
    EXPECT_EQ(baseDatos().scalar("SELECT count(*) FROM [MAESTRO ESTABLECIMIENTOS]").toInt(), 1);
}

// Follows the key while its parts change: 1001PP0007, then 10010007 without a type, then
// 1001BS0007, which is the key returned and stored.
TEST_F(IdentidadEstablecimiento, NewSchoolComposesItsKeyAndWritesItsRow)
{
    F_ESTABLECIMIENTO_MODIFICAR ventana;
    dialogos_.driveModal([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), tituloPrograma());
        EXPECT_EQ(findByName<QLabel>(d, "L_TITULO").text(), "AGREGAR NUEVO ESTABLECIMIENTO");
        EXPECT_FALSE(findByName<QGroupBox>(d, "Fr_modificarDatos").isVisible());
        EXPECT_FALSE(findByName<QPushButton>(d, "BTN_GuardarModificaciones").isVisible());
        auto& localidades = findByName<QComboBox>(d, "CbLocalidad");
        // Counted before a district is chosen, as the measure for the shorter list that a district
        // leaves.
        const int todas = localidades.count();
        EXPECT_EQ(localidades.currentIndex(), -1);
        EXPECT_EQ(findByName<QComboBox>(d, "CbUbicacion").currentIndex(), -1) << "nothing preselected";
        // TX_LOCALIDAD is not in this chain; it joins it after CbLocalidad when entry 0 is chosen,
        // as the modify test shows.
        comprobarTeclado(d, "dbcDistrito",
                         {"dbcDistrito", "DBCDependencias", "DBCRamas", "DBCOrganizacion", "tx_NroENuevo", "Tx_CUE",
                          "Tx_Anexo", "TX_NOMBRE", "TX_domic_calle", "TX_DOMIC_NRO", "CbLocalidad", "TX_COD_POSTAL",
                          "Tx_Cod_Area", "TX_TELEFONO", "TX_RPV", "TX_EMAIL", "TX_PARAJE", "CbUbicacion",
                          "CbSubvencion", "CbCooperadora", "CbCategoria", "CbDesfavorabilidad",
                          "CbDependenciaPrivada", "Ck_Hogar", "BTN_AYUDA", "btn_GuardarNuevos", "BTN_CERRAR"});
        EXPECT_EQ(ordenVisual(d), cadenaTab(d)) << "the chain reads as the window does";

        // Letters typed on a list choose by its descriptions, not by its codes.
        TecleoSeguido seguido;
        auto& distritos = findByName<QComboBox>(d, "dbcDistrito");
        QTest::keyClicks(&distritos, "ALB");
        EXPECT_EQ(distritos.currentText(), "ALBERTI");
        elegir(d, "dbcDistrito", "001");
        EXPECT_LT(localidades.count(), todas) << "the district's localities only";
        // Case and accents aside.
        QTest::keyClicks(&localidades, "vil");
        EXPECT_EQ(localidades.currentText(), "VILLA MAZA");
        // The second word starts a new search in the same list instead of continuing "vil".
        QTest::keyClicks(&localidades, "carhue");
        EXPECT_EQ(localidades.currentText(), "CARHUÉ");
        elegir(d, "DBCDependencias", "1");
        // A type chosen before its branch stays when the branch has it.
        elegir(d, "DBCOrganizacion", "PP");
        elegir(d, "DBCRamas", "P");
        EXPECT_EQ(ui::comboBoundValue(&findByName<QComboBox>(d, "DBCOrganizacion")).toString(), "PP");

        // The number pads itself when the box is left.
        auto& numero = findByName<QLineEdit>(d, "tx_NroENuevo");
        // The box needs the focus first, since the padding to four digits happens on losing it:
        // "7" becomes "0007" when the name box takes over.
        numero.setFocus();
        QTest::keyClicks(&numero, "7");
        findByName<QLineEdit>(d, "TX_NOMBRE").setFocus();
        EXPECT_EQ(numero.text(), "0007");
        EXPECT_EQ(texto(d, "tx_clave_nueva"), "1001PP0007");

        // Another branch empties the type, and the key goes without one until a type is chosen.
        elegir(d, "DBCRamas", "B");
        // PP does not belong to branch B, so the choice is dropped. The one type that remains is
        // not chosen by itself.
        EXPECT_EQ(findByName<QComboBox>(d, "DBCOrganizacion").currentIndex(), -1);
        EXPECT_EQ(findByName<QComboBox>(d, "DBCOrganizacion").count(), 1);
        // "1" + "001" + no type + "0007": the missing part takes no filler, so the key is two
        // characters short.
        EXPECT_EQ(texto(d, "tx_clave_nueva"), "10010007");
        elegir(d, "DBCOrganizacion", "BS");
        EXPECT_EQ(texto(d, "tx_clave_nueva"), "1001BS0007");

        // Entry 0 lets the user type a locality the list lacks.
        EXPECT_FALSE(findByName<QLineEdit>(d, "TX_LOCALIDAD").isEnabled());
        // Entry 0 is the one whose id is 0, wherever it stands in the list. It is saved as
        // IDLOCALIDAD 0 with the typed text in DESC_LOC.
        elegirId(d, "CbLocalidad", 0);
        EXPECT_TRUE(findByName<QLineEdit>(d, "TX_LOCALIDAD").isEnabled());
        escribir(d, "TX_LOCALIDAD", "PARAJE EL MANGRULLO");

        escribir(d, "Tx_CUE", "123456");
        // The blanks around this and the following values are there on purpose: the stored row
        // must have them trimmed, and " 1 " must end as the number 1.
        escribir(d, "Tx_Anexo", " 1 ");
        escribir(d, "TX_NOMBRE", "  SECUNDARIA BÁSICA N° 7  ");
        escribir(d, "TX_TELEFONO", " 4455 ");
        escribir(d, "TX_PARAJE", " EL CRUCE");
        escribir(d, "TX_EMAIL", "sb7@abc.edu.ar");
        elegirId(d, "CbUbicacion", 1);
        findByName<QCheckBox>(d, "Ck_Hogar").setChecked(true);
        clickButton(d, "btn_GuardarNuevos");
        EXPECT_FALSE(d.isVisible()) << "closes after adding";
        return d.result();
    });
    // Queued before the window opens, for the success message that the save shows while the script
    // runs; the script captures nothing and cannot queue it itself.
    dialogos_.answer();
    EXPECT_EQ(ventana.abrirNuevo(), "1001BS0007");
    EXPECT_EQ(dialogos_.texts(), QStringList{"Establecimiento creado con éxito"});

    const QString clave = "1001BS0007";
    struct Esperado {
        const char* columna;
        QVariant valor;
    };
    // IDCATEGORIA was never chosen, and a list without a choice is stored as NULL, not as 0.
    const Esperado esperados[] = {
        {"DEPEND", "1"},        {"DTO", "001"},           {"ORGANIZA", "BS"},
        {"RAMA", "B"},          {"NRO_EST", "0007"},      {"CUE", 123456},
        {"ANEXO", 1},           {"NOMBRE", "SECUNDARIA BÁSICA N° 7"},
        {"IDLOCALIDAD", 0},     {"DESC_LOC", "PARAJE EL MANGRULLO"},
        {"TE", "4455"},         {"PARAJE", "EL CRUCE"},  {"E_MAIL", "sb7@abc.edu.ar"},
        {"IDAMBITO", 1},        {"IDCATEGORIA", db::nullValue()},
        {"ESHOGAR", true},      {"MODIFICADO", false},
    };
    for (const Esperado& e : esperados) {
        const QVariant real = columna(clave, e.columna);
        // Null is tested apart because as text it would equal an empty string. The rest compare as
        // text, so ESHOGAR has to come back as a boolean: "true" would not equal "1".
        if (db::isNull(e.valor))
            EXPECT_TRUE(db::isNull(real)) << e.columna;
        else
            EXPECT_EQ(real.toString(), e.valor.toString()) << e.columna;
    }
}

// One window goes through a refused save, an accepted one and the closing, so it also shows that a
// refusal leaves the window usable.
TEST_F(IdentidadEstablecimiento, ModifyShowsTheCurrentSchoolAndSavesItsEditableData)
{
    auto escuela = std::make_unique<EstablecimientoGral>();
    escuela->Clave(kEscuela);
    // The window takes no key and works on the current school, so this comes before it opens.
    // Ownership moves away and the local pointer is null from here on.
    asignarEstablecimientoActual(std::move(escuela));

    F_ESTABLECIMIENTO_MODIFICAR ventana;
    dialogos_.driveModal([this](QDialog& d) {
        EXPECT_EQ(findByName<QLabel>(d, "L_TITULO").text(), "MODIFICAR DATOS DEL ESTABLECIMIENTO");
        EXPECT_FALSE(findByName<QGroupBox>(d, "fr_agregarDatos").isVisible());
        EXPECT_FALSE(findByName<QPushButton>(d, "btn_GuardarNuevos").isVisible());
        EXPECT_EQ(texto(d, "TX_CLAVE"), kEscuela);
        EXPECT_FALSE(findByName<QLineEdit>(d, "TX_CLAVE").isEnabled());
        EXPECT_EQ(texto(d, "TX_DISTRITOS"), "ADOLFO ALSINA");
        EXPECT_EQ(texto(d, "TX_DEPENDENCIAS"), "OFICIAL PROVINCIAL");
        EXPECT_EQ(texto(d, "TX_TIPO_ORGANIZACION"), "ESCUELA PRIMARIA");
        EXPECT_EQ(texto(d, "TX_RAMAS"), "EDUCACIÓN PRIMARIA");
        EXPECT_EQ(texto(d, "TX_NRO_Establecimiento"), "0012");
        EXPECT_EQ(texto(d, "TX_CUE_Establecimiento"), "4321");
        EXPECT_EQ(texto(d, "TX_NOMBRE"), "ESCUELA N° 12");
        EXPECT_EQ(texto(d, "TX_LOCALIDAD"), "LA ESPERANZA");
        EXPECT_EQ(findByName<QComboBox>(d, "CbLocalidad").currentData().toInt(), 0);
        EXPECT_TRUE(findByName<QLineEdit>(d, "TX_LOCALIDAD").isEnabled()) << "positioned on entry 0";
        EXPECT_EQ(findByName<QComboBox>(d, "CbSubvencion").currentData().toInt(), 1);
        EXPECT_EQ(findByName<QComboBox>(d, "CbCategoria").currentData().toInt(), 2);
        // SetUp gives no value for this one, and the list stays without a choice instead of
        // falling on its first entry.
        EXPECT_EQ(findByName<QComboBox>(d, "CbCooperadora").currentIndex(), -1);
        EXPECT_TRUE(findByName<QCheckBox>(d, "Ck_Hogar").isChecked());
        // The identity is only read: its boxes are greyed and Tab passes them by.
        comprobarTeclado(d, "TX_NOMBRE");
        EXPECT_EQ(cadenaTab(d).mid(0, 6), (QStringList{"TX_NOMBRE", "TX_domic_calle", "TX_DOMIC_NRO", "CbLocalidad",
                                                        "TX_LOCALIDAD", "TX_COD_POSTAL"}));
        EXPECT_EQ(rotuloDe(d, "CbLocalidad"), "Localidades del distrito:");
        EXPECT_EQ(rotuloDe(d, "TX_LOCALIDAD"), "Localidad:");
        // The typed locality is as wide as the list above it.
        EXPECT_GE(findByName<QLineEdit>(d, "TX_LOCALIDAD").width(), findByName<QComboBox>(d, "CbLocalidad").width());

        escribir(d, "TX_NOMBRE", "   ");
        dialogos_.answer();
        clickButton(d, "BTN_GuardarModificaciones");
        EXPECT_EQ(dialogos_.texts().last(), "Debe ingresar el nombre del establecimiento");
        // Read from the database while the window is still open: the refused save wrote nothing.
        EXPECT_EQ(columna(kEscuela, "NOMBRE").toString(), "ESCUELA N° 12");

        escribir(d, "TX_NOMBRE", " ESCUELA N° 12 JOSÉ HERNÁNDEZ ");
        escribir(d, "TX_EMAIL", "sin arroba");
        escribir(d, "TX_TELEFONO", "4455 ");
        escribir(d, "TX_PARAJE", " LOS TALAS ");
        // Clearing a list that had a value must store NULL over the 1 of SetUp.
        findByName<QComboBox>(d, "CbSubvencion").setCurrentIndex(-1);
        findByName<QCheckBox>(d, "Ck_Hogar").setChecked(false);
        dialogos_.answer();
        clickButton(d, "BTN_GuardarModificaciones");
        EXPECT_EQ(dialogos_.texts().last(), "Datos modificados con éxito");
        EXPECT_TRUE(d.isVisible()) << "stays open after a save";
        // No answer is queued for this click, since after a save there are no pending changes to
        // ask about.
        clickButton(d, "BTN_CERRAR");
        return d.result();
    });
    ventana.abrirModificar();

    EXPECT_EQ(columna(kEscuela, "NOMBRE").toString(), "ESCUELA N° 12 JOSÉ HERNÁNDEZ");
    EXPECT_EQ(columna(kEscuela, "E_MAIL").toString(), "sin arroba") << "the e-mail is checked for new schools only";
    EXPECT_EQ(columna(kEscuela, "TE").toString(), "4455") << "every box is trimmed alike";
    EXPECT_EQ(columna(kEscuela, "PARAJE").toString(), "LOS TALAS");
    EXPECT_TRUE(db::isNull(columna(kEscuela, "IDSUBVENCION")));
    EXPECT_EQ(columna(kEscuela, "IDCATEGORIA").toInt(), 2);
    EXPECT_FALSE(columna(kEscuela, "ESHOGAR").toBool());
    EXPECT_FALSE(columna(kEscuela, "MODIFICADO").toBool());
    EXPECT_EQ(columna(kEscuela, "CUE").toInt(), 4321) << "identity is never changed here";
    EXPECT_EQ(establecimientoActual().Nombre(), "ESCUELA N° 12 JOSÉ HERNÁNDEZ") << "the current school reloaded";
}

TEST_F(IdentidadEstablecimiento, ASaveOfASchoolThatLeftTheMasterIsToldAndKeepsWhatWasTyped)
{
    auto escuela = std::make_unique<EstablecimientoGral>();
    escuela->Clave(kEscuela);
    asignarEstablecimientoActual(std::move(escuela));

    F_ESTABLECIMIENTO_MODIFICAR ventana;
    dialogos_.driveModal([this](QDialog& d) {
        // Changing the key under the open window makes the save find no row, while the row itself
        // survives to be inspected. The other key only has to differ from the one loaded.
        baseDatos().execute("UPDATE [MAESTRO ESTABLECIMIENTOS] SET CLAVE = '1998QX0099' WHERE CLAVE = ?", {kEscuela});
        escribir(d, "TX_NOMBRE", "OTRO NOMBRE");
        dialogos_.answer();
        clickButton(d, "BTN_GuardarModificaciones");
        EXPECT_EQ(texto(d, "TX_NOMBRE"), "OTRO NOMBRE");
        // Put back before the script ends, so that the check on the name below can find the row by
        // its usual key.
        baseDatos().execute("UPDATE [MAESTRO ESTABLECIMIENTOS] SET CLAVE = ? WHERE CLAVE = '1998QX0099'", {kEscuela});
        return 0;
    });
    ventana.abrirModificar();
    // Fatal on purpose: the next line indexes the first box, which must exist.
    ASSERT_EQ(dialogos_.boxes().size(), 1);
    EXPECT_EQ(dialogos_.boxes()[0].title, kTituloError);
    EXPECT_EQ(dialogos_.texts(), QStringList{"No se encontró el establecimiento en la tabla 'MAESTRO ESTABLECIMIENTO'"});
    EXPECT_EQ(columna(kEscuela, "NOMBRE").toString(), "ESCUELA N° 12");
}
