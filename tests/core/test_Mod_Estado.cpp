/*
 * Checks how an inscription's current state is chosen from its history, and how the work table
 * UltimoEstadoAlumno is rebuilt from that choice. The fixture gives each test its own copy of the
 * complete database; inscribir and estado add rows and trabajo reads the work table back. The main
 * cases go through both retornarUltimoEstado and a rebuild, which must give the same answer. Ties
 * depend on the order in which states were recorded, so the order of the inserts is part of each
 * case.
 */
#include "data/Mdb.h"
#include "data/Mod_Estado.h"
#include "support/ProgramaTemporal.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

const QString kEscuelaA = "0001PP0001";
const QString kEscuelaB = "0002PP0002";

// Day first, then month: dia(15, 3) is 15 March 2024.
QDate dia(int d, int m, int a = 2024) { return QDate(a, m, d); }

class ModEstado : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works on a closed
    // database.
    void SetUp() override
    {
        programa.copiarBaseCompleta();
        programa.conectar();
        ASSERT_TRUE(estaBaseAbierta());
    }

    // The document number is derived from the id, 3 giving 40000003, so no two inscriptions share
    // one. A null `baja` means not withdrawn.
    void inscribir(qint32 id, const QString& clave = kEscuelaA, short anio = 2024, qint32 seccion = 1,
                   const QDate& desde = dia(1, 3), const QVariant& baja = db::nullValue())
    {
        baseDatos().execute("INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE,"
                            " ID_SECCION, FECHA_DESDE, FECHA_BAJA) VALUES (?, 'DNI', ?, ?, ?, ?, ?, ?)",
                            {id, QString::number(40000000 + id), anio, clave, seccion, desde, baja});
    }

    // One row of the history; an invalid `desde` is a row without start date.
    void estado(qint32 id, short estado, const QDate& desde, bool abierto = true)
    {
        // A state is open while its end date is null; a closed one ends on 1 December 2024,
        // whatever its start. Successive calls set the recorded order that the tie rule looks at.
        // No matching inscription is needed, and some tests add none.
        baseDatos().execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE,"
                            " FECHA_ESTADO_HASTA, COMENT_ESTADO) VALUES (?, ?, ?, ?, '')",
                            {id, estado, desde.isValid() ? QVariant(desde) : db::nullValue(),
                             abierto ? db::nullValue() : QVariant(dia(1, 12))});
    }

    // UltimoEstadoAlumno as "id:state" texts, in table order.
    QStringList trabajo()
    {
        // Reading by rowid keeps the order of the rows, so comparing the list also checks the
        // order in which the rebuild wrote them.
        QStringList filas;
        db::Recordset rs =
            baseDatos().openRecordset("SELECT ID_INSCRIPCION, ID_ESTADO FROM UltimoEstadoAlumno ORDER BY rowid");
        for (; !rs.eof(); rs.moveNext())
            filas << rs.value(0).toString() + ":" + rs.value(1).toString();
        return filas;
    }

    ProgramaTemporal programa;
};

struct Fila {
    short estado;
    QDate desde;  // invalid: no start date
    bool abierto = true;
};

struct Caso {
    const char* nombre;
    std::vector<Fila> historia;  // in the order recorded
    // 0 stands for an inscription with no open state.
    short esperado;
};

// Each case is checked both one inscription at a time and through a rebuild of the whole
// school: the two must agree.
TEST_F(ModEstado, EstadoActualSegunLaReglaDeDesempate)
{
    // The rule these cases fix: an open 98 wins over a later state; otherwise the later day wins.
    // On the same day a state of 10 or less beats a higher one, and of two such states the one
    // read later wins. Between two higher states the one recorded last that day wins, and closed
    // rows count for that: open 56, open 51, closed 56 gives 56. A first row without a date counts
    // as 1 January 1980, so it loses to March 2024 but beats March 1975.
    const std::vector<Caso> casos = {
        {"98 abierto gana a un 51 posterior", {{98, dia(1, 3)}, {51, dia(15, 3)}}, 98},
        {"mismo dia: 3 gana a 51", {{51, dia(1, 3)}, {3, dia(1, 3)}}, 3},
        {"mismo dia: 3 gana a 51 leido despues", {{3, dia(1, 3)}, {51, dia(1, 3)}}, 3},
        {"mismo dia: 56 registrado ultimo", {{51, dia(1, 3)}, {56, dia(1, 3)}}, 56},
        {"mismo dia: 51 registrado ultimo", {{56, dia(1, 3)}, {51, dia(1, 3)}}, 51},
        {"dos condiciones el mismo dia: la leida despues", {{5, dia(1, 3)}, {3, dia(1, 3)}}, 3},
        {"condicion seguida de estado anual el mismo dia", {{3, dia(1, 3)}, {9, dia(1, 3)}, {53, dia(1, 3)}}, 9},
        {"fecha posterior gana", {{51, dia(1, 3)}, {55, dia(15, 3)}}, 55},
        {"fecha posterior gana aunque se lea antes", {{55, dia(15, 3)}, {51, dia(1, 3)}}, 55},
        {"primera sin fecha, la siguiente fechada", {{51, {}}, {55, dia(15, 3)}}, 55},
        {"primera sin fecha, la siguiente anterior a 1980", {{51, {}}, {55, dia(1, 3, 1975)}}, 51},
        {"una fila sin fecha que no es la primera no cuenta", {{51, dia(1, 3, 1975)}, {55, {}}}, 51},
        {"los estados cerrados no cuentan", {{51, dia(1, 3)}, {55, dia(15, 3), false}}, 51},
        {"registrado ultimo cuenta tambien filas cerradas del dia",
         {{56, dia(1, 3)}, {51, dia(1, 3)}, {56, dia(1, 3), false}}, 56},
        {"todos cerrados", {{51, dia(1, 3), false}, {3, dia(1, 12), false}}, 0},
        {"sin estados", {}, 0},
    };

    QStringList esperados;
    for (size_t i = 0; i < casos.size(); ++i) {
        // Ids start at 1, so the first case is expected as "1:98" and the last as "16:0".
        const qint32 id = qint32(i) + 1;
        inscribir(id);
        for (const Fila& f : casos[i].historia)
            estado(id, f.estado, f.desde, f.abierto);
        esperados << QString("%1:%2").arg(id).arg(casos[i].esperado);
    }
    // A separate loop, run once all histories are stored, so each answer is given with the other
    // inscriptions' states present in the table.
    for (size_t i = 0; i < casos.size(); ++i)
        EXPECT_EQ(retornarUltimoEstado(qint32(i) + 1), QString::number(casos[i].esperado)) << casos[i].nombre;

    // The rebuild also writes a row for inscriptions without an open state, "15:0" and "16:0"
    // here.
    calcularUltimosEstados(kEscuelaA, 2024);
    EXPECT_EQ(trabajo(), esperados);
}

// A selection that names an inscription twice answers it once, where it was named last; one
// without any state answers 0.
TEST_F(ModEstado, UnaFilaPorInscripcionEnElOrdenDeLaSeleccion)
{
    estado(1, 51, dia(1, 3));
    estado(2, 51, dia(1, 3));
    // A later day than inscription 2's first state, so 55 is its answer.
    estado(2, 55, dia(1, 6));
    QStringList filas;
    // The selection supplies an id and a sort key, here the position in the JSON list. Inscription
    // 1 has keys 0 and 3 and the last one counts, so the order is 3 (key 1), 2 (key 2), 1 (key 3).
    for (db::Recordset rs = baseDatos().openRecordset(
             sqlEstadosActuales("SELECT value ->> 0, key FROM json_each('[[1], [3], [2], [1]]')"));
         !rs.eof(); rs.moveNext())
        filas << rs.value(0).toString() + ":" + rs.value(1).toString();
    EXPECT_EQ(filas, (QStringList{"3:0", "2:55", "1:51"}));
}

TEST_F(ModEstado, DesempateDirecto)
{
    // On 1 March 56 is recorded after 51, and 60 starts a day later. States 5 and 3 have no rows
    // at all: in the first two checks the numbers passed in decide, not the history.
    estado(1, 51, dia(1, 3));
    estado(1, 56, dia(1, 3));
    estado(1, 60, dia(2, 3));
    EXPECT_EQ(desempatarEstados(1, dia(1, 3), 5, 3), 5);     // the state being read, 10 or less
    EXPECT_EQ(desempatarEstados(1, dia(1, 3), 56, 3), 3);    // the candidate, 10 or less
    EXPECT_EQ(desempatarEstados(1, dia(1, 3), 51, 56), 56);  // recorded last that day
    EXPECT_EQ(desempatarEstados(1, dia(1, 3), 60, 51), 51);  // 60 does not start that day
}

// Files written by older versions may carry a time of day in a start date: the state still
// starts on that day, so the day's tie rule decides, not the time.
TEST_F(ModEstado, UnaFechaConHoraCuentaComoEseDia)
{
    // The start is kept as text, because a QDate can't hold the time of day being tested.
    struct CasoHora {
        const char* nombre;
        std::vector<std::pair<short, QString>> historia;  // state and start as stored, in the order recorded
        short esperado;
    };
    // Compared as plain text, "2024-03-01 10:00:00" comes after "2024-03-01", so 51 would win the
    // first case as the later state. Cut to the day the two tie, and 3 wins as the low state. In
    // the second case the tie goes to 51, recorded last although 56 carries a later time.
    const std::vector<CasoHora> casos = {
        {"3 gana a un 51 del mismo dia con hora", {{51, "2024-03-01 10:00:00"}, {3, "2024-03-01"}}, 3},
        {"el registrado ultimo gana aunque el otro tenga hora", {{56, "2024-03-01 08:00:00"}, {51, "2024-03-01"}}, 51},
        {"un dia posterior sigue ganando", {{51, "2024-03-01 23:59:59"}, {55, "2024-03-02"}}, 55},
    };
    QStringList esperados;
    for (size_t i = 0; i < casos.size(); ++i) {
        const qint32 id = qint32(i) + 1;
        inscribir(id);
        // Inserted directly, since estado() takes only a date; leaving out the end date makes the
        // state open.
        for (const auto& [idEstado, desde] : casos[i].historia)
            baseDatos().execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE)"
                                " VALUES (?, ?, ?)",
                                {id, idEstado, desde});
        esperados << QString("%1:%2").arg(id).arg(casos[i].esperado);
        EXPECT_EQ(retornarUltimoEstado(id), QString::number(casos[i].esperado)) << casos[i].nombre;
    }
    calcularUltimosEstados(kEscuelaA, 2024);
    EXPECT_EQ(trabajo(), esperados);
    // Uses the second case's rows: 56 and 51 start on the same day and 51 was recorded last.
    EXPECT_EQ(desempatarEstados(2, dia(1, 3), 51, 56), 51);

    // An inscription begun on the last day of the period, stored with a time, is in it.
    baseDatos().execute("UPDATE INSCRIPCIONES SET FECHA_DESDE = '2024-03-31 09:00:00' WHERE ID_INSCRIPCION = 3");
    // A period of one day. As text the stored start would fall after its end, yet inscription 3
    // must be found; 1 and 2 began on 1 March and stay out.
    calcularUltimosEstadosPeriodo(kEscuelaA, dia(31, 3), dia(31, 3));
    EXPECT_EQ(trabajo(), QStringList{"3:55"});
}

TEST_F(ModEstado, DescripcionYFechaDeUnEstado)
{
    // 200 has no description, which gives an empty text and not an error.
    EXPECT_EQ(retornarDescripcionEstado(98), "BAJA");
    EXPECT_EQ(retornarDescripcionEstado(200), "");

    estado(1, 51, dia(1, 3), false);
    estado(1, 51, dia(9, 9));
    estado(1, 55, {});
    // The closed row of 1 March answers, not the open one of 9 September: being open plays no part
    // here. A row without a date and a state the inscription never had both give 1 January 1980.
    EXPECT_EQ(retornarFechaEstado(1, 51), dia(1, 3));  // the first row recorded
    EXPECT_EQ(retornarFechaEstado(1, 55), dia(1, 1, 1980));
    EXPECT_EQ(retornarFechaEstado(1, 80), dia(1, 1, 1980));
}

// School A: section 1 of 2024 (ids 1, 2), section 2 of 2024 (id 3), section 1 of 2023 (id 4),
// a withdrawn inscription of 2024 (id 5); school B: section 1 of 2024 (id 6).
TEST_F(ModEstado, ReconstruccionSoloDeLaSeleccion)
{
    // Section 1 occurs in two years and in two schools, so a rebuild that filters by section
    // number alone would pick up foreign rows.
    baseDatos().execute("INSERT INTO SECCIONES (ID_SECCION, ANIO_LECTIVO, CLAVE) VALUES"
                        " (1, 2024, ?), (2, 2024, ?), (1, 2023, ?), (1, 2024, ?)",
                        {kEscuelaA, kEscuelaA, kEscuelaA, kEscuelaB});
    inscribir(1, kEscuelaA, 2024, 1, dia(1, 3));
    inscribir(2, kEscuelaA, 2024, 1, dia(20, 4));
    inscribir(3, kEscuelaA, 2024, 2, dia(1, 3));
    inscribir(4, kEscuelaA, 2023, 1, dia(1, 3, 2023));
    inscribir(5, kEscuelaA, 2024, 1, dia(1, 3), dia(5, 5));
    inscribir(6, kEscuelaB, 2024, 1, dia(1, 3));
    // The state is 50 plus the id, so inscription 3 shows as "3:53" and a wrong row is easy to
    // trace.
    for (qint32 id = 1; id <= 6; ++id)
        estado(id, 50 + id, dia(1, 3));
    // Gives the withdrawn inscription an open 98, which replaces 55 as its answer.
    estado(5, 98, dia(5, 5));

    struct Reconstruccion {
        const char* nombre;
        std::function<void()> ejecutar;
        QStringList esperado;
    };
    // Year 0 takes in all years. Rebuilds by school and by section keep the withdrawn inscription
    // 5; the one by period drops it, and also drops 2, which began on 20 April, after the period's
    // end.
    const std::vector<Reconstruccion> casos = {
        {"escuela y anio", [] { calcularUltimosEstados(kEscuelaA, 2024); }, {"1:51", "2:52", "3:53", "5:98"}},
        {"escuela, todos los anios", [] { calcularUltimosEstados(kEscuelaA, 0); },
         {"1:51", "2:52", "3:53", "4:54", "5:98"}},
        {"otra escuela", [] { calcularUltimosEstados(kEscuelaB, 2024); }, {"6:56"}},
        {"seccion", [] { calcularUltimosEstadosSeccion(kEscuelaA, 1, 2024); }, {"1:51", "2:52", "5:98"}},
        {"seccion de otro anio", [] { calcularUltimosEstadosSeccion(kEscuelaA, 1, 2023); }, {"4:54"}},
        {"periodo, sin bajas", [] { calcularUltimosEstadosPeriodo(kEscuelaA, dia(1, 3), dia(31, 3)); },
         {"1:51", "3:53"}},
    };
    for (const auto& c : casos) {
        calcularUltimosEstados(kEscuelaA, 0);  // an earlier, wider rebuild must not linger
        c.ejecutar();
        EXPECT_EQ(trabajo(), c.esperado) << c.nombre;
    }
}

TEST_F(ModEstado, ReconstruccionFallidaDejaLaTablaComoEstaba)
{
    inscribir(1);
    estado(1, 51, dia(1, 3));
    calcularUltimosEstados(kEscuelaA, 2024);
    inscribir(2);
    // Makes the insert of inscription 2 fail in the middle of the rebuild. Being temporary, the
    // trigger belongs to this connection only.
    baseDatos().execute("CREATE TEMP TRIGGER falla BEFORE INSERT ON UltimoEstadoAlumno"
                        " WHEN NEW.ID_INSCRIPCION = 2 BEGIN SELECT RAISE(ABORT, 'falla'); END");
    // The error must reach the caller, and the table must return to the earlier result; a rebuild
    // that had succeeded would also hold "2:0".
    EXPECT_THROW(calcularUltimosEstados(kEscuelaA, 2024), db::DbError);
    EXPECT_EQ(trabajo(), QStringList{"1:51"});
    // A transaction left open would swallow later work on this connection.
    EXPECT_EQ(baseDatos().transactionDepth(), 0);
}

TEST_F(ModEstado, ReconstruccionConCincoMilInscripciones)
{
    // 5,000 inscriptions of school A, 2024, each with a closed 51 and two open states on one day.
    db::Database& base = baseDatos();
    base.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000)"
                 " INSERT INTO INSCRIPCIONES (ID_INSCRIPCION, TIPO_DOC, NRO_DOC, ANIO_LECTIVO, CLAVE, ID_SECCION,"
                 " FECHA_DESDE) SELECT i, 'DNI', CAST(i AS TEXT), 2024, ?, i % 20, '2024-03-01' FROM n",
                 {kEscuelaA});
    // The states are inserted in three passes so that 55 is recorded before 3 or 80 on the same
    // day. Odd ids get 3, which wins as a low state, and even ids get 80, which wins as the one
    // recorded last. That leaves 2,500 of each and no 55.
    base.execute("INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE, FECHA_ESTADO_HASTA)"
                 " SELECT ID_INSCRIPCION, 51, '2024-03-01', '2024-06-01' FROM INSCRIPCIONES;"
                 "INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE)"
                 " SELECT ID_INSCRIPCION, 55, '2024-06-01' FROM INSCRIPCIONES;"
                 "INSERT INTO ESTADO_INSCRIPCION (ID_INSCRIPCION, ID_ESTADO, FECHA_ESTADO_DESDE)"
                 " SELECT ID_INSCRIPCION, iif(ID_INSCRIPCION % 2, 3, 80), '2024-06-01' FROM INSCRIPCIONES;");

    calcularUltimosEstados(kEscuelaA, 2024);
    EXPECT_EQ(base.scalar("SELECT count(*) FROM UltimoEstadoAlumno").toInt(), 5000);
    EXPECT_EQ(base.scalar("SELECT count(*) FROM UltimoEstadoAlumno WHERE ID_ESTADO = 3").toInt(), 2500);
    EXPECT_EQ(base.scalar("SELECT count(*) FROM UltimoEstadoAlumno WHERE ID_ESTADO = 80").toInt(), 2500);
}

}  // namespace
