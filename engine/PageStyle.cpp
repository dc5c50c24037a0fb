#include "engine/PageStyle.h"

#include "options/tumOptions.h"

PageStyle& PageStyle::shared() {
    static PageStyle* style = new PageStyle;  // never destroyed: pages may outlive statics
    return *style;
}

const wxColour& PageStyle::letterColour(CellStyle style) const {
    const int k = styleIndex(style);
    if (k < 0 || k >= kCellStyles) return rulerShadow;
    return styleLetter[k];
}

wxFont PageStyle::makeFont(const wxString& face, long weight, int pointSize) {
    int numeric = wxFont::ConvertFromLegacyWeightIfNecessary(int(weight));
    if (numeric < 1 || numeric > 1000) numeric = wxFONTWEIGHT_NORMAL;
    wxFontInfo info(pointSize < 1 ? 1 : pointSize);
    info.Family(wxFONTFAMILY_DEFAULT).Style(wxFONTSTYLE_NORMAL).Weight(numeric).FaceName(face);
    return wxFont(info);
}

const wxFont& PageStyle::cached(FontCache& cache, const wxString& face, long weight, int size) {
    if (size < 1) size = 1;
    if (cache.face != face || cache.weight != weight) {
        cache.bySize.clear();
        ++cache.generation;
        cache.face = face;
        cache.weight = weight;
    }
    auto it = cache.bySize.find(size);
    if (it == cache.bySize.end()) it = cache.bySize.emplace(size, makeFont(face, weight, size)).first;
    return it->second;
}

const wxFont& PageStyle::letterFont(int pointSize) {
    const tumOptions& o = options();
    return cached(letterFonts_, o.AnswerFont, o.AnswerFontBold, pointSize);
}

const wxFont& PageStyle::textFont(int pointSize) {
    const tumOptions& o = options();
    return cached(textFonts_, o.DefFont, o.DefFontBold, pointSize);
}

unsigned PageStyle::letterFontGeneration() {
    letterFont(1);  // follows the options as they are now
    return letterFonts_.generation;
}

int PageStyle::textFontSize() const { return int(options().DefFontSize); }

const wxFont& PageStyle::textFont() { return textFont(textFontSize()); }
