/*
 * Measures the memory of a benchmark line from Linux's /proc files and SQLite's own counters. A
 * meter notes the resident memory at construction and starts a sampling thread; each run is then
 * bracketed by empezar() and parar(), and terminar() joins the thread and turns the peaks into
 * megabytes. The thread and the caller raise the same atomic page peaks, while the other peaks are
 * touched by the caller alone. anotarReposo() is a separate step that fills the two at-rest
 * figures terminar() leaves at zero.
 */
#include "MemoriaLinea.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cctype>
#include <cstring>
#include <string>
#include <strings.h>
#include <time.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

double paginaMb()
{
    // Asked of the system once; a page of 4096 bytes gives 0.00390625 MB.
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
    // The colon after the name rules out longer names with the same start. "VmRSS: 20480 kB" gives
    // 20480, returned as 20 MB; a missing field gives 0.
    while (std::fgets(linea, sizeof linea, archivo))
        if (std::strncmp(linea, campo, largo) == 0 && linea[largo] == ':') {
            kb = std::atof(linea + largo + 1);
            break;
        }
    std::fclose(archivo);
    return kb / 1024.0;
}

// Shared by the threads of successive meters and never reset, so one line's share is the
// difference of two readings.
std::atomic<long long> nsMuestreo{0};

long long nsDeEsteHilo()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

struct Paginas {
    long anonimas = 0;  // backed by no file
    long archivos = 0;  // backed by a file (and shared memory, which this process does not use)
};

// Resident pages of statm: resident minus shared are the anonymous ones.
Paginas paginasResidentes()
{
    std::FILE* archivo = std::fopen("/proc/self/statm", "r");
    if (!archivo)
        return {};
    long total = 0, residentes = 0, compartidas = 0;
    const int leidos = std::fscanf(archivo, "%ld %ld %ld", &total, &residentes, &compartidas);
    std::fclose(archivo);
    // An incomplete read gives zeros, which cannot raise a peak.
    return leidos == 3 ? Paginas{residentes - compartidas, compartidas} : Paginas{};
}

// Resident MB of the mapped files that are not databases (".mdb", ".db"): the libraries, fonts
// and the like.
double bibliotecasMb()
{
    std::FILE* archivo = std::fopen("/proc/self/smaps", "r");
    if (!archivo)
        return 0;
    char linea[4096];
    bool deArchivo = false;
    bool deBase = false;
    double kb = 0;
    while (std::fgets(linea, sizeof linea, archivo)) {
        // A mapping's header: "start-end perms offset dev inode [path]"; a field: "Rss:   12 kB".
        const size_t palabra = std::strcspn(linea, " ");
        // "7f00-7f10 r--p" has a first word of 9 characters, all hexadecimal or hyphen, so it is a
        // header; "Rss:" fails at its first letter.
        const bool cabecera = palabra > 0 && std::strspn(linea, "0123456789abcdef-") == palabra;
        const char* ruta = std::strchr(linea, '/');
        if (cabecera) {
            deArchivo = ruta != nullptr;
            std::string nombre = ruta ? std::string(ruta) : std::string();
            // fgets keeps the newline, which would defeat the comparison of endings.
            while (!nombre.empty() && std::isspace(static_cast<unsigned char>(nombre.back())))
                nombre.pop_back();
            const auto termina = [&](const char* fin) {
                const size_t n = std::strlen(fin);
                return nombre.size() >= n && strcasecmp(nombre.c_str() + nombre.size() - n, fin) == 0;
            };
            deBase = termina(".mdb") || termina(".db");
        } else if (deArchivo && !deBase && std::strncmp(linea, "Rss:", 4) == 0) {
            kb += std::atof(linea + 4);
        }
    }
    std::fclose(archivo);
    return kb / 1024.0;
}

// Raises a sampled peak to `paginas` when it is higher.
void subir(std::atomic<long>& pico, long paginas)
{
    long actual = pico;
    // A failed exchange reloads `actual`, so the loop ends as soon as the other thread has stored
    // an equal or higher peak.
    while (paginas > actual && !pico.compare_exchange_weak(actual, paginas)) {
    }
}

}  // namespace


void anotarReposo(MemoriaLinea& memoria)
{
    memoria.despuesMb = estadoMb("VmRSS");
    memoria.anonimoDespuesMb = estadoMb("RssAnon");
}

MedidorMemoria::MedidorMemoria()
{
    inicioMb_ = estadoMb("VmRSS");
    muestreo_ = std::thread([this] { muestrear(); });
}

MedidorMemoria::~MedidorMemoria()
{
    seguir_ = false;
    // After terminar() the thread is already joined, and joining it again would throw.
    if (muestreo_.joinable())
        muestreo_.join();
}

void MedidorMemoria::empezar()
{
    // If this file cannot be opened, VmHWM still holds the peak from before the run.
    if (std::FILE* borrar = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", borrar);
        std::fclose(borrar);
    }
    sqlite3_int64 actual = 0, pico = 0;
    // The final 1 resets SQLite's high-water mark to the current use; parar() passes 0 and reads
    // the run's peak.
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &actual, &pico, 1);
    const Paginas ahora = paginasResidentes();
    // Readings here and in parar() cover a run shorter than the sampling interval.
    subir(anonimoPaginas_, ahora.anonimas);
    subir(archivosPaginas_, ahora.archivos);
    midiendo_ = true;
}

void MedidorMemoria::parar()
{
    midiendo_ = false;
    sqlite3_int64 actual = 0, pico = 0;
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &actual, &pico, 0);
    motorMb_ = std::max(motorMb_, double(pico) / (1024.0 * 1024.0));
    const Paginas ahora = paginasResidentes();
    subir(anonimoPaginas_, ahora.anonimas);
    subir(archivosPaginas_, ahora.archivos);
    picoMb_ = std::max(picoMb_, estadoMb("VmHWM"));
}

void MedidorMemoria::muestrear()
{
    // This clock counts only the calling thread, so it must be read here and not by the caller.
    long long antes = nsDeEsteHilo();
    while (seguir_) {
        if (midiendo_) {
            const Paginas ahora = paginasResidentes();
            subir(anonimoPaginas_, ahora.anonimas);
            subir(archivosPaginas_, ahora.archivos);
        }
        const long long ahora = nsDeEsteHilo();
        nsMuestreo += ahora - antes;
        antes = ahora;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

double cpuMuestreoMs()
{
    return double(nsMuestreo.load()) / 1e6;
}

MemoriaLinea MedidorMemoria::terminar()
{
    seguir_ = false;
    if (muestreo_.joinable())
        muestreo_.join();
    const double archivos = archivosPaginas_ * paginaMb();
    // The libraries are read now and the peak was sampled earlier, so the difference can fall
    // below zero: 60 MB less 64 MB becomes 0. The values follow the field order of MemoriaLinea.
    return {picoMb_, anonimoPaginas_ * paginaMb(), archivos, std::max(0.0, archivos - bibliotecasMb()), motorMb_,
            inicioMb_};
}
