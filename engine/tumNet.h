// The page interface: every puzzle page is a tumNet, and the canvas talks to
// a page only through these operations. The base versions implement the
// common grid behaviour: cursor and selected word (kept in the history),
// the current entry, the entry panel, the word strip and the drawing of the
// grid from its cached picture; printing renders the page into pictures.
//
// Page operations never change the solution directly: they record moves in
// the history, whose replay changes the state; after undo and redo a page
// rebuilds what it derives from the state in syncFromHistory.
#pragma once

#include "engine/EntryPictures.h"
#include "engine/PageView.h"
#include "engine/PrintPicture.h"
#include "engine/RepaintTarget.h"
#include "engine/ShownPieces.h"
#include "engine/tumNetBase.h"

#include <wx/bitmap.h>
#include <wx/region.h>

#include <map>
#include <vector>

class tumNet : public tumNetBase, public ShownParts {
public:
    ~tumNet() override;

    // ---- the virtual operations, in slot order ----------------------------
    void moveCursor(int dx, int dy) override;
    void stepEntry(bool forward) override;
    bool isEntryShown(int i) override;
    bool isEntryCurrent(int i) override;
    int panelTab() override;
    void onEntrySelected(int) override {}
    void onLayoutChanged() override {}
    // Rebuilds what the page derives from its state, after the history was
    // replayed, undone or redone.
    virtual void syncFromHistory() = 0;
    // A press inside the grid frame; (-1, -1) in its half-cell border.
    virtual void onCellClick(int col, int row, bool right) = 0;
    // Every 30 ms while animating() says so; must be cheap and refresh only
    // while something moves.
    virtual void onTick() {}
    // Whether something moves on its own (then the page gets its ticks).
    virtual bool animating() const { return false; }
    virtual void onEnter() {}
    virtual void onTab() {}
    virtual void onTabsClick(int /*xInPanel*/) {}
    virtual void onOtherClick(int /*x*/, int /*y*/, bool /*right*/) {}
    virtual void onMouseUp(int /*x*/, int /*y*/) {}
    virtual void clearCell();
    // A Cyrillic letter key, always lower case.
    virtual void typeLetter(wchar_t ch);
    virtual bool putLetter(wchar_t ch);
    virtual void onStripClick(int index, bool right);
    virtual void onPanelClick(int x, int y, bool right);
    virtual void onMouseMove(int x, int y);
    virtual tumCro* letterGrid();
    // The grid as large as the printable area allows: the smallest of
    // width/(columns+1), height/(rows+1) and maxPrintCell.
    virtual int printCellSize(int width, int height, int dpi);
    // The largest printed cell (20 mm): a tiny grid stays a grid.
    static int maxPrintCell(int dpi);
    // Appends the page's print pictures to printPictures.
    virtual void drawForPrint(int width, int height, int cellSize) = 0;
    virtual void printEntry(Entry& /*entry*/, int /*number*/) {}
    // The entry as HTML for the clue lists of printCrossword.
    virtual wxString entryHtml(const Entry& entry, int number);
    // How entry i is drawn in the panel: 0 plain, 1 current, 2 a type's
    // third state. By default 1 for the current entry.
    int entryHighlight(int i) override { return isEntryCurrent(i) ? 1 : 0; }

    // ---- drawing and input -----------------------------------------------
    // Lays the page out for the client size and draws it whole.
    void paint(wxDC& dc, int clientWidth, int clientHeight);
    // Routes a mouse press to the region under it.
    void handlePress(bool right, int x, int y);
    // Scrolls the entry panel by whole entries (negative: up).
    void scrollPanel(int steps);
    // Scrolls the panel so that the current entry is visible.
    void scrollPanelToCurrent();
    // How much of the page is filled in, 0..100.
    double completionPercent();
    // Asks the canvas to repaint (never without a canvas): all of it, or,
    // on a page with partialRepaint, only where what it shows changed since
    // the last refresh (nothing when nothing changed).
    void refresh();
    // Asks the canvas to repaint all of the page.
    void refreshAll();
    // Where repaint requests go; null: straight to the canvas window.
    void setRepaintTarget(RepaintTarget* target) { repaintTarget_ = target; }
    // Between these two, refresh and refreshAll only note what they want;
    // the release asks once for all of it (a session verb: one request,
    // one comparison of what is shown, however often the page refreshed).
    void holdRepaints() { ++repaintsHeld_; }
    void releaseRepaints();
    // The area asked to be repainted since the last call (tests: a paint
    // clipped to it must give the pixels of a whole paint).
    wxRegion takeDamage();
    // A key of the state that most of a type's own drawing follows: the
    // grid's letters and marks, the cursor and selected word, the current
    // entry, every entry's answer, text, placing and mark, the strip's
    // letter and the panel's scroll. A piece keyed by it (ShownPieces.h) is
    // repainted whenever any of them changed.
    wxString stateKey() const;
    // One piece per grid cell, cell i (in the grid's order of cells) keyed
    // by keys[i]: for a type that draws over some of its cells.
    void addCellPieces(ShownPieces& pieces, const std::vector<wxString>& keys) const;

    // ---- the check's marks ---------------------------------------------------
    // Marks the cells a check found wrong. The marks of an earlier check
    // inside `checked` (all of them when it is null) go first. A mark stays
    // until its cell's letter changes; it records nothing.
    void markWrong(const std::vector<GridPoint>& wrong, const std::vector<GridPoint>* checked);
    // The marked cells whose letter is still the one checked (the others
    // are dropped for good).
    std::vector<GridPoint> wrongMarks() override;

    // ---- cursor, selected word, current entry -------------------------------
    // The cells of the selected word in order, as the selection is drawn;
    // none when no word is selected.
    std::vector<GridPoint> selectedCells() const;
    // Selects the word from the start cell with the cursor at cur; with
    // `lookUpEntry`, a kind that selects entries by their word makes the
    // word's entry current.
    void selectWord(bool across, int startX, int startY, int curX, int curY, bool lookUpEntry = true);
    void setCursor(bool keepDirection, int col, int row);
    void selectWordAtCell(int col, int row);
    void selectEntryWord(int i);
    // After an undo or redo: the current entry's word is selected again
    // (onEntrySelected); with no entry current no word stays selected, so
    // that no word is shown without its strip (a kind with firstWordOnOpen
    // then shows its first word again, showFirstWord).
    void followCurrentEntry();
    // On a kind with firstWordOnOpen and a canvas, when no word is selected
    // and no entry current: selects the first entry that can still be
    // worked on (neither given nor placed; else the first not given) and
    // its word, as a click on it would, but records nothing and opens no
    // move group. The entry made current is owed to the history
    // (tumDo::showEntryUnrecorded). The factory calls it when the page is
    // built, the session after an undo or redo.
    void showFirstWord();
    // What the factory does once the history is replayed: the page rebuilds
    // what it derives from it (syncFromHistory) and shows its first word
    // where the kind does so, and none of it records anything or opens a
    // move group, so that a page only looked at leaves its solution file as
    // it was.
    void settleOpened();
    // First cell of the word through a cell in a direction; (-1, -1) when
    // neither neighbour along it is a letter cell.
    wxPoint wordStartAt(bool across, int col, int row) const;
    bool entryContainsCell(int i, int col, int row) const;
    bool selectionContains(int col, int row) const;
    // Makes an entry current: records the selection, scrolls the panel to
    // it and tells the type.
    void makeEntryCurrent(int i);
    // Entries by clue number of their start cell, down entries + 100:
    // iterating gives the across entries by number, then the down ones.
    std::map<int, Entry*> entriesByNumber();

    // ---- entry panel set-up (loaders) ----------------------------------
    // Lays the entries out for the panel; without a canvas only the marks
    // of the fixed entries are set, the measuring is left out.
    void layoutEntries(int panelWidth);
    // The panel's "more entries" picture (only with a canvas).
    void makeMarkerPicture();

    // ---- printing --------------------------------------------------------
    // Renders the page for a printer page of the given size in pixels and
    // resolution; returns the pictures to place on paper. The clue numbers
    // are on for the renderers that print numbered lists, and the screen's
    // numbers, colours and cell size come back afterwards, also when a
    // renderer fails.
    // `cellSize` above 0 is the print cell size to use (else printCellSize's).
    std::vector<PrintPicture> printPictureList(int pageWidth, int pageHeight, int dpi, int margin, int cellSize = 0);
    // The cell size the last printPictureList started from (0: none).
    int printedCell = 0;
    // The same pictures as pixels.
    std::vector<wxBitmap> printPage(int pageWidth, int pageHeight, int dpi, int margin);
    std::vector<wxBitmap> printPage(wxDC& printerDC, int margin);
    // The shared print renderers that types use as their drawForPrint.
    void printCrossword(int width, int height);
    void printGridAndLines(int width, int height);
    // The word lists by length; `lengthOf` gives an entry's length when it
    // is not its answer's (the slot a pair of words fills).
    void printWordList(bool columns, int width, int height, int (*lengthOf)(const Entry&) = nullptr);
    void printHeading(bool across, int width);
    // The clue font of printed lists and headings: PageStyle's paper text
    // size on a sheet of printDpi, in points of the memory device the
    // pictures are made on.
    wxFont paperTextFont(bool bold = false) const;
    // The height of a printed heading ("ПО ГОРИЗОНТАЛИ:" and its line).
    int headingHeight() const;
    // The grid rendered on paper at the print cell size, with the clue
    // numbers when the kind shows them (or as `numbers` says).
    wxBitmap gridOnPaper();
    wxBitmap gridOnPaper(bool numbers);

    // The panel's picture of entry i for a highlight (0 plain, 1 current),
    // drawn when first asked for.
    const wxBitmap& entryPictureOf(int i, int highlight);
    // Height of a shown entry's picture (its plain one).
    int entryHeight(int i) override;

    std::vector<PrintPicture> printPictures;
    int printDpi = 0;
    wxPoint lastMouse{-1, -1};
    // Letters in the cells are printed too (the user's solution and the
    // given letters); types that print an empty grid clear it.
    bool lettersOnPaper = true;

protected:
    tumNet(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);

    // A type that draws its entries' panel pictures itself sets this; they
    // are then drawn when first shown, like the generic ones.
    EntryPictureDrawer entryDrawer;

    void drawSelection(wxDC& dc);
    // The check's marks, over whatever the page drew (last, so that a
    // clipped paint draws them as a whole one does).
    void drawWrongMarks(wxDC& dc);
    // After the last letter of a word (see typeLetter): the next word with
    // an empty cell made current, when the setting asks for it; false when
    // nothing moved.
    bool goToWordWithEmptyCell(GridPoint lastCell);
    void drawEntryPanel(wxDC& dc);
    // A panel that scales: its entries wrapped again and its marker drawn
    // again for the width and text size of the last layout.
    void followPanelScale();
    void drawRulers(wxDC& dc, bool layoutChanged);
    // Height of the panel for scrolling: the last layout's panel height,
    // or the canvas's before the first paint.
    int panelHeight() const;
    // The shown entry whose picture holds a panel pixel row; -1 for none.
    int panelEntryAt(int y);
    // The same for a pixel of the panel (x from its left edge), also in a
    // panel of several columns.
    int panelEntryAt(int x, int y);
    // The shown entries in rows of panelColumns, from the list's start.
    std::vector<std::vector<int>> panelRows();
    // The row that holds firstShownEntry (or the first shown one after it).
    static size_t rowOfEntry(const std::vector<std::vector<int>>& rows, int entry);
    int rowHeight(const std::vector<int>& row);
    // A shown entry before firstShownEntry (the top marker is drawn).
    bool hiddenAbove();
    // The largest first entry that leaves the panel full: every shown
    // entry from it on fits below the tabs and the top marker (0 when all
    // entries fit).
    int fullestFirstEntry();

private:
    enum class Wanted { Nothing, Changes, All };
    // Asks for what is wanted: the whole page, or only what changed.
    void askRepaint(Wanted wanted);

    struct WrongMark {
        GridPoint cell;
        uint8_t byte = 0;  // the letter grid's byte when it was checked
    };
    std::vector<WrongMark> wrongMarks_;
    PageView shown_;  // what was last painted or asked to be (partialRepaint)
    wxRegion damage_;
    RepaintTarget* repaintTarget_ = nullptr;
    bool quietSelection_ = false;  // selections record nothing (settleOpened, showFirstWord)
    int repaintsHeld_ = 0;
    Wanted wanted_ = Wanted::Nothing;
};
