// The grid with black cells to find, listed by line (page type 10): the
// player types letters and marks black cells (Enter, or a right click).
// The entry panel lists the words of the cursor's row or column and
// highlights the word that runs through the cursor; the selected word is
// always a whole row or column, and rulers name the columns and rows.
#pragma once

#include "engine/tumNet.h"

class MBNet : public tumNet {
public:
    static tumNet* load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);

    void moveCursor(int dx, int dy) override;
    void drawPage(wxDC&) override {}
    bool isEntryShown(int i) override;
    bool isEntryCurrent(int i) override;
    int entryHighlight(int i) override;
    int panelTab() override { return 0; }
    void onEntrySelected(int i) override;
    void syncFromHistory() override;
    void onCellClick(int col, int row, bool right) override;
    void onEnter() override;
    void onTab() override;
    void onOtherClick(int x, int y, bool right) override;
    void drawForPrint(int width, int height, int cellSize) override;

    // The entry whose word runs through a cell that holds a letter, in the
    // current direction: the first entry on the cell's line that starts
    // within the run of letters through it; -1 for none.
    int entryAtCell(int col, int row) const;

private:
    MBNet(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);
    bool hasSelection() const;
    // Selects the whole line through a cell in a direction, the cursor on it.
    void selectLine(bool across, int col, int row);
};
