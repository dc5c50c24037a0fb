// The anagram crossword (page type 8): a numbered crossword whose clues give
// the letters of their answers in the wrong order. The letters of the
// selected word are shown in the word strip above the grid; the player puts
// them in order by dragging one letter onto another or by typing a letter
// (fetched from further along the strip), and puts the word into the grid
// with Enter or the button left of the strip, which also takes it out again.
#pragma once

#include "engine/tumDragNet.h"
#include "engine/tumNet.h"

#include <vector>

class ANNet : public tumNet, public tumDragNet {
public:
    static tumNet* load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);

    void moveCursor(int dx, int dy) override;
    void drawPage(wxDC& dc) override;
    void addShownPieces(ShownPieces& pieces) override;
    void onEntrySelected(int i) override;
    void syncFromHistory() override;
    void onCellClick(int col, int row, bool right) override;
    void onEnter() override;
    void onOtherClick(int x, int y, bool right) override;
    void onMouseUp(int x, int y) override;
    void clearCell() override {}  // Delete and Backspace only move
    void typeLetter(wchar_t ch) override;
    void onStripClick(int index, bool right) override;
    void onMouseMove(int x, int y) override;
    wxString entryHtml(const Entry& entry, int number) override;
    void drawForPrint(int width, int height, int cellSize) override;

    // A piece is a letter of the strip, by its position there.
    wxRect dragArea() override;
    int pieceAt(int x, int y) override;
    wxPoint piecePosition(int piece, bool relative) override;
    void dropPiece() override;
    void drawDrag(wxDC& dc) override;

    // The letters of a clue text: what follows its number, with the " + "
    // between groups taken out, in small letters; other spaces stay as gaps.
    static wxString lettersOfClue(const wxString& text);
    // The grid with the placed and fixed words written in, nothing else.
    void rebuildGrid();
    // Whether the entry's letters agree with every letter in the grid along
    // its cells, and its cells are all letter cells of the grid.
    bool fits(const Entry& entry) const;
    // The square left of the strip that places and unplaces the word.
    wxRect buttonArea();

    // The strip position of a letter of the word (grid offset from its
    // start); the grid offset of a strip position; -1 when there is none.
    static int stripAt(const wxString& strip, int offset);
    static int offsetAt(const wxString& strip, int position);

private:
    ANNet(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);
    // The strip's letters by position, 0 at a gap.
    static std::vector<wchar_t> stripLetters(const wxString& strip);
    // Moves the strip selection to a letter and the grid cursor with it.
    void selectStripLetter(int position);
    // The current entry when its strip may be worked on (not a given word).
    Entry* workedEntry();
    // Takes a placed word out of the grid before its letters change.
    void takeOut();
};
