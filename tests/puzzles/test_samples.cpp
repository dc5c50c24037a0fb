// The sample issue that the program installs: every page builds, draws its
// grid where the layout puts it, takes the answers into its cells, and the
// issue's solved share follows typing and undo.
#include "PuzzleFixture.h"

#include "TestSupport.h"
#include "engine/PageFactory.h"
#include "engine/PageStyle.h"
#include "engine/SolvedShare.h"
#include "engine/rules/Filling.h"
#include "engine/rules/PageState.h"
#include "issue/SolvedShareList.h"
#include "issue/tumDo.h"
#include "issue/tumNumber.h"
#include "options/tumOptions.h"
#include "puzzles/SKNet.h"
#include "puzzles/VMNet.h"
#include "puzzles/TENet.h"
#include "puzzles/SMNet.h"
#include "puzzles/K3Net.h"
#include "puzzles/DNNet.h"
#include "puzzles/BWNet.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>
#include <cstring>
#include <map>

using namespace puzzletest;

namespace {

// Parses the file anew on each call, so a test that changes its issue leaves the others alone. The
// path leads into the source tree, so the shipped sample itself is checked, not a copy made for
// the tests.
tumi::Json sampleIssue() {
    return tumi::parseSource(tumtest::readAll(TUMAR_SOURCE_DIR "/samples/sample.json"));
}

// Enters the solution the way a player does: each letter opens its own move, clicks its cell and
// then types. Clicking before every letter means the result doesn't depend on where typing leaves
// the cursor. Given cells are skipped because they refuse input.
void typeSolution(tumNet& page, const std::map<Cell, wchar_t>& solution) {
    for (const auto& [cell, letter] : solution) {
        if (page.grid->isGiven(cell.x, cell.y)) continue;
        page.history->beginMove();
        page.onCellClick(cell.x, cell.y, false);
        typeKey(page, letter);
    }
    // Nothing selected, so that every cell is drawn in its plain style.
    page.history->selectEntry(-1);
    page.selectWord(true, -1, -1, -1, -1);
    // A hovered clue is drawn enlarged over the page and could cover the letters whose pixels are
    // counted next.
    if (auto* sk = dynamic_cast<SKNet*>(&page)) sk->hoveredSpot = -1;
}

// Pixels in the middle of a cell (right of its clue number) darker than
// cell backgrounds and clue numbers: the strokes of a letter.
int darkPixelsInMiddle(const wxImage& img, const tumNet& page, int x, int y) {
    const wxPoint p = page.layout.cellPixel(x, y);
    const int s = page.layout.cellSize;
    int n = 0;
    // The window is a fraction of the cell, so it scales with the layout. For a cell of 40 pixels
    // it covers rows 11 to 22 and columns 18 to 23, 72 pixels in all. The darkest channel decides,
    // so a coloured stroke counts as well as a black one.
    for (int py = p.y + s * 28 / 100; py < p.y + s * 58 / 100; ++py)
        for (int px = p.x + s * 46 / 100; px < p.x + s * 62 / 100; ++px)
            if (std::min({img.GetRed(px, py), img.GetGreen(px, py), img.GetBlue(px, py)}) < 150) ++n;
    return n;
}

// The pictures are there to be looked at after a run; no check reads them back. Page index and
// state make up the name, so the pages don't overwrite each other's pictures.
wxString picturePath(size_t page, const char* state) {
    return wxString::Format("%s/sample-%zu-%s.png", TUMAR_BINARY_DIR, page, state);
}

}  // namespace

TEST(SampleIssue, HasTheRequiredPages) {
    const tumi::Json issue = sampleIssue();
    EXPECT_EQ(wxString::FromUTF8(issue["name"].get<std::string>()), wxString(L"Пробный номер"));
    // Holds pointers into the parsed issue, which must outlive the map. If two pages share a type,
    // the later one is kept.
    std::map<int, const tumi::Json*> byType;
    for (const auto& p : issue["pages"]) byType[p["type"].get<int>()] = &p;
    // Must stop the test here: operator[] on a missing type would insert a null pointer, and the
    // lines below dereference it.
    ASSERT_TRUE(byType.count(4) && byType.count(11) && byType.count(22));
    EXPECT_GE((*byType[4])["grid"].size(), 13u);
    EXPECT_GE((*byType[4])["grid"][0].get<std::string>().size(), 13u);
    const tumi::Json& scan = *byType[22];
    // Converted to wxString so that characters are counted, not UTF-8 bytes, of which a Cyrillic
    // letter takes two. Taking the smaller and the larger side accepts both 12 by 16 and 16 by 12.
    EXPECT_GE(std::min(scan["grid"].size(), size_t(wxString::FromUTF8(scan["grid"][0].get<std::string>()).length())), 12u);
    EXPECT_GE(std::max(scan["grid"].size(), size_t(wxString::FromUTF8(scan["grid"][0].get<std::string>()).length())), 16u);
}

TEST(SampleIssue, EveryPageDrawsItsGridAndTakesItsAnswers) {
    const tumi::Json json = sampleIssue();
    PuzzleIssue issue(PuzzleIssue::Whole{}, json);
    TestCanvas canvas(1280, 1024);
    for (size_t i = 0; i < json["pages"].size(); ++i) {
        const tumi::Json& description = json["pages"][i];
        SCOPED_TRACE(description["name"].get<std::string>());
        std::unique_ptr<tumNet> page(issue.buildPage(canvas.window(), i));
        ASSERT_TRUE(page);

        wxBitmap bmp = paintPage(*page, 1280, 1024);
        bmp.SaveFile(picturePath(i, "start"), wxBITMAP_TYPE_PNG);
        wxImage img = bmp.ConvertToImage();
        const int s = page->layout.cellSize;
        ASSERT_GT(s, 20);
        const tumCro& g = *page->grid;
        std::map<Cell, int> darkAtStart;
        for (int x = 0; x < g.width; ++x)
            for (int y = 0; y < g.height; ++y) {
                const wxPoint p = page->layout.cellPixel(x, y);
                const unsigned centre = pixelAt(img, p.x + s / 2, p.y + s / 2);
                const uint8_t b = g.cell(x, y);
                darkAtStart[{x, y}] = darkPixelsInMiddle(img, *page, x, y);
                if (b == '+') {
                    // The middle line of an empty cell, or of a keyword cell.
                    EXPECT_EQ(centre, g.mark(x, y) ? 0xE0E0E0u : 0xF0F0F0u) << "empty cell " << x << "," << y;
                } else if (b == '-') {
                    EXPECT_EQ(centre, 0xE0E4E8u) << "no cell " << x << "," << y;
                } else if (b != ' ') {
                    EXPECT_GT(darkPixelsInMiddle(img, *page, x, y), 5) << "given letter " << x << "," << y;
                } else {
                    EXPECT_NE(centre, 0xE0E4E8u) << "block or clue " << x << "," << y;
                }
            }
        if (page->traits().showEntryPanel) {
            const int px = page->layout.panelX();
            EXPECT_NE(pixelAt(img, px + page->layout.panelWidth / 2, page->layout.panelTop() + 60), 0xE0E4E8u)
                << "clue panel";
            EXPECT_LE(page->layout.originX + s * (g.width + 1), px) << "grid left of the panel";
        }

        const std::map<Cell, wchar_t> solution = solutionOf(description);
        ASSERT_FALSE(solution.empty());
        typeSolution(*page, solution);
        bmp = paintPage(*page, 1280, 1024);
        bmp.SaveFile(picturePath(i, "solved"), wxBITMAP_TYPE_PNG);
        img = bmp.ConvertToImage();
        for (const auto& [cell, letter] : solution) {
            EXPECT_EQ(cellLetter(*page, cell.x, cell.y), letter) << cell.x << "," << cell.y;
            if (page->grid->isGiven(cell.x, cell.y)) continue;
            EXPECT_GT(darkPixelsInMiddle(img, *page, cell.x, cell.y), darkAtStart[cell] + 10)
                << "letter drawn at " << cell.x << "," << cell.y;
        }
        // The enlarged clue of the current entry: beside the grid where the
        // keyword row stands right of it, else in the corner away from its word.
        if (auto* sk = dynamic_cast<SKNet*>(page.get())) {
            sk->makeEntryCurrent(0);
            bmp = paintPage(*page, 1280, 1024);
            bmp.SaveFile(picturePath(i, "clue"), wxBITMAP_TYPE_PNG);
            img = bmp.ConvertToImage();
            const int e = 200;
            const wxRect shown = sk->enlargedClueArea(0);
            const int left = shown.x, top = shown.y;
            if (sk->keywordPlace == KeywordPlace::Right)
                EXPECT_GT(left, page->layout.cellPixel(page->grid->width, 0).x) << "beside the grid, over none of it";
            else
                EXPECT_EQ(shown.GetTopLeft(), wxPoint(1280 - e - 20, 1024 - e - 20));  // the first word starts top left
            EXPECT_EQ(pixelAt(img, left, top + e / 2), 0x808080u) << "frame of the enlarged clue";
            EXPECT_LT(img.GetRed(left + e + 4, top + e / 2), 0xE0) << "its shadow";
        }
        const std::vector<wxBitmap> printed = page->printPage(1240, 1754, 150, 40);
        ASSERT_FALSE(printed.empty());
        printed[0].SaveFile(picturePath(i, "print"), wxBITMAP_TYPE_PNG);

        // Every letter cell is part of the solution.
        for (int x = 0; x < g.width; ++x)
            for (int y = 0; y < g.height; ++y)
                if (g.cell(x, y) == '+') ADD_FAILURE() << "no answer letter for " << x << "," << y;
    }
}

TEST(SampleIssue, SolvedShareFollowsTypingAndUndo) {
    const tumi::Json json = sampleIssue();
    PuzzleIssue issue(PuzzleIssue::Whole{}, json);
    auto share = [&] {
        computeSolvedShare(issue.issue());
        return solvedShareList()[SolvedShareKey::ofIssueFile(issue.issue().path)];
    };
    EXPECT_EQ(share(), wxString(L"решено: 0%"));

    TestCanvas canvas;
    std::unique_ptr<tumNet> page(issue.buildPage(canvas.window(), 0));
    ASSERT_TRUE(page);
    const std::map<Cell, wchar_t> solution = solutionOf(json["pages"][0]);
    auto it = solution.begin();
    for (int i = 0; i < 20 && it != solution.end(); ++i, ++it) {
        page->history->beginMove();
        page->onCellClick(it->first.x, it->first.y, false);
        typeKey(*page, it->second);
    }
    issue.issue().current = 0;
    const wxString typed = share();
    EXPECT_NE(typed, wxString(L"решено: 0%"));
    EXPECT_TRUE(typed.StartsWith(L"решено: ")) << typed;

    page->history->undoAll();
    page->syncFromHistory();
    issue.issue().current = 0;
    EXPECT_EQ(share(), wxString(L"решено: 0%"));
}

// The solved share and the thumbnails are taken from the page's rules-level
// state: after the same moves it holds what the whole page holds.
TEST(SampleIssue, RulesStateIsThePageState) {
    const tumi::Json json = sampleIssue();
    PuzzleIssue issue(PuzzleIssue::Whole{}, json);
    const std::vector<wxBitmap> blank = buildThumbnails(issue.issue(), 200, 200);
    TestCanvas canvas;
    for (size_t i = 0; i < json["pages"].size(); ++i) {
        SCOPED_TRACE(json["pages"][i]["name"].get<std::string>());
        {
            std::unique_ptr<tumNet> shown(issue.buildPage(canvas.window(), i));
            ASSERT_TRUE(shown);
            const std::map<Cell, wchar_t> solution = solutionOf(json["pages"][i]);
            auto it = solution.begin();
            for (int n = 0; n < 15 && it != solution.end(); ++n, ++it) {
                shown->history->beginMove();
                shown->onCellClick(it->first.x, it->first.y, false);
                typeKey(*shown, it->second);
            }
            ASSERT_TRUE(shown->history->save());
        }
        issue.issue().current = i;
        std::unique_ptr<PageState> state = buildPageState(issue.issue(), i);
        std::unique_ptr<tumNet> page(createPage(nullptr, issue.issue()));
        ASSERT_TRUE(state && page);
        EXPECT_EQ(state->grid.cells, page->grid->cells);
        EXPECT_EQ(state->grid.initialCells, page->grid->initialCells);
        EXPECT_EQ(state->entries.current, page->entries.current);
        const double share = rules::completionPercent(state->grid);
        EXPECT_GT(share, 0.0);
        EXPECT_DOUBLE_EQ(share, page->completionPercent());
        EXPECT_DOUBLE_EQ(share, pageSolvedShare(issue.issue(), issue.issue().current));
    }
    const std::vector<wxBitmap> typed = buildThumbnails(issue.issue(), 200, 200);
    ASSERT_EQ(typed.size(), blank.size());
    for (size_t i = 0; i < typed.size(); ++i) {
        const wxImage a = blank[i].ConvertToImage(), b = typed[i].ConvertToImage();
        ASSERT_EQ(a.GetSize(), b.GetSize());
        EXPECT_NE(std::memcmp(a.GetData(), b.GetData(), size_t(a.GetWidth()) * size_t(a.GetHeight()) * 3), 0)
            << "the typed letters are in thumbnail " << i;
    }
}

// In the dark palette the pieces, trays, panels and views of the piece kinds
// are dark too: none of their own drawing keeps a light colour of its own
// (a white cell, frame or letter would glare on the dark page). The kinds
// that show their pieces for a current word open on their first word.
TEST(DarkPieces, ThePieceKindsDrawNothingWhiteOnADarkPage) {
    const struct {
        const char* sample;
        size_t page;
    } pages[] = {
        {"sample3.json", 0},  // 3 codeword
        {"sample3.json", 2},  // 6 neighbour letters
        {"sample6.json", 3},  // 7 tetrominoes
        {"sample3.json", 4},  // 10 black cells by line
        {"sample2.json", 2},  // 12 clue phrases
        {"sample3.json", 3},  // 15 three-word codes
        {"sample-7.json", 0}, // 17 two words, pieces of two letters
        {"sample-7.json", 1}, // 19 two words, pieces of one letter
        {"sample2.json", 1},  // 18 letters between crossings
    };
    tumtest::TempHome home;
    options().Theme = 2;
    ASSERT_TRUE(PageStyle::shared().applyTheme());
    for (const auto& p : pages) {
        SCOPED_TRACE(testing::Message() << p.sample << " page " << p.page + 1);
        const tumi::Json json = tumi::parseSource(tumtest::readAll(std::string(TUMAR_SOURCE_DIR "/samples/") + p.sample));
        PuzzleIssue issue(PuzzleIssue::Whole{}, json);
        TestCanvas canvas(1280, 1024);
        std::unique_ptr<tumNet> page(issue.buildPage(canvas.window(), p.page));
        ASSERT_TRUE(page);
        paintPage(*page, 1280, 1024);
        const wxImage img = paintPage(*page, 1280, 1024).ConvertToImage();
        long white = 0;
        for (int y = 0; y < img.GetHeight(); ++y)
            for (int x = 0; x < img.GetWidth(); ++x)
                white += img.GetRed(x, y) >= 250 && img.GetGreen(x, y) >= 250 && img.GetBlue(x, y) >= 250;
        EXPECT_EQ(white, 0);
    }
    options().Theme = 1;
    PageStyle::shared().applyTheme();
    destroyOptions();
}

// The side pieces of the piece kinds (panel, tray, view, table, phrase)
// stand beside the grid and inside the window at every size: nothing of them
// over the grid, nothing cut off.
TEST(SidePieces, ThePieceKindsKeepTheirSidePiecesBesideTheGridAndInsideTheWindow) {
    const struct {
        const char* sample;
        size_t page;
    } pages[] = {
        {"sample3.json", 0},   // 3 codeword: the code table
        {"sample3.json", 2},   // 6 neighbour letters: the magnified view
        {"sample6.json", 3},   // 7 tetrominoes: the piece panel
        {"sample2.json", 2},   // 12 clue phrases: the phrase
        {"sample3.json", 3},   // 15 three-word codes: the view
        {"sample-7.json", 0},  // 17 two words: the tray
        {"sample-7.json", 1},  // 19 two words: the tray
    };
    for (const wxSize size : {wxSize(800, 600), wxSize(1280, 1024), wxSize(1920, 1080)})
        for (const auto& p : pages) {
            SCOPED_TRACE(testing::Message() << p.sample << " page " << p.page + 1 << " at " << size.x << "x" << size.y);
            const tumi::Json json =
                tumi::parseSource(tumtest::readAll(std::string(TUMAR_SOURCE_DIR "/samples/") + p.sample));
            PuzzleIssue issue(PuzzleIssue::Whole{}, json);
            TestCanvas canvas(size.x, size.y);
            std::unique_ptr<tumNet> page(issue.buildPage(canvas.window(), p.page));
            ASSERT_TRUE(page);
            paintPage(*page, size.x, size.y);
            if (dynamic_cast<SMNet*>(page.get())) {  // the view follows the cursor
                page->history->beginMove();
                page->onCellClick(page->grid->width - 1, page->grid->height - 1, false);
            }
            paintPage(*page, size.x, size.y);
            wxRect side;
            if (auto* codeword = dynamic_cast<BWNet*>(page.get())) side = codeword->tableRect();
            if (auto* smnet = dynamic_cast<SMNet*>(page.get())) side = smnet->magnifiedRect();
            if (dynamic_cast<TENet*>(page.get()))
                side = wxRect(page->layout.panelX(), 0, page->layout.panelWidth, size.y);
            if (dynamic_cast<DNNet*>(page.get())) {
                const wxString text = page->stripText();
                const int sc = page->layout.stripCellSize();
                side = wxRect(page->layout.stripOrigin(text), wxSize(int(text.length()) * sc + 1, sc + 1));
            }
            if (auto* codes = dynamic_cast<K3Net*>(page.get())) side = codes->viewArea();
            if (auto* pairs = dynamic_cast<VMNet*>(page.get())) {
                const int c = page->layout.cellSize;
                side = wxRect(pairs->dragArea()).Inflate(c / 2);  // with its frame
            }
            ASSERT_FALSE(side.IsEmpty());
            EXPECT_TRUE(wxRect(0, 0, size.x, size.y).Contains(side)) << "inside the window";
            EXPECT_FALSE(side.Intersects(page->layout.geometry().frame())) << "beside the grid";
        }
}
