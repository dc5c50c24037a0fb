// The scanword with clue cards to place (page type 14): a scanword grid
// whose clue cells are empty. The clues come as cards in the panel, each
// with one or two clues and their arrows; the player chooses a card and
// clicks an empty clue cell to place it, which makes the words its arrows
// point at, and then types their letters. The panel shows one of three
// card tabs (straight right, straight down, the rest) and has a zoom.
#pragma once

#include "engine/tumNet.h"
#include "issue/tumDo.h"
#include "puzzles/KeywordRow.h"

#include <vector>

class wxColour;

// One clue of a card: its text, its arrow code (-1: the half is empty) and,
// once the card lies in a clue cell, the first letter and direction of the
// word its arrow points at.
struct CardClue {
    wxString text;
    int code = -1;
    bool across = true;
    int x = -1, y = -1;
    bool hasWord = false;
};

struct ClueCard {
    CardClue upper, lower;
    int entryIndex = -1;
};

class RUNet : public tumNet {
public:
    static tumNet* load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);

    bool isEntryShown(int i) override;
    int panelTab() override;
    void onEntrySelected(int i) override;
    void onLayoutChanged() override;
    void syncFromHistory() override;
    void onCellClick(int col, int row, bool right) override;
    void onTab() override;
    void onTabsClick(int x) override;
    void onOtherClick(int x, int y, bool right) override;
    void clearCell() override;
    bool putLetter(wchar_t ch) override;
    void drawPage(wxDC& dc) override;
    void addShownPieces(ShownPieces& pieces) override;
    void drawForPrint(int width, int height, int cellSize) override;

    // The card of an entry, null for a given answer.
    const ClueCard* cardOf(int entry) const;
    // The zoom the panel may take in the current window: 1 up to the
    // largest at which the panel is at most half the window.
    int largestScale() const;
    // The keyword row as it is drawn now (filled by position).
    std::vector<KeywordCell> keywordRow() const;
    // Entries whose arrow codes have no arrow (found when the page is built).
    const std::vector<int>& badArrows() const { return badArrows_; }

    wxString keywordTemplate;
    MarkOrder markOrder;
    std::vector<ClueCard> cards;
    std::vector<int> tabOf;  // per entry: its card tab, -1 for a given answer
    int currentTab = 0;
    bool picturesBuilt = false;
    int scale = 6;  // RusScale as the pictures were built

private:
    RUNet(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);
    void buildCards();
    void checkArrowCodes();
    // Works out where every placed card's words start.
    void deriveCluePositions();
    // Selects a word of the current card: the first of its words that is
    // not `before`, or its first word again when both are.
    void selectCardWord(int entry, GridPoint beforeStart, bool beforeAcross);
    void buildCardPictures();
    // The panel's columns of cards for the window (panelColumns and the
    // panel's width).
    void fitColumns();
    wxBitmap cardPicture(const ClueCard& card, int f, bool highlighted);

    std::vector<int> badArrows_;
};

// Draws a clue card at zoom f with its box's top-left corner at `box`:
// the arrows (pen `penWidth` and brush in `arrowColour`), the box in
// `paper`, the clue texts in `ink`, each fitted into its part of the box
// with a margin, and the frame. The screen's card pictures and the printed
// cards both come from here.
void drawClueCard(wxDC& dc, const ClueCard& card, int f, wxPoint box, const wxColour& arrowColour, int penWidth,
                  const wxColour& ink, const wxColour& paper);
