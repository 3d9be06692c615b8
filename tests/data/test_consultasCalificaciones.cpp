/*
 * Checks the query for a section's areas, the writing of marks and the reading of absences against
 * a complete copy of the database. Each test seeds the rows it needs with plain SQL, calls the
 * functions under test, and compares what comes back. Those functions take no connection argument,
 * so the fixture has to connect before a test body runs.
 */
#include "data/Mdb.h"
#include "data/consultasCalificaciones.h"
#include "support/ProgramaTemporal.h"

#include <gtest/gtest.h>

namespace {

const QString kClave = "1998PP0012";

class CalificacionesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        programa.copiarBaseCompleta();
        programa.conectar();
        // A failed assertion in SetUp makes GoogleTest skip the test body, so no query runs
        // without an open base.
        ASSERT_TRUE(estaBaseAbierta());
    }
    ProgramaTemporal programa;
};

TEST_F(CalificacionesTest, AreasDeLaSeccionSegunSuNivelTipoYAnio)
{
    // Section 5 of 2009 is level 2, type 1, year of study 3; the same id in 2008 is another year.
    baseDatos().execute("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE, CT_TIPO_ED, CT_NIVEL, CT_ANO_ES)"
                        " VALUES (5, 2009, '1998PP0012', 1, 2, 3), (5, 2008, '1998PP0012', 1, 2, 4);"
                        "DELETE FROM AREAS; DELETE FROM AREAS_NIVEL;"
                        "INSERT INTO AREAS VALUES (1, 'LENGUA'), (2, 'MATEMATICA'), (3, 'MUSICA');"
                        "INSERT INTO AREAS_NIVEL (CT_TIPO_ED, CT_NIVEL, CT_ANO_ES, ID_AREA)"
                        " VALUES (1, 2, 3, 1), (1, 2, 3, 2), (1, 2, 4, 3), (2, 2, 3, 3)");
    // Section 5 of 2009 leads to areas 1 and 2. MUSICA is linked under year of study 4 and under
    // type 2, so ignoring either column would bring it in.
    const ConsultaSql consulta = sqlAreasSeccion(kClave, 5, 2009);
    QStringList areas;
    for (db::Recordset r = baseDatos().openRecordset(consulta.sql, consulta.params); !r.eof(); r.moveNext())
        areas << r.value("DESCRIPCION").toString() + "/" + r.value("ID_AREA").toString();
    // Sorting keeps the comparison independent of the order in which the query returns its rows.
    areas.sort();
    EXPECT_EQ(areas, (QStringList{"LENGUA/1", "MATEMATICA/2"}));

    try {
        // The section is looked up while the SQL is being built, so the error comes before any
        // recordset is opened.
        sqlAreasSeccion(kClave, 6, 2009);
        FAIL() << "a missing section must raise";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.number(), db::err::NoCurrentRecord);
    }
    EXPECT_THROW(sqlAreasSeccion("1998PP0013", 5, 2009), db::DbError);
}

TEST_F(CalificacionesTest, AltaYModificacionDeUnaNota)
{
    EXPECT_FALSE(existeCalificacion(10, 1, 1));
    agregarCalificacion(10, 1, 1, "7", "Bien, 'con esfuerzo'");
    agregarCalificacion(10, 1, 2, "5", "");
    agregarCalificacion(10, 2, 1, "9", "");
    EXPECT_TRUE(existeCalificacion(10, 1, 1));
    EXPECT_FALSE(existeCalificacion(10, 1, 3));
    EXPECT_FALSE(existeCalificacion(11, 1, 1));

    // The other two rows share the area or the moment with this one and must keep 5 and 9.
    modificarCalificacion(10, 1, 1, "8", "D'ANGELO");
    db::Recordset r = baseDatos().openRecordset(
        "SELECT ID_AREA, ID_MOMENTO, NOTA, OBSERVACION FROM CALIFICACIONES ORDER BY ID_AREA, ID_MOMENTO");
    QStringList filas;
    for (; !r.eof(); r.moveNext())
        filas << QString("%1-%2:%3:%4").arg(r.value(0).toInt()).arg(r.value(1).toInt()).arg(r.value(2).toString(),
                                                                                          r.value(3).toString());
    EXPECT_EQ(filas, (QStringList{"1-1:8:D'ANGELO", "1-2:5:", "2-1:9:"}));
}

TEST_F(CalificacionesTest, InasistenciasDeUnMomento)
{
    baseDatos().execute("INSERT INTO INASISTENCIAS VALUES (10, 1, 3.5), (10, 2, NULL), (11, 1, 7)");
    struct Caso {
        int inscripcion;
        int momento;
        double inasistencias;
    } casos[] = {{10, 1, 3.5}, {11, 1, 7}, {10, 2, 0}, {10, 3, 0}, {12, 1, 0}};
    // A stored Null (10/2) and a missing row (10/3, 12/1) both read as 0.
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(retornarInasistencias(c.inscripcion, c.momento), c.inasistencias)
            << c.inscripcion << "/" << c.momento;
}

}  // namespace
