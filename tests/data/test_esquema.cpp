/*
 * Builds a working database from the src/data folder and compares its tables, column types and
 * keys with a separate list of expectations, then tests the CSV reader and the database-building
 * program. The EsquemaTest cases share one open database, so a case that wrote to it would change
 * what the other sees. Expected lines pass through lineas, table names through nombreReal and type
 * words through tipoDao before they are compared with what the database reports. The last two
 * tests use temporary folders of their own.
 */
#include "data/CreacionBase.h"
#include "data/Mdb.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

const QString kDatos = QString(VANTORA_FUENTES_DIR) + "/src/data";

// One fresh working database for the whole suite: building it is the slow part.
class EsquemaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        crearBaseTrabajo(dir->filePath("base.mdb"), "clave", kDatos);
        // release() hands ownership to the raw static pointer, so TearDownTestSuite must delete
        // it.
        base = db::Database::open(dir->filePath("base.mdb"), ";PWD=clave").release();
    }
    static void TearDownTestSuite()
    {
        // The database goes first: deleting the QTemporaryDir removes the folder that holds its
        // file.
        delete base;
        delete dir;
    }
    static QTemporaryDir* dir;
    static db::Database* base;
};
QTemporaryDir* EsquemaTest::dir = nullptr;
db::Database* EsquemaTest::base = nullptr;

// Returns the table's name as the database spells it, matched without regard to case, or an empty
// string when there is none.
QString nombreReal(db::Database& b, const QString& tabla)
{
    for (const QString& t : b.tableNames())
        if (t.compare(tabla, Qt::CaseInsensitive) == 0)
            return t;
    return {};
}

QStringList lineas(const QString& ruta)
{
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
    QStringList out;
    // Only a # in the first column marks a comment. Trimming also drops the carriage return of
    // CRLF files.
    for (const QString& l : QString::fromUtf8(f.readAll()).split('\n'))
        if (!l.trimmed().isEmpty() && !l.startsWith('#'))
            out << l.trimmed();
    return out;
}

// COUNTER and LONG share one code, so an expected COUNTER does not prove autonumbering. The lookup
// is case-sensitive and gives -1 for an unlisted word.
int tipoDao(const QString& palabra)
{
    static const QMap<QString, int> tipos = {{"TEXT", db::dao::Text},   {"MEMO", db::dao::Memo},
                                             {"SHORT", db::dao::Integer}, {"LONG", db::dao::Long},
                                             {"COUNTER", db::dao::Long}, {"BYTE", db::dao::Byte},
                                             {"BIT", db::dao::Boolean}, {"DATETIME", db::dao::Date},
                                             {"DOUBLE", db::dao::Double}};
    return tipos.value(palabra, -1);
}

}  // namespace

TEST_F(EsquemaTest, TablasColumnasTiposYClavesEsperados)
{
    for (const QString& l : lineas(QString(VANTORA_FUENTES_DIR) + "/tests/data/esquema_esperado.txt")) {
        // Empty parts are kept: "X|TABLA|" still splits into three, the last one empty, and then
        // only the table's existence is checked.
        const QStringList p = l.split('|');
        ASSERT_EQ(p.size(), 3) << l.toStdString();
        const QString tabla = nombreReal(*base, p[0]);
        EXPECT_FALSE(tabla.isEmpty()) << "falta la tabla " << p[0].toStdString();
        if (tabla.isEmpty())
            continue;
        // The joined key makes column order count, while letter case does not.
        if (p[1] == "KEY" || (p[1] == "TABLA" && !p[2].isEmpty())) {
            const QStringList clave = base->primaryKey(tabla);
            EXPECT_EQ(clave.join(',').toUpper(), p[2].toUpper()) << "clave de " << tabla.toStdString();
        } else if (p[1] != "TABLA") {
            const int tipo = base->fieldType(tabla, p[1]);
            const int esperado = tipoDao(p[2]);
            // Memo is accepted where TEXT is expected, but Text does not pass for an expected
            // MEMO.
            const bool texto = esperado == db::dao::Text && tipo == db::dao::Memo;
            EXPECT_TRUE(tipo == esperado || texto)
                << tabla.toStdString() << "." << p[1].toStdString() << ": tipo " << tipo << ", se esperaba " << p[2].toStdString();
        }
    }
}

TEST_F(EsquemaTest, CadaTablaDeclaradaExisteYLaBaseEsActual)
{
    for (const QString& t : lineas(kDatos + "/esquema/TABLAS.txt"))
        EXPECT_TRUE(base->tableExists(t)) << t.toStdString();
    EXPECT_EQ(base->property("VantoraVersion").toString(), "50SP08");
    EXPECT_TRUE(base->tableExists("BIBLIOTECA"));
    EXPECT_EQ(base->scalar("SELECT count(*) FROM \"MAESTRO ESTABLECIMIENTOS\"").toInt(), 0);
    EXPECT_EQ(base->scalar("SELECT count(*) FROM USUARIOS").toInt(), 0);
    EXPECT_TRUE(base->integrityCheck().isEmpty());
}

TEST(LecturaCsv, ComillasNulosYVacios)
{
    QTemporaryDir dir;
    QFile f(dir.filePath("T.csv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The literal is split after the BOM because "\xBFA" would be read as one longer hex escape.
    // Row 1 ends in a bare comma, which must give Null, while the quoted "" in row 2 must stay an
    // empty string.
    f.write("\xEF\xBB\xBF" "A,B,C\r\n1,\"x, \"\"y\"\"\",\n2,\"\",\"dos\nlineas\"\n");
    f.close();
    const QList<QVariantList> filas = leerCsv(dir.filePath("T.csv"));
    // Four line feeds but three rows: one lies inside quotes, and the final one starts no new row.
    ASSERT_EQ(filas.size(), 3);
    EXPECT_EQ(filas[0], (QVariantList{"A", "B", "C"}));
    EXPECT_EQ(filas[1][1].toString(), "x, \"y\"");
    EXPECT_TRUE(db::isNull(filas[1][2]));
    EXPECT_EQ(filas[2][1].toString(), "");
    EXPECT_FALSE(db::isNull(filas[2][1]));
    EXPECT_EQ(filas[2][2].toString(), "dos\nlineas");
}

TEST(ConstruccionDeBases, ConstruirDosVecesConservaUnaBaseConDatos)
{
    QTemporaryDir dir;
    auto correr = [&] {
        QProcess p;
        p.start(VANTORA_CREAR_BASES, {dir.path(), kDatos});
        EXPECT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    };
    correr();
    const QString ruta = dir.filePath("Base de Datos1.mdb");
    ASSERT_TRUE(QFile::exists(ruta));
    ASSERT_TRUE(QFile::exists(dir.filePath("bdUpdate.mdb")));
    {
        // The inner scope ends this connection before the builder runs again on the same file.
        auto b = db::Database::open(ruta, ";PWD=" + retornarClaveBase());
        b->execute("INSERT INTO \"MAESTRO ESTABLECIMIENTOS\" (CLAVE, NOMBRE) VALUES ('1234PP0005', 'ESCUELA 5')");
    }
    correr();
    auto b = db::Database::open(ruta, ";PWD=" + retornarClaveBase());
    // The row survives only if the second run kept the existing file's data.
    EXPECT_EQ(b->scalar("SELECT NOMBRE FROM \"MAESTRO ESTABLECIMIENTOS\"").toString(), "ESCUELA 5");
    // The reference database opens without a password and holds the copies the upgrade takes.
    auto ref = db::Database::open(dir.filePath("bdUpdate.mdb"), "");
    for (const char* t : {"ACT_ME", "ACT_CARGOS", "ACT_DNI_LI_L", "ACT_percentilesIMC_edad", "COD_NIVEL", "AREAS_NIVEL"})
        EXPECT_TRUE(ref->tableExists(t)) << t;
    // Compares column names and row counts, not the contents of the rows.
    EXPECT_EQ(ref->fieldNames("ACT_CARGOS"), ref->fieldNames("CARGOS"));
    EXPECT_EQ(ref->scalar("SELECT count(*) FROM ACT_CARGOS").toInt(), ref->scalar("SELECT count(*) FROM CARGOS").toInt());
    EXPECT_TRUE(ref->queryDefExists("Rpt_AlumnosSeccion"));
}
