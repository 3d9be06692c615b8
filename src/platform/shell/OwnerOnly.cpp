#include "platform/shell/OwnerOnly.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace shell {

bool makeOwnerOnly(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0)
        return false;
    const mode_t wanted = S_ISDIR(info.st_mode) ? 0700 : 0600;
    return (info.st_mode & 07777) == wanted || ::chmod(name.constData(), wanted) == 0;
}

bool makeOwnerOnly(QFileDevice& file)
{
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool makeOwnerOnlyFolder(const QString& path)
{
    return QDir().mkpath(path) && makeOwnerOnly(path);
}

namespace {

// A descriptor closed on leaving.
struct Fd {
    int fd;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// The bytes of `from` appended to `to` through a buffer: where the kernel cannot copy between the two.
bool copyThroughBuffer(int from, int to)
{
    static constexpr size_t kSize = 1 << 20;
    const std::unique_ptr<char[]> buffer(new char[kSize]);
    for (;;) {
        const ssize_t read = ::read(from, buffer.get(), kSize);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            return read == 0;
        for (ssize_t written = 0; written < read;) {
            const ssize_t n = ::write(to, buffer.get() + written, size_t(read - written));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            written += n;
        }
    }
}

bool copyAll(int from, int to, off_t size)
{
    for (bool copied = false;;) {
        const ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, size_t(1) << 30, 0);
        // A file that says it is empty to the kernel's copy but not to fstat is read as a stream.
        if (n == 0)
            return copied || size == 0 || copyThroughBuffer(from, to);
        if (n > 0) {
            copied = true;
            continue;
        }
        if (errno == EINTR)
            continue;
        // Nothing copied yet and no kernel copy between these two: through a buffer.
        return !copied && (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL) &&
               copyThroughBuffer(from, to);
    }
}

}  // namespace

bool copyOwnerOnly(const QString& from, const QString& to)
{
    const QByteArray target = QFile::encodeName(to);
    Fd source{::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC)};
    struct stat info {};
    if (source.fd < 0 || ::fstat(source.fd, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    bool whole = false;
    {
        Fd copy{::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)};
        if (copy.fd < 0)
            return false;
        whole = copyAll(source.fd, copy.fd, info.st_size) && ::fchmod(copy.fd, 0600) == 0;
        if (::close(copy.fd) != 0)
            whole = false;
        copy.fd = -1;
    }
    if (!whole)
        ::unlink(target.constData());
    return whole;
}

}  // namespace shell
