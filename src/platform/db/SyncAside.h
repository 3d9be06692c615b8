#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace db {

class Database;

// While it lives, a thread of its own makes what the engine has already written to a database's
// main file durable every `interval`, so that a long transaction's commit has little left to
// send to the disk. Through the engine's own descriptor of the file (none is opened); it changes
// nothing the engine relies on, since only written pages are synced. Nothing where no descriptor
// is found or no thread can be had. The database stays open while it lives.
class SyncAside {
public:
    SyncAside(const Database& db, std::chrono::milliseconds interval);
    // Stops at once; a sync under way ends first.
    ~SyncAside();
    SyncAside(const SyncAside&) = delete;
    SyncAside& operator=(const SyncAside&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace db
