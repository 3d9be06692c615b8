#include "platform/shell/FreedMemory.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseInternal.h"
#include "platform/db/DbError.h"

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// Resident pages backed by no file, in MB.
double anonimoMb()
{
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    long total = 0, residentes = 0, compartidas = 0;
    if (!statm || std::fscanf(statm, "%ld %ld %ld", &total, &residentes, &compartidas) != 3)
        ADD_FAILURE() << "sin /proc/self/statm";
    if (statm)
        std::fclose(statm);
    return double(residentes - compartidas) * sysconf(_SC_PAGESIZE) / (1024.0 * 1024.0);
}

void esperar(int ms)
{
    QEventLoop espera;
    QTimer::singleShot(ms, &espera, &QEventLoop::quit);
    espera.exec();
}

}  // namespace

// What a large operation freed goes back to the system once the program waits again, even when
// a later allocation lies above it in the heap (the allocator alone keeps it then).
TEST(MemoriaLiberada, VuelveAlSistemaCuandoElProgramaEspera)
{
    shell::returnFreedMemoryWhenIdle();
    esperar(600);
    const double inicio = anonimoMb();
    std::unique_ptr<char[]> encima;
    {
        std::vector<std::unique_ptr<char[]>> filas;
        for (int i = 0; i < 400000; ++i) {
            filas.emplace_back(new char[100]);
            filas.back()[0] = char(i);
        }
        encima.reset(new char[100]);
        encima[0] = 1;
        ASSERT_GT(anonimoMb() - inicio, 30);
    }
    EXPECT_GT(anonimoMb() - inicio, 30) << "el montón liberado ya no estaba residente";
    esperar(600);
    EXPECT_LT(anonimoMb() - inicio, 10);
}

// The pages a listing read stay in the database's page cache until the program waits again; then
// they go back too, and the next statement reads them again.
TEST(MemoriaLiberada, LaCacheDePaginasDeLaBaseVuelveCuandoElProgramaEspera)
{
    shell::returnFreedMemoryWhenIdle();
    QTemporaryDir carpeta;
    auto base = db::Database::create(carpeta.filePath("prueba.mdb"), "secreta");
    base->execute("CREATE TABLE FILAS (ID LONG, TEXTO TEXT(255))");
    base->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000)"
                  " INSERT INTO FILAS SELECT i, printf('%0200d', i) FROM n");
    esperar(600);
    const double inicio = anonimoMb();
    EXPECT_EQ(base->scalar("SELECT count(*) FROM FILAS WHERE TEXTO LIKE '%7'").toInt(), 4000);
    EXPECT_GT(db::cachedPageBytes(), 8 * 1024 * 1024);

    esperar(600);
    EXPECT_LT(db::cachedPageBytes(), 1024 * 1024);
    EXPECT_LT(anonimoMb() - inicio, 2);
    EXPECT_EQ(base->scalar("SELECT count(*) FROM FILAS WHERE TEXTO LIKE '%7'").toInt(), 4000);
}

// Between two clicks the program looks, and a connection that wrote many tables gives their column
// checks back (the engine's parsed schema of them); the next write makes its table's again and
// still refuses a text too long for its column.
TEST(MemoriaLiberada, LosControlesDeColumnaVuelvenEntreDosAccionesYLaEscrituraSiguienteLosTiene)
{
    shell::returnFreedMemoryWhenIdle();
    QTemporaryDir carpeta;
    auto base = db::Database::create(carpeta.filePath("prueba.mdb"), "secreta");
    const auto conControles = [&] {
        return base->scalar("SELECT count(DISTINCT tbl_name) FROM temp.sqlite_master WHERE type = 'trigger'").toInt();
    };
    {
        db::Transaction t(*base);
        for (int i = 0; i < 20; ++i) {
            base->execute(QString("CREATE TABLE T%1 (X TEXT(2))").arg(i));
            base->execute(QString("INSERT INTO T%1 VALUES ('A')").arg(i));
        }
        t.commit();
    }
    ASSERT_EQ(conControles(), 20);
    shell::returnFreedMemoryAsWhenIdle();
    EXPECT_EQ(conControles(), 0);
    try {
        base->execute("INSERT INTO T3 VALUES ('ABC')");
        ADD_FAILURE() << "un texto largo pasó";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.number(), db::kFieldTooSmall);
    }
    EXPECT_EQ(conControles(), 1);
    EXPECT_EQ(base->scalar("SELECT group_concat(X) FROM T3").toString(), "A");
}
