// The rules of the piece puzzles without drawing: the two-word trays
// (pieces of one or two letters swapped to spell two words) and the word
// snakes traced through a 4x4 square of letters, and how their words get
// into the letter grid.
#pragma once

#include "issue/CroFile.h"
#include "issue/Entry.h"
#include "issue/tumDo.h"

#include <string>
#include <utility>
#include <vector>

namespace rules {

// ---- words in the grid --------------------------------------------------------

// The grid byte of a word's letter: а..я and ё (Windows-1251, so ё stays ё
// and is not an empty cell), capitals as their small letters; "+" for
// anything else.
uint8_t wordLetterByte(wchar_t c);
// A word lies on letter cells from `start` along its direction and agrees
// with every letter already there; empty cells take any letter. A word with
// a character that is no letter never fits.
bool wordFitsSlot(const CroFile& grid, GridPoint start, bool across, const wxString& word);
// Writes a word's letters from `start` along its direction (cells outside
// the grid are skipped).
void writeWord(CroFile& grid, GridPoint start, bool across, const wxString& word);
// The letter cells from `start` along a direction up to a block, a void
// cell or the edge.
int slotLength(const CroFile& grid, GridPoint start, bool across);
// applyPlacedEntries, with every ё of the placed and fixed answers kept in
// its cell.
void applyPlacedWords(const EntryList& list, CroFile& grid);

// ---- the two-word tray ---------------------------------------------------------

// Small letters for capitals (Ё too); other characters unchanged.
wxString smallLetters(const wxString& text);
// Capitals for small letters (ё too); other characters unchanged.
wxString capitalLetters(const wxString& text);
// Pieces in a tray row: the tray holds its pieces in two rows, the first
// as long as the second or one longer; never 0.
int piecesPerRow(int pieceCount);
// The letter changes that swap pieces `from` and `to` of `lettersPerPiece`
// letters in `text`: (position, new letter) for every letter that changes
// place; none when a piece lies outside the text or the letters agree.
std::vector<std::pair<int, wchar_t>> pieceSwap(const wxString& text, int from, int to, int lettersPerPiece);

// The most word pairs a page of two words from one set of pieces (types 17
// and 19) holds: its page doubles the entries into one list, whose indexes
// go into two-byte history records, where 0xFFFF means "none".
constexpr int kMaxTrayPairs = 0x7FFF;
// Whether a page of two words from one set of pieces stands, the one rule
// its page class, the issue checker and the walks over the pages judge it
// by: no more pairs than kMaxTrayPairs. The page has no own data after the
// common part; `why` (if given) says what refuses it.
bool trayPairsFit(const EntryList& entries, std::string* why = nullptr);

// ---- the word snake ------------------------------------------------------------

namespace snake {

constexpr int kSide = 4;
constexpr int kCells = kSide * kSide;
// The middle 2x2 of the square, row by row.
constexpr int kMiddle[4] = {5, 6, 9, 10};

// The cells left, right, above and below a square cell, in that order.
std::vector<int> neighbours(int k);
// The square's letters along a path ("" for cells outside the square).
wxString pathWord(const wxString& square, const std::vector<int>& path);
// The first path through the square that spells `word`, cells side by side
// and none twice, trying start cells 0..15 and neighbours in order; empty
// when there is none (or the square is not 16 letters), or when none is
// found within a bounded search (squares of one letter repeated).
std::vector<int> findPath(const wxString& square, const wxString& word);
// The path while the mouse moves over cell k: cut back to end at k when k
// is on it before its end, else k appended when it is next to the end.
// False when nothing changed.
bool extendPath(std::vector<int>& path, int k);

// Whether a word-snake page (type 21) stands, the one rule its page class,
// the issue checker and the walks over the pages judge it by: every entry's
// text holds a whole square (its first kCells characters). The page has no
// own data after the common part; `why` (if given) says what refuses it.
bool squaresWhole(const EntryList& entries, std::string* why = nullptr);

}  // namespace snake
}  // namespace rules
