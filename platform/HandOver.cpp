#include "HandOver.h"

#include "AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace tum {

namespace {

const char kMarker[] = "tumar-open 1\n";
const char kRaiseMarker[] = "tumar-raise 1\n";
const char kReceipt[] = "ok\n";

// A socket address for a path. A path too long for the address goes
// through the folder's descriptor (/proc/self/fd/N/name), which the kernel
// resolves like the folder itself.
class SocketAddress {
public:
    // Leaves ok_ false when no usable address can be formed, so callers must test ok() before
    // get().
    explicit SocketAddress(const std::string& path) {
        addr_.sun_family = AF_UNIX;
        std::string use = path;
        // sun_path must also hold the terminating zero, so a path of exactly its size is already
        // too long.
        if (path.size() >= sizeof addr_.sun_path) {
            const size_t slash = path.rfind('/');
            if (slash == std::string::npos) return;
            dirFd_ = ::open(path.substr(0, slash).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (dirFd_ < 0) return;
            // substr(slash) keeps the slash, giving "/proc/self/fd/7/name" for descriptor 7. The
            // descriptor has to stay open until bind or connect has resolved the path, so the
            // destructor closes it.
            use = "/proc/self/fd/" + std::to_string(dirFd_) + path.substr(slash);
            if (use.size() >= sizeof addr_.sun_path) return;
        }
        std::memcpy(addr_.sun_path, use.c_str(), use.size() + 1);
        ok_ = true;
    }
    ~SocketAddress() {
        if (dirFd_ >= 0) ::close(dirFd_);
    }
    bool ok() const { return ok_; }
    const sockaddr* get() const { return reinterpret_cast<const sockaddr*>(&addr_); }
    socklen_t size() const { return sizeof addr_; }

private:
    sockaddr_un addr_{};
    int dirFd_ = -1;
    bool ok_ = false;
};

// The kernel records the peer's user id for the connection, so it does not depend on anything the
// peer sends.
bool peerIsThisUser(int fd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) == 0 && len == sizeof cred &&
           cred.uid == ::getuid();
}

using Clock = std::chrono::steady_clock;

int msLeft(Clock::time_point end) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    // Never negative, because poll() takes a negative timeout as waiting without end. At 0 poll
    // only looks and returns at once.
    return left > 0 ? int(left) : 0;
}

// Reads until the peer ends its side, at most `max` bytes, until `end`.
bool readAll(int fd, std::string& out, size_t max, Clock::time_point end) {
    char buf[1024];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        const int r = ::poll(&p, 1, msLeft(end));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        const ssize_t n = ::read(fd, buf, sizeof buf);
        // A readable report can still be followed by EAGAIN on a non-blocking socket; the loop
        // then polls again with the time that is left.
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (out.size() + size_t(n) > max) return false;
        out.append(buf, size_t(n));
    }
}

bool writeAll(int fd, const std::string& bytes, Clock::time_point end) {
    size_t done = 0;
    while (done < bytes.size()) {
        pollfd p{fd, POLLOUT, 0};
        const int r = ::poll(&p, 1, msLeft(end));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        // MSG_NOSIGNAL turns a peer that has gone away into an error return instead of a SIGPIPE,
        // which would end the program.
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

}  // namespace

std::string handOverMessage(const wxString& filePath) {
    const wxScopedCharBuffer utf8 = filePath.utf8_str();
    return kMarker + std::string(utf8.data(), utf8.length());
}

std::string raiseMessage() { return kRaiseMarker; }

bool parseHandOverMessage(const std::string& message, HandOverRequest& request) {
    if (message == kRaiseMarker) {
        request = HandOverRequest{HandOverRequest::Kind::Raise, wxString()};
        return true;
    }
    const size_t markerLength = sizeof kMarker - 1;
    if (message.size() > kMaxHandOverMessage || message.compare(0, markerLength, kMarker) != 0) return false;
    const std::string path = message.substr(markerLength);
    if (path.empty() || path[0] != '/') return false;
    for (unsigned char c : path)
        if (c < 0x20 || c == 0x7F) return false;
    // Only UTF-8 in its one form: what the decoder reads from an overlong
    // form would name another file than the bytes sent.
    // (A surrogate or a code point past Unicode's end is no character: it
    // could not be encoded back.)
    const wxString decoded = wxString::FromUTF8(path.data(), path.size());
    for (wxUniChar c : decoded)
        if ((c.GetValue() >= 0xD800 && c.GetValue() <= 0xDFFF) || c.GetValue() > 0x10FFFF) return false;
    const wxScopedCharBuffer again = decoded.utf8_str();
    if (decoded.empty() || path.compare(0, std::string::npos, again.data(), again.length()) != 0) return false;
    request = HandOverRequest{HandOverRequest::Kind::OpenFile, decoded};
    return true;
}

HandOverListener::~HandOverListener() {
    // fd_ is set only after listen() has fully succeeded, so a listener that failed never removes
    // a socket file here.
    if (fd_ < 0) return;
    ::close(fd_);
    ::unlink(socketPath_.c_str());
}

bool HandOverListener::listen(const wxString& socketPath) {
    socketPath_ = nativePath(socketPath);
    // Only a socket is ever removed: the lock says no copy listens on it.
    struct stat st;
    if (::lstat(socketPath_.c_str(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode)) return false;
        ::unlink(socketPath_.c_str());
    }
    SocketAddress address(socketPath_);
    if (!address.ok()) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // Owner only from the start (the folder is private too).
    const mode_t old = ::umask(0177);
    const bool bound = ::bind(fd, address.get(), address.size()) == 0;
    ::umask(old);
    if (!bound || ::listen(fd, 8) != 0) {
        ::close(fd);
        // Only a socket file made by this call is removed; when bind failed, whatever has that
        // name is not ours.
        if (bound) ::unlink(socketPath_.c_str());
        return false;
    }
    fd_ = fd;
    return true;
}

bool HandOverListener::receive(HandOverRequest& request) {
    if (fd_ < 0) return false;
    const int peer = ::accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (peer < 0) return false;
    const auto end = Clock::now() + std::chrono::seconds(1);
    std::string message;
    bool ok = peerIsThisUser(peer) && readAll(peer, message, kMaxHandOverMessage, end) &&
              parseHandOverMessage(message, request);
    if (ok) writeAll(peer, kReceipt, end);
    ::close(peer);
    return ok;
}

namespace {

// Sends one message and waits for the running copy's receipt.
bool sendToRunningCopy(const wxString& socketPath, const std::string& message, int timeoutMs) {
    HandOverRequest check;
    if (!parseHandOverMessage(message, check)) return false;
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // Something else at the socket's name (a folder, a file, a link): the
    // running copy never listens there, so there is nothing to wait for.
    struct stat st;
    if (::lstat(nativePath(socketPath).c_str(), &st) == 0 && !S_ISSOCK(st.st_mode)) return false;
    SocketAddress address(nativePath(socketPath));
    if (!address.ok()) return false;
    // The running copy may still be starting: it takes the lock before it
    // listens.
    for (;;) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        // A listener whose queue is full would keep connect() waiting.
        const int left = std::max(msLeft(end), 1);
        timeval limit{left / 1000, (left % 1000) * 1000};
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        if (::connect(fd, address.get(), address.size()) == 0) {
            const int flags = ::fcntl(fd, F_GETFL);
            ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
            std::string receipt;
            const bool ok = peerIsThisUser(fd) && writeAll(fd, message, end) && ::shutdown(fd, SHUT_WR) == 0 &&
                            readAll(fd, receipt, 16, end) && receipt == kReceipt;
            ::close(fd);
            return ok;
        }
        const int error = errno;
        ::close(fd);
        if ((error != ENOENT && error != ECONNREFUSED && error != EAGAIN) || msLeft(end) == 0) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

}  // namespace

bool handOver(const wxString& socketPath, const wxString& filePath, int timeoutMs) {
    return sendToRunningCopy(socketPath, handOverMessage(filePath), timeoutMs);
}

bool askToRaise(const wxString& socketPath, int timeoutMs) {
    return sendToRunningCopy(socketPath, raiseMessage(), timeoutMs);
}

}  // namespace tum
