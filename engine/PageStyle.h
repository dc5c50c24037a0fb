// The one table of drawing colours shared by every page, and the two fonts
// of the options (the letter font of the cells and the text font of clues).
#pragma once

#include "engine/CellStyle.h"

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

#include <map>
#include <vector>

// The drawing colours. As they start they are the light palette; the dark
// one (PageStyle::darkColours) gives every text at least the contrast with
// its background that the light one gives.
struct PageColours {
    wxColour gridLine{128, 128, 128};
    wxColour shadow{192, 194, 197};
    wxColour rulerShadow{160, 160, 160};
    // By cell style (CellStyle, Plain..Wrong): light edge, middle line and
    // letter colour.
    wxColour styleLight[kCellStyles] = {{255, 255, 255}, {208, 224, 240}, {255, 255, 160},
                              {255, 160, 160}, {240, 240, 240}, {143, 143, 143}, {255, 214, 214}};
    wxColour styleMiddle[kCellStyles] = {{240, 240, 240}, {192, 208, 224}, {224, 224, 128},
                               {224, 128, 128}, {224, 224, 224}, {128, 128, 128}, {250, 190, 190}};
    // A typed letter (Plain) dark enough to read at a glance, a given one
    // (Dark) darker still; the selected word's and the cursor's letters as
    // dark on their shades.
    wxColour styleLetter[kCellStyles] = {{108, 108, 108}, {40, 76, 136}, {96, 96, 0},
                               {255, 255, 255}, {192, 64, 128}, {40, 40, 40}, {160, 0, 0}};
    wxColour bandLight{255, 255, 255};
    wxColour band2{224, 240, 255};
    wxColour band3{255, 255, 160};
    wxColour tab{224, 228, 232};
    wxColour tabActive{208, 224, 240};
    wxColour tab3{224, 224, 128};
    wxColour tabText{40, 40, 40};
    wxColour tabTextActive{20, 50, 90};
    wxColour tabText3{70, 70, 0};
    wxColour tabOutline{255, 255, 255};
    wxColour background{224, 228, 232};
    // The scanwords' clue texts in their cells and enlarged: plain, and the
    // current clue's.
    wxColour clueText{40, 40, 40};
    wxColour clueBack{255, 255, 255};
    wxColour clueTextCurrent{0, 40, 100};
    wxColour clueBackCurrent{221, 238, 255};
    // The letter paths' lines over their letters.
    wxColour pathLine{255, 0, 0};
    // The mark of a page solved correctly on its thumbnail, and its text.
    wxColour solvedMark{30, 120, 50};
    wxColour solvedMarkText{255, 255, 255};

    // ---- Pieces, trays and views of the piece kinds (tetrominoes, two words
    // from one set, snakes, three-word codes, neighbour letters, the anagram
    // crossword).
    wxColour trayEdge{255, 255, 255};  // the outline of a tray's frame
    // The green arrows that put a word in, plain and under the mouse, and
    // the red cross that takes it out.
    wxColour buttonFill{0, 150, 0}, buttonFillHover{0, 200, 0};
    wxColour buttonEdge{0, 96, 0}, buttonEdgeHover{255, 255, 255};
    wxColour takeOut{200, 40, 40};
    wxColour snakeBand{224, 0, 0};  // the traced snake, laid over the letters translucent
    // The three-word codes: a clue word holding the cursor's letter, and
    // the marks under the letters of which clue words hold them.
    wxColour codeLit{0, 224, 0}, codeLitText{0, 60, 0};
    wxColour codeDot{40, 70, 110};
    // The neighbour letters' clue cells: their back (and when the letters
    // around disagree), the letters, a letter already found around.
    wxColour neighbourBack{72, 84, 100}, neighbourError{176, 48, 48};
    wxColour neighbourLetter{255, 255, 255}, neighbourMatched{255, 128, 255};

    // ---- Letters and numbers in the cells, set apart from what they share
    // elsewhere.
    // A clue or code number in a cell's corner: a codeword is solved from
    // its numbers, so they read as well as a typed letter.
    wxColour cellNumber{108, 108, 108};
};

// The theme setting (option Theme): as the desktop, light or dark.
enum class PageTheme { System = 0, Light = 1, Dark = 2 };

class PageStyle : public PageColours {
public:
    // Created on first use, kept until the program ends. It starts light.
    static PageStyle& shared();

    static PageColours lightColours() { return PageColours(); }
    static PageColours darkColours();

    // ---- paper --------------------------------------------------------------
    // The palette of a printed page, whatever the screen's theme: black
    // letters, numbers and lines on white, cell pictures without shades
    // (light edge and middle line alike), a block black, a marked cell
    // and a cell under a shadow in kPaperGrey.
    static PageColours paperColours();
    static const wxColour kPaperGrey;
    // A printed clue list's text size, in points on the sheet.
    static constexpr int kPaperTextPoints = 10;
    // Whether a theme setting means the dark palette: the system setting
    // does when the toolkit's window colour (`window`) is dark.
    static bool wantsDark(PageTheme theme, const wxColour& window);
    // Puts in place the palette the option Theme asks for now (the system
    // setting asks the toolkit); true when the colours changed, and what was
    // drawn in the old ones must be drawn again.
    bool applyTheme();
    bool dark() const { return dark_; }

    // Every text colour of the pages on the background it is drawn on
    // (cell letters on both shades of their cell, panel texts on both ends
    // of their band, tab titles, clue numbers, rulers, captions).
    struct TextOnBackground {
        const char* what;
        wxColour text, back;
    };
    static std::vector<TextOnBackground> textPairs(const PageColours& colours);

    // A colour half way from `ink` to `paper`: a text set back (a solved
    // entry, a line's count that is done), in both palettes.
    static wxColour dimmedColour(const wxColour& ink, const wxColour& paper);

    // The letter colour of a style (Shadow: the ruler shadow).
    const wxColour& letterColour(CellStyle style) const;
    // The light edge and the middle line of a style's cell picture.
    const wxColour& lightOf(CellStyle style) const { return styleLight[styleIndex(style)]; }
    const wxColour& middleOf(CellStyle style) const { return styleMiddle[styleIndex(style)]; }

    // The cell font (AnswerFont, AnswerFontBold) and the clue font (DefFont,
    // DefFontBold) at a point size; sizes below 1 give size 1. Fonts follow
    // the options as they are when asked.
    const wxFont& letterFont(int pointSize);
    const wxFont& textFont(int pointSize);
    // The clue font at its size from the options (DefFontSize).
    const wxFont& textFont();
    int textFontSize() const;
    // Changes whenever the letter font's face or weight changes: what was
    // measured on the letter font is kept under it.
    unsigned letterFontGeneration();

    // Builds a font from option values; weights may be the legacy codes
    // 90 (normal), 91 (light) and 92 (bold).
    static wxFont makeFont(const wxString& face, long weight, int pointSize);

private:
    PageStyle() = default;
    bool dark_ = false;

    struct FontCache {
        wxString face;
        long weight = -1;
        unsigned generation = 0;
        std::map<int, wxFont> bySize;
    };
    static const wxFont& cached(FontCache& cache, const wxString& face, long weight, int size);

    FontCache letterFonts_, textFonts_;
};
