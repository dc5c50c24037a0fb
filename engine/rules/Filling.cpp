/*
 * Writes answers into the letter grid and measures how much of it is filled. applyPlacedEntries
 * starts again from initialCells and has writeAnswer lay down each placed or fixed entry; the
 * point that returns is where the closing "-" goes. Both must use the same UnknownLetters mode,
 * since it decides how many cells an answer takes. Start cells come from the entries, where
 * placeEntriesByNumber can set them.
 */
#include "engine/rules/Filling.h"

#include "platform/Cp1251.h"

#include <algorithm>
#include <map>
#include <utility>

namespace rules {

double completionPercent(const CroFile& grid) {
    if (grid.width <= 0 || grid.height <= 0) return 0.0;
    // One pass over the cells in their stored order (the share is asked for
    // after moves on pages of up to 127 x 127 cells).
    const size_t count = std::min({size_t(grid.width) * size_t(grid.height), grid.cells.size(), grid.initialCells.size()});
    int counted = 0, filled = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t b = grid.cells[i];
        if (b == ' ' || b == '-') continue;  // no letter cell
        const uint8_t initial = grid.initialCells[i];
        // A cell that began as "+" counts whatever it holds now. Cells "АБ+" over initial "А++"
        // give one filled of two counted, 50 percent.
        if (initial != '+' && initial == b) continue;  // a given letter
        ++counted;
        if (b != '+') ++filled;
    }
    return counted ? 100.0 * filled / counted : 0.0;
}

void placeEntriesByNumber(EntryList& list, const CroFile& grid) {
    // emplace keeps the first cell found for a repeated number: the leftmost column, then the
    // topmost row.
    std::map<int, std::pair<int, int>> cellOf;
    for (int x = 0; x < grid.width; ++x)
        for (int y = 0; y < grid.height; ++y)
            if (int n = grid.number(x, y)) cellOf.emplace(n, std::make_pair(x, y));
    for (Entry& e : list.items) {
        size_t dot = e.text.find('.');
        if (dot == wxString::npos || dot == 0) continue;
        long n = 0;
        // All the text before the first dot must be a positive number; otherwise, or when no cell
        // has that number, the entry keeps its old position.
        if (!e.text.Left(dot).ToLong(&n) || n <= 0) continue;
        auto it = cellOf.find(int(n));
        if (it == cellOf.end()) continue;
        e.x = it->second.first;
        e.y = it->second.second;
    }
}

int placedWordLength(const wxString& answer, bool padded) {
    size_t n = answer.length();
    if (padded)
        while (n > 0 && answer[n - 1] == '+') --n;
    return int(n);
}

GridPoint writeAnswer(const Entry& e, CroFile& grid, UnknownLetters unknown, bool padded) {
    const int dx = e.across ? 1 : 0, dy = e.across ? 0 : 1;
    GridPoint p{e.x, e.y};
    if (unknown == UnknownLetters::InPlace) {
        const int n = placedWordLength(e.answer, padded);
        for (int i = 0; i < n; ++i, p.x += dx, p.y += dy) {
            const wxUniChar c = e.answer[size_t(i)];
            if (c != '+' && grid.inside(p.x, p.y)) grid.setCell(p.x, p.y, tum::cp1251::gridByte(wchar_t(c.GetValue())));
        }
        return p;
    }
    for (wxUniChar c : e.answer) {
        // Skipped closes the gap, so "А+Б" takes two cells here but three with InPlace.
        if (c == '+') continue;
        if (grid.inside(p.x, p.y)) grid.setCell(p.x, p.y, tum::cp1251::gridByte(wchar_t(c.GetValue())));
        p.x += dx;
        p.y += dy;
    }
    return p;
}

void applyPlacedEntries(const EntryList& list, CroFile& grid, UnknownLetters unknown) {
    // Anything written into the cells since the last rebuild is lost unless an entry's answer puts
    // it back.
    grid.cells = grid.initialCells;
    const bool padded = list.answerPadded != 0;
    for (const Entry& e : list.items) {
        if (!e.placed && !e.fixed) continue;
        const int dx = e.across ? 1 : 0, dy = e.across ? 0 : 1;
        if (grid.inside(e.x - dx, e.y - dy)) grid.setCell(e.x - dx, e.y - dy, '-');
        const GridPoint end = writeAnswer(e, grid, unknown, padded);
        // For a word that takes no cells, the end point is the start cell itself, and closing it
        // would put a "-" there.
        const bool hasCells =
            unknown == UnknownLetters::InPlace ? placedWordLength(e.answer, padded) > 0 : !e.answer.empty();
        if (hasCells && grid.inside(end.x, end.y)) grid.setCell(end.x, end.y, '-');
    }
}

// Changes the flags only; the grid shows the difference once it is rebuilt from the entries.
void keepFixedEntriesOnly(EntryList& list) {
    for (Entry& e : list.items)
        if (!e.fixed) e.placed = 0;
}

void writeAnswerLetters(const Entry& e, CroFile& grid) {
    const int dx = e.across ? 1 : 0, dy = e.across ? 0 : 1;
    GridPoint p{e.x, e.y};
    for (wxUniChar c : e.answer) {
        // Unlike writeAnswer, this stops at the first cell that is no letter cell, and a "+" moves
        // on one cell without writing.
        if (!grid.isLetterCell(p.x, p.y)) break;
        if (c != '+') grid.setCell(p.x, p.y, tum::cp1251::gridByte(wchar_t(c.GetValue())));
        p.x += dx;
        p.y += dy;
    }
}

}  // namespace rules
