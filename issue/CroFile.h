// The letter grid of a page: W columns, H rows, one byte a cell, stored
// column-major (cell (x, y) is byte x*height + y).
//   "-" no cell (outline), " " block, "+" empty letter cell,
//   any other byte a Windows-1251 letter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CroFile {
public:
    CroFile() = default;
    CroFile(int width, int height) { resize(width, height); }
    virtual ~CroFile() = default;

    void resize(int width, int height);

    int width = 0;   // columns (x)
    int height = 0;  // rows (y)
    std::vector<uint8_t> cells;
    std::vector<uint8_t> initialCells;  // copy of cells taken when the page is built
    std::vector<uint8_t> marks;         // non-zero: highlighted cell
    std::vector<uint16_t> numbers;      // clue numbers, 0 = none

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    int index(int x, int y) const { return x * height + y; }
    // The byte of a cell; "-" outside the grid.
    uint8_t cell(int x, int y) const { return inside(x, y) ? cells[size_t(index(x, y))] : '-'; }
    uint8_t initialCell(int x, int y) const {
        return inside(x, y) ? initialCells[size_t(index(x, y))] : '-';
    }
    uint8_t mark(int x, int y) const { return inside(x, y) ? marks[size_t(index(x, y))] : 0; }
    uint16_t number(int x, int y) const { return inside(x, y) ? numbers[size_t(index(x, y))] : 0; }
    // Neither " " nor "-" (and inside the grid).
    bool isLetterCell(int x, int y) const {
        uint8_t b = cell(x, y);
        return b != ' ' && b != '-';
    }
    // A letter is stored in the cell (not " ", "+", "-").
    bool holdsLetter(int x, int y) const {
        uint8_t b = cell(x, y);
        return b != ' ' && b != '+' && b != '-';
    }
    // A letter that came with the puzzle and is unchanged.
    bool isGiven(int x, int y) const {
        uint8_t i = initialCell(x, y);
        return i != '+' && i != ' ' && i != '-' && i == cell(x, y);
    }
    // Stores a byte; false outside the grid.
    bool setCell(int x, int y, uint8_t b);

    // Clue numbers: scanning rows, a letter cell starting an across or a down
    // word of two or more cells gets the next number.
    void computeNumbers();
};
