/*
 * Supplies the colours and fonts that pages draw with. The palette functions return separate
 * PageColours values; applyTheme() picks the light or dark one and copies it over the colours of
 * the shared style, while the paper palette is handed out on its own. Fonts are built on demand
 * and kept in two caches, one for letters and one for clue text, which compare themselves with the
 * options at each request. A changed font option therefore takes effect at the next request
 * without any notice, whereas a changed theme waits for applyTheme().
 */
#include "engine/PageStyle.h"

#include "options/tumOptions.h"

#include <wx/settings.h>

// Built at the first call rather than at program start, so its members are not constructed before
// something asks for the style.
PageStyle& PageStyle::shared() {
    static PageStyle* style = new PageStyle;  // never destroyed: pages may outlive statics
    return *style;
}

// Starts from the light palette and overwrites it, so a colour not set here keeps its light value,
// as solvedMark and solvedMarkText do. A colour added to PageColours needs a line here if the dark
// page is to differ.
PageColours PageStyle::darkColours() {
    PageColours c;
    c.gridLine = {212, 214, 216};
    c.shadow = {16, 18, 20};
    c.rulerShadow = {176, 180, 184};
    // The rows of these tables follow the order of styleIndex(). Should kCellStyles grow, a
    // missing entry would be a default wxColour, which is not a valid colour, so the light, middle
    // and letter tables must be extended together.
    const wxColour light[kCellStyles] = {{96, 100, 104}, {38, 62, 92}, {84, 78, 22}, {128, 44, 44},
                                         {66, 66, 66},   {8, 8, 8},    {92, 20, 32}};
    const wxColour middle[kCellStyles] = {{88, 92, 96}, {32, 54, 82}, {72, 66, 18}, {112, 36, 36},
                                          {58, 58, 58}, {4, 4, 4},    {80, 16, 26}};
    // A typed letter a bluish white; the given letters (drawn in the dark
    // style's letter colour) the brightest, as on the light page they are
    // the darkest.
    const wxColour letter[kCellStyles] = {{230, 245, 255}, {176, 208, 240}, {244, 236, 140}, {255, 255, 255},
                                          {244, 150, 200}, {246, 246, 246}, {255, 196, 196}};
    // Copied one by one because C++ arrays cannot be assigned as a whole.
    for (int i = 0; i < kCellStyles; ++i) {
        c.styleLight[i] = light[i];
        c.styleMiddle[i] = middle[i];
        c.styleLetter[i] = letter[i];
    }
    c.bandLight = {24, 26, 28};
    c.band2 = {16, 30, 50};
    c.band3 = {40, 36, 8};
    c.tab = {40, 44, 48};
    c.tabActive = {24, 44, 70};
    c.tab3 = {72, 66, 18};
    c.tabText = {245, 245, 245};
    c.tabTextActive = {200, 225, 250};
    c.tabText3 = {236, 228, 130};
    c.tabOutline = {24, 26, 28};
    // Equal to tab, as in the light palette where both are (224, 228, 232), so tabText has the
    // same contrast in a tab title as in a thumbnail caption.
    c.background = {40, 44, 48};
    c.clueText = {255, 255, 255};
    c.clueBack = {36, 40, 44};
    c.clueTextCurrent = {255, 255, 255};
    c.clueBackCurrent = {20, 50, 90};
    c.pathLine = {255, 110, 110};

    // Pieces, trays and views of the piece kinds.
    c.trayEdge = {110, 114, 118};
    c.buttonFill = {40, 160, 70};
    c.buttonFillHover = {80, 205, 110};
    c.buttonEdge = {20, 90, 40};
    c.buttonEdgeHover = {230, 230, 230};
    c.takeOut = {235, 95, 95};
    c.snakeBand = {255, 90, 90};
    c.codeLit = {60, 220, 90};
    c.codeLitText = {10, 40, 15};
    c.codeDot = {190, 215, 245};
    c.neighbourBack = {44, 54, 70};
    c.neighbourError = {128, 34, 34};
    c.neighbourLetter = {240, 240, 240};
    c.neighbourMatched = {255, 150, 255};

    // Letters and numbers in the cells.
    c.cellNumber = {242, 242, 242};
    return c;
}

// ---- paper ------------------------------------------------------------------

const wxColour PageStyle::kPaperGrey{208, 208, 208};

// Also starts from the light palette: the scanword clue colours, the path line and the colours of
// the piece kinds are not set here and keep their light screen values.
PageColours PageStyle::paperColours() {
    PageColours c;
    const wxColour white(255, 255, 255), black(0, 0, 0);
    c.gridLine = black;
    c.shadow = kPaperGrey;
    c.rulerShadow = black;
    c.cellNumber = black;
    // Blanks the styles to black on white first; the exceptions for Marked and Dark must follow
    // the loop, or it would overwrite them.
    for (int i = 0; i < kCellStyles; ++i) {
        c.styleLight[i] = c.styleMiddle[i] = white;
        c.styleLetter[i] = black;
    }
    const int marked = styleIndex(CellStyle::Marked), dark = styleIndex(CellStyle::Dark);
    c.styleLight[marked] = c.styleMiddle[marked] = kPaperGrey;
    c.styleLight[dark] = c.styleMiddle[dark] = black;
    // Must stay black even though the cell's fill is black too: the same colour also draws rulers
    // and line counts on the white page background.
    c.styleLetter[dark] = black;  // a given letter; a block holds none
    c.bandLight = c.band2 = c.band3 = white;
    c.tab = c.tabActive = c.tab3 = c.tabOutline = white;
    c.tabText = c.tabTextActive = c.tabText3 = black;
    c.background = white;
    c.solvedMark = black;
    c.solvedMarkText = white;
    return c;
}

// An explicit Light or Dark is answered without looking at the window colour. For System the
// weights 299, 587 and 114 add up to 1000, hence the limit 128 * 1000: a grey of 127 gives 127000
// and is dark, a grey of 128 gives 128000 and is not. An invalid window colour counts as light.
bool PageStyle::wantsDark(PageTheme theme, const wxColour& window) {
    if (theme != PageTheme::System) return theme == PageTheme::Dark;
    // Dark: less light than the middle grey, by the eye's weights.
    return window.IsOk() && 299 * window.Red() + 587 * window.Green() + 114 * window.Blue() < 128 * 1000;
}

bool PageStyle::applyTheme() {
    const long setting = options().Theme;
    // Values other than 1 and 2, unknown ones included, mean System.
    const PageTheme theme = setting == 1 ? PageTheme::Light : setting == 2 ? PageTheme::Dark : PageTheme::System;
    // The toolkit is asked only when the system decides; otherwise an invalid colour is passed,
    // which wantsDark() does not look at.
    const bool dark = wantsDark(theme, theme == PageTheme::System ? wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)
                                                                  : wxColour());
    // dark_ starts false, matching the light defaults of PageColours, so a first call that wants
    // light has nothing to copy.
    if (dark == dark_) return false;
    dark_ = dark;
    // The cast assigns the PageColours part alone, leaving dark_ and the font caches as they are.
    // Colour references obtained earlier stay valid but now show the new palette.
    static_cast<PageColours&>(*this) = dark ? darkColours() : lightColours();
    return true;
}

std::vector<PageStyle::TextOnBackground> PageStyle::textPairs(const PageColours& c) {
    std::vector<TextOnBackground> pairs;
    // TextOnBackground stores bare pointers, so the names must be literals that outlive the
    // returned vector. There is one row per cell style; a further style would need its own row, or
    // its name would be null.
    static const char* const kCells[kCellStyles][2] = {{"letter on cell 0", "letter on cell 0 (middle)"},
                                             {"letter on cell 1", "letter on cell 1 (middle)"},
                                             {"letter on cell 2", "letter on cell 2 (middle)"},
                                             {"letter on cell 3", "letter on cell 3 (middle)"},
                                             {"letter on cell 4", "letter on cell 4 (middle)"},
                                             {"letter on cell 5", "letter on cell 5 (middle)"},
                                             {"letter on cell 6", "letter on cell 6 (middle)"}};
    for (int i = 0; i < kCellStyles; ++i) {
        pairs.push_back({kCells[i][0], c.styleLetter[i], c.styleLight[i]});
        pairs.push_back({kCells[i][1], c.styleLetter[i], c.styleMiddle[i]});
    }
    // The two dimmed texts are not palette entries: they are worked out from the ink and the very
    // background they are paired with, so a change to either colour carries through to them.
    pairs.insert(pairs.end(), {
        {"clue text on its band", c.tabText, c.bandLight},
        {"clue text at the band's ends", c.tabText, c.tab},
        {"current clue on its band", c.tabTextActive, c.band2},
        {"current clue at the band's ends", c.tabTextActive, c.tabActive},
        {"marked clue on its band", c.tabText3, c.band3},
        {"marked clue at the band's ends", c.tabText3, c.tab3},
        {"tab title", c.tabText, c.tab},
        {"active tab title", c.tabTextActive, c.tabActive},
        {"more-entries marker", c.tabTextActive, c.bandLight},
        {"more-entries marker at its ends", c.tabTextActive, c.tab},
        {"clue number and ruler shadow on the page", c.rulerShadow, c.background},
        {"ruler and a line's count on the page", c.styleLetter[styleIndex(CellStyle::Dark)], c.background},
        {"a line's count done", dimmedColour(c.styleLetter[styleIndex(CellStyle::Dark)], c.background), c.background},
        {"a solved clue", dimmedColour(c.tabText, c.bandLight), c.bandLight},
        {"a line's count past its number", c.styleLetter[styleIndex(CellStyle::Wrong)], c.background},
        {"clue number in a cell", c.cellNumber, c.styleLight[0]},
        {"clue number in a cell (middle)", c.cellNumber, c.styleMiddle[0]},
        {"thumbnail caption", c.tabText, c.background},
        {"solved mark on a thumbnail", c.solvedMarkText, c.solvedMark},
        {"scanword clue in its cell", c.clueText, c.clueBack},
        {"current scanword clue", c.clueTextCurrent, c.clueBackCurrent},
    });
    // Pieces, trays and views of the piece kinds.
    pairs.insert(pairs.end(), {
        {"code mark under a letter", c.codeDot, c.shadow},
        {"number of a lit clue word", c.codeLitText, c.codeLit},
        {"neighbour letters on their clue cell", c.neighbourLetter, c.neighbourBack},
        {"neighbour letter found around", c.neighbourMatched, c.neighbourBack},
        {"neighbour letters that disagree", c.neighbourLetter, c.neighbourError},
        {"code table number", c.tabText, c.tab},
    });
    return pairs;
}

// The channels are added as int, so 255 + 255 does not overflow, and the half fits a byte again.
// Halves are cut off: ink 40 on paper 255 gives 147.
wxColour PageStyle::dimmedColour(const wxColour& ink, const wxColour& paper) {
    auto mix = [](int a, int b) { return static_cast<unsigned char>((a + b) / 2); };
    return wxColour(mix(ink.Red(), paper.Red()), mix(ink.Green(), paper.Green()), mix(ink.Blue(), paper.Blue()));
}

// Styles without a row in the tables get the ruler shadow instead of an index outside the array.
// lightOf() and middleOf() make no such test, so they must be given a style that has a row.
const wxColour& PageStyle::letterColour(CellStyle style) const {
    const int k = styleIndex(style);
    if (k < 0 || k >= kCellStyles) return rulerShadow;
    return styleLetter[k];
}

wxFont PageStyle::makeFont(const wxString& face, long weight, int pointSize) {
    // Legacy codes become numeric weights, 92 turning into 700, and numeric weights pass through.
    // What is then still outside 1 to 1000, such as 0 or a negative option value, falls back to
    // normal.
    int numeric = wxFont::ConvertFromLegacyWeightIfNecessary(int(weight));
    if (numeric < 1 || numeric > 1000) numeric = wxFONTWEIGHT_NORMAL;
    wxFontInfo info(pointSize < 1 ? 1 : pointSize);
    info.Family(wxFONTFAMILY_DEFAULT).Style(wxFONTSTYLE_NORMAL).Weight(numeric).FaceName(face);
    return wxFont(info);
}

// Holds fonts for one face and weight at a time, by size: asking for 12 and then 14 keeps both,
// while a new face or weight drops both and raises the generation. Adding a size leaves earlier
// references valid, as std::map does not move its elements, but the clearing ends them, so callers
// should not keep a reference across an option change.
const wxFont& PageStyle::cached(FontCache& cache, const wxString& face, long weight, int size) {
    // Clamped before the lookup, so 0 and -3 share the entry for size 1.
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

// Has a cache apart from the letter font's, so a new clue font neither drops the letter fonts nor
// changes their generation.
const wxFont& PageStyle::textFont(int pointSize) {
    const tumOptions& o = options();
    return cached(textFonts_, o.DefFont, o.DefFontBold, pointSize);
}

unsigned PageStyle::letterFontGeneration() {
    // The generation moves only inside cached(), so without this request a changed option would go
    // unnoticed until the next letter was drawn. Size 1 serves merely as a cheap key and stays in
    // the cache.
    letterFont(1);  // follows the options as they are now
    return letterFonts_.generation;
}

// Returns the option unclamped; an option of 0 still gives a usable font from textFont(), because
// cached() raises the size to 1.
int PageStyle::textFontSize() const { return int(options().DefFontSize); }

const wxFont& PageStyle::textFont() { return textFont(textFontSize()); }
