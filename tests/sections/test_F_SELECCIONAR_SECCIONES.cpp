/*
 * Tests the section picker in its several ways of opening, and the list of other terminalities.
 * Each test passes driveModal a script that plays the user, and only then calls the method that
 * shows the window, because that call does not return until the window is closed. What the user
 * chose comes back as signals, which the tests record and compare in order. The first group of
 * tests works on a kindergarten's sections; the second builds its own school of class MM on a
 * copied database.
 */
#include "JardinDePrueba.h"

#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "establishment/EstablecimientoPolimodal.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/SqlModels.h"
#include "sections/F_LISTA_OTRAS_TERM.h"
#include "sections/F_SELECCIONAR_SECCIONES.h"
#include "support/WidgetDriver.h"

#include <QLabel>
#include <QListView>
#include <QTest>

namespace {

using Selector = JardinDePrueba;

// What the picker raised, in order.
struct Eventos {
    QStringList lista;
    // The lambdas write to this very object, so it must not be moved or destroyed while the picker
    // can still raise a signal. The picker is the context of both connections, which end with it.
    void escuchar(F_SELECCIONAR_SECCIONES& s)
    {
        QObject::connect(&s, &F_SELECCIONAR_SECCIONES::seleccionarSeccion, &s,
                         [this](qint32 id) { lista << "seleccionarSeccion:" + QString::number(id); });
        QObject::connect(&s, &F_SELECCIONAR_SECCIONES::caracteristicaSeccion, &s,
                         [this](const QString& t) { lista << "caracteristicaSeccion:" + t; });
    }
};

QStringList nombresListados(QWidget& ventana)
{
    auto& grilla = findByName<ui::DataGrid>(ventana, "DBG_SECCIONES");
    // Loads all the rows before they are counted; otherwise the loop could stop at those fetched
    // so far.
    grilla.queryModel()->fetchAll();
    QStringList nombres;
    for (int fila = 0; fila < grilla.model()->rowCount(); ++fila)
        nombres << grilla.queryModel()->value(fila, "ct_seccion").toString();
    return nombres;
}

}  // namespace

TEST_F(Selector, OpenForTheWorkingYearListsLiveSectionsCountsAndRaisesTheChoice)
{
    F_SELECCIONAR_SECCIONES selector;
    Eventos eventos;
    eventos.escuchar(selector);
    QStringList etiquetas;
    dialogos.driveModal([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), " Lista de Secciones");
        EXPECT_EQ(nombresListados(d), (QStringList{"ROJA", "AZUL", "VERDE", "VERDE"}));
        auto& grilla = findByName<ui::DataGrid>(d, "DBG_SECCIONES");
        auto& etiqueta = findByName<QLabel>(d, "L_cantAlumnos");
        EXPECT_TRUE(etiqueta.isVisibleTo(&d));
        // Each change of the current row must refresh the label. Row 3, the second VERDE, is
        // visited last and stays current, so the button below raises section 4.
        for (int fila : {0, 1, 3}) {
            grilla.setCurrentRow(fila);
            etiquetas << etiqueta.text();
        }
        clickButton(d, "BTN_VER_SECCION");
        return 0;
    });
    // The picker replaces -1 with the working year and hands it back through the same variable,
    // hence the 2024 checked afterwards.
    short anio = -1;
    selector.abrir(true, anio);

    EXPECT_EQ(anio, 2024);
    EXPECT_EQ(etiquetas,
              (QStringList{"3 alumnos en la Sección", "0 alumnos en la Sección", "2 alumnos en la Sección"}));
    EXPECT_EQ(eventos.lista,
              (QStringList{"seleccionarSeccion:4", "caracteristicaSeccion:Ciclo:JARDÍN DE INFANTES - Edad:SALA DE 5 "
                                                   "AÑOS - Sección:VERDE - Turno:MAÑANA - Tipo Sección:INTEGRADA"}));
    EXPECT_TRUE(dialogos.boxes().isEmpty());
}

// From the keyboard: the arrows choose a row and Enter takes it, as a double click does;
// Enter on "&Cerrar", reached with Tab, closes and chooses nothing.
TEST_F(Selector, EnterOnTheChosenRowChoosesItAndOnCerrarCloses)
{
    for (const bool cerrar : {false, true}) {
        F_SELECCIONAR_SECCIONES selector;
        Eventos eventos;
        eventos.escuchar(selector);
        dialogos.driveModal([&](QDialog& d) {
            auto& grilla = findByName<ui::DataGrid>(d, "DBG_SECCIONES");
            EXPECT_EQ(d.focusWidget(), &grilla);
            // Three presses lead from the first row to row 3, which is section 4.
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(&grilla, Qt::Key_Down);
            if (cerrar) {
                QTest::keyClick(&grilla, Qt::Key_Tab);
                QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
                EXPECT_EQ(d.focusWidget()->objectName(), "BTN_CERRAR");
            }
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
            // The key itself must have closed the window, before the script returns.
            EXPECT_FALSE(d.isVisible());
            return 0;
        });
        short anio = -1;
        selector.abrir(false, anio);
        // value(0) gives an empty QString when nothing was raised, so one comparison serves both
        // rounds without reading past the end of the list.
        EXPECT_EQ(eventos.lista.value(0), cerrar ? QString() : QString("seleccionarSeccion:4"));
    }
}

TEST_F(Selector, ClosingRaisesNothingAndTheLabelCanBeHidden)
{
    F_SELECCIONAR_SECCIONES selector;
    Eventos eventos;
    eventos.escuchar(selector);
    dialogos.driveModal([&](QDialog& d) {
        EXPECT_FALSE(findByName<QLabel>(d, "L_cantAlumnos").isVisibleTo(&d));
        clickButton(d, "BTN_CERRAR");
        return 0;
    });
    short anio = 2024;
    // The first argument decides whether the label with the number of students is shown; false
    // hides it.
    selector.abrir(false, anio);
    EXPECT_TRUE(eventos.lista.isEmpty());
}

TEST_F(Selector, EmptyListsSayThereIsNothingToChoose)
{
    {
        F_SELECCIONAR_SECCIONES selector;
        Eventos eventos;
        eventos.escuchar(selector);
        dialogos.answer();
        dialogos.driveModal([&](QDialog& d) {
            EXPECT_EQ(findByName<QLabel>(d, "L_cantAlumnos").text(), "");
            clickButton(d, "BTN_VER_SECCION");
            EXPECT_TRUE(d.isVisible()) << "the picker stays open";
            return 0;
        });
        // A year other than -1 is used as given, and 2023 has no sections for this school. The one
        // answer queued is for the message raised when the button finds nothing to choose.
        short anio = 2023;
        selector.abrir(true, anio);
        EXPECT_TRUE(eventos.lista.isEmpty());
    }
    EXPECT_EQ(dialogos.texts(), QStringList{"No se han cargado Secciones"});
}

TEST_F(Selector, RelocationListsTheOtherSectionsAndPromotionCountsTheTargetYear)
{
    {
        F_SELECCIONAR_SECCIONES selector;
        dialogos.driveModal([&](QDialog& d) {
            // Compared with the four names of the first test, ROJA is gone: the section passed to
            // abrirReubicar is not offered as its own destination.
            EXPECT_EQ(nombresListados(d), (QStringList{"AZUL", "VERDE", "VERDE"}));
            return 0;
        });
        selector.abrirReubicar(1);
    }
    // Section 2 of 2025 (age 4, where an age-3 student is promoted) already holds one student.
    agregarSeccion({2, "AZUL", "I2", 4, "T", 0, 1, kClave, 2025});
    baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, "
                        "ID_SECCION, FECHA_DESDE) VALUES (99, 'DNI', '40000003', 2025, ?, 2, '2025-03-01')",
                        {QString(kClave)});
    F_SELECCIONAR_SECCIONES selector;
    QString etiqueta;
    dialogos.driveModal([&](QDialog& d) {
        etiqueta = findByName<QLabel>(d, "L_cantAlumnos").text();
        return 0;
    });
    selector.abrirPromocion(1, 8, 3, 0, 0);
    // The one student counted is the inscription of 2025 inserted above, so the label must look at
    // the target year and not at the working year 2024.
    EXPECT_EQ(etiqueta, "1 alumnos en la Sección");
}

// A polimodal school logged in, whose sections of 2023 typed other terminalities: two of
// modality 5 the same text, one of modality 5 none, one of modality 6 another; and a TPP
// division (level 34) of study year 1 in 2024.
class Polimodal : public ::testing::Test {
protected:
    // The other-terminality list of the branch is still to come; this one lists as the school's does.
    class PolimodalDePrueba : public EstablecimientoPolimodal {
    public:
        // Blank and null texts are filtered out and DISTINCT merges repeated ones, so modality 5
        // gives one entry from its three rows. The values follow the order of the question marks:
        // school key, then modality.
        ConsultaSql OtrasTerminalidades(qint32 codigoModalidad) override
        {
            return {"SELECT DISTINCT OTRA_TERM, CT_MODAL FROM SECCIONES WHERE CLAVE = ? AND CT_MODAL = ? "
                    "AND coalesce(OTRA_TERM, '') <> '' ORDER BY OTRA_TERM",
                    {Clave(), codigoModalidad}};
        }
    };

    void SetUp() override
    {
        // The copy has to exist before the connection is opened, and the inserts below need that
        // connection.
        programa.copiarBaseCompleta();
        programa.conectar();
        asignarAnioLectivo(2024);
        const QString clave = "1001MM0007";
        baseDatos().execute("INSERT INTO \"MAESTRO ESTABLECIMIENTOS\" (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, NRO_EST, "
                            "NOMBRE) VALUES (?, '1', '001', 'MM', 'M', '0007', 'MEDIA 7')",
                            {clave});
        const struct {
            int id;
            short anio;
            int nivel;
            int modalidad;
            const char* otra;
        } filas[] = {{1, 2023, 60, 5, "TURISMO RURAL"}, {2, 2023, 60, 5, "TURISMO RURAL"}, {3, 2023, 60, 5, ""},
                     {4, 2023, 60, 6, "MINERIA"},       {5, 2024, 34, 0, ""}};
        for (const auto& f : filas)
            baseDatos().execute("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, "
                                "CT_ANO_ES, CT_MODAL, OTRA_TERM, CT_SECCION, CT_TIPO_SE, COD_LUGAR) "
                                "VALUES (?, ?, ?, 1, ?, 1, ?, ?, 'A', 'I', 1)",
                                {f.id, f.anio, clave, f.nivel, f.modalidad, QString::fromUtf8(f.otra)});
        auto e = std::make_unique<PolimodalDePrueba>();
        // The key must be the one stored with the sections, because the query for other
        // terminalities filters by it.
        e->Clave(clave);
        asignarEstablecimientoActual(std::move(e));
    }
    // Releases the school set in SetUp, so that it does not outlive the fixture's temporary
    // program, which is destroyed after this method.
    void TearDown() override { asignarEstablecimientoActual(nullptr); }

    ProgramaTemporal programa;
    ScriptedDialogService dialogos;
};

TEST_F(Polimodal, TppPickerShowsOnlyWhenTheStudyYearHasTppDivisions)
{
    {
        F_SELECCIONAR_SECCIONES selector;
        dialogos.answer();
        // No division has study year 2, so the call returns false after a message and opens no
        // window. Study year 1 finds section 5.
        EXPECT_FALSE(selector.abrirTPP(2, 2024));
    }
    EXPECT_EQ(dialogos.texts(), QStringList{"No hay secciones de TPP."});
    EXPECT_TRUE(dialogos.modals().isEmpty()) << "the picker is not shown";

    F_SELECCIONAR_SECCIONES selector;
    qint32 elegida = 0;
    QObject::connect(&selector, &F_SELECCIONAR_SECCIONES::seleccionarSeccion, &selector,
                     [&](qint32 id) { elegida = id; });
    dialogos.driveModal([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), " Lista de Divisiones");
        clickButton(d, "BTN_VER_SECCION");
        return 0;
    });
    EXPECT_TRUE(selector.abrirTPP(1, 2024));
    EXPECT_EQ(elegida, 5);
}

// Aceptar takes the entry with the focus, also the one the list's focus made current without
// selecting it; a list without entries raises an empty text.
TEST_F(Polimodal, OtherTerminalityAcceptRaisesTheEntryWithTheFocusOrAnEmptyOneAndCancelNothing)
{
    struct Caso {
        const char* nombre;
        int modalidad;
        int filas;
        int fila;  // -1: the focus alone
        const char* boton;  // nullptr: Enter on the list
        QStringList eventos;
    };
    // Modality 5 holds one text stored twice and one blank, hence one row; modality 7 has no
    // sections, hence none. Accepting an empty list still raises one event with an empty text,
    // while cancelling raises no event at all, and the expected lists keep these two outcomes
    // apart.
    const Caso casos[] = {
        {"chosen", 5, 1, 0, "BtnAceptar", {"TURISMO RURAL"}},
        {"the focus alone", 5, 1, -1, "BtnAceptar", {"TURISMO RURAL"}},
        {"no entries", 7, 0, -1, "BtnAceptar", {""}},
        {"cancelled", 5, 1, 0, "BtnCancelar", {}},
        {"Enter", 5, 1, 0, nullptr, {"TURISMO RURAL"}},
    };
    for (const Caso& c : casos) {
        F_LISTA_OTRAS_TERM lista;
        QStringList eventos;
        QObject::connect(&lista, &F_LISTA_OTRAS_TERM::AceptarOtraTerminalidad, &lista,
                         [&](const QString& t) { eventos << t; });
        // The modality is set before the list is shown because it decides which texts are listed.
        lista.modalidad(c.modalidad);
        dialogos.driveModal([&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), " Listado de otras especialidades cargadas");
            auto& vista = findByName<QListView>(d, "DBLTerminalidad");
            EXPECT_EQ(vista.model()->rowCount(), c.filas) << "texts without repetition";
            // The index is taken in the column the view displays, which need not be the first one
            // of the model.
            if (c.fila >= 0)
                vista.setCurrentIndex(vista.model()->index(c.fila, vista.modelColumn()));
            if (c.boton) {
                clickButton(d, c.boton);
            } else {
                vista.setFocus();
                QTest::keyClick(&vista, Qt::Key_Return);
            }
            return 0;
        });
        lista.Mostrar();
        EXPECT_EQ(eventos, c.eventos) << c.nombre;
    }
}
