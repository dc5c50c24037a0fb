// Handing an issue file to the running copy: a second copy started with a
// file sends the file's path over a Unix socket beside the instance lock,
// and the running copy imports it through the normal import with all its
// checks. The socket lives in the private data folder with mode 0600; the
// running copy takes only a peer of the same user, one bounded message, and
// only an absolute path. A second copy started without a file asks the
// running copy to bring its window to the front, with a message of its own.
#pragma once

#include <wx/string.h>

#include <string>

namespace tum {

// What a second copy asks of the running one.
struct HandOverRequest {
    enum class Kind { OpenFile, Raise };
    Kind kind = Kind::OpenFile;
    wxString filePath;  // OpenFile: an absolute path; Raise: empty
};

class HandOverListener {
public:
    HandOverListener() = default;
    ~HandOverListener();
    HandOverListener(const HandOverListener&) = delete;
    HandOverListener& operator=(const HandOverListener&) = delete;

    // Listens at `socketPath`, replacing a socket left there by a copy that
    // died (the caller holds the instance lock). False when it cannot.
    bool listen(const wxString& socketPath);
    // The listening descriptor (to watch for readability), or -1.
    int fd() const { return fd_; }
    // Takes one waiting connection, if any: true with the request it
    // brought when the peer is this user and the message is well formed.
    // Never waits for a connection; waits at most a second for a connected
    // peer's message.
    bool receive(HandOverRequest& request);

private:
    int fd_ = -1;
    std::string socketPath_;
};

// The longest message a copy sends or takes (the marker line and the path).
constexpr size_t kMaxHandOverMessage = 4096 + 32;

// Sends an absolute path to the running copy and waits for its receipt;
// false when no copy listens or it did not confirm within `timeoutMs`, and
// at once when something that is no socket stands at its name.
bool handOver(const wxString& socketPath, const wxString& filePath, int timeoutMs = 5000);
// Asks the running copy to raise its window, the same way.
bool askToRaise(const wxString& socketPath, int timeoutMs = 5000);

// The message texts, and reading one back (the checks the listener makes on
// what a peer sent): the raise marker alone, or the open marker and an
// absolute UTF-8 path without control characters.
std::string handOverMessage(const wxString& filePath);
std::string raiseMessage();
bool parseHandOverMessage(const std::string& message, HandOverRequest& request);

}  // namespace tum
