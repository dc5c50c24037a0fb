// The one table of drawing colours shared by every page, and the two fonts
// of the options (the letter font of the cells and the text font of clues).
#pragma once

#include "engine/CellStyle.h"

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/string.h>

#include <map>

class PageStyle {
public:
    // Created on first use, kept until the program ends.
    static PageStyle& shared();

    wxColour gridLine{128, 128, 128};
    wxColour shadow{192, 194, 197};
    wxColour rulerShadow{160, 160, 160};
    // By cell style (CellStyle, Plain..Dark): light edge, middle line and
    // letter colour.
    wxColour styleLight[kCellStyles] = {{255, 255, 255}, {208, 224, 240}, {255, 255, 160},
                              {255, 160, 160}, {240, 240, 240}, {143, 143, 143}};
    wxColour styleMiddle[kCellStyles] = {{240, 240, 240}, {192, 208, 224}, {224, 224, 128},
                               {224, 128, 128}, {224, 224, 224}, {128, 128, 128}};
    wxColour styleLetter[kCellStyles] = {{128, 128, 128}, {96, 128, 160}, {128, 128, 0},
                               {255, 255, 255}, {192, 64, 128}, {64, 64, 64}};
    wxColour bandLight{255, 255, 255};
    wxColour band2{224, 240, 255};
    wxColour band3{255, 255, 160};
    wxColour tab{224, 228, 232};
    wxColour tabActive{208, 224, 240};
    wxColour tab3{224, 224, 128};
    wxColour tabText{96, 96, 96};
    wxColour tabTextActive{64, 96, 128};
    wxColour tabText3{96, 96, 0};
    wxColour tabOutline{255, 255, 255};
    wxColour background{224, 228, 232};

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

    struct FontCache {
        wxString face;
        long weight = -1;
        unsigned generation = 0;
        std::map<int, wxFont> bySize;
    };
    static const wxFont& cached(FontCache& cache, const wxString& face, long weight, int size);

    FontCache letterFonts_, textFonts_;
};
