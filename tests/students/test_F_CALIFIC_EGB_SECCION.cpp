#include "EscuelaConAlumnos.h"

#include "core/AbridorVentanas.h"
#include "core/AnioHistorico.h"
#include "core/Reporte.h"
#include "data/Mdb.h"
#include "platform/report/ReportPreview.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/SqlModels.h"
#include "students/ImpresionCalificaciones.h"
#include "support/RecorridoTeclado.h"
#include "support/WidgetDriver.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace {

using CalificacionesSeccion = EscuelaConAlumnos;

ui::SqlQueryModel& grilla(QWidget& d)
{
    return *findByName<ui::DataGrid>(d, "dbg_calificaciones").queryModel();
}

QStringList filas(QWidget& d, const char* campo)
{
    ui::SqlQueryModel& modelo = grilla(d);
    QStringList valores;
    for (int i = 0; i < modelo.rowCount(); ++i)
        valores << modelo.value(i, "APELL_Y_NOM").toString() + "=" + modelo.value(i, campo).toString();
    return valores;
}

void escribir(QWidget& d, const char* caja, const QString& texto)
{
    findByName<QLineEdit>(d, caja).setText(texto);
}

}  // namespace

TEST_F(CalificacionesSeccion, SavesTheCurrentStudentsAreaAndKeepsHisRow)
{
    int primerArea = 0;
    dialogos.driveModal([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Vantora 5.0");
        QComboBox& areas = findByName<QComboBox>(d, "DBC_areas");
        EXPECT_EQ(areas.count(), 6);
        primerArea = ui::comboBoundValue(&areas).toInt();
        EXPECT_EQ(filas(d, "NRO_ORDEN"), (QStringList{"PEÑA, JUAN=1", "ROMERO, LUIS=2", "D'ANGELO, MARÍA=3"}));
        comprobarTeclado(d, "DBC_areas");

        // What is typed on a row stays with it while another row is looked at.
        findByName<ui::DataGrid>(d, "dbg_calificaciones").setCurrentRow(0);
        escribir(d, "tx_1Calif", "7");
        escribir(d, "tx_1Inas", "2");
        findByName<ui::DataGrid>(d, "dbg_calificaciones").setCurrentRow(1);
        EXPECT_EQ(findByName<QLineEdit>(d, "tx_1Calif").text(), "");
        findByName<ui::DataGrid>(d, "dbg_calificaciones").setCurrentRow(0);
        EXPECT_EQ(findByName<QLineEdit>(d, "tx_1Calif").text(), "7");
        EXPECT_EQ(findByName<QLineEdit>(d, "tx_1Inas").text(), "2");
        findByName<ui::DataGrid>(d, "dbg_calificaciones").setCurrentRow(1);
        escribir(d, "tx_1Calif", "8");
        escribir(d, "tx_final", "9");
        escribir(d, "tx_2Inas", "1,5");
        dialogos.answer();
        clickButton(d, "BTN_ACEPTAR");
        EXPECT_EQ(findByName<ui::DataGrid>(d, "dbg_calificaciones").currentRow(), 1);
        // Saving reloads the area: only ROMERO's grades were saved.
        EXPECT_EQ(filas(d, "CALIF_TRIM_1"), (QStringList{"PEÑA, JUAN=", "ROMERO, LUIS=8", "D'ANGELO, MARÍA="}));
        EXPECT_EQ(findByName<QLineEdit>(d, "tx_final").text(), "9");

        // Another area: no grades yet, the same absences.
        areas.setCurrentIndex(1);
        EXPECT_EQ(filas(d, "CALIF_TRIM_1"), (QStringList{"PEÑA, JUAN=", "ROMERO, LUIS=", "D'ANGELO, MARÍA="}));
        EXPECT_EQ(filas(d, "INAS_TRIM_2"), (QStringList{"PEÑA, JUAN=0", "ROMERO, LUIS=1.5", "D'ANGELO, MARÍA=0"}));
        EXPECT_EQ(findByName<ui::DataGrid>(d, "dbg_calificaciones").currentRow(), 1);
        clickButton(d, "BTN_CANCELAR");
        return 0;
    });
    abrirVentana("F_CALIFIC_EGB_SECCION.abrir", {1});
    EXPECT_EQ(dialogos.texts(), QStringList{"La grabación de las calificaciones se efectuó satisfactoriamente."});
    EXPECT_EQ(baseDatos().scalar("SELECT COUNT(*) FROM CALIFICACIONES WHERE ID_INSCRIPCION = 3 AND ID_AREA = ?",
                                 {primerArea}).toInt(), 7);
    EXPECT_EQ(baseDatos().scalar("SELECT NOTA FROM CALIFICACIONES WHERE ID_INSCRIPCION = 3 AND ID_MOMENTO = 7")
                  .toString(), "9");
    EXPECT_DOUBLE_EQ(baseDatos().scalar("SELECT INASISTENCIAS FROM INASISTENCIAS WHERE ID_INSCRIPCION = 3 "
                                        "AND ID_MOMENTO = 2").toDouble(), 1.5);
}

// Grades and absences stand side by side: they line up alike, to the right, as numbers do.
TEST_F(CalificacionesSeccion, GradesLineUpWithTheAbsencesBesideThem)
{
    dialogos.driveModal([&](QDialog& d) {
        auto& vista = findByName<ui::DataGrid>(d, "dbg_calificaciones");
        QAbstractItemModel& modelo = *vista.model();
        QStringList izquierda;
        for (int c = 0; c < modelo.columnCount(); ++c) {
            const QString titulo = modelo.headerData(c, Qt::Horizontal).toString();
            if (vista.isColumnHidden(c) || !(titulo.contains("Inf.") || titulo.startsWith("Compensat.")))
                continue;
            const int alineacion = modelo.index(0, c).data(Qt::TextAlignmentRole).toInt();
            if (!(alineacion & Qt::AlignRight))
                izquierda << titulo;
        }
        EXPECT_EQ(izquierda, QStringList());
        clickButton(d, "BTN_CANCELAR");
        return 0;
    });
    abrirVentana("F_CALIFIC_EGB_SECCION.abrir", {1});
}

TEST_F(CalificacionesSeccion, AnEmptySectionStillChoosesAreas)
{
    dialogos.driveModal([&](QDialog& d) {
        EXPECT_EQ(grilla(d).rowCount(), 0);
        findByName<QComboBox>(d, "DBC_areas").setCurrentIndex(2);
        EXPECT_EQ(grilla(d).rowCount(), 0);
        return 0;
    });
    abrirVentana("F_CALIFIC_EGB_SECCION.abrir", {2});
    EXPECT_TRUE(dialogos.boxes().isEmpty()) << dialogos.texts().join('\n').toStdString();
}

TEST_F(CalificacionesSeccion, HistoricModeIsReadOnlyAndPrintsTheSheet)
{
    const QDir origen(QString(VANTORA_FUENTES_DIR) + "/resources/Rpts");
    QDir().mkpath(programa.carpeta() + "Rpts");
    QFile::copy(origen.filePath("rpt_planilla_calif_seccion_egb.rpt"),
                programa.carpeta() + "Rpts/rpt_planilla_calif_seccion_egb.rpt");
    baseDatos().execute("INSERT INTO CALIFICACIONES (ID_INSCRIPCION, ID_AREA, ID_MOMENTO, NOTA) VALUES (8, 1, 1, 'S')");
    asignarAnioHistorico(2023);
    QString vista;
    dialogos.driveModal([&](QDialog& d) {
        EXPECT_EQ(findByName<QLineEdit>(d, "TX_ANIO_LECTIVO").text(), "2023");
        EXPECT_EQ(filas(d, "CALIF_TRIM_1"), QStringList{"SOTO, IVÁN=S"});
        EXPECT_FALSE(findByName<QPushButton>(d, "BTN_ACEPTAR").isVisibleTo(&d));
        EXPECT_FALSE(findByName<QPushButton>(d, "BTN_REINICIAR").isVisibleTo(&d));
        EXPECT_TRUE(findByName<QLineEdit>(d, "tx_1Inas").isReadOnly());
        dialogos.driveModal([&](QDialog& v) {
            vista = dynamic_cast<report::ReportPreview&>(v).document().toText();
            return 0;
        });
        clickButton(d, "BTN_IMPRIMIR");
        return 0;
    });
    abrirVentana("F_CALIFIC_EGB_SECCION.abrirHistorico", {4});
    limpiarReporte();
    EXPECT_TRUE(vista.contains("Año y sección: 1º AÑO , A")) << vista.toStdString();
    EXPECT_TRUE(vista.contains("SOTO, IVÁN")) << vista.toStdString();
    EXPECT_EQ(formulasPlanillaSeccionEgb("0002", "ESCUELA", "1 , A", "MATEMÁTICA", 2023),
              (QStringList{"nro_establecimiento = '0002'", "nombre = 'ESCUELA'", "anio_seccion = '1 , A'",
                           "area = 'MATEMÁTICA'", "anio_lectivo = '2023'"}));
}
