/* Drives programs on an X display as a user does and times what the user
 * waits for, from outside the programs: keys and clicks go in through XTest,
 * and the answer is the damage (XDamage) the X server reports on the
 * program's windows when it has drawn.
 *
 * The driver reads one command a line on stdin and answers one line on
 * stdout: "ok ..." or "error <what>". Every wait is bounded by the timeout
 * the command gives; bench/outside/bench_outside.py says what to do.
 *
 *   spawn TIMEOUT_MS N -- COMMAND [ARGS...]
 *       starts COMMAND and waits for N top-level windows of it to be mapped:
 *       "ok PID ms1 ms2 ..." (ms from the start to each map)
 *   windows PID              "ok WID X Y W H NAME | ..." of its shown top-level windows
 *   await PID TEXT TIMEOUT_MS
 *       a shown top-level window of PID whose name contains TEXT: "ok WID"
 *   gone WID TIMEOUT_MS      waits until the window is unmapped: "ok MS"
 *   focus WID / raise WID / place WID X Y
 *   key WID KEYS QUIET_MS TIMEOUT_MS
 *       presses and releases KEYS (key names joined by "+", the last one is
 *       the key, the others are held: "ctrl+Next", "Cyrillic_a") and times the
 *       damage on WID and its inner windows: "ok FIRST LAST RECTS", the ms to
 *       the first damage and to the last one before QUIET_MS without any
 *   click WID X Y QUIET_MS TIMEOUT_MS        button 1 at X Y (screen), timed
 *   press X Y / release  (untimed)           button 1 down at X Y, up
 *   motion WID X Y QUIET_MS TIMEOUT_MS       the pointer moved (a drag step), timed
 *   settle WID QUIET_MS TIMEOUT_MS           waits until QUIET_MS pass without damage
 *   stat PID   "ok RSS_KB LIBRARIES SWITCHES": resident memory, shared
 *              libraries mapped, context switches of all its threads so far
 *   find WID R G B TOL  the first pixel of the window (row by row) within TOL
 *              of the colour, in screen coordinates: "ok X Y COUNT"
 *   stop PID TIMEOUT_MS  SIGTERM, then SIGKILL when it is not gone in time
 *
 * With OUTSIDE_DAMAGE_LOG set, every damage a timed command sees goes to
 * stderr ("damage MS X,Y WxH on WID", ms from the command's start): which
 * part of a window was drawn last, and when.
 *
 * Russian letters: the display's keyboard gets every Cyrillic letter on
 * keycodes nothing uses, once at the start (XChangeKeyboardMapping), so a
 * letter is typed without remapping a key while the program reads it.
 */
#define _GNU_SOURCE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static Display* dpy;
static Window root;
static int damageEvent, damageError;
static Atom atomPid, atomName, atomUtf8;

/* ---- time ---------------------------------------------------------------------- */

static double nowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

/* Waits until an X event may be read or `untilMs` passes; 0 when the time is up. */
static int waitEvent(double untilMs) {
    if (XPending(dpy)) return 1;
    const double left = untilMs - nowMs();
    if (left <= 0) return 0;
    struct timeval tv = {(time_t)(left / 1000), (suseconds_t)((long)(left * 1000) % 1000000)};
    fd_set fds;
    FD_ZERO(&fds);
    FD_SET(ConnectionNumber(dpy), &fds);
    select(ConnectionNumber(dpy) + 1, &fds, NULL, NULL, &tv);
    return XPending(dpy) > 0 || nowMs() < untilMs;
}

static int ignoreErrors(Display* d, XErrorEvent* e) {
    (void)d;
    (void)e;
    return 0;
}

/* ---- windows ------------------------------------------------------------------- */

static long windowPid(Window w) {
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = NULL;
    long pid = -1;
    if (XGetWindowProperty(dpy, w, atomPid, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) ==
            Success &&
        data && n == 1 && format == 32)
        pid = (long)*(unsigned long*)data;
    if (data) XFree(data);
    return pid;
}

static void windowName(Window w, char* out, size_t size) {
    Atom type;
    int format;
    unsigned long n, after;
    unsigned char* data = NULL;
    out[0] = 0;
    if (XGetWindowProperty(dpy, w, atomName, 0, 256, False, atomUtf8, &type, &format, &n, &after, &data) ==
            Success &&
        data) {
        snprintf(out, size, "%s", (char*)data);
    } else {
        char* name = NULL;
        if (XFetchName(dpy, w, &name) && name) {
            snprintf(out, size, "%s", name);
            XFree(name);
        }
    }
    if (data) XFree(data);
    for (char* c = out; *c; ++c)
        if (*c == '\n' || *c == '|') *c = ' ';
}

static int shown(Window w) {
    XWindowAttributes a;
    return XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable && !a.override_redirect;
}

/* The shown top-level windows of a process, topmost last. */
static int topLevels(long pid, Window* out, int most) {
    Window r, parent, *kids = NULL;
    unsigned int n = 0;
    int found = 0;
    if (!XQueryTree(dpy, root, &r, &parent, &kids, &n)) return 0;
    for (unsigned int i = 0; i < n && found < most; ++i)
        if (windowPid(kids[i]) == pid && shown(kids[i])) out[found++] = kids[i];
    if (kids) XFree(kids);
    return found;
}

/* ---- damage -------------------------------------------------------------------- */

#define MAX_TRACKED 4096
static struct {
    Window window, top;
    Damage damage;
} tracked[MAX_TRACKED];
static int trackedCount;

static void trackTree(Window w, Window top) {
    if (trackedCount < MAX_TRACKED) {
        tracked[trackedCount].window = w;
        tracked[trackedCount].top = top;
        tracked[trackedCount].damage = XDamageCreate(dpy, w, XDamageReportRawRectangles);
        ++trackedCount;
    }
    Window r, parent, *kids = NULL;
    unsigned int n = 0;
    if (!XQueryTree(dpy, w, &r, &parent, &kids, &n)) return;
    for (unsigned int i = 0; i < n; ++i) trackTree(kids[i], top);
    if (kids) XFree(kids);
}

/* Damage is watched on one window and the windows inside it, as they are
 * when a command begins. Window ids come back when a program ends and
 * another starts: nothing is kept from one command to the next. */
static void track(Window top) {
    for (int i = 0; i < trackedCount; ++i) XDamageDestroy(dpy, tracked[i].damage);
    trackedCount = 0;
    trackTree(top, top);
}

/* Whether a damage event belongs to the window or one inside it (as they
 * were when the command began: no round trip while timing). */
static int inside(Window w, Window top) {
    for (int i = 0; i < trackedCount; ++i)
        if (tracked[i].window == w) return tracked[i].top == top;
    return 0;
}

/* Reads and drops every event queued so far. */
static void drain(void) {
    XSync(dpy, False);
    while (XPending(dpy)) {
        XEvent e;
        XNextEvent(dpy, &e);
    }
}

/* Damage on `top` after `start`: the first and the last before `quiet` ms
 * passed without any. Returns 0 when none came before the timeout. */
static int damageLog;

static int timeDamage(Window top, double start, double quiet, double timeout, double* first, double* last,
                      int* rects) {
    *first = *last = -1;
    *rects = 0;
    const double end = start + timeout;
    for (;;) {
        const double until = *first < 0 ? end : (*last + quiet < end ? *last + quiet : end);
        if (!waitEvent(until)) break;
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type != damageEvent + XDamageNotify) continue;
            const XDamageNotifyEvent* d = (const XDamageNotifyEvent*)&e;
            if (!inside(d->drawable, top)) continue;
            const double t = nowMs() - start;
            if (*first < 0) *first = t;
            *last = t;
            ++*rects;
            if (damageLog)
                fprintf(stderr, "damage %.2f %d,%d %dx%d on %lu\n", t, d->area.x, d->area.y, d->area.width,
                        d->area.height, d->drawable);
        }
        if (*first >= 0 && nowMs() >= start + *last + quiet) break;
    }
    return *first >= 0;
}

/* ---- input --------------------------------------------------------------------- */

/* The Russian letters, bound at the start to keycodes without symbols and
 * then to the media and launch keys (220-253), which nothing here presses. */
static void bindCyrillic(void) {
    int minCode, maxCode, per;
    XDisplayKeycodes(dpy, &minCode, &maxCode);
    KeySym* map = XGetKeyboardMapping(dpy, (KeyCode)minCode, maxCode - minCode + 1, &per);
    int spare[256], spareCount = 0;
    for (int code = minCode; code <= maxCode; ++code) {
        int empty = 1;
        for (int j = 0; j < per; ++j)
            if (map[(code - minCode) * per + j] != NoSymbol) empty = 0;
        if (empty && code > 8) spare[spareCount++] = code;
    }
    for (int code = 220; code <= 253 && code <= maxCode; ++code) {
        int known = 0;
        for (int i = 0; i < spareCount; ++i) known = known || spare[i] == code;
        if (!known) spare[spareCount++] = code;
    }
    XFree(map);
    /* Cyrillic_yu .. Cyrillic_hardsign (0x6c0-0x6df) and io (0x6a3);
     * the capital of each is 0x20 above it. */
    int next = 0;
    for (KeySym k = 0x6a3; k <= 0x6df; k = k == 0x6a3 ? 0x6c0 : k + 1) {
        if (XKeysymToKeycode(dpy, k)) continue;
        if (next == spareCount) {
            fprintf(stderr, "outside-driver: no spare keycode for the letter 0x%lx\n", (unsigned long)k);
            break;
        }
        KeySym both[2] = {k, k + 0x20};
        XChangeKeyboardMapping(dpy, spare[next++], 2, both, 1);
    }
    XSync(dpy, False);
}

static int pressKeys(char* keys) {
    KeyCode codes[8];
    int n = 0;
    for (char* name = strtok(keys, "+"); name && n < 8; name = strtok(NULL, "+")) {
        if (!strcmp(name, "ctrl")) name = "Control_L";
        if (!strcmp(name, "shift")) name = "Shift_L";
        const KeySym sym = XStringToKeysym(name);
        const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(dpy, sym);
        if (!code) return 0;
        codes[n++] = code;
    }
    if (!n) return 0;
    for (int i = 0; i < n; ++i) XTestFakeKeyEvent(dpy, codes[i], True, CurrentTime);
    for (int i = n - 1; i >= 0; --i) XTestFakeKeyEvent(dpy, codes[i], False, CurrentTime);
    XFlush(dpy);
    return 1;
}

/* ---- processes ----------------------------------------------------------------- */

static long readStatus(long pid, const char* key) {
    char path[64], line[256];
    snprintf(path, sizeof path, "/proc/%ld/status", pid);
    FILE* f = fopen(path, "r");
    long v = -1;
    if (!f) return -1;
    while (fgets(line, sizeof line, f))
        if (!strncmp(line, key, strlen(key))) v = atol(line + strlen(key));
    fclose(f);
    return v;
}

static long switches(long pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%ld/task", pid);
    DIR* dir = opendir(path);
    long total = 0;
    if (!dir) return -1;
    for (struct dirent* d; (d = readdir(dir));) {
        if (d->d_name[0] == '.') continue;
        char status[320], line[256];
        snprintf(status, sizeof status, "/proc/%ld/task/%s/status", pid, d->d_name);
        FILE* f = fopen(status, "r");
        if (!f) continue;
        while (fgets(line, sizeof line, f))
            if (!strncmp(line, "voluntary_ctxt_switches:", 24)) total += atol(line + 24);
            else if (!strncmp(line, "nonvoluntary_ctxt_switches:", 27)) total += atol(line + 27);
        fclose(f);
    }
    closedir(dir);
    return total;
}

static int libraries(long pid) {
    char path[64], line[1024], seen[512][160];
    int count = 0;
    snprintf(path, sizeof path, "/proc/%ld/maps", pid);
    FILE* f = fopen(path, "r");
    if (!f) return -1;
    while (fgets(line, sizeof line, f)) {
        char* file = strchr(line, '/');
        if (!file || !strstr(file, ".so")) continue;
        file[strcspn(file, "\n")] = 0;
        int known = 0;
        for (int i = 0; i < count && !known; ++i) known = !strncmp(seen[i], file, sizeof seen[i] - 1);
        if (!known && count < 512) snprintf(seen[count++], sizeof seen[0], "%s", file);
    }
    fclose(f);
    return count;
}

static void stopProcess(long pid, double timeout) {
    kill((pid_t)pid, SIGTERM);
    const double end = nowMs() + timeout;
    while (nowMs() < end) {
        if (waitpid((pid_t)pid, NULL, WNOHANG) == pid) return;
        usleep(10000);
    }
    kill((pid_t)pid, SIGKILL);
    waitpid((pid_t)pid, NULL, 0);
}

/* ---- commands ------------------------------------------------------------------ */

static void spawn(double timeout, int wanted, char** argv) {
    XSelectInput(dpy, root, SubstructureNotifyMask);
    drain();
    const double start = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        /* stdout is the answer channel: the program's output goes elsewhere */
        const char* log = getenv("OUTSIDE_CHILD_LOG");
        const int out = open(log && *log ? log : "/dev/null", O_WRONLY | O_CREAT | O_APPEND, 0600);
        const int in = open("/dev/null", O_RDONLY);
        if (out >= 0) dup2(out, 1), dup2(out, 2);
        if (in >= 0) dup2(in, 0);
        close(ConnectionNumber(dpy));
        execvp(argv[0], argv);
        _exit(127);
    }
    if (child < 0) {
        printf("error fork: %s\n", strerror(errno));
        return;
    }
    double maps[16];
    int n = 0;
    while (n < wanted && nowMs() < start + timeout) {
        if (!waitEvent(start + timeout)) break;
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type != MapNotify || e.xmap.override_redirect || e.xmap.event != root) continue;
            const double t = nowMs() - start;
            /* The process id is set before the map; a map of another
             * process (a helper's own display is not shared) is skipped. */
            if (windowPid(e.xmap.window) == child && n < 16) maps[n++] = t;
        }
        if (waitpid(child, NULL, WNOHANG) == child) {
            printf("error the program ended before it showed %d windows\n", wanted);
            XSelectInput(dpy, root, NoEventMask);
            return;
        }
    }
    XSelectInput(dpy, root, NoEventMask);
    if (n < wanted) {
        printf("error %d of %d windows shown in %.0f ms (pid %d)\n", n, wanted, timeout, (int)child);
        fflush(stdout);
        return;
    }
    printf("ok %d", (int)child);
    for (int i = 0; i < n; ++i) printf(" %.2f", maps[i]);
    printf("\n");
}

static void listWindows(long pid) {
    Window w[64];
    const int n = topLevels(pid, w, 64);
    printf("ok");
    for (int i = 0; i < n; ++i) {
        XWindowAttributes a;
        char name[512];
        XGetWindowAttributes(dpy, w[i], &a);
        windowName(w[i], name, sizeof name);
        printf("%s %lu %d %d %d %d %s", i ? " |" : "", w[i], a.x, a.y, a.width, a.height, name);
    }
    printf("\n");
}

static void awaitWindow(long pid, const char* text, double timeout) {
    const double end = nowMs() + timeout;
    do {
        Window w[64];
        const int n = topLevels(pid, w, 64);
        for (int i = n - 1; i >= 0; --i) {
            char name[512];
            windowName(w[i], name, sizeof name);
            if (strstr(name, text)) {
                printf("ok %lu\n", w[i]);
                return;
            }
        }
        usleep(5000);
    } while (nowMs() < end);
    printf("error no window named \"%s\" of process %ld in %.0f ms\n", text, pid, timeout);
}

static void awaitGone(Window w, double timeout) {
    const double start = nowMs();
    while (shown(w)) {
        if (nowMs() > start + timeout) {
            printf("error window %lu still shown after %.0f ms\n", w, timeout);
            return;
        }
        usleep(2000);
    }
    printf("ok %.2f\n", nowMs() - start);
}

static void answerTimed(Window w, double start, double quiet, double timeout, const char* what) {
    double first, last;
    int rects;
    if (timeDamage(w, start, quiet, timeout, &first, &last, &rects))
        printf("ok %.3f %.3f %d\n", first, last, rects);
    else
        printf("error no damage on window %lu in %.0f ms after %s\n", w, timeout, what);
}

static void find(Window w, int r, int g, int b, int tol) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, w, &a)) {
        printf("error no window %lu\n", w);
        return;
    }
    XImage* image = XGetImage(dpy, w, 0, 0, (unsigned)a.width, (unsigned)a.height, AllPlanes, ZPixmap);
    if (!image) {
        printf("error cannot read window %lu\n", w);
        return;
    }
    int fx = -1, fy = -1, count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            const int pr = (int)(p >> 16 & 255), pg = (int)(p >> 8 & 255), pb = (int)(p & 255);
            if (abs(pr - r) <= tol && abs(pg - g) <= tol && abs(pb - b) <= tol) {
                if (fx < 0) fx = x, fy = y;
                ++count;
            }
        }
    XDestroyImage(image);
    Window child;
    int sx = 0, sy = 0;
    XTranslateCoordinates(dpy, w, root, 0, 0, &sx, &sy, &child);
    if (fx < 0) printf("error no pixel near %d,%d,%d in window %lu\n", r, g, b, w);
    else printf("ok %d %d %d\n", sx + fx, sy + fy, count);
}

static void command(char* line) {
    char* argv[64];
    int argc = 0;
    for (char* t = strtok(line, " \t\n"); t && argc < 63; t = strtok(NULL, " \t\n")) argv[argc++] = t;
    argv[argc] = NULL;
    if (!argc) return;
    const char* c = argv[0];
#define NEED(n)                                         \
    if (argc < (n)) {                                   \
        printf("error %s needs %d arguments\n", c, (n) - 1); \
        return;                                         \
    }
    if (!strcmp(c, "spawn")) {
        NEED(5);
        if (strcmp(argv[3], "--")) {
            printf("error spawn TIMEOUT N -- COMMAND\n");
            return;
        }
        spawn(atof(argv[1]), atoi(argv[2]), argv + 4);
    } else if (!strcmp(c, "windows")) {
        NEED(2);
        listWindows(atol(argv[1]));
    } else if (!strcmp(c, "await")) {
        NEED(4);
        awaitWindow(atol(argv[1]), argv[2], atof(argv[3]));
    } else if (!strcmp(c, "gone")) {
        NEED(3);
        awaitGone(strtoul(argv[1], NULL, 10), atof(argv[2]));
    } else if (!strcmp(c, "focus") || !strcmp(c, "raise") || !strcmp(c, "place")) {
        NEED(2);
        const Window w = strtoul(argv[1], NULL, 10);
        if (!strcmp(c, "focus")) XSetInputFocus(dpy, w, RevertToParent, CurrentTime);
        else if (!strcmp(c, "raise")) XRaiseWindow(dpy, w);
        else if (argc >= 4) XMoveWindow(dpy, w, atoi(argv[2]), atoi(argv[3]));
        XSync(dpy, False);
        printf("ok\n");
    } else if (!strcmp(c, "key") || !strcmp(c, "click") || !strcmp(c, "motion") || !strcmp(c, "settle")) {
        const int isKey = !strcmp(c, "key"), isSettle = !strcmp(c, "settle");
        NEED(isSettle ? 4 : isKey ? 5 : 6);
        const Window w = strtoul(argv[1], NULL, 10);
        track(w);
        const double quiet = atof(argv[argc - 2]), timeout = atof(argv[argc - 1]);
        if (isSettle) {
            double first, last;
            int rects;
            const double start = nowMs();
            /* Done when a quiet stretch passes with no damage at all. */
            for (;;) {
                if (!timeDamage(w, nowMs(), quiet, quiet, &first, &last, &rects)) break;
                if (nowMs() > start + timeout) {
                    printf("error window %lu still drawing after %.0f ms\n", w, timeout);
                    return;
                }
            }
            printf("ok %.2f\n", nowMs() - start);
            return;
        }
        if (!strcmp(c, "click")) {
            /* The pointer goes there first: hover effects are not the click's. */
            XTestFakeMotionEvent(dpy, -1, atoi(argv[2]), atoi(argv[3]), CurrentTime);
            XSync(dpy, False);
        }
        drain();
        const double start = nowMs();
        if (isKey) {
            char keys[256];
            snprintf(keys, sizeof keys, "%s", argv[2]);
            if (!pressKeys(keys)) {
                printf("error no key for \"%s\"\n", argv[2]);
                return;
            }
        } else if (!strcmp(c, "click")) {
            XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
            XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
            XFlush(dpy);
        } else {
            XTestFakeMotionEvent(dpy, -1, atoi(argv[2]), atoi(argv[3]), CurrentTime);
            XFlush(dpy);
        }
        answerTimed(w, start, quiet, timeout, c);
    } else if (!strcmp(c, "press")) {
        NEED(3);
        XTestFakeMotionEvent(dpy, -1, atoi(argv[1]), atoi(argv[2]), CurrentTime);
        XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
        XSync(dpy, False);
        printf("ok\n");
    } else if (!strcmp(c, "release")) {
        XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
        XSync(dpy, False);
        printf("ok\n");
    } else if (!strcmp(c, "pointer")) {
        NEED(3);
        XTestFakeMotionEvent(dpy, -1, atoi(argv[1]), atoi(argv[2]), CurrentTime);
        XSync(dpy, False);
        printf("ok\n");
    } else if (!strcmp(c, "stat")) {
        NEED(2);
        const long pid = atol(argv[1]);
        printf("ok %ld %d %ld\n", readStatus(pid, "VmRSS:"), libraries(pid), switches(pid));
    } else if (!strcmp(c, "find")) {
        NEED(6);
        find(strtoul(argv[1], NULL, 10), atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]));
    } else if (!strcmp(c, "stop")) {
        NEED(3);
        stopProcess(atol(argv[1]), atof(argv[2]));
        printf("ok\n");
    } else {
        printf("error unknown command %s\n", c);
    }
}

int main(void) {
    damageLog = getenv("OUTSIDE_DAMAGE_LOG") != NULL;
    dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "outside-driver: cannot open the display\n");
        return 2;
    }
    int a, b, major, minor;
    if (!XTestQueryExtension(dpy, &a, &b, &major, &minor) || !XDamageQueryExtension(dpy, &damageEvent, &damageError) ||
        !XFixesQueryExtension(dpy, &a, &b)) {
        fprintf(stderr, "outside-driver: the display lacks XTest, XDamage or XFixes\n");
        return 2;
    }
    XFixesQueryVersion(dpy, &major, &minor);
    XDamageQueryVersion(dpy, &major, &minor);
    XSetErrorHandler(ignoreErrors);  /* windows come and go under our feet */
    root = DefaultRootWindow(dpy);
    atomPid = XInternAtom(dpy, "_NET_WM_PID", False);
    atomName = XInternAtom(dpy, "_NET_WM_NAME", False);
    atomUtf8 = XInternAtom(dpy, "UTF8_STRING", False);
    signal(SIGPIPE, SIG_IGN);
    bindCyrillic();
    setvbuf(stdout, NULL, _IOLBF, 0);
    printf("ok ready\n");
    char line[8192];
    while (fgets(line, sizeof line, stdin)) {
        command(line);
        fflush(stdout);
    }
    return 0;
}
