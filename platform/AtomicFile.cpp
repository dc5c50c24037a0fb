/*
 * Replaces files as a whole and reads them up to a size limit. A write fills a temporary file
 * beside the target, syncs it and renames it over the target, so other programs find the old
 * content or the new, not a half. Reads go through one opener that accepts regular files only and
 * sorts failures into ReadResult values. A copy is such a read followed by such a write. When a
 * write fails, errno is kept for the caller as well as the optional error text; roOptions::load()
 * builds its message from it.
 */
#include "AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tum {

std::string nativePath(const wxString& path) {
    return std::string(path.fn_str());
}

namespace {

// The words for a failure whose error number tells the reason.
void setError(std::string* error, const std::string& what) {
    // Reads errno, so it has to run before another system call can overwrite the reason.
    if (error) *error = what + ": " + std::strerror(errno);
}

bool writeAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        // write() may take fewer bytes than asked: with n = 10 and w = 4 the next turn sends the
        // remaining 6 from p + 4. A size of 0 skips the loop and counts as success, which gives an
        // empty file.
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

// "/a/b" gives "/a", "/b" gives "/", and a bare "b" gives ".", so the result can always be opened
// as a folder.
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
        errno = EINVAL;
        if (error) *error = "не указано имя файла";
        return false;
    }
    // newMode counts only for a file that does not exist yet; an existing one passes on its own
    // permission bits below.
    mode_t mode = mode_t(newMode & 07777);
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            // The words name what is there; an error number would call a
            // device a folder.
            errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
            if (error) *error = std::string("это ") + nonRegularFileKind(st.st_mode) + ", а не обычный файл";
            return false;
        }
        // rename() needs write permission on the folder alone and would replace a read-only file.
        // The owner's bit is tested apart because access() grants root writing whatever the mode
        // says.
        if (!(st.st_mode & S_IWUSR) || ::access(path.c_str(), W_OK) != 0) {
            errno = EACCES;
            if (error) *error = "файл только для чтения";
            return false;
        }
        mode = st.st_mode & 07777;
    }

    // The temporary file shares the target's folder because rename() cannot cross file systems.
    std::string tmpl = path + ".tmpXXXXXX";
    int fd = ::mkstemp(&tmpl[0]);
    if (fd < 0) {
        setError(error, "не могу создать временный файл рядом с ним");
        return false;
    }
    // The sync comes before the rename; otherwise a crash could leave the new name on data that
    // never reached the disk.
    bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, static_cast<const char*>(data), size) &&
              ::fsync(fd) == 0;
    if (!ok) setError(error, "не могу записать временный файл");
    // Closes the descriptor in either case, but a close error is reported only when nothing failed
    // earlier.
    if (::close(fd) != 0 && ok) {
        ok = false;
        setError(error, "не могу закрыть временный файл");
    }
    if (ok && ::rename(tmpl.c_str(), path.c_str()) != 0) {
        ok = false;
        setError(error, "не могу заменить файл временным");
    }
    if (!ok) {
        // unlink() may change errno, and the caller needs the first failure.
        int saved = errno;
        ::unlink(tmpl.c_str());
        errno = saved;
        return false;
    }
    // Syncing the folder makes the rename itself last through a power loss. Its failure is
    // ignored, as the file is already replaced.
    int dfd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

const char* nonRegularFileKind(unsigned mode) {
    switch (mode & S_IFMT) {
    case S_IFREG:
        return "";
    case S_IFDIR:
        return "папка";
    case S_IFCHR:
    case S_IFBLK:
        return "устройство";
    case S_IFIFO:
        return "именованный канал";
    case S_IFSOCK:
        return "сокет";
    default:
        return "не обычный файл";
    }
}

// Compares device and inode, so different spellings and links to one file match. False when either
// path cannot be examined, even if both are the same text.
bool sameFile(const wxString& a, const wxString& b) {
    struct stat sa, sb;
    if (::stat(nativePath(a).c_str(), &sa) != 0 || ::stat(nativePath(b).c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

wxString realTarget(const wxString& wpath) {
    const std::string path = nativePath(wpath);
    if (path.empty()) return wxString();
    auto real = [](const std::string& p) -> std::string {
        char* resolved = ::realpath(p.c_str(), nullptr);
        if (!resolved) return std::string();
        std::string out(resolved);
        std::free(resolved);
        return out;
    };
    std::string whole = real(path);
    if (whole.empty()) {
        // Not there yet: its folder's real path and its own name.
        const size_t slash = path.rfind('/');
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        const std::string folder = real(folderOf(path));
        if (name.empty() || name == "." || name == ".." || folder.empty()) return wxString();
        // With "/a/link" leading to "/b", a new "/a/link/x" becomes "/b/x"; the root is special so
        // that the result is not "//x".
        whole = (folder == "/" ? folder : folder + "/") + name;
    }
    return wxString(whole.c_str(), wxConvFile);
}

// The caller owns the returned descriptor and closes it; -1 means failure, with the reason in
// `why` unless that is null.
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
        // If fstat() itself failed, st still holds the regular file seen by stat(), which selects
        // Error.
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
    // Refuses before reading anything; a file of exactly maxSize bytes passes.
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

// The whole source is held in memory, up to maxSize. Its permissions are not carried over, and an
// existing target is replaced.
bool copyFileAtomic(const wxString& from, const wxString& to, unsigned newMode, size_t maxSize,
                    std::string* error) {
    std::string bytes;
    ReadResult r = readFileBounded(from, bytes, maxSize);
    if (r != ReadResult::Ok) {
        if (error)
            *error = r == ReadResult::TooLarge ? "исходный файл слишком велик" : "не могу прочитать исходный файл";
        return false;
    }
    return writeFileAtomic(to, bytes, newMode, error);
}

}  // namespace tum
