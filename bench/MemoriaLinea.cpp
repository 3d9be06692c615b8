#include "MemoriaLinea.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>
#include <unistd.h>

namespace {

double paginaMb()
{
    static const double mb = double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
    return mb;
}

// A field of /proc/self/status in MB ("VmHWM", "VmRSS").
double estadoMb(const char* campo)
{
    std::FILE* archivo = std::fopen("/proc/self/status", "r");
    if (!archivo)
        return 0;
    char linea[256];
    double kb = 0;
    const size_t largo = std::strlen(campo);
    while (std::fgets(linea, sizeof linea, archivo))
        if (std::strncmp(linea, campo, largo) == 0 && linea[largo] == ':') {
            kb = std::atof(linea + largo + 1);
            break;
        }
    std::fclose(archivo);
    return kb / 1024.0;
}

// Resident pages backed by no file: resident minus shared (file and shared memory) of statm.
long paginasAnonimas()
{
    std::FILE* archivo = std::fopen("/proc/self/statm", "r");
    if (!archivo)
        return 0;
    long total = 0, residentes = 0, compartidas = 0;
    const int leidos = std::fscanf(archivo, "%ld %ld %ld", &total, &residentes, &compartidas);
    std::fclose(archivo);
    return leidos == 3 ? residentes - compartidas : 0;
}

}  // namespace

MedidorMemoria::MedidorMemoria()
{
    if (std::FILE* borrar = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", borrar);
        std::fclose(borrar);
    }
    sqlite3_int64 actual = 0, pico = 0;
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &actual, &pico, 1);
    inicioMb_ = estadoMb("VmRSS");
    anonimoPaginas_ = paginasAnonimas();
    muestreo_ = std::thread([this] { muestrear(); });
}

MedidorMemoria::~MedidorMemoria()
{
    seguir_ = false;
    if (muestreo_.joinable())
        muestreo_.join();
}

void MedidorMemoria::muestrear()
{
    while (seguir_) {
        const long paginas = paginasAnonimas();
        long pico = anonimoPaginas_;
        while (paginas > pico && !anonimoPaginas_.compare_exchange_weak(pico, paginas)) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

MemoriaLinea MedidorMemoria::terminar()
{
    seguir_ = false;
    if (muestreo_.joinable())
        muestreo_.join();
    sqlite3_int64 actual = 0, pico = 0;
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &actual, &pico, 0);
    const double anonimo = std::max(anonimoPaginas_.load(), paginasAnonimas()) * paginaMb();
    return {estadoMb("VmHWM"), anonimo, double(pico) / (1024.0 * 1024.0), inicioMb_};
}
