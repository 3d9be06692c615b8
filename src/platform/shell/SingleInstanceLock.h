#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace shell {

// Refuses a second running copy of a program for one program folder. The lock lives in
// the user's runtime folder; a lock left by a run that crashed is taken over.
class SingleInstanceLock {
public:
    SingleInstanceLock(const QString& programName, const QString& programFolder);
    bool tryLock();
    void unlock();
    QString lockPath() const { return path_; }

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace shell
