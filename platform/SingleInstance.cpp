#include "SingleInstance.h"

#include "AtomicFile.h"
#include "Folders.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tum {

wxString instanceName() { return wxString::Format("tumar-%lu", static_cast<unsigned long>(::getuid())); }

InstanceLock::InstanceLock(const wxString& path) : path_(path) {
    const std::string name = nativePath(path);
    // A copy that ends unlinks its file before the lock goes: a lock taken
    // on a file that is no longer at its name is taken again on the file
    // that is there now (a few times at most, then the copy runs unlocked).
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) return;
        // A lock of the open file (not of the process): a second lock in
        // the same process is refused too, and it conflicts with the
        // process locks an older version takes on the same file.
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
            const int why = errno;
            ::close(fd);
            another_ = why == EACCES || why == EAGAIN;
            return;
        }
        struct stat opened = {}, named = {};
        if (::fstat(fd, &opened) != 0 || ::stat(name.c_str(), &named) != 0 || opened.st_dev != named.st_dev ||
            opened.st_ino != named.st_ino) {
            ::close(fd);
            continue;
        }
        // The process id, as a copy of an older version reads it ("%d"
        // and a NUL): it takes a live process's id for a running copy.
        char text[32];
        const int length = std::snprintf(text, sizeof text, "%d", int(::getpid())) + 1;
        if (::ftruncate(fd, 0) != 0 || ::write(fd, text, size_t(length)) != length) {
            ::close(fd);
            return;
        }
        ::fchmod(fd, 0600);
        fd_ = fd;
        return;
    }
}

InstanceLock::~InstanceLock() {
    if (fd_ < 0) return;
    ::unlink(nativePath(path_).c_str());
    ::close(fd_);
}

InstanceChecker makeInstanceChecker() {
    // Always in the data folder: two copies share a data folder whatever
    // their environment says, so that is where the lock must be. Making the
    // folder here is remembered, and the options still see a first start.
    ensureDataDir();
    return std::make_unique<InstanceLock>(dataDir() + "/" + instanceName());
}

wxString handOverSocketPath() { return dataDir() + "/" + instanceName() + ".socket"; }

}  // namespace tum
