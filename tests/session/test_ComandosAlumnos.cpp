/*
 * Runs the student commands of the menu against a temporary database, with the section and student
 * searches replaced by lambdas and the current establishment by a subclass that notes what it is
 * asked to do. A test scripts what the search answers, calls the command, then reads the notes or
 * the dialogs that were shown. An empty optional stands for a search closed without a choice, and
 * the command must then go no further.
 */
#include "core/Reporte.h"
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "establishment/EstablecimientoEGB.h"
#include "platform/report/ReportPreview.h"
#include "abridores/AbridoresSecciones.h"
#include "session/ComandosAlumnos.h"
#include "abridores/AbridoresAlumnos.h"
#include "support/ProgramaTemporal.h"
#include "support/ScriptedDialogService.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

const QString kClave = "1001PP0002";

// Notes the admissions instead of opening the student file.
class EgbQueAnota : public EstablecimientoEGB {
public:
    // Only the section is noted, so the tests on admissions hold nothing about the four texts.
    void agregarAlumno(qint32 idSeccion, const QString&, const QString&, const QString&, const QString&) override
    {
        altas << idSeccion;
    }
    void abrirMovimientoAlumnos(qint32 idSeccion, qint32 idInscripcion, bool) override
    {
        // Section first, then enrolment: section 3 with enrolment 7 is noted as "3 7".
        movimientos << QString("%1 %2").arg(idSeccion).arg(idInscripcion);
    }
    QList<qint32> altas;
    QStringList movimientos;
};

class ComandosAlumnos : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The copy comes before the connection, and both before the insert, which needs an open
        // database holding the establishments table.
        programa.copiarBaseCompleta();
        programa.conectar();
        asignarAnioLectivo(2024);
        baseDatos().execute("INSERT INTO \"MAESTRO ESTABLECIMIENTOS\" (CLAVE, DEPEND, DTO, ORGANIZA, RAMA, NRO_EST, "
                            "NOMBRE) VALUES (?, '1', '001', 'PP', 'P', '0002', 'ESCUELA 2')",
                            {kClave});
        auto e = std::make_unique<EgbQueAnota>();
        e->Clave(kClave);
        // The plain pointer is taken before the move, which leaves e empty. It does not own the
        // establishment and must not be used once TearDown has withdrawn it.
        escuela = e.get();
        asignarEstablecimientoActual(std::move(e));
        for (const char* nombre : {"MnuCertif_Alumno_Reg", "mnuImprimirFichaInscripcion"}) {
            auto* item = new QAction(QString(nombre) == "MnuCertif_Alumno_Reg"
                                         ? "Imprimir constancia de alumno regular"
                                         : "Imprimir ficha de inscripción",
                                     &menu);
            // The commands receive just the menu widget, so the items are its children and carry
            // these object names. Their captions are the titles the search is expected to show.
            item->setObjectName(nombre);
        }
    }
    void TearDown() override
    {
        asignarEstablecimientoActual(nullptr);
        limpiarReporte();
    }

    ProgramaTemporal programa;
    ScriptedDialogService dialogos;
    EgbQueAnota* escuela = nullptr;
    QWidget menu;
};

}  // namespace

// Only a chosen section receives a student.
TEST_F(ComandosAlumnos, AdmissionGoesToTheChosenSection)
{
    // The lambda holds pedido and respuesta by reference, so resetting respuesta between the two
    // calls changes the next answer from section 3 to none.
    QVariantList pedido;
    std::optional<SeccionElegida> respuesta = SeccionElegida{.idSeccion = 3, .caracteristica = "A"};
    abridoresSecciones().F_SELECCIONAR_SECCIONES.abrir = [&](bool cantAlumnos, short anioLectivo) {
        pedido = {cantAlumnos, anioLectivo};
        return respuesta;
    };
    darDeAltaEnSeccion();
    respuesta.reset();
    darDeAltaEnSeccion();
    EXPECT_EQ(pedido, (QVariantList{true, -1}));
    // Two commands ran and a single 3 was noted, so the second one, left without a section,
    // admitted nobody.
    EXPECT_EQ(escuela->altas, QList<qint32>{3});
}

// The search wears the menu item's caption; a search closed without a student prints nothing.
TEST_F(ComandosAlumnos, PrintsGoToTheChosenStudent)
{
    const QDir origen(QString(VANTORA_FUENTES_DIR) + "/resources/Rpts");
    // The reports are looked for under the temporary program's folder, so the templates of the
    // source tree are copied there before anything is printed.
    QDir().mkpath(programa.carpeta() + "Rpts");
    for (const QString& archivo : origen.entryList(QDir::Files))
        QFile::copy(origen.filePath(archivo), programa.carpeta() + "Rpts/" + archivo);
    baseDatos().execute("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, "
                        "CT_TURNO, CT_SECCION, CT_TIPO_SE, COD_LUGAR, ID_MULTIPLE) "
                        "VALUES (1, 2024, ?, 1, 6, 1, 'M', 'A', 'I', 1, 0)",
                        {kClave});
    // The doubled quote is SQL's way of writing one, so the stored surname is D'ANGELO. The
    // apostrophe must come through to the printed text unchanged.
    baseDatos().execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO, FECHA_NAC) "
                        "VALUES ('DNI', '101', 'D''ANGELO', 'MARÍA', 'F', '2016-02-10')");
    baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, "
                        "ID_SECCION, FECHA_DESDE) VALUES (1, 'DNI', '101', 2024, ?, 1, '2024-03-01')",
                        {kClave});
    QStringList titulos;
    std::optional<AlumnoElegido> respuesta;
    abridoresAlumnos().F_BUSCAR_ALUMNOS.mostrar = [&](const QString& titulo) {
        titulos << titulo;
        return respuesta;
    };
    imprimirConstanciaAlumnoElegido(menu);
    imprimirFichaAlumnoElegido(menu);
    EXPECT_EQ(titulos, (QStringList{"Imprimir constancia de alumno regular", "Imprimir ficha de inscripción"}));
    // Both searches were closed without a student, so no preview may have opened yet.
    EXPECT_TRUE(dialogos.modals().isEmpty());

    respuesta = AlumnoElegido{.idInscripcion = 1, .idSeccion = 1, .tipoDoc = "DNI", .nroDoc = "101"};
    QStringList vistas;
    // One driver for each preview expected: one from the certificate and two from the form. They
    // are queued beforehand because the previews open inside the print calls. The cast to a
    // reference throws if some other dialog appears instead.
    for (int i = 0; i < 3; ++i)
        dialogos.driveModal([&](QDialog& d) {
            vistas << dynamic_cast<report::ReportPreview&>(d).document().toText();
            return 0;
        });
    imprimirConstanciaAlumnoElegido(menu);
    imprimirFichaAlumnoElegido(menu);
    // The certificate; the form and the health sheet (no food service).
    ASSERT_EQ(vistas.size(), 3);
    for (const QString& vista : vistas)
        EXPECT_TRUE(vista.contains("D'ANGELO")) << vista.toStdString();
    EXPECT_TRUE(vistas[1].contains("FICHA DE INSCRIPCIÓN")) << vistas[1].toStdString();
    EXPECT_TRUE(dialogos.boxes().isEmpty()) << dialogos.texts().join('\n').toStdString();
}

// The search, then the chosen student's movement; a search closed without a student opens nothing.
TEST_F(ComandosAlumnos, ElMovimientoEsDelAlumnoElegido)
{
    // One answer for each of the two calls below, in order. takeFirst needs a list that is not
    // empty, so another call would need another entry.
    QList<std::optional<AlumnoElegido>> elegidos{std::nullopt, AlumnoElegido{.idInscripcion = 7, .idSeccion = 3}};
    abridoresAlumnos().F_BUSCAR_ALUMNOS.abrirPromocionarAlumno = [&] { return elegidos.takeFirst(); };
    moverAlumnoElegido();
    moverAlumnoElegido();
    EXPECT_EQ(escuela->movimientos, QStringList{"3 7"});
}
