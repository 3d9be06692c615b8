#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/DatabaseInternal.h"
#include "platform/db/Recordset.h"
#include "platform/db/SkippingWrites.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace db;

namespace {

// A fresh database with one table of each checked kind of column.
class ChequeoColumnas : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        base = Database::create(dir.filePath("prueba.mdb"), "secreta");
        base->execute("CREATE TABLE [MAESTRO ESTABLECIMIENTOS] (CLAVE TEXT(10) COLLATE NOCASE NOT NULL,"
                      " NOMBRE TEXT(5) COLLATE NOCASE, CUE LONG, ANEXO SHORT, LUGAR BYTE, NOTAS MEMO, PROMEDIO DOUBLE,"
                      " FECHA DATETIME, ACTIVO BIT,"
                      " CONSTRAINT PrimaryKey PRIMARY KEY (CLAVE))");
        base->execute("INSERT INTO [MAESTRO ESTABLECIMIENTOS] (CLAVE, NOMBRE) VALUES ('A', 'UNO')");
    }
    QVariant valor(const QString& columna)
    {
        return base->scalar("SELECT " + columna + " FROM [MAESTRO ESTABLECIMIENTOS] WHERE CLAVE = 'A'");
    }
    int filas() { return base->scalar("SELECT count(*) FROM [MAESTRO ESTABLECIMIENTOS]").toInt(); }

    QTemporaryDir dir;
    std::unique_ptr<Database> base;
};

struct Caso {
    const char* nombre;
    std::function<void(Database&)> escribir;
    int error;  // 0: accepted
};

const QString kTooSmall = "El campo es demasiado pequeño para aceptar la cantidad de datos que intentó agregar. "
                          "Intente insertar o pegar menos datos.";
const QString kMismatch = "No coinciden los tipos de datos en la expresión de criterios.";

// The refusal's text: the error's, then the table, the column and the row's key.
QString rechazo(const QString& error, const char* columna, const char* clave = "A")
{
    return QString("%1 Tabla «MAESTRO ESTABLECIMIENTOS», campo «%2», fila CLAVE = '%3'.").arg(error, columna, clave);
}

}  // namespace

// Whatever statement writes, a text longer than its column or a whole number outside its type
// is refused and nothing of the statement stays; the limits themselves are accepted.
TEST_F(ChequeoColumnas, TextosLargosYNumerosFueraDeRangoSeRechazanEnCadaEscritura)
{
    const auto poner = [](const char* asignacion, QVariant v) {
        return [=](Database& b) {
            b.execute(QString("UPDATE [MAESTRO ESTABLECIMIENTOS] SET %1 = ? WHERE CLAVE = 'A'").arg(asignacion), {v});
        };
    };
    const Caso casos[] = {
        {"texto en su tamaño", poner("NOMBRE", "ÑANDÚ"), 0},
        {"texto un carácter más", poner("NOMBRE", "ÑANDÚS"), kFieldTooSmall},
        {"número en un texto", poner("NOMBRE", 123456), kFieldTooSmall},
        {"seis dígitos en LONG", poner("CUE", 999999), 0},
        {"LONG máximo", poner("CUE", 2147483647LL), 0},
        {"LONG excedido", poner("CUE", 2147483648LL), kOverflow},
        {"SHORT límites", poner("ANEXO", -32768), 0},
        {"SHORT excedido", poner("ANEXO", 60001), kOverflow},
        {"SHORT excedido escrito como texto", poner("ANEXO", "32768"), kOverflow},
        {"BYTE negativo", poner("LUGAR", -1), kOverflow},
        {"BYTE excedido", poner("LUGAR", 256), kOverflow},
        {"MEMO sin tamaño", poner("NOTAS", QString(10000, 'x')), 0},
        {"DOUBLE sin rango", poner("PROMEDIO", 1e300), 0},
        {"número escrito como texto", poner("ANEXO", " 12 "), 0},
        {"texto en SHORT", poner("ANEXO", "abc"), kTypeMismatch},
        {"texto vacío en LONG", poner("CUE", ""), kTypeMismatch},
        {"texto en DOUBLE", poner("PROMEDIO", "1,5"), kTypeMismatch},
        {"texto en BIT", poner("ACTIVO", "SI"), kTypeMismatch},
        {"fecha", poner("FECHA", "2024-02-29"), 0},
        {"fecha y hora", poner("FECHA", "2024-02-29 23:59:59"), 0},
        {"fecha nula", poner("FECHA", QVariant()), 0},
        {"palabra en una fecha", poner("FECHA", "ayer"), kTypeMismatch},
        {"día que no existe", poner("FECHA", "2024-02-31"), kTypeMismatch},
        {"29 de febrero de un año no bisiesto", poner("FECHA", "2023-02-29"), kTypeMismatch},
        {"fecha escrita dd/mm/aaaa", poner("FECHA", "01/03/2024"), kTypeMismatch},
        {"hora imposible", poner("FECHA", "2024-03-01 25:00:00"), kTypeMismatch},
        {"número en una fecha", poner("FECHA", 45000), kTypeMismatch},
        {"alta con valores",
         [](Database& b) { b.execute("INSERT INTO [MAESTRO ESTABLECIMIENTOS] (CLAVE, NOMBRE) VALUES ('B', 'SEISSS')"); },
         kFieldTooSmall},
        {"alta de una consulta, una fila mala entre buenas",
         [](Database& b) {
             b.execute("INSERT INTO [MAESTRO ESTABLECIMIENTOS] (CLAVE, ANEXO) SELECT 'C' || value, value FROM"
                       " json_each('[1, 2, 40000]')");
         },
         kOverflow},
        {"copia que pasa por alto las claves repetidas",
         [](Database& b) {
             executeSkippingViolations(b, "INSERT INTO [MAESTRO ESTABLECIMIENTOS] (CLAVE, NOMBRE) VALUES ('A', 'X'),"
                                          " ('D', 'DEMASIADO')");
         },
         kFieldTooSmall},
        {"registro editado",
         [](Database& b) {
             Recordset r = b.openRecordset("MAESTRO ESTABLECIMIENTOS");
             r.edit();
             r.setValue("NOMBRE", QString(6, 'A'));
             r.update();
         },
         kFieldTooSmall},
        {"registro agregado",
         [](Database& b) {
             Recordset r = b.openRecordset("MAESTRO ESTABLECIMIENTOS");
             r.addNew();
             r.setValue("CLAVE", "E");
             r.setValue("CUE", 1LL << 40);
             r.update();
         },
         kOverflow},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        base->execute("UPDATE [MAESTRO ESTABLECIMIENTOS] SET NOMBRE = 'UNO', CUE = 1, ANEXO = 1, LUGAR = 1");
        base->beginTransaction();
        int numero = 0;
        QString texto;
        try {
            c.escribir(*base);
        } catch (const DbError& e) {
            numero = e.number();
            texto = e.description();
        }
        base->commitTransaction();
        EXPECT_EQ(numero, c.error) << texto.toStdString();
        // Each refusal names its table, column and row.
        const QString cabeza = c.error == kFieldTooSmall ? kTooSmall
                               : c.error == kOverflow    ? QString("Desbordamiento.")
                                                         : kMismatch;
        if (c.error != 0) {
            EXPECT_TRUE(texto.startsWith(cabeza + " Tabla «MAESTRO ESTABLECIMIENTOS», campo «")) << texto.toStdString();
        }
        if (c.error != 0) {
            EXPECT_EQ(filas(), 1);
            EXPECT_EQ(valor("NOMBRE").toString(), "UNO");
            EXPECT_EQ(valor("CUE").toInt(), 1);
            EXPECT_EQ(valor("ANEXO").toInt(), 1);
        }
    }
}

// A refusal says where: the table, the column and the row, by its key, whether the statement
// changes a row or adds one.
TEST_F(ChequeoColumnas, ElRechazoNombraTablaCampoYFila)
{
    const struct {
        const char* sql;
        QString texto;
    } casos[] = {
        {"UPDATE [MAESTRO ESTABLECIMIENTOS] SET NOMBRE = 'SEISSS'", rechazo(kTooSmall, "NOMBRE")},
        {"UPDATE [MAESTRO ESTABLECIMIENTOS] SET ANEXO = 40000", rechazo("Desbordamiento.", "ANEXO")},
        {"INSERT INTO [MAESTRO ESTABLECIMIENTOS] (CLAVE, FECHA) VALUES ('O''B', 'ayer')",
         rechazo(kMismatch, "FECHA", "O''B")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        try {
            base->execute(c.sql);
            ADD_FAILURE() << "se escribió";
        } catch (const DbError& e) {
            EXPECT_EQ(e.description(), c.texto);
        }
    }
    // A table without a key is named by its first columns.
    base->execute("CREATE TABLE NOTAS (ALUMNO TEXT(10), AREA SHORT, NOTA SHORT)");
    try {
        base->execute("INSERT INTO NOTAS VALUES ('PEREZ', 3, 'siete')");
        ADD_FAILURE() << "se escribió";
    } catch (const DbError& e) {
        EXPECT_EQ(e.description(), kMismatch + " Tabla «NOTAS», campo «NOTA», fila ALUMNO = 'PEREZ', AREA = 3, "
                                               "NOTA = 'siete'.");
    }
}

// The checks follow the schema: a column added or a table rebuilt is checked at once, a
// transaction undone does not take the checks with it, and a row kept from before may be
// updated in its other columns.
TEST_F(ChequeoColumnas, LosControlesSiguenAlEsquema)
{
    // The checks of the new column are made by the first write, inside a transaction that is
    // undone: the next write makes them again.
    base->addField("MAESTRO ESTABLECIMIENTOS", FieldDef("SIGLA", "TEXT", 2));
    base->beginTransaction();
    base->execute("UPDATE [MAESTRO ESTABLECIMIENTOS] SET SIGLA = 'AB'");
    base->rollbackTransaction();
    try {
        base->execute("UPDATE [MAESTRO ESTABLECIMIENTOS] SET SIGLA = 'ABC'");
        ADD_FAILURE() << "SIGLA admitió tres caracteres";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), kFieldTooSmall);
    }
    base->execute("CREATE TABLE NUEVA (DATO TEXT(1) COLLATE NOCASE); INSERT INTO NUEVA VALUES ('A')");
    EXPECT_THROW(base->execute("INSERT INTO NUEVA VALUES ('AB')"), DbError);

    // A table made and written in a transaction that is undone, then made again with another
    // size: the schema has the same version as the one undone, and the checks follow the new one.
    base->beginTransaction();
    base->execute("CREATE TABLE OTRA (DATO TEXT(1)); INSERT INTO OTRA VALUES ('A')");
    base->rollbackTransaction();
    base->execute("CREATE TABLE OTRA (DATO TEXT(3)); INSERT INTO OTRA VALUES ('ABC')");
    EXPECT_THROW(base->execute("INSERT INTO OTRA VALUES ('ABCD')"), DbError);

    base->rebuildTable("MAESTRO ESTABLECIMIENTOS", [](QList<FieldDef>& campos) {
        for (FieldDef& f : campos)
            if (f.name == "NOMBRE")
                f.required = true;
    });
    EXPECT_THROW(base->execute("UPDATE [MAESTRO ESTABLECIMIENTOS] SET NOMBRE = 'SEISSS'"), DbError);

    // A row written before the checks (straight through the engine, the checks dropped) keeps
    // its value; a change of another column goes through, a new long value does not.
    char** nombres = nullptr;
    int filasT = 0, columnas = 0;
    ASSERT_EQ(sqlite3_get_table(base->handle(), "SELECT name FROM temp.sqlite_master WHERE type = 'trigger'", &nombres,
                                &filasT, &columnas, nullptr),
              SQLITE_OK);
    QStringList disparadores;
    for (int i = 1; i <= filasT; ++i)
        disparadores << QString::fromUtf8(nombres[i]);
    sqlite3_free_table(nombres);
    ASSERT_FALSE(disparadores.isEmpty());
    for (const QString& d : disparadores)
        ASSERT_EQ(sqlite3_exec(base->handle(), ("DROP TRIGGER temp.\"" + d + "\"").toUtf8().constData(), nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(base->handle(), "UPDATE [MAESTRO ESTABLECIMIENTOS] SET NOMBRE = 'ANTERIOR'", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    base->execute("UPDATE [MAESTRO ESTABLECIMIENTOS] SET CUE = 123456");
    EXPECT_EQ(valor("NOMBRE").toString(), "ANTERIOR");
    EXPECT_EQ(valor("CUE").toInt(), 123456);
    EXPECT_THROW(base->execute("UPDATE [MAESTRO ESTABLECIMIENTOS] SET NOMBRE = 'POSTERIOR'"), DbError);
    EXPECT_EQ(valor("NOMBRE").toString(), "ANTERIOR");
}

// A database still open when the program exits is closed by the exit itself, after the record of
// the checks made on its connection; closing it must not touch a record already gone. Run in a
// fresh process of its own, so that the database is made before that record.
TEST(ChequeoColumnasAlSalir, UnaBaseAbiertaHastaElFinDelProgramaSeCierraSinDanos)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EXIT(
        {
            static std::unique_ptr<Database> abierta;
            abierta = Database::create(dir.filePath("prueba.mdb"), "secreta");
            abierta->execute("CREATE TABLE T (NOMBRE TEXT(5))");
            abierta->execute("INSERT INTO T (NOMBRE) VALUES ('UNO')");
            for (int i = 0; i < 50; ++i) {
                auto otra = Database::create(dir.filePath(QString("otra%1.mdb").arg(i)), "secreta");
                otra->execute("CREATE TABLE T (NOMBRE TEXT(5))");
                otra->execute("INSERT INTO T (NOMBRE) VALUES ('DOS')");
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// A write run again and again is prepared once and kept; whatever happens to its table meanwhile,
// each run writes what it says, and the checks of the table as it is now still hold.
TEST_F(ChequeoColumnas, UnaEscrituraRepetidaSigueAlCambiarSuTabla)
{
    const QString alta = "INSERT INTO T (A) VALUES (?)";
    base->execute("CREATE TABLE T (A TEXT(3))");
    for (const char* valor : {"UNO", "DOS"})
        base->execute(alta, {valor});
    base->execute("ALTER TABLE T ADD COLUMN B TEXT(2)");
    base->execute(alta, {"TRE"});
    EXPECT_EQ(base->scalar("SELECT count(*) FROM T").toInt(), 3);
    try {
        base->execute(alta, {"CUATRO"});
        ADD_FAILURE() << "un texto largo pasó";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), kFieldTooSmall);
    }
    base->execute("DROP TABLE T");
    EXPECT_THROW(base->execute(alta, {"X"}), DbError);
    base->execute("CREATE TABLE T (A TEXT(1))");
    EXPECT_THROW(base->execute(alta, {"XY"}), DbError);
    base->execute(alta, {"X"});
    EXPECT_EQ(base->scalar("SELECT group_concat(A) FROM T").toString(), "X");
    // A text of two writes runs both each time.
    for (int i = 0; i < 2; ++i)
        base->execute("INSERT INTO T (A) VALUES ('Y'); INSERT INTO T (A) VALUES ('Z')");
    EXPECT_EQ(base->scalar("SELECT group_concat(A, '') FROM T").toString(), "XYZYZ");
}

// A write made through a call that gives back rows or a value is checked as well, on a table
// whose checks are not made yet (never written on the connection, or let go at idle).
TEST_F(ChequeoColumnas, UnaEscrituraPorCualquierLlamadaPasaLosControles)
{
    const QString largo(70, 'A');
    const std::pair<const char*, std::function<void(const QString&, const QString&)>> llamadas[] = {
        {"scalar", [&](const QString& alta, const QString& x) { base->scalar(alta, {x}); }},
        {"forEachRow",
         [&](const QString& alta, const QString& x) { base->forEachRow(alta, {x}, [](const QVector<QVariant>&) {}); }},
        {"forEachRow de celdas",
         [&](const QString& alta, const QString& x) {
             base->forEachRow(alta, {x}, [](const QVector<Database::Cell>&) {});
         }},
        {"openRecordset", [&](const QString& alta, const QString& x) { base->openRecordset(alta, {x}); }},
    };
    int n = 0;
    for (const auto& [nombre, escribir] : llamadas) {
        SCOPED_TRACE(nombre);
        const QString tabla = QString("T%1").arg(++n);
        base->execute("CREATE TABLE " + tabla + " (X TEXT(10))");
        const QString alta = "INSERT INTO " + tabla + " (X) VALUES (?) RETURNING X";
        try {
            escribir(alta, largo);
            ADD_FAILURE() << "un texto largo pasó";
        } catch (const DbError& e) {
            EXPECT_EQ(e.number(), kFieldTooSmall) << e.text().toStdString();
        }
        escribir(alta, "CORTO");
        EXPECT_EQ(base->scalar("SELECT group_concat(X) FROM " + tabla).toString().toStdString(), "CORTO");
    }
}

// A list read again is parsed once; whatever happens to its table meanwhile, each reading gives
// the rows and the fields the table has now, an empty reading too.
TEST_F(ChequeoColumnas, UnaLecturaRepetidaSigueAlCambiarSuTabla)
{
    const auto leer = [&](const QString& sql) {
        QStringList filas;
        Recordset r = base->openRecordset(sql);
        QStringList campos;
        for (int i = 0; i < r.fieldCount(); ++i)
            campos << r.fieldName(i);
        filas << campos.join(',');
        for (; !r.eof(); r.moveNext())
            filas << r.value(0).toString();
        return filas;
    };
    base->execute("CREATE TABLE T (A TEXT(3))");
    base->execute("INSERT INTO T (A) VALUES ('UNO')");
    EXPECT_EQ(leer("SELECT A FROM T"), (QStringList{"A", "UNO"}));
    EXPECT_EQ(leer("SELECT * FROM T WHERE A IS NULL"), (QStringList{"A"}));
    base->execute("INSERT INTO T (A) VALUES ('DOS')");
    base->execute("ALTER TABLE T ADD COLUMN B TEXT(2)");
    EXPECT_EQ(leer("SELECT A FROM T"), (QStringList{"A", "UNO", "DOS"}));
    EXPECT_EQ(leer("SELECT * FROM T WHERE A IS NULL"), (QStringList{"A,B"}));
    base->execute("DROP TABLE T");
    EXPECT_THROW(leer("SELECT A FROM T"), DbError);
    base->execute("CREATE TABLE T (A TEXT(5))");
    base->execute("INSERT INTO T (A) VALUES ('CINCO')");
    EXPECT_EQ(leer("SELECT A FROM T"), (QStringList{"A", "CINCO"}));
}

// A table made again keeps its rows as they stand, in their order, even one written before the
// checks with a text longer than its column; its indexes and the views that name it stay, and
// the checks of its new shape hold for what is written afterwards.
TEST_F(ChequeoColumnas, UnaReconstruccionConservaLasFilasComoEstanConSusIndicesYVistas)
{
    base->execute("INSERT INTO [MAESTRO ESTABLECIMIENTOS] (CLAVE, NOMBRE, CUE) VALUES ('C', 'TRES', 3), ('B', 'DOS', 2)");
    base->execute("CREATE INDEX Cue ON [MAESTRO ESTABLECIMIENTOS] (CUE)");
    base->execute("CREATE VIEW NOMBRES AS SELECT CLAVE, NOMBRE FROM [MAESTRO ESTABLECIMIENTOS]");
    base->execute("UPDATE [MAESTRO ESTABLECIMIENTOS] SET CUE = 1 WHERE CLAVE = 'A'");  // the checks are made
    dropColumnChecks(base->handle());
    ASSERT_EQ(sqlite3_exec(base->handle(), "UPDATE [MAESTRO ESTABLECIMIENTOS] SET NOMBRE = 'ANTERIOR' WHERE CLAVE = 'B'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    base->rebuildTable("MAESTRO ESTABLECIMIENTOS", [](QList<FieldDef>& campos) {
        for (FieldDef& f : campos)
            if (f.name == "CUE")
                f.required = true;
    });

    QStringList filas;
    for (Recordset r = base->openRecordset("SELECT CLAVE, NOMBRE, CUE FROM [MAESTRO ESTABLECIMIENTOS] ORDER BY rowid");
         !r.eof(); r.moveNext())
        filas << r.value(0).toString() + ':' + r.value(1).toString() + ':' + r.value(2).toString();
    EXPECT_EQ(filas, QStringList({"A:UNO:1", "C:TRES:3", "B:ANTERIOR:2"}));
    EXPECT_EQ(base->scalar("SELECT NOMBRE FROM NOMBRES WHERE CLAVE = 'B'").toString(), "ANTERIOR");
    EXPECT_TRUE(base->indexExists("Cue"));
    EXPECT_EQ(base->primaryKey("MAESTRO ESTABLECIMIENTOS"), QStringList{"CLAVE"});
    EXPECT_FALSE(base->tableExists("sys_reconstruccion"));
    EXPECT_TRUE(isEmpty(base->scalar("SELECT 1 FROM temp.sqlite_master WHERE name = 'sys_reconstruccion'")));
    EXPECT_THROW(base->execute("UPDATE [MAESTRO ESTABLECIMIENTOS] SET CUE = NULL WHERE CLAVE = 'A'"), DbError);
    EXPECT_THROW(base->execute("UPDATE [MAESTRO ESTABLECIMIENTOS] SET NOMBRE = 'SEISSS' WHERE CLAVE = 'A'"), DbError);
    EXPECT_EQ(valor("NOMBRE").toString(), "UNO");
}

// Only the tables written on the connection carry checks (each one more object the engine reads
// again after an ALTER); the first write of another table makes its own, whatever form the
// statement takes, and a statement whose target is not named first checks every table.
TEST_F(ChequeoColumnas, SoloLasTablasEscritasLlevanControles)
{
    base->execute("CREATE TABLE B (X TEXT(2)); CREATE TABLE C (X TEXT(2)); CREATE TABLE D (X TEXT(2));"
                  " CREATE TABLE SIN (X TEXT(2))");
    ASSERT_EQ(sqlite3_exec(base->handle(), "INSERT INTO D VALUES ('A'); INSERT INTO SIN VALUES ('A')", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    const auto conControles = [&] {
        QStringList tablas;
        Recordset r = base->openRecordset("SELECT DISTINCT tbl_name FROM temp.sqlite_master WHERE type = 'trigger' "
                                          "ORDER BY tbl_name");
        for (; !r.eof(); r.moveNext())
            tablas << r.value(0).toString();
        return tablas;
    };
    base->execute("UPDATE [MAESTRO ESTABLECIMIENTOS] SET CUE = 1");
    EXPECT_EQ(conControles(), QStringList{"MAESTRO ESTABLECIMIENTOS"});

    const struct {
        const char* nombre;
        const char* sentencia;
        QStringList conControles;
    } casos[] = {
        {"INSERT ... SELECT", "INSERT INTO b SELECT NOMBRE FROM [MAESTRO ESTABLECIMIENTOS]",
         {"B", "MAESTRO ESTABLECIMIENTOS"}},
        {"INSERT OR IGNORE en main", "/* c */ INSERT OR IGNORE INTO main.\"C\"(X) VALUES ('ABC')",
         {"B", "C", "MAESTRO ESTABLECIMIENTOS"}},
        {"UPDATE ... FROM", "UPDATE D SET X = M.NOMBRE FROM [MAESTRO ESTABLECIMIENTOS] M",
         {"B", "C", "D", "MAESTRO ESTABLECIMIENTOS"}},
        {"WITH ... INSERT", "WITH V(X) AS (SELECT 'ABC') INSERT INTO SIN SELECT X FROM V",
         {"B", "C", "D", "MAESTRO ESTABLECIMIENTOS", "SIN"}},
    };
    for (const auto& caso : casos) {
        try {
            base->execute(caso.sentencia);
            ADD_FAILURE() << caso.nombre << ": un texto largo pasó";
        } catch (const DbError& e) {
            EXPECT_EQ(e.number(), kFieldTooSmall) << caso.nombre;
        }
        EXPECT_EQ(conControles(), caso.conControles) << caso.nombre;
    }
    EXPECT_EQ(base->scalar("SELECT count(*) FROM B").toInt() + base->scalar("SELECT count(*) FROM C").toInt(), 0);
    EXPECT_EQ(base->scalar("SELECT group_concat(X) FROM (SELECT X FROM D UNION ALL SELECT X FROM SIN)").toString(),
              "A,A");
}

// Between two operations, a connection that wrote many tables lets their checks go (the engine
// holds each parsed); the next write of a table makes its own again and still refuses. A
// connection with few, inside a transaction or with a statement still reading, keeps them.
TEST_F(ChequeoColumnas, LosControlesDeMuchasTablasSeSueltanEntreOperaciones)
{
    const auto conControles = [&] {
        return base->scalar("SELECT count(DISTINCT tbl_name) FROM temp.sqlite_master WHERE type = 'trigger'").toInt();
    };
    for (int i = 0; i < 20; ++i) {
        base->execute(QString("CREATE TABLE T%1 (X TEXT(2))").arg(i));
        base->execute(QString("INSERT INTO T%1 VALUES ('A')").arg(i));
    }
    ASSERT_EQ(conControles(), 21);  // and the fixture's table
    {
        Transaction abierta(*base);
        base->execute("INSERT INTO T0 VALUES ('B')");
        releaseHeldColumnChecks();
        EXPECT_EQ(conControles(), 21);
    }
    sqlite3_stmt* leyendo = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(base->handle(), "SELECT X FROM T1", -1, &leyendo, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(leyendo), SQLITE_ROW);
    releaseHeldColumnChecks();
    EXPECT_EQ(conControles(), 21);
    sqlite3_finalize(leyendo);
    releaseHeldColumnChecks();
    EXPECT_EQ(conControles(), 0);

    EXPECT_THROW(base->execute("INSERT INTO T3 VALUES ('ABC')"), DbError);
    EXPECT_EQ(conControles(), 1);
    EXPECT_EQ(base->scalar("SELECT count(*) FROM T3").toInt(), 1);
    base->execute("UPDATE [MAESTRO ESTABLECIMIENTOS] SET CUE = 1");
    releaseHeldColumnChecks();
    EXPECT_EQ(conControles(), 2);
}
