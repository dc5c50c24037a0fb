/*
 * Checks which group of an X keyboard symbols string is Russian: suffixes count from one and
 * results from zero, so ru:3 gives 2, and -1 means there is none.
 */
#include "platform/KeyboardLayout.h"

#include <gtest/gtest.h>

TEST(KeyboardLayout, RussianGroupFromSymbols) {
    // The layout name has to match whole: ru(phonetic) is found, rus is not.
    struct Case {
        const char* symbols;
        int group;
    } cases[] = {
        {"pc+us+ru:2+inet(evdev)", 1},
        {"pc+ru+us:2+inet(evdev)", 0},
        {"pc+us+inet(evdev)", -1},
        {"pc+us+de:2+ru:3+inet(evdev)+group(alt_shift_toggle)", 2},
        {"pc+ru(phonetic)+inet(evdev)", 0},
        {"pc+us+rus:2", -1},
        {"", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tum::KeyboardLayout::russianGroupInSymbols(c.symbols), c.group) << c.symbols;
}
