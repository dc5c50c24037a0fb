// The crossword whose clues are blocks of six words (page type 11): each
// clue is drawn as three boxes of two words, the words of the clue text in
// order after its number. Otherwise it behaves as the crossword with a
// clue list.
#pragma once

#include "puzzles/FKNet.h"

#include <vector>

class BBNet : public FKNet {
public:
    static tumNet* load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);

    void drawForPrint(int width, int height, int cellSize) override;
    void printEntry(Entry& entry, int number) override;

    // The six words of a clue: the text cut at every "-" and " ", the clue
    // number (which places the entry) left out; missing ones are empty.
    static std::vector<wxString> fragments(const wxString& text);
    // Height of a clue's boxes in the panel (its picture is 14 pixels
    // higher): two lines of the panel's clue text.
    int boxHeight() const;

protected:
    using FKNet::FKNet;
    wxBitmap drawEntryPicture(const Entry& e, int highlight) const;

private:
    // The panel's boxes: the picture's width, a box's width and height,
    // the room above the first line and from line to line.
    struct BoxRows {
        int width, d, height, gap, step;
    };
    BoxRows boxRows() const;
};
