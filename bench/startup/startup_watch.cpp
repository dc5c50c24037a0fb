// Times a program's start as its user sees it: from the moment it is
// started to the moment the X server maps its first top-level window, and
// its second (the program's first dialog), then stops it.
//
// Usage: tumar-startup-watch WINDOWS TIMEOUT_MS -- COMMAND [ARGS...]
// Prints the milliseconds to each mapped top-level window on one line
// ("first second"); exits 1 when fewer than WINDOWS windows were mapped in
// time.
#include <X11/Xlib.h>

#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void stop(pid_t child) {
    kill(child, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(child, nullptr, WNOHANG) == child) return;
        usleep(20000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5 || std::strcmp(argv[3], "--") != 0) {
        std::fprintf(stderr, "usage: %s WINDOWS TIMEOUT_MS -- COMMAND [ARGS...]\n", argv[0]);
        return 2;
    }
    const int wanted = std::atoi(argv[1]);
    const double timeout = std::atof(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    // Top-level windows are the root's children: their maps reach the root
    // as substructure events.
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[4], argv + 4);
        _exit(127);
    }
    if (child < 0) return 2;

    std::vector<double> maps;
    const int fd = ConnectionNumber(display);
    while (int(maps.size()) < wanted && msSince(start) < timeout) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != MapNotify || event.xmap.override_redirect) continue;
            maps.push_back(msSince(start));
        }
        if (int(maps.size()) >= wanted) break;
        if (waitpid(child, nullptr, WNOHANG) == child) break;
        fd_set read;
        FD_ZERO(&read);
        FD_SET(fd, &read);
        timeval wait{0, 5000};
        select(fd + 1, &read, nullptr, nullptr, &wait);
    }
    stop(child);
    XCloseDisplay(display);
    for (size_t i = 0; i < maps.size(); ++i) std::printf("%s%.1f", i ? " " : "", maps[i]);
    std::printf("\n");
    return int(maps.size()) >= wanted ? 0 : 1;
}
