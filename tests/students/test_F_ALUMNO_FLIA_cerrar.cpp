#include "FichaDePrueba.h"

#include "data/Mdb.h"
#include "establishment/EstablecimientoActual.h"
#include "support/PreguntaCambios.h"
#include "support/WidgetDriver.h"

#include <QDialog>

using FichaAlCerrar = FichaDePrueba;

// A street typed over an admitted student and not saved is asked for on closing: Cancelar, Esc
// and the title bar keep it, No drops it, Sí saves it (a failed save keeps it).
TEST_F(FichaAlCerrar, AStreetTypedAndNotSavedIsKeptUnlessTheAnswerDropsIt)
{
    dialogos.answer();
    agregar([](QDialog& v) {
        escribirDocumento(v, "DNI", "55123456");
        completarDatos(v, "D'ANGELO PEÑA", "ÁLVAREZ", "Masculino", "10/03/2018", "04/03/2024");
        elegir(v, "DBCCondicion", 0);
        clickButton(v, "btnGuardarAgregarAlumnoInscripcion");
    });
    ASSERT_EQ(dialogos.texts(), QStringList{"Alumno agregado con éxito"});
    const int inscripcion =
        baseDatos().scalar("SELECT ID_INSCRIPCION FROM INSCRIPCIONES WHERE NRO_DOC = '55123456'").toInt();
    comprobarRespuestas(dialogos, {.nombre = "student file",
                                   .abrir = [&] { establecimientoActual().modificarAlumno(1, inscripcion); },
                                   .cambiar = [](QDialog& d) { teclear(d, "TX_CALLE_ALUMNO", "SAN MARTÍN"); },
                                   .guardado = "SELECT * FROM ALUMNO WHERE NRO_DOC = '55123456'",
                                   .tablaQueFalla = "ALUMNO"});
}
