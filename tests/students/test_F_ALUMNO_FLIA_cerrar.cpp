#include "FichaDePrueba.h"

#include "data/Mdb.h"
#include "establishment/EstablecimientoActual.h"
#include "students/TextosAlumno.h"
#include "support/PreguntaCambios.h"
#include "support/WidgetDriver.h"

#include <QDialog>

class FichaAlCerrar : public FichaDePrueba {
protected:
    // Admits DNI 55123456 in section 1 and answers his inscription.
    int admitir()
    {
        dialogos.answer();
        agregar([](QDialog& v) {
            escribirDocumento(v, "DNI", "55123456");
            completarDatos(v, "D'ANGELO PEÑA", "ÁLVAREZ", "Masculino", "10/03/2018", "04/03/2024");
            elegir(v, "DBCCondicion", 0);
            clickButton(v, "btnGuardarAgregarAlumnoInscripcion");
        });
        return baseDatos().scalar("SELECT ID_INSCRIPCION FROM INSCRIPCIONES WHERE NRO_DOC = '55123456'").toInt();
    }
};

// A street typed over an admitted student and not saved is asked for on closing: Cancelar, Esc
// and the title bar keep it, No drops it, Sí saves it (a failed save keeps it).
TEST_F(FichaAlCerrar, AStreetTypedAndNotSavedIsKeptUnlessTheAnswerDropsIt)
{
    const int inscripcion = admitir();
    ASSERT_EQ(dialogos.texts(), QStringList{kAlumnoAgregado});
    comprobarRespuestas(dialogos, {.nombre = "student file",
                                   .abrir = [&] { establecimientoActual().modificarAlumno(1, inscripcion); },
                                   .cambiar = [](QDialog& d) { teclear(d, "TX_CALLE_ALUMNO", "SAN MARTÍN"); },
                                   .guardado = "SELECT * FROM ALUMNO WHERE NRO_DOC = '55123456'",
                                   .tablaQueFalla = "ALUMNO"});
}

// Moving about a student's file with nothing typed (to the tutors and the health sheet and back,
// to the documentation, back to the student's data and to the documentation again) changes
// nothing: closing it there asks nothing.
TEST_F(FichaAlCerrar, MovingBetweenSectorsWithNothingTypedAsksNothingOnClosing)
{
    const int inscripcion = admitir();
    ASSERT_EQ(dialogos.texts(), QStringList{kAlumnoAgregado});
    comprobarCierreSinPregunta(dialogos, "student file",
                               [&] { establecimientoActual().modificarAlumno(1, inscripcion); },
                               [this](QDialog& d) {
                                   for (const char* otraVentana : {"OPT_SECTOR_2", "OPT_SECTOR_3"}) {
                                       dialogos.driveModal([](QDialog& sector) {
                                           sector.reject();
                                           return 0;
                                       });
                                       clickButton(d, otraVentana);
                                   }
                                   for (const char* sector : {"OPT_SECTOR_1", "OPT_SECTOR_0", "OPT_SECTOR_1"})
                                       clickButton(d, sector);
                               });
}
