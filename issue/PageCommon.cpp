/*
 * Fills a grid and an entry list from a byte reader, checking each size against the bytes left
 * before memory is set aside for it. The grid is replaced while entries are appended, and a
 * failure midway leaves both with what was read so far.
 */
#include "issue/PageCommon.h"

#include "issue/CroFile.h"
#include "issue/Entry.h"

bool readPageCommon(tum::ByteReader& r, int pageType, CroFile& grid, EntryList& entries, size_t maxTextChars) {
    int8_t w = 0, h = 0;
    if (!r.i8(w) || !r.i8(h)) return false;
    if (w < 1 || h < 1) {
        r.fail();
        return false;
    }
    const size_t n = size_t(w) * size_t(h);
    const uint8_t* cells = nullptr;
    const uint8_t* marks = nullptr;
    if (!r.bytes(n, cells) || !r.bytes(n, marks)) return false;
    grid.resize(w, h);
    grid.cells.assign(cells, cells + n);
    grid.initialCells = grid.cells;
    grid.marks.assign(marks, marks + n);
    grid.computeNumbers();

    uint16_t count = 0;
    if (!r.u16(count)) return false;
    // An entry takes at least 8 bytes: refuse a count the bytes cannot hold
    // before reserving room for it.
    if (size_t(count) > r.remaining() / 8) {
        r.fail();
        return false;
    }
    entries.items.reserve(entries.items.size() + count);
    for (uint16_t i = 0; i < count; ++i) {
        int8_t x = 0, y = 0;
        uint8_t direction = 0, fixed = 0;
        Entry e;
        // These results go untested: the code relies on the reader staying failed, so that the
        // test after the last string catches them.
        r.i8(x);
        r.i8(y);
        r.u8(direction);
        r.u8(fixed);
        r.pageString(e.answer);
        if (!r.pageString(e.text, maxTextChars)) return false;
        e.x = x;
        e.y = y;
        if (keepsDirectionKind(pageType)) {
            // Here a clear bit 32 means across: byte 1 gives across 1, byte 33 gives 0.
            e.kind = int(int8_t(direction));
            e.across = (direction & 32) == 0 ? 1 : 0;
        } else {
            e.across = direction == 1 ? 1 : 0;
        }
        e.fixed = fixed == 1 ? 1 : 0;
        entries.items.push_back(std::move(e));
    }
    return true;
}
