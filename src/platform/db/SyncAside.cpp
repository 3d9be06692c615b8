/*
 * Runs a background loop that calls fdatasync on the engine's descriptors once per interval, until
 * the destructor sets the stop flag, wakes the thread and joins it.
 */
#include "platform/db/SyncAside.h"

#include "platform/db/Database.h"
#include "platform/db/DatabaseInternal.h"

#include <system_error>
#include <unistd.h>

namespace db {

SyncAside::SyncAside(const Database& db, std::chrono::milliseconds interval)
{
    const QList<int> descriptors = engineDescriptors(db.handle(), false);
    if (descriptors.isEmpty())
        return;
    try {
        thread_ = std::thread([this, descriptors, interval] {
            std::unique_lock lock(mutex_);
            while (!wake_.wait_for(lock, interval, [this] { return stop_; })) {
                // Unlocked during the sync, so the destructor can set stop_ meanwhile; the next
                // wait tests it first and ends without sleeping.
                lock.unlock();
                for (const int fd : descriptors)
                    fdatasync(fd);
                lock.lock();
            }
        });
    } catch (const std::system_error&) {
        // No thread: the commit syncs everything itself, as without this.
    }
}

SyncAside::~SyncAside()
{
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
}

}  // namespace db
