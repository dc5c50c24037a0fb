// The root of every puzzle page: what the common part of the page data
// holds (the letter grid and the entry list), the layout, the history, the
// cached grid picture and the behaviour switches each type sets.
#pragma once

#include "engine/GridLayout.h"
#include "engine/GridPicture.h"
#include "engine/tumCro.h"
#include "issue/Entry.h"

#include <wx/string.h>

#include <memory>

class PageStyle;
class tumDo;
class wxDC;
class wxWindow;
namespace tum {
class ByteReader;
}

class tumNetBase {
public:
    virtual ~tumNetBase();
    tumNetBase(const tumNetBase&) = delete;
    tumNetBase& operator=(const tumNetBase&) = delete;

    virtual void moveCursor(int dx, int dy) = 0;
    virtual void stepEntry(bool forward) = 0;
    // The current entry's answer when that entry may be edited (neither
    // placed nor fixed, or editPlacedAnswers); else empty.
    virtual wxString stripText();
    virtual void drawPage(wxDC& dc) = 0;
    virtual bool isEntryShown(int i) = 0;
    virtual bool isEntryCurrent(int i) = 0;
    virtual int panelTab() = 0;
    virtual void onEntrySelected(int i) = 0;
    virtual void onLayoutChanged() = 0;
    // The strip of the current answer's letters above the grid.
    virtual void drawWordStrip(wxDC& dc, const wxString& text);
    // Height of entry i's panel picture as the page draws it (a type that
    // draws its entries itself measures them with its own drawing).
    virtual int entryHeight(int i) = 0;

    GridLayout layout;
    tumDo* history = nullptr;  // owned once the factory hands it over
    EntryList entries;
    std::unique_ptr<tumCro> grid;
    int firstShownEntry = 0;    // scroll position of the entry panel
    wxWindow* canvas = nullptr;  // null for pages built only to be measured
    GridPicture gridPicture;
    PageStyle* style = nullptr;
    int stripIndex = 0;  // selected letter of the word strip

    // Behaviour switches (see the page types for who sets which).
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
    bool showNumbers = false;       // clue numbers in the cells
    bool markCursorCell = true;     // the cursor cell has its own style
    // refresh() repaints only what changed in the grid, the selection, the
    // panel and the strip (engine/PageView.h). Only for a type whose own
    // drawing (drawPage, overridden panel or strip drawing) follows from
    // these alone; off, every refresh repaints the whole page.
    bool partialRepaint = false;

    // The common part of the page data was read; false refuses the page.
    bool loaded() const { return loaded_; }
    // The page draws and talks to the user only when it has a canvas.
    bool hasCanvas() const { return canvas != nullptr; }

    // The factory hands the history over once the loader succeeded; from
    // then on the page destroys it (which saves the solution file).
    void adoptHistory() { ownsHistory_ = true; }

protected:
    // Reads the common part of the page data (letter grid and entries)
    // and leaves the reader at the type's own data. A common part that does
    // not fit fails the reader and leaves an empty page (`loaded()` false).
    tumNetBase(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas);

private:
    bool loaded_ = false;
    bool ownsHistory_ = false;
};
