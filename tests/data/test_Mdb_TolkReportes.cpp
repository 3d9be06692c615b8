/*
 * Runs the program's statistics sheets and student documents against a temporary database and
 * checks both the work tables they fill and the text their previews show. Two fixtures do the
 * setup, one for a special-education school and one for a common school: each copies and opens the
 * database, loads its own students, sets 2024 as the school year and copies the report templates.
 * A test then calls a builder or printing function while a scripted dialog service answers the
 * preview windows, and each answer stores the window's text and formulas in a Vista. Report
 * control, database and school year are shared state, so answers must be queued before printing
 * and the control is cleared after each fixture test.
 */
#include "EstablecimientoDePrueba.h"
#include "core/ImpresionInscripcion.h"
#include "core/Mdb_TolkReportes.h"
#include "core/Reporte.h"
#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/SelectionFormula.h"
#include "support/ProgramaTemporal.h"
#include "support/ScriptedDialogService.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// These keys are also written out literally in the SQL scripts below, so a changed value must be
// changed there too. The first two belong to the special-education script and the third to the
// common school.
const QString kEspecial = "1234EE0002";
const QString kOtraEspecial = "9999EE0009";
const QString kEscuela = "1234PP0005";

// What one preview window showed, and the formulas it was printed with.
struct Vista {
    QString texto;
    // Only the formulas that were set, in slot order and without gaps, so an expected list also
    // fixes their order.
    QStringList formulas;
};

// Answers the next `cuantas` previews, keeping what each showed.
void mirarVistas(ScriptedDialogService& dialogos, QList<Vista>& vistas, int cuantas = 1)
{
    // One answer is queued per expected window; with cuantas at 0 none is queued. The answers hold
    // vistas by reference, so the list must live until the printing call has returned.
    for (int i = 0; i < cuantas; ++i)
        dialogos.driveModal([&vistas](QDialog& d) {
            // The cast is to a reference, so a dialog of another kind raises std::bad_cast instead
            // of being recorded as an empty preview.
            Vista vista{dynamic_cast<report::ReportPreview&>(d).document().toText(), {}};
            // Read while the window is open, because the report control is shared and the next
            // print replaces its formulas.
            for (int n = 0; n < report::ReportControl::FormulaCount; ++n)
                if (!controlReporte().formula(n).isEmpty())
                    vista.formulas << controlReporte().formula(n);
            vistas << vista;
            return 0;
        });
}

QStringList filas(const QString& sql)
{
    // Takes the first column of each row as text. Rows come in the order of the query, so a caller
    // that compares a list of several rows needs an ORDER BY; several columns are compared by
    // joining them with || in the SQL.
    QStringList out;
    for (db::Recordset r = baseDatos().openRecordset(sql); !r.eof(); r.moveNext())
        out << db::toText(r.value(0));
    return out;
}

// The count cells of a matrix that hold a number other than 0, as "row:COLUMN=n"; the row is
// CODDISC, or CODDISC/CODCOND where the matrix has conditions.
QStringList celdas(const QString& tabla)
{
    QStringList out;
    for (db::Recordset r = baseDatos().openRecordset("SELECT * FROM " + tabla); !r.eof(); r.moveNext()) {
        QString fila = r.value("CODDISC").toString();
        // The layout is read from the table itself: with CODCOND two key columns come before the
        // counts, without it one. The loop below starts at index 2 or 1 accordingly, so the key
        // columns must stay first in the matrix.
        const bool conCondicion = r.hasField("CODCOND");
        if (conCondicion)
            fila += "/" + r.value("CODCOND").toString();
        for (int i = conCondicion ? 2 : 1; i < r.fieldCount(); ++i) {
            const QVariant v = r.value(i);
            // NOMDISC is the disability's name and not a count, so it is left out wherever it
            // stands. Null and 0 are both treated as no students.
            if (!v.isNull() && v.toString() != "0" && r.fieldName(i).compare("NOMDISC", Qt::CaseInsensitive) != 0)
                out << fila + ":" + r.fieldName(i) + "=" + v.toString();
        }
    }
    // The SELECT has no ORDER BY, so the sort gives a fixed order. It compares text: "2/0:JI_V=1"
    // comes before "2/1:ED_PRIMARIA_1C_M=1", which comes before "2/1:JI_M=1", and expected lists
    // must be written in that order.
    out.sort();
    return out;
}

// Special-education school, 2024, by area (CT_MODAL), level, cycle and attention (CODATEN):
//   sec 1  pedagogical, initial, cycle 2, at home      301 F (disability 2, cond. 1), 302 M (2, 0),
//                                                       undocumented M (2, 1); 311 withdrawn
//   sec 2  pedagogical, primary, cycle 1, at home      301 again
//   sec 3  pedagogical, secondary, cycle 2, hospital   303 M (3, 2)
//   sec 4  pre-occupational, manual orientation        304 F (3)
//   sec 5  pre-occupational, pre-workshop              305 M (7)
//   sec 6  vocational, cycle 3                         306 F (7)
//   sec 7  vocational, no cycle                        307 M (9)
//   sec 8  integration, primary, cycle 1, place 7      301 again, 309 F (no special-education row)
//   sec 9  integration, work placement, place 1        308 M (2)
//   sec 10 integration, secondary, cycle 0, place 7    308 again
//   sec 11 pedagogical, dropped                        311 M (2, 1)
// Another school and another year each have a student in their initial home section.
const char* const kEscuelaEspecial = R"sql(
INSERT INTO "MAESTRO ESTABLECIMIENTOS" (CLAVE, NOMBRE) VALUES
  ('1234EE0002', 'ESCUELA ESPECIAL N 2'), ('9999EE0009', 'OTRA ESCUELA ESPECIAL');
INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, CODCICLO, CT_TURNO,
                       CT_SECCION, CT_TIPO_SE, CT_MODAL, COD_TERMINALIDAD, COD_LUGAR, CODATEN, ID_MULTIPLE, FECHA_BAJA)
VALUES (1, 2024, '1234EE0002', 2, 1, 0, 2, 'M', 'A', 'I', 1, 0, 5, 4, 0, NULL),
       (2, 2024, '1234EE0002', 2, 6, 0, 1, 'M', 'B', 'I', 1, 0, 5, 4, 0, NULL),
       (3, 2024, '1234EE0002', 2, 65, 0, 2, 'T', 'C', 'I', 1, 0, 6, 5, 0, NULL),
       (4, 2024, '1234EE0002', 2, 50, 0, 1, 'M', 'D', 'I', 2, 0, 1, 1, 0, NULL),
       (5, 2024, '1234EE0002', 2, 22, 0, 1, 'M', 'E', 'I', 2, 0, 1, 1, 0, NULL),
       (6, 2024, '1234EE0002', 2, 20, 0, 3, 'M', 'F', 'I', 5, 0, 1, 1, 0, NULL),
       (7, 2024, '1234EE0002', 2, 20, 0, 0, 'M', 'G', 'I', 5, 0, 1, 1, 0, NULL),
       (8, 2024, '1234EE0002', 2, 62, 0, 1, 'M', 'H', 'I', 4, 0, 7, 2, 0, NULL),
       (9, 2024, '1234EE0002', 2, 52, 0, 1, 'M', 'I', 'I', 4, 0, 1, 1, 0, NULL),
       (10, 2024, '1234EE0002', 2, 65, 0, 0, 'M', 'J', 'I', 4, 0, 7, 2, 0, NULL),
       (11, 2024, '1234EE0002', 2, 6, 0, 1, 'M', 'K', 'I', 1, 0, 5, 4, 0, '2024-05-01'),
       (1, 2023, '1234EE0002', 2, 1, 0, 2, 'M', 'A', 'I', 1, 0, 5, 4, 0, NULL),
       (1, 2024, '9999EE0009', 2, 1, 0, 2, 'M', 'A', 'I', 1, 0, 5, 4, 0, NULL);
INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO, FECHA_NAC, NACIONALIDAD) VALUES
  ('DNI', '301', 'ACOSTA', 'ANA', 'F', '2018-03-10', 'ARGENTINA'),
  ('DNI', '302', 'BRAVO', 'BRUNO', 'M', '2019-07-01', 'ARGENTINA'),
  ('DNI', '303', 'CASTRO', 'CARLOS', 'M', '2009-01-01', 'ARGENTINA'),
  ('DNI', '304', 'DOMINGUEZ', 'DIANA', 'F', '2008-01-01', 'ARGENTINA'),
  ('DNI', '305', 'ESPINDOLA', 'EMILIO', 'M', '2007-01-01', 'ARGENTINA'),
  ('DNI', '306', 'FERREYRA', 'FLOR', 'F', '2005-01-01', 'ARGENTINA'),
  ('DNI', '307', 'GIMENEZ', 'GASTON', 'M', '2004-01-01', 'ARGENTINA'),
  ('DNI', '308', 'HERRERA', 'HUGO', 'M', '2006-01-01', 'ARGENTINA'),
  ('DNI', '309', 'IBARRA', 'INES', 'F', '2016-01-01', 'ARGENTINA'),
  ('INDOCUMENTADO', '1234EE0002_M_LUNMAR01012019', 'LUNA', 'MARIO', 'M', '2019-01-01', 'ARGENTINA'),
  ('DNI', '311', 'MOLINA', 'MARCOS', 'M', '2018-01-01', 'ARGENTINA'),
  ('DNI', '320', 'NUÑEZ', 'NORA', 'F', '2019-01-01', 'ARGENTINA'),
  ('DNI', '321', 'ORTIZ', 'OSCAR', 'M', '2019-01-01', 'ARGENTINA');
INSERT INTO ALUMNO_ESPECIAL (TIPO_DOC, NRO_DOC, CODDISC, CODCOND) VALUES
  ('DNI', '301', 2, 1), ('DNI', '302', 2, 0), ('DNI', '303', 3, 2), ('DNI', '304', 3, 1), ('DNI', '305', 7, 1),
  ('DNI', '306', 7, 1), ('DNI', '307', 9, 1), ('DNI', '308', 2, 1),
  ('INDOCUMENTADO', '1234EE0002_M_LUNMAR01012019', 2, 1), ('DNI', '311', 2, 1), ('DNI', '320', 5, 1),
  ('DNI', '321', 5, 1);
INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION, FECHA_DESDE,
                           FECHA_HASTA, FECHA_BAJA) VALUES
  (31, 'DNI', '301', 2024, '1234EE0002', 1, '2024-03-01', NULL, NULL),
  (32, 'DNI', '301', 2024, '1234EE0002', 2, '2024-03-01', NULL, NULL),
  (33, 'DNI', '301', 2024, '1234EE0002', 8, '2024-03-01', NULL, NULL),
  (34, 'DNI', '302', 2024, '1234EE0002', 1, '2024-03-01', NULL, NULL),
  (35, 'DNI', '303', 2024, '1234EE0002', 3, '2024-03-01', NULL, NULL),
  (36, 'DNI', '304', 2024, '1234EE0002', 4, '2024-03-01', NULL, NULL),
  (37, 'DNI', '305', 2024, '1234EE0002', 5, '2024-03-01', NULL, NULL),
  (38, 'DNI', '306', 2024, '1234EE0002', 6, '2024-03-01', NULL, NULL),
  (39, 'DNI', '307', 2024, '1234EE0002', 7, '2024-03-01', NULL, NULL),
  (40, 'DNI', '308', 2024, '1234EE0002', 9, '2024-03-01', NULL, NULL),
  (41, 'DNI', '308', 2024, '1234EE0002', 10, '2024-03-01', NULL, NULL),
  (42, 'DNI', '309', 2024, '1234EE0002', 8, '2024-03-01', NULL, NULL),
  (43, 'INDOCUMENTADO', '1234EE0002_M_LUNMAR01012019', 2024, '1234EE0002', 1, '2024-03-01', NULL, NULL),
  (44, 'DNI', '311', 2024, '1234EE0002', 1, '2024-03-01', '2024-04-30', '2024-04-30'),
  (45, 'DNI', '311', 2024, '1234EE0002', 11, '2024-05-02', NULL, NULL),
  (46, 'DNI', '320', 2024, '9999EE0009', 1, '2024-03-01', NULL, NULL),
  (47, 'DNI', '321', 2023, '1234EE0002', 1, '2023-03-01', NULL, NULL);
)sql";

// The script stores only the key and the name of this school; the district, locality, number and
// type that the printed headings are checked for come from here.
const IdentidadEstablecimiento kIdentidadEspecial{kEspecial, "ESCUELA ESPECIAL N 2", "LA PLATA", "CITY BELL", "0002",
                                                  "ESPECIAL"};

// Gives each case a fresh copy of the database holding the special-education students, so a case
// may rename tables or overwrite matrices without touching the next one.
class EstadisticaEspecial : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The copy must exist before the connection is opened, and the script needs the
        // connection. The copy also brings the tables and the disability names the listings print,
        // which the script does not insert.
        programa.copiarBaseCompleta();
        programa.conectar();
        baseDatos().execute(kEscuelaEspecial);
        // The heading's "Año lectivo: 2024" comes from this setting, since the school's identity
        // carries no year.
        asignarAnioLectivo(2024);
        programa.copiarPlantillas();
    }
    // The report control outlives the fixture, so formulas and template set by one case would
    // otherwise still be there for the next.
    void TearDown() override { limpiarReporte(); }

    // Prints the listing as the special-education school does: its formulas, then the template.
    QString imprimir(const QString& plantilla)
    {
        ScriptedDialogService dialogos;
        QList<Vista> vistas;
        // Queued before imprimirReporte, which opens the preview; one call of this helper expects
        // exactly one window.
        mirarVistas(dialogos, vistas);
        asignarFormulasEstablecimiento(kIdentidadEspecial);
        controlReporte().setReportFileName(plantilla);
        imprimirReporte(QString());
        // A message box means the print reported something; its text is added to the failure so
        // the cause can be read from the test output.
        EXPECT_TRUE(dialogos.boxes().isEmpty()) << dialogos.texts().join("\n").toStdString();
        // Without a preview an empty text is returned, so the caller's check for a printed row
        // fails normally instead of first() being called on an empty list.
        return vistas.isEmpty() ? QString() : vistas.first().texto;
    }

    // Declared before programa, so it is constructed first and destroyed last, covering the whole
    // life of the temporary program.
    ScriptedDialogService sinDialogos;  // nothing is shown unless a case expects it
    ProgramaTemporal programa;
};

using Constructor = void (*)(const QString&, short);

}  // namespace

// Follows each student from section to cell. Student 301 (F, disability 2, condition 1) gives
// 2/1:JI_M=1 through section 1 and 2/1:ED_PRIMARIA_1C_M=1 through section 2. Mind the suffixes:
// SEXO 'F' is counted under _M and SEXO 'M' under _V, so 302 (M, condition 0) gives 2/0:JI_V=1.
TEST_F(EstadisticaEspecial, CadaMatrizCuentaLosAlumnosDeSuPlanillaYSeImprime)
{
    struct Caso {
        const char* planilla;
        Constructor construir;
        // The L3 and L4 sheets share L3MATRIZ. The L4 case runs after L3 and expects only its own
        // cell, so a build must clear the rows of the one before.
        QString tabla;
        QStringList esperadas;
        QString plantilla;
        QString titulo;
        // Totals can be traced to the cells: in L3, "Total 2 1 0 1" starts with the two JI_V
        // students (302 and the undocumented one), then 301 in JI_M, then 301 again in the primary
        // first cycle.
        QStringList filasImpresas;  // blanks collapsed
    };
    // In the integration sheet 308 is counted twice, once for the work placement of section 9 and
    // once for section 10, whose secondary cycle 0 lands in the column ED_SECUND_1C_V.
    const Caso casos[] = {
        // The undocumented student and 302 (without a condition) count in the initial level;
        // 311's withdrawn inscription and his dropped section count nowhere.
        {"L3", generarMatrizL3, "L3MATRIZ",
         {"2/0:JI_V=1", "2/1:ED_PRIMARIA_1C_M=1", "2/1:JI_M=1", "2/1:JI_V=1"}, "rpt_l3_esp.rpt",
         "ÁREA PEDAGÓGICA - ATENCIÓN DOMICILIARIA",
         {"DISCAPACIDAD INTELECTUAL LEVE SIN CONDICIÓN INFORMADA 1 DISCAPACIDAD INTELECTUAL LEVE CON CUD 1 1 1 ---",
          "Total 2 1 0 1 0 0 0 0 0 0"}},
        {"L4", generarMatrizL4, "L3MATRIZ", {"3/2:ED_SECUNDARIA_2C_V=1"}, "rpt_l4_esp.rpt",
         "ÁREA PEDAGÓGICA - ATENCIÓN HOSPITALARIA", {"DISCAPACIDAD INTELECTUAL MODERADA SIN CUD 1 ---"}},
        {"L5", generarMatrizL5, "L5MATRIZ", {"3:OM_M=1", "7:PT_V=1"}, "rpt_l5_esp.rpt", "ÁREA PRE-OCUPACIONAL",
         {"DISCAPACIDAD INTELECTUAL MODERADA 1 SORDERA 1 ---", "Total 0 1 1 0"}},
        {"L6", generarMatrizL6, "L6MATRIZ", {"7:3C_M=1", "9:SC_V=1"}, "rpt_l6_esp.rpt", "ÁREA DE FORMACIÓN LABORAL",
         {"SORDERA 1 DISCAPACIDAD MOTORA 1 ---", "Total 0 0 0 0 0 1 1 0"}},
        // Every column the rule names is counted, work placements and secondary cycle 0 too;
        // 309 has no disability row and stays out.
        {"L7", generarMatrizL7, "L7MATRIZ", {"2:ED_PRIMARIA_1C_M=1", "2:ED_SECUND_1C_V=1", "2:PUESTO_TRAB_V=1"},
         "rpt_l7_esp.rpt", "ÁREA DE INTEGRACIÓN", {"DISCAPACIDAD INTELECTUAL LEVE 1 1 1 ---"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.planilla);
        // The matrix must be built before printing, since the template prints whatever rows the
        // table holds.
        c.construir(kEspecial, 2024);
        EXPECT_EQ(celdas(c.tabla), c.esperadas);

        const QString texto = imprimir(c.plantilla);
        EXPECT_TRUE(texto.contains(c.titulo + "\n")) << texto.toStdString();
        EXPECT_TRUE(texto.contains("ESCUELA ESPECIAL N 2\n")) << texto.toStdString();
        EXPECT_TRUE(texto.contains("Clave: 1234EE0002     Nº 0002     ESPECIAL     Año lectivo: 2024\n"
                                   "Distrito: LA PLATA     Localidad: CITY BELL\n"))
            << texto.toStdString();
        // Column gaps depend on the layout of the text, so runs of blanks and line breaks are
        // collapsed before the rows are looked for. The heading checks above use the raw text
        // because they test the line breaks too.
        for (const QString& fila : c.filasImpresas)
            EXPECT_TRUE(texto.simplified().contains(fila)) << fila.toStdString() << "\n" << texto.toStdString();
    }

    // The same sheet for another school counts only that school's students.
    generarMatrizL3(kOtraEspecial, 2024);
    // Section id 1 exists three times: in this school for 2024 and 2023, and in the other school
    // for 2024. Only key, year and id together identify a section; here that leaves 320 (F), and
    // in the 2023 build below 321 (M), both with disability 5 and condition 1.
    EXPECT_EQ(celdas("L3MATRIZ"), QStringList{"5/1:JI_M=1"});
    generarMatrizL3(kEspecial, 2023);
    EXPECT_EQ(celdas("L3MATRIZ"), QStringList{"5/1:JI_V=1"});
}

// The L8 matrix holds the same students twice: rows with SEGUN 0 count them by the section's
// CODATEN and rows with SEGUN 1 by its COD_LUGAR. Section 8 (level 62, CODATEN 2, place 7) has two
// students, giving 0:62:2=2 and 1:62:7=2. Unlike L7, this one counts 309, who has no disability
// row.
TEST_F(EstadisticaEspecial, LaMatrizL8CuentaLosIntegradosPorNivelAtencionYLugar)
{
    generarMatrizL8(kEspecial, 2024);
    EXPECT_EQ(filas("SELECT SEGUN || ':' || Nivel_Cod || ':' || Atencion_Cod || '=' || Cant FROM L8MATRIZ"
                    " WHERE Cant <> 0 ORDER BY SEGUN, Nivel_Cod, Atencion_Cod"),
              (QStringList{"0:52:1=1", "0:62:2=2", "0:65:2=1", "1:52:1=1", "1:62:7=2", "1:65:7=1"}));
    // Every level of the area has its rows, by each attention type and each place.
    EXPECT_EQ(contarRegistros("SELECT * FROM L8MATRIZ WHERE SEGUN = 0"), 7 * 6);
    // That makes 42 rows by attention and 21 by place, of which only six hold a count, which is
    // why the query above filters on Cant <> 0. The zero rows are part of the sheet and must be
    // created as well.
    EXPECT_EQ(contarRegistros("SELECT * FROM L8MATRIZ WHERE SEGUN = 1"), 7 * 3);

    const QString texto = imprimir("rpt_l8_esp.rpt");
    EXPECT_TRUE(texto.contains("SEGÚN TIPO DE ATENCIÓN")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("SEGÚN LUGAR DE CLASES")) << texto.toStdString();
    // The gap may be of any width, but the 2 must follow a blank and end the line, so 12 or 20
    // would not match.
    EXPECT_TRUE(QRegularExpression("INTEGRACIÓN ESCOLAR +2\\n").match(texto).hasMatch()) << texto.toStdString();
    EXPECT_TRUE(QRegularExpression("ESCUELA DE EDUCACIÓN COMÚN +2\\n").match(texto).hasMatch()) << texto.toStdString();
}

// Checks the two listings that go by student: counts per disability and level, and one row per
// student with the inscriptions in each area.
TEST_F(EstadisticaEspecial, AlumnosPorDiscapacidadYPorArea)
{
    // This table has no condition column, so 302 (condition 0) and the undocumented student
    // (condition 1), apart in L3MATRIZ, add up here to 2:I_JI_V=2.
    generarReporteDiscapacidad(kEspecial, 2024);
    // Only the pedagogical area; kindergarten, primary first cycle and secondary second cycle.
    EXPECT_EQ(celdas("RptDisc"),
              (QStringList{"2:I_JI_M=1", "2:I_JI_V=2", "2:PRIMARIA_1C_M=1", "3:SECUND_2C_V=1"}));
    const QString disc = imprimir("rpt_alumnos_pexdisxni_esp.rpt");
    EXPECT_TRUE(disc.contains("DISCAPACIDAD INTELECTUAL LEVE")) << disc.toStdString();
    EXPECT_TRUE(disc.contains("DISCAPACIDAD INTELECTUAL MODERADA")) << disc.toStdString();

    // The area columns hold numbers of inscriptions: 301 has 2 in Area1 (sections 1 and 2) and 1
    // in Area4 (section 8). 311 is still listed but with no area, because one inscription has
    // ended and the other is in a dropped section. The undocumented student's internal number is
    // left blank. coalesce is needed because in SQLite || with a NULL makes the whole text NULL.
    generarReporteConInscripcion(kEspecial, 2024);
    // Apellidos|TIPO_DOC|NRO_DOC|NOMDISC|Area1|Area2|Area4|Area5
    EXPECT_EQ(filas("SELECT APELLIDOS || '|' || TIPO_DOC || '|' || NRO_DOC || '|' || coalesce(NOMDISC, '') || '|' ||"
                    " coalesce(Area1, '') || '|' || coalesce(Area2, '') || '|' || coalesce(Area4, '') || '|' ||"
                    " coalesce(Area5, '') FROM Rpt_InsXArea ORDER BY APELLIDOS"),
              (QStringList{"ACOSTA|DNI|301|DISCAPACIDAD INTELECTUAL LEVE|2||1|",
                           "BRAVO|DNI|302|DISCAPACIDAD INTELECTUAL LEVE|1|||",
                           "CASTRO|DNI|303|DISCAPACIDAD INTELECTUAL MODERADA|1|||",
                           "DOMINGUEZ|DNI|304|DISCAPACIDAD INTELECTUAL MODERADA||1||",
                           "ESPINDOLA|DNI|305|SORDERA||1||", "FERREYRA|DNI|306|SORDERA||||1",
                           "GIMENEZ|DNI|307|DISCAPACIDAD MOTORA||||1", "HERRERA|DNI|308|DISCAPACIDAD INTELECTUAL LEVE|||2|",
                           "IBARRA|DNI|309||||1|", "LUNA|INDOCUMENTADO||DISCAPACIDAD INTELECTUAL LEVE|1|||",
                           "MOLINA|DNI|311|DISCAPACIDAD INTELECTUAL LEVE||||"}));
    const QString area = imprimir("rpt_alumnos_area_esp.rpt");
    EXPECT_TRUE(area.contains("ACOSTA")) << area.toStdString();
    // Eleven students have an inscription in this school in 2024: 301 to 309, the undocumented one
    // and 311. Student 301 has three inscriptions but counts once.
    EXPECT_TRUE(area.contains("Alumnos: 11")) << area.toStdString();

    // A school without pedagogical-area students: no disability rows, an empty listing.
    generarReporteDiscapacidad("5555EE0005", 2024);
    // Here the table has no rows at all, whereas the L8 matrix keeps rows with zero counts.
    EXPECT_EQ(contarRegistros("RptDisc"), 0);
    EXPECT_FALSE(imprimir("rpt_alumnos_pexdisxni_esp.rpt").contains("INTELECTUAL"));
}

// Each case builds and prints one school, makes the next build fail for another school, and then
// prints again. If the failed build left the old rows in place, the first school's figures would
// come out on the second school's sheet.
TEST_F(EstadisticaEspecial, UnaReconstruccionFallidaNoDejaFilasDeOtraEscuelaParaImprimir)
{
    const QString sinEspecial = "ALTER TABLE ALUMNO_ESPECIAL RENAME TO ALUMNO_ESPECIAL_FUERA";
    const QString conEspecial = "ALTER TABLE ALUMNO_ESPECIAL_FUERA RENAME TO ALUMNO_ESPECIAL";
    struct Caso {
        const char* nombre;
        Constructor construir;
        // The tables a failed build must leave empty, including intermediate ones and not just the
        // one that is printed.
        QStringList tablas;
        QString plantilla;
        // SQL that makes the next build fail, undone by reparar. Most cases rename a table the
        // build reads; the L8 case uses a trigger that rejects inserts into its matrix. SQLite
        // drops a table's triggers along with the table, so this works only while the builder
        // refills L8MATRIZ and does not recreate it.
        QString romper;
        QString reparar;
        QString fila;  // printed after the good build, never after the failed one
    };
    const Caso casos[] = {
        {"discapacidad", generarReporteDiscapacidad, {"RptDisc", "RptDisc_Nivel"}, "rpt_alumnos_pexdisxni_esp.rpt",
         sinEspecial, conEspecial, "DISCAPACIDAD INTELECTUAL LEVE"},
        // The area tables are built before the step that fails: they are emptied too.
        {"áreas", generarReporteConInscripcion,
         {"Rpt_TArea1", "Rpt_TArea2", "Rpt_TArea4", "Rpt_TArea5", "Rpt_ConInscripcion", "Rpt_InsXArea"},
         "rpt_alumnos_area_esp.rpt", sinEspecial, conEspecial, "ACOSTA"},
        {"L3", generarMatrizL3, {"L3MATRIZ", "L3AGRUPAR"}, "rpt_l3_esp.rpt", sinEspecial, conEspecial,
         "DISCAPACIDAD INTELECTUAL LEVE"},
        {"L8", generarMatrizL8, {"L8MATRIZ"}, "rpt_l8_esp.rpt",
         "CREATE TEMP TRIGGER falla BEFORE INSERT ON L8MATRIZ BEGIN SELECT RAISE(ABORT, 'disco lleno'); END",
         "DROP TRIGGER falla", "EDUCACIÓN PRIMARIA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        c.construir(kEspecial, 2024);
        // Proves that the row is printed after a good build; without this the later check for its
        // absence would mean nothing.
        EXPECT_TRUE(imprimir(c.plantilla).contains(c.fila));

        baseDatos().execute(c.romper);
        try {
            c.construir(kOtraEspecial, 2024);
            // Reached only when the build did not throw. It records a failure without leaving the
            // loop, so the repair below still runs.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            // The number, ":" and the description, with no blank between them.
            EXPECT_TRUE(QRegularExpression("^\\d+:\\S").match(QString::fromUtf8(e.what())).hasMatch()) << e.what();
        }
        for (const QString& tabla : c.tablas)
            EXPECT_EQ(contarRegistros(tabla), 0) << tabla.toStdString();
        // The caller prints all the same: nothing of the earlier build.
        EXPECT_FALSE(imprimir(c.plantilla).contains(c.fila));
        // All cases share one database, so the damage must be undone before the next one. The
        // checks above are EXPECT and not ASSERT, since an ASSERT would leave the test before this
        // line.
        baseDatos().execute(c.reparar);
    }
}

// ---- Student documents

namespace {

// The EGB school of the inscription form, with a section text that a case may lengthen.
class EscuelaDePrueba : public EstablecimientoDePrueba {
public:
    // While this is empty the base class supplies the text, which for section 4 in 2024 is
    // "Sección 4 (2024)".
    QString texto;
    QString textoSeccion(qint32 idSeccion, short anioLectivo) override
    {
        return texto.isEmpty() ? EstablecimientoDePrueba::textoSeccion(idSeccion, anioLectivo) : texto;
    }
};

// EGB school, section 4 in 2024 and 2023.
//   inscription 7: 101 PEREZ ANA, 2024, INSCRIPTO; tutors ZAPATA (father, alive) then ALVAREZ
//                  (mother, not alive);
//                  answers: 30 books, works stored without a value, school support without a value;
//                  a health sheet, no food service
//   inscription 8: 102 GOMEZ LUIS, 2023, PROMOVIDO; no tutors
//   inscription 9: an undocumented student, 2024
const char* const kEscuelaComun = R"sql(
INSERT INTO "MAESTRO ESTABLECIMIENTOS" (CLAVE, NOMBRE) VALUES ('1234PP0005', 'ESCUELA N 5');
INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, CODCICLO, CT_TURNO,
                       CT_SECCION, CT_TIPO_SE, CT_MODAL, COD_TERMINALIDAD, COD_LUGAR, CODATEN, ID_MULTIPLE, FECHA_BAJA)
VALUES (4, 2024, '1234PP0005', 1, 6, 4, 2, 'M', 'A', 'I', 0, 0, 1, 0, 0, NULL),
       (4, 2023, '1234PP0005', 1, 6, 3, 1, 'M', 'A', 'I', 0, 0, 1, 0, 0, NULL);
INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO, FECHA_NAC, NACIONALIDAD, LOCALIDAD) VALUES
  ('DNI', '101', 'PEREZ', 'ANA', 'F', '2014-05-10', 'ARGENTINA', 'CITY BELL'),
  ('DNI', '102', 'GOMEZ', 'LUIS', 'M', '2014-08-20', 'ARGENTINA', 'GONNET'),
  ('INDOCUMENTADO', '1234PP0005_M_LUNMAR01012015', 'LUNA', 'MARIO', 'M', '2015-01-01', 'ARGENTINA', NULL);
INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION, FECHA_DESDE) VALUES
  (7, 'DNI', '101', 2024, '1234PP0005', 4, '2024-03-01'),
  (8, 'DNI', '102', 2023, '1234PP0005', 4, '2023-03-01'),
  (9, 'INDOCUMENTADO', '1234PP0005_M_LUNMAR01012015', 2024, '1234PP0005', 4, '2024-03-01');
INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE) VALUES
  (7, 51, '2024-03-01'), (8, 5, '2023-03-01'), (9, 51, '2024-03-01');
INSERT INTO TUTOR (TIPO_DOC, NRO_DOC, APELLIDO, NOMBRE, NACIONALIDAD, OCUPACION, VIVE_CON) VALUES
  ('DNI', '902', 'ZAPATA', 'JORGE', 'ARGENTINA', 'ALBAÑIL', 1), ('DNI', '901', 'ALVAREZ', 'MARTA', 'PARAGUAYA', NULL, 0);
INSERT INTO TUTOR_ALUMNO (TIPO_DOC_ALU, NRO_DOC_ALU, TIPO_DOC_TUT, NRO_DOC_TUT, ID_PARENTESCO) VALUES
  ('DNI', '101', 'DNI', '902', 1), ('DNI', '101', 'DNI', '901', 2);
INSERT INTO OTROS_DATOS_ALUM (TIPO_DOC, NRO_DOC, DATO, VALOR) VALUES
  ('DNI', '101', 1, 30), ('DNI', '101', 4, NULL), ('DNI', '101', 7, NULL);
INSERT INTO DOCUMENTACION_ALUM (TIPO_DOC, NRO_DOC, CLAVE, CONST_ESTUDIO, LEGAJO) VALUES ('DNI', '101', '1234PP0005', 1, 15);
INSERT INTO SALUD_ALUM (TIPO_DOC, NRO_DOC, OBRA_SOCIAL, NRO_AFILIADO) VALUES ('DNI', '101', 'IOMA', '4455');
INSERT INTO FICHA_SALUD_ALUM (TIPO_DOC, NRO_DOC, DATO, VALOR, DESCRIPCION, FECHA) VALUES
  ('DNI', '101', 1, '0', 'ASMA', '2024-04-01');
)sql";

// Stand-ins for the establishment's make-table texts of the health and food-service listings
// (the whole school and year, ending with their WHERE conditions).
const ConsultaSql kSalud{
    "CREATE TABLE REPORTE_DATOS_ALUMNOS AS SELECT M.NOMBRE AS ESTABLECIMIENTO, ALUMNO.NOMBRES, ALUMNO.APELLIDOS,"
    " ALUMNO.TIPO_DOC, ALUMNO.NRO_DOC, ALUMNO.FECHA_NAC, SALUD_ALUM.OBRA_SOCIAL, SALUD_ALUM.NRO_AFILIADO,"
    " FICHA_SALUD_ALUM.DATO AS IDDATO, DATO_FICHASALUD.DATO AS DATO, FICHA_SALUD_ALUM.VALOR,"
    " FICHA_SALUD_ALUM.VALORAUXILIAR, FICHA_SALUD_ALUM.DESCRIPCION, FICHA_SALUD_ALUM.COMENTARIO,"
    " FICHA_SALUD_ALUM.FECHA"
    " FROM ALUMNO INNER JOIN INSCRIPCIONES ON ALUMNO.TIPO_DOC = INSCRIPCIONES.TIPO_DOC"
    " AND ALUMNO.NRO_DOC = INSCRIPCIONES.NRO_DOC"
    " INNER JOIN \"MAESTRO ESTABLECIMIENTOS\" AS M ON M.CLAVE = INSCRIPCIONES.CLAVE"
    " LEFT JOIN SALUD_ALUM ON SALUD_ALUM.TIPO_DOC = ALUMNO.TIPO_DOC AND SALUD_ALUM.NRO_DOC = ALUMNO.NRO_DOC"
    " LEFT JOIN FICHA_SALUD_ALUM ON FICHA_SALUD_ALUM.TIPO_DOC = ALUMNO.TIPO_DOC"
    " AND FICHA_SALUD_ALUM.NRO_DOC = ALUMNO.NRO_DOC"
    " LEFT JOIN DATO_FICHASALUD ON FICHA_SALUD_ALUM.DATO = DATO_FICHASALUD.IDDATO"
    " WHERE INSCRIPCIONES.CLAVE = ? AND INSCRIPCIONES.ANIO_LECTIVO = ?",
    {kEscuela, 2024}};
// The inner joins through ALUMNO_SAE drop an inscription without food-service data, so student 101
// yields no rows and gets no such sheet. The health query above uses LEFT JOIN for its health
// tables, so a student without any health data still yields a row. Both bind the school key first
// and the year second.
const ConsultaSql kSae{
    "CREATE TABLE REPORTE_DATOS_ALUMNOS AS SELECT ALUMNO.NOMBRES, ALUMNO.APELLIDOS, ALUMNO.TIPO_DOC,"
    " ALUMNO.NRO_DOC, SAE.DESCRIPCION AS SAE"
    " FROM ALUMNO INNER JOIN INSCRIPCIONES ON ALUMNO.TIPO_DOC = INSCRIPCIONES.TIPO_DOC"
    " AND ALUMNO.NRO_DOC = INSCRIPCIONES.NRO_DOC"
    " INNER JOIN ALUMNO_SAE ON INSCRIPCIONES.ID_INSCRIPCION = ALUMNO_SAE.IDINSCRIPCION"
    " INNER JOIN SAE ON ALUMNO_SAE.CODIGO = SAE.CODIGO"
    " WHERE INSCRIPCIONES.CLAVE = ? AND INSCRIPCIONES.ANIO_LECTIVO = ?",
    {kEscuela, 2024}};

// Like the fixture above, with the common school's data and a test establishment whose answers a
// case can change.
class DocumentosAlumno : public ::testing::Test {
protected:
    void SetUp() override
    {
        programa.copiarBaseCompleta();
        programa.conectar();
        baseDatos().execute(kEscuelaComun);
        asignarAnioLectivo(2024);
        programa.copiarPlantillas();
        escuela.clave = kEscuela;
    }
    void TearDown() override { limpiarReporte(); }

    ScriptedDialogService sinDialogos;  // nothing is shown unless a case expects it
    ProgramaTemporal programa;
    // The printing functions are not given this object by the cases; a case steers the section
    // text they print by setting its texto.
    EscuelaDePrueba escuela;
};

}  // namespace

TEST_F(DocumentosAlumno, FichaDeInscripcionConSusTutoresYRespuestasYLuegoLaFichaDeSalud)
{
    ScriptedDialogService dialogos;
    QList<Vista> vistas;
    // Two answers for the two windows expected, which are recorded in the order they open: the
    // form first, then the health sheet.
    mirarVistas(dialogos, vistas, 2);
    emitirFichaInscripcion(7, kSalud, kSae);

    // The form and the health sheet; no food-service sheet: the student has no such data.
    ASSERT_EQ(vistas.size(), 2);
    EXPECT_TRUE(dialogos.boxes().isEmpty()) << dialogos.texts().join("\n").toStdString();
    // Questions without a stored answer arrive as -1. An answer stored without a value arrives as
    // -2 for FTrabajaValor and as blank for FApoyoEscolarValor. The form prints all of these as
    // "sin respuesta", as the texts below check.
    EXPECT_EQ(vistas[0].formulas,
              (QStringList{"FIDInscripcion= 7", "FSeccion= 'Sección 4 (2024)'", "FSeccion1= ''", "FAnioLectivo='2024'",
                           "FEstadoValor='INSCRIPTO'", "FCantLibrosValor='30'", "FCantHabitantesValor='-1'",
                           "FCantHabitacionesValor='-1'", "FTrabajaValor='-2'", "FPrimarioCompletoValor='-1'",
                           "FSalade5Valor='-1'", "FApoyoEscolarValor=''", "FEducacion='EGB'"}));
    const QString& ficha = vistas[0].texto;
    // Both tutors are matched as one text with its line break, so their order counts too: the
    // father comes first although his surname sorts last. The mother has no stored occupation, and
    // that part of her line is left out.
    for (const char* esperado :
         {"FICHA DE INSCRIPCIÓN", "Año lectivo: 2024          Inscripción Nº 7          Condición: INSCRIPTO",
          "Establecimiento: ESCUELA N 5 (1234PP0005)", "Sección: Sección 4 (2024)\n",
          "Apellidos y nombres: PEREZ, ANA\n", "Documento: DNI 101          Sexo: Femenino",
          "Fecha de nacimiento: 10/05/2014", "Fecha de inscripción: 01/03/2024", "[X] Constancia de estudios",
          "[ ] Fotocopia del documento", "Legajo: 15", "PADRE: ZAPATA, JORGE (DNI 902) - Nacionalidad: ARGENTINA"
          " - Ocupación: ALBAÑIL - ¿Vive? Sí\nMADRE: ALVAREZ, MARTA (DNI 901) - Nacionalidad: PARAGUAYA - ¿Vive? No\n",
          "Cantidad de libros en el hogar: 30\n", "Cantidad de habitantes en el hogar: sin respuesta\n",
          "Trabaja: sin respuesta          Primario completo: sin respuesta\n",
          "Recibe apoyo escolar: sin respuesta\n"})
        EXPECT_TRUE(ficha.contains(QString::fromUtf8(esperado))) << esperado << "\n" << ficha.toStdString();

    EXPECT_TRUE(vistas[1].texto.contains("FICHA DE SALUD DEL ALUMNO")) << vistas[1].texto.toStdString();
    EXPECT_TRUE(vistas[1].texto.contains("Obra social: IOMA     Nº de afiliado: 4455")) << vistas[1].texto.toStdString();
    // The stored answer for this item is '0', which the sheet prints as "Sí"; it must not be read
    // as a no.
    EXPECT_TRUE(vistas[1].texto.contains("ASMA")) << vistas[1].texto.toStdString();
    // The answer's code is printed as its word.
    EXPECT_TRUE(QRegularExpression("\\bSí\\s+ASMA").match(vistas[1].texto).hasMatch()) << vistas[1].texto.toStdString();
    // The thirteen formulas of the form are gone by now: the health sheet must be printed with its
    // own single formula.
    EXPECT_EQ(vistas[1].formulas, QStringList{"anioLectivo = '2024'"});
}

// Every item of the sheet is saved with a date, answered or not: a line prints its date only
// when something was recorded on it.
TEST_F(DocumentosAlumno, LaFichaDeSaludDejaSinFechaLoQueNoSeRegistro)
{
    // Items 8 and 10 have nothing but a date, 9 has a value, 2 only a description and 7 only a
    // comment. Blank texts and NULL are mixed on purpose, as neither counts as something recorded.
    baseDatos().execute("INSERT INTO FICHA_SALUD_ALUM (TIPO_DOC, NRO_DOC, DATO, VALOR, VALORAUXILIAR, DESCRIPCION,"
                        " COMENTARIO, FECHA) VALUES ('DNI', '101', 8, '', '', '', '', '2024-05-02'),"
                        " ('DNI', '101', 9, '130', '', '', '', '2024-04-15'), ('DNI', '101', 10, '', '', '', '', '2024-04-15'),"
                        " ('DNI', '101', 2, '', '', 'OPERACIÓN', NULL, '2024-05-02'),"
                        " ('DNI', '101', 7, '', NULL, '', 'MIOPÍA', '2024-05-09')");
    ScriptedDialogService dialogos;
    QList<Vista> vistas;
    mirarVistas(dialogos, vistas);
    imprimirFichaSalud(kSalud, "DNI", "101");
    ASSERT_EQ(vistas.size(), 1);
    const QRegularExpression fecha(QStringLiteral("\\d\\d/\\d\\d/\\d{4}"));
    // Collects "item date" for three items, in the order they are printed.
    QStringList lineas;
    for (const QString& linea : vistas[0].texto.split('\n'))
        for (const char* dato : {"VACUNACIÓN", "TALLA", "PESO"})
            if (linea.startsWith(QString::fromUtf8(dato))) {
                const QRegularExpressionMatch m = fecha.match(linea);
                // A dash stands for a line without a date, so such a line can be told from one
                // that was not printed at all.
                lineas << QString::fromUtf8(dato) + " " + (m.hasMatch() ? m.captured() : QStringLiteral("-"));
            }
    EXPECT_EQ(lineas, (QStringList{"VACUNACIÓN -", "TALLA 15/04/2024", "PESO -"})) << vistas[0].texto.toStdString();
    EXPECT_TRUE(vistas[0].texto.contains("01/04/2024")) << "the answered item keeps its date";
    // Item 8 carries this same date but was checked above to print none, so the match can only
    // come from item 2.
    EXPECT_TRUE(vistas[0].texto.contains("02/05/2024")) << "a description alone is something recorded";
    EXPECT_TRUE(vistas[0].texto.contains("09/05/2024")) << "a comment alone is something recorded";
}

// Prints an older inscription straight after a current one, to show that the form is built from
// the inscription asked for and not from data left by the form before.
TEST_F(DocumentosAlumno, LaFichaDeAniosAnterioresImprimeSuInscripcionYNoLaUltimaArmada)
{
    {
        // This service lives only in the inner block, so it is gone before the second one is
        // created.
        ScriptedDialogService dialogos;
        QList<Vista> vistas;
        mirarVistas(dialogos, vistas, 2);
        emitirFichaInscripcion(7, kSalud, kSae);
    }
    ScriptedDialogService dialogos;
    QList<Vista> vistas;
    mirarVistas(dialogos, vistas);
    // The current school year is still 2024; the year passed here must decide the form.
    imprimirFichaInscripcion(8, 2023);

    ASSERT_EQ(vistas.size(), 1);
    const QString& ficha = vistas[0].texto;
    EXPECT_TRUE(ficha.contains("Apellidos y nombres: GOMEZ, LUIS")) << ficha.toStdString();
    EXPECT_TRUE(ficha.contains("Año lectivo: 2023          Inscripción Nº 8          Condición: PROMOVIDO"))
        << ficha.toStdString();
    // Section id 4 exists in both years, so the printed 2023 shows that the section was looked up
    // with the inscription's year.
    EXPECT_TRUE(ficha.contains("Sección: Sección 4 (2023)")) << ficha.toStdString();
    EXPECT_FALSE(ficha.contains("PEREZ")) << ficha.toStdString();
    EXPECT_FALSE(ficha.contains("ZAPATA")) << ficha.toStdString();
}

// Checks the certificate's formulas and its sentence for a documented student, an undocumented
// one, whose internal number must not appear, and a section text that is too long.
TEST_F(DocumentosAlumno, ConstanciaDeAlumnoRegular)
{
    // 21 characters, 240 times X and 15 more make 276. Cut at 232, the text keeps the first 21 and
    // 211 of the X, and the shift at the end is lost.
    const QString largo = "EDUCACIÓN PRIMARIA - " + QString(240, 'X') + " - TURNO MAÑANA";
    struct Caso {
        QString tipo;
        QString nro;
        QString textoSeccion;
        QString alumno;
        QString seccion;
    };
    const Caso casos[] = {
        {"DNI", "101", "", "PEREZ, ANA, DNI 101", "Sección 4 (2024)"},
        {"INDOCUMENTADO", "1234PP0005_M_LUNMAR01012015", "", "LUNA, MARIO, INDOCUMENTADO", "Sección 4 (2024)"},
        // The section's text is cut at 232 characters.
        {"DNI", "101", largo, "PEREZ, ANA, DNI 101", largo.left(232)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.alumno.toStdString());
        // Set in every pass, also to empty, so that the long text of one case cannot reach
        // another.
        escuela.texto = c.textoSeccion;
        ScriptedDialogService dialogos;
        QList<Vista> vistas;
        mirarVistas(dialogos, vistas);
        imprimirConstanciaRegular({kEscuela, "ESCUELA N 5", "LA PLATA", "CITY BELL", "0005", "EGB"}, 4, c.tipo, c.nro);

        ASSERT_EQ(vistas.size(), 1);
        EXPECT_EQ(vistas[0].formulas,
                  (QStringList{"FEstablecimiento='ESCUELA N 5'", "FLocalidad='CITY BELL'", "FSeccion1='" + c.seccion + "'",
                               "FAlumno='" + c.alumno + "'"}));
        // The sentence may run over several lines in the preview, so line breaks are collapsed
        // before it is matched.
        const QString texto = vistas[0].texto.simplified();
        EXPECT_TRUE(texto.contains("CONSTANCIA DE ALUMNO REGULAR")) << texto.toStdString();
        EXPECT_TRUE(texto.contains("Se deja constancia de que " + c.alumno +
                                   " es alumno/a regular de este establecimiento, ESCUELA N 5, en"))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains("en la localidad de CITY BELL")) << texto.toStdString();
    }
}

// The health sheet selects its student by document with the document as values: a number
// written to widen the selection is one value, matched by nobody else; a real document,
// typed with a blank, prints its one student.
TEST_F(DocumentosAlumno, LaFichaDeSaludSeleccionaAlAlumnoPorSuDocumentoComoValor)
{
    // If this were pasted between quotes into the selection, its first quote would end the value
    // and the rest would become a condition of its own.
    const QString ataque = "x' or {REPORTE_DATOS_ALUMNOS.NRO_DOC} <> '";
    struct Caso {
        const char* nombre;
        QString nro;
        QString apellido;  // empty: nothing is printed
    };
    const Caso casos[] = {
        {"texto que quiere ampliar la selección, sin alumno", ataque, ""},
        {"documento real escrito con un blanco", "101 ", "PEREZ"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ScriptedDialogService dialogos;
        QList<Vista> vistas;
        // When no student matches, no window may open, so none is answered. For "101 " one must
        // open, because the blank after the number is dropped before the search.
        mirarVistas(dialogos, vistas, c.apellido.isEmpty() ? 0 : 1);
        imprimirFichaSalud(kSalud, "DNI", c.nro);
        ASSERT_EQ(vistas.size(), c.apellido.isEmpty() ? 0 : 1);
        if (!vistas.isEmpty()) {
            EXPECT_TRUE(vistas[0].texto.contains(c.apellido)) << vistas[0].texto.toStdString();
        }
    }

    // A student whose number is that very text: the selection binds it whole, as one value.
    baseDatos().execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, APELLIDOS, NOMBRES, SEXO) VALUES ('DNI', ?, 'ROJAS',"
                        " 'EVA', 'F')",
                        {ataque.toUpper()});
    // The health query reaches students through their inscriptions, so the new student needs one
    // in this school and year. No health data is needed, as those tables are joined with LEFT
    // JOIN. The number is stored in capitals because that is the form the selection looks for.
    baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION)"
                        " VALUES (10, 'DNI', ?, 2024, '1234PP0005', 4)",
                        {ataque.toUpper()});
    ScriptedDialogService dialogos;
    report::SelectionFilter seleccion;
    QString texto;
    dialogos.driveModal([&](QDialog& d) {
        // Parsed while the preview is open, when the shared control still holds the selection of
        // this print.
        seleccion = report::SelectionFilter::parse(controlReporte().selectionFormula());
        texto = dynamic_cast<report::ReportPreview&>(d).document().toText();
        return 0;
    });
    imprimirFichaSalud(kSalud, "DNI", ataque);
    // Exactly two values, type and number, with the number in capitals and its quotes intact: none
    // of it has become part of the condition.
    EXPECT_EQ(seleccion.values, (QVariantList{"DNI", ataque.toUpper()}));
    EXPECT_TRUE(texto.contains("ROJAS")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("PEREZ")) << texto.toStdString();
}

// Checks when a section's text is split over two formulas, and that the two parts joined give back
// the whole text.
TEST(PartirTextoSeccion, SoloUnTextoDe254CaracteresOMasSeParteEnUnGuionDesdeSuMitad)
{
    // Makes a text of largo letters with "- " written over two of them at guion, so the length
    // stays the same. A negative guion leaves the dash out.
    const auto texto = [](int largo, int guion) {
        QString t(largo, 'A');
        if (guion >= 0)
            t.replace(guion, 2, "- ");
        return t;
    };
    struct Caso {
        QString texto;
        QString primera;
        QString segunda;
    };
    // One character short of the limit: it stays whole although it has a dash beyond its middle.
    const QString corto = texto(253, 200);
    // The middle of 254 is 127, so the dash at 40 is skipped and the one at 180 is used. The cut
    // falls after the dash and its blank, at 182, leaving 182 characters in the first part and 72
    // in the second.
    const QString dosGuiones = texto(254, 40).replace(180, 2, "- ");  // the dash before the middle is passed by
    // Long enough to split, but its only dash, at 10, lies before the middle at 150, so the text
    // stays whole and the second part is empty.
    const QString sinGuionAlFinal = texto(300, 10);
    const Caso casos[] = {
        {corto, corto, ""},
        {dosGuiones, dosGuiones.left(182), dosGuiones.mid(182)},
        {sinGuionAlFinal, sinGuionAlFinal, ""},
    };
    for (const Caso& c : casos) {
        const PartesSeccion partes = partirTextoSeccion(c.texto);
        EXPECT_EQ(partes.primera, c.primera);
        EXPECT_EQ(partes.segunda, c.segunda);
    }
}

// Checks the list of a section's students in its work table and in print, and then a rebuild that
// fails.
TEST_F(DocumentosAlumno, AlumnosDeUnaSeccionConSuEdadYSuEstado)
{
    baseDatos().runQueryDef("Rpt_Sintesis_CombinacionSeccionSexo", {{"pClave", kEscuela}, {"pAnioLectivo", 2024}});
    baseDatos().runQueryDef("Rpt_Sintesis_Seccion");

    // Fills Rpt_Alumnos; the preview checked below is opened by a separate imprimirReporte. The
    // student born on 1 January 2015 is 9 on 30 June 2024 and the one born on 10 May 2014 is 10.
    // The student enrolled in section 4 in 2023 is not listed. The column Repitiente holds the
    // state id, 51.
    imprimirAlumnosSeccion(4, kEscuela, "Rpt_AlumnosSeccion");
    // Ages on 30 June 2024; the current state id as text.
    EXPECT_EQ(filas("SELECT APELLIDOS || ':' || Edad || ':' || Repitiente FROM Rpt_Alumnos ORDER BY APELLIDOS"),
              (QStringList{"LUNA:9:51", "PEREZ:10:51"}));
    // The printed list names the state, not its number.
    {
        ScriptedDialogService dialogos;
        QList<Vista> vistas;
        mirarVistas(dialogos, vistas);
        controlReporte().setReportFileName("alumnosseccion_cr.rpt");
        imprimirReporte(QString());
        ASSERT_EQ(vistas.size(), 1);
        // Keeps only the lines with this surname; there must be exactly one before its ending is
        // checked.
        const QStringList lineas = vistas[0].texto.split('\n').filter("PEREZ");
        ASSERT_EQ(lineas.size(), 1) << vistas[0].texto.toStdString();
        EXPECT_TRUE(lineas[0].endsWith("INSCRIPTO")) << lineas[0].toStdString();
    }

    // A rebuild that fails raises and leaves no students of the section built before.
    EXPECT_THROW(imprimirAlumnosSeccion(4, kEscuela, "Rpt_NoExiste"), db::DbError);
    // The table held two students after the first build, so zero rows here shows that the failed
    // one removed them.
    EXPECT_EQ(contarRegistros("Rpt_Alumnos"), 0);
}
