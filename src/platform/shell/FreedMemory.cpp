#include "platform/shell/FreedMemory.h"

#include "platform/db/Database.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <malloc.h>
#include <unistd.h>

namespace shell {

namespace {

// Freed heap still resident worth a trim, and the least time between two looks at it.
constexpr long kFreedBytes = 8L * 1024 * 1024;
constexpr int kIntervalMs = 250;
// What the databases' page caches may gain before they are given back: a few small operations
// keep theirs, a listing's goes.
constexpr qint64 kCachedPageBytes = 4L * 1024 * 1024;

// Resident pages backed by no file (the heap, stacks, the libraries' written data) less what the
// allocator has handed out: what it keeps free but resident, plus a part that does not change.
long freedResidentBytes()
{
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return -1;
    long total = 0, resident = 0, shared = 0;
    const int read = std::fscanf(statm, "%ld %ld %ld", &total, &resident, &shared);
    std::fclose(statm);
    if (read != 3)
        return -1;
    const struct mallinfo2 heap = mallinfo2();
    return (resident - shared) * sysconf(_SC_PAGESIZE) - long(heap.uordblks + heap.hblkhd);
}

class IdleTrim : public QObject {
public:
    explicit IdleTrim(QObject* parent) : QObject(parent)
    {
        later_.setSingleShot(true);
        later_.setInterval(kIntervalMs);
        // The wake-up only brings the loop back to its wait, where the look is taken.
        connect(&later_, &QTimer::timeout, this, [] {});
        sinceLook_.start();
        afterTrim_ = freedResidentBytes();
    }

    void aboutToBlock()
    {
        // A look per wait would read the process's figures at every mouse move: at most one
        // every interval, and one more once it has passed, so the last operation is not missed.
        if (sinceLook_.elapsed() < kIntervalMs) {
            if (!later_.isActive())
                later_.start();
            return;
        }
        sinceLook_.restart();
        look();
    }

    void look()
    {
        // The checks of many tables written go (the engine's parsed schema); the pages an
        // operation read stay in the engine's caches until they are given back, and go back to
        // the system with the rest of the freed heap.
        db::releaseHeldColumnChecks();
        const qint64 cached = db::cachedPageBytes();
        const bool released = cached - cachedAfterRelease_ >= kCachedPageBytes;
        if (released) {
            db::releaseCachedPages();
            cachedAfterRelease_ = db::cachedPageBytes();
        } else if (cached < cachedAfterRelease_) {
            cachedAfterRelease_ = cached;
        }
        const long now = freedResidentBytes();
        if (now < 0)
            return;
        if (released || now - afterTrim_ >= kFreedBytes) {
            returnFreedMemory();
            afterTrim_ = freedResidentBytes();
        } else if (now < afterTrim_) {
            afterTrim_ = now;
        }
    }

private:
    QTimer later_;
    QElapsedTimer sinceLook_;
    long afterTrim_ = 0;
    qint64 cachedAfterRelease_ = 0;
};

IdleTrim* installed = nullptr;

}  // namespace

void returnFreedMemory()
{
    malloc_trim(0);
}

void returnFreedMemoryWhenIdle()
{
    QCoreApplication* app = QCoreApplication::instance();
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!app || !dispatcher)
        return;
    auto* trim = new IdleTrim(app);
    installed = trim;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, trim, [trim] { trim->aboutToBlock(); });
    QObject::connect(trim, &QObject::destroyed, [] { installed = nullptr; });
}

void returnFreedMemoryAsWhenIdle()
{
    if (installed)
        installed->look();
}

}  // namespace shell
