// Half-letter word pairs (page type 20). Each entry holds two words of
// equal length; the player picks half the letters of each word in the
// strip above the grid (a picked letter is kept in upper case). The picked
// letters of the first word, one cell that keeps what it holds, and the
// picked letters of the second word make the word of a slot: words of four
// letters fill slots of 5 cells, words of six slots of 7. The panel has a
// tab per slot length; a click on a slot of the current entry's length
// places the entry there when its word agrees with the grid.
//
// A fixed entry is given like the others, its picked letters in upper case
// ("САло роТА" gives "са+та"): its derived word is written into the grid at
// load as given letters. A fixed entry without picked letters is the word
// of its slot, whole.
#pragma once

#include "engine/tumNet.h"
#include "puzzles/SlotPlacement.h"

class VCNet : public tumNet {
public:
    static tumNet* load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);

    bool isEntryShown(int i) override;
    int panelTab() override { return tabs.index(); }
    void onEntrySelected(int i) override;
    void drawWordStrip(wxDC& dc, const wxString& text) override;
    void drawPage(wxDC& dc) override;
    void addShownPieces(ShownPieces& pieces) override;
    void syncFromHistory() override;
    void onCellClick(int col, int row, bool right) override;
    void onTab() override;
    void onTabsClick(int xInPanel) override;
    void onMouseMove(int x, int y) override;
    // The pair's letters are only picked: keys and Delete change nothing.
    void typeLetter(wchar_t) override {}
    void clearCell() override {}
    void onStripClick(int index, bool right) override;
    void drawForPrint(int width, int height, int cellSize) override;

    // The word an entry gives its slot: the picked letters of the first
    // word, "+" (the middle cell), the picked letters of the second; empty
    // unless each word has exactly a quarter of the answer's length picked.
    // A fixed entry without picked letters gives its answer.
    wxString derivedWord(int i) const;
    // The cells of an entry's slot.
    static int slotLengthOf(const Entry& e);
    // The length of each of the entry's two words (the printed lists are
    // headed by it).
    static int wordLengthOf(const Entry& e);
    // A letter picked or unpicked: А..Я and Ё to lower case, а..я and ё to
    // upper case; anything else as it is.
    static wchar_t toggledCase(wchar_t c);

    slots::LengthTabs tabs{5, 7, 2};

protected:
    using tumNet::tumNet;
    void setUp();
    void changeTab(int length);
    // The preview over the selected slot; none without a selection.
    std::vector<slots::PreviewCell> preview() const;
};
