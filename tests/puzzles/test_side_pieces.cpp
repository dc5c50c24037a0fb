// Every kind's side pieces (the clue panel with its tabs, the word strip,
// the rulers, and what the kind draws itself beside the grid: counts,
// lists, trays, piece panels, views) lie beside the grid and inside the
// window at the usual window sizes: none covers the grid's cells or another
// piece, none is cut by the window's edge, and a clue panel stands next to
// the grid, the two centred together, its top level with the grid's. A clue
// list that scales with the page is at least 15 pixels high on the larger
// windows.
#include "PuzzleFixture.h"

#include "TestSupport.h"
#include "engine/PageStyle.h"
#include "puzzles/K3Net.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace puzzletest;

namespace {

struct Named {
    std::string what;
    wxRect area;
    bool own = false;  // drawn by the kind itself
};

std::string text(const wxRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

// The cells of the grid (without the half cell of its frame).
wxRect cellsArea(const GridLayout& l) {
    return wxRect(l.cellPixel(0, 0), wxSize(l.cellSize * l.columns, l.cellSize * l.rows));
}

// The side pieces of a page as the last paint laid it out.
std::vector<Named> sidePieces(tumNet& page) {
    const GridLayout& l = page.layout;
    std::vector<Named> out;
    if (page.traits().showEntryPanel && l.panelWidth > 0)
        out.push_back({"clue panel and its tabs",
                       wxRect(l.panelX(), l.panelTop(), l.panelWidth, l.panelBottom() - l.panelTop())});
    if (page.traits().wordStrip) {
        const wxString strip = page.stripText();
        if (!strip.empty()) {
            const wxPoint o = l.stripOrigin(strip);
            out.push_back({"word strip", wxRect(o.x, o.y, l.cellSize * int(strip.length()) + l.cellSize / 8 + 1,
                                                l.cellSize + l.cellSize / 8 + 1)});
        }
    }
    if (page.traits().showRulers) {
        out.push_back({"column ruler", wxRect(l.cellPixel(0, -1), wxSize(l.cellSize * l.columns, l.cellSize))});
        out.push_back({"row ruler", wxRect(l.cellPixel(-1, 0), wxSize(l.cellSize, l.cellSize * l.rows))});
    }
    // The kind's own pieces that lie off the cells: the cells' own pieces
    // (slot previews, clue cells, placed pieces) belong to the grid; an
    // empty one (or one grown from nothing by a pixel of slack) is not shown.
    ShownPieces own;
    page.addShownPieces(own);
    const wxRect cells = cellsArea(l);
    for (const ShownPiece& p : own)
        if (p.area.width > 2 && p.area.height > 2 && !p.area.Intersects(cells))
            out.push_back({"own piece " + std::string(p.key.utf8_str()), p.area, true});
    return out;
}

// Every page kind: the sample pages, and kind 16 as the crossword page with
// its code changed (the same class, another rule book).
struct KindPage {
    int kind;
    tumi::Json issue;
    size_t index;
};

std::vector<KindPage> everyKind() {
    std::vector<KindPage> out;
    std::set<int> seen;
    for (const char* name : {"sample.json", "sample2.json", "sample3.json", "sample4.json", "sample6.json",
                             "sample-7.json", "lines.json"}) {
        const tumi::Json issue =
            tumi::parseSource(tumtest::readAll(std::string(TUMAR_SOURCE_DIR "/samples/") + name));
        for (size_t i = 0; i < issue["pages"].size(); ++i) {
            const int kind = issue["pages"][i]["type"].get<int>();
            if (!seen.insert(kind).second) continue;
            out.push_back({kind, issue, i});
            if (kind == 4) {
                tumi::Json copy = issue;
                copy["pages"][i]["type"] = 16;
                seen.insert(16);
                out.push_back({16, copy, i});
            }
        }
    }
    return out;
}

}  // namespace

TEST(SidePieces, EveryKindKeepsItsSidePiecesBesideTheGridAndInsideTheWindow) {
    const std::vector<KindPage> kinds = everyKind();
    std::set<int> covered;
    for (const KindPage& k : kinds) covered.insert(k.kind);
    EXPECT_EQ(covered.size(), 24u) << "every page kind, 0 to 23";
    for (const KindPage& k : kinds) {
        PuzzleIssue issue(PuzzleIssue::Whole{}, k.issue);
        int textAt1280 = 0;
        for (const wxSize size : {wxSize(800, 600), wxSize(1280, 1024), wxSize(1920, 1080)}) {
            SCOPED_TRACE("kind " + std::to_string(k.kind) + " at " + std::to_string(size.x) + "x" +
                         std::to_string(size.y));
            TestCanvas canvas(size.x, size.y);
            std::unique_ptr<tumNet> page(issue.buildPage(canvas.window(), k.index));
            ASSERT_TRUE(page);
            paintPage(*page, size.x, size.y);
            const GridLayout& l = page->layout;
            const wxRect window(0, 0, size.x, size.y), cells = cellsArea(l);
            EXPECT_TRUE(window.Contains(cells)) << "the grid " << text(cells);
            const std::vector<Named> pieces = sidePieces(*page);
            for (size_t a = 0; a < pieces.size(); ++a) {
                const Named& p = pieces[a];
                EXPECT_TRUE(window.Contains(p.area)) << p.what << " " << text(p.area) << " cut by the window";
                EXPECT_FALSE(p.area.Intersects(cells)) << p.what << " " << text(p.area) << " over the grid";
                for (size_t b = a + 1; b < pieces.size(); ++b) {
                    const Named& q = pieces[b];
                    // A kind's own pieces share their borders (a strip of
                    // counts, a tray and its buttons); what it draws inside
                    // its panel is part of the panel.
                    if (p.own && q.own) continue;
                    if (a == 0 && page->traits().showEntryPanel && p.area.Contains(q.area)) continue;
                    EXPECT_FALSE(p.area.Intersects(q.area))
                        << p.what << " " << text(p.area) << " over " << q.what << " " << text(q.area);
                }
            }
            {
                // What stands right of the grid starts next to it: no side
                // piece leaves more than a cell and a half of empty page
                // between the grid's cells and itself (a panel kept away
                // by room for a tray not shown, a view centred in room for
                // a longer word).
                const int s = l.cellSize, right = cells.GetRight() + 1;
                int nearest = -1;
                for (const Named& p : pieces)
                    if (p.area.x >= right && (nearest < 0 || p.area.x - right < nearest)) nearest = p.area.x - right;
                if (nearest >= 0) {
                    EXPECT_LE(nearest, s + s / 2) << "the nearest piece right of the grid is " << nearest << " px away";
                }
            }
            if (l.panelMinWidth > 0) {
                // A clue list of 15 pixels and more on the larger windows,
                // measured as the line height of its font, never smaller
                // on the larger window.
                const int text = l.textPixels, line = page->entries.lineHeight;
                EXPECT_GE(line, text) << "the entries are wrapped for the panel's font";
                if (size.y >= 1024) {
                    EXPECT_GE(text, 15);
                }
                if (size.x == 1920) {
                    EXPECT_GE(text, textAt1280);
                }
                if (size.x == 1280) textAt1280 = text;
                EXPECT_GE(l.panelWidth, l.panelMinWidth);
            }
            if (page->traits().showEntryPanel && l.panelWidth > 0) {
                // The panel stands next to what the grid takes (its frame
                // and the margins the kind asked for), and the two are
                // centred together.
                const int s = l.cellSize;
                const int blockLeft = l.originX - s * l.marginLeft;
                const int gridRight = l.originX + s * (l.columns + 1 + l.marginRight);
                const int gap = l.panelX() - gridRight;
                EXPECT_GE(gap, 0) << "the panel left of the grid's right edge";
                EXPECT_LE(gap, std::max(s, 24)) << "the panel " << gap << " px away from the grid";
                const int before = blockLeft, after = size.x - (l.panelX() + l.panelWidth);
                EXPECT_LE(std::abs(before - after), s + 2)
                    << "grid and panel off centre: " << before << " px left, " << after << " px right";
                // The panel's tabs start level with the grid's first row
                // (or a quarter of the window down when the grid stands
                // lower), and the panel keeps the lower half of the window.
                EXPECT_EQ(l.panelTop(), std::min(l.cellPixel(0, 0).y, size.y / 4)) << "the panel's top";
                EXPECT_GE(l.panelBottom() - l.panelTop(), size.y / 2) << "the panel's height";
            }
        }
    }
}

// One page shown in a window that changes size: its entries are wrapped
// again for each panel width and clue size, their marks (a given clue
// starts marked) stay, and a clue's picture is as high as its lines of the
// new font.
TEST(SidePieces, ACluePanelFollowsTheWindowAndKeepsItsMarks) {
    const tumi::Json json = tumi::parseSource(tumtest::readAll(TUMAR_SOURCE_DIR "/samples/lines.json"));
    size_t index = 0;
    while (index < json["pages"].size() && json["pages"][index]["type"].get<int>() != 13) ++index;
    ASSERT_LT(index, json["pages"].size());
    PuzzleIssue issue(PuzzleIssue::Whole{}, json);
    TestCanvas canvas(1920, 1080);
    std::unique_ptr<tumNet> page(issue.buildPage(canvas.window(), index));
    ASSERT_TRUE(page);
    std::vector<int> marks;
    for (const Entry& e : page->entries.items) marks.push_back(e.mark);
    ASSERT_NE(std::count(marks.begin(), marks.end(), 1), 0) << "the sample has a given clue";
    int lastPoints = 0;
    for (const wxSize size : {wxSize(800, 600), wxSize(1920, 1080), wxSize(1280, 1024), wxSize(800, 600)}) {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        paintPage(*page, size.x, size.y);
        const GridLayout& l = page->layout;
        EXPECT_EQ(page->entries.panelWidth, l.panelWidth);
        EXPECT_EQ(page->entries.textPoints, l.textPoints());
        if (size.x == 1920) {
            EXPECT_GT(l.textPoints(), lastPoints) << "larger text in the larger window";
        }
        lastPoints = l.textPoints();
        std::vector<int> now;
        for (const Entry& e : page->entries.items) now.push_back(e.mark);
        EXPECT_EQ(now, marks);
        Entry& first = page->entries.items[0];
        EXPECT_GE(page->entryHeight(0), first.lineCount * page->entries.lineHeight);
        EXPECT_EQ(first.text.Find('\n') == wxNOT_FOUND, first.lineCount == 1) << "wrapped for this width";
    }
}

// The three-word codes' view: each clue word's number stands inside its
// round marker, in the marker's font (the letters of the word before once
// left their cell font for the next number, which rose past its marker).
TEST(SidePieces, TheThreeWordCodesNumbersStayInsideTheirMarkers) {
    for (const KindPage& k : everyKind()) {
        if (k.kind != 15) continue;
        PuzzleIssue issue(PuzzleIssue::Whole{}, k.issue);
        TestCanvas canvas(1280, 1024);
        std::unique_ptr<tumNet> page(issue.buildPage(canvas.window(), k.index));
        ASSERT_TRUE(page);
        auto* codes = dynamic_cast<K3Net*>(page.get());
        ASSERT_TRUE(codes);
        const wxImage image = paintPage(*page, 1280, 1024).ConvertToImage();
        const int marker = std::max(6, page->layout.cellSize / 2);
        for (int r = 0; r < 3; ++r) {
            const wxPoint c = codes->wordMarkerCentre(r);
            ASSERT_GE(c.x, 0) << "the page opens with its view";
            // The rows that hold the number's dark ink (the marker's
            // outline and fill are lighter), around the marker.
            int rows = 0;
            for (int y = std::max(0, c.y - marker); y <= std::min(1023, c.y + marker); ++y) {
                bool ink = false;
                for (int x = std::max(0, c.x - marker / 2); x <= std::min(1279, c.x + marker / 2); ++x)
                    ink = ink || image.GetRed(x, y) * 3 + image.GetGreen(x, y) * 6 + image.GetBlue(x, y) < 900;
                rows += ink ? 1 : 0;
            }
            EXPECT_GT(rows, 0) << "number " << r + 1 << " drawn";
            EXPECT_LE(rows, marker * 7 / 10) << "number " << r + 1 << " as high as " << rows << " px in a marker of "
                                              << marker;
        }
        return;
    }
    FAIL() << "no page of kind 15";
}

// The card scanword's panel takes as many columns of cards as the window
// has room for beside a grid of the size the window's height gives: at
// 1920x1080 every card of the first tab is in view at once (one column
// showed ten of thirteen), and a press on a card of a later column makes
// that card current.
TEST(SidePieces, TheCardPanelShowsItsCardsInColumns) {
    for (const KindPage& k : everyKind()) {
        if (k.kind != 14) continue;
        PuzzleIssue issue(PuzzleIssue::Whole{}, k.issue);
        TestCanvas canvas(1920, 1080);
        std::unique_ptr<tumNet> page(issue.buildPage(canvas.window(), k.index));
        ASSERT_TRUE(page);
        paintPage(*page, 1920, 1080);
        const GridLayout& l = page->layout;
        const int n = page->panelColumns;
        EXPECT_GT(n, 1);
        std::vector<int> shown;
        for (int i = 0; i < page->entries.count(); ++i)
            if (page->isEntryShown(i)) shown.push_back(i);
        ASSERT_GT(shown.size(), 10u);
        int bottom = l.panelTop() + l.tabsHeight();
        for (size_t r = 0; r < shown.size(); r += size_t(n)) {
            int h = 0;
            for (size_t j = r; j < std::min(shown.size(), r + size_t(n)); ++j) h = std::max(h, page->entryHeight(shown[j]));
            bottom += h;
        }
        EXPECT_LE(bottom, l.panelBottom()) << "every card of the tab in view";
        // The last card of the first row, by its column.
        const int column = l.panelWidth / n, last = std::min(n, int(shown.size())) - 1;
        page->handlePress(false, l.panelX() + last * column + column / 2, l.panelTop() + l.tabsHeight() + 10);
        EXPECT_EQ(page->entries.current, shown[size_t(last)]);
        return;
    }
    FAIL() << "no page of kind 14";
}
