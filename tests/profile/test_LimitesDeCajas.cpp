/*
 * Checks that text boxes in several windows accept exactly as many characters as the size set for
 * the column they write. A table of cases gives the window, the box, the column and the size; one
 * loop builds the window, makes the box reachable, types one character too many and compares what
 * stayed. The windows are shown directly, without abrir(), so no dialog script is needed to drive
 * them.
 */
#include "PerfilDePrueba.h"

#include "core/LimiteColumna.h"
#include "profile/F_DATOS_DIRECTOR.h"
#include "profile/F_MEDIO_AMBIENTE.h"
#include "profile/F_PROGRAMAS.h"
#include "staff/F_AGREGAR_CARRERAS_AREAS_ASIGNATURAS.h"
#include "staff/F_DOCENTE_CARGOS.h"
#include "staff/F_VINCULAR_CARGOS.h"
#include "support/Teclear.h"
#include "support/WidgetDriver.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

namespace {

using LimitesDeCajas = PerfilDePrueba;

// Shown and active, as the window is for the user.
void mostrar(QWidget& ventana)
{
    ventana.show();
    ventana.activateWindow();
    // Keys go to the focused widget, and only an active window has one. If activation does not
    // arrive in time, the application is told directly which window is active.
    if (!QTest::qWaitForWindowActive(&ventana))
        QApplication::setActiveWindow(&ventana);
}

// A box that the window enables or shows only after a choice is made reachable at once.
void alcanzar(QWidget* caja)
{
    // Climbs from the box up to, but not including, the window. A widget stays disabled or hidden
    // while one of its parents is, so opening the box alone would not be enough.
    for (QWidget* w = caja; w && !w->isWindow(); w = w->parentWidget()) {
        w->setEnabled(true);
        w->setVisible(true);
    }
}

}  // namespace

// Each box that writes a column takes what fits and no more: one character past the size is
// typed into the focused box and the box holds the size.
TEST_F(LimitesDeCajas, CadaCajaTomaHastaElTamanioDeSuColumna)
{
    // A box listed twice, such as txtDescripcion, writes to two tables and is checked against the
    // column of each.
    const struct {
        std::function<QDialog*()> ventana;
        const char* caja;
        const char* tabla;
        const char* columna;
        int tamanio;  // the column's size, or the window's own smaller one
        // Cases that leave this out type 'A'; the document and telephone boxes type a digit.
        QChar tecla = 'A';
    } casos[] = {
        {[] { return new F_DATOS_DIRECTOR; }, "MSKED_NRO_DOC", "ESTABLECIMIENTO_PERSONAL", "NRO_DOC", 10, '1'},
        {[] { return new F_DATOS_DIRECTOR; }, "TX_apellido", "PERSONAL", "APELLIDO", 50},
        {[] { return new F_DATOS_DIRECTOR; }, "TX_nombre", "PERSONAL", "NOMBRE", 50},
        {[] { return new F_DATOS_DIRECTOR; }, "TX_TELEFONO", "PERSONAL", "TELEFONO", 50, '4'},
        {[] { return new F_DATOS_DIRECTOR; }, "tx_observaciones", "ESTABLECIMIENTO_PERSONAL", "COMENTARIO", 250},
        {[] { return new F_DATOS_DIRECTOR; }, "MskEd_nro_doc_responsable", "ESTABLECIMIENTO_PERSONAL", "NRO_DOC", 10,
         '2'},
        {[] { return new F_DATOS_DIRECTOR; }, "TX_APELLIDO_RESPONSABLE", "PERSONAL", "APELLIDO", 50},
        {[] { return new F_DATOS_DIRECTOR; }, "TX_NOMBRE_RESPONSABLE", "PERSONAL", "NOMBRE", 50},
        {[] { return new F_DATOS_DIRECTOR; }, "TX_TELEFONO_RESPONSABLE", "PERSONAL", "TELEFONO", 50, '4'},
        {[] { return new F_DATOS_DIRECTOR; }, "TX_HORARIO", "ESTABLECIMIENTO_PERSONAL", "COMENTARIO", 250},
        {[] { return new F_PROGRAMAS; }, "TbDenominacion", "OTROS_PROGRAMAS", "DESCRIPCION", 255},
        {[] { return new F_MEDIO_AMBIENTE; }, "txtProyecto", "MEDIO_AMBIENTE", "DESCRIPCION", 255},
        {[] { return new F_MEDIO_AMBIENTE; }, "txtOtras", "MEDIO_AMBIENTE", "DESCRIPCION", 255},
        {[] { return new F_AGREGAR_CARRERAS_AREAS_ASIGNATURAS; }, "txtCodCarrera", "CarrerasPofa", "CARRERA", 5},
        {[] { return new F_AGREGAR_CARRERAS_AREAS_ASIGNATURAS; }, "txtCodCarrera", "Areas_AsignaturasPofa",
         "AREA_ASIGNATURA", 5},
        {[] { return new F_AGREGAR_CARRERAS_AREAS_ASIGNATURAS; }, "txtDescripcion", "CarrerasPofa", "DESCRIPCION",
         150},
        {[] { return new F_AGREGAR_CARRERAS_AREAS_ASIGNATURAS; }, "txtDescripcion", "Areas_AsignaturasPofa",
         "DESCRIPCION", 150},
        {[] { return new F_VINCULAR_CARGOS; }, "txtObservacionesSecciones", "Secciones_Cargos_Personal",
         "Observaciones", 255},
        {[] { return new F_VINCULAR_CARGOS; }, "txtObservacionesSecciones", "Otros_Cargos_Personal", "OBSERVACIONES",
         255},
        {[] { return new F_DOCENTE_CARGOS; }, "TX_Apellido", "PersonalPofa", "APELLIDO", 26},
    };
    for (const auto& c : casos) {
        const std::string caso = std::string(c.caja) + " " + c.tabla + "." + c.columna;
        // Checks the case itself first: a size above the column's would demand a box that takes
        // more than the column holds. A smaller size passes.
        ASSERT_LE(c.tamanio, tamanioColumna(c.tabla, c.columna)) << caso;
        // A new window for each case keeps text and state from carrying over; the pointer deletes
        // it at the end of the pass.
        std::unique_ptr<QDialog> ventana(c.ventana());
        mostrar(*ventana);
        auto& caja = findByName<QLineEdit>(*ventana, c.caja);
        alcanzar(&caja);
        // For a size of 5, six characters are typed and five must remain. A box that is too wide
        // would hold six, one that is too narrow fewer than five.
        teclear(*ventana, c.caja, QString(c.tamanio + 1, c.tecla));
        EXPECT_EQ(caja.text(), QString(c.tamanio, c.tecla)) << caso;
    }
}
