/*
 * Drives the temporary inscriptions from the window of offers to the window of one offer's
 * students, covering counts, removal and the step to a definitive inscription. The two windows are
 * nested: the callback registered first drives the offers, and its click on BTN_VER_ALUMNOS opens
 * the students, driven by the callback registered second. That click returns only when the inner
 * window has closed, so what follows it sees the inner window's changes. Replies to message boxes
 * are queued with dialogos.answer before the click that raises them. In one test the section
 * chooser and the student file are replaced by lambdas that record what they are given.
 */
#include "EscuelaConAlumnos.h"

#include "abridores/AbridoresAlumnos.h"
#include "abridores/AbridoresSecciones.h"
#include "core/VersionPrograma.h"
#include "data/InscripcionesTransitorias.h"
#include "data/Mdb.h"
#include "establishment/EstablecimientoActual.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/SqlModels.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Transitoria = EscuelaConAlumnos;
using ui::MessageResult;

// The second and third values are what elegirOferta matches as CT_NIVEL and CT_ANO_ES:
// elegirOferta(d, 6, 1) lands on kPrimero. The two keys differ only in the third value.
const ClaveOferta kPrimero{1, 6, 1, "M"};
const ClaveOferta kSegundo{1, 6, 2, "M"};

// The date and the final 1 are fixed here and come back as "2024-02-01" and "1" in the values
// handed to the student file, so changing them changes that expectation.
void transitoria(const QString& nroDoc, const ClaveOferta& oferta)
{
    agregarInscripcionTransitoria("1001PP0002", 2024, "DNI", nroDoc, oferta, QDate(2024, 2, 1), 1);
}

QString caja(QWidget& d, const char* nombre)
{
    return findByName<QLineEdit>(d, nombre).text();
}

// Puts the offers grid on the offer of that level and year of study.
void elegirOferta(QWidget& d, int nivel, int anioEstudio)
{
    auto& grilla = findByName<ui::DataGrid>(d, "DBG_OFERTAS");
    ui::SqlQueryModel& modelo = *grilla.queryModel();
    for (int i = 0; i < modelo.rowCount(); ++i) {
        if (modelo.value(i, "CT_NIVEL").toInt() == nivel && modelo.value(i, "CT_ANO_ES").toInt() == anioEstudio) {
            grilla.setCurrentRow(i);
            return;
        }
    }
    // ADD_FAILURE does not stop the callback: it goes on with the grid on whatever row it had, so
    // later mismatches may only follow from this one.
    ADD_FAILURE() << "no offer " << nivel << "/" << anioEstudio;
}

int filas(QWidget& d, const char* grilla)
{
    return findByName<ui::DataGrid>(d, grilla).queryModel()->rowCount();
}

}  // namespace

// The offers with their counts lead to the students of one offer, where a removal takes that
// offer's inscription only.
TEST_F(Transitoria, OffersCountTheirStudentsAndRemovalKeepsOtherOffers)
{
    transitoria("101", kPrimero);  // F
    transitoria("102", kPrimero);  // M
    transitoria("101", kSegundo);
    dialogos.driveModal([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), tituloPrograma());
        // Totals count inscriptions, not people: 101, a girl, is in both offers and counts twice,
        // giving 3 in all, 2 women and 1 man. The first offer alone holds 101 and 102, hence 2, 1
        // and 1 below.
        EXPECT_EQ(caja(d, "TX_TOTAL"), "3");
        EXPECT_EQ(caja(d, "TX_TOTAL_MUJERES"), "2");
        EXPECT_EQ(caja(d, "TX_TOTAL_VARONES"), "1");
        comprobarTeclado(d, "DBG_OFERTAS");
        elegirOferta(d, 6, 1);
        EXPECT_EQ(caja(d, "TX_TOTAL_OFERTA"), "2");
        EXPECT_EQ(caja(d, "TX_MUJERES_OFERTA"), "1");
        EXPECT_EQ(caja(d, "TX_VARONES_OFERTA"), "1");
        clickButton(d, "BTN_VER_ALUMNOS");
        // Back from the students: one left in the offer.
        EXPECT_EQ(caja(d, "TX_TOTAL_OFERTA"), "1");
        EXPECT_EQ(caja(d, "TX_TOTAL"), "2");
        clickButton(d, "BTN_CERRAR");
        return 0;
    });
    dialogos.driveModal([&](QDialog& d) {
        EXPECT_EQ(findByName<QLabel>(d, "L_OFERTA").text(),
                  "Nivel:E.G.B. / EDUCACIÓN PRIMARIA - Año:1º AÑO - Turno:MAÑANA");
        EXPECT_EQ(findByName<QLabel>(d, "L_CANT_ALUM").text(), "2");
        comprobarTeclado(d, "DBG_ALUMNOS");
        auto& grilla = findByName<ui::DataGrid>(d, "DBG_ALUMNOS");
        // The order of the two students is not assumed; both rows are looked at and the grid is
        // left on 101.
        for (int i = 0; i < 2; ++i)
            if (grilla.queryModel()->value(i, "NRO_DOC").toString() == "101")
                grilla.setCurrentRow(i);
        // Queued before the click because the confirmation appears, and needs its reply, while the
        // click is still running.
        dialogos.answer(MessageResult::Yes);
        clickButton(d, "BTN_DAR_BAJA");
        EXPECT_EQ(dialogos.texts().last(), "¿Desea eliminar al alumno D'ANGELO, MARÍA inscripto transitoriamente?");
        EXPECT_EQ(findByName<QLabel>(d, "L_CANT_ALUM").text(), "1");
        clickButton(d, "BTN_CERRAR");
        return 0;
    });
    abridoresAlumnos().F_INSCRIPCION_TRANSITORIA.mostrar();
    // 101 began with two temporary inscriptions, so exactly one left means the one in kSegundo was
    // not touched.
    EXPECT_EQ(contarRegistros("SELECT * FROM INSCRIPCIONES_TRANSITORIAS WHERE NRO_DOC = ?", {"101"}), 1);
}

// "Inscribir Definitivo" refuses a section the student is already in and otherwise hands the
// chosen section, the document, the siblings and the date to the student file (whose save makes
// the inscription definitive and removes the temporary one).
TEST_F(Transitoria, DefinitiveInscriptionGoesToTheChosenSection)
{
    transitoria("101", kPrimero);
    // A second student is needed who is not yet in the chosen section, so that one request is
    // refused and the other goes through.
    agregarAlumno("300", "NUEVO", "ANA", "F");
    transitoria("300", kPrimero);
    QVariantList pedido;
    // Stands in for the section chooser: it notes the school year asked for and answers section 1
    // without a window. It holds pedido by reference, so it must not be called after this test
    // ends.
    abridoresSecciones().F_SELECCIONAR_SECCIONES.abrirInscripcionTransitoria = [&pedido](short anioLectivo,
                                                                                          db::Recordset&) {
        pedido = {anioLectivo};
        return SeccionElegida{.idSeccion = 1};
    };
    // The school's own admission, up to the student file.
    auto egb = crearEstablecimiento(ClaseEstablecimiento::EGB);
    egb->Clave(kClave);
    // escuela is cleared before the current establishment is replaced, and egb must not be used
    // after the move, which gives up its ownership.
    escuela = nullptr;
    asignarEstablecimientoActual(std::move(egb));
    QVariantList ficha;
    // Only records the arguments, so this test checks what is handed to the student file and not
    // the saving itself.
    abridoresAlumnos().F_ALUMNO_FLIA.abrirAgregarTransitorio =
        [&ficha](qint32 idSeccion, const QString& tipoDoc, const QString& nroDoc, const QString& hnos,
                 const QString& fechaDesde, const AjustesVentana&) {
            ficha = {idSeccion, tipoDoc, nroDoc, hnos, fechaDesde};
        };
    dialogos.driveModal([&](QDialog& d) {
        elegirOferta(d, 6, 1);
        clickButton(d, "BTN_VER_ALUMNOS");
        return 0;
    });
    dialogos.driveModal([&](QDialog& d) {
        auto& grilla = findByName<ui::DataGrid>(d, "DBG_ALUMNOS");
        // 101 goes first and is refused, then 300 is accepted from the same open window.
        for (const char* nro : {"101", "300"}) {
            for (int i = 0; i < filas(d, "DBG_ALUMNOS"); ++i)
                if (grilla.queryModel()->value(i, "NRO_DOC").toString() == nro)
                    grilla.setCurrentRow(i);
            // Only the refusal shows a box, so a reply is queued for 101 alone.
            if (QString(nro) == "101")
                dialogos.answer();
            clickButton(d, "BTN_INSCRIBIR");
        }
        return 0;
    });
    abridoresAlumnos().F_INSCRIPCION_TRANSITORIA.mostrar();
    // value(0) on an empty list yields an invalid variant that converts to 0, so a chooser never
    // called fails the comparison without an out-of-range access.
    EXPECT_EQ(pedido.value(0).toInt(), 2024);
    // The whole list is compared, so 300 must have gone through without a message.
    EXPECT_EQ(dialogos.texts(),
              QStringList{"Ya existe un alumno con este tipo y número de documento. \rNo puede inscribir al mismo "
                          "alumno dos veces en la Sección"});
    // Section 1 comes from the replaced chooser; the remaining values come from the temporary
    // inscription of 300.
    EXPECT_EQ(ficha, (QVariantList{1, "DNI", "300", "1", "2024-02-01"}));
}

// With no offer the boxes stay empty and the commands do nothing; printing an offer without
// students says so.
TEST_F(Transitoria, AYearWithoutSectionsHasNoOffers)
{
    // The windows work on 2024, so moving every section to 2020 leaves that year without offers.
    baseDatos().execute("UPDATE SECCIONES SET ANIO_LECTIVO = 2020");
    dialogos.driveModal([&](QDialog& d) {
        EXPECT_EQ(filas(d, "DBG_OFERTAS"), 0);
        EXPECT_EQ(caja(d, "TX_TOTAL_OFERTA"), "");
        EXPECT_EQ(caja(d, "TX_TOTAL"), "0");
        clickButton(d, "BTN_VER_ALUMNOS");
        dialogos.answer();
        clickButton(d, "BTN_IMPR_RESUM");
        return 0;
    });
    abridoresAlumnos().F_INSCRIPCION_TRANSITORIA.mostrar();
    EXPECT_EQ(dialogos.texts(), QStringList{"No hay alumnos inscriptos transitoriamente en esta oferta educativa."});
    // A single entry proves that BTN_VER_ALUMNOS opened no second window.
    EXPECT_EQ(dialogos.modals(), QStringList{"F_INSCRIPCION_TRANSITORIA"});
}
