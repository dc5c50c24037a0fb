// Every kind of page repaints only what a move changed, and what it repaints
// is right: on the sample pages of all 24 kinds, a scripted sequence of
// moves (a press, letters, a check and its marks, reveals, arrows, a drag, Enter, the strip, the panel, tab
// changes, scrolling, undo and redo, animation ticks) goes through the page
// session, and after each verb a paint clipped to the area the page asked
// for, over what was shown, must give the pixels of a whole paint (the
// scanwords' smoothed arrows cut by that area's many rectangles too). The
// kinds that repaint partially are listed: for them a typed letter asks for
// a part of the window only.
#include "PuzzleFixture.h"

#include "TestSupport.h"
#include "engine/PageSession.h"
#include "engine/RepaintTarget.h"
#include "engine/rules/Solution.h"
#include "engine/tumDragNet.h"
#include "issue/tumDo.h"
#include "puzzles/SKNet.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/defs.h>

#include <cstring>
#include <functional>
#include <set>

using namespace puzzletest;

namespace {

// The kinds whose moves repaint only what changed.
const std::set<int> kPartialKinds = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};

struct SamplePage {
    const char* file;
    size_t index;
    int type;  // the type the page is built as
};

// One sample page of each of the 24 kinds; 16 is the crossword's other
// code, built from the crossword's page.
const SamplePage kSamples[] = {
    {"lines.json", 0, 0},     {"lines.json", 1, 1},     {"sample3.json", 1, 2},  {"sample3.json", 0, 3},
    {"sample.json", 0, 4},    {"sample6.json", 1, 5},   {"sample3.json", 2, 6},  {"sample6.json", 3, 7},
    {"sample2.json", 0, 8},   {"sample6.json", 0, 9},   {"sample3.json", 4, 10}, {"sample.json", 1, 11},
    {"sample2.json", 2, 12},  {"lines.json", 2, 13},    {"sample4.json", 1, 14}, {"sample3.json", 3, 15},
    {"sample.json", 0, 16},   {"sample-7.json", 0, 17}, {"sample2.json", 1, 18}, {"sample-7.json", 1, 19},
    {"sample6.json", 2, 20},  {"sample-7.json", 2, 21}, {"sample.json", 2, 22},  {"sample4.json", 0, 23},
};

// Requests from a paint (a new layout under a clip) are seen: the test then
// paints all, as the canvas would.
struct Requests : RepaintTarget {
    bool all = false;
    void repaintAll() override { all = true; }
    void repaintArea(const wxRegion&) override {}
};

class Repaint : public ::testing::TestWithParam<SamplePage> {};

TEST_P(Repaint, APaintOfTheAskedAreaEqualsAWholePaintAfterEveryMove) {
    tumtest::RecordingPrompt prompt;
    const SamplePage sample = GetParam();
    tumi::Json json = tumi::parseSource(tumtest::readAll(std::string(TUMAR_SOURCE_DIR "/samples/") + sample.file));
    ASSERT_LT(sample.index, json["pages"].size());
    json["pages"][sample.index]["type"] = sample.type;
    const tumi::Json pageJson = json["pages"][sample.index];
    PuzzleIssue issue(PuzzleIssue::Whole{}, json);
    const int w = 1000, h = 560;  // long clue lists scroll
    TestCanvas canvas(w, h);
    std::unique_ptr<tumNet> built(issue.buildPage(canvas.window(), sample.index));
    ASSERT_TRUE(built);
    EXPECT_EQ(built->traits().partialRepaint, kPartialKinds.count(sample.type) == 1);
    Requests requests;
    PageSession session(std::move(built), requests, rules::solutionOfPage(issue.issue().pages[sample.index]));
    tumNet& page = session.page();

    wxBitmap shown(w, h, 24);
    {
        wxMemoryDC dc(shown);
        session.paint(dc, w, h);
    }
    page.takeDamage();
    requests.all = false;
    const int s = page.layout.cellSize;
    ASSERT_GT(s, 0);

    // The letter cells to work on: the solution's, else the grid's own.
    std::vector<std::pair<Cell, wchar_t>> letters;
    for (const auto& [cell, letter] : solutionOf(pageJson))
        if (page.grid->isLetterCell(cell.x, cell.y) && !page.grid->isGiven(cell.x, cell.y))
            letters.emplace_back(cell, letter);
    for (int y = 0; y < page.grid->height && letters.size() < 3; ++y)
        for (int x = 0; x < page.grid->width && letters.size() < 3; ++x)
            if (page.grid->isLetterCell(x, y)) letters.push_back({Cell{x, y}, L'а'});
    ASSERT_FALSE(letters.empty());
    auto cellPoint = [&](size_t i) {
        const Cell c = letters[i % letters.size()].first;
        return page.layout.cellPixel(c.x, c.y) + wxPoint(s / 2, s / 2);
    };
    auto letter = [&](size_t i) { return letters[i % letters.size()].second; };
    auto press = [&](wxPoint p, PageSession::Press button = PageSession::Press::Left) {
        session.press(button, p.x, p.y);
        session.release(p.x, p.y);
    };
    // Two points over different pieces of a dragging page (or two cells).
    auto dragEnds = [&]() -> std::pair<wxPoint, wxPoint> {
        if (auto* drag = dynamic_cast<tumDragNet*>(&page)) {
            const wxRect area = drag->dragArea();
            const int step = std::max(2, s / 2);
            wxPoint from(-1, -1);
            int first = -1;
            for (int y = area.y + step / 2; y < area.GetBottom(); y += step)
                for (int x = area.x + step / 2; x < area.GetRight(); x += step) {
                    const int piece = drag->pieceAt(x, y);
                    if (piece < 0) continue;
                    if (first < 0) {
                        first = piece;
                        from = wxPoint(x, y);
                    } else if (piece != first) {
                        return {from, wxPoint(x, y)};
                    }
                }
        }
        return {cellPoint(0), cellPoint(1)};
    };
    auto stripPoint = [&](int index) {
        const wxString text = page.stripText();
        return page.layout.stripOrigin(text) + wxPoint(index * s + s / 2, s / 2);
    };
    const int panelX = page.layout.panelX();

    auto check = [&](const std::string& what) {
        wxRegion damage = page.takeDamage();
        {
            wxMemoryDC dc(shown);
            if (requests.all) damage = wxRegion(wxRect(0, 0, w, h));
            requests.all = false;
            if (!damage.IsEmpty()) {
                dc.SetDeviceClippingRegion(damage);
                session.paint(dc, w, h);
                dc.DestroyClippingRegion();
            }
            if (requests.all) session.paint(dc, w, h);  // the layout changed under the clip
            requests.all = false;
        }
        const wxImage a = shown.ConvertToImage(), b = paintPage(page, w, h).ConvertToImage();
        page.takeDamage();
        requests.all = false;
        EXPECT_EQ(0, std::memcmp(a.GetData(), b.GetData(), size_t(w) * size_t(h) * 3)) << what;
        long area = 0;  // the pixels painted again
        for (wxRegionIterator r(damage); r; ++r) area += long(r.GetRect().Intersect(wxRect(0, 0, w, h)).GetWidth()) *
                                                          r.GetRect().Intersect(wxRect(0, 0, w, h)).GetHeight();
        return area;
    };
    auto ticks = [&](const std::string& what) {
        for (int t = 0; t < 12; ++t) {
            session.tick();
            check(what + ", tick " + std::to_string(t));
        }
    };

    // A kind that opens on its first word may have its cursor on that cell
    // already: the press turns the word there, and a second one turns it
    // back, so that the letters go where they went on a page opened bare.
    const GridPoint opened = page.history->cursor();
    press(cellPoint(0));
    check("press on a cell");
    if (page.traits().firstWordOnOpen && opened == GridPoint{letters[0].first.x, letters[0].first.y}) {
        press(cellPoint(0));
        check("press on the cursor's cell again");
    }
    session.key(0, letter(0));
    const long typed = check("a letter");
    if (page.traits().partialRepaint) {
        // The cells, the selection and a type's aid that follows the
        // cursor (a magnified view, the word's own view): never all.
        EXPECT_LT(typed, long(w) * h / 3) << "a letter repaints a part of the window";
    }
    session.key(0, letter(1));
    check("another letter");
    session.key(0, letter(2));
    check("a third letter");
    // The check's marks come and go through the same comparison.
    press(cellPoint(0));
    session.key(0, letter(0) == L'ж' ? L'ш' : L'ж');
    check("a wrong letter");
    session.check(true);
    check("the page checked");
    session.check(false);
    check("the word checked");
    press(cellPoint(1));
    check("a press beside the mark");
    session.reveal(false);
    check("a letter revealed");
    session.reveal(true);
    check("a word revealed");
    session.undo();
    check("the reveal undone");
    press(cellPoint(0));
    session.key(0, letter(0));
    check("the marked letter changed");
    for (int key : {WXK_RIGHT, WXK_DOWN, WXK_LEFT, WXK_UP}) {
        session.key(key, 0);
        check("arrow " + std::to_string(key));
    }
    session.key(WXK_BACK, 0);
    check("backspace");
    session.key(WXK_SPACE, 0);
    check("space");
    session.key(WXK_DELETE, 0);
    check("delete");
    session.key(WXK_TAB, 0);
    check("tab");
    ticks("after tab");
    session.key(WXK_TAB, 0);
    check("tab back");
    session.key(WXK_PAGEDOWN, 0);
    check("next entry");
    session.key(WXK_PAGEUP, 0);
    check("previous entry");

    const auto [from, to] = dragEnds();
    session.press(PageSession::Press::Left, from.x, from.y);
    check("press to drag");
    session.motion((from.x + to.x) / 2, (from.y + to.y) / 2);
    check("drag half way");
    session.motion(to.x, to.y);
    check("drag over the other piece");
    session.release(to.x, to.y);
    check("drop");
    ticks("after the drop");
    session.press(PageSession::Press::Left, from.x, from.y);
    session.motion(to.x, to.y);
    check("a second drag");
    session.cancelDrag();
    check("the drag cancelled");
    session.release(to.x, to.y);
    check("the late release");

    press(cellPoint(1));
    check("press on another cell");
    session.key(WXK_RETURN, 0);
    check("enter");
    ticks("after enter");
    if (!page.stripText().empty()) {
        press(stripPoint(1));
        check("press on the strip");
        ticks("after the strip press");
        session.key(0, letter(0));
        check("a letter into the strip");
        press(stripPoint(0), PageSession::Press::Right);
        check("right press on the strip");
    }
    if (page.traits().showEntryPanel) {
        press({panelX + 40, page.layout.panelTop() + GridLayout::kTabsHeight + 60});
        check("press on an entry");
        press({panelX + 40, page.layout.panelTop() + GridLayout::kTabsHeight + 90}, PageSession::Press::Right);
        check("right press on an entry");
        // Another entry over the same selection (its word previewed there).
        press({panelX + 40, page.layout.panelTop() + GridLayout::kTabsHeight + 30});
        check("press on the first entry");
        session.motion(cellPoint(0).x, cellPoint(0).y);
        check("the pointer over a cell");
        for (int k = 0; k < 3; ++k) {
            session.key(WXK_PAGEDOWN, 0);
            check("the next entry over the same selection");
        }
        press({panelX + page.layout.panelWidth * 3 / 4, 5});
        check("press on the second tab");
        press({panelX + 5, 5});
        check("press on the first tab");
        session.scrollPanel(3);
        check("scroll down");
        session.scrollPanel(-1);
        check("scroll up");
    }
    press(cellPoint(2), PageSession::Press::LeftDouble);
    check("double click");
    session.key(0, letter(2));
    check("a letter after all that");
    session.undo();
    check("undo");
    session.undo();
    check("undo again");
    session.redo();
    check("redo");
    session.undoAll();
    check("undo all");
    session.redo();
    check("redo after undo all");
    session.motion(cellPoint(0).x, cellPoint(0).y);
    check("the pointer over a cell");

    // Then a fixed walk of many moves over every part of the page: presses
    // and drags between its cells, panel rows, tabs and strip letters, and
    // the keys a solver uses.
    std::vector<wxPoint> points;
    for (int y = 0; y < page.grid->height; ++y)
        for (int x = 0; x < page.grid->width; ++x)
            if (page.grid->isLetterCell(x, y)) points.push_back(page.layout.cellPixel(x, y) + wxPoint(s / 2, s / 2));
    if (page.traits().showEntryPanel)
        for (int y = 5; y < h; y += 23) points.push_back({panelX + 30 + (y % 3) * page.layout.panelWidth / 3, y});
    const wxString strip = page.stripText();
    for (int k = 0; k < int(strip.length()); ++k) points.push_back(stripPoint(k));
    std::vector<wchar_t> typeable;
    for (const auto& l : letters) typeable.push_back(l.second);
    for (const auto& [cell, l] : solutionOf(pageJson)) typeable.push_back(l);
    const int keys[] = {WXK_RIGHT, WXK_DOWN, WXK_LEFT, WXK_UP, WXK_TAB, WXK_RETURN, WXK_PAGEDOWN,
                        WXK_PAGEUP, WXK_BACK, WXK_SPACE, WXK_DELETE};
    unsigned seed = 12345;
    auto next = [&](size_t n) {
        seed = seed * 1103515245u + 12345u;
        return size_t((seed >> 16) % n);
    };
    // On the scanwords the pointer over a clue cell shows its clue enlarged
    // (beside the grid or in a corner), and a press on it selects its word.
    if (auto* scanword = dynamic_cast<SKNet*>(&page)) {
        for (size_t i = 0; i < scanword->spots.size(); i += 5) {
            const ClueSpot& spot = scanword->spots[i];
            const wxPoint p = page.layout.cellPixel(spot.cellX, spot.cellY) + wxPoint(s / 2, spot.upper ? s / 4 : 3 * s / 4);
            session.motion(p.x, p.y);
            check("the pointer over clue " + std::to_string(i));
            if (i % 3 == 0) {
                press(p);
                check("a press on clue " + std::to_string(i));
            }
        }
    }
    for (int step = 0; step < 150; ++step) {
        const wxPoint p = points[next(points.size())];
        const wxPoint q = points[next(points.size())];
        std::string what;
        switch (next(10)) {
        case 0:
        case 1:
            press(p);
            what = "press";
            break;
        case 2:
            press(p, next(2) ? PageSession::Press::Right : PageSession::Press::LeftDouble);
            what = "right press or double click";
            break;
        case 3:
            session.press(PageSession::Press::Left, p.x, p.y);
            session.motion(q.x, q.y);
            check("walk: drag under way");
            if (next(4) == 0) session.cancelDrag();
            session.release(q.x, q.y);
            what = "drag";
            break;
        case 4:
            session.motion(p.x, p.y);
            what = "motion";
            break;
        case 5:
        case 6:
            session.key(0, typeable[next(typeable.size())]);
            what = "letter";
            break;
        case 7:
            session.key(keys[next(std::size(keys))], 0);
            what = "key";
            break;
        case 8:
            if (next(2))
                session.undo();
            else
                session.redo();
            what = "undo or redo";
            break;
        default:
            session.scrollPanel(next(2) ? 2 : -1);
            session.tick();
            what = "scroll and tick";
            break;
        }
        check("walk step " + std::to_string(step) + ": " + what);
    }
}

std::string nameOf(const ::testing::TestParamInfo<SamplePage>& info) {
    return "kind" + std::to_string(info.param.type);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, Repaint, ::testing::ValuesIn(kSamples), nameOf);

}  // namespace
