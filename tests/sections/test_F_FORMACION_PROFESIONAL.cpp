/*
 * Exercises the course form of a school of class FP: the checks on its two dates, the saving of a
 * new course and the modification of a stored one. The tests fill the form as a user would, press
 * the save button, and compare the messages and the SECCIONES rows with the expected ones. A
 * shared helper fills a whole course, so a test varies just the number and the dates. Queries
 * return one string per row, with the columns joined by slashes.
 */
#include "EscuelaDeRama.h"

#include "abridores/AbridoresSecciones.h"
#include "core/ModuleMensajes.h"
#include "data/Mdb.h"
#include "sections/F_FORMACION_PROFESIONAL.h"
#include "sections/TextosSeccion.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

class FormularioFP : public EscuelaDeRama {
protected:
    void SetUp() override { entrar(ClaseEstablecimiento::FP, "RF"); }
    // A new form object is built for each call, so nothing typed in one opening carries over to
    // the next.
    void abrirAgregar(const std::function<void(QDialog&)>& usar)
    {
        conVentana([] { F_FORMACION_PROFESIONAL(nullptr).abrirAgregar(); }, usar);
    }
};

void llenarCurso(QDialog& v, const QString& numero, const QString& inicio, const QString& fin)
{
    elegir(v, "CbModalidad", "INFORMÁTICA");
    elegir(v, "CbTerminalidad", "OPERADOR DE PC");
    elegir(v, "DBCTipoCurso", "CURSO REGULAR");
    elegir(v, "DBCTurno", "NOCHE");
    escribir(v, "TxtNombreSeccion", numero);
    elegir(v, "CbLugardeClases", "SEDE");
    // The dates are typed into the empty boxes from their start, as after a click on them.
    for (const auto& [caja, fecha] : {std::pair{"MskedFechaInicio", inicio}, std::pair{"MskedFechaFin", fin}}) {
        // Clearing matters when the helper runs twice in one opening, as in the saving test, where
        // the boxes may still hold earlier dates.
        auto& f = findByName<QLineEdit>(v, caja);
        f.clear();
        f.setFocus(Qt::MouseFocusReason);
        QTest::keyClick(&f, Qt::Key_Home);
        // Digits alone are typed: 01/03/2024 goes in as 01032024. The copy is needed because
        // remove changes the string it is called on and fecha is const here.
        QTest::keyClicks(&f, QString(fecha).remove('/'));
    }
}

}  // namespace

TEST_F(FormularioFP, TheDatesAreCheckedWithTheirMessagesAndFocus)
{
    // Each case names the message and the box that must hold the focus afterwards. 01/03/20 leaves
    // the year incomplete and counts as no date, while 31/04/2024 and 29/02/2023 are complete but
    // do not exist. Equal dates are refused, since the start must come before the end. With both
    // dates in 1990 the message is about the start, so that date is checked against the working
    // year first.
    const struct {
        const char* inicio;
        const char* fin;
        const char* mensaje;
        const char* foco;
    } casos[] = {
        {"01/03/20", "30/11/2024", "Debe ingresar la fecha de inicio de clases.", "MskedFechaInicio"},
        {"01/03/2024", "", "Debe ingresar la fecha de finalización de clases.", "MskedFechaFin"},
        {"31/04/2024", "30/11/2024", "Fecha de inicio de clases no Válida.", "MskedFechaInicio"},
        {"01/03/2024", "29/02/2023", "Fecha de finalización de clases no Válida.", "MskedFechaFin"},
        {"30/11/2024", "30/11/2024", "La Fecha de inicio de clases debe ser anterior a la fecha de finalización.",
         "MskedFechaInicio"},
        {"01/12/2024", "30/11/2024", "La Fecha de inicio de clases debe ser anterior a la fecha de finalización.",
         "MskedFechaInicio"},
        // The working year is 2024.
        {"01/03/1990", "01/12/1990",
         "La fecha de inicio de clases debe estar dentro del año lectivo 2024. No se guardó el curso.",
         "MskedFechaInicio"},
        {"01/08/2024", "30/06/2025",
         "La fecha de finalización de clases debe estar dentro del año lectivo 2024. No se guardó el curso.",
         "MskedFechaFin"},
    };
    for (const auto& c : casos) {
        dialogos.answer();
        abrirAgregar([&](QDialog& v) {
            // Qt gives a widget the keyboard focus once its window is active, and the check after
            // the save is about focus.
            v.show();
            v.activateWindow();
            llenarCurso(v, "1", QString::fromLatin1(c.inicio), QString::fromLatin1(c.fin));
            clickButton(v, "BtnGuardarSeccion");
            EXPECT_EQ(v.focusWidget()->objectName(), c.foco) << c.mensaje;
        });
        // The messages hold accented letters and are decoded as UTF-8; the dates are plain ASCII,
        // for which Latin-1 is enough.
        EXPECT_EQ(dialogos.boxes().last().text, QString::fromUtf8(c.mensaje)) << c.inicio << " " << c.fin;
    }
    EXPECT_TRUE(secciones("ID_SECCION").isEmpty());
}

// The opener of the other-speciality list is replaced by a lambda that returns REDES at once, so
// no second window has to be driven.
TEST_F(FormularioFP, ACourseIsSavedWithItsDatesAndTheNumberTakesFiveDigitsOnly)
{
    // The other-speciality list closing keeps what the user had chosen.
    abridoresSecciones().F_LISTA_OTRAS_TERM.Mostrar = [](qint32) -> std::optional<QString> { return "REDES"; };
    dialogos.answer(2, ui::MessageResult::Ok);
    abrirAgregar([](QDialog& v) {
        comprobarTeclado(v, "CbModalidad");
        EXPECT_EQ(findByName<QLabel>(v, "L_TITULO").text(), "DAR DE ALTA UN CURSO - FORMACIÓN PROFESIONAL");
        auto& numero = findByName<QLineEdit>(v, "TxtNombreSeccion");
        numero.setFocus();
        // The letter is rejected and the digits after the fifth are dropped: 12a34567 leaves
        // 12345.
        QTest::keyClicks(&numero, "12a34567");
        EXPECT_EQ(numero.text(), "12345");
        // The first round stores the course. The second enters the same one again and must be
        // refused as a duplicate, which is why two answers are queued and one row is expected.
        for (int vez = 0; vez < 2; ++vez) {
            llenarCurso(v, "12345", "29/02/2024", "30/11/2024");
            elegir(v, "CbTerminalidad", "OTRA");
            clickButton(v, "BtnOtraTerminalidad");
            EXPECT_EQ(elegida(v, "CbModalidad"), "INFORMÁTICA");
            EXPECT_EQ(elegida(v, "CbTerminalidad"), "OTRA");
            EXPECT_EQ(findByName<QLineEdit>(v, "TxtOtro").text(), "REDES");
            clickButton(v, "BtnGuardarSeccion");
        }
    });
    EXPECT_EQ(dialogos.texts(),
              (QStringList{kOperacionRealizada, textoSeccion(kSeccionYaExiste)}));
    // OTRA is stored as terminality 99999 with its text in OTRA_TERM, and the dates go in as
    // year-month-day.
    EXPECT_EQ(secciones("CT_SECCION, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, CT_TIPO_SE, CT_TURNO, CT_MODAL, "
                        "COD_TERMINALIDAD, OTRA_TERM, FECHA_INICIO, FECHA_FIN"),
              QStringList{"12345/3/21/999/C/N/2102/99999/REDES/2024-02-29/2024-11-30"});
}

TEST_F(FormularioFP, AModifiedCourseShowsItsDatesAndKeepsItsNumber)
{
    agregarSeccion({4, "77", 3, 21, 999, "N", "FO", 2102, 210202});
    // The end date is set apart from the start so that the form cannot pass by showing one date in
    // both boxes.
    baseDatos().execute("UPDATE SECCIONES SET FECHA_FIN = '2024-12-15' WHERE ID_SECCION = 4");
    dialogos.answer();
    conVentana([] { F_FORMACION_PROFESIONAL(nullptr).abrirModificar(4); },
               [](QDialog& v) {
                   EXPECT_EQ(findByName<QLabel>(v, "L_TITULO").text(), "MODIFICAR UN CURSO - FORMACION PROFESIONAL");
                   EXPECT_EQ(elegida(v, "CbTerminalidad"), "REPARADOR DE PC");
                   EXPECT_EQ(elegida(v, "DBCTipoCurso"), "FORMACIÓN OCUPACIONAL");
                   EXPECT_EQ(findByName<QLineEdit>(v, "MskedFechaInicio").text(), "01/03/2024");
                   EXPECT_EQ(findByName<QLineEdit>(v, "MskedFechaFin").text(), "15/12/2024");
                   elegir(v, "CbLugardeClases", "SEDE");
                   escribir(v, "MskedFechaFin", "20/12/2024");
                   clickButton(v, "BtnGuardarSeccion");
               });
    EXPECT_EQ(dialogos.texts(), QStringList{kModificacionRealizada});
    // Number 77 is unchanged, the new end date is stored and the row is marked as modified.
    EXPECT_EQ(secciones("CT_SECCION, FECHA_FIN, MODIFICADO"), QStringList{"77/2024-12-20/true"});
}
