#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A process's own home, data, settings, cache, runtime and temporary folders, all in one
// temporary folder removed when this ends: what the process and the programs it starts write
// there (a backup to the home folder a file chooser starts at, the settings, a file left behind)
// never reaches the user's folders, and nothing of the user's is read. Made first thing in main,
// before anything reads the variables. Only the owner may read or write any of them; other users
// may pass through to the temporary folder, as through the system's, and no further.
class CarpetasPropias {
public:
    CarpetasPropias()
    {
        constexpr QFile::Permissions kDelDueno = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        constexpr QFile::Permissions kDePaso = kDelDueno | QFile::ExeGroup | QFile::ExeOther;
        struct Carpeta {
            const char* variable;
            const char* ruta;
            QFile::Permissions permisos;
        };
        const Carpeta carpetas[] = {
            {"HOME", "casa", kDelDueno},
            {"XDG_DATA_HOME", "casa/.local/share", kDelDueno},
            {"XDG_CONFIG_HOME", "casa/.config", kDelDueno},
            {"XDG_CACHE_HOME", "casa/.cache", kDelDueno},
            {"XDG_STATE_HOME", "casa/.local/state", kDelDueno},
            {"XDG_RUNTIME_DIR", "ejecucion", kDelDueno},
            {"TMPDIR", "tmp", kDePaso},
        };
        if (!raiz_.isValid() || !QFile::setPermissions(raiz_.path(), kDePaso))
            return;
        for (const Carpeta& carpeta : carpetas) {
            const QString ruta = raiz_.filePath(QString::fromLatin1(carpeta.ruta));
            if (!QDir().mkpath(ruta) || !QFile::setPermissions(ruta, carpeta.permisos))
                return;
            qputenv(carpeta.variable, QFile::encodeName(ruta));
        }
        valida_ = true;
    }

    bool valida() const { return valida_; }

private:
    QTemporaryDir raiz_;
    bool valida_ = false;
};
