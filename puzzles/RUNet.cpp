#include "puzzles/RUNet.h"

#include "engine/EntryPictureCache.h"
#include "engine/EntryPictures.h"
#include "engine/PageStyle.h"
#include "engine/rules/CardScanwordRules.h"
#include "issue/tumDo.h"
#include "options/tumOptions.h"
#include "platform/ByteReader.h"
#include "platform/UserPrompt.h"
#include "puzzles/ArrowShape.h"
#include "puzzles/ClueTextRenderer.h"
#include "puzzles/SKNet.h"

#include <wx/dcmemory.h>
#include <wx/window.h>

#include <algorithm>
#include <memory>
#include <tuple>

namespace {

constexpr int kCardWidth = 28;  // the panel and a card picture, in units of the zoom
constexpr int kZones = 5;       // zoom in, three card tabs, zoom out

// A code of -1 marks an absent clue, which gets no arrow, no text and no word, so it is ruled out
// before the code is looked up.
bool usable(int code) { return code != -1 && isKnownArrowCode(code); }

// Where the first letter of a clue lies, seen from its card's cell: above
// (U) or below (D) it; a card picture grows by 4 units for each.
bool pointsAbove(int code) {
    // The mask keeps the two lowest bits and bit 64: 11 & 0x43 is 3 and counts, 75 & 0x43 is 67
    // and does not. Codes 12, 26 and 56 leave 0, 2 and 0, so they have to be named.
    switch (code) {
    case 12: case 26: case 39: case 55: case 56: return true;
    default: return code != -1 && (code & 0x43) == 3;
    }
}
bool pointsBelow(int code) {
    // These three codes leave 2 under the mask and would be missed by the default case, which
    // takes 1, 5 or 9. No code is both above and below.
    switch (code) {
    case 10: case 38: case 54: return true;
    default: return code != -1 && (code & 0x43) == 1;
    }
}

// The two arrows of a card for a cell of `cell` pixels, with the moves
// that keep a pair of arrows from lying on each other: an upper 59 beside
// a lower 11 moves right and the 11 down; a lower arrow that leaves the
// cell sideways starts lower.
void cardArrows(const ClueCard& card, int cell, int unit, bool inGrid, std::optional<ArrowShape>& up,
                std::optional<ArrowShape>& low) {
    up = usable(card.upper.code) ? arrowShape(card.upper.code, cell, inGrid) : std::nullopt;
    low = usable(card.lower.code) ? arrowShape(card.lower.code, cell, inGrid) : std::nullopt;
    const int lc = card.lower.code;
    if (lc == 11 && card.upper.code == 59) {
        if (up) up->shift(3 * unit, 0);
        if (low) {
            low->shift(0, 3 * unit);
            low->line[0].y += 4 * unit;
        }
    } else if (low && (lc == 3 || lc == 11 || lc == 35 || lc == 43)) {
        low->line[0].y += 5 * unit;
    }
}

// The split of a card's box between its texts, in units of the zoom.
int splitOf(const ClueCard& card) {
    // The same two conditions decide in drawClueCard whether a text is drawn, so a clue that is
    // skipped there takes no room here.
    const bool upper = !card.upper.text.empty() && card.upper.code != -1;
    const bool lower = !card.lower.text.empty() && card.lower.code != -1;
    // A lone text gets the whole box: 16 for an upper one and 0 for a lower one both put its
    // centre at 8 units.
    if (upper && !lower) return 16;
    if (lower && !upper) return 0;
    if (!upper && !lower) return 0;
    const size_t ul = ClueTextRenderer::lines(card.upper.text).size();
    const size_t ll = ClueTextRenderer::lines(card.lower.text).size();
    // Three lines need 11 of the 16 units, so the split moves to 5 or 11. When both texts have
    // three lines the lower one gets the room, being tested first.
    if (ll == 3) return 5;
    if (ul == 3) return 11;
    return 8;
}

}  // namespace

void drawClueCard(wxDC& dc, const ClueCard& card, int f, wxPoint box, const wxColour& arrowColour, int penWidth,
                  const wxColour& ink, const wxColour& paper) {
    const int P = splitOf(card);
    std::optional<ArrowShape> up, low;
    cardArrows(card, 7 * f, f, false, up, low);

    // Arrows first: the box covers their parts inside it. An arrow's
    // second point lands where it would lie beside a box of 16 units.
    dc.SetPen(wxPen(arrowColour, penWidth));
    dc.SetBrush(wxBrush(arrowColour));
    for (const auto& [shape, t] : {std::pair{&up, 1}, std::pair{&low, -1}}) {
        if (!*shape) continue;
        const ArrowShape& a = **shape;
        const wxPoint second = a.line[1];
        auto offset = [&](int v) { return v <= 0 ? 0 : v > 7 * f ? 9 * f : 9 * v / 7; };
        const int ox = offset(second.x);
        int oy = offset(second.y);
        if ((P == 5 || P == 11) && oy > 0 && oy < 9 * f) oy += ((P - 8) * t * f) / 2;
        a.draw(dc, box + wxPoint(ox, oy));
    }

    const int side = 16 * f;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(paper));
    dc.DrawRectangle(box.x, box.y, side, side);

    // Each text in its part of the box (the upper one above the split at P
    // units, the lower one below it), kept a margin off the frame and the
    // split line.
    const int margin = std::max(2, side / 14);
    for (const auto& [clue, top, bottom] : {std::tuple{&card.upper, 0, P}, std::tuple{&card.lower, P, 16}}) {
        if (clue->code == -1 || clue->text.empty()) continue;
        const wxSize area(side - 2 * margin, std::max(1, (bottom - top) * f - 2 * margin));
        const wxBitmap text = ClueTextRenderer::fitted(clue->text, area, ink, paper, SKNet::kClueTextSmallest,
                                                       std::clamp(side / 5, SKNet::kClueTextSmallest, 24));
        dc.DrawBitmap(text, box.x + margin, box.y + top * f + margin);
    }

    dc.SetPen(wxPen(arrowColour, penWidth));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(box.x, box.y, side, side);
    if (P != 0 && P != 16) dc.DrawRectangle(box.x, box.y, side, P * f);
}

// ---- building ----------------------------------------------------------------------

tumNet* RUNet::load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits) {
    std::unique_ptr<RUNet> page(new RUNet(history, pageData, canvas, traits));
    if (!page->loaded()) return nullptr;
    rules::cards::prepareGrid(page->entries, *page->grid);
    page->keywordTemplate = rules::cards::keywordTemplate(*page->grid);
    page->markOrder = buildMarkOrder(*page->grid);
    if (!page->keywordTemplate.empty()) page->layout.marginTop = 2;
    page->buildCards();
    page->checkArrowCodes();
    return page.release();
}

RUNet::RUNet(tumDo* h, tum::ByteReader& pageData, wxWindow* c, const PageTraits& t) : tumNet(h, pageData, c, t) {
    layout.tabTitles.assign(kZones, wxString());
    scale = int(std::clamp(options().RusScale, 1L, tumOptions::kMaxRusScale));
    scale = std::min(scale, largestScale());
    // The panel has the width of the cards from the start, so that the
    // first layout already leaves them their room.
    layout.panelWidth = canvas ? kCardWidth * scale : 48;
}

void RUNet::buildCards() {
    cards.clear();
    // Fixed entries have no card and keep -1, which matches none of the tabs 0 to 2.
    tabOf.assign(size_t(entries.count()), -1);
    for (int i = 0; i < entries.count(); ++i) {
        const Entry& e = entries.items[size_t(i)];
        if (e.fixed) continue;
        // The codes are copied into the card because a placed entry's x and y hold its cell
        // instead. Building the list again with cards on the grid would read cells as arrow codes.
        ClueCard card;
        card.entryIndex = i;
        // Before it is placed, a card's x and y bytes are its arrow codes.
        card.upper.code = e.x;
        card.upper.text = e.text;
        card.lower.code = e.y;
        card.lower.text = e.answer;
        for (CardClue* clue : {&card.upper, &card.lower})
            clue->across = (normaliseArrowCode(clue->code) & 32) == 0;
        tabOf[size_t(i)] = rules::cards::cardTab(card.upper.code, card.lower.code);
        cards.push_back(card);
    }
}

// An unknown code is told once, when the page is built; its clue has no
// arrow and no word. (Telling it from paint would show the box on every
// repaint.)
void RUNet::checkArrowCodes() {
    badArrows_.clear();
    for (const ClueCard& card : cards)
        if (!isKnownArrowCode(card.upper.code) || !isKnownArrowCode(card.lower.code))
            badArrows_.push_back(card.entryIndex);
    // One message covers all the bad cards, however many there are.
    if (!badArrows_.empty()) tum::prompt().tell(SKNet::kBadArrowText, SKNet::kBadArrowCaption, tum::PromptIcon::Error);
}

// Gives null for a fixed entry or an index out of range. The pointer leads into the cards vector
// and does not outlive a call of buildCards.
const ClueCard* RUNet::cardOf(int entry) const {
    for (const ClueCard& card : cards)
        if (card.entryIndex == entry) return &card;
    return nullptr;
}

int RUNet::largestScale() const {
    int width = layout.clientWidth;
    if (width <= 0 && canvas) width = canvas->GetClientSize().GetWidth();
    if (width <= 0) return int(tumOptions::kMaxRusScale);
    // The panel may take half the window: 300 pixels leave 150, room for 5 times 28, subject to
    // the option's own limit. A very narrow window still gets 1. If no width is known yet, the
    // option's limit alone applies.
    return int(std::clamp(long(width / 2 / kCardWidth), 1L, tumOptions::kMaxRusScale));
}

void RUNet::deriveCluePositions() {
    for (ClueCard& card : cards) {
        const Entry& e = entries.items[size_t(card.entryIndex)];
        const bool onGrid = e.placed && e.x != -1 && e.y != -1;
        for (CardClue* clue : {&card.upper, &card.lower}) {
            clue->hasWord = onGrid && usable(clue->code);
            // The old x and y stay in a clue without a word, so readers have to test hasWord
            // first.
            if (!clue->hasWord) continue;
            const wxPoint first = firstLetterOf(wxPoint(e.x, e.y), clue->code);
            clue->x = first.x;
            clue->y = first.y;
        }
    }
}

// ---- panel ---------------------------------------------------------------------------

bool RUNet::isEntryShown(int i) {
    if (!entries.valid(i) || size_t(i) >= tabOf.size() || tabOf[size_t(i)] != currentTab) return false;
    const Entry& e = entries.items[size_t(i)];
    // A placed card leaves the list, except the current one, which stays visible while its tab is
    // open.
    return i == entries.current || (!e.fixed && !e.placed);
}

// Zone 0 is the zoom-in button, so card tab 0 sits in zone 1.
int RUNet::panelTab() { return currentTab + 1; }

void RUNet::onTabsClick(int x) {
    const int width = layout.panelWidth;
    // A panel narrower than its five zones cannot be told apart by pixel, and x has to be counted
    // from the panel's left edge.
    if (width < kZones || x < 0 || x >= width) return;
    // With a panel of 140 pixels, x = 30 gives 150 / 140 = 1, the first card tab.
    const int zone = x * kZones / width;
    if (zone == 0 || zone == kZones - 1) {
        const int next = scale + (zone == 0 ? 1 : -1);
        if (next < 1 || next > largestScale()) return;  // at a limit: nothing
        // The choice is saved at once, and the constructor of the next page starts from it.
        options().RusScale = next;
        options().save();
        scale = next;
        buildCardPictures();
    } else {
        currentTab = zone - 1;
        // The scroll position belonged to the other tab's list, so the new one starts at its top
        // with no card chosen.
        firstShownEntry = 0;
        history->selectEntry(-1);
    }
    refresh();
}

void RUNet::fitColumns() {
    const int card = kCardWidth * scale;
    int columns = 1;
    if (layout.clientWidth > 0 && layout.clientHeight > 0 && grid) {
        // As many columns of cards as leave the grid the cell size the
        // window's height gives it (and the panel at most half the
        // window), no more than the largest tab has cards.
        const int spanX = grid->width + layout.marginLeft + layout.marginRight + 1;
        const int spanY = grid->height + layout.marginTop + layout.marginBottom + 1;
        const int cell = layout.clientHeight / spanY;
        int most = 1;
        for (int t = 0; t < 3; ++t)
            most = std::max(most, int(std::count(tabOf.begin(), tabOf.end(), t)));
        columns = std::clamp(std::min((layout.clientWidth - cell * spanX) / card, layout.clientWidth / 2 / card), 1, most);
    }
    panelColumns = columns;
    layout.panelWidth = columns * card;
}

void RUNet::buildCardPictures() {
    fitColumns();
    if (!canvas) return;
    // A card's picture is drawn when the panel first shows it: a page of
    // thousands of cards costs the pictures of one screenful.
    std::vector<int> cardOf(size_t(entries.count()), -1);
    for (size_t c = 0; c < cards.size(); ++c) {
        cardOf[size_t(cards[c].entryIndex)] = int(c);
        clearEntryPictures(entries.items[size_t(cards[c].entryIndex)]);
    }
    entryDrawer = [this, cardOf](const Entry& e, int highlight) {
        const size_t i = size_t(&e - entries.items.data());
        if (i >= cardOf.size() || cardOf[i] < 0) return wxBitmap(1, 1, 24);
        wxBitmap picture = cardPicture(cards[size_t(cardOf[i])], scale, highlight == 1);
        return e.mark == 1 ? hatched(picture, 0, 0, picture.GetWidth(), picture.GetHeight() - 2) : picture;
    };
    layout.makeMarkerPicture();
    picturesBuilt = true;
}

wxBitmap RUNet::cardPicture(const ClueCard& card, int f, bool highlighted) {
    const int U = pointsAbove(card.upper.code) || pointsAbove(card.lower.code) ? 1 : 0;
    const int D = pointsBelow(card.upper.code) || pointsBelow(card.lower.code) ? 1 : 0;
    const int W = kCardWidth * f, H = 4 * f * (D + U + 4) + 6;
    const wxColour centre = highlighted ? style->band2 : style->bandLight;
    const wxColour edge = highlighted ? style->tabActive : style->tab;
    const wxColour ink = highlighted ? style->tabTextActive : style->tabText;
    wxBitmap picture(W, H, 24);
    wxMemoryDC dc(picture);
    dc.SetBackground(wxBrush(style->background));
    dc.Clear();
    // A plain band behind the card, a line under it.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(centre));
    dc.DrawRectangle(0, 0, W, H - 2);
    dc.SetBrush(wxBrush(edge));
    dc.DrawRectangle(0, H - 3, W, 1);
    drawClueCard(dc, card, f, wxPoint((W - 16 * f) / 2, 4 * f * U + 2), ink, 1,
                 highlighted ? style->clueTextCurrent : style->clueText,
                 highlighted ? style->clueBackCurrent : style->clueBack);
    dc.SelectObject(wxNullBitmap);
    return picture;
}

void RUNet::onLayoutChanged() {
    const int width = layout.panelWidth;
    fitColumns();
    if (layout.panelWidth != width) layout.makeMarkerPicture();
    if (picturesBuilt) return;
    buildCardPictures();
    deriveCluePositions();
}

void RUNet::syncFromHistory() { deriveCluePositions(); }

// ---- selecting ----------------------------------------------------------------------

void RUNet::selectCardWord(int entry, GridPoint before, bool beforeAcross) {
    // Repeated clicks switch between a card's two words: the first word that is not the selection
    // from before the click is taken. If the upper word was selected the lower one follows, then
    // the upper again.
    const ClueCard* card = cardOf(entry);
    if (!card || !entries.valid(entry) || !entries.items[size_t(entry)].placed) return;
    const CardClue* first = nullptr;
    for (const CardClue* clue : {&card->upper, &card->lower}) {
        if (!clue->hasWord) continue;
        if (!first) first = clue;
        if (clue->across == beforeAcross && GridPoint{clue->x, clue->y} == before) continue;
        selectWord(clue->across, clue->x, clue->y, clue->x, clue->y);
        currentTab = tabOf[size_t(entry)];
        scrollPanelToCurrent();
        refresh();
        return;
    }
    // The card's only word was selected already, so it is selected again, and tab and scroll
    // position stay as they are.
    if (first) selectWord(first->across, first->x, first->y, first->x, first->y);
}

void RUNet::onEntrySelected(int i) { selectCardWord(i, history->selStart(), history->across()); }

void RUNet::onCellClick(int col, int row, bool right) {
    const GridPoint before = history->selStart();
    const bool beforeAcross = history->across();
    if (!right) setCursor(false, col, row);
    if (!grid->inside(col, row)) {
        refresh();
        return;
    }
    if (grid->cell(col, row) == ' ') {
        int found = -1;
        for (int i = 0; i < entries.count() && found == -1; ++i) {
            const Entry& e = entries.items[size_t(i)];
            if (!e.fixed && e.placed && e.x == col && e.y == row) found = i;
        }
        if (found != -1) {
            history->selectEntry(found);
            scrollPanelToCurrent();
            if (right) history->unplaceEntry();  // back to the panel
        } else if (!right) {
            const Entry* cur = entries.currentEntry();
            if (cur && !cur->fixed && !cur->placed) history->placeEntry(true, col, row);
        }
        deriveCluePositions();
        if (!right) selectCardWord(entries.current, before, beforeAcross);
    } else if (right) {
        history->putGridLetter(col, row, '+');  // a given letter stays
    }
    refresh();
}

void RUNet::onTab() {
    const GridPoint c = history->cursor();
    if (!grid->isLetterCell(c.x, c.y)) return;
    const bool across = history->across();
    const wxPoint start = wordStartAt(!across, c.x, c.y);
    if (start.x == -1) return;
    selectWord(!across, start.x, start.y, c.x, c.y);
}

void RUNet::onOtherClick(int, int, bool) {
    history->selectEntry(-1);
    selectWord(history->across(), -1, -1, -1, -1);
}

// Letters go into letter cells only: a card's word may begin on a clue
// cell when the card lies in the wrong place.
bool RUNet::putLetter(wchar_t ch) {
    const GridPoint c = history->cursor();
    if (!grid->isLetterCell(c.x, c.y)) return false;
    history->putGridLetter(c.x, c.y, ch);
    deriveCluePositions();
    return true;
}

void RUNet::clearCell() {
    const GridPoint c = history->cursor();
    if (grid->isLetterCell(c.x, c.y)) history->putGridLetter(c.x, c.y, '+');
    deriveCluePositions();
    refresh();
}

// The row is read from the grid at each call, so it follows typed letters without being updated.
std::vector<KeywordCell> RUNet::keywordRow() const { return keywordByPosition(keywordTemplate, markOrder, *grid); }

// ---- drawing ------------------------------------------------------------------------

void RUNet::drawPage(wxDC& dc) {
    const int P = layout.panelWidth, L = layout.panelX(), T = layout.panelTop(), zone = P / kZones;
    // The panel header (on the panel's top): zoom in and out at the ends, a
    // card tab's arrow in each of the three middle zones.
    if (zone > 0) {
        dc.SetPen(wxPen(style->tabOutline, 1));
        dc.SetBrush(wxBrush(style->tabOutline));
        dc.DrawRectangle(L, T, zone + 1, 18);
        dc.DrawRectangle(L + 4 * zone, T, P - 4 * zone, 18);
        static const wxPoint icons[3][9] = {
            {{-6, 8}, {0, 8}, {0, 2}, {6, 8}, {0, 14}, {0, 8}, {-6, 8}},
            {{0, 2}, {0, 8}, {6, 8}, {0, 14}, {-6, 8}, {0, 8}, {0, 2}},
            {{-6, 2}, {0, 2}, {-6, 8}, {-6, 2}, {6, 14}, {0, 14}, {6, 8}, {6, 14}, {-6, 2}},
        };
        static const int iconPoints[3] = {7, 7, 9};
        for (int t = 0; t < 3; ++t) {
            const wxColour& ink = t == currentTab ? style->tabTextActive : style->tabText;
            dc.SetPen(wxPen(ink, 1));
            dc.SetBrush(wxBrush(ink));
            dc.DrawPolygon(iconPoints[t], icons[t], L + P / 10 + (t + 1) * zone, T);
        }
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(style->tabText));
        for (int z : {0, kZones - 1}) {
            const int centre = L + P / 10 + z * zone;
            dc.DrawRectangle(centre - 8, T + 7, 16, 4);
            if (z == 0) dc.DrawRectangle(centre - 2, T + 1, 4, 16);
        }
    }

    // The placed cards in their cells: arrows, a small box, text lines.
    const int s = layout.cellSize;
    const int q = s / 5;
    for (const ClueCard& card : cards) {
        const Entry& e = entries.items[size_t(card.entryIndex)];
        if (!e.placed || !grid->inside(e.x, e.y)) continue;
        const wxPoint at = layout.cellPixel(e.x, e.y);
        const bool current = card.entryIndex == entries.current;
        std::optional<ArrowShape> up, low;
        cardArrows(card, s, 0, true, up, low);
        if (card.lower.code == 11 && card.upper.code == 59) {
            if (up) up->shift(s / 4, 0);
            if (low) low->shift(0, s / 4);
        }
        dc.SetPen(wxPen(style->tabText, 1));
        dc.SetBrush(wxBrush(style->gridLine));
        for (const auto* shape : {&up, &low})
            if (*shape) (*shape)->draw(dc, at);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(current ? style->letterColour(CellStyle::Selected) : style->shadow));
        dc.DrawRectangle(at.x, at.y, s + 1, s + 1);
        for (int j = 1; j <= 4; ++j) {
            const int y = at.y + j * q;
            dc.SetPen(wxPen(current ? style->middleOf(CellStyle::Selected) : style->middleOf(CellStyle::Plain), 1));
            dc.DrawLine(at.x + q + 1, y + 1, at.x + s - q + 1, y + 1);
            dc.SetPen(wxPen(current ? style->lightOf(CellStyle::Selected) : style->lightOf(CellStyle::Plain), 1));
            dc.DrawLine(at.x + q, y, at.x + s - q, y);
        }
    }

    if (!keywordTemplate.empty()) drawKeywordRow(dc, layout.geometry(), layout, keywordRow());
}

void RUNet::addShownPieces(ShownPieces& pieces) {
    const int P = layout.panelWidth, L = layout.panelX(), s = layout.cellSize;
    pieces.push_back({wxRect(L, layout.panelTop(), P, 18), wxString::Format("%d", currentTab)});
    // A placed card's arrows reach into the cells around its own.
    for (const ClueCard& card : cards) {
        const Entry& e = entries.items[size_t(card.entryIndex)];
        if (!e.placed || !grid->inside(e.x, e.y)) continue;
        pieces.push_back({wxRect(layout.cellPixel(e.x, e.y), wxSize(s + 1, s + 1)).Inflate(s),
                          wxString::Format("%d %d %d", card.entryIndex, card.entryIndex == entries.current,
                                           card.upper.code * 1000 + card.lower.code)});
    }
    if (!keywordTemplate.empty()) addKeywordRowPieces(pieces, layout.geometry(), keywordRow());
}

// ---- printing -----------------------------------------------------------------------

void RUNet::drawForPrint(int /*width*/, int /*height*/, int /*cellSize*/) {
    printPictures.push_back(gridOnPaper());
    const int R = printDpi;
    const int f = std::max(1, R / 30), g = std::max(1, R / 72);
    for (const ClueCard& card : cards) {
        wxBitmap picture(25 * f + 2 * g, 32 * f + 2 * g, 24);
        {
            wxMemoryDC dc(picture);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            drawClueCard(dc, card, f, wxPoint(5 * f, 5 * f + g), *wxBLACK, g, *wxBLACK, *wxWHITE);
        }
        printPictures.push_back(picture);
    }
}
