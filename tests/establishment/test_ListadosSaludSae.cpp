/*
 * Runs the student listings that a school object hands out as SQL and checks the rows they leave
 * in a report table. The fixture seeds sections, students, health data and food services, then
 * makes an EGB school the current one. Each check asks that current school for a query, lets
 * construir execute it, and compares the rows read back as text. The database and the current
 * school are shared state, so what one step inserts stays visible to the later steps of the same
 * test.
 */
#include "EscuelasDePrueba.h"

#include "data/Mdb.h"
#include "data/mod_Variables.h"
#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

namespace {

using C = ClaseEstablecimiento;

// Runs a listing's text into REPORTE_DATOS_ALUMNOS and answers its rows as "a|b|c" of the
// columns asked, in insertion order.
QStringList construir(const ConsultaSql& consulta, const QString& columnas)
{
    // The listing creates the table itself, so the one left by an earlier call in the same test
    // has to go first.
    baseDatos().execute("DROP TABLE IF EXISTS REPORTE_DATOS_ALUMNOS");
    baseDatos().execute(consulta.sql, consulta.params);
    QStringList filas;
    // The expected lists are compared in order, and SQL promises none without ORDER BY; rowid
    // supplies the insertion order.
    for (db::Recordset r = baseDatos().openRecordset("SELECT " + columnas + " FROM REPORTE_DATOS_ALUMNOS ORDER BY rowid");
         !r.eof(); r.moveNext()) {
        QStringList campos;
        for (int i = 0; i < r.fieldCount(); ++i)
            campos << db::toText(r.value(i));
        filas << campos.join('|');
    }
    return filas;
}

// Two EGB sections of 2024 with a student each, one of 2023 and another school's; the first
// student has two health items and two food services, the second none.
class ListadosSaludSae : public ConEscuelas {
protected:
    void SetUp() override
    {
        ConEscuelas::SetUp();
        egb = claveDe(C::EGB);
        agregarSeccion({1, egb});
        agregarSeccion({2, egb, 2024, 1, 6, 2, "B"});
        // Sections 3 and 4 are there to be filtered out: VIEJO fails on the year and AJENO on the
        // school key, so neither name may show up in a listing.
        agregarSeccion({3, egb, 2023});
        agregarSeccion({4, claveDe(C::BS), 2024, 1, 61});
        agregarInscripto(1, egb, 1, "101", "F", "D'ANGELO");
        agregarInscripto(2, egb, 2, "102", "M", "PEÑA");
        agregarInscripto(3, egb, 3, "103", "M", "VIEJO");
        agregarInscripto(4, claveDe(C::BS), 4, "104", "M", "AJENO");
        // Health data hangs on the document type and number, whereas food services below hang on
        // the enrolment id.
        baseDatos().execute("INSERT INTO SALUD_ALUM (TIPO_DOC, NRO_DOC, OBRA_SOCIAL) VALUES ('DNI', '101', 'IOMA')");
        baseDatos().execute("INSERT INTO FICHA_SALUD_ALUM (TIPO_DOC, NRO_DOC, DATO, VALOR) VALUES "
                            "('DNI', '101', 1, '0'), ('DNI', '101', 3, '1')");
        // The entry for enrolment 4 belongs to the other school's student, so the food listing
        // must filter by school as well as join.
        baseDatos().execute("INSERT INTO ALUMNO_SAE (CODIGO, IDINSCRIPCION) VALUES (1, 1), (2, 1), (1, 4)");
        auto e = crearEstablecimiento(C::EGB);
        // The key is set before the handover because std::move leaves e empty.
        e->Clave(egb);
        asignarEstablecimientoActual(std::move(e));
    }
    QString egb;
};

}  // namespace

TEST_F(ListadosSaludSae, HealthGivesARowPerItemOrOneEmptyRowForTheSchoolAndYear)
{
    const QString columnas = "ESTABLECIMIENTO, APELLIDOS, OBRA_SOCIAL, IDDATO, VALOR, NIVEL, ANIO_EST, TURNO";
    // An item whose value is 0 still gets its row; only a student with no items yields blanks,
    // here three empty fields between PEÑA and the level.
    EXPECT_EQ(construir(establecimientoActual().alumnoSalud(), columnas),
              (QStringList{"ESCUELA EGB|D'ANGELO|IOMA|1|0|E.G.B. / EDUCACIÓN PRIMARIA|1º AÑO|MAÑANA",
                           "ESCUELA EGB|D'ANGELO|IOMA|3|1|E.G.B. / EDUCACIÓN PRIMARIA|1º AÑO|MAÑANA",
                           "ESCUELA EGB|PEÑA||||E.G.B. / EDUCACIÓN PRIMARIA|2º AÑO|MAÑANA"}));
    EXPECT_EQ(construir(establecimientoActual().alumnoSalud(2), "APELLIDOS"), QStringList{"PEÑA"});
}

TEST_F(ListadosSaludSae, FoodServiceListsOnlyStudentsWithAnEntry)
{
    EXPECT_EQ(construir(establecimientoActual().alumnoSae(), "APELLIDOS, SAE, CT_SECCION"),
              (QStringList{"D'ANGELO|COMEDOR SIMPLE|A", "D'ANGELO|COPA DE LECHE SIMPLE|A"}));
    // Section 2 holds only PEÑA, who has no food service, so the result is empty where the health
    // listing gave one row.
    EXPECT_TRUE(construir(establecimientoActual().alumnoSae(2), "APELLIDOS").isEmpty());
}

// The one-student sheets append their own conditions to the text.
TEST_F(ListadosSaludSae, TheTextsEndWithTheirConditions)
{
    for (ConsultaSql consulta : {establecimientoActual().alumnoSalud(), establecimientoActual().alumnoSae()}) {
        // This only parses if the text ends inside its WHERE clause, with no ORDER BY or GROUP BY
        // after it.
        consulta.sql += " AND ALUMNO.TIPO_DOC = ? AND ALUMNO.NRO_DOC = ?";
        // Positional values bind in the order of the question marks, so these two go after the
        // ones already in the list.
        consulta.params.positional << "DNI" << "102";
        const QStringList filas = construir(consulta, "APELLIDOS");
        // One check serves both listings: document 102 is PEÑA, who has a row in the health
        // listing and none in the food one.
        EXPECT_TRUE(filas.isEmpty() || filas == QStringList{"PEÑA"}) << filas.join(',').toStdString();
    }
}

// In the aesthetic-education and CEC branches a section of a cycle takes its cycle's year.
TEST_F(ListadosSaludSae, ACycleSectionTakesTheYearOfItsCycleInTheCycleBranches)
{
    // Inicial is the contrast case: its section carries the same cycle, yet the year text must
    // stay empty.
    for (C clase : {C::AE, C::CEC, C::Inicial}) {
        const QString clave = claveDe(clase);
        baseDatos().execute("DELETE FROM INSCRIPCIONES");
        baseDatos().execute("DELETE FROM SECCIONES");
        SeccionDePrueba ciclo{10, clave, 2024, 4, 36, 99};
        ciclo.ciclo = 11;
        agregarSeccion(ciclo);
        agregarInscripto(10, clave, 10, "101", "F", "D'ANGELO");
        // Only enrolments and sections are cleared on each pass, so these rows survive from the
        // first one and OR IGNORE lets the insert repeat.
        baseDatos().execute("INSERT OR IGNORE INTO ALUMNO_SAE (CODIGO, IDINSCRIPCION) VALUES (1, 10), (2, 10)");
        auto e = crearEstablecimiento(clase);
        e->Clave(clave);
        asignarEstablecimientoActual(std::move(e));
        const QString anio = clase == C::Inicial ? "" : "NIVEL II (6 A 8 AÑOS)";
        // Two rows are expected because document 101 still has the two health items from SetUp.
        EXPECT_EQ(construir(establecimientoActual().alumnoSalud(), "APELLIDOS, ANIO_EST"),
                  (QStringList{"D'ANGELO|" + anio, "D'ANGELO|" + anio}))
            << nombreClase(clase).toStdString();
        EXPECT_EQ(construir(establecimientoActual().alumnoSae(), "ANIO_EST"), (QStringList{anio, anio}));
        EXPECT_EQ(construir(establecimientoActual().alumnoTutores(), "ANIO_EST"), QStringList{anio});
        baseDatos().execute("INSERT OR IGNORE INTO OTROS_DATOS_ALUM (TIPO_DOC, NRO_DOC, DATO, VALOR) VALUES ('DNI', '101', 1, 1)");
        EXPECT_EQ(construir(establecimientoActual().alumnoOtrosDatos(), "ANIO_EST"), QStringList{anio});
    }
}
