#include "platform/Termination.h"

#include <cerrno>
#include <csignal>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace tum {

namespace {

volatile std::sig_atomic_t g_requested = 0;
int g_pipe[2] = {-1, -1};  // written by the handler, read by the waker's thread

std::mutex& wakerMutex() {
    static std::mutex m;
    return m;
}
std::function<void()>& waker() {
    static std::function<void()> w;
    return w;
}

void nudge() {
    if (g_pipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);  // full pipe: a nudge is pending
    }
}

extern "C" void onTerminationSignal(int) {
    const int saved = errno;
    g_requested = 1;
    nudge();
    errno = saved;
}

void wakeLoop() {
    for (;;) {
        char buffer[64];
        const ssize_t n = ::read(g_pipe[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        std::lock_guard<std::mutex> lock(wakerMutex());
        if (waker()) waker()();
    }
}

// The pipe and its reader, made once: the thread waits in read(), so a
// program at rest wakes up for nothing.
void startWaking() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (::pipe2(g_pipe, O_CLOEXEC) != 0) return;
        ::fcntl(g_pipe[1], F_SETFL, ::fcntl(g_pipe[1], F_GETFL) | O_NONBLOCK);
        std::thread(wakeLoop).detach();
    });
}

}  // namespace

void setTerminationWaker(std::function<void()> w) {
    if (w) startWaking();
    {
        std::lock_guard<std::mutex> lock(wakerMutex());
        waker() = std::move(w);
    }
    if (terminationRequested()) nudge();
}

void installTerminationHandler() {
    struct sigaction sa {};
    sa.sa_handler = onTerminationSignal;
    sigemptyset(&sa.sa_mask);
    // Lets restartable system calls resume after the signal instead of failing with EINTR.
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

bool terminationRequested() { return g_requested != 0; }

void setTerminationRequested(bool requested) {
    g_requested = requested ? 1 : 0;
    if (requested) nudge();
}

}  // namespace tum
