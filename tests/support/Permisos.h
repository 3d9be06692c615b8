#pragma once

#include <QFile>
#include <QString>
#include <sys/stat.h>

// Sets the process's umask for one test (the usual 022 lets every file be read by all)
// and puts the old one back.
class UmaskFija {
public:
    explicit UmaskFija(mode_t mascara = 022) : anterior_(::umask(mascara)) {}
    ~UmaskFija() { ::umask(anterior_); }
    UmaskFija(const UmaskFija&) = delete;
    UmaskFija& operator=(const UmaskFija&) = delete;

private:
    mode_t anterior_;
};

// The permission bits of a file or folder (-1 when it does not exist).
inline int modo(const QString& ruta)
{
    struct stat info {};
    return ::stat(QFile::encodeName(ruta).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}
