/*
 * Checks how EDADALUMNO is filled with ages, either from a source query given by the caller or
 * from the enrolments of a school. Each fill replaces the whole content of the table, and the
 * tests read it back as short strings through edades(). School ages are whole years at 30 June of
 * a school year, while the fill by reference date gives months at a date carried by each row. The
 * last tests check that a fill that fails leaves the previous rows in place and no transaction
 * open.
 */
#include "core/ValidacionesPersona.h"
#include "data/Mdb.h"
#include "data/consultasEdades.h"
#include "support/ProgramaTemporal.h"

#include <gtest/gtest.h>

namespace {

const QString kClave = "1998PP0012";

class EdadesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        programa.copiarBaseCompleta();
        programa.conectar();
        ASSERT_TRUE(estaBaseAbierta());
    }

    // The document type is fixed at DNI, so within a test the number alone tells students apart.
    void alumno(const QString& nro, const QString& nacimiento)
    {
        baseDatos().execute("INSERT INTO ALUMNO (TIPO_DOC, NRO_DOC, FECHA_NAC) VALUES ('DNI', ?, ?)", {nro, nacimiento});
    }
    // With the defaults, the withdrawal and end dates are Null. Dates travel as text, which lets a
    // test add a time of day.
    void inscripcion(int id, const QString& nro, short anio, int seccion, const QString& desde,
                     const QString& clave = kClave, const QVariant& baja = db::nullValue(),
                     const QVariant& hasta = db::nullValue())
    {
        baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE,"
                            " ID_SECCION, FECHA_DESDE, FECHA_BAJA, FECHA_HASTA) VALUES (?, 'DNI', ?, ?, ?, ?, ?, ?, ?)",
                            {id, nro, anio, clave, seccion, desde, baja, hasta});
    }
    // "NRO:EDAD:SECCION" of every row, in document then section order.
    QStringList edades(bool conAnio = false)
    {
        QStringList filas;
        for (db::Recordset r = baseDatos().openRecordset("SELECT * FROM EDADALUMNO ORDER BY NRO_DOC, IDSECCION");
             !r.eof(); r.moveNext()) {
            QString fila = QString("%1:%2:%3").arg(r.value("NRO_DOC").toString()).arg(r.value("EDAD").toInt())
                               .arg(r.value("IDSECCION").toInt());
            if (conAnio)
                fila += ":" + r.value("ANIO_LECTIVO").toString();
            filas << fila;
        }
        return filas;
    }

    ProgramaTemporal programa;
};

TEST_F(EdadesTest, EdadEscolarAl30DeJunio)
{
    // A birthday on 30 June already counts: 2003-06-30 gives 2009 - 2003 = 6, while 2003-07-01
    // falls one day short and gives 5.
    struct Caso {
        const char* nro;
        const char* nacimiento;
        int edad;  // on 30 June 2009
    } casos[] = {
        {"01", "2003-06-30", 6}, {"02", "2003-07-01", 5}, {"03", "2003-01-01", 6},
        {"04", "2003-12-31", 5}, {"05", "2002-06-30", 7}, {"06", "2009-06-30", 0},
        {"07", "2009-07-01", 0},  // born after the date: the whole part, as calcularEdadEscolar gives it
    };
    for (const Caso& c : casos)
        alumno(c.nro, c.nacimiento);
    // This row must be gone after the fill, since the expected list does not contain it.
    baseDatos().execute("INSERT INTO EDADALUMNO (NRO_DOC, EDAD) VALUES ('viejo', 99)");

    // Only the year of the date counts: on 15 March student 01 is still 5, but the expected age is
    // the 6 of 30 June. The source also ends in a semicolon and has a bound parameter, and the
    // fill must accept both.
    llenarEdadAlumno({"SELECT TIPO_DOC, NRO_DOC, FECHA_NAC, 4 AS ID_SECCION FROM ALUMNO WHERE TIPO_DOC = ?;", {"DNI"}},
                     QDate(2009, 3, 15));
    // The cases are already in ascending document number, the order in which edades() returns
    // them.
    QStringList esperado;
    for (const Caso& c : casos) {
        esperado << QString("%1:%2:4").arg(c.nro).arg(c.edad);
        // The table agrees with the age rule the student checks use.
        EXPECT_EQ(calcularEdadEscolar(QDate::fromString(c.nacimiento, Qt::ISODate), 2009), c.edad) << c.nro;
    }
    EXPECT_EQ(edades(), esperado);
    db::Recordset r = baseDatos().openRecordset("SELECT * FROM EDADALUMNO WHERE NRO_DOC = '01'");
    EXPECT_EQ(r.value("TIPO_DOC").toString(), "DNI");
    EXPECT_EQ(r.value("FECHA_NAC").toDate(), QDate(2003, 6, 30));

    // The same students a year on.
    llenarEdadAlumno({"SELECT TIPO_DOC, NRO_DOC, FECHA_NAC, 4 AS ID_SECCION FROM ALUMNO WHERE NRO_DOC IN ('01', '02')",
                      {}},
                     QDate(2010, 12, 31));
    // Student 02 turns 7 on 1 July 2010 and so stays at 6, although the date passed is 31
    // December. The other five students of the first fill are gone.
    EXPECT_EQ(edades(), (QStringList{"01:7:4", "02:6:4"}));
}

TEST_F(EdadesTest, EdadEnMesesALaFechaDeCadaFila)
{
    alumno("01", "2000-05-10");
    baseDatos().execute("INSERT INTO FICHA_SALUD_ALUM (TIPO_DOC, NRO_DOC, DATO, FECHA) VALUES"
                        " ('DNI', '01', 1, '2008-05-09'), ('DNI', '01', 2, '2008-05-10'), ('DNI', '01', 3, '2008-12-31 10:30:00')");
    // The source names its own date as FECHA_REFERENCIA. DATO stands in for the section only to
    // tell the three rows apart in the result.
    llenarEdadAlumnoReferencia({"SELECT A.TIPO_DOC, A.NRO_DOC, A.FECHA_NAC, F.FECHA AS FECHA_REFERENCIA,"
                                " F.DATO AS ID_SECCION FROM ALUMNO A INNER JOIN FICHA_SALUD_ALUM F"
                                " ON A.TIPO_DOC = F.TIPO_DOC AND A.NRO_DOC = F.NRO_DOC",
                                {}});
    // The months are completed years times twelve. The day before the eighth birthday gives 7 * 12
    // = 84 and not 95, and 31 December 2008 still gives 8 * 12 = 96.
    EXPECT_EQ(edades(), (QStringList{"01:84:1", "01:96:2", "01:96:3"}));
}

TEST_F(EdadesTest, UnaFilaPorAlumnoYSeccionDelAnio)
{
    alumno("01", "2003-06-30");  // two sections of the year
    alumno("02", "2003-07-01");  // twice in the same section
    alumno("03", "2001-01-01");  // other year only
    alumno("04", "2001-01-01");  // other school only
    inscripcion(1, "01", 2009, 10, "2009-03-01");
    inscripcion(2, "01", 2009, 11, "2009-06-01", kClave, db::nullValue(), "2009-05-31");
    inscripcion(3, "02", 2009, 10, "2009-03-01", kClave, db::nullValue(), "2009-04-01");
    inscripcion(4, "02", 2009, 10, "2009-05-01");
    inscripcion(5, "03", 2008, 10, "2008-03-01");
    inscripcion(6, "04", 2009, 10, "2009-03-01", "1998PP0013");
    // On 1 August student 02 is already 6, but the age is taken at 30 June and is 5. An end date
    // does not exclude an enrolment: the one in section 11 ends on 31 May and still gives a row.
    calcularEdadesAlumnos(kClave, QDate(2009, 8, 1), 2009);
    EXPECT_EQ(edades(), (QStringList{"01:6:10", "01:6:11", "02:5:10"}));
}

TEST_F(EdadesTest, NuevasInscripcionesDelPeriodo)
{
    for (const char* nro : {"01", "02", "03", "04", "05", "06"})
        alumno(nro, "2003-06-30");
    inscripcion(1, "01", 2009, 10, "2009-03-01");                                       // first day
    inscripcion(2, "02", 2009, 10, "2009-03-31 10:00:00");                              // last day
    inscripcion(3, "03", 2009, 10, "2009-04-01");                                       // day after
    inscripcion(4, "04", 2009, 10, "2009-03-10", kClave, "2009-03-20");                 // withdrawn
    inscripcion(5, "05", 2009, 10, "2009-03-10", "1998PP0013");                         // other school
    inscripcion(6, "06", 2010, 12, "2009-03-15");                                       // next school year
    // Both ends of the period are included, whatever the time of day. Comparing with 31 March at
    // midnight would lose student 02, who enrolled at 10:00 that day.
    llenarEdadNuevasInscripciones(kClave, QDate(2009, 3, 1), QDate(2009, 3, 31));
    // The age follows the school year of the enrolment and not the period. Student 06 enrols in
    // March 2009 for 2010 and is therefore 7, where the same birth date gives 6 for 2009.
    EXPECT_EQ(edades(true), (QStringList{"01:6:10:2009", "02:6:10:2009", "06:7:12:2010"}));
}

TEST_F(EdadesTest, CadaLlenadoVaciaLaTablaYFallaSinPerderLoAnterior)
{
    alumno("01", "2003-06-30");
    inscripcion(1, "01", 2009, 10, "2009-03-01");
    calcularEdadesAlumnos(kClave, QDate(2009, 8, 1), 2009);
    ASSERT_EQ(edades(), QStringList{"01:6:10"});

    // A source without rows still empties the table.
    calcularEdadesAlumnos(kClave, QDate(2009, 8, 1), 2020);
    EXPECT_TRUE(edades().isEmpty());
    calcularEdadesAlumnos(kClave, QDate(2009, 8, 1), 2009);
    llenarEdadNuevasInscripciones(kClave, QDate(2020, 1, 1), QDate(2020, 12, 31));
    EXPECT_TRUE(edades().isEmpty());

    // A fill that fails keeps what the last one left.
    calcularEdadesAlumnos(kClave, QDate(2009, 8, 1), 2009);
    // The trigger stops the fill at its insert. The old row can survive that only if emptying and
    // filling the table succeed or fail as one.
    baseDatos().execute("CREATE TEMP TRIGGER falla BEFORE INSERT ON EDADALUMNO"
                        " BEGIN SELECT RAISE(ABORT, 'falla inyectada'); END");
    EXPECT_THROW(llenarEdadNuevasInscripciones(kClave, QDate(2009, 1, 1), QDate(2009, 12, 31)), db::DbError);
    EXPECT_THROW(llenarEdadAlumno({"SELECT TIPO_DOC, NRO_DOC, FECHA_NAC, 1 AS ID_SECCION FROM ALUMNO", {}},
                                  QDate(2009, 1, 1)),
                 db::DbError);
    // A depth above zero would leave later writes inside a transaction that nobody ends.
    EXPECT_EQ(baseDatos().transactionDepth(), 0);
    EXPECT_EQ(edades(), QStringList{"01:6:10"});

    // A malformed source reaches the caller the same way.
    baseDatos().execute("DROP TRIGGER falla");
    // With the trigger gone, the unknown column is the only cause left for the error.
    EXPECT_THROW(llenarEdadAlumno({"SELECT NO_HAY FROM ALUMNO", {}}, QDate(2009, 1, 1)), db::DbError);
    EXPECT_EQ(edades(), QStringList{"01:6:10"});
}

TEST_F(EdadesTest, UnValorQueNoCabeEnSuColumnaRechazaElLlenado)
{
    alumno("01", "2003-06-30");
    inscripcion(1, "01", 2009, 10, "2009-03-01");
    calcularEdadesAlumnos(kClave, QDate(2009, 8, 1), 2009);
    ASSERT_EQ(edades(), QStringList{"01:6:10"});

    // A type of document of 31 letters (the column holds 30) and a section beyond a long integer.
    for (const QString& origen : {"SELECT '" + QString(31, 'X') + "' AS TIPO_DOC, NRO_DOC, FECHA_NAC, 1 AS ID_SECCION",
                                  QStringLiteral("SELECT TIPO_DOC, NRO_DOC, FECHA_NAC, 3000000000 AS ID_SECCION")}) {
        // A signed 32-bit integer ends at 2147483647. SQLite does not by itself hold a column to
        // that range or to a declared text length, so these limits need an explicit check
        // somewhere on the way to the table.
        EXPECT_THROW(llenarEdadAlumno({origen + " FROM ALUMNO", {}}, QDate(2009, 1, 1)), db::DbError) << qPrintable(origen);
        EXPECT_EQ(baseDatos().transactionDepth(), 0);
        EXPECT_EQ(edades(), QStringList{"01:6:10"});
    }
}

}  // namespace
