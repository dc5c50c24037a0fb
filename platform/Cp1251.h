// Windows-1251: the code page of issue files, page data, letter bytes and
// texts sent to the publisher's site.
#pragma once

#include <wx/string.h>
#include <string>

namespace tum::cp1251 {

// The character of one byte. Undefined byte 0x98 gives U+FFFD.
wchar_t toChar(unsigned char b);

// The byte of one character, or -1 when the code page has none.
int fromChar(wchar_t c);

// Decodes n bytes; never fails as a whole (an undefined byte becomes U+FFFD).
wxString decode(const void* bytes, size_t n);
inline wxString decode(const std::string& s) { return decode(s.data(), s.size()); }

// Encodes a text; a character outside the code page becomes `replacement`.
std::string encode(const wxString& s, char replacement = '?');

// Letter bytes of the letter grid: " " block, "-" no cell, "+" empty cell.
// а..я, ё (0xB8) and the characters 0xE0..0xFF keep their byte; anything
// else is "+".
unsigned char gridByte(wchar_t c);

// The character a stored letter byte stands for (drawing, page texts).
inline wchar_t letterChar(unsigned char b) { return toChar(b); }

}  // namespace tum::cp1251
