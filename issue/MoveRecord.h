// One move of a page's solution history: a code and four argument bytes,
// stored as five bytes in the solution file.
#pragma once

#include <cstdint>

struct MoveRecord {
    uint8_t code = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0;
    bool operator==(const MoveRecord& o) const {
        return code == o.code && b1 == o.b1 && b2 == o.b2 && b3 == o.b3 && b4 == o.b4;
    }
};

enum MoveCode : uint8_t {
    MOVE_MARKER = 0,
    MOVE_GRID_LETTER = 1,
    MOVE_SELECT_ENTRY = 2,
    MOVE_ANSWER_LETTER = 3,
    MOVE_PLACE = 4,
    MOVE_PLACE_TURNED = 5,
    MOVE_UNPLACE = 6,
    MOVE_TOGGLE_MARK = 7,
    MOVE_SWAP_WORDS = 8,
    MOVE_TEXT_LETTER = 9,
    MOVE_PATH_START = 10,
    MOVE_PATH_POINT = 11,
    MOVE_PATH_REMOVE = 12,
};

// Letters in move records are one Windows-1251 byte (ё is 0xB8, я is 0xFF,
// a Latin letter is itself; a character the code page lacks is "?").
uint8_t moveLetterByte(wchar_t c);
wchar_t moveLetterChar(uint8_t b);
