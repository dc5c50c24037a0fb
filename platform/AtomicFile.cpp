/*
 * Replaces files through a temporary sibling and reads regular files under a size limit. The
 * wxString functions turn the path into bytes with nativePath and leave the work to
 * writeFileAtomicNative and openRegularFile, which see only bytes. A copy joins the two halves:
 * readFileBounded loads the source into memory, then writeFileAtomic puts it in place. Write
 * errors travel through errno, which setError turns into text, so it has to run before another
 * call can change errno.
 */
#include "AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tum {

std::string nativePath(const wxString& path) {
    return std::string(path.fn_str());
}

namespace {

void setError(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
}

// write() may take fewer bytes than asked, so p and n move on by what was taken until nothing is
// left. A signal before the first byte (EINTR) only repeats the call.
bool writeAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= size_t(w);
    }
    return true;
}

// Gives the folder whose entry a rename changes: "a.txt" gives ".", "/a.txt" gives "/", "/x/a.txt"
// gives "/x".
std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

bool writeFileAtomic(const wxString& wpath, const void* data, size_t size, unsigned newMode,
                     std::string* error) {
    return writeFileAtomicNative(nativePath(wpath), data, size, newMode, error);
}

bool writeFileAtomicNative(const std::string& path, const void* data, size_t size, unsigned newMode,
                           std::string* error) {
    if (path.empty()) {
        // No system call has failed here, so errno is set by hand for setError to have a reason to
        // print.
        errno = EINVAL;
        setError(error, "empty path");
        return false;
    }
    mode_t mode = mode_t(newMode & 07777);
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            errno = EISDIR;
            setError(error, "not a regular file");
            return false;
        }
        // rename() needs write permission on the folder only and would replace a read-only file
        // without complaint, so the file's own permission is checked here.
        if (!(st.st_mode & S_IWUSR) || ::access(path.c_str(), W_OK) != 0) {
            errno = EACCES;
            setError(error, "file is read-only");
            return false;
        }
        mode = st.st_mode & 07777;
    }

    // The temporary file is a sibling of the target because rename() is atomic only within one
    // file system. mkstemp writes the chosen name back into tmpl, which the rename and the unlink
    // then use.
    std::string tmpl = path + ".tmpXXXXXX";
    int fd = ::mkstemp(&tmpl[0]);
    if (fd < 0) {
        setError(error, "cannot create temporary file");
        return false;
    }
    // mkstemp creates the file with mode 0600, hence the fchmod, which the umask does not reduce.
    // The fsync comes before the rename, so that after a crash the target's name cannot lead to
    // contents that never reached the disk.
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, static_cast<const char*>(data), size) &&
              ::fsync(fd) == 0;
    if (!ok) setError(error, "cannot write temporary file");
    // The descriptor is closed in either case, but a close error is reported only when nothing
    // failed earlier, so the first message stays.
    if (::close(fd) != 0 && ok) {
        ok = false;
        setError(error, "cannot close temporary file");
    }
    if (ok && ::rename(tmpl.c_str(), path.c_str()) != 0) {
        ok = false;
        setError(error, "cannot rename temporary file");
    }
    if (!ok) {
        // unlink may change errno; the caller gets the value of the step that failed.
        int saved = errno;
        ::unlink(tmpl.c_str());
        errno = saved;
        return false;
    }
    // Syncing the folder makes the rename itself durable. Its result is not checked: the new file
    // is already in place by then.
    int dfd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

int openRegularFile(const std::string& path, ReadResult* why) {
    auto fail = [why](ReadResult r) {
        if (why) *why = r;
        return -1;
    };
    // A device is not even opened (opening one may have effects of its
    // own); the check after opening covers a file swapped meanwhile.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return fail(errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Error);
    if (!S_ISREG(st.st_mode)) return fail(ReadResult::NotRegular);
    // O_NONBLOCK: opening a named pipe would otherwise wait for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return fail(errno == ENOENT ? ReadResult::Missing : ReadResult::Error);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const ReadResult r = S_ISREG(st.st_mode) ? ReadResult::Error : ReadResult::NotRegular;
        ::close(fd);
        return fail(r);
    }
    // Regular files never block; the flag goes so that readers see the
    // usual semantics.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (why) *why = ReadResult::Ok;
    return fd;
}

ReadResult readFileBounded(const wxString& wpath, std::string& out, size_t maxSize) {
    out.clear();
    const std::string path = nativePath(wpath);
    ReadResult why = ReadResult::Error;
    int fd = openRegularFile(path, &why);
    if (fd < 0) return why;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return ReadResult::Error;
    }
    // Refuses a large file before reading any of it. The size can still change afterwards, so the
    // loop checks the total again before each append.
    if (uint64_t(st.st_size) > maxSize) {
        ::close(fd);
        return ReadResult::TooLarge;
    }
    char buf[65536];
    for (;;) {
        ssize_t r = ::read(fd, buf, sizeof buf);
        if (r < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return ReadResult::Error;
        }
        if (r == 0) break;
        if (out.size() + size_t(r) > maxSize) {  // the file grew while being read
            ::close(fd);
            out.clear();
            return ReadResult::TooLarge;
        }
        out.append(buf, size_t(r));
    }
    ::close(fd);
    return ReadResult::Ok;
}

bool copyFileAtomic(const wxString& from, const wxString& to, unsigned newMode, size_t maxSize,
                    std::string* error) {
    std::string bytes;
    // The source is read completely before the target is touched, so an unreadable or too large
    // source leaves the target as it was.
    ReadResult r = readFileBounded(from, bytes, maxSize);
    if (r != ReadResult::Ok) {
        if (error) *error = r == ReadResult::TooLarge ? "source too large" : "cannot read source";
        return false;
    }
    return writeFileAtomic(to, bytes, newMode, error);
}

}  // namespace tum
