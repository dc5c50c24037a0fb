// The scanword (page type 22): a crossword whose clues are printed inside
// grid cells, one or two a cell, each with an arrow to the first letter of
// its answer. The player types answers into the letter cells; a keyword row
// above the grid spells a word from the letters of marked cells.
#pragma once

#include "engine/tumNet.h"
#include "puzzles/ClueTextRenderer.h"
#include "puzzles/CluePictureStore.h"
#include "puzzles/KeywordRow.h"

#include <wx/pen.h>

#include <functional>
#include <vector>

// Where an entry's clue is shown.
struct ClueSpot {
    int partner = -1;    // the other clue of a shared clue cell, -1 for none
    // The clue's lines and its partner's (0 for none): a shared cell is
    // split between the two by what their lines need.
    int lines = 1, partnerLines = 0;
    int cellX = 0, cellY = 0;
    bool upper = false;  // upper half of a shared cell
};

class SKNet : public tumNet {
public:
    // The factory's loader; `readKeyword` is 1 for page type 22.
    static tumNet* load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits, int readKeyword);
    ~SKNet() override;

    void moveCursor(int dx, int dy) override;
    void drawPage(wxDC& dc) override;
    void onEntrySelected(int i) override;
    void onLayoutChanged() override;
    void syncFromHistory() override;
    void onCellClick(int col, int row, bool right) override;
    void onTab() override;
    void onOtherClick(int x, int y, bool right) override;
    void clearCell() override;
    void onMouseMove(int x, int y) override;
    int printCellSize(int width, int height, int dpi) override;
    void drawForPrint(int width, int height, int cellSize) override;
    // Fills markOrder from the mark layer.
    virtual void buildMarkOrder();
    // The clue cells, the keyword row and the enlarged clue.
    void addShownPieces(ShownPieces& pieces) override;

    // The clue of a clue cell's half: the first entry whose spot is this
    // cell and whose half matches (or that has the cell to itself); -1.
    int spotAt(int col, int row, bool upper) const;
    // The keyword row as it is drawn now (filled in mark order; a variant
    // may fill it otherwise).
    virtual std::vector<KeywordCell> keywordRow() const;
    // Entries whose arrow code has no arrow (found when the page is built).
    const std::vector<int>& badArrows() const { return badArrows_; }
    // Clue pictures this page rendered (each straight at its cell's size):
    // at most four per clue cell of the grid, whatever the entry count;
    // none for those the process kept from an earlier build or cell size.
    size_t cluePicturesRendered() const { return rendered_; }
    // Where the enlarged clue of entry i lies with its shadow: beside the
    // grid under the keyword row when the row stands right of the grid and
    // leaves room, else in the corner of the window away from the clue's
    // cell.
    wxRect enlargedClueArea(int i) const;
    // The entry shown enlarged: the hovered clue, else the current one; -1.
    int enlargedEntry() const;
    // Whether entry i's clue has a picture in its cell: its spot is a clue
    // cell of the grid and one of the first two clues placed there.
    bool clueIsShown(int i) const;

    // The smallest clue text in a cell, in pixels, where the cell has room
    // for it; a smaller clue is read in the enlarged clue.
    static constexpr int kClueTextSmallest = 11;

    static const wchar_t* const kBadArrowText;
    static const wchar_t* const kBadArrowCaption;

    int hoveredSpot = -1;
    wxString keywordTemplate;
    // Where the keyword row lies now: above the grid, or beside it where
    // that gives the cells more room (placeKeyword).
    KeywordPlace keywordPlace = KeywordPlace::Above;
    MarkOrder markOrder;
    std::vector<ClueSpot> spots;

protected:
    SKNet(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits);
    // The grid on paper at cell size `a` with the arrows and clue texts.
    wxBitmap scanwordOnPaper(int a);
    // Everything but the page's own data: given answers, spots, pictures.
    void buildScanword();
    // Renders the clue pictures for the current cell size (only with a
    // canvas and a cell of more than 3 pixels).
    void buildCluePictures();
    void drawCluePictures(wxDC& dc);
    // What a variant of the scanword draws over the grid, under the
    // enlarged clue.
    virtual void drawOwnFeatures(wxDC& /*dc*/) {}

    // How clue cells are drawn. A clue's area starts `inset` pixels right
    // of and below its cell's corner (inside the cell's top and left line)
    // and reaches the cell's right edge; a lone clue fills the cell, a
    // shared cell's upper clue lies at its top and the lower one at its
    // bottom, each as high as its line class gives, less the inset.
    struct ClueCellLook {
        int inset = 1;
        // The line between two clues of a cell lies this many pixels
        // outside the upper clue's area (or above the lower one's).
        int separatorOffset = 1;
        wxPen separator;
        // A box of this colour under every clue cell first, its bottom
        // `boxBottomGap` pixels above the next cell's line (invalid: none).
        wxColour box;
        int boxBottomGap = 0;
    };
    // The clue cells of the page for a grid geometry, on screen and on
    // paper: `drawClue` fills the area of clue i and says whether it drew
    // anything (a clue without a picture gets no separator either).
    void drawClueCells(wxDC& dc, const GridGeometry& cells, const ClueCellLook& look,
                       const std::function<bool(int, const wxRect&)>& drawClue) const;
    // Every clue's arrow from its clue cell, with the pen and brush of `dc`.
    void drawArrows(wxDC& dc, const GridGeometry& cells) const;
    void drawEnlargedClue(wxDC& dc, int i);
    static const wxBitmap& enlargedClueShadow(int E);
    // Entry i's picture at the reference size (highlighted or not), built
    // when first asked for; only the clues shown enlarged ever need one.
    const wxBitmap* referencePicture(int i, bool highlighted);
public:
    // Height of a clue's area in a cell of `size` pixels: the whole cell
    // for a lone clue; in a shared cell each clue gets a share after its
    // lines (a line and a quarter of room each, the last line's
    // descenders), between 30 and 70 % of the cell, the two shares adding
    // up to the cell, so that both texts come out about one size.
    static int areaHeight(const ClueSpot& spot, int size);

protected:
    // The clue under a pixel of the canvas.
    int spotAtPixel(int x, int y) const;

private:
    // Puts the keyword row where the window gives the larger cells: above
    // the grid (two rows more), or right of it (its length and a cell more
    // columns); true when the place changed.
    bool placeKeyword();
    void buildSpots();
    void checkArrowCodes();
    // Entry i's clue fitted into its area in a square of `square` pixels
    // (a cell, or the enlarged clue's square), plain or highlighted; kept
    // for the process.
    const CluePicture& cluePictureOf(int i, bool highlighted, int square, bool enlarged);

    std::vector<int> badArrows_;
    int picturesFor_ = 0;  // cell size the clue pictures were built for
    std::vector<bool> shown_;     // per entry: clueIsShown
    std::vector<int> referenced_;  // entries holding reference pictures now
    size_t rendered_ = 0;
};
