#include "platform/db/BulkCopy.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseInternal.h"
#include "platform/db/DbError.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace db;

namespace {

// A working table with one row, and a table of rows already checked (as an exchange file's
// rows are) with the old ids that the copy turns into new ones.
class CopiaMasiva : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        base = Database::create(dir.filePath("prueba.mdb"), "secreta");
        base->execute("CREATE TABLE NOTAS (ID LONG NOT NULL, AREA SHORT, NOTA TEXT(4) COLLATE NOCASE,"
                      " CONSTRAINT PrimaryKey PRIMARY KEY (ID, AREA))");
        base->execute("INSERT INTO NOTAS VALUES (1, 1, 'MB')");
        base->execute("CREATE TABLE ARCHIVO (ID_VIEJO LONG, AREA SHORT, NOTA TEXT(4) COLLATE NOCASE)");
        base->execute("INSERT INTO ARCHIVO VALUES (10, 1, 'B'), (11, 1, 'R'), (11, 2, 'S')");
    }
    // The copy of the file's rows under new ids from `primero` on.
    int copiar(const QVariant& primero, OnViolation violaciones = OnViolation::raise)
    {
        return copyCheckedRows(*base, "NOTAS", {"ID", "AREA", "NOTA"},
                               "SELECT ? + ID_VIEJO - 10, AREA, NOTA FROM ARCHIVO ORDER BY rowid", {"ID"}, {primero},
                               violaciones);
    }
    QString filas()
    {
        return base->scalar("SELECT group_concat(ID || '-' || AREA || '-' || NOTA, ' ') FROM NOTAS").toString();
    }
    int error(const std::function<void()>& escribir)
    {
        try {
            escribir();
        } catch (const DbError& e) {
            return e.number();
        }
        return 0;
    }

    QTemporaryDir dir;
    std::unique_ptr<Database> base;
};

}  // namespace

// The rows come in whole; a computed id outside its type refuses the copy and leaves the table as
// it was, inside a caller's transaction too; the table's checks are back after either.
TEST_F(CopiaMasiva, CopiaFilasYCompruebaLosValoresCalculados)
{
    EXPECT_EQ(copiar(2), 3);
    EXPECT_EQ(filas(), "1-1-MB 2-1-B 3-1-R 3-2-S");

    base->execute("DELETE FROM NOTAS WHERE ID > 1");
    EXPECT_EQ(error([&] { copiar(2147483647LL); }), kOverflow);  // the second id, one past LONG
    EXPECT_EQ(filas(), "1-1-MB");
    base->beginTransaction();
    base->execute("INSERT INTO NOTAS VALUES (5, 5, 'A')");
    EXPECT_EQ(error([&] { copiar(-2147483649LL); }), kOverflow);
    base->commitTransaction();
    EXPECT_EQ(filas(), "1-1-MB 5-5-A");

    for (const char* escritura : {"INSERT INTO NOTAS VALUES (7, 1, 'LARGA')", "UPDATE NOTAS SET AREA = 40000"})
        EXPECT_NE(error([&] { base->execute(escritura); }), 0) << escritura;
    EXPECT_EQ(filas(), "1-1-MB 5-5-A");
    // They are the connection's own: the file holds none.
    EXPECT_EQ(base->scalar("SELECT count(*) FROM main.sqlite_master WHERE type = 'trigger'").toInt(), 0);
}

// A computed text too long for its column is refused as every write refuses it.
TEST_F(CopiaMasiva, UnTextoCalculadoLargoSeRechaza)
{
    EXPECT_EQ(error([&] {
                  copyCheckedRows(*base, "NOTAS", {"ID", "AREA", "NOTA"},
                                  "SELECT ID_VIEJO, AREA, NOTA || '-EXTRA' FROM ARCHIVO", {"NOTA"});
              }),
              kFieldTooSmall);
    EXPECT_EQ(filas(), "1-1-MB");
}

// A row breaking the key: refused with the whole copy, or passed over when asked.
TEST_F(CopiaMasiva, LasClavesRepetidasSeRechazanOSePasanPorAlto)
{
    EXPECT_EQ(error([&] { copiar(1); }), err::DuplicateKey);  // 10 -> 1, area 1: the row kept
    EXPECT_EQ(filas(), "1-1-MB");
    EXPECT_EQ(copiar(0, OnViolation::skip), 2);  // 11 -> 1: area 1 passed over, area 2 comes in
    EXPECT_EQ(filas(), "1-1-MB 0-1-B 1-2-S");
}

// A copy that gives the rowid itself has its rows checked on their way in.
TEST_F(CopiaMasiva, UnaCopiaQueDaElRowidSeCompruebaFilaPorFila)
{
    base->execute("CREATE TABLE MOTIVOS (ID INTEGER PRIMARY KEY, NOMBRE TEXT(3) COLLATE NOCASE)");
    EXPECT_EQ(error([&] {
                  copyCheckedRows(*base, "MOTIVOS", {"ID", "NOMBRE"}, "SELECT rowid, NOTA || 'XXX' FROM ARCHIVO",
                                  {});
              }),
              kFieldTooSmall);
    EXPECT_EQ(base->scalar("SELECT count(*) FROM MOTIVOS").toInt(), 0);
}

// A make-table that checks only its computed columns writes what the checked one writes, and
// refuses a computed value too long for its column as that one does, leaving no table behind.
TEST_F(CopiaMasiva, UnaTablaCreadaCompruebaSoloLasColumnasCalculadas)
{
    base->execute("INSERT INTO ARCHIVO VALUES (12, 3, NULL)");
    const QString select = "SELECT ID_VIEJO, NOTA, NOTA || '!' AS MARCA, AREA * 2 AS DOBLE FROM ARCHIVO";
    QString hecha[2];
    for (const Database::CheckValues comprobar : {Database::CheckValues::everyColumn, Database::CheckValues::computed}) {
        base->makeTable("COPIA", select, {}, comprobar);
        hecha[int(comprobar)] =
            base->scalar("SELECT sql FROM sqlite_master WHERE name = 'COPIA'").toString() + ' ' +
            base->scalar("SELECT group_concat(quote(ID_VIEJO) || quote(NOTA) || quote(MARCA) || quote(DOBLE), ' ') "
                         "FROM (SELECT * FROM COPIA ORDER BY rowid)")
                .toString();
        base->execute("DROP TABLE COPIA");
    }
    EXPECT_EQ(hecha[1], hecha[0]);
    EXPECT_TRUE(hecha[1].contains("\"MARCA\" TEXT(255)")) << hecha[1].toStdString();

    const QString larga = "SELECT NOTA, NOTA || printf('%300s', 'x') AS LARGA FROM ARCHIVO";
    QString mensaje[2];
    for (const Database::CheckValues comprobar : {Database::CheckValues::everyColumn, Database::CheckValues::computed}) {
        try {
            base->makeTable("COPIA", larga, {}, comprobar);
        } catch (const DbError& e) {
            mensaje[int(comprobar)] = QString::number(e.number()) + ' ' + e.what();
        }
        EXPECT_TRUE(base->scalar("SELECT 1 FROM sqlite_master WHERE name = 'COPIA'").isNull());
    }
    EXPECT_TRUE(mensaje[1].startsWith(QString::number(kFieldTooSmall) + ' ')) << mensaje[1].toStdString();
    EXPECT_EQ(mensaje[1], mensaje[0]);
}

// A make-table in place of a table writes what a make-table writes, declarations, values and
// order alike, and reads the old table while the new one is made; a failure keeps the old table.
TEST_F(CopiaMasiva, UnaTablaRehechaEsLaQueHaceUnaTablaCreada)
{
    base->execute("CREATE TABLE MEDIDAS (NOTA TEXT(4) COLLATE NOCASE, PESO DOUBLE, FECHA DATETIME)");
    base->execute("INSERT INTO MEDIDAS VALUES ('B', 2.0, '2024-03-01'), ('R', 2.5, NULL), (NULL, NULL, '2024-03-02')");
    const QString select = "SELECT ARCHIVO.ID_VIEJO, MEDIDAS.NOTA, MEDIDAS.PESO, MEDIDAS.FECHA, "
                           "ARCHIVO.AREA * 1.5 AS CALCULO FROM ARCHIVO LEFT JOIN MEDIDAS ON MEDIDAS.NOTA = ARCHIVO.NOTA "
                           "ORDER BY ARCHIVO.ID_VIEJO DESC, ARCHIVO.AREA";
    const auto hecha = [&] {
        return base->scalar("SELECT sql FROM sqlite_master WHERE name = 'COPIA'").toString() + ' ' +
               base->scalar("SELECT group_concat(quote(ID_VIEJO) || quote(NOTA) || quote(PESO) || quote(FECHA) || "
                            "quote(CALCULO), ' ') FROM (SELECT * FROM COPIA ORDER BY rowid)")
                   .toString();
    };
    QString esperada;
    for (const Database::CheckValues comprobar : {Database::CheckValues::everyColumn, Database::CheckValues::computed}) {
        base->makeTable("COPIA", select, {}, comprobar);
        esperada = hecha();
        base->execute("DROP TABLE COPIA");
        // In place of a table of other columns, which the query itself reads.
        base->execute("CREATE TABLE COPIA (ID_VIEJO LONG, OTRA TEXT(1))");
        base->execute("INSERT INTO COPIA VALUES (10, 'x')");
        base->replaceTable("COPIA", select + " LIMIT (SELECT count(*) FROM COPIA) + 2", {}, comprobar);
        EXPECT_EQ(hecha(), esperada);
        base->execute("DROP TABLE COPIA");
    }
    EXPECT_TRUE(esperada.contains("'B'2.0'2024-03-01'1.5")) << esperada.toStdString();

    base->makeTable("COPIA", select);
    EXPECT_EQ(error([&] { base->replaceTable("COPIA", "SELECT NOTA || printf('%300s', 'x') AS LARGA FROM ARCHIVO"); }),
              kFieldTooSmall);
    EXPECT_EQ(hecha(), esperada);
    EXPECT_TRUE(base->scalar("SELECT 1 FROM sqlite_temp_master WHERE name = 'sys_creacion'").isNull());
}

// Only a column read straight from a working table's column declared as the target's goes
// unchecked: an expression, a literal, a narrower or other declaration, a temporary table's
// column, and every column of a compound select are made by the statement.
TEST_F(CopiaMasiva, SoloSeDanPorComprobadasLasColumnasLeidasDeOtraDeIgualDeclaracion)
{
    base->execute("CREATE TABLE ANCHA (ID LONG, NOTA TEXT(40) COLLATE NOCASE)");
    base->execute("CREATE TEMP TABLE TEMPORAL (ID LONG, AREA SHORT, NOTA TEXT(4) COLLATE NOCASE)");
    const QStringList columnas{"ID", "AREA", "NOTA"};
    const struct {
        QString select;
        QStringList hechas;
    } casos[] = {
        {"SELECT ID_VIEJO, AREA, NOTA FROM ARCHIVO", {}},
        {"SELECT A.ID_VIEJO AS ID, A.AREA, N.NOTA FROM ARCHIVO A INNER JOIN NOTAS N ON N.AREA = A.AREA", {}},
        {"SELECT O.ID, O.AREA, O.NOTA FROM (SELECT DISTINCT ID, AREA, NOTA FROM NOTAS) AS O", {}},
        {"SELECT ID + 1, AREA, upper(NOTA) FROM NOTAS", {"ID", "NOTA"}},
        {"SELECT ID, 3, 'MB' FROM NOTAS", {"AREA", "NOTA"}},
        {"SELECT ID, AREA, NULL FROM NOTAS", {"NOTA"}},
        {"SELECT ID, 1, NOTA FROM ANCHA", {"AREA", "NOTA"}},
        {"SELECT ID, AREA, NOTA FROM temp.TEMPORAL", columnas},
        {"SELECT ID, AREA, NOTA FROM NOTAS UNION ALL SELECT 1, 1, 'MUY LARGA' FROM NOTAS", columnas},
        {"SELECT NO_HAY FROM NOTAS", columnas},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(madeColumns(*base, "NOTAS", columnas, caso.select), caso.hechas) << qPrintable(caso.select);
}
