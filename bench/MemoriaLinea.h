#pragma once

#include <atomic>
#include <thread>

// The memory one line of the benchmark takes, from its start to its end.
//
// - pico: the process's resident peak (VmHWM, reset at the start by writing "5" to
//   /proc/self/clear_refs). It counts every resident page: the heap, the program's libraries and
//   the pages of a database file the engine maps into memory.
// - anonimo: the peak of the resident pages backed by no file (the heap and stacks), sampled every
//   two milliseconds: the same peak without the libraries and the mapped database pages.
// - motor: the engine's own heap peak (its page caches, sorts and temporary tables).
// - inicio: the resident memory when the line starts: what earlier lines left behind.
struct MemoriaLinea {
    double picoMb = 0;
    double anonimoMb = 0;
    double motorMb = 0;
    double inicioMb = 0;
};

// Started before a line and read after it; one at a time.
class MedidorMemoria {
public:
    MedidorMemoria();
    ~MedidorMemoria();
    MedidorMemoria(const MedidorMemoria&) = delete;
    MedidorMemoria& operator=(const MedidorMemoria&) = delete;
    MemoriaLinea terminar();

private:
    void muestrear();
    std::atomic<bool> seguir_{true};
    std::atomic<long> anonimoPaginas_{0};
    double inicioMb_ = 0;
    std::thread muestreo_;
};
