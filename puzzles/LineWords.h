// The entry panel of the puzzles whose words are listed by row and by
// column: the panel shows the words of one direction, the words of the
// selected line are highlighted, and choosing a word selects its line.
#pragma once

class tumNet;

namespace linewords {

// Entry i lies in the direction the page shows (rows or columns).
bool ofShownDirection(const tumNet& page, int i);
// Entry i is of the shown direction and lies on the selected line: its row
// is the selection's row (row words), its column the selection's column.
bool onSelectedLine(const tumNet& page, int i);
// Selects the whole line of entry i in its direction; the cursor moves onto
// that line and keeps its place along it (the line's first cell when it had
// none). An entry without a line (its row or column off the grid) clears
// the selection.
void selectLineOf(tumNet& page, int i);
// Turns to a direction and selects the whole line through the cursor, which
// stays; without a cursor only the direction turns.
void selectLineThroughCursor(tumNet& page, bool across);

}  // namespace linewords
