#pragma once

#include <atomic>
#include <thread>

// The memory one line of the benchmark takes while its operation runs: the peaks are those of its
// timed runs alone, not of what prepares them (`antes`) nor of its floor.
//
// - pico: the process's resident peak (VmHWM, reset at the start of each run by writing "5" to
//   /proc/self/clear_refs): what a person watching the process sees. It counts every resident
//   page: the heap, the program's libraries and the pages of a database file the engine maps.
// - anonimo: the peak of the resident pages backed by no file (the heap and stacks), sampled every
//   two milliseconds: the same peak without the libraries and the mapped files.
// - archivos: the peak of the resident pages backed by a file, sampled the same way: the
//   libraries and the pages of the database files the engine maps.
// - bases: the mapped database files' share of that peak: the peak less the libraries' resident
//   pages at the line's end (they only grow; read from /proc/self/smaps once, too slow to sample).
// - motor: the engine's own heap peak (its page caches, sorts and temporary tables), part of
//   anonimo.
// - inicio: the resident memory when the line starts: what earlier lines left behind.
// - despues, anonimoDespues: the resident and anonymous memory once the line has ended and the
//   program has waited as it does between two clicks: what the line leaves to the next ones.
struct MemoriaLinea {
    double picoMb = 0;
    double anonimoMb = 0;
    double archivosMb = 0;
    double basesMb = 0;
    double motorMb = 0;
    double inicioMb = 0;
    double despuesMb = 0;
    double anonimoDespuesMb = 0;
};

// CPU time (ms) the sampling threads have used so far: the benchmark's own work, which the
// process's CPU time of a line leaves out.
double cpuMuestreoMs();

// Fills despues and anonimoDespues with the process's figures now.
void anotarReposo(MemoriaLinea& memoria);

// Started before a line and read after it; one at a time. Only what happens between empezar()
// and parar() counts.
class MedidorMemoria {
public:
    MedidorMemoria();
    ~MedidorMemoria();
    MedidorMemoria(const MedidorMemoria&) = delete;
    MedidorMemoria& operator=(const MedidorMemoria&) = delete;
    void empezar();
    void parar();
    MemoriaLinea terminar();

private:
    void muestrear();
    std::atomic<bool> seguir_{true};
    std::atomic<bool> midiendo_{false};
    std::atomic<long> anonimoPaginas_{0};
    std::atomic<long> archivosPaginas_{0};
    double picoMb_ = 0;
    double motorMb_ = 0;
    double inicioMb_ = 0;
    std::thread muestreo_;
};
