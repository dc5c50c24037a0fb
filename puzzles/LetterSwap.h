// Letters put in order by exchanging them, shared by the anagram crossword
// (the letters of its word strip) and the letters between crossings (the
// cells of a run): a typed letter is fetched from another place of the
// same row of letters, a dragged letter changes places with the one it is
// dropped on, and either exchange is one undo step.
#pragma once

#include <functional>
#include <vector>

class tumDo;

namespace letterswap {

// Which earlier place a typed letter comes from when no later place holds
// it: the nearest one before the cursor, or the first one of the row.
enum class Before { Nearest, First };

// The place the letter `ch` is fetched from for place `at` of `letters`
// (0 stands for a place with no letter to give): the nearest place after
// `at` that holds it, else the one before it that `before` names; -1 when
// no other place holds it.
int sourceOf(const std::vector<wchar_t>& letters, int at, wchar_t ch, Before before);

// Writes a letter into a place through the history; false when refused.
using WriteLetter = std::function<bool(int place, wchar_t letter)>;

// Records the exchange of the letters of places a and b (a gets b's letter,
// b gets a's) through `write` and closes the move group, so that the
// exchange and whatever the caller recorded before it in the same group
// are undone together. When the second write is refused the first is
// taken back. False when nothing changed.
bool recordSwap(tumDo& history, const std::vector<wchar_t>& letters, int a, int b, const WriteLetter& write);

}  // namespace letterswap
