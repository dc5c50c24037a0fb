/*
 * Finds which XKB group of the user's keyboard is Russian, locks it on request and puts the
 * earlier group back, and maps typed characters to puzzle letters. The constructor opens a
 * connection of its own and calls refresh(), which hands the server's symbols name to the parser.
 * activate() and deactivate() share savedGroup_, where -1 means that nothing waits to be restored.
 * The letter mapping is static and needs no connection.
 */
#include "KeyboardLayout.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>

namespace tum {

int KeyboardLayout::russianGroupInSymbols(const std::string& symbols) {
    // Layout parts are separated by "+"; the first layout part is group 1
    // unless a ":N" suffix names another group. Parts such as "pc", "inet(..)"
    // or "group(..)" are not layouts.
    int nextGroup = 0;
    // In "pc+us+ru:2+inet(evdev)", "pc" is skipped, "us" takes index 0, and "ru:2" gives 2 - 1 =
    // 1.
    size_t start = 0;
    while (start <= symbols.size()) {
        size_t end = symbols.find('+', start);
        if (end == std::string::npos) end = symbols.size();
        std::string part = symbols.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        std::string name = part.substr(0, part.find_first_of("(:"));
        if (name == "pc" || name == "inet" || name == "group" || name == "compose" ||
            name == "level3" || name == "terminate" || name == "ctrl" || name == "capslock" ||
            name == "altwin" || name == "keypad" || name == "evdev" || name == "lv3")
            continue;
        int group = nextGroup;
        size_t colon = part.find(':');
        if (colon != std::string::npos) group = std::atoi(part.c_str() + colon + 1) - 1;
        else ++nextGroup;
        // XKB has at most four groups. A suffix that is no number reads as 0 and so gives -1,
        // which is refused here.
        if (name == "ru" && group >= 0 && group < 4) return group;
    }
    return -1;
}

namespace {

// The keys of the Latin layout's letter rows and the letters at the same
// keys of the standard Russian layout, unshifted and shifted.
const char kLatinKeys[] = "`qwertyuiop[]asdfghjkl;'zxcvbnm,.~QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>";
const wchar_t kRussianKeys[] = L"ёйцукенгшщзхъфывапролджэячсмитьбюёйцукенгшщзхъфывапролджэячсмитьбю";
static_assert(sizeof(kLatinKeys) - 1 == sizeof(kRussianKeys) / sizeof(wchar_t) - 1, "one letter a key");

}  // namespace

wchar_t KeyboardLayout::puzzleLetter(wchar_t typed, bool latinKeysAreRussian) {
    // Characters from 128 up skip the table, so a Cyrillic letter passes straight to the range
    // tests below.
    if (latinKeysAreRussian && typed > 0 && typed < 128) {
        const char* at = std::strchr(kLatinKeys, char(typed));
        if (!at) return 0;
        typed = kRussianKeys[at - kLatinKeys];
    }
    if (typed == 0x0401 || typed == 0x0451) return 0x0435;  // Ё, ё: е
    // Capitals lie 32 below their small letters: Й 0x0419 becomes й 0x0439.
    if (typed >= 0x0410 && typed <= 0x042F) return wchar_t(typed + 32);
    if (typed >= 0x0430 && typed <= 0x044F) return typed;
    return 0;
}

KeyboardLayout::KeyboardLayout() {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* backend = std::getenv("GDK_BACKEND");
    // Returning here leaves display_ null, which turns the methods that use the connection into
    // no-ops.
    if (wayland && *wayland && !(backend && std::strncmp(backend, "x11", 3) == 0)) return;
    const char* disp = std::getenv("DISPLAY");
    if (!disp || !*disp) return;
    int major = XkbMajorVersion, minor = XkbMinorVersion, opcode, event, error, reason;
    Display* d = XkbOpenDisplay(nullptr, &event, &error, &major, &minor, &reason);
    (void)opcode;
    if (!d) return;
    display_ = d;
    refresh();
}

void KeyboardLayout::refresh() {
    if (!display_) return;
    Display* d = static_cast<Display*>(display_);
    // Starting from -1 means that a failed query also drops a group found earlier.
    int group = -1;
    XkbDescPtr desc = XkbAllocKeyboard();
    if (desc) {
        if (XkbGetNames(d, XkbSymbolsNameMask, desc) == Success && desc->names &&
            desc->names->symbols != None) {
            char* symbols = XGetAtomName(d, desc->names->symbols);
            if (symbols) {
                group = russianGroupInSymbols(symbols);
                XFree(symbols);
            }
        }
        XkbFreeKeyboard(desc, 0, True);
    }
    russianGroup_ = group;
}

KeyboardLayout::~KeyboardLayout() {
    // Must come before the close, because restoring the group needs the connection.
    deactivate();
    if (display_) XCloseDisplay(static_cast<Display*>(display_));
}

void KeyboardLayout::activate() {
    if (!display_ || russianGroup_ < 0) return;
    Display* d = static_cast<Display*>(display_);
    XkbStateRec state;
    if (XkbGetState(d, XkbUseCoreKbd, &state) != Success) return;
    // Saved only once: a repeated activate() would otherwise record the Russian group as the
    // user's own.
    if (savedGroup_ < 0) savedGroup_ = state.locked_group;
    if (state.locked_group != russianGroup_) XkbLockGroup(d, XkbUseCoreKbd, unsigned(russianGroup_));
    // Xlib buffers requests, so the lock might not reach the server without a flush.
    XFlush(d);
}

void KeyboardLayout::deactivate() {
    if (!display_ || savedGroup_ < 0) return;
    Display* d = static_cast<Display*>(display_);
    XkbLockGroup(d, XkbUseCoreKbd, unsigned(savedGroup_));
    XFlush(d);
    savedGroup_ = -1;
}

}  // namespace tum
