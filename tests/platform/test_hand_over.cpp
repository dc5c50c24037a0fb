/*
 * Exercises the hand-over between two running copies of the program through a Unix socket: one
 * listens, the other sends a file path or a request to raise the window and waits for a receipt.
 * The sending side runs in std::async, because the test's own thread has to take the connection
 * meanwhile. The helpers wrap receiving and parsing so that a test sees just the path, and a raw
 * peer sends bytes that handOver() would not. A refused message has to leave both the caller's
 * request and the listener usable.
 */
#include "TestSupport.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/HandOver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <future>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

using namespace tum;

namespace {

// Waits until the listener has a connection, then takes it.
bool receiveOne(HandOverListener& listener, HandOverRequest& request) {
    // poll() returns 0 after five seconds without a connection and -1 on an error; both count as
    // nothing received, so a failed client can't hang the test.
    pollfd p{listener.fd(), POLLIN, 0};
    if (::poll(&p, 1, 5000) != 1) return false;
    return listener.receive(request);
}

// Succeeds just for an OpenFile request; on a raise request or a refused message `path` keeps its
// old value.
bool receiveOne(HandOverListener& listener, wxString& path) {
    HandOverRequest request;
    if (!receiveOne(listener, request) || request.kind != HandOverRequest::Kind::OpenFile) return false;
    path = request.filePath;
    return true;
}

bool parsePath(const std::string& message, wxString& path) {
    HandOverRequest request;
    if (!parseHandOverMessage(message, request) || request.kind != HandOverRequest::Kind::OpenFile) return false;
    path = request.filePath;
    return true;
}

// A raw peer that sends `bytes` and returns what came back.
std::string sendRaw(const wxString& socketPath, const std::string& bytes) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string p = nativePath(socketPath);
    // The + 1 copies the closing NUL as well. Nothing here shortens the path, so it must fit into
    // sun_path; the tests use this peer only with a socket directly in the temporary home.
    std::memcpy(addr.sun_path, p.c_str(), p.size() + 1);
    std::string back;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
        size_t done = 0;
        while (done < bytes.size()) {
            // The listener may close before it has read an oversized message. MSG_NOSIGNAL turns
            // the resulting SIGPIPE, which would end the test program, into an error that just
            // stops the loop.
            const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) break;
            done += size_t(n);
        }
        ::shutdown(fd, SHUT_WR);
        // The write side is shut by now, so the listener sees the end of the message, while the
        // receipt can still be read until the listener closes.
        char buf[64];
        ssize_t n;
        while ((n = ::read(fd, buf, sizeof buf)) > 0) back.append(buf, size_t(n));
    }
    ::close(fd);
    // Empty when the listener sent no receipt, and also when connecting failed.
    return back;
}

}  // namespace

TEST(HandOver, APathReachesTheListenerWhichConfirms) {
    tumtest::TempHome home;
    // A short folder and one longer than a socket address holds.
    const wxString longFolder = home.path() + "/" + wxString('d', 60) + "/" + wxString('e', 60);
    // The two 60-character names alone exceed the 108 bytes that sun_path has on Linux, so
    // listener and client must both cope with a path that doesn't fit.
    for (const wxString& folder : {home.path(), longFolder}) {
        SCOPED_TRACE(folder.utf8_string());
        ASSERT_TRUE(makeDirs(folder, 0700));
        const wxString socketPath = folder + "/tumar-1.socket";
        HandOverListener listener;
        ASSERT_TRUE(listener.listen(socketPath));
        struct stat st;
        ASSERT_EQ(::lstat(nativePath(socketPath).c_str(), &st), 0);
        EXPECT_TRUE(S_ISSOCK(st.st_mode));
        // Only the owner may read or write the socket.
        EXPECT_EQ(st.st_mode & 0777, 0600u);

        const wxString sent = L"/home/читатель/Загрузки/12-3-345 (1).tumi";
        auto client = std::async(std::launch::async, [&] { return handOver(socketPath, sent); });
        wxString got;
        EXPECT_TRUE(receiveOne(listener, got));
        EXPECT_TRUE(client.get());
        EXPECT_EQ(got, sent);
        // Nothing more waits: receive() returns at once.
        HandOverRequest none;
        // Calls receive() directly, without the poll() in receiveOne(), to show that it doesn't
        // block.
        EXPECT_FALSE(listener.receive(none));

        // A second copy without a file asks for the window, over the same socket.
        auto raiser = std::async(std::launch::async, [&] { return askToRaise(socketPath); });
        HandOverRequest raise;
        EXPECT_TRUE(receiveOne(listener, raise));
        EXPECT_TRUE(raiser.get());
        EXPECT_EQ(raise.kind, HandOverRequest::Kind::Raise);
        EXPECT_TRUE(raise.filePath.empty());
    }
}

TEST(HandOver, WithoutAListenerTheSecondCopyGivesUpInTime) {
    tumtest::TempHome home;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(handOver(home.path() + "/tumar-1.socket", "/tmp/1-1-1.tumi", 300));
    // A loose bound: it tells giving up from hanging and doesn't measure the timeout exactly.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

TEST(HandOver, AStaleSocketIsReplacedAnythingElseIsLeftAlone) {
    tumtest::TempHome home;
    const wxString socketPath = home.path() + "/tumar-1.socket";
    // A copy killed at once leaves its socket behind.
    {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const std::string p = nativePath(socketPath);
        std::memcpy(addr.sun_path, p.c_str(), p.size() + 1);
        // bind() creates the socket file and closing the descriptor doesn't remove it, so a file
        // is left that nobody listens on.
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        ::close(fd);
    }
    HandOverListener listener;
    EXPECT_TRUE(listener.listen(socketPath));

    const wxString notASocket = home.path() + "/tumar-2.socket";
    tumtest::writeAll(notASocket, "mine");
    HandOverListener refused;
    // A regular file at the socket's path makes listen() fail, and its content must survive.
    EXPECT_FALSE(refused.listen(notASocket));
    EXPECT_EQ(tumtest::readAll(notASocket), "mine");
}

TEST(HandOver, OnlyAnAbsolutePathInABoundedMessageIsTaken) {
    wxString path;
    EXPECT_TRUE(parsePath(handOverMessage("/a/1-1-1.tumi"), path));
    EXPECT_EQ(path, "/a/1-1-1.tumi");
    // The message for "/" without its last character is the fixed part before the path, so the
    // cases below can put anything after it.
    const std::string marker = handOverMessage("/").substr(0, handOverMessage("/").size() - 1);
    for (const std::string& bad : std::vector<std::string>{std::string(), marker, marker + "relative/1-1-1.tumi", marker + "/a\n/b", marker + std::string("/a\0b", 4),
          marker + "/a\x1b[2J", std::string("tumar-open 2\n/a"), "/a/1-1-1.tumi",
          marker + "/" + std::string(kMaxHandOverMessage, 'a'), marker + "/\xff\xfe",
          raiseMessage() + "/a/1-1-1.tumi", "tumar-raise 1", "tumar-raise 2\n",
          // Overlong forms: the decoder reads them as other characters, so
          // the path taken would not be the path sent.
          marker + "/a\xf0\x8d\x90\x92" "b", marker + "/\xc0\xaf" "etc",
          marker + "/\xed\xa0\x80", marker + "/\xf4\x90\x80\x80"}) {
        // The preset path shows that a refused message writes nothing into the request.
        HandOverRequest request{HandOverRequest::Kind::OpenFile, "unchanged"};
        EXPECT_FALSE(parseHandOverMessage(bad, request)) << bad;
        EXPECT_EQ(request.filePath, "unchanged");
    }
    EXPECT_FALSE(handOver("/nonexistent/socket", "relative.tumi", 100));

    // A peer that sends too much or nonsense gets no receipt, and the
    // listener takes the next good one.
    tumtest::TempHome home;
    const wxString socketPath = home.path() + "/tumar-1.socket";
    HandOverListener listener;
    ASSERT_TRUE(listener.listen(socketPath));
    for (const std::string& bad :
         std::vector<std::string>{marker + "/" + std::string(3 * kMaxHandOverMessage, 'a'), "hello"}) {
        // The peer needs its own thread, since it waits for the listener to answer or close.
        auto peer = std::async(std::launch::async, [&] { return sendRaw(socketPath, bad); });
        EXPECT_FALSE(receiveOne(listener, path));
        EXPECT_EQ(peer.get(), "");
    }
    auto good = std::async(std::launch::async, [&] { return sendRaw(socketPath, handOverMessage("/b/2-2-2.tumi")); });
    EXPECT_TRUE(receiveOne(listener, path));
    // The receipt is exactly these three bytes, and the two bad peers before have not stopped the
    // listener.
    EXPECT_EQ(good.get(), "ok\n");
    EXPECT_EQ(path, "/b/2-2-2.tumi");
}
