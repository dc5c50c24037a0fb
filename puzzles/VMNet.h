// Two words from one set of pieces (page types 17 and 19). Every entry's
// text is a set of pieces that, read in order, spells two words; beside the
// grid a tray shows the pieces of the current entry in two rows, and the
// player swaps two pieces by dragging one onto the other. Two arrow buttons
// put the first or the second word into the entry's place in the grid when
// the letters already there agree.
//
// The entries are doubled when the page is built: for n entries, entry n+i
// holds the second word of entry i (same place, the pieces kept by entry i).
// Whichever member of a pair is current, the tray, the swaps and the
// buttons work on the pieces of the lower one, i. At most one word of a pair
// is in the grid.
//
// `VMNet` (type 17) has pieces of two letters, `CHNet` (type 19, see
// CHNet.h) pieces of one letter, whose letters that started in the first
// word stay highlighted wherever they are moved.
#pragma once

#include "engine/tumDragNet.h"
#include "engine/tumNet.h"

#include <optional>
#include <vector>

class VMNet : public tumNet, public tumDragNet {
public:
    static tumNet* load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);

    void moveCursor(int, int) override {}
    void typeLetter(wchar_t) override {}
    void clearCell() override {}
    void drawPage(wxDC& dc) override;
    void addShownPieces(ShownPieces& pieces) override;
    void onEntrySelected(int i) override;
    void syncFromHistory() override;
    void onCellClick(int col, int row, bool right) override;
    void onTab() override;
    void onOtherClick(int x, int y, bool right) override;
    void onMouseUp(int x, int y) override;
    void onMouseMove(int x, int y) override;
    void drawForPrint(int width, int height, int cellSize) override;
    void printEntry(Entry& entry, int number) override;

    wxRect dragArea() override;
    int pieceAt(int x, int y) override;
    wxPoint piecePosition(int piece, bool relative) override;
    void dropPiece() override;
    void drawDrag(wxDC& dc) override;

    // Entries in the page data (half of the doubled list).
    int pairCount() const { return pairs_; }
    // The other entry of entry k's pair, and the lower of the two.
    int partnerOf(int k) const { return k < pairs_ ? k + pairs_ : k - pairs_; }
    int lowerOf(int k) const { return k < pairs_ ? k : k - pairs_; }
    // A word of the pair is in the grid, or the pair is given.
    bool pairLocked(int k) const;
    // The pieces of the current pair (those of its lower entry); 0 without
    // a current entry.
    int pieceCount();
    int lettersPerPiece() const { return lettersPerPiece_; }
    // A tile's width in pixels, the gap between two tiles included.
    int tileWidth() const;
    // The gap between two tiles of two letters (none between one-letter pieces).
    int tileGap() const;
    // The square of tray button b (0: first word, 1: second word).
    wxRect buttonRect(int b);
    // Puts the word of button b into the grid as a placed entry; false when
    // the pair is locked or a grid letter disagrees.
    bool putWord(int button);

    // The longest answer of the page data.
    int maxLength = 0;
    // The tray button under the mouse: -1 none, 0 first word, 1 second.
    int hoverButton = -1;

protected:
    VMNet(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits, int lettersPerPiece);
    // The doubled entries and the tray's room, once the page stands by
    // rules::trayPairsFit (no more entries than the history can number
    // twice).
    void setUp();

private:
    // Entry i's answer and entry n+i's answer from entry i's pieces.
    void split(int i);
    // Takes the pair's placed word out of the grid through the history.
    void takePairOut();
    // Runs `record` with the lower entry of the current pair current, and
    // makes the entry that was current current again.
    template <class F>
    void withLowerCurrent(F record);
    // Calls cell(x, y, letter) for each cell under the word of the button
    // the mouse is on (none when the pair is locked or no button is).
    template <class F>
    void forHoverWordCells(F cell);
    int buttonAt(int x, int y);
    // Draws piece k of the current pair with its top-left at (x, y).
    void drawPiece(wxDC& dc, int k, int x, int y, std::optional<CellStyle> styleOverride);
    const Entry* lowerEntry();
    // The picture of a two-letter tile in cell style 0..2, for the cell size.
    const wxBitmap& tilePicture(CellStyle style);

    int lettersPerPiece_;
    int pairs_ = 0;
    int maxPerRow_ = 1;              // pieces in the longest tray row
    std::vector<int> firstLength_;  // per pair: letters of the first word
    wxBitmap tiles_[3];
    int tilesFor_ = 0;  // the cell size of the tile pictures
};
