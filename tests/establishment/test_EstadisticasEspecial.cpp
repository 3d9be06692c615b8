/*
 * Checks the student counts of a special-education school by level, cycle, sex and age, and the
 * reports printed from them. The fixture makes such a school the current establishment, and its
 * helpers add sections by area and students by age. VazIzozDatos fills three tables, for the
 * pedagogical, integration and vocational areas, which filasEdad turns into short text rows for
 * comparison. The report tests drive the modal preview through dialogos: a handler must be queued
 * before the call that opens the preview, and it reads the report while the preview is open.
 */
#include "EscuelasDePrueba.h"
#include "core/Reporte.h"
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"
#include "platform/report/ReportPreview.h"
#include "support/ScriptedDialogService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The statistics of a special-education school: students by level, cycle, sex and age, and
// its summaries.

namespace {

using C = ClaseEstablecimiento;

// Every row of a table by age as "label total/boys age=n ...", naming only the age columns
// that are not 0, in the order the rows were written.
QStringList filasEdad(const QString& tabla)
{
    QStringList out;
    // Ordering by rowid gives the order of insertion, which is part of what the tests compare.
    for (db::Recordset r = baseDatos().openRecordset("SELECT * FROM " + tabla + " ORDER BY rowid"); !r.eof();
         r.moveNext()) {
        QString fila = db::toText(r.value("nivel")) + " " + r.value("total").toString() + "/" +
                       r.value("varones").toString();
        // The age columns are found by their prefix, which is cut off with mid(5): total20_100
        // holding 1 adds " 20_100=1". The plain total column is skipped because it already opens
        // the row.
        for (int i = 0; i < r.fieldCount(); ++i)
            if (r.fieldName(i).startsWith("total") && r.fieldName(i) != "total" && r.value(i).toInt() != 0)
                fila += " " + r.fieldName(i).mid(5) + "=" + r.value(i).toString();
        out << fila;
    }
    return out;
}

class EstadisticasEspecial : public ConEscuelas {
protected:
    // The base fixture goes first because the school's key and the database come from it. The
    // establishment needs its key before it becomes current, as the counts are made for that key.
    void SetUp() override
    {
        ConEscuelas::SetUp();
        auto e = crearEstablecimiento(C::Especial);
        e->Clave(clave);
        asignarEstablecimientoActual(std::move(e));
    }
    // Reverse order of SetUp: the report and the current establishment are released before the
    // base fixture is torn down.
    void TearDown() override
    {
        limpiarReporte();
        asignarEstablecimientoActual(nullptr);
        ConEscuelas::TearDown();
    }
    Establecimiento& e() { return establecimientoActual(); }

    // A section of the school in 2024 by area, level and cycle.
    void seccion(int id, int area, int nivel, int ciclo)
    {
        // Sections are told apart by modalidad, the area, then nivel and ciclo. The name is the id
        // as text, so it differs from section to section.
        SeccionDePrueba s{id, clave};
        s.tipoEducacion = 2;
        s.modalidad = area;
        s.nivel = nivel;
        s.ciclo = ciclo;
        s.nombre = QString::number(id);
        agregarSeccion(s);
    }
    // A student aged `edad` on 30 June 2024, inscribed in the sections.
    void alumno(const QString& nroDoc, const QString& sexo, int edad, std::initializer_list<int> secciones)
    {
        // One inscription per section, each with a new id from the counter, so a student in {3, 4,
        // 5} has three rows under one document number.
        for (int idSeccion : secciones)
            agregarInscripto(++inscripciones, clave, idSeccion, nroDoc, sexo, "ALUMNO " + nroDoc);
        // A birthday on 15 January has passed by 30 June, so the year difference is the exact age:
        // 9 gives 15 January 2015.
        baseDatos().execute("UPDATE ALUMNO SET FECHA_NAC = ? WHERE TIPO_DOC = 'DNI' AND NRO_DOC = ?",
                            {QDate(2024 - edad, 1, 15), nroDoc});
    }

    QString clave = claveDe(C::Especial);
    int inscripciones = 0;
    ScriptedDialogService dialogos;
};

// Rows the tables hold even with no students, in writing order. A test that expects counts in one
// row replaces it by position, so the order matters.
const QStringList kPedagogicaVacia{"Maternal 0/0", "Inicial 0/0", "ED. PRIMARIA 0/0", "ED. SECUNDARIA 0/0"};
const QStringList kIntegracionVacia{"Inicial 0/0",     "Polimodal 0/0",    "Otra Oferta Educativa 0/0",
                                    "Residencia Laboral/Pas./Art. 0/0", "EGB 3 0/0", "ED. PRIMARIA 0/0",
                                    "ED. SECUNDARIA 0/0"};

}  // namespace

TEST_F(EstadisticasEspecial, ASchoolWithoutStudentsGetsEveryLevelAndCycleRowWithZeros)
{
    e().VazIzozDatos(2024);
    EXPECT_EQ(filasEdad("VAZIzoz_Especial"), kPedagogicaVacia);
    EXPECT_EQ(filasEdad("VAZIzoz_Especial_Int"), kIntegracionVacia);
    EXPECT_EQ(filasEdad("VAZIzoz_Especial_Fp"), QStringList{"Talleres y otras act. 0/0"});
}

// A student without a birth date counts in his level's total and in no age column.
TEST_F(EstadisticasEspecial, AStudentWithoutBirthDateCountsInTheTotalOnly)
{
    seccion(1, 1, 6, 1);
    alumno("1", "F", 9, {1});
    alumno("2", "M", 9, {1});
    // Student 2 is a boy, so the expected "2/1 9=1" shows him in both the total and the boys, and
    // just the girl under age 9.
    baseDatos().execute("UPDATE ALUMNO SET FECHA_NAC = NULL WHERE NRO_DOC = '2'");
    e().VazIzozDatos(2024);
    EXPECT_EQ(filasEdad("VAZIzoz_Especial"),
              (QStringList{"Maternal 0/0", "Inicial 0/0", "ED. PRIMARIA 2/1 9=1", "ED. SECUNDARIA 0/0"}));
}

TEST_F(EstadisticasEspecial, StudentsCountOncePerLevelAndFallInTheirTablesAgeColumn)
{
    seccion(1, 1, 1, 1);   // maternal
    seccion(2, 1, 1, 2);   // initial
    seccion(3, 1, 6, 1);   // primary, first cycle
    seccion(4, 1, 6, 2);   // primary, second cycle
    seccion(5, 4, 62, 1);  // integration, primary
    seccion(6, 5, 20, 3);  // vocational
    seccion(7, 1, 65, 1);  // secondary
    seccion(8, 2, 50, 1);  // pre-occupational: no table by age
    alumno("1", "F", 25, {3, 4, 5});  // two sections of one level, and integration
    alumno("2", "M", 2, {5});
    alumno("3", "M", 4, {6});
    alumno("4", "F", 120, {1});
    alumno("5", "M", 8, {2, 8});
    alumno("6", "M", 9, {7});
    alumno("7", "F", 10, {7});
    // Ending her inscription takes student 7 out of the counts: secondary keeps the ages 9 and 11
    // and has no column for 10.
    baseDatos().execute("UPDATE INSCRIPCIONES SET FECHA_BAJA = '2024-05-01' WHERE NRO_DOC = '7'");
    alumno("8", "F", 11, {7});
    // Student 5 stays counted through section 2, so dropping section 8 does not lose him.
    baseDatos().execute("UPDATE SECCIONES SET FECHA_BAJA = '2024-05-01' WHERE ID_SECCION = 8");

    // Asked first on a fresh file, with no area table made before it.
    EXPECT_EQ(e().cantidadAluPorAreaInte(clave, 2024, 4), 1) << "one of two is also in the pedagogical area";

    e().VazIzozDatos(2024);
    // Student 1 is in two primary sections and counts once, under 20_100. Student 4, aged 120,
    // counts in the total of Maternal but fits no age column.
    EXPECT_EQ(filasEdad("VAZIzoz_Especial"), (QStringList{"Maternal 1/0", "Inicial 1/1 8=1", "ED. PRIMARIA 1/0 20_100=1",
                                                          "ED. SECUNDARIA 2/1 9=1 11=1"}));
    QStringList integracion = kIntegracionVacia;
    // Position 5 is the primary row. Students 1 and 2 make the 2/1; the boy aged 2 has no column
    // here, so just 25_29 is set.
    integracion[5] = "ED. PRIMARIA 2/1 25_29=1";
    EXPECT_EQ(filasEdad("VAZIzoz_Especial_Int"), integracion);
    EXPECT_EQ(filasEdad("VAZIzoz_Especial_Fp"), QStringList{"Talleres y otras act. 1/1 0_5=1"});

    // The members a caller may ask one by one give the same counts.
    EXPECT_EQ(e().cantidadAluPorNivel(clave, 2024, 1, 6), 1);
    // The last argument narrows the level to one cycle: level 1 holds students 4 and 5, and cycle
    // 2 leaves student 5.
    EXPECT_EQ(e().cantidadAluPorNivel(clave, 2024, 1, 1, 2), 1);
    EXPECT_EQ(e().cantidadAluVarones(clave, 2024, 4, 62), 1);
    // Both ends of the age range are included, as ages 9 and 11 are both counted.
    EXPECT_EQ(e().cantidadAluPorEdad(clave, 2024, 1, 65, 9, 11), 2);
    EXPECT_EQ(e().cantidadAluPorEdad(clave, 2024, 1, 6, 20, 100), 1);
    EXPECT_EQ(e().cantidadAluPorEdad(clave, 2024, 1, 1, 0, 100, 1), 0) << "aged 120";
}

TEST_F(EstadisticasEspecial, AFailedGenerationKeepsThePreviousTablesWhole)
{
    seccion(1, 1, 6, 1);
    alumno("1", "F", 7, {1});
    e().VazIzozDatos(2024);
    const QStringList antes = filasEdad("VAZIzoz_Especial") + filasEdad("VAZIzoz_Especial_Int");

    alumno("2", "M", 8, {1});
    // With a column missing, the rows of this table can no longer be written, so the run fails
    // part way.
    baseDatos().execute("ALTER TABLE VAZIzoz_Especial_Fp DROP COLUMN total19");
    EXPECT_THROW(e().VazIzozDatos(2024), db::DbError);
    // Had any new count been kept, student 2 would show: the primary row would go from "1/0 7=1"
    // to "2/1 7=1 8=1". Equality means the failed run left both tables as they were.
    EXPECT_EQ(filasEdad("VAZIzoz_Especial") + filasEdad("VAZIzoz_Especial_Int"), antes);
}

TEST_F(EstadisticasEspecial, EachSummaryBuildsItsTablesAndPrintsItsTemplate)
{
    programa.copiarPlantillas();
    seccion(1, 1, 6, 1);
    alumno("1", "F", 7, {1});
    baseDatos().execute("INSERT INTO ALUMNO_ESPECIAL (TIPO_DOC, NRO_DOC, CODDISC, CODCOND) VALUES ('DNI', '1', 2, 1)");

    // Pointers to members let one loop run every summary through the same checks.
    const struct {
        void (Establecimiento::*listar)();
        const char* plantilla;
    } casos[] = {
        {&Establecimiento::Imprimir_Listado1, "rpt_alumnos_area_esp.rpt"},
        {&Establecimiento::Imprimir_Listado2, "rpt_alumnos_pexdisxni_esp.rpt"},
        {&Establecimiento::Imprimir_Listado3, "rpt_l3_esp.rpt"},
        {&Establecimiento::Imprimir_Listado4, "rpt_l4_esp.rpt"},
        {&Establecimiento::Imprimir_Listado5, "rpt_l5_esp.rpt"},
        {&Establecimiento::Imprimir_Listado6, "rpt_l6_esp.rpt"},
        {&Establecimiento::Imprimir_Listado7, "rpt_l7_esp.rpt"},
        {&Establecimiento::Imprimir_Listado8, "rpt_l8_esp.rpt"},
    };
    for (const auto& caso : casos) {
        QString plantilla;
        QString texto;
        QString formulas;
        // The handler captures locals of this pass by reference, so the preview must open before
        // the pass ends. Returning 0 ends the modal. The cast to a reference throws if the dialog
        // is not a report preview.
        dialogos.driveModal([&](QDialog& vista) {
            plantilla = QFileInfo(controlReporte().reportFileName()).fileName();
            formulas = controlReporte().formula(0) + " " + controlReporte().formula(5);
            texto = dynamic_cast<report::ReportPreview&>(vista).document().toText();
            return 0;
        });
        (e().*caso.listar)();
        EXPECT_EQ(plantilla, caso.plantilla);
        EXPECT_EQ(formulas, "FClave='" + clave + "' FAnioLectivo='2024'") << caso.plantilla;
        // Just this summary is searched for the student's name; the others are checked by template
        // and formulas.
        if (QString(caso.plantilla) == "rpt_alumnos_area_esp.rpt") {
            EXPECT_TRUE(texto.contains("ALUMNO 1")) << texto.toStdString();
        }
    }
    EXPECT_TRUE(dialogos.boxes().isEmpty()) << dialogos.texts().join("\n").toStdString();

    // A summary whose tables cannot be built raises why and prints nothing.
    baseDatos().execute(
        "CREATE TEMP TRIGGER falla BEFORE INSERT ON L8MATRIZ BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    // SQLite needs the table to exist before it takes a trigger, and the eighth summary has
    // already run in the loop. The trigger aborts every insert into L8MATRIZ, and its text must
    // reach the caller inside the exception.
    try {
        e().Imprimir_Listado8();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains("disco lleno")) << error.what();
    }
    EXPECT_TRUE(dialogos.boxes().isEmpty());
    // Eight is one preview per summary in the loop, so the failed call opened none.
    EXPECT_EQ(dialogos.modals().size(), 8);

    e().ReporteEdad();
    EXPECT_EQ(controlReporte().reportFileName(), "vazizoz_especial.rpt");
}

TEST_F(EstadisticasEspecial, TheTablesByAgePrintFromTheirTemplates)
{
    const QString carpeta = programa.carpeta() + "VAZIzoZ/";
    QDir().mkpath(carpeta);
    // The templates must lie in the folder that imprimirReporte is given below, under the
    // temporary program's own folder.
    for (const char* nombre : {"vazizoz_especial.rpt", "vazizoz_especial_int.rpt", "vazizoz_especial_fp.rpt"})
        QFile::copy(QString(VANTORA_FUENTES_DIR) + "/resources/VAZIzoZ/" + nombre, carpeta + nombre);
    seccion(1, 1, 6, 1);
    seccion(2, 4, 7, 1);
    seccion(3, 5, 20, 1);
    // One student in all three areas gives each of the three tables a row that is not zero.
    alumno("1", "F", 25, {1, 2, 3});
    e().VazIzozDatos(2024);

    const struct {
        const char* plantilla;
        QStringList lineas;
    } casos[] = {
        {"vazizoz_especial.rpt", {"Área Pedagógica", "ED. PRIMARIA", "Maternal"}},
        {"vazizoz_especial_int.rpt", {"Área Integración", "Polimodal", "20-24"}},
        {"vazizoz_especial_fp.rpt", {"Área Formación Laboral", "Talleres y otras act.", "30+"}},
    };
    for (const auto& caso : casos) {
        QString texto;
        dialogos.driveModal([&](QDialog& vista) {
            texto = dynamic_cast<report::ReportPreview&>(vista).document().toText();
            return 0;
        });
        // imprimirReporte is called directly here, so the test sets the formulas and the template
        // itself.
        controlReporte().setFormula(0, "establecimiento = 'ESCUELA ESPECIAL'");
        controlReporte().setFormula(1, "anioLectivo = 2024");
        controlReporte().setReportFileName(caso.plantilla);
        imprimirReporte("VAZIzoZ\\");
        // The words sought are titles, row labels and age headings, not counts: "20-24" must
        // appear although the student is 25.
        for (const QString& linea : caso.lineas)
            EXPECT_TRUE(texto.contains(linea)) << caso.plantilla << "\n" << texto.toStdString();
        EXPECT_TRUE(texto.contains("ESCUELA ESPECIAL")) << caso.plantilla;
    }
    EXPECT_TRUE(dialogos.boxes().isEmpty()) << dialogos.texts().join("\n").toStdString();
}
