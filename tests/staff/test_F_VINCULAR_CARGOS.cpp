/*
 * Checks the window that links a post to the sections of a working year, or records another
 * situation when it has none. The rules are tested directly on prepared data with a fixed day; the
 * rest opens the window through pofa, with the answers to its boxes queued beforehand, and
 * compares messages and stored rows. The fixture gives each test one teacher with one post and two
 * sections, 10 and 11, and tests about other years or schools add their own rows.
 */
#include "PlantaDePrueba.h"

#include "data/Contexto.h"
#include "data/Mdb.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/SqlModels.h"
#include "staff/VinculosCargo.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>

namespace {

// A link that passes the checks for a post by hours in branch P when its hours match. Career and
// area default to one blank, the form in which an absent value is stored.
VincularSecciones vinculo(qint32 seccion, double horas, const char* anio = "1", short laboral = 1,
                          const char* carrera = " ", const char* area = " ")
{
    VincularSecciones v;
    v.crearVincularSeccion(1, 1, seccion, horas, " ", anio, carrera, area, 2024, "1001PP0001", laboral, " ", " ");
    return v;
}

// A post of the school's roster and the sections of the working year.
class VinculosDePrueba : public PlantaDePrueba {
protected:
    void SetUp() override
    {
        // The base fixture comes first: the rows below go into what it prepares.
        PlantaDePrueba::SetUp();
        idDocente = docente("20111111", "ALVAREZ ANA");
        idCargo = cargo(idDocente, "001");
        seccion(10, "A");
        seccion(11, "B");
    }

    // Opens the window for the fixture's post and runs the given steps inside it. The steps return
    // nothing, which lets them use ASSERT macros; the inner lambda supplies the value that
    // driveModal expects.
    void vincular(double horas, const std::function<void(QDialog&)>& usar)
    {
        dialogos.driveModal([&](QDialog& d) {
            usar(d);
            return 0;
        });
        pofa.VincularCargo(idDocente, idCargo, "H", QString::number(horas), "P", "ALVAREZ ANA");
    }

    QString mensaje(DatosVinculacion d)
    {
        // A date never set is null and gets a valid default, while one set to "" is empty but not
        // null and stays as it is. The case of the missing date depends on this difference.
        if (d.fecha.isNull())
            d.fecha = "01/03/2024";
        d.rama = d.rama.isEmpty() ? QStringLiteral("P") : d.rama;
        // The day is fixed at 4 March 2024, so the default of 1 March is in the past and
        // 05/03/2024 in the future whenever the tests run.
        const auto fallo = comprobarVinculos(d, pofa, QDate(2024, 3, 4));
        return fallo ? fallo->mensaje : QString();
    }

    qint32 idDocente = 0;
    qint32 idCargo = 0;
};

void elegir(QWidget& w, const char* nombre, int indice)
{
    auto& combo = findByName<QComboBox>(w, nombre);
    combo.setCurrentIndex(indice);
    emit combo.activated(indice);
}

}  // namespace

TEST_F(VinculosDePrueba, LaComprobacionDeLosVinculos)
{
    // This post has no hours, so a section may appear once and no total is compared.
    DatosVinculacion porCargo;
    porCargo.vinculos = {vinculo(10, 0), vinculo(11, 0), vinculo(10, 0)};
    EXPECT_EQ(mensaje(porCargo), "Sección repetida");

    DatosVinculacion porHoras;
    // With 10 hours the links must add up to exactly that: 4 and 5 are refused, 4 and 6 pass. The
    // same section may appear twice if its hours differ, so 5 and 5 give the right total but count
    // as a repetition.
    porHoras.horasCargo = 10;
    porHoras.vinculos = {vinculo(10, 4), vinculo(11, 5)};
    EXPECT_EQ(mensaje(porHoras), "El total de horas/módulos vinculados debe coincidir con el del cargo base");
    porHoras.vinculos = {vinculo(10, 4), vinculo(10, 6)};  // one section, other hours
    EXPECT_EQ(mensaje(porHoras), "");
    porHoras.vinculos = {vinculo(10, 5), vinculo(10, 5)};
    EXPECT_EQ(mensaje(porHoras), "Sección repetida con igual hs./mód., carrera o asignatura");
    porHoras.vinculos = {vinculo(10, 10, "1", 0)};
    EXPECT_EQ(mensaje(porHoras), "Debe indicar Situación Laboral");
    // Situation 5 means that the post passed to another school, so the link has to name it.
    porHoras.vinculos = {vinculo(10, 10, "1", 5)};
    EXPECT_EQ(mensaje(porHoras), "Debe especificar el establecmiento al que pasó el cargo");

    // Each link answers for its own year: the first year has no careers in branch M.
    porHoras.rama = "M";
    // The hours still add up to 10, so the career is what decides here: the link of year 9 needs
    // none, the one of year 1 does.
    porHoras.vinculos = {vinculo(10, 4, "9"), vinculo(11, 6, "1", 1, "BACH", "LENG")};
    EXPECT_EQ(mensaje(porHoras), "");
    porHoras.vinculos = {vinculo(10, 4, "9"), vinculo(11, 6, "1", 1, " ", "LENG")};
    EXPECT_EQ(mensaje(porHoras), "Debe indicar Carrera");

    DatosVinculacion fechas;
    fechas.fecha = "05/03/2024";
    EXPECT_EQ(mensaje(fechas), "La fecha ingresada no puede ser mayor a la actual");
    fechas.fecha = "";
    EXPECT_EQ(mensaje(fechas), "Debe ingresar la fecha de la información");

    // Without links the other situation is judged instead: value 2 for facing pupils needs the
    // remarks filled in, and any missing detail is asked for there.
    DatosVinculacion otros;
    otros.laboral = 0;
    otros.frente = 2;
    EXPECT_TRUE(mensaje(otros).startsWith("Para 'ALGUNAS secciones' (Situación Frente a Alumnos) debe especificar\n"));
    otros.observaciones = "GRUPO FEMENINO VOLEY";
    EXPECT_EQ(mensaje(otros), "");
}

TEST_F(VinculosDePrueba, UnaSeccionAgregadaSeGuardaConSusHorasYElTecladoRecorreLaVentana)
{
    dialogos.answer();  // hours half typed
    dialogos.answer();  // saved
    vincular(10, [&](QDialog& d) {
        comprobarTeclado(d, "DBG_SECCIONES");
        auto& grilla = findByName<ui::DataGrid>(d, "DBG_SECCIONES");
        ASSERT_GT(grilla.model()->rowCount(), 0);
        grilla.setCurrentRow(0);
        // Activating a row is what adds its section to the selection; setting the current row
        // alone does not.
        emit grilla.activated(grilla.currentIndex());
        EXPECT_EQ(findByName<QListWidget>(d, "LB_SeccionesSeleccion").count(), 1);
        // Once a section is linked, the situation in front of pupils no longer applies and its
        // list is locked.
        EXPECT_FALSE(findByName<QComboBox>(d, "CBO_SituacionFrenteAlumnado").isEnabled());
        elegir(d, "CBO_SituacionLaboral", 0);
        auto& horas = findByName<QLineEdit>(d, "mskHoras");
        horas.setText("1");
        // The check for half typed hours runs when the box loses the focus, so the event is sent
        // to it directly.
        QFocusEvent salida(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&horas, &salida);
        horas.setText("10,00");
        // setText does not emit textEdited, the signal of typing, so it is emitted by hand for the
        // window to take the new hours.
        emit horas.textEdited(horas.text());
        findByName<ui::MaskedDateEdit>(d, "MSKED_FECHA_NOVEDAD").setText("02/03/2024");
        clickButton(d, "cmdGuardar");
    });
    EXPECT_EQ(dialogos.texts(), (QStringList{"Debe completar las horas con ceros (ej: 03,50)",
                                             "Secciones y/u Otras Situaciones grabadas con éxito"}));
    // Position 0 of the situation list is stored as 1, and the date 02/03/2024 as 2024-03-02.
    EXPECT_EQ(filas("SELECT Id_Seccion, HorasModulos, Id_Laboral, Fecha, AnioLectivo, Clave, Carrera FROM "
                    "Secciones_Cargos_Personal"),
              QStringList{"10/10/1/2024-03-02/2024/1001PP0001/ "});
}

TEST_F(VinculosDePrueba, LaSituacionLaboralHabilitaPasoAOProvieneDe)
{
    vincularSeccion(idDocente, idCargo, 10);
    dialogos.answer(ui::MessageResult::Yes);  // close without saving
    vincular(4, [&](QDialog& d) {
        // Goes through the twelve positions: the first four enable neither school, and the others
        // enable exactly one, in pairs: 4 and 5 the destination, 6 and 7 the origin, and again
        // from 8 to 11.
        for (int posicion = 0; posicion < 12; ++posicion) {
            elegir(d, "CBO_SituacionLaboral", posicion);
            const bool pasoA = posicion == 4 || posicion == 5 || posicion == 8 || posicion == 9;
            const bool provieneDe = posicion == 6 || posicion == 7 || posicion == 10 || posicion == 11;
            EXPECT_EQ(findByName<QComboBox>(d, "DBC_PasoA").isEnabled(), pasoA) << posicion;
            EXPECT_EQ(findByName<QComboBox>(d, "DBC_ProvieneDe").isEnabled(), provieneDe) << posicion;
        }
        // The choices above count as changes, so closing asks, and Yes drops them.
        clickButton(d, "cmdCerrar");
    });
    EXPECT_EQ(dialogos.texts(), QStringList{"Se han realizado modificaciones que no serán guardadas.\n¿Desea "
                                            "cerrar el formulario de todos modos?"});
}

TEST_F(VinculosDePrueba, QuitarTodasLasSeccionesSoloBorraLasDelAnio)
{
    // A section and a link of the year before. The window must not list them, hence the single
    // entry expected below, and saving an empty list must not delete them.
    seccion(20, "A", 2023);
    vincularSeccion(idDocente, idCargo, 20, 2023);
    vincularSeccion(idDocente, idCargo, 10);
    dialogos.answer(ui::MessageResult::Yes);  // remove
    dialogos.answer();                        // saved
    vincular(4, [&](QDialog& d) {
        auto& lista = findByName<QListWidget>(d, "LB_SeccionesSeleccion");
        ASSERT_EQ(lista.count(), 1);
        lista.selectAll();
        clickButton(d, "cmdEliminar");
        EXPECT_EQ(lista.count(), 0);
        clickButton(d, "cmdGuardar");
    });
    EXPECT_EQ(dialogos.texts(), (QStringList{"Va a eliminar una o más secciones. Desea continuar?",
                                             "Secciones y/u Otras Situaciones eliminadas con éxito"}));
    EXPECT_EQ(filas("SELECT Id_Seccion, AnioLectivo FROM Secciones_Cargos_Personal"), QStringList{"20/2023"});
}

// Here the situation was changed too, but the post has no links, so the window closes without the
// question that a linked post gets.
TEST_F(VinculosDePrueba, UnCargoSinVinculosCierraSinPreguntar)
{
    vincular(0, [&](QDialog& d) {
        elegir(d, "CBO_SituacionLaboral", 2);
        clickButton(d, "cmdCerrar");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(dialogos.texts().isEmpty());
}

// Another situation keeps the school the post passed to, or the one it came from, in its own
// column, and shows it again in its box.
TEST_F(VinculosDePrueba, OtraSituacionGuardaPasoAYProvieneDeEnSusColumnas)
{
    // The schools must exist before the window opens, as its lists are where they are chosen from.
    for (const char* otra : {"1001PP0009", "1001PP0008"})
        baseDatos().execute("INSERT INTO \"MAESTRO ESTABLECIMIENTOS\" (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, NRO_EST, "
                            "NOMBRE) VALUES (?, '1', '001', 'PP', 'P', '0009', 'OTRA')",
                            {QString(otra)});
    const auto elegirEscuela = [](QDialog& d, const char* combo, const char* escuela) {
        // findText gives -1 for a school that is not in the list, which would leave the list
        // without a choice.
        elegir(d, combo, findByName<QComboBox>(d, combo).findText(escuela));
    };
    const QString situacion = "SELECT ID_LABORAL, CLAVEPASOA, CLAVEPROVIENEDE FROM Otros_Cargos_Personal";
    dialogos.answer();  // saved
    vincular(0, [&](QDialog& d) {
        elegir(d, "CBO_SituacionFrenteAlumnado", 0);
        // Position 4 is stored as 5 and enables the destination list, so it has to be chosen
        // before the school.
        elegir(d, "CBO_SituacionLaboral", 4);
        elegirEscuela(d, "DBC_PasoA", "1001PP0009");
        clickButton(d, "cmdGuardar");
    });
    EXPECT_EQ(filas(situacion), QStringList{"5/1001PP0009/ "});

    dialogos.answer();  // saved
    vincular(0, [&](QDialog& d) {
        EXPECT_EQ(findByName<QComboBox>(d, "DBC_PasoA").currentText(), "1001PP0009");
        // The origin was stored as a blank and selects no entry when the window opens again.
        EXPECT_EQ(findByName<QComboBox>(d, "DBC_ProvieneDe").currentIndex(), -1);
        elegir(d, "CBO_SituacionLaboral", 6);
        elegirEscuela(d, "DBC_ProvieneDe", "1001PP0008");
        clickButton(d, "cmdGuardar");
    });
    // Still one row: the second save replaces the first situation, and the former destination goes
    // back to a blank.
    EXPECT_EQ(filas(situacion), QStringList{"7/ /1001PP0008"});
    // The messages add up over both windows, one for each save.
    EXPECT_EQ(dialogos.texts(), QStringList(2, "Secciones y/u Otras Situaciones grabadas con éxito"));
}
