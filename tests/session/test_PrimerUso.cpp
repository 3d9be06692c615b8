/*
 * Drives the real windows against a copied database, with the reply to each dialog scripted
 * beforehand. A modal handler is registered before the click that opens its dialog, so the
 * handlers nest as the windows do: login, user form, school search, school form. The school saved
 * innermost is handed back outwards to the new user, and logging in makes it the current
 * establishment that the main window shows. That establishment and today's date are program-wide
 * state, so the date is set before a window opens and the establishment is cleared at the end.
 */
#include "core/VersionPrograma.h"
#include "data/Contexto.h"
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/ui/SqlModels.h"
#include "session/F_CLAVE.h"
#include "session/F_MENU_PPAL.h"
#include "support/ProgramaTemporal.h"
#include "support/ScriptedDialogService.h"
#include "support/WidgetDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest.h>

// From the shipped empty database to the main window: a user is added for a school that is
// created on the way, logs in, and the main window shows that school.
TEST(PrimerUso, UsuarioNuevoEscuelaNuevaYVentanaPrincipal)
{
    ProgramaTemporal programa;
    programa.copiarBaseCompleta();
    programa.conectar();
    ASSERT_TRUE(estaBaseAbierta());
    // With the date fixed, the years expected below, 2026 and the previous one, 2025, do not
    // depend on the clock.
    fijarHoy(QDate(2026, 3, 2));
    ScriptedDialogService dialogos;

    QPointer<F_CLAVE> inicio = new F_CLAVE;
    inicio->show();
    QApplication::setActiveWindow(inicio.data());
    EXPECT_EQ(inicio->windowTitle(), tituloPrograma());
    EXPECT_EQ(findByName<QComboBox>(*inicio, "DBCUsuarios").count(), 0);

    // "&Agregar usuario" -> search -> "&Nuevo" -> the new school -> chosen -> user saved.
    dialogos.driveModal([&](QDialog& alta) {
        // Registered inside the outer handler, ahead of the BTN_Buscar click that opens the
        // search; that click returns only once the search has closed.
        dialogos.driveModal([&](QDialog& busqueda) {
            dialogos.driveModal([](QDialog& escuela) {
                EXPECT_EQ(escuela.objectName(), "F_ESTABLECIMIENTO_MODIFICAR");
                ui::setComboBoundValue(&findByName<QComboBox>(escuela, "dbcDistrito"), "002");
                ui::setComboBoundValue(&findByName<QComboBox>(escuela, "DBCDependencias"), "1");
                ui::setComboBoundValue(&findByName<QComboBox>(escuela, "DBCRamas"), "P");
                ui::setComboBoundValue(&findByName<QComboBox>(escuela, "DBCOrganizacion"), "PP");
                findByName<QLineEdit>(escuela, "tx_NroENuevo").setText("7");
                findByName<QLineEdit>(escuela, "TX_NOMBRE").setText("ESCUELA PRIMARIA N° 7 D'ANGELO");
                clickButton(escuela, "btn_GuardarNuevos");
                return escuela.result();
            });
            dialogos.answer();  // "Establecimiento creado con éxito"
            clickButton(busqueda, "BTN_NUEVO");
            // The key joins the values entered above: dependency 1, district 002, organisation PP
            // and number 7 padded to four digits give 1002PP0007.
            findByName<QLineEdit>(busqueda, "txtClave").setText("1002PP0007");
            clickButton(busqueda, "BTN_BUSCAR");
            clickButton(busqueda, "BTN_SELECCIONAR");
            return busqueda.result();
        });
        findByName<QLineEdit>(alta, "TX_USUARIO").setText("secretaria");
        clickButton(alta, "BTN_Buscar");
        findByName<QLineEdit>(alta, "TX_PASSWORD").setText("Tiza");
        // Differs from the password above only in case, and the user must still be accepted.
        findByName<QLineEdit>(alta, "TX_CONFIRMACION").setText("tiza");
        dialogos.answer();  // "El usuario se agregó con éxito"
        clickButton(alta, "BTN_ACEPTAR");
        return alta.result();
    });
    // This one click runs the whole nest, so both messages are already recorded, in order, when it
    // returns.
    clickButton(*inicio, "BTN_AGREGAR_USUARIO");
    EXPECT_EQ(dialogos.texts(), (QStringList{"Establecimiento creado con éxito", "El usuario se agregó con éxito"}));

    // Log in with the password in another case.
    auto& usuarios = findByName<QComboBox>(*inicio, "DBCUsuarios");
    // The name typed in lower case is listed in capitals. A missing name gives index -1 and an
    // empty text, which the next assertion catches.
    usuarios.setCurrentIndex(usuarios.findText("SECRETARIA"));
    ASSERT_EQ(usuarios.currentText(), "SECRETARIA");
    findByName<QLineEdit>(*inicio, "TX_PASSWORD").setText("TIZA");
    clickButton(*inicio, "BTN_INICIAR");

    // Logging in creates the main window without handing back a pointer, so it is looked up among
    // the top-level widgets.
    F_MENU_PPAL* principal = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<F_MENU_PPAL*>(w))
            principal = m;
    ASSERT_NE(principal, nullptr);
    ASSERT_TRUE(hayEstablecimientoActual());
    EXPECT_EQ(establecimientoActual().Clave(), "1002PP0007");

    dialogos.answer();  // a new school has no sections yet: the window says so
    principal->Form_Activate();
    EXPECT_EQ(dialogos.texts().last(), "No hay Secciones en el año lectivo:2025");  // nor last year
    EXPECT_EQ(findByName<QLabel>(*principal, "L_ESCUELA").text(), "1002PP0007 - ESCUELA PRIMARIA N° 7 D'ANGELO");
    const Establecimiento& e = establecimientoActual();
    EXPECT_FALSE(e.distrito().isEmpty());
    EXPECT_EQ(findByName<QLabel>(*principal, "L_TIPO_EDUCACION").text(), e.distrito() + " - " + e.tipoOrganizacion());
    EXPECT_EQ(findByName<QLineEdit>(*principal, "TX_ANIO_LECTIVO").text(), "2026");
    EXPECT_EQ(retornarAnioLectivo(), 2026);

    delete principal;
    // The QPointer is null if the window has already been destroyed, and deleting null does
    // nothing.
    delete inicio.data();
    asignarEstablecimientoActual(nullptr);
}
