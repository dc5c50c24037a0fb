// One running copy per user and data folder.
#pragma once

#include <wx/string.h>

#include <memory>

namespace tum {

// "tumar-<uid>": the name of the lock and of the running copy's socket.
wxString instanceName();

// The lock of the running copy: a file in the data folder holding the
// process id, locked (an fcntl lock of the open file) for as long as the copy runs. The lock goes
// with the process however it ends, so a file left by a copy that crashed
// stands for nothing. The file is not synced to the disk: it says nothing
// after the process is gone. A lock file that cannot be made (a folder
// that cannot be written) leaves the copy running on its own, unlocked.
class InstanceLock {
public:
    explicit InstanceLock(const wxString& path);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Another process holds the lock.
    bool anotherRunning() const { return another_; }
    // This process holds it.
    bool held() const { return fd_ >= 0; }

private:
    wxString path_;
    int fd_ = -1;
    bool another_ = false;
};
using InstanceChecker = std::unique_ptr<InstanceLock>;
// A lock in the data folder (made when missing), whatever the environment:
// the folder is what two copies must not share.
InstanceChecker makeInstanceChecker();
// Where the running copy listens for issue files handed over by a second
// copy: beside the lock.
wxString handOverSocketPath();

}  // namespace tum
