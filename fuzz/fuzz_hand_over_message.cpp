// The message a second copy hands to the running one, on arbitrary bytes:
// parsed as the running copy checks it (an absolute UTF-8 path without
// control characters, bounded), and sent over a real socket to a listener,
// which must take exactly what the parser takes and send its receipt only
// then. A path that parses is written back as the same message.
#include "FuzzSupport.h"

#include "platform/HandOver.h"

#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using fuzzsupport::check;

namespace {

tum::HandOverListener& listener() {
    static tum::HandOverListener l;
    return l;
}

std::string socketPath() { return std::string(fuzzsupport::scratchDir().utf8_str()) + "/hand-over.socket"; }

// Connects to the listener, sends `message` and ends the sending side;
// -1 when the socket could not be made.
int sendMessage(const std::string& message) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = socketPath();
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    size_t sent = 0;
    while (sent < message.size()) {
        const ssize_t n = ::send(fd, message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += size_t(n);
    }
    ::shutdown(fd, SHUT_WR);
    return fd;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::initialise();
    if (!listener().listen(wxString::FromUTF8(socketPath()))) fuzzsupport::fail("no hand-over socket");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzzsupport::EndOfInput endOfInput;
    const std::string message(reinterpret_cast<const char*>(data), size);
    tum::HandOverRequest request;
    const bool parsed = tum::parseHandOverMessage(message, request);
    const wxString& path = request.filePath;
    if (parsed && request.kind == tum::HandOverRequest::Kind::OpenFile) {
        check(path.StartsWith("/"), "an absolute path");
        for (wxUniChar c : path) check(c >= 0x20 && c != 0x7F, "no control character in a path");
        check(tum::handOverMessage(path) == message, "a path is handed over as the message it came in");
    }
    check(!parsed || request.kind == tum::HandOverRequest::Kind::OpenFile || path.empty(),
          "a raise request names no file");
    check(!parsed || message.size() <= tum::kMaxHandOverMessage, "a message is bounded");

    // The same bytes over the socket (what fits in its buffer at once).
    if (message.size() > 64 * 1024) return 0;
    const int peer = sendMessage(message);
    check(peer >= 0, "the listener takes a connection");
    tum::HandOverRequest received;
    const bool taken = listener().receive(received);
    check(taken == parsed, "the listener takes what the parser takes");
    check(!taken || (received.kind == request.kind && received.filePath == path), "the listener takes the parsed request");
    char receipt[64];
    const ssize_t n = ::recv(peer, receipt, sizeof receipt, 0);
    check(taken == (n > 0), "a receipt only for a message taken");
    ::close(peer);
    return 0;
}
