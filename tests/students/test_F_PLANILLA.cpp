/*
 * Drives the custom student listing dialog step by step, from choosing students to exporting a
 * spreadsheet, and checks both the grid on screen and the written file. The fixture gives every
 * inscription a state and replaces the document opener for the length of a test. Each test queues
 * its box answers and its script in `dialogos` before opening the dialog, because the script runs
 * while the window is modal. The export is judged after the window closes, by reading the sheet's
 * XML out of the xlsx archive.
 */
#include "EscuelaConAlumnos.h"

#include "abridores/AbridoresAlumnos.h"
#include "core/VersionPrograma.h"
#include "data/Mdb.h"
#include "platform/shell/DesktopOpener.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/SqlModels.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <zip.h>

namespace {

// An archive that cannot be opened, or one without the entry, gives an empty array, so a missing
// export shows up as a failed text check.
QByteArray leerEntrada(const QString& archivo, const char* entrada)
{
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(archivo).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return {};
    QByteArray datos;
    zip_stat_t st;
    if (zip_stat(zip, entrada, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(zip, entrada, 0)) {
            datos.resize(qsizetype(st.size));
            // zip_fread answers -1 on failure; the clamp to 0 keeps resize from getting a negative
            // size, and a short read trims the buffer to the bytes really read.
            datos.resize(qsizetype(qMax<zip_int64_t>(0, zip_fread(f, datos.data(), st.size))));
            zip_fclose(f);
        }
    }
    zip_close(zip);
    return datos;
}

// `dato` must match a list entry exactly: first() needs a non-empty result.
void elegirDato(QWidget& d, const QString& dato)
{
    QListWidget& lista = findByName<QListWidget>(d, "LST_DATOS_ALUM");
    lista.setCurrentItem(lista.findItems(dato, Qt::MatchExactly).first());
    clickButton(d, "btnAgregar");
}

// `campo` is the row in the grid of chosen fields, which follows the order they were added: after
// Apellidos, E-mail and Cantidad de hermanos, 2 is the number of siblings.
void agregarCondicion(QWidget& d, int campo, const QString& condicion, const QString& valor)
{
    QTableWidget& campos = findByName<QTableWidget>(d, "GrCampos");
    campos.setCurrentCell(campo, 0);
    QComboBox& condiciones = findByName<QComboBox>(d, "CbCondicion");
    condiciones.setCurrentIndex(condiciones.findText(condicion));
    findByName<QLineEdit>(d, "TxtValor").setText(valor);
    clickButton(d, "BtAgregarCondicion");
}

QStringList resultado(QWidget& d)
{
    ui::SqlQueryModel& modelo = *findByName<ui::DataGrid>(d, "DBGrid1").queryModel();
    // Load the rest of the rows before counting them; the later sort makes the comparison
    // independent of the query's order.
    modelo.fetchAll();
    QStringList filas;
    for (int i = 0; i < modelo.rowCount(); ++i)
        filas << modelo.value(i, 0).toString();
    filas.sort();
    return filas;
}

}  // namespace

// The school's students with an entry state; the spreadsheet goes to a temporary file and is not
// opened.
class ListadoPersonalizado : public EscuelaConAlumnos {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the INSERT below copies its inscriptions.
        EscuelaConAlumnos::SetUp();
        baseDatos().execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE) "
                            "SELECT ID_INSCRIPCION, 99, '2024-03-01' FROM INSCRIPCIONES");
        // Answering true reports the document as opened without launching a viewer.
        abridorAnterior = shell::setDocumentOpener([](const QUrl&) { return true; });
    }
    void TearDown() override
    {
        shell::setDocumentOpener(std::move(abridorAnterior));
        EscuelaConAlumnos::TearDown();
    }
    // "Asentar" into `archivo`, answering its folder and its message.
    void exportar(QDialog& d)
    {
        // Both answers are queued before the click, which does not return until its boxes are
        // answered.
        dialogos.answerPath(archivo);
        dialogos.answer();
        clickButton(d, "BTN_ASENTAR_PLANILLA");
    }
    // The texts of the exported spreadsheet: its sheet's cells hold them inline.
    QString textosExportados() const
    {
        return QString::fromUtf8(leerEntrada(archivo, "xl/worksheets/sheet1.xml"));
    }

    QTemporaryDir carpeta;
    // Must stay declared after `carpeta`: members are initialised in declaration order and this
    // one uses it.
    const QString archivo = carpeta.filePath("listado.xlsx");
    shell::DocumentOpener abridorAnterior;
};

TEST_F(ListadoPersonalizado, BuildsTheListingInStepsAndExportsIt)
{
    baseDatos().execute("UPDATE ALUMNO SET EMAIL = 'juan@correo.com', CANT_HNOS = 3 WHERE NRO_DOC = '102'");

    dialogos.driveModal([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), tituloPrograma());
        QStackedWidget& pasos = *d.findChild<QStackedWidget*>();
        comprobarTeclado(d, "btn_paso1");
        clickButton(d, "btn_paso1");
        EXPECT_EQ(pasos.currentIndex(), 1);
        EXPECT_FALSE(findByName<QPushButton>(d, "btn_paso2").isEnabled());
        findByName<QCheckBox>(d, "chk_todos").click();
        EXPECT_TRUE(findByName<QPushButton>(d, "btn_paso2").isEnabled());
        clickButton(d, "btn_paso2");
        EXPECT_EQ(pasos.currentIndex(), 2);

        dialogos.answer();
        clickButton(d, "btnAgregar");  // nothing selected
        elegirDato(d, "Apellidos");
        elegirDato(d, "E-mail");
        elegirDato(d, "Cantidad de hermanos");
        clickButton(d, "btn_paso3");
        EXPECT_EQ(pasos.currentIndex(), 3);

        // A byte condition: 256 is refused, 255 kept; a second one on the same field is dropped.
        dialogos.answer();
        // One answer is queued for these three calls: 256 uses it, and the repeated condition is
        // dropped without a box.
        agregarCondicion(d, 2, "Menor o igual que", "256");
        agregarCondicion(d, 2, "Menor o igual que", "255");
        agregarCondicion(d, 2, "Igual que", "1");
        EXPECT_EQ(findByName<QTableWidget>(d, "GrCondicion").rowCount(), 1);
        clickButton(d, "btnSiguiente3");
        // PEÑA's 3 siblings pass "at most 255" but would fail "equal to 1", so this also shows
        // which condition was kept.
        EXPECT_EQ(resultado(d), QStringList{"PEÑA"});

        // "Es nulo" on E-mail instead.
        clickButton(d, "BtQuitarCondicion");
        agregarCondicion(d, 1, "Es nulo", "");
        clickButton(d, "btnSiguiente3");
        EXPECT_EQ(resultado(d), (QStringList{"D'ANGELO", "MÉNDEZ", "PÉREZ", "ROMERO", "SOSA"}));

        findByName<QLineEdit>(d, "TxtTitulo").setText("ALUMNOS SIN CORREO");
        exportar(d);
        return 0;
    });
    abridoresAlumnos().F_PLANILLA.abrir();

    // Just the first two texts are compared; the box of the export comes after them.
    EXPECT_EQ(dialogos.texts().mid(0, 2),
              (QStringList{"Debe seleccionar un dato de la lista.", "El valor debe estar entre 0 y 255."}));
    const QString textos = textosExportados();
    for (const char* texto : {"ALUMNOS SIN CORREO", "Apellidos", "E-mail", "Cantidad de hermanos"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(texto))) << texto;
}

// The spreadsheet is the result on screen: going back a step and forward again (which clears
// the conditions) does not widen it.
TEST_F(ListadoPersonalizado, TheExportIsTheResultOnScreen)
{
    baseDatos().execute("UPDATE ALUMNO SET EMAIL = 'juan@correo.com' WHERE NRO_DOC = '102'");
    dialogos.driveModal([&](QDialog& d) {
        clickButton(d, "btn_paso1");
        findByName<QCheckBox>(d, "chk_todos").click();
        clickButton(d, "btn_paso2");
        elegirDato(d, "Apellidos");
        elegirDato(d, "E-mail");
        clickButton(d, "btn_paso3");
        agregarCondicion(d, 1, "Es nulo", "");
        clickButton(d, "btnSiguiente3");
        EXPECT_EQ(resultado(d), (QStringList{"D'ANGELO", "MÉNDEZ", "PÉREZ", "ROMERO", "SOSA"}));
        clickButton(d, "btn_atras_paso2");
        clickButton(d, "btn_paso3");
        EXPECT_EQ(findByName<QTableWidget>(d, "GrCondicion").rowCount(), 0);
        // The export runs with no conditions left and without asking for the result again, so the
        // rows must come from the last result shown.
        exportar(d);
        return 0;
    });
    abridoresAlumnos().F_PLANILLA.abrir();
    const QString textos = textosExportados();
    // This positive check gives the next two their meaning: an unreadable file yields empty text,
    // which contains no name either.
    EXPECT_TRUE(textos.contains("SOSA"));
    EXPECT_FALSE(textos.contains("PEÑA"));
    EXPECT_FALSE(textos.contains("juan@correo.com"));
}
