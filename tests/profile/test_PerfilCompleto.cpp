/*
 * Fills in the school's profile window by window and asks the export pre-check, after each save,
 * which refusal comes next. The windows write to the database and rechazo reads the result through
 * controlarExportacion, so the steps depend on each other and must follow the order of the checks.
 * The test ends when no refusal is left.
 */
#include "PerfilDePrueba.h"

#include "data/Mdb.h"
#include "profile/F_DATOS_DIRECTOR.h"
#include "profile/F_ESTADO_BIBLIOTECA.h"
#include "profile/F_MEDIO_AMBIENTE.h"
#include "profile/F_OTROS_DATOS_ESTABLECIMIENTO.h"
#include "profile/F_PROGRAMAS.h"
#include "session/VerificacionExportacion.h"
#include "support/WidgetDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

class PerfilCompleto : public PerfilDePrueba {
protected:
    QString rechazo() const
    {
        const auto r = controlarExportacion(tipoExportacion::periodica, kClave);
        // No refusal becomes an empty text, so each step can compare one string.
        return r ? r->mensaje : QString();
    }
    static void elegir(QDialog& d, const QString& opcion) { findByName<QRadioButton>(d, opcion).click(); }
    void aceptar(QDialog& d, const char* boton)
    {
        // The answer is queued first because the message comes up during the click. The windows
        // word their success differently, hence the two accepted texts.
        dialogos.answer();
        clickButton(d, boton);
        EXPECT_TRUE(ultimoMensaje().contains("correctamente") || ultimoMensaje().contains("éxito"))
            << ultimoMensaje().toStdString();
    }
};

}  // namespace

// Each window saved takes one refusal of the periodic submission away, in the order they
// are checked, until the school may export.
TEST_F(PerfilCompleto, TheFiveWindowsAndTheDirectorCompleteThePeriodicPreCheck)
{
    // Completes the school's own row beforehand, so that the first refusal met is the one about
    // the director.
    baseDatos().execute("UPDATE \"MAESTRO ESTABLECIMIENTOS\" SET CALLE = 'MITRE', NRO = '10', CTE = '02923', "
                        "TE = '4455', E_MAIL = 'e@abc.edu.ar', CP = '6430', DESC_LOC = 'CARHUE', IDAMBITO = 1, "
                        "IDCOOPERADORA = 1, IDCATEGORIA = 1 WHERE CLAVE = ?",
                        {kClave});

    EXPECT_EQ(rechazo(), "No ha ingresado los datos del Director del Establecimiento.");
    conVentana([] { F_DATOS_DIRECTOR().abrir(); },
               [&](QDialog& d) {
                   findByName<QLineEdit>(d, "MSKED_NRO_DOC").setText("20123456");
                   findByName<QLineEdit>(d, "TX_apellido").setText("D'ANGELO");
                   findByName<QLineEdit>(d, "TX_nombre").setText("PEÑA");
                   findByName<QComboBox>(d, "cb_sexo").setCurrentIndex(1);
                   // Also makes the director the Vantora responsible, so this one window clears
                   // two refusals.
                   findByName<QCheckBox>(d, "chk_vantora").click();
                   aceptar(d, "BtnGuardar");
               });
    EXPECT_EQ(rechazo(), "No ha ingresado los datos de la Biblioteca del Establecimiento.");
    // The director alone, without the flag, leaves the responsible missing.
    baseDatos().execute("UPDATE ESTABLECIMIENTO_PERSONAL SET RVANTORA = 0");
    // This refusal comes ahead of the library's, which was the one shown while the flag was set.
    EXPECT_EQ(rechazo(), "No ha ingresado los datos del Responsable de Vantora del Establecimiento.");
    // Puts the flag back; otherwise the Vantora refusal would go on hiding the later ones.
    baseDatos().execute("UPDATE ESTABLECIMIENTO_PERSONAL SET RVANTORA = 1");

    conVentana([] { F_ESTADO_BIBLIOTECA().abrir(); },
               [&](QDialog& d) {
                   elegir(d, "Option1_1");
                   aceptar(d, "BtnGuardarEstado");
               });
    EXPECT_EQ(rechazo(), "No ha ingresado todos los datos de Equipamiento Informático.");

    conVentana([] { F_OTROS_DATOS_ESTABLECIMIENTO().abrir(); },
               [&](QDialog& d) {
                   // The suffix picks one button for each of the eight items, for example
                   // optTelevisor_1.
                   for (const char* o : {"optTelevisor", "optVideo", "optMultimedia", "optScanner", "optWebcam",
                                         "optLectora", "optComputadora", "optLaboratorio"})
                       elegir(d, QString::fromLatin1(o) + "_1");
                   aceptar(d, "BtnGuardar");
               });
    EXPECT_EQ(rechazo(), "No ha ingresado los datos de Medio Ambiente.");

    conVentana([] { F_MEDIO_AMBIENTE().abrir(); },
               [&](QDialog& d) {
                   findByName<QCheckBox>(d, "chkProyecto_1").click();
                   findByName<QCheckBox>(d, "chkSalud_1").click();
                   aceptar(d, "BtnGuardar");
               });
    EXPECT_EQ(rechazo(), "No ha ingresado los datos de los Programas o Planes en los que participa el Establecimiento.");

    conVentana([] { F_PROGRAMAS().abrir(); },
               [&](QDialog& d) {
                   clickButton(d, "BtnAgregar");
                   auto& combo = findByName<QComboBox>(d, "CbDenominacion");
                   // 27 is the "none" entry: stating that the school takes part in no programme is
                   // enough for the check.
                   combo.setCurrentIndex(combo.findData(27));
                   aceptar(d, "BtnAceptar");
               });
    EXPECT_EQ(rechazo(), "");
    // The apostrophe and the Ñ must reach the table as typed; an apostrophe pasted into the SQL
    // text would have ended the literal early.
    EXPECT_EQ(filas("SELECT APELLIDO, NOMBRE FROM PERSONAL"), QStringList{"D'ANGELO/PEÑA"});
}
