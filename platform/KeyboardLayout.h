// Russian keyboard group while the main window is active.
//
// On X11, when the user's keyboard has a Russian XKB group, activate() locks
// that group and deactivate() restores the group the user had. Without a
// Russian group, on Wayland or without a display, both do nothing.
#pragma once

#include <string>
#include <vector>

namespace tum {

class KeyboardLayout {
public:
    KeyboardLayout();
    ~KeyboardLayout();
    KeyboardLayout(const KeyboardLayout&) = delete;
    KeyboardLayout& operator=(const KeyboardLayout&) = delete;

    bool available() const { return russianGroup_ >= 0; }
    void activate();
    void deactivate();
    // Looks for the Russian group again (a layout added while the program
    // runs); keeps the group the user had for deactivate().
    void refresh();

    // The small letter of the puzzles that a typed character stands for, or
    // 0: a Russian letter as it is (Ё and ё as е); with `latinKeysAreRussian`
    // (a keyboard without a Russian layout) also the character of a key of
    // the Latin layout's letter rows, read as the letter at that key of the
    // standard Russian layout (q as й, ; as ж, [ as х, ` as е), Shift ignored.
    static wchar_t puzzleLetter(wchar_t typed, bool latinKeysAreRussian);

    // The index of the Russian group in an XKB symbols description such as
    // "pc+us+ru:2+inet(evdev)", or -1.
    static int russianGroupInSymbols(const std::string& symbols);

private:
    void* display_ = nullptr;  // Display*, own connection
    int russianGroup_ = -1;
    int savedGroup_ = -1;
};

}  // namespace tum
