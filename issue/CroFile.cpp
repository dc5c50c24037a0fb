/*
 * Keeps the grid's four arrays at one size and derives clue numbers from the current cells, so
 * computeNumbers must run again after a block changes.
 */
#include "issue/CroFile.h"

void CroFile::resize(int w, int h) {
    width = w < 0 ? 0 : w;
    height = h < 0 ? 0 : h;
    const size_t n = size_t(width) * size_t(height);
    cells.assign(n, '+');
    initialCells.assign(n, '+');
    marks.assign(n, 0);
    numbers.assign(n, 0);
}

bool CroFile::setCell(int x, int y, uint8_t b) {
    if (!inside(x, y)) return false;
    cells[size_t(index(x, y))] = b;
    return true;
}

void CroFile::computeNumbers() {
    numbers.assign(size_t(width) * size_t(height), 0);
    uint16_t next = 1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!isLetterCell(x, y)) continue;
            // Outside the grid reads as '-', so an edge starts a word just as a block does.
            bool across = !isLetterCell(x - 1, y) && isLetterCell(x + 1, y);
            bool down = !isLetterCell(x, y - 1) && isLetterCell(x, y + 1);
            if (across || down) numbers[size_t(index(x, y))] = next++;
        }
}
