/*
 * Checks two pure functions that need no real keyboard: one turns a typed character into the
 * puzzle's lower-case Russian letter, the other finds the Russian layout in an X keyboard symbols
 * string. The flag passed to puzzleLetter() says that no Russian layout exists; only then do Latin
 * keys stand for Russian letters.
 */
#include "platform/KeyboardLayout.h"

#include <gtest/gtest.h>

// The standard Russian layout over the Latin one, key by key.
TEST(KeyboardLayout, LatinKeysGiveTheRussianLettersAtTheirPlacesOnlyWithoutARussianLayout) {
    // Both strings must stay equally long and in the same order, as one index walks them. The last
    // key, `, gives е because ё is folded into е.
    const wchar_t* const latin = L"qwertyuiop[]asdfghjkl;'zxcvbnm,.`";
    const wchar_t* const russian = L"йцукенгшщзхъфывапролджэячсмитьбюе";
    for (size_t i = 0; latin[i]; ++i) {
        EXPECT_EQ(tum::KeyboardLayout::puzzleLetter(latin[i], true), russian[i]) << char(latin[i]);
        EXPECT_EQ(tum::KeyboardLayout::puzzleLetter(latin[i], false), 0) << char(latin[i]);
    }
    const struct {
        wchar_t typed;
        wchar_t onLatin;  // the keyboard has no Russian layout
        wchar_t withRussian;
    } cases[] = {
        {L'Q', L'й', 0},     {L'{', L'х', 0},     {L':', L'ж', 0},     {L'"', L'э', 0},
        {L'<', L'б', 0},     {L'>', L'ю', 0},     {L'~', L'е', 0},     {L'1', 0, 0},
        {L' ', 0, 0},        {L'/', 0, 0},        {0, 0, 0},           {L'Ж', L'ж', L'ж'},
        {L'я', L'я', L'я'},  {L'Ё', L'е', L'е'},  {L'ё', L'е', L'е'},  {0x0450, 0, 0},
        {0x040F, 0, 0},      {L'é', 0, 0},
    };
    // Cyrillic letters give the same result with either flag; 0 means no puzzle letter.
    for (const auto& c : cases) {
        EXPECT_EQ(tum::KeyboardLayout::puzzleLetter(c.typed, true), c.onLatin) << int(c.typed);
        EXPECT_EQ(tum::KeyboardLayout::puzzleLetter(c.typed, false), c.withRussian) << int(c.typed);
    }
}

TEST(KeyboardLayout, RussianGroupFromSymbols) {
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
    // Groups count from 0 and "pc" is not one, so "us+ru:2" gives 1; "rus" doesn't match, and -1
    // means none.
    for (const Case& c : cases)
        EXPECT_EQ(tum::KeyboardLayout::russianGroupInSymbols(c.symbols), c.group) << c.symbols;
}
