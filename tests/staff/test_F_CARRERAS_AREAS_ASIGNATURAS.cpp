/*
 * Drives the dialogs that add careers and subjects and that associate a subject with a career and
 * year. Opening a dialog blocks the test, so the function that operates it and the replies to its
 * message boxes are queued first; the call then runs them and answers the saved code, or an empty
 * text when nothing was saved. Each test compares that code and, according to the case, the
 * messages shown and the rows stored.
 */
#include "PlantaDePrueba.h"

#include "platform/ui/SqlModels.h"
#include "staff/F_AGREGAR_CARRERAS_AREAS_ASIGNATURAS.h"
#include "staff/F_CARRERAS_AREAS_ASIGNATURAS.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

using CatalogosDePrueba = PlantaDePrueba;

// Types a code and a description into the add dialog and saves.
void escribir(QDialog& d, const QString& codigo, const QString& descripcion)
{
    findByName<QLineEdit>(d, "txtCodCarrera").setText(codigo);
    findByName<QLineEdit>(d, "txtDescripcion").setText(descripcion);
    // Saving can be refused, and then the dialog stays open: a caller that expects a refusal
    // closes it itself.
    clickButton(d, "cmdGuardar");
}

}  // namespace

TEST_F(CatalogosDePrueba, UnCodigoDeCarreraEsUnicoEnSuRama)
{
    // BACH already exists in branch M, so this first attempt is refused. The second one uses the
    // same code in branch A and succeeds, because the code has to be unique only together with its
    // branch.
    dialogos.answer();  // repeated
    dialogos.driveModal([&](QDialog& d) {
        comprobarTeclado(d, "txtCodCarrera");
        EXPECT_EQ(d.windowTitle(), "Agregar Carrera");
        escribir(d, "BACH", "OTRO BACHILLERATO");
        EXPECT_TRUE(d.isVisible());
        clickButton(d, "cmdCerrar");
        return 0;
    });
    EXPECT_EQ(F_AGREGAR_CARRERAS_AREAS_ASIGNATURAS().NewCarrera("M", 1, "Rama"), "");
    EXPECT_EQ(dialogos.texts(), QStringList{"Ya existe ese código"});

    dialogos.driveModal([&](QDialog& d) {
        escribir(d, "BACH", "BACHILLER EN ARTE");
        return 0;
    });
    EXPECT_EQ(F_AGREGAR_CARRERAS_AREAS_ASIGNATURAS().NewCarrera("A", 1, "Rama"), "BACH");
    EXPECT_EQ(filas("SELECT descripcion FROM CarrerasPofa WHERE rama = 'A' AND carrera = 'BACH'"), QStringList{"BACHILLER EN ARTE"});
}

TEST_F(CatalogosDePrueba, LasDescripcionesParecidasSeComparanTalComoSeEscribieron)
{
    // "LENGUA" is contained in the existing "LENGUA Y LITERATURA", which raises the question.
    // Answering No saves nothing and leaves the dialog open, hence the explicit close.
    dialogos.answer(ui::MessageResult::No);  // a similar one exists: give up
    dialogos.driveModal([&](QDialog& d) {
        escribir(d, "LIT", "LENGUA");
        clickButton(d, "cmdCerrar");
        return 0;
    });
    EXPECT_EQ(F_AGREGAR_CARRERAS_AREAS_ASIGNATURAS().NewAsignatura("M", 1, "Rama"), "");
    ASSERT_EQ(dialogos.boxes().size(), 1);
    EXPECT_EQ(dialogos.boxes().at(0).text,
              "Existen Asignaturas con una descripcion similar:\nLENGUA Y LITERATURA\n\n¿Confirma el alta?");

    // "_" and "%" match only themselves; an apostrophe is kept.
    for (const char* descripcion : {"L_NGUA", "100% LENGUA", "LENGUA D'OC"}) {
        dialogos.driveModal([&](QDialog& d) {
            // The code is taken from the description's hash, at most four digits, so that the
            // three additions do not normally clash with one another.
            escribir(d, QString::number(qHash(QString(descripcion)) % 10000), descripcion);
            return 0;
        });
        // No reply is queued in this loop because no question about similar descriptions is
        // expected. Read as a pattern, "L_NGUA" would match "LENGUA Y LITERATURA" and raise one.
        EXPECT_FALSE(F_AGREGAR_CARRERAS_AREAS_ASIGNATURAS().NewAsignatura("M", 1, "Rama").isEmpty()) << descripcion;
    }
    // The expected order puts "_" before the letters. A plain comparison of character codes would
    // not, since "E" is 69 and "_" is 95, so the result depends on the collation in use.
    EXPECT_EQ(filas("SELECT descripcion FROM Areas_AsignaturasPofa WHERE descripcion IN ('L_NGUA', '100% LENGUA', "
                    "'LENGUA D''OC') ORDER BY descripcion"),
              (QStringList{"100% LENGUA", "L_NGUA", "LENGUA D'OC"}));
}

TEST_F(CatalogosDePrueba, UnaAsignaturaSeAsociaUnaVezPorCarreraYAnio)
{
    // Opens a new dialog for branch M, year 1, career BACH and tries to save `area`. The career
    // comes from the caller, so its box must be disabled. Any message box needs its reply queued
    // before each call.
    const auto asociar = [&](const char* area) {
        dialogos.driveModal([&](QDialog& d) {
            comprobarTeclado(d, "DBC_AreasAsignaturas");
            EXPECT_FALSE(findByName<QComboBox>(d, "DBC_Carreras").isEnabled());
            ui::setComboBoundValue(&findByName<QComboBox>(d, "DBC_AreasAsignaturas"), area);
            clickButton(d, "cmdGuardar");
            // A successful save has already closed the dialog; only a refused one is still there
            // to be closed.
            if (d.isVisible())
                clickButton(d, "cmdCerrar");
            return 0;
        });
        F_CARRERAS_AREAS_ASIGNATURAS dialogo;
        return dialogo.AltaAreaAsignatura("M", "1", "BACH", &pofa);
    };
    dialogos.answer();
    EXPECT_EQ(asociar("LENG"), "");
    EXPECT_EQ(dialogos.texts(), QStringList{"Ya existe esa Asignatura en la Carrera y Año seleccionados"});
    dialogos.answer();
    EXPECT_EQ(asociar("MUSI"), "");  // not an area of the branch: nothing chosen
    EXPECT_EQ(dialogos.texts().last(), "Debe indicar area/asignatura");
}

TEST_F(CatalogosDePrueba, UnaAsignaturaNuevaSinCarreraQuedaElegidaYSeAsociaAlAnio99)
{
    dialogos.driveModal([&](QDialog& d) {
        EXPECT_EQ(findByName<QLabel>(d, "lblEncabezado").text(), " Rama: EDUCACIÓN PRIMARIA");
        // The inner dialog opens during the click on cmdNuevaArea, so its driver has to be queued
        // from inside the outer one, just before that click.
        dialogos.driveModal([&](QDialog& alta) {
            EXPECT_EQ(alta.windowTitle(), "Agregar Area/Asignatura");
            escribir(alta, "mus", "MUSICA");
            return 0;
        });
        clickButton(d, "cmdNuevaArea");
        // The code typed as "mus" comes back in capitals and is already selected, so saving needs
        // no further choice.
        EXPECT_EQ(ui::comboBoundValue(&findByName<QComboBox>(d, "DBC_AreasAsignaturas")).toString(), "MUS");
        clickButton(d, "cmdGuardar");
        return 0;
    });
    F_CARRERAS_AREAS_ASIGNATURAS dialogo;
    EXPECT_EQ(dialogo.AltaAreaAsignatura("P", "", " ", &pofa), "MUS");
    // An empty year is stored as 99 and the single blank given as career as five blanks; the
    // brackets in the query make those blanks visible.
    EXPECT_EQ(filas("SELECT rama, '[' || carrera || ']', anio, area_asignatura, area, asignatura FROM "
                    "Carrera_Area_AsignaturaPofa WHERE rama = 'P'"),
              QStringList{"P/[     ]/99/MUS/N/N"});
}
