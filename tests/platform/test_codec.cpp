/*
 * Checks the conversion between Windows-1251 bytes and wide characters, one character at a time
 * and as whole strings, and the splitting of a text file into lines. Single characters report
 * failure by value (U+FFFD or -1), while strings put a substitute in place of the bad character
 * and carry on. The line splitter picks the encoding from the bytes: a byte order mark, then valid
 * UTF-8, otherwise Windows-1251.
 */
#include "platform/Cp1251.h"

#include <gtest/gtest.h>

using namespace tum;

TEST(Codec, CyrillicBlockFollowsTheFixedOffset) {
    for (int b = 0xC0; b <= 0xFF; ++b) {
        // For example 0xC0 is 192, and 192 + 848 = 1040 = U+0410, the capital А; 0xFF gives 1103 =
        // U+044F, я.
        EXPECT_EQ(cp1251::toChar(static_cast<unsigned char>(b)), wchar_t(b + 848)) << b;
        EXPECT_EQ(cp1251::fromChar(wchar_t(b + 848)), b) << b;
    }
}

TEST(Codec, SpecialBytes) {
    EXPECT_EQ(cp1251::toChar(0xA8), L'Ё');
    EXPECT_EQ(cp1251::toChar(0xB8), L'ё');
    EXPECT_EQ(cp1251::fromChar(L'Ё'), 0xA8);
    EXPECT_EQ(cp1251::fromChar(L'ё'), 0xB8);
    EXPECT_EQ(cp1251::toChar(0x98), wchar_t(0xFFFD));
    EXPECT_EQ(cp1251::toChar(0xB9), wchar_t(0x2116));  // №
    EXPECT_EQ(cp1251::toChar('A'), L'A');
    EXPECT_EQ(cp1251::fromChar(wchar_t(0x4E2D)), -1);
}

TEST(Codec, EveryDefinedByteRoundTrips) {
    for (int b = 0; b < 256; ++b) {
        // 0x98 has no character of its own and decodes to U+FFFD, so it can't come back.
        if (b == 0x98) continue;
        EXPECT_EQ(cp1251::fromChar(cp1251::toChar(static_cast<unsigned char>(b))), b) << b;
    }
}

TEST(Codec, StringsNeverFailAsAWhole) {
    const char bytes[] = "\xC5\xEB\x98\xEA\xE0";  // Ел?ка with an undefined byte
    wxString s = cp1251::decode(bytes, 5);
    EXPECT_EQ(s, wxString(L"Ел\xFFFDка"));
    EXPECT_EQ(cp1251::encode(L"ёлка 中"), std::string("\xB8\xEB\xEA\xE0 ?"));
}

TEST(Codec, GridBytes) {
    struct Case {
        wchar_t in;
        unsigned char out;
    } cases[] = {
        {L'а', 0xE0}, {L'я', 0xFF}, {L' ', ' '}, {L'-', '-'}, {L'А', '+'},
        {L'ё', 0xB8}, {L'z', '+'},  {wchar_t(0xE5), 0xE5}, {L'+', '+'},
    };
    // Capital А and Latin z become '+', while U+00E5, which already has the value of a Cyrillic
    // byte, passes unchanged.
    for (const Case& c : cases) EXPECT_EQ(cp1251::gridByte(c.in), c.out) << int(c.in);
}

#include "platform/TextLines.h"

TEST(TextLines, EncodingsAndLineEnds) {
    struct Case {
        std::string bytes;
        std::vector<wxString> lines;
    } cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"\xEF\xBB\xBF" "a\nb", {"a", "b"}},
        {"\xD0\x98\r\n\r\nx", {L"И", "", "x"}},  // UTF-8, an empty line kept
        {"\xC8\xE2\r\n", {L"Ив"}},               // not UTF-8: Windows-1251
        {"", {}},
        {std::string("\xFF\xFE" "a\0\n\0b\0", 8), {"a", "b"}},  // UTF-16 with its mark
        // Two low surrogates, which the toolkit's decoder joins into no
        // character at all: the line must still go back to UTF-8.
        {std::string("\xFF\xFE" "\xCF\xDF\x2F\xDF" "a\0", 8), {wxString(L"\xFFFD") + "a"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tum::textFileLines(c.bytes), c.lines) << c.bytes;
        // A lone surrogate left in a line would not survive this trip to UTF-8 and back.
        for (const wxString& line : tum::textFileLines(c.bytes)) {
            const wxScopedCharBuffer utf8 = line.utf8_str();
            EXPECT_EQ(wxString::FromUTF8(utf8.data(), utf8.length()), line);
        }
    }
    // CR and LF count separately, hence two blanks after "a"; the tab and the 0x7F become one
    // blank each.
    EXPECT_EQ(tum::oneLine("a\r\nb\tc\x7f"), "a  b c ");
}
