// Fitting words by their intersections (page type 13): the grid shows empty
// word slots; each clue names the numbers of the clues whose words cross its
// own. The player types an answer into the word strip and clicks a slot: a
// word of the slot's length whose letters agree with the grid is placed.
// While a clue is current the panel shows it and the clues it crosses.
#pragma once

#include "engine/tumNet.h"
#include "puzzles/SlotPlacement.h"

#include <vector>

class PENet : public tumNet {
public:
    static tumNet* load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);

    bool isEntryShown(int i) override;
    int panelTab() override { return 0; }
    void syncFromHistory() override;
    void onEntrySelected(int i) override;
    void drawPage(wxDC& dc) override;
    void addShownPieces(ShownPieces& pieces) override;
    void onOtherClick(int x, int y, bool right) override;
    void onCellClick(int col, int row, bool right) override;
    void drawForPrint(int width, int height, int cellSize) override;

    // The entries entry i's clue names as crossing it, in increasing order.
    const std::vector<int>& crossings(int i) const { return crossings_[size_t(i)]; }
    // The printed clue paragraphs, in entry order.
    std::vector<wxString> clueParagraphs() const;

private:
    PENet(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);
    void build();
    void rebuild();
    // The placed or fixed entry whose word starts at the selection in its
    // direction, or -1.
    int placedAtSelection() const;
    // The preview over the selected slot; none without a selection.
    std::vector<slots::PreviewCell> preview();

    std::vector<std::vector<int>> crossings_;
};
