#pragma once

#include <cerrno>
#include <functional>
#include <sqlite3.h>

// The engine's default file system, watched while this lives (installed as the default): `antes`
// is told each change the engine is about to make to a file (a write, a sync, a truncation, a
// removal) and answers 0 to let it happen, or a system error number (ENOSPC, ...) to refuse it
// as a failing disk does. One at a time.
class DiscoVigilado {
public:
    enum class Cambio { escritura, sincronizacion, recorte, borrado };
    using Vigia = std::function<int(Cambio)>;

    explicit DiscoVigilado(Vigia antes)
    {
        vigia() = std::move(antes);
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "disco_vigilado";
        vfs_.szOsFile = int(sizeof(Archivo)) + real_->szOsFile;
        vfs_.pAppData = real_;
        vfs_.xOpen = &abrir;
        vfs_.xDelete = &borrar;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~DiscoVigilado()
    {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
        vigia() = {};
    }
    DiscoVigilado(const DiscoVigilado&) = delete;
    DiscoVigilado& operator=(const DiscoVigilado&) = delete;

private:
    struct Archivo {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static Vigia& vigia()
    {
        static Vigia v;
        return v;
    }
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<Archivo*>(f)->real; }
    static sqlite3_vfs* debajo(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }
    // The error the watcher answers for a change, with errno set as the disk would: 0 to go on.
    static int rechazo(Cambio cambio, int codigo)
    {
        const int sistema = vigia() ? vigia()(cambio) : 0;
        if (sistema == 0)
            return SQLITE_OK;
        errno = sistema;
        return codigo;
    }

    static int abrir(sqlite3_vfs* vfs, sqlite3_filename nombre, sqlite3_file* f, int flags, int* salida)
    {
        auto* a = reinterpret_cast<Archivo*>(f);
        a->real = reinterpret_cast<sqlite3_file*>(a + 1);
        const int rc = debajo(vfs)->xOpen(debajo(vfs), nombre, a->real, flags, salida);
        a->base.pMethods = rc == SQLITE_OK ? &kMetodos : nullptr;
        return rc;
    }
    static int borrar(sqlite3_vfs* vfs, const char* nombre, int sincronizar)
    {
        if (const int rc = rechazo(Cambio::borrado, SQLITE_IOERR_DELETE))
            return rc;
        return debajo(vfs)->xDelete(debajo(vfs), nombre, sincronizar);
    }
    static int escribir(sqlite3_file* f, const void* datos, int n, sqlite3_int64 donde)
    {
        if (const int rc = rechazo(Cambio::escritura, SQLITE_IOERR_WRITE))
            return rc;
        return real(f)->pMethods->xWrite(real(f), datos, n, donde);
    }
    static int recortar(sqlite3_file* f, sqlite3_int64 n)
    {
        if (const int rc = rechazo(Cambio::recorte, SQLITE_IOERR_TRUNCATE))
            return rc;
        return real(f)->pMethods->xTruncate(real(f), n);
    }
    static int sincronizar(sqlite3_file* f, int flags)
    {
        if (const int rc = rechazo(Cambio::sincronizacion, SQLITE_IOERR_FSYNC))
            return rc;
        return real(f)->pMethods->xSync(real(f), flags);
    }

    // Version 1: no shared memory nor mapping, which a journal in DELETE mode does without.
    static inline const sqlite3_io_methods kMetodos = {
        1,
        [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); },
        [](sqlite3_file* f, void* d, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), d, n, o); },
        &escribir,
        &recortar,
        &sincronizar,
        [](sqlite3_file* f, sqlite3_int64* n) { return real(f)->pMethods->xFileSize(real(f), n); },
        [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); },
        [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); },
        [](sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); },
        [](sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); },
        [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
        [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };

    sqlite3_vfs* real_;
    sqlite3_vfs vfs_{};
};
