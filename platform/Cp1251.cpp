/*
 * Converts between Windows-1251 bytes and characters, one byte to one character. ASCII maps to
 * itself, the main Cyrillic block by a fixed offset, and the 64 bytes between them through kHigh,
 * which fromChar searches backwards. decode and encode apply these two to whole texts, while
 * gridByte follows narrower rules of its own.
 */
#include "Cp1251.h"

namespace tum::cp1251 {
namespace {

// Bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F (byte + 848).
const wchar_t kHigh[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

}  // namespace

wchar_t toChar(unsigned char b) {
    if (b < 0x80) return b;
    // 0xC0 is 192, and 192 + 848 = 1040 = U+0410.
    if (b >= 0xC0) return wchar_t(b + 848);
    return kHigh[b - 0x80];
}

int fromChar(wchar_t c) {
    if (c < 0x80) return int(c);
    if (c >= 0x0410 && c <= 0x044F) return int(c - 848);
    // U+FFFD stands in kHigh for the undefined byte, so without this test the search would find it
    // and return 0x98.
    if (c == 0xFFFD) return -1;
    for (int i = 0; i < 64; ++i)
        if (kHigh[i] == c) return 0x80 + i;
    return -1;
}

wxString decode(const void* bytes, size_t n) {
    const unsigned char* p = static_cast<const unsigned char*>(bytes);
    std::wstring w;
    w.resize(n);
    for (size_t i = 0; i < n; ++i) w[i] = toChar(p[i]);
    return wxString(w);
}

std::string encode(const wxString& s, char replacement) {
    std::string out;
    out.reserve(s.length());
    for (wxString::const_iterator it = s.begin(); it != s.end(); ++it) {
        int b = fromChar(wchar_t(*it));
        out.push_back(b < 0 ? replacement : char(b));
    }
    return out;
}

unsigned char gridByte(wchar_t c) {
    if (c == ' ' || c == '-') return static_cast<unsigned char>(c);
    // Lower case only: U+0430 is 1072, and 1072 - 848 = 224 = 0xE0. Capital Cyrillic letters fall
    // through to "+".
    if (c >= 0x0430 && c <= 0x044F) return static_cast<unsigned char>(c - 848);
    if (c == 0x0451) return 0xB8;  // ё: pages that carry it must not lose it
    if (c >= 0xE0 && c <= 0xFF) return static_cast<unsigned char>(c);
    return '+';
}

}  // namespace tum::cp1251
