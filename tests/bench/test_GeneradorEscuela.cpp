/*
 * Builds generated schools in a temporary copy of the full database and checks that the data is
 * reproducible and that the program's own queries agree about it. The fixture connects the copy,
 * generates the rows and makes the large school current before a test body runs. The tests then
 * compare counts taken by plain SQL with the program's counting, search and latest-state
 * functions. All reads go through baseDatos(), which has to follow the most recent conectar(), so
 * the order of connecting, generating and reading matters.
 */
#include "GeneradorEscuela.h"

#include "data/FiltrosBusqueda.h"
#include "data/Mdb.h"
#include "data/Mod_Estado.h"
#include "data/consultasInscripciones.h"
#include "data/mod_Variables.h"
#include "establishment/EstablecimientoActual.h"
#include "establishment/EstablecimientoEGB.h"
#include "support/ProgramaTemporal.h"

#include <gtest/gtest.h>

namespace {

// The working year of the generated data. The state test also reads the year before it, kAnio - 1
// = 2023, so the generator has to fill both.
constexpr short kAnio = 2024;

// A small generated school, opened as the program opens it, with the large school current.
class EscuelaGenerada : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The copy must exist before conectar(), and the connection before the generator, which
        // writes through baseDatos().
        programa.copiarBaseCompleta();
        programa.conectar();
        // The middle value, 7, is the seed; the reproducibility test repeats it and then changes
        // it to 8.
        generarEscuelas(baseDatos(), {kAlumnos, 7, kAnio});
        asignarAnioLectivo(kAnio);
        auto e = std::make_unique<EstablecimientoEGB>();
        // The key is set while e still owns the object; after the move below e is null.
        e->Clave(kClaveEscuelaGrande);
        asignarEstablecimientoActual(std::move(e));
    }

    // Meant for queries that give one number. A count(*) yields a row even when nothing matches,
    // so an empty result reads as 0.
    static int entero(const QString& sql, const db::Params& params = {})
    {
        return baseDatos().scalar(sql, params).toInt();
    }

    // The rows of a few tables, in key order, as one text.
    static QString contenido()
    {
        QString texto;
        // In SQLite a NULL operand makes the whole || expression NULL, and group_concat leaves
        // NULLs out. Without the coalesce on FECHA_HASTA, open inscriptions would drop out of the
        // text and differences in them would go unseen. The ordered subqueries keep the comparison
        // independent of how the rows happen to be stored.
        for (const char* sql : {"SELECT group_concat(NRO_DOC || APELLIDOS || NOMBRES || SEXO || FECHA_NAC, '|')"
                                " FROM (SELECT * FROM ALUMNO ORDER BY NRO_DOC)",
                                "SELECT group_concat(ID_INSCRIPCION || NRO_DOC || ID_SECCION || coalesce(FECHA_HASTA, '-'),"
                                " '|') FROM (SELECT * FROM INSCRIPCIONES ORDER BY ID_INSCRIPCION)",
                                "SELECT group_concat(ID_INSCRIPCION || ID_ESTADO || FECHA_ESTADO_DESDE, '|')"
                                " FROM (SELECT * FROM ESTADO_INSCRIPCION ORDER BY rowid)",
                                "SELECT group_concat(NRO_DOC_ALU || NRO_DOC_TUT, '|')"
                                " FROM (SELECT * FROM TUTOR_ALUMNO ORDER BY 1, 2, 3, 4)"})
            texto += baseDatos().scalar(sql).toString() + '\n';
        return texto;
    }

    // The number of pupils asked of the generator; the state test derives its lower limit for open
    // inscriptions from it.
    static constexpr int kAlumnos = 240;
    ProgramaTemporal programa;
};

TEST_F(EscuelaGenerada, SameSeedSameRowsAndAnotherSeedOthers)
{
    // Taken before otro connects, because contenido() reads whichever database is current at the
    // time of the call.
    const QString primera = contenido();
    ProgramaTemporal otro;
    otro.copiarBaseCompleta();
    otro.conectar();
    generarEscuelas(baseDatos(), {kAlumnos, 7, kAnio});
    EXPECT_EQ(contenido(), primera);

    ProgramaTemporal tercero;
    tercero.copiarBaseCompleta();
    tercero.conectar();
    generarEscuelas(baseDatos(), {kAlumnos, 8, kAnio});
    EXPECT_NE(contenido(), primera);
}

TEST_F(EscuelaGenerada, EveryOpenInscriptionHasExactlyOneCurrentState)
{
    // Fills UltimoEstadoAlumno for one school and year. The queries on that table below carry no
    // school or year filter, so they rely on it holding only the latest calculation.
    calcularUltimosEstados(kClaveEscuelaGrande, kAnio);
    const db::Params escuela{kClaveEscuelaGrande, kAnio};
    const int abiertas = entero("SELECT count(*) FROM INSCRIPCIONES WHERE CLAVE = ? AND ANIO_LECTIVO = ?"
                                " AND FECHA_HASTA IS NULL", escuela);
    // The limit is 240 * 9 / 10 = 216. It also keeps the next check from passing merely because
    // there are no open inscriptions to examine.
    EXPECT_GT(abiertas, kAlumnos * 9 / 10);
    // One open state row each, and the rebuild finds a state for every one.
    EXPECT_EQ(entero("SELECT count(*) FROM INSCRIPCIONES I WHERE CLAVE = ? AND ANIO_LECTIVO = ?"
                     " AND FECHA_HASTA IS NULL AND (SELECT count(*) FROM ESTADO_INSCRIPCION E"
                     " WHERE E.ID_INSCRIPCION = I.ID_INSCRIPCION AND E.FECHA_ESTADO_HASTA IS NULL) <> 1", escuela),
              0);
    EXPECT_EQ(entero("SELECT count(*) FROM UltimoEstadoAlumno U INNER JOIN INSCRIPCIONES I"
                     " ON U.ID_INSCRIPCION = I.ID_INSCRIPCION WHERE I.FECHA_HASTA IS NULL AND U.ID_ESTADO <> 0"),
              abiertas);
    // No inscription may appear twice. Together with the equal counts above, this means one state
    // row per open inscription, not a duplicate making up for a missing one.
    EXPECT_EQ(entero("SELECT count(DISTINCT ID_INSCRIPCION) FROM UltimoEstadoAlumno"),
              entero("SELECT count(*) FROM UltimoEstadoAlumno"));

    // The histories the program meets: entries of every kind, withdrawals, relocations, last
    // year's repeaters and graduates, each the current state of some inscription.
    struct Caso {
        short anio;
        short estado;
    };
    // The year before is a constant that fits in a short, so the braces accept kAnio - 1 without a
    // cast.
    for (const Caso c : {Caso{kAnio, 51}, {kAnio, 54}, {kAnio, 55}, {kAnio, 59}, {kAnio, 97}, {kAnio, 98},
                         {kAnio - 1, 4}, {kAnio - 1, 5}, {kAnio - 1, 9}}) {
        // Recalculated per case because the table answers for a single year; the cases move from
        // 2024 to 2023.
        calcularUltimosEstados(kClaveEscuelaGrande, c.anio);
        EXPECT_GT(entero("SELECT count(*) FROM UltimoEstadoAlumno WHERE ID_ESTADO = ?", {c.estado}), 0)
            << c.anio << " " << c.estado;
    }
    // Everyone left in a section of the working year has the same one state in the single
    // inscription's answer as in the rebuild.
    calcularUltimosEstados(kClaveEscuelaGrande, kAnio);
    // The last case left the table filled for 2023, hence the recalculation just above. The
    // remainder by 17 picks a spread of inscriptions, since the single lookup runs once per row.
    for (db::Recordset r = baseDatos().openRecordset("SELECT ID_INSCRIPCION, ID_ESTADO FROM UltimoEstadoAlumno"
                                                     " WHERE ID_INSCRIPCION % 17 = 0");
         !r.eof(); r.moveNext())
        EXPECT_EQ(retornarUltimoEstado(r.value("ID_INSCRIPCION").toInt()), r.value("ID_ESTADO").toString());
}

TEST_F(EscuelaGenerada, SectionListCountsAndSearchAgree)
{
    const int escuela = contarInscriptosEstablecimiento(kClaveEscuelaGrande, kAnio);
    const ConsultaSql lista = establecimientoActual().sqlSecciones(QString(), kAnio, false, QString(), 0);
    int secciones = 0;
    int porSeccion = 0;
    for (db::Recordset r = baseDatos().openRecordset(lista.sql, lista.params); !r.eof(); r.moveNext()) {
        ++secciones;
        porSeccion += contarInscriptosSeccion(r.value("ID_SECCION").toInt(), kAnio);
    }
    EXPECT_EQ(secciones, kSeccionesEscuelaGrande);
    // The section counts add up to the school's count only if no inscription is missed or counted
    // in two sections.
    EXPECT_EQ(porSeccion, escuela);

    FiltroAlumno filtro;
    filtro.Clave = kClaveEscuelaGrande;
    filtro.AnioLectivo = QString::number(kAnio);
    // Captures filtro by reference and rebuilds the query on each call, so a surname set later
    // takes effect.
    const auto filas = [&] {
        const ConsultaSql busqueda = filtro.retornarBusqueda();
        return entero("SELECT count(*) FROM (" + busqueda.sql + ")", busqueda.params);
    };
    // With no surname set, the search has to return the whole school for the year.
    EXPECT_EQ(filas(), escuela);
    // Apostrophes and Ñ are among the surnames, and a search by prefix finds them.
    for (const char* apellido : {"D'A", "PEÑ", "MUÑ"}) {
        // An apostrophe would end a quoted SQL literal, so D'A shows that the surname reaches the
        // query intact.
        filtro.apellido = QString::fromUtf8(apellido);
        EXPECT_GT(filas(), 0) << apellido;
    }
    // The small schools are in the same file and out of the large school's counts.
    EXPECT_GT(contarInscriptosEstablecimiento("1002PP0016", kAnio), 0);
    EXPECT_EQ(entero("SELECT count(DISTINCT CLAVE) FROM \"MAESTRO ESTABLECIMIENTOS\""), 3);
}

TEST_F(EscuelaGenerada, DailyReadsOfInscriptionsGoThroughAnIndex)
{
    FiltroAlumno filtro;
    filtro.Clave = kClaveEscuelaGrande;
    filtro.AnioLectivo = QString::number(kAnio);
    // Built before the surname is set, so the plan is checked both without and with that
    // criterion.
    const ConsultaSql sinCriterios = filtro.retornarBusqueda();
    filtro.apellido = "GO";
    const ConsultaSql porApellido = filtro.retornarBusqueda();
    const ConsultaSql consultas[] = {sqlAlumnosSeccion(1001, kAnio), sinCriterios, porApellido,
                                     sqlInscriptosSeccion(1001, kClaveEscuelaGrande, kAnio, -1)};
    for (const ConsultaSql& c : consultas) {
        QStringList plan;
        // EXPLAIN QUERY PLAN returns SQLite's strategy as rows instead of running the query. In
        // the detail column SEARCH means a lookup by key and SCAN a walk through the table.
        for (db::Recordset r = baseDatos().openRecordset("EXPLAIN QUERY PLAN " + c.sql, c.params); !r.eof();
             r.moveNext())
            plan << r.value("detail").toString();
        EXPECT_FALSE(plan.join('\n').contains("SCAN INSCRIPCIONES")) << c.sql.toStdString() << "\n"
                                                                     << plan.join('\n').toStdString();
    }
}

}  // namespace
