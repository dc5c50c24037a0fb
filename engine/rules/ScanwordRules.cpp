#include "engine/rules/ScanwordRules.h"

namespace rules::scanword {

uint8_t answerCellByte(wchar_t c) {
    if (c == ' ' || c == '-') return uint8_t(c);
    if (c >= 0xE0 && c <= 0xFF) return uint8_t(c);
    if (c >= 0x430 && c <= 0x44F) return uint8_t(c - 848);
    return '+';
}

void writeGivenAnswers(const EntryList& entries, CroFile& grid) {
    for (const Entry& e : entries.items) {
        if (!e.fixed && !e.placed) continue;
        const int dx = e.across ? 1 : 0, dy = e.across ? 0 : 1;
        int x = e.x, y = e.y;
        for (wxUniChar c : e.answer) {
            if (c == '+') continue;
            if (grid.inside(x, y)) grid.setCell(x, y, answerCellByte(wchar_t(c.GetValue())));
            x += dx;
            y += dy;
        }
    }
}

}  // namespace rules::scanword
