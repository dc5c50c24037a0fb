#include "puzzles/SKNet.h"

#include "options/tumOptions.h"
#include "engine/EntryPictureCache.h"
#include "engine/EntryPictures.h"
#include "engine/PageStyle.h"
#include "engine/rules/ScanwordRules.h"
#include "engine/rules/Words.h"
#include "issue/tumDo.h"
#include "platform/ByteReader.h"
#include "platform/UserPrompt.h"
#include "puzzles/ArrowShape.h"
#include "puzzles/CluePictureStore.h"

#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>

const wchar_t* const SKNet::kBadArrowText = L"Ошибка в стрелках русского сканворда!";
const wchar_t* const SKNet::kBadArrowCaption = L"Ошибка номера";

namespace {

// Returns null when the entry has no cache, the key is missing or the bitmap is invalid, so
// callers need one test. The pointer leads into the cache and must not be kept past an erase of
// that key.
const wxBitmap* cachedPicture(const Entry& e, int key) {
    if (!e.pictureCache) return nullptr;
    auto it = e.pictureCache->pictures.find(key);
    return it == e.pictureCache->pictures.end() || !it->second.IsOk() ? nullptr : &it->second;
}

}  // namespace

tumNet* SKNet::load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits, int readKeyword) {
    std::unique_ptr<SKNet> page(new SKNet(history, pageData, canvas, traits));
    rules::scanword::OwnData own;
    const bool stands = page->loaded() && (readKeyword ? rules::scanword::readPage(*page->grid, page->entries, pageData, own)
                                                       : rules::scanword::cluesFitGrid(page->entries, *page->grid));
    if (!stands) {
        pageData.fail();
        return nullptr;
    }
    page->buildScanword();
    if (readKeyword) {
        page->keywordTemplate = own.keywordTemplate;
        page->buildMarkOrder();
    }
    return page.release();
}

SKNet::SKNet(tumDo* h, tum::ByteReader& pageData, wxWindow* c, const PageTraits& t) : tumNet(h, pageData, c, t) {
    layout.tabTitles.clear();
    layout.marginTop = 2;
}

SKNet::~SKNet() = default;

// The steps depend on each other: buildSpots copies the line counts set in the first line into the
// line classes, and buildCluePictures needs the finished spots for both the cells and the heights.
void SKNet::buildScanword() {
    for (Entry& e : entries.items) e.lineCount = int(ClueTextRenderer::lines(e.text).size());
    rules::scanword::writeGivenAnswers(entries, *grid);  // the letters written are given
    buildSpots();
    checkArrowCodes();
    buildCluePictures();
}

void SKNet::buildSpots() {
    spots.assign(size_t(entries.count()), ClueSpot());
    for (int i = 0; i < entries.count(); ++i) {
        const Entry& e = entries.items[size_t(i)];
        ClueSpot& s = spots[size_t(i)];
        const wxPoint cell = clueCellOf(wxPoint(e.x, e.y), e.kind);
        s.cellX = cell.x;
        s.cellY = cell.y;
        s.upper = arrowCodeIsUpper(e.kind);
    }
    // Each clue takes the next later clue of its cell as its partner. The
    // next one of each is found in one backward pass (a page may hold
    // thousands of clues: no scan of every pair).
    std::vector<int> next(spots.size(), -1);
    {
        std::unordered_map<uint64_t, int> later;
        later.reserve(spots.size());
        for (size_t a = spots.size(); a-- > 0;) {
            const uint64_t cell = uint64_t(uint32_t(spots[a].cellX)) << 32 | uint32_t(spots[a].cellY);
            auto [it, fresh] = later.try_emplace(cell, int(a));
            if (!fresh) {
                next[a] = it->second;
                it->second = int(a);
            }
        }
    }
    for (size_t a = 0; a < spots.size(); ++a) {
        if (next[a] < 0) continue;
        const size_t j = size_t(next[a]);
        spots[a].partner = int(j);
        spots[j].partner = int(a);
        spots[a].lines = spots[j].partnerLines = std::max(1, entries.items[a].lineCount);
        spots[j].lines = spots[a].partnerLines = std::max(1, entries.items[j].lineCount);
    }
}

// An unknown code is told once, when the page is built; its arrow is not
// drawn. (Telling it from paint would show the box again on every repaint.)
void SKNet::checkArrowCodes() {
    badArrows_.clear();
    for (int i = 0; i < entries.count(); ++i)
        if (!isKnownArrowCode(entries.items[size_t(i)].kind)) badArrows_.push_back(i);
    if (!badArrows_.empty()) tum::prompt().tell(kBadArrowText, kBadArrowCaption, tum::PromptIcon::Error);
}

int SKNet::areaHeight(const ClueSpot& spot, int size) {
    if (spot.partner < 0 || spot.partnerLines < 1) return size;
    // The upper clue's share in thousandths; the lower one gets the rest.
    auto share = [](int upper, int lower) {
        return std::clamp(1000 * (4 * upper + 1) / (4 * upper + 1 + 4 * lower + 1), 300, 700);
    };
    const int upperLines = spot.upper ? spot.lines : spot.partnerLines;
    const int lowerLines = spot.upper ? spot.partnerLines : spot.lines;
    const int upper = (size * share(upperLines, lowerLines) + 500) / 1000;
    return spot.upper ? upper : size - upper;
}

bool SKNet::clueIsShown(int i) const { return i >= 0 && size_t(i) < shown_.size() && shown_[size_t(i)]; }

const CluePicture& SKNet::cluePictureOf(int i, bool highlighted, int square, bool enlarged) {
    const Entry& e = entries.items[size_t(i)];
    const wxColour& paper = highlighted ? style->clueBackCurrent : style->clueBack;
    const wxColour& ink = highlighted ? style->clueTextCurrent : style->clueText;
    CluePictureKey key;
    key.text = e.text;
    key.square = enlarged ? -square : square;
    key.width = square - 1;
    key.height = std::max(1, areaHeight(spots[size_t(i)], square) - 1);
    key.ink = ink.GetRGB();
    key.paper = paper.GetRGB();
    return cluePicture(key, [&] {
        ++rendered_;
        // In a cell the text grows with the cell up to a size that reads
        // easily and keeps the clues of a page alike; the enlarged clue
        // is there to be read, in as large a size as its square allows.
        const int largest = enlarged ? square / 5 : std::clamp(square * 3 / 10, kClueTextSmallest, 22);
        return ClueTextRenderer::fitted(e.text, wxSize(key.width, key.height), ink, paper, kClueTextSmallest, largest);
    });
}

void SKNet::buildCluePictures() {
    const int s = layout.cellSize;
    // Which clues have a picture: those whose spot is a clue cell of the
    // grid, at most two to a cell; the others cannot be shown anywhere.
    shown_.assign(spots.size(), false);
    {
        std::vector<uint8_t> taken(size_t(grid->width) * size_t(grid->height), 0);
        for (size_t i = 0; i < spots.size(); ++i) {
            const ClueSpot& sp = spots[i];
            if (!grid->inside(sp.cellX, sp.cellY) || grid->cell(sp.cellX, sp.cellY) != ' ') continue;
            uint8_t& n = taken[size_t(sp.cellY) * size_t(grid->width) + size_t(sp.cellX)];
            if (n < 2) {
                ++n;
                shown_[i] = true;
            }
        }
    }
    for (Entry& e : entries.items) clearEntryPictures(e);
    referenced_.clear();
    // Without a canvas nothing is drawn; below 4 pixels a clue cannot be
    // rendered into its cell.
    if (!canvas || s <= 3) return;
    for (int i = 0; i < entries.count(); ++i) {
        if (!shown_[size_t(i)]) continue;
        Entry& e = entries.items[size_t(i)];
        // Entries keep their line count for the pairing; the panel's
        // wrapping is not used here.
        const int h = areaHeight(spots[size_t(i)], s);
        if (h < 2) continue;
        // Kept for the process: a visit or a cell size seen before
        // renders nothing.
        for (int pass = 0; pass < 2; ++pass) {
            const CluePicture& p = cluePictureOf(i, pass == 1, s, false);
            cachePicture(e, pass + 2, p.plain, p.hatched);
        }
    }
    picturesFor_ = s;
}

const wxBitmap* SKNet::referencePicture(int i, bool highlighted) {
    if (!canvas || !clueIsShown(i)) return nullptr;
    Entry& e = entries.items[size_t(i)];
    const int pass = highlighted ? 1 : 0;
    if (const wxBitmap* p = cachedPicture(e, pass + 32 * e.mark)) return p;
    // Reference pictures are large (SkScale squared): only those of the
    // last few clues shown enlarged are kept.
    if (std::find(referenced_.begin(), referenced_.end(), i) == referenced_.end()) {
        if (referenced_.size() >= 4) {
            Entry& old = entries.items[size_t(referenced_.front())];
            if (old.pictureCache)
                for (int key : {0, 1, 32, 33}) old.pictureCache->pictures.erase(key);
            referenced_.erase(referenced_.begin());
        }
        referenced_.push_back(i);
    }
    const CluePicture& p = cluePictureOf(i, highlighted, std::max(2, int(options().SkScale)), true);
    cachePicture(e, pass, p.plain, p.hatched);
    return cachedPicture(e, pass + 32 * e.mark);
}

bool SKNet::placeKeyword() {
    if (keywordTemplate.empty() || layout.clientWidth < 1 || layout.clientHeight < 1) return false;
    const int n = int(keywordRow().size()), cols = grid->width, rows = grid->height;
    const int width = layout.clientWidth - layout.panelWidth, height = layout.clientHeight;
    // The cell sizes the layout gives (GridLayout::doLayout) with the row
    // in either place.
    const int above = std::min(width / (cols + 1), height / (rows + 3));
    const int right = std::min(width / (cols + n + 2), height / (rows + 1));
    const KeywordPlace place = right > above ? KeywordPlace::Right : KeywordPlace::Above;
    if (place == keywordPlace) return false;
    keywordPlace = place;
    layout.marginTop = place == KeywordPlace::Above ? 2 : 0;
    layout.marginRight = place == KeywordPlace::Right ? n + 1 : 0;
    return true;
}

void SKNet::onLayoutChanged() {
    // A new cell size may move the keyword row; the grid is laid out again
    // for its new place before anything is drawn.
    if (placeKeyword()) {
        layout.doLayout(grid->width, grid->height, layout.clientWidth, layout.clientHeight);
        gridPicture.update(layout, *grid, traits().showNumbers);
    }
    if (layout.cellSize != picturesFor_) buildCluePictures();
}

// ---- drawing ---------------------------------------------------------------------

void SKNet::drawPage(wxDC& dc) {
    drawCluePictures(dc);
    dc.SetPen(wxPen(style->gridLine, 1));
    dc.SetBrush(wxBrush(style->gridLine));
    drawArrows(dc, layout.geometry());
    if (!keywordTemplate.empty()) drawKeywordRow(dc, layout.geometry(), layout, keywordRow(), keywordPlace);
    drawOwnFeatures(dc);
    // The enlarged clue over everything else.
    const int shown = enlargedEntry();
    if (shown != -1) drawEnlargedClue(dc, shown);
}

int SKNet::enlargedEntry() const {
    const int shown = hoveredSpot != -1 ? hoveredSpot : entries.current;
    return entries.valid(shown) ? shown : -1;
}

void SKNet::addShownPieces(ShownPieces& pieces) {
    const GridGeometry cells = layout.geometry();
    const int s = cells.cellSize;
    // Each clue's picture: highlighted while its entry is current, hatched
    // while it is marked. The arrows and the cells' frames never change.
    for (size_t i = 0; i < spots.size(); ++i) {
        const ClueSpot& sp = spots[i];
        pieces.push_back({wxRect(cells.cellTopLeft(sp.cellX, sp.cellY), wxSize(s + 1, s + 1)),
                          wxString::Format("%d %d", int(i) == entries.current, entries.items[i].mark)});
    }
    if (!keywordTemplate.empty()) addKeywordRowPieces(pieces, cells, keywordRow(), keywordPlace);
    // The enlarged clue follows its entry, its partner's picture and which
    // of the two is current.
    const int shown = enlargedEntry();
    if (shown == -1) {
        pieces.push_back({});
        return;
    }
    const int partner = spots[size_t(shown)].partner;
    pieces.push_back({enlargedClueArea(shown),
                      wxString::Format("%d %d %d %d %d", shown, entries.items[size_t(shown)].mark, partner,
                                       partner >= 0 ? entries.items[size_t(partner)].mark : 0, entries.current)});
}

void SKNet::drawCluePictures(wxDC& dc) {
    ClueCellLook look;
    look.separator = wxPen(style->gridLine, 1);
    drawClueCells(dc, layout.geometry(), look, [&](int i, const wxRect& area) {
        const Entry& e = entries.items[size_t(i)];
        // Key 3 is the highlighted picture of the selected entry, key 2 the normal one.
        const wxBitmap* picture = cachedPicture(e, (i == entries.current ? 3 : 2) + 32 * e.mark);
        if (!picture) return false;
        dc.DrawBitmap(*picture, area.GetTopLeft());
        return true;
    });
}

void SKNet::drawClueCells(wxDC& dc, const GridGeometry& cells, const ClueCellLook& look,
                          const std::function<bool(int, const wxRect&)>& drawClue) const {
    const int s = cells.cellSize, inset = look.inset;
    if (look.box.IsOk()) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(look.box));
        for (size_t i = 0; i < spots.size(); ++i) {
            const ClueSpot& sp = spots[i];
            if (sp.partner != -1 && sp.partner < int(i)) continue;  // one box a cell
            const wxPoint corner = cells.cellTopLeft(sp.cellX, sp.cellY);
            dc.DrawRectangle(corner.x + inset, corner.y + inset, s - inset, s - look.boxBottomGap - inset);
        }
    }
    for (size_t i = 0; i < spots.size(); ++i) {
        const ClueSpot& sp = spots[i];
        const wxPoint corner = cells.cellTopLeft(sp.cellX, sp.cellY);
        const int height = std::max(1, areaHeight(sp, s) - inset);
        const int top = sp.upper || sp.partner == -1 ? corner.y + inset : corner.y + s - height;
        if (!drawClue(int(i), wxRect(corner.x + inset, top, s - inset, height))) continue;
        if (sp.partner >= 0 && sp.partner < int(i)) {
            const int y = sp.upper ? corner.y + height + look.separatorOffset
                                   : corner.y + s - height - look.separatorOffset;
            const wxPen pen = dc.GetPen();
            dc.SetPen(look.separator);
            dc.DrawLine(corner.x + inset, y, corner.x + s, y);
            dc.SetPen(pen);
        }
    }
}

void SKNet::drawArrows(wxDC& dc, const GridGeometry& cells) const {
    for (size_t i = 0; i < spots.size(); ++i)
        if (const auto shape = arrowShape(entries.items[i].kind, cells.cellSize))
            shape->draw(dc, cells.cellTopLeft(spots[i].cellX, spots[i].cellY));
}

std::vector<KeywordCell> SKNet::keywordRow() const {
    return keywordInOrder(keywordTemplate, markOrder, *grid);
}

// The leading :: reaches the free function, whose name the method hides here.
void SKNet::buildMarkOrder() { markOrder = ::buildMarkOrder(*grid); }

// The shadow of the enlarged clue's square of E pixels as one picture with
// its top left at the square's: black, as opaque as each pixel is dark. Its
// pixels are those of the one-pixel ramps and the long strips it was drawn
// with, none drawn twice; made once for a size.
const wxBitmap& SKNet::enlargedClueShadow(int E) {
    static wxBitmap shadow;
    static int shadowFor = -1;
    if (shadowFor == E && shadow.IsOk()) return shadow;
    const int size = std::max(1, E + 9);
    wxImage image(size, size, true);  // black
    image.SetAlpha();
    std::fill(image.GetAlpha(), image.GetAlpha() + size_t(size) * size_t(size), 0);
    auto darken = [&](int x, int y, int w, int h, int lightness) {
        const int darkness = std::clamp(100 - (lightness - 10), 0, 100);
        for (int v = std::max(0, y); v < std::min(size, y + h); ++v)
            for (int u = std::max(0, x); u < std::min(size, x + w); ++u)
                image.SetAlpha(u, v, (unsigned char)(darkness * 255 / 100));
    };
    for (int k = 0; k <= 8; ++k) {
        const int rampEnd = std::min(E, 18 - 2 * k);
        for (int j = 9 - k; j < rampEnd; ++j) {
            const int l = 118 - 2 * k - 2 * j;
            darken(1 + k + j, E + k, 1, 1, l);
            darken(E + k, k + j, 1, 1, l);
        }
        const int from = std::max(9 - k, 18 - 2 * k);
        if (from < E) {
            darken(1 + k + from, E + k, E - from, 1, 82 + 2 * k);
            darken(E + k, k + from, 1, E - from, 82 + 2 * k);
        }
    }
    shadow = wxBitmap(image, 32);
    shadowFor = E;
    return shadow;
}

wxRect SKNet::enlargedClueArea(int i) const {
    const int E = int(options().SkScale);
    if (keywordPlace == KeywordPlace::Right) {
        // Beside the grid under the keyword row, where nothing else is.
        const GridGeometry cells = layout.geometry();
        const wxPoint at = cells.cellTopLeft(grid->width + 1, 2);
        if (at.x + E + 9 <= layout.clientWidth - layout.panelWidth && at.y + E + 9 <= layout.clientHeight)
            return wxRect(at.x, at.y, E + 9, E + 9);
    }
    const Entry& e = entries.items[size_t(i)];
    const int left = e.x < grid->width / 2 ? layout.clientWidth - E - 20 : 20;
    const int top = e.y < grid->height / 2 ? layout.clientHeight - E - 20 : 20;
    return wxRect(left, top, E + 9, E + 9);  // the square and its shadow
}

void SKNet::drawEnlargedClue(wxDC& dc, int i) {
    const int E = int(options().SkScale);
    const wxRect square = enlargedClueArea(i);
    const int left = square.x, top = square.y;

    // A soft shadow right of and below the square: the pixels already
    // there darkened, most at the corner, fading along the edges.
    if (std::unique_ptr<wxGraphicsContext> gc{wxGraphicsContext::CreateFromUnknownDC(dc)}) {
        const wxBitmap& shadow = enlargedClueShadow(E);
        gc->DrawBitmap(shadow, left, top, shadow.GetWidth(), shadow.GetHeight());
    }

    const ClueSpot& sp = spots[size_t(i)];
    auto reference = [&](int j) { return referencePicture(j, j == entries.current); };
    if (sp.partner < 0) {
        if (const wxBitmap* p = reference(i)) dc.DrawBitmap(*p, left, top);
    } else {
        int separator = top;
        for (int j : {i, sp.partner}) {
            const wxBitmap* p = reference(j);
            if (!p) continue;
            const int h = p->GetHeight();
            const bool upper = spots[size_t(j)].upper;
            const int y = upper ? top : top + E - h - 1;
            dc.DrawBitmap(*p, left, y);
            separator = std::max(separator, upper ? y + h : y - 1);
        }
        dc.SetPen(wxPen(style->gridLine, 1));
        dc.DrawLine(left, separator, left + E, separator);
    }
    dc.SetPen(wxPen(style->gridLine, 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(left, top, E, E);
}

// ---- keys and mouse --------------------------------------------------------------

int SKNet::spotAt(int col, int row, bool upper) const {
    if (!grid->inside(col, row) || grid->cell(col, row) != ' ') return -1;
    for (size_t i = 0; i < spots.size(); ++i) {
        const ClueSpot& s = spots[i];
        if (s.cellX == col && s.cellY == row && (s.upper == upper || s.partner == -1)) return int(i);
    }
    return -1;
}

int SKNet::spotAtPixel(int x, int y) const {
    const GridGeometry cells = layout.geometry();
    if (cells.cellSize < 1) return -1;
    const wxPoint cell = cells.cellUnder(x, y);
    // The upper clue's area of a shared cell reaches where its split lies.
    int split = cells.cellSize / 2;
    const int up = spotAt(cell.x, cell.y, true);
    if (up >= 0 && spots[size_t(up)].upper && spots[size_t(up)].partner >= 0)
        split = areaHeight(spots[size_t(up)], cells.cellSize);
    const bool upper = y - cells.cellTopLeft(cell.x, cell.y).y < split;
    return spotAt(cell.x, cell.y, upper);  // none off the grid
}

void SKNet::onMouseMove(int x, int y) {
    if (!gridPicture.IsOk()) return;
    const int spot = spotAtPixel(x, y);
    // Repaints only when the clue under the pointer changes, not on each mouse movement.
    if (spot == hoveredSpot) return;
    hoveredSpot = spot;
    refresh();
}

void SKNet::moveCursor(int dx, int dy) {
    if (dx == 0 && dy == 0) return;
    int x = history->cursor().x, y = history->cursor().y;
    if (!grid->inside(x, y)) return;  // no cursor: nothing to move from
    for (;;) {
        x += dx;
        y += dy;
        if (!grid->inside(x, y)) break;
        const uint8_t b = grid->cell(x, y);
        if (b == '-') continue;
        if (b == ' ') {
            const int spot = spotAt(x, y, dx < 0 || dy > 0);
            history->selectEntry(spot);
            if (spot != -1) onEntrySelected(spot);
            break;
        }
        setCursor(false, x, y);
        break;
    }
    refresh();
}

void SKNet::onCellClick(int col, int row, bool right) {
    if (grid->isLetterCell(col, row)) {
        if (right) {
            history->putGridLetter(col, row, '+');  // a given letter stays
        } else {
            setCursor(false, col, row);
            selectWord(history->across(), history->selStart().x, history->selStart().y, col, row);
        }
    } else if (grid->inside(col, row) && grid->cell(col, row) == ' ') {
        // The clue under the pointer: the press position, which is where
        // the last move left it.
        if (gridPicture.IsOk() && lastMouse.x != -1) hoveredSpot = spotAtPixel(lastMouse.x, lastMouse.y);
        history->selectEntry(hoveredSpot);
        if (hoveredSpot != -1) onEntrySelected(hoveredSpot);
    }
    refresh();
}

void SKNet::onTab() {
    const GridPoint c = history->cursor();
    if (!grid->inside(c.x, c.y)) return;  // no cursor
    const bool across = history->across();
    const GridPoint start = rules::selectionStartAt(*grid, !across, false, c.x, c.y);
    selectWord(!across, start.x, start.y, c.x, c.y);
}

void SKNet::onOtherClick(int, int, bool) {
    history->selectEntry(-1);
    selectWord(history->across(), -1, -1, -1, -1);
}

void SKNet::clearCell() {
    history->putGridLetter(history->cursor().x, history->cursor().y, '+');
    refresh();
}

void SKNet::onEntrySelected(int i) { selectEntryWord(i); }

void SKNet::syncFromHistory() { onEntrySelected(entries.current); }

// ---- printing --------------------------------------------------------------------

int SKNet::printCellSize(int width, int height, int dpi) {
    const int u = dpi * 120 / 254;  // a 12 mm cell
    const int cols = grid->width + 1, rows = grid->height + 1;
    if (width < u * cols || height < u * rows) {
        if (!tum::prompt().ask(L"Разбить на страницы?", L"Сканворд", false))
            return std::min(height / rows, width / cols);
        return u;
    }
    // A grid that fits at 12 mm fills the sheet.
    return std::max(u, tumNet::printCellSize(width, height, dpi));
}

void SKNet::drawForPrint(int /*width*/, int /*height*/, int a) { printPictures.push_back(scanwordOnPaper(a)); }

wxBitmap SKNet::scanwordOnPaper(int a) {
    const int R = printDpi;
    // Lines are one point, 1/72 inch, thick: 4 pixels at 300 dpi, and at least 1 at low
    // resolutions.
    const int g = std::max(1, R / 72);
    const GridGeometry cells = GridGeometry::inPicture(a, grid->width, grid->height);
    wxBitmap picture = gridOnPaper();
    {
        wxMemoryDC dc(picture);
        dc.SetPen(wxPen(*wxBLACK, g));
        dc.SetBrush(*wxBLACK_BRUSH);
        // Arrows come before the boxes here, unlike on screen, so the white boxes cover whatever
        // part of an arrow lies inside a clue cell.
        drawArrows(dc, cells);

        // One white box a clue cell, then every clue's text in its part.
        ClueCellLook look;
        look.inset = g;
        look.separatorOffset = 0;
        look.separator = wxPen(*wxBLACK, g);
        look.box = *wxWHITE;
        look.boxBottomGap = R / 144;
        ClueTextRenderer renderer;
        drawClueCells(dc, cells, look, [&](int i, const wxRect& area) {
            const wxBitmap& text = renderer.render(entries.items[size_t(i)].text, a - g, *wxBLACK, *wxWHITE, false);
            // Text can be higher than its area and would run into the other clue without clipping.
            // The region has to be removed after each clue, because wxDC intersects a new region
            // with the one still set.
            dc.SetClippingRegion(area);
            dc.DrawBitmap(text, area.x + R / 144, area.y + (area.height - text.GetHeight()) / 2);
            dc.DestroyClippingRegion();
            return true;
        });
    }
    return picture;
}
