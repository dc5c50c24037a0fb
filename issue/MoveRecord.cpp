/*
 * Converts letters to move bytes and back; a negative lookup marks an unmappable character.
 */
#include "issue/MoveRecord.h"

#include "platform/Cp1251.h"

uint8_t moveLetterByte(wchar_t c) {
    int b = tum::cp1251::fromChar(c);
    return b < 0 ? uint8_t('?') : uint8_t(b);
}

wchar_t moveLetterChar(uint8_t b) { return tum::cp1251::toChar(b); }
