/*
 * Handles words built from letter pieces: writing and testing them in the grid, swapping pieces in
 * a text, and tracing words as snakes through a square of letters. Grid letters all pass through
 * wordLetterByte, so comparing and writing agree on case and on ё. The snake functions number the
 * cells row by row and share neighbours() as the one rule for a step.
 */
#include "engine/rules/PieceRules.h"

#include "engine/rules/Filling.h"
#include "platform/Cp1251.h"

#include <algorithm>

namespace rules {

namespace {

// The letters А to Я lie 0x20 below their small forms; Ё stands outside that range and needs its
// own case. Other characters come back unchanged.
wchar_t smallLetter(wchar_t c) {
    if (c >= 0x0410 && c <= 0x042F) return wchar_t(c + 0x20);
    if (c == 0x0401) return 0x0451;  // Ё
    return c;
}

wchar_t capitalLetter(wchar_t c) {
    if (c >= 0x0430 && c <= 0x044F) return wchar_t(c - 0x20);
    if (c == 0x0451) return 0x0401;  // ё
    return c;
}

GridPoint step(GridPoint p, bool across, int k) {
    return across ? GridPoint{p.x + k, p.y} : GridPoint{p.x, p.y + k};
}

}  // namespace

// Takes either case. ё gets its code page byte instead of the gridByte form, and anything but a
// Russian letter becomes "+", which callers treat as no letter.
uint8_t wordLetterByte(wchar_t c) {
    c = smallLetter(c);
    if (c == 0x0451) return uint8_t(tum::cp1251::fromChar(c));
    if (c >= 0x0430 && c <= 0x044F) return tum::cp1251::gridByte(c);
    return '+';
}

// Each cell must be a letter cell that is empty or already holds the same letter, so crossing
// words may share it. An empty word always fits.
bool wordFitsSlot(const CroFile& grid, GridPoint start, bool across, const wxString& word) {
    for (size_t i = 0; i < word.length(); ++i) {
        const uint8_t b = wordLetterByte(wchar_t(word[i].GetValue()));
        const GridPoint p = step(start, across, int(i));
        if (b == '+' || !grid.isLetterCell(p.x, p.y)) return false;
        if (grid.holdsLetter(p.x, p.y) && grid.cell(p.x, p.y) != b) return false;
    }
    return true;
}

// Overwrites without asking; wordFitsSlot is the test to make first. Cells outside the grid are
// skipped, and a character that is no Russian letter writes "+".
void writeWord(CroFile& grid, GridPoint start, bool across, const wxString& word) {
    for (size_t i = 0; i < word.length(); ++i) {
        const GridPoint p = step(start, across, int(i));
        if (grid.inside(p.x, p.y)) grid.setCell(p.x, p.y, wordLetterByte(wchar_t(word[i].GetValue())));
    }
}

// Counts from the start cell forward only, so a start in the middle of a slot gives the rest of
// it, and a start on no letter cell gives 0.
int slotLength(const CroFile& grid, GridPoint start, bool across) {
    int n = 0;
    for (GridPoint p = start; grid.isLetterCell(p.x, p.y); p = step(p, across, 1)) ++n;
    return n;
}

void applyPlacedWords(const EntryList& list, CroFile& grid) {
    applyPlacedEntries(list, grid);
    // The grid's letter bytes have no ё of their own; the word's ё goes in
    // as its code page byte, where the answer put it (the "+" of an answer
    // takes no cell).
    for (const Entry& e : list.items) {
        if (!e.placed && !e.fixed) continue;
        int k = 0;
        for (wxUniChar c : e.answer) {
            if (c == '+') continue;
            // k counts written letters, not positions in the answer: in "А+Ё" the Ё goes to the
            // second cell, just where applyPlacedEntries put it.
            const GridPoint p = step(GridPoint{e.x, e.y}, e.across != 0, k++);
            if (smallLetter(wchar_t(c.GetValue())) == 0x0451 && grid.inside(p.x, p.y))
                grid.setCell(p.x, p.y, wordLetterByte(0x0451));
        }
    }
}

wxString smallLetters(const wxString& text) {
    wxString out;
    out.reserve(text.length());
    for (wxUniChar c : text) out += wxUniChar(smallLetter(wchar_t(c.GetValue())));
    return out;
}

wxString capitalLetters(const wxString& text) {
    wxString out;
    out.reserve(text.length());
    for (wxUniChar c : text) out += wxUniChar(capitalLetter(wchar_t(c.GetValue())));
    return out;
}

// Splits the pieces over two rows, the first taking the odd one: 5 pieces give 3 per row, and 0
// still gives 1.
int piecesPerRow(int pieceCount) { return std::max(1, (pieceCount + 1) / 2); }

// Returns the changes as (position, new letter) and leaves the text alone. For "АБВГ" with 2
// letters per piece, swapping 0 and 1 gives (0, В), (2, А), (1, Г), (3, Б).
std::vector<std::pair<int, wchar_t>> pieceSwap(const wxString& text, int from, int to, int lettersPerPiece) {
    std::vector<std::pair<int, wchar_t>> changes;
    // Whole pieces only: letters left over at the end belong to none and cannot be swapped.
    const int pieces = lettersPerPiece > 0 ? int(text.length()) / lettersPerPiece : 0;
    if (from == to || from < 0 || to < 0 || from >= pieces || to >= pieces) return changes;
    for (int j = 0; j < lettersPerPiece; ++j) {
        const int a = from * lettersPerPiece + j, b = to * lettersPerPiece + j;
        const wchar_t ca = wchar_t(text[size_t(a)].GetValue()), cb = wchar_t(text[size_t(b)].GetValue());
        // Equal letters give no entry, so swapping two identical pieces returns an empty list.
        if (ca == cb) continue;
        changes.emplace_back(a, cb);
        changes.emplace_back(b, ca);
    }
    return changes;
}

bool trayPairsFit(const EntryList& entries, std::string* why) {
    if (entries.count() <= kMaxTrayPairs) return true;
    if (why)
        *why = std::to_string(entries.count()) + " word pairs, more than the " + std::to_string(kMaxTrayPairs) +
               " a page holds";
    return false;
}

namespace snake {

std::vector<int> neighbours(int k) {
    std::vector<int> out;
    if (k < 0 || k >= kCells) return out;
    const int col = k % kSide, row = k / kSide;
    // The column tests keep a step from wrapping from the end of one row to the start of the next.
    if (col > 0) out.push_back(k - 1);
    if (col < kSide - 1) out.push_back(k + 1);
    if (row > 0) out.push_back(k - kSide);
    if (row < kSide - 1) out.push_back(k + kSide);
    return out;
}

wxString pathWord(const wxString& square, const std::vector<int>& path) {
    wxString word;
    for (int k : path)
        if (k >= 0 && size_t(k) < square.length()) word += square[size_t(k)];
    return word;
}

namespace {

// Cells tried over one search at most: a square of one repeated letter has
// hundreds of thousands of snakes, a page's square a handful.
constexpr int kMaxSteps = 2000;

// Depth-first search with backtracking: path holds the cells matched so far, so its size is also
// the index of the next letter wanted. It must not be empty on entry.
bool extendSearch(const wxString& square, const wxString& word, std::vector<int>& path, int& steps) {
    if (path.size() == word.length()) return true;
    for (int k : neighbours(path.back())) {
        // steps is shared by all levels and start cells. Once past the limit it stays there, so
        // each level above gives up at its next try as well.
        if (++steps > kMaxSteps) return false;
        if (square[size_t(k)] != word[path.size()]) continue;
        if (std::find(path.begin(), path.end(), k) != path.end()) continue;
        path.push_back(k);
        if (extendSearch(square, word, path, steps)) return true;
        path.pop_back();
    }
    return false;
}

}  // namespace

// An empty result means no path, or that the step limit ran out before one was found; the two look
// the same to the caller.
std::vector<int> findPath(const wxString& square, const wxString& word) {
    std::vector<int> path;
    // A snake is at most as long as the square; longer words have no path.
    if (square.length() != size_t(kCells) || word.empty() || word.length() > size_t(kCells)) return path;
    int steps = 0;
    for (int s = 0; s < kCells && steps <= kMaxSteps; ++s) {
        if (square[size_t(s)] != word[0]) continue;
        path.assign(1, s);
        if (extendSearch(square, word, path, steps)) return path;
    }
    // A failed search leaves its start cell in path, which must not be returned as a result.
    path.clear();
    return path;
}

// Changes a path by one pointer move: a neighbour is appended, an earlier cell cuts the path back
// to it, and the last cell changes nothing. The first cell has to be there already.
bool extendPath(std::vector<int>& path, int k) {
    if (path.empty() || k < 0 || k >= kCells) return false;
    const auto at = std::find(path.begin(), path.end(), k);
    if (at != path.end()) {
        if (at + 1 == path.end()) return false;
        path.erase(at + 1, path.end());
        return true;
    }
    const std::vector<int> next = neighbours(path.back());
    if (std::find(next.begin(), next.end(), k) == next.end()) return false;
    path.push_back(k);
    return true;
}

// Stops at the first text that is too short and names its index, counted from 0.
bool squaresWhole(const EntryList& entries, std::string* why) {
    for (int i = 0; i < entries.count(); ++i) {
        const size_t length = entries.items[size_t(i)].text.length();
        if (length >= size_t(kCells)) continue;
        if (why)
            *why = "the square of entry " + std::to_string(i) + " has " + std::to_string(length) + " letters, not " +
                   std::to_string(kCells);
        return false;
    }
    return true;
}

}  // namespace snake
}  // namespace rules
