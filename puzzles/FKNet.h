// The crossword with a clue list (page types 4 and 16): a grid with
// numbered word starts and the across and down clues in the entry panel.
// Typed letters go into the grid; the clue of the selected word is
// highlighted, and a click on a clue selects its word.
#pragma once

#include "engine/tumNet.h"

class FKNet : public tumNet {
public:
    static tumNet* load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);

    bool isEntryShown(int i) override;
    void onEntrySelected(int i) override;
    void drawPage(wxDC&) override {}
    void syncFromHistory() override {}
    void onCellClick(int col, int row, bool right) override;
    void onTab() override;
    void onTabsClick(int xInPanel) override;
    void drawForPrint(int width, int height, int cellSize) override;

protected:
    FKNet(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);
    // The settings of the crossword; derived types change some afterwards.
    void setUp();
    // Places the clues at their numbered cells and lays them out for the
    // panel (once: it also marks the fixed entries).
    void layOutEntries();
    // Turns to a direction and selects the word of that direction through
    // the cursor, with its clue; without one the selection is cleared.
    void reselect(bool across);
};
