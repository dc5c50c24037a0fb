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

    // The index of the Russian group in an XKB symbols description such as
    // "pc+us+ru:2+inet(evdev)", or -1.
    static int russianGroupInSymbols(const std::string& symbols);

private:
    void* display_ = nullptr;  // Display*, own connection
    int russianGroup_ = -1;
    int savedGroup_ = -1;
};

}  // namespace tum
