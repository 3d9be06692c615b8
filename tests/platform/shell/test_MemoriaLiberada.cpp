#include "platform/shell/FreedMemory.h"

#include <QEventLoop>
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
