// The fill-ins by word length: words are put into an empty grid. The
// panel lists the words still to place, one tab per length; the player
// makes a word current, points at a slot (the cursor follows the mouse)
// and clicks: the word goes in when the slot has its length and agrees
// with the letters already there. A right click takes a placed word out.
//
//   O5Net (page type 9): lengths 5..9; the words come without letters and
//     are typed into the word strip above the grid first (a partly typed
//     word can be placed; its unknown letters keep their cells). Words
//     whose answers the page gives are placed from the start and stay.
//   LRNet (page type 5): lengths 6..8; the words are given (the answer is
//     the text); the fixed ones start placed, as given letters.
//
// One implementation with a table of settings (FillInSettings).
#pragma once

#include "engine/tumNet.h"
#include "puzzles/SlotPlacement.h"

// What tells the two fill-ins apart.
struct FillInSettings {
    int firstLength, lastLength;  // the tabs
    int panelWidth;
    int marginTop;
    bool answerIsText;    // the answer is set to the entry's text at load
    bool givenAtLoad;     // words with answers in the data are placed and given
    bool columnsInPrint;  // the printed word lists stand in columns
};

class O5Net : public tumNet {
public:
    static const FillInSettings kO5Net;
    static const FillInSettings kLRNet;

    static tumNet* load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);

    bool isEntryShown(int i) override;
    int panelTab() override { return tabs.index(); }
    void onEntrySelected(int i) override;
    void drawPage(wxDC& dc) override;
    void addShownPieces(ShownPieces& pieces) override;
    void syncFromHistory() override;
    void onCellClick(int col, int row, bool right) override;
    void onTab() override;
    void onTabsClick(int xInPanel) override;
    void clearCell() override;
    void onMouseMove(int x, int y) override;
    void drawForPrint(int width, int height, int cellSize) override;

    const FillInSettings& settings() const { return settings_; }
    // The length whose words the panel lists.
    slots::LengthTabs tabs;

protected:
    O5Net(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits, const FillInSettings& settings);
    static tumNet* loadWith(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits,
                            const FillInSettings& settings);
    void setUp();
    // The slot of the selected word.
    slots::Slot selectedSlot() const;
    // The preview over the selected slot; none without a selection.
    std::vector<slots::PreviewCell> preview();
    // Writes the placed words into the grid.
    void applyPlaced();
    // Moves the cursor to a cell as the pointer does (the slot of the
    // current word's length where two slots cross).
    void pointAt(int col, int row);
    // The entry placed (or fixed) at the start of the selected slot.
    int placedAtSelection() const;

private:
    const FillInSettings& settings_;
};

// The fill-in with lengths 6..8 and given words (page type 5).
class LRNet : public O5Net {
public:
    static tumNet* load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);

protected:
    using O5Net::O5Net;
};
