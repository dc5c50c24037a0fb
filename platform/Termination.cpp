/*
 * The handler stores into a volatile sig_atomic_t and does nothing else, as little more is allowed
 * inside a signal handler.
 */
#include "platform/Termination.h"

#include <csignal>

namespace tum {

namespace {

volatile std::sig_atomic_t g_requested = 0;

extern "C" void onTerminationSignal(int) { g_requested = 1; }

}  // namespace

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

void setTerminationRequested(bool requested) { g_requested = requested ? 1 : 0; }

}  // namespace tum
