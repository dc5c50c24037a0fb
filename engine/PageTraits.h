// What a page kind does, the same for every page of the kind: given once,
// where the kind is registered (puzzles/PageTypes.cpp), and read by the
// engine's common behaviour through tumNetBase::traits().
#pragma once

struct PageTraits {
    bool autoSelectEntry = false;   // a selected word makes its entry current
    bool hoverCursor = false;       // the cursor follows the mouse over the grid
    bool wordStrip = false;         // the current answer is edited in a strip above the grid
    bool entryMarks = false;        // a right click on an entry toggles its mark
    bool wordSelection = false;     // cursor moves keep the direction and select the word
    bool skipBlocks = true;         // cursor moves jump over cells without a letter
    bool wholeLine = false;         // the selected word is the whole row or column
    bool showRulers = false;        // letters above and numbers left of the grid
    bool lettersEditable = false;   // typed letters go into the grid
    bool doubleClickTurns = false;  // a double click turns the direction first
    bool showSelection = true;      // the selected word and cursor are drawn
    bool showEntryPanel = false;    // the entry panel is drawn at the right
    bool showNumbers = false;       // clue numbers in the cells on screen
    bool markCursorCell = true;     // the cursor cell has its own style
    // The kind's pieces, strip or view appear only for a current word: the
    // page opens with its first word selected (tumNet::showFirstWord), and
    // so does an undo or redo that leaves no word current. Nothing of that
    // is recorded: a page only looked at leaves its solution as it was.
    bool firstWordOnOpen = false;
    // refresh() repaints only what changed in the grid, the selection, the
    // panel and the strip (engine/PageView.h). Only for a kind whose own
    // drawing (drawPage, overridden panel or strip drawing) follows from
    // these alone; off, every refresh repaints the whole page.
    bool partialRepaint = false;
};
