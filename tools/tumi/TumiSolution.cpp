// A solution file in words.
#include "tools/tumi/Tumi.h"

#include "issue/tumDo.h"
#include "platform/ByteReader.h"

#include <sstream>

namespace tumi {

namespace {

// Indexed by the raw move code, so the order is fixed: code 0 prints as marker, code 12 as
// path-remove. describe() guards the lookup with its own bound of 13, which must grow along with
// this table.
const char* const kCodeNames[] = {"marker",       "grid-letter", "select-entry", "answer-letter", "place",
                                  "place-turned", "unplace",     "toggle-mark",  "swap-words",    "text-letter",
                                  "path-start",   "path-point",  "path-remove"};

// Control characters are written as an escape with the byte's number, so a stored line break does
// not split the record's line.
std::string letter(uint8_t b) {
    wchar_t c = moveLetterChar(b);
    if (c < 0x20) return "\\x" + std::to_string(b);
    return "'" + std::string(wxString(c).utf8_str()) + "'";
}

// High byte first: 0x01 and 0x02 give 258. The result is 0 to 65535, never negative.
int word(uint8_t h, uint8_t l) { return (h << 8) | l; }
std::string entryIndex(uint8_t h, uint8_t l) {
    int v = word(h, l);
    // 0x00FF and 0xFFFF stand for no entry (0x00FF only on pages of up to
    // 255 entries, which this file does not tell).
    return v == 0xFFFF ? "none" : v == 0xFF ? "none-or-255" : std::to_string(v);
}
// Reads the byte as signed, so 0xFF prints as -1 and 0x80 as -128. Grid letters skip this and
// print x and y as 0 to 255.
int coord(uint8_t b) { return int8_t(b); }

std::string describe(const MoveRecord& m) {
    std::ostringstream s;
    s << (m.code < 13 ? kCodeNames[m.code] : "unknown-" + std::to_string(m.code));
    switch (m.code) {
    case MOVE_GRID_LETTER:
        s << " x=" << int(m.b1) << " y=" << int(m.b2) << " old=" << letter(m.b3) << " new=" << letter(m.b4);
        break;
    case MOVE_SELECT_ENTRY:
        s << " old=" << entryIndex(m.b1, m.b2) << " new=" << entryIndex(m.b3, m.b4);
        break;
    case MOVE_ANSWER_LETTER:
    case MOVE_TEXT_LETTER:
        s << " position=" << int(m.b1) << " old=" << letter(m.b2) << " new=" << letter(m.b3);
        break;
    case MOVE_PLACE:
    case MOVE_PLACE_TURNED:
    case MOVE_UNPLACE:
        s << " old=" << coord(m.b1) << "," << coord(m.b2) << " new=" << coord(m.b3) << "," << coord(m.b4);
        break;
    case MOVE_TOGGLE_MARK:
        s << " entry=" << word(m.b1, m.b2);
        break;
    case MOVE_SWAP_WORDS:
        s << " entry=" << word(m.b1, m.b2) << " word=" << word(m.b3, m.b4);
        break;
    case MOVE_PATH_START:
    case MOVE_PATH_POINT:
        s << " x=" << coord(m.b1) << " y=" << coord(m.b2);
        break;
    case MOVE_PATH_REMOVE:
        s << " index=" << word(m.b1, m.b2);
        break;
    default:
        if (m.code != MOVE_MARKER)
            s << " " << int(m.b1) << " " << int(m.b2) << " " << int(m.b3) << " " << int(m.b4);
    }
    return s.str();
}

}  // namespace

// Walks the file front to back and returns the text gathered so far even when it stops early. ok
// turns true only once no byte is left over.
std::string describeSolution(const std::string& bytes, bool& ok) {
    std::ostringstream out;
    tum::ByteReader r(bytes.data(), bytes.size());
    ok = false;
    int32_t pages = 0;
    if (!r.i32(pages)) {
        out << "damaged: no page count\n";
        return out.str();
    }
    out << "pages: " << pages << "\n";
    if (pages < 0 || pages > 255) {
        out << "damaged: a page count is 0 to 255\n";
        return out.str();
    }
    for (int32_t p = 0; p < pages; ++p) {
        int32_t n = 0;
        // A record takes five bytes, so 12 remaining bytes allow a count of 2 at most. Dividing
        // the remainder instead of multiplying n avoids overflow, and the sign is tested before
        // the cast to size_t.
        if (!r.i32(n) || n < 0 || size_t(n) > r.remaining() / 5) {
            out << "damaged: page " << p << " has no valid record count\n";
            return out.str();
        }
        out << "page " << p << ": " << n << " moves\n";
        for (int32_t i = 0; i < n; ++i) {
            MoveRecord m;
            // The count check above ensures these five bytes exist, which is why the results of
            // the reads are not tested.
            r.u8(m.code);
            r.u8(m.b1);
            r.u8(m.b2);
            r.u8(m.b3);
            r.u8(m.b4);
            out << "  " << describe(m) << "\n";
        }
    }
    int32_t last = 0;
    if (!r.i32(last)) {
        out << "damaged: the last page word is missing\n";
        return out.str();
    }
    out << "last page: " << last << "\n";
    if (!r.atEnd()) {
        out << "damaged: " << r.remaining() << " bytes follow the last page word\n";
        return out.str();
    }
    ok = true;
    return out.str();
}

}  // namespace tumi
