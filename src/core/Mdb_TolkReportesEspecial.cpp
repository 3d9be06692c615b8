// The special-education statistics of Mdb_TolkReportes.h: students per disability, per area,
// and the matrices of the statistics sheets L3 to L8.

#include "core/Mdb_TolkReportes.h"

#include "data/Mdb.h"
#include "data/Mdb_TolkReportesTablas.h"
#include "platform/db/Sql.h"

#include <QStringList>
#include <functional>
#include <stdexcept>
#include <span>

namespace {

// Inscriptions of special-education students, with their sections.
const QString kInscripcionesEspecial = QStringLiteral(
    " FROM INSCRIPCIONES"
    " INNER JOIN ALUMNO ON ALUMNO.TIPO_DOC = INSCRIPCIONES.TIPO_DOC AND ALUMNO.NRO_DOC = INSCRIPCIONES.NRO_DOC"
    " INNER JOIN ALUMNO_ESPECIAL ON ALUMNO_ESPECIAL.TIPO_DOC = ALUMNO.TIPO_DOC"
    " AND ALUMNO_ESPECIAL.NRO_DOC = ALUMNO.NRO_DOC"
    " INNER JOIN SECCIONES ON SECCIONES.ID_SECCION = INSCRIPCIONES.ID_SECCION"
    " AND SECCIONES.CLAVE = INSCRIPCIONES.CLAVE AND SECCIONES.ANIO_LECTIVO = INSCRIPCIONES.ANIO_LECTIVO");
// Inscriptions without a drop date in live sections of the pedagogical area of the school and
// year, of students with a disability.
const QString kCondicionArea1 = QStringLiteral(
    " WHERE SECCIONES.CT_MODAL = 1 AND SECCIONES.FECHA_BAJA IS NULL AND INSCRIPCIONES.FECHA_BAJA IS NULL"
    " AND SECCIONES.CLAVE = ? AND SECCIONES.ANIO_LECTIVO = ? AND ALUMNO_ESPECIAL.CODDISC <> 0");

db::FieldDef largo(const QString& nombre)
{
    return {nombre, "LONG"};
}

db::FieldDef texto(const QString& nombre, int ancho)
{
    return {nombre, "TEXT", ancho};
}

// A failed special-education rebuild reaches the caller as "number:description", with the
// tables left empty.
void reconstruir(const QStringList& tablas, const std::function<void()>& pasos)
{
    // Only database errors are translated; an exception of another type thrown by the steps passes
    // through unchanged. Number 12 with description X reaches the caller as 12:X.
    try {
        reconstruirTablas(tablas, pasos);
    } catch (const db::DbError& e) {
        throw std::runtime_error((QString::number(e.number()) + ":" + e.description()).toStdString());
    }
}

// The text of a stored SELECT, to be read as a subquery.
QString textoConsulta(const QString& nombre)
{
    QString sql = baseDatos().queryDefSql(nombre).trimmed();
    // A semicolon inside the parentheses would be a syntax error in the outer statement.
    while (sql.endsWith(';'))
        sql.chop(1);
    // The line breaks keep a trailing line comment in the stored text from swallowing the closing
    // parenthesis.
    return "(\n" + sql + "\n)";
}

// ---- Students per disability

struct ColumnaDiscapacidad {
    // Column of RptDisc that receives the sum.
    const char* columna;
    // Value of CT_NIVEL that is counted.
    int nivel;
    // Value of CODCICLO that is counted.
    int ciclo;
    // Value of ALUMNO.SEXO that is counted.
    const char* sexo;
};

// Ties each count column to the level, cycle and sex it adds up. Mind the letters: the suffix _V
// goes with sex M, and the suffix _M with sex F. The order is free because columns are set by
// name, but the names must match kColumnasRptDisc: a column missing here stays 0, and one missing
// there makes the UPDATE fail.
constexpr ColumnaDiscapacidad kColumnasDiscapacidad[] = {
    {"I_JM_V", 1, 1, "M"},         {"I_JM_M", 1, 1, "F"},         {"I_JI_V", 1, 2, "M"},
    {"I_JI_M", 1, 2, "F"},         {"PRIMARIA_1C_V", 6, 1, "M"},  {"PRIMARIA_1C_M", 6, 1, "F"},
    {"PRIMARIA_2C_V", 6, 2, "M"},  {"PRIMARIA_2C_M", 6, 2, "F"},  {"SECUND_1C_V", 65, 1, "M"},
    {"SECUND_1C_M", 65, 1, "F"},   {"SECUND_2C_V", 65, 2, "M"},   {"SECUND_2C_M", 65, 2, "F"},
};

// Column order of RptDisc.
const QStringList kColumnasRptDisc{"I_JM_V",        "I_JM_M",        "I_JI_V",        "I_JI_M",
                                   "PRIMARIA_1C_M", "PRIMARIA_1C_V", "PRIMARIA_2C_M", "PRIMARIA_2C_V",
                                   "SECUND_1C_M",   "SECUND_1C_V",   "SECUND_2C_M",   "SECUND_2C_V"};

// Works in three steps: RptDisc gets a row per disability with zeros, RptDisc_Nivel gets the
// grouped counts, and one UPDATE carries them across. Both tables use the same joins and
// conditions, so they describe the same inscriptions.
void llenarTablasDiscapacidad(const QString& clave, short anio)
{
    borrarTablasDiscapacidad();

    // The fields and the SELECT list must stay in step: two for the disability, then one field and
    // one literal 0 for each name in kColumnasRptDisc.
    QList<db::FieldDef> campos{largo("CODDISC"), texto("NOMDISC", 255)};
    QStringList ceros;
    for (const QString& columna : kColumnasRptDisc) {
        campos << largo(columna);
        ceros << "0";
    }
    // The inner join to the disability list leaves out codes it does not hold; RptDisc_Nivel, made
    // without that join, still counts them.
    crearTablaTrabajo("RptDisc", campos,
                      "SELECT ALUMNO_ESPECIAL.CODDISC, ee_DISCAPACIDAD_PREDOM.NOMDISC, " + ceros.join(", ") +
                          kInscripcionesEspecial +
                          " INNER JOIN ee_DISCAPACIDAD_PREDOM"
                          " ON ee_DISCAPACIDAD_PREDOM.CODDISC = ALUMNO_ESPECIAL.CODDISC" +
                          kCondicionArea1 +
                          " GROUP BY ALUMNO_ESPECIAL.CODDISC, ee_DISCAPACIDAD_PREDOM.NOMDISC"
                          " ORDER BY ALUMNO_ESPECIAL.CODDISC",
                      {clave, anio});

    // Cant counts inscriptions, so a student with two open ones in sections of the same level and
    // cycle adds 2. count skips nulls, so a group without a sex gets 0.
    crearTablaTrabajo("RptDisc_Nivel",
                      {largo("CT_MODAL"), largo("CODDISC"), largo("CT_NIVEL"), largo("CODCICLO"), texto("SEXO", 1),
                       largo("Cant")},
                      "SELECT SECCIONES.CT_MODAL, ALUMNO_ESPECIAL.CODDISC, SECCIONES.CT_NIVEL, SECCIONES.CODCICLO,"
                      " ALUMNO.SEXO, count(ALUMNO.SEXO)" +
                          kInscripcionesEspecial + kCondicionArea1 +
                          " GROUP BY SECCIONES.CT_MODAL, ALUMNO_ESPECIAL.CODDISC, SECCIONES.CT_NIVEL,"
                          " SECCIONES.CODCICLO, ALUMNO.SEXO",
                      {clave, anio});

    // Counts of other levels and cycles are not carried into RptDisc.
    QStringList asignaciones;
    // I_JI_V, for instance, becomes the sum of Cant at level 1, cycle 2 and sex M for the row's
    // disability. A sum over no rows is null, which coalesce turns into 0. The text is filled from
    // the constant table alone; the school and year were already applied when RptDisc_Nivel was
    // made.
    for (const ColumnaDiscapacidad& c : kColumnasDiscapacidad)
        asignaciones << QString("%1 = coalesce((SELECT sum(n.Cant) FROM RptDisc_Nivel AS n"
                                " WHERE n.CODDISC = RptDisc.CODDISC AND n.CT_NIVEL = %2 AND n.CODCICLO = %3"
                                " AND n.SEXO = '%4'), 0)")
                            .arg(c.columna)
                            .arg(c.nivel)
                            .arg(c.ciclo)
                            .arg(c.sexo);
    baseDatos().execute("UPDATE RptDisc SET " + asignaciones.join(", "));
}

// One list serves both the rebuild and the drop, so the two cannot act on different tables.
const QStringList kTablasDiscapacidad{"RptDisc", "RptDisc_Nivel"};

// ---- Inscriptions per area

constexpr qint32 kAreas[] = {1, 2, 4, 5};

// Area 4 gives Rpt_TArea4. The same name is used to create the table and to join it.
QString tablaArea(qint32 area)
{
    return "Rpt_TArea" + QString::number(area);
}

// Must name the table of each area in kAreas as well as the two summary tables; an area added
// there needs its table added here, or the rebuild would not drop it first.
const QStringList kTablasArea{"Rpt_TArea1", "Rpt_TArea2", "Rpt_TArea4", "Rpt_TArea5", "Rpt_ConInscripcion",
                              "Rpt_InsXArea"};

// Rpt_InsXArea is made last because it reads the four area tables and Rpt_ConInscripcion.
void llenarTablasArea(const QString& clave, short anio)
{
    borrarTablasArea();
    for (qint32 area : kAreas)
        crearTablaArea(clave, anio, area);

    // Every student with an inscription of the year in a live section, with the name of his
    // predominant disability (empty when he has none).
    crearTablaTrabajo("Rpt_ConInscripcion",
                      {{"ANIO_LECTIVO", "SHORT"}, texto("CLAVE", 10), texto("APELLIDOS", 50), texto("NOMBRES", 50),
                       texto("TIPO_DOC", 30), texto("NRO_DOC", 50), texto("NOMDISC", 255)},
                      "SELECT SECCIONES.ANIO_LECTIVO, SECCIONES.CLAVE, ALUMNO.APELLIDOS, ALUMNO.NOMBRES,"
                      " ALUMNO.TIPO_DOC, ALUMNO.NRO_DOC, ee_DISCAPACIDAD_PREDOM.NOMDISC"
                      " FROM ALUMNO"
                      " INNER JOIN INSCRIPCIONES ON INSCRIPCIONES.TIPO_DOC = ALUMNO.TIPO_DOC"
                      " AND INSCRIPCIONES.NRO_DOC = ALUMNO.NRO_DOC"
                      " INNER JOIN SECCIONES ON SECCIONES.ID_SECCION = INSCRIPCIONES.ID_SECCION"
                      " AND SECCIONES.CLAVE = INSCRIPCIONES.CLAVE AND SECCIONES.ANIO_LECTIVO = INSCRIPCIONES.ANIO_LECTIVO"
                      " LEFT JOIN ALUMNO_ESPECIAL ON ALUMNO_ESPECIAL.TIPO_DOC = ALUMNO.TIPO_DOC"
                      " AND ALUMNO_ESPECIAL.NRO_DOC = ALUMNO.NRO_DOC"
                      " LEFT JOIN ee_DISCAPACIDAD_PREDOM ON ee_DISCAPACIDAD_PREDOM.CODDISC = ALUMNO_ESPECIAL.CODDISC"
                      " WHERE SECCIONES.ANIO_LECTIVO = ? AND SECCIONES.CLAVE = ? AND SECCIONES.FECHA_BAJA IS NULL"
                      " GROUP BY SECCIONES.ANIO_LECTIVO, SECCIONES.CLAVE, ALUMNO.APELLIDOS, ALUMNO.NOMBRES,"
                      " ALUMNO.TIPO_DOC, ALUMNO.NRO_DOC, ee_DISCAPACIDAD_PREDOM.NOMDISC",
                      {anio, clave});

    // An undocumented student's generated number is printed empty.
    QList<db::FieldDef> campos{texto("APELLIDOS", 50), texto("NOMBRES", 50), texto("TIPO_DOC", 30),
                               texto("NRO_DOC", 50), texto("NOMDISC", 255)};
    // The fields, the counts and the joins grow together in the loop, so they keep the same area
    // order. Area 2 adds the field Area2, the count A2.Cnt and a join to Rpt_TArea2 under the
    // alias A2.
    QStringList cuentas;
    QString uniones;
    for (qint32 area : kAreas) {
        const QString tabla = tablaArea(area);
        const QString alias = "A" + QString::number(area);
        campos << largo("Area" + QString::number(area));
        cuentas << alias + ".Cnt";
        // The left join keeps a student who has no open inscription in the area, with an empty
        // count. Each area table has one row per student, school and year, so four joins do not
        // multiply the rows.
        uniones += " LEFT JOIN " + tabla + " AS " + alias + " ON " + alias + ".NRO_DOC = C.NRO_DOC AND " + alias +
                   ".TIPO_DOC = C.TIPO_DOC AND " + alias + ".ANIO_LECTIVO = C.ANIO_LECTIVO AND " + alias +
                   ".CLAVE = C.CLAVE";
    }
    // The number is blanked only in the output list; the joins still use the real one, so
    // undocumented students are not mixed up with each other.
    crearTablaTrabajo("Rpt_InsXArea", campos,
                      "SELECT C.APELLIDOS, C.NOMBRES, C.TIPO_DOC,"
                      " iif(C.TIPO_DOC = 'INDOCUMENTADO', '', C.NRO_DOC), C.NOMDISC, " +
                          cuentas.join(", ") + " FROM Rpt_ConInscripcion AS C" + uniones,
                      {});
}

// ---- Matrices L3 to L7

// A count column of a matrix, without its sex suffix, and the grouping rows it adds up.
struct ColumnaMatriz {
    // generarMatriz adds _V and _M, so JI stands for the columns JI_V and JI_M.
    const char* nombre;
    // SQL condition on the grouping table, which must be called by the alias a that generarMatriz
    // gives it.
    const char* filas;
};

// Levels 2 and 6 share the primary columns: a group at level 2 and cycle 1 is added to
// ED_PRIMARIA_1C. The JI column ignores the cycle.
constexpr ColumnaMatriz kColumnasL3[] = {
    {"JI", "a.ct_nivel = 1"},
    {"ED_PRIMARIA_1C", "a.ct_nivel IN (2, 6) AND a.codciclo = 1"},
    {"ED_PRIMARIA_2C", "a.ct_nivel IN (2, 6) AND a.codciclo = 2"},
    {"ED_SECUNDARIA_1C", "a.ct_nivel = 65 AND a.codciclo = 1"},
    {"ED_SECUNDARIA_2C", "a.ct_nivel = 65 AND a.codciclo = 2"},
};
// Only the level is tested here, so the groups of different cycles are added together.
constexpr ColumnaMatriz kColumnasL5[] = {{"OM", "a.ct_nivel = 50"}, {"PT", "a.ct_nivel = 22"}};
// Split by cycle alone, whatever the level. These names start with a digit, which is why
// generarMatriz quotes its column names.
constexpr ColumnaMatriz kColumnasL6[] = {
    {"1C", "a.codciclo = 1"}, {"2C", "a.codciclo = 2"}, {"3C", "a.codciclo = 3"}, {"SC", "a.codciclo = 0"}};
// Wider than L3: level 62 joins the primary columns and levels 7 and 61 the secondary ones.
// Secondary groups with cycle 0 are added to the first cycle, while primary groups with cycle 0
// reach no column.
constexpr ColumnaMatriz kColumnasL7[] = {
    {"JI", "a.ct_nivel = 1"},
    {"ED_PRIMARIA_1C", "a.ct_nivel IN (2, 6, 62) AND a.codciclo = 1"},
    {"ED_PRIMARIA_2C", "a.ct_nivel IN (2, 6, 62) AND a.codciclo = 2"},
    {"ED_SECUND_1C", "a.ct_nivel IN (7, 65, 61) AND a.codciclo IN (0, 1)"},
    {"ED_SECUND_2C", "a.ct_nivel IN (7, 65, 61) AND a.codciclo = 2"},
    {"OTRA_OFER", "a.ct_nivel = 51"},
    {"PUESTO_TRAB", "a.ct_nivel = 52"},
};

// All that differs between matrices L3 to L7, so that generarMatriz can build each of them with
// the same steps.
struct Matriz {
    // Table the report reads; its rows exist before the counts are written.
    const char* tabla;
    // Table of grouped counts that the matrix columns are summed from.
    const char* agrupacion;
    // Stored query run on the emptied matrix, without parameters.
    const char* consultaMatriz;
    // Stored query run on the emptied grouping table, with the school and the year.
    const char* consultaAgrupacion;
    int atencion;  // pAtencion of the grouping query; 0: it has none
    // How a grouping row names its matrix row.
    const char* fila;
    // A view, not a copy: the array must outlive the Matriz, which the constexpr arrays above do.
    std::span<const ColumnaMatriz> columnas;
};

// A student without a condition counts in the condition-0 row.
const char* const kFilaCondicion = "a.coddisc = L3MATRIZ.CODDISC AND coalesce(a.CODCOND, 0) = L3MATRIZ.CODCOND";

// L3 and L4 use the same tables, grouping query and columns; they differ in the matrix query and
// in the attention code, 4 or 5.
const Matriz kL3{"L3MATRIZ", "L3AGRUPAR", "Rpt_Generarmatriz_L3", "Rpt_Agrupar", 4, kFilaCondicion, kColumnasL3};
const Matriz kL4{"L3MATRIZ", "L3AGRUPAR", "Rpt_Generarmatriz_L4", "Rpt_Agrupar", 5, kFilaCondicion, kColumnasL3};
// From L5 on a row is found by disability alone, and the atencion of 0 means no pAtencion is sent.
const Matriz kL5{"L5MATRIZ", "L5AGRUPAR", "Rpt_Generarmatriz_L5", "Rpt_Agrupar_l5", 0, "a.coddisc = L5MATRIZ.CODDISC",
                 kColumnasL5};
const Matriz kL6{"L6MATRIZ", "L6AGRUPAR", "Rpt_Generarmatriz_L6", "Rpt_Agrupar_l6", 0, "a.coddisc = L6MATRIZ.CODDISC",
                 kColumnasL6};
const Matriz kL7{"L7MATRIZ", "L7AGRUPAR", "Rpt_Generarmatriz_L7", "Rpt_Agrupar_l7", 0, "a.coddisc = L7MATRIZ.CODDISC",
                 kColumnasL7};

// The keys are the parameter names the stored grouping queries use; L8 binds the same pair.
QVariantMap parametrosAgrupacion(const QString& clave, short anio)
{
    return {{"panio", qint32(anio)}, {"pClave", clave}};
}

// The matrix and its grouping table are permanent: both are emptied and refilled. A count
// stays empty where no student is counted; grouping rows that name no column of the
// matrix are not counted.
void generarMatriz(const Matriz& m, const QString& clave, short anio)
{
    const QString tabla = m.tabla;
    const QString agrupacion = m.agrupacion;
    // The rows must exist before the final UPDATE, which fills counts but adds no rows. Both
    // tables are named so that a failure in any step covers the pair.
    reconstruir({tabla, agrupacion}, [&] {
        baseDatos().execute("DELETE FROM " + tabla);
        baseDatos().runQueryDef(m.consultaMatriz);
        baseDatos().execute("DELETE FROM " + agrupacion);
        QVariantMap parametros = parametrosAgrupacion(clave, anio);
        // Sent only to the query that takes it: Rpt_Agrupar gets 4 for L3 and 5 for L4.
        if (m.atencion != 0)
            parametros.insert("pAtencion", short(m.atencion));
        baseDatos().runQueryDef(m.consultaAgrupacion, parametros);

        // Each column gives two assignments, so the five entries of L3 make ten. JI_V on L3MATRIZ
        // is the sum of cant in L3AGRUPAR for the row's disability and condition, with ct_nivel 1
        // and Sexo M.
        QStringList asignaciones;
        for (const ColumnaMatriz& c : m.columnas)
            for (const auto& [sufijo, sexo] : {std::pair{"_V", "M"}, std::pair{"_M", "F"}})
                asignaciones << db::quoteIdentifier(QString(c.nombre) + sufijo) + " = (SELECT sum(a.cant) FROM " +
                                    agrupacion + " AS a WHERE " + m.fila + " AND " + c.filas + " AND a.Sexo = '" +
                                    sexo + "')";
        // There is no WHERE, so each matrix row is written, including those that end with no
        // count.
        baseDatos().execute("UPDATE " + tabla + " SET " + asignaciones.join(", "));
    });
}

}  // namespace

void generarReporteDiscapacidad(const QString& clave, short anio)
{
    reconstruir(kTablasDiscapacidad, [&] { llenarTablasDiscapacidad(clave, anio); });
}

void borrarTablasDiscapacidad()
{
    borrarTablasTrabajo(kTablasDiscapacidad);
}

void generarReporteConInscripcion(const QString& clave, short anio)
{
    reconstruir(kTablasArea, [&] { llenarTablasArea(clave, anio); });
}

void borrarTablasArea()
{
    borrarTablasTrabajo(kTablasArea);
}

// Area 2 fills Rpt_TArea2 from sections whose CT_MODAL is 2. The grouping leaves one row per
// student, which Rpt_InsXArea needs so that its joins do not repeat him, and Cnt holds how many
// open inscriptions he has there. generarReporteConInscripcion calls it once per area within its
// own rebuild.
void crearTablaArea(const QString& clave, short anio, qint32 area)
{
    crearTablaTrabajo(tablaArea(area),
                      {texto("CLAVE", 10), {"ANIO_LECTIVO", "SHORT"}, texto("TIPO_DOC", 30), texto("NRO_DOC", 50),
                       largo("CT_MODAL"), largo("Cnt")},
                      "SELECT INSCRIPCIONES.CLAVE, INSCRIPCIONES.ANIO_LECTIVO, INSCRIPCIONES.TIPO_DOC,"
                      " INSCRIPCIONES.NRO_DOC, SECCIONES.CT_MODAL, count(INSCRIPCIONES.NRO_DOC)"
                      " FROM SECCIONES INNER JOIN INSCRIPCIONES ON SECCIONES.ID_SECCION = INSCRIPCIONES.ID_SECCION"
                      " AND SECCIONES.CLAVE = INSCRIPCIONES.CLAVE AND SECCIONES.ANIO_LECTIVO = INSCRIPCIONES.ANIO_LECTIVO"
                      " WHERE SECCIONES.CLAVE = ? AND SECCIONES.ANIO_LECTIVO = ? AND SECCIONES.FECHA_BAJA IS NULL"
                      " AND SECCIONES.CT_MODAL = ? AND INSCRIPCIONES.FECHA_BAJA IS NULL"
                      " GROUP BY INSCRIPCIONES.CLAVE, INSCRIPCIONES.ANIO_LECTIVO, INSCRIPCIONES.TIPO_DOC,"
                      " INSCRIPCIONES.NRO_DOC, SECCIONES.CT_MODAL",
                      {clave, anio, area});
}

void generarMatrizL3(const QString& clave, short anio)
{
    generarMatriz(kL3, clave, anio);
}

// Empties and refills the table generarMatrizL3 writes, so an L3 sheet has to be printed before
// this runs.
void generarMatrizL4(const QString& clave, short anio)
{
    generarMatriz(kL4, clave, anio);
}

void generarMatrizL5(const QString& clave, short anio)
{
    generarMatriz(kL5, clave, anio);
}

void generarMatrizL6(const QString& clave, short anio)
{
    generarMatriz(kL6, clave, anio);
}

void generarMatrizL7(const QString& clave, short anio)
{
    generarMatriz(kL7, clave, anio);
}

// Does not use generarMatriz: there is one count column, Cant, and the grouped counts are read
// straight from stored SELECTs without a grouping table. Two updates fill the two halves of the
// matrix, told apart by SEGUN.
void generarMatrizL8(const QString& clave, short anio)
{
    reconstruir({"L8MATRIZ"}, [&] {
        baseDatos().execute("DELETE FROM L8MATRIZ");
        // The updates below only change rows that exist, so both stored queries must run first.
        baseDatos().runQueryDef("Rpt_Generarmatriz_L8");
        baseDatos().runQueryDef("Rpt_Anexarmatriz_L8");
        // Level-2 rows are not added to level 6: each level has its own row, or none.
        const db::Params parametros(parametrosAgrupacion(clave, anio));
        // The stored text is pasted with its parameters still in it, so they are bound on the
        // outer UPDATE. A matrix row without a matching group keeps the Cant it already had.
        baseDatos().execute("UPDATE L8MATRIZ SET Cant = a.cant FROM " + textoConsulta("Rpt_Agrupar1_L8") +
                                " AS a WHERE L8MATRIZ.SEGUN = 0 AND L8MATRIZ.Nivel_Cod = a.ct_nivel"
                                " AND L8MATRIZ.Atencion_Cod = a.codaten",
                            parametros);
        // In this half Atencion_Cod is compared with a place code, not an attention type. Without
        // the SEGUN test, an equal number in the other half would receive the wrong count.
        baseDatos().execute("UPDATE L8MATRIZ SET Cant = a.cant FROM " + textoConsulta("Rpt_Agrupar2_L8") +
                                " AS a WHERE L8MATRIZ.SEGUN = 1 AND L8MATRIZ.Nivel_Cod = a.ct_nivel"
                                " AND L8MATRIZ.Atencion_Cod = a.COD_LUGAR",
                            parametros);
    });
}
