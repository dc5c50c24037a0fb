// Neighbour letters (page type 6): every block of the grid shows, as its
// clue, the letters of the letter cells around it in a random order; all
// letters of the grid are hidden. The player types letters so that the
// letters around each block are exactly its clue letters. A clue shows which
// of its letters are matched already and turns to the error colour when a
// letter around it is not among them. A magnified view right of the grid
// shows the cells around the cursor.
#pragma once

#include "engine/tumNet.h"

#include <wx/bitmap.h>

#include <map>
#include <vector>

class SMNet : public tumNet {
public:
    static tumNet* load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);

    void drawPage(wxDC& dc) override;
    void addShownPieces(ShownPieces& pieces) override;
    void syncFromHistory() override;
    void onCellClick(int col, int row, bool right) override;
    void onTab() override;
    int printCellSize(int width, int height, int dpi) override;
    void drawForPrint(int width, int height, int cellSize) override;

    // One block and its clue.
    struct Clue {
        int x = 0, y = 0;
        wxString letters;  // the letters around the block in the solution, shuffled
        // Pictures for the grid and for the magnified view: rendered again
        // when the size or the letters around the block change.
        struct Picture {
            wxBitmap bitmap;
            wxString seen;
            int size = 0;
        } cell, magnified;
    };
    // How a clue stands against the letters around its block now.
    struct Match {
        std::vector<bool> matched;  // per clue letter
        bool error = false;         // a letter around the block is not in the clue
    };

    // The letters now in the eight cells around a cell, row by row from the
    // top left, empty cells, blocks and the outside skipped.
    wxString neighbourText(int x, int y) const;
    Match match(const Clue& clue) const;
    // The clue of a block, null for any other cell.
    const Clue* clueAt(int x, int y) const;
    // The magnified view's 3 x 3 cells on the canvas (empty without a cursor).
    wxRect magnifiedRect() const;
    // Clue pictures rendered so far (tests: a page without a canvas renders none).
    size_t picturesRendered() const { return rendered_; }

    std::vector<Clue> clues;

private:
    SMNet(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);
    void buildClues();
    // The clue of `clue` drawn into a `side` x `side` square at (x, y):
    // on screen in the clue colours, on paper black on white.
    void renderClue(wxDC& dc, const Clue& clue, int x, int y, int side, bool paper) const;
    const wxBitmap& picture(const Clue& clue, Clue::Picture& cache, int side);

    size_t rendered_ = 0;
    mutable std::map<int, int> cluePoints_;  // clue font size by picture side
};
