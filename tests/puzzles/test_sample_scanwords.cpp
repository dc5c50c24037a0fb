// The sample issue of the scanword variants ("Пробный номер 4"): its
// letter-path page and its clue-card page solved from empty to complete
// through the pages' own operations, as a player clicks, types and drags;
// the pictures of both saved beside the tests.
#include "PuzzleFixture.h"

#include "TestSupport.h"
#include "engine/GridLayout.h"
#include "issue/tumDo.h"
#include "puzzles/RUNet.h"
#include "puzzles/SVNet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <wx/image.h>

using namespace puzzletest;

namespace {

tumi::Json sampleIssue() {
    return tumi::parseSource(tumtest::readAll(TUMAR_SOURCE_DIR "/samples/sample4.json"));
}

// Gives the first page of the type, or size_t(-1) when there is none; callers must check for that
// before using it as an index.
size_t pageOfType(const tumi::Json& issue, int type) {
    for (size_t i = 0; i < issue["pages"].size(); ++i)
        if (issue["pages"][i]["type"].get<int>() == type) return i;
    return size_t(-1);
}

void save(const wxBitmap& bmp, const char* name) {
    bmp.SaveFile(wxString::Format("%s/sample4-%s.png", TUMAR_BINARY_DIR, name), wxBITMAP_TYPE_PNG);
}

void pressAt(tumNet& page, wxPoint p, bool right = false) {
    page.history->beginMove();
    page.handlePress(right, p.x, p.y);
}

wxPoint inCell(const tumNet& page, int col, int row) {
    return page.layout.cellPixel(col, row) + wxPoint(page.layout.cellSize / 2, page.layout.cellSize / 2);
}

// Clicks every cell of the solution that is not given and types its letter.
void typeSolution(tumNet& page, const std::map<Cell, wchar_t>& solution) {
    // Every cell is clicked before its letter is typed, so the result does not depend on where the
    // cursor moves after a key or on the order of the map.
    for (const auto& [cell, letter] : solution) {
        if (page.grid->isGiven(cell.x, cell.y)) continue;
        pressAt(page, inCell(page, cell.x, cell.y));
        typeKey(page, letter);
    }
}

// Letter strokes in the middle of a cell.
int darkPixels(const wxImage& img, const tumNet& page, int x, int y) {
    // Counts pixels in the middle half of the cell, clear of its borders. The lowest of the three
    // channels decides, so a strongly coloured stroke counts as well: pure red has a lowest
    // channel of 0.
    const wxPoint p = page.layout.cellPixel(x, y);
    const int s = page.layout.cellSize;
    int n = 0;
    for (int py = p.y + s / 4; py < p.y + 3 * s / 4; ++py)
        for (int px = p.x + s / 4; px < p.x + 3 * s / 4; ++px)
            if (std::min({img.GetRed(px, py), img.GetGreen(px, py), img.GetBlue(px, py)}) < 150) ++n;
    return n;
}

}  // namespace

TEST(SampleIssue4, HasAPageOfEachScanwordVariant) {
    const tumi::Json issue = sampleIssue();
    EXPECT_EQ(wxString::FromUTF8(issue["name"].get<std::string>()), wxString(L"Пробный номер 4"));
    EXPECT_EQ(issue["n3"].get<int>(), 4);
    for (int type : {23, 14}) {
        const size_t i = pageOfType(issue, type);
        ASSERT_NE(i, size_t(-1)) << type;
        const tumi::Json& page = issue["pages"][i];
        // The columns are counted on the first row after conversion from UTF-8, because its bytes
        // outnumber its letters.
        const size_t rows = page["grid"].size(), cols = wxString::FromUTF8(page["grid"][0].get<std::string>()).length();
        // Compares the shorter and the longer side, so a grid of 12 by 14 passes whichever way it
        // is turned.
        EXPECT_GE(std::min(rows, cols), 12u) << type;
        EXPECT_GE(std::max(rows, cols), 14u) << type;
    }
}

TEST(SampleIssue4, TheLetterPathPageIsSolvedByTypingAndDragging) {
    const tumi::Json json = sampleIssue();
    const size_t index = pageOfType(json, 23);
    ASSERT_NE(index, size_t(-1));
    const tumi::Json& description = json["pages"][index];
    PuzzleIssue issue(PuzzleIssue::Whole{}, json);
    TestCanvas canvas(1280, 1024);
    auto page = issue.build<SVNet>(canvas.window(), index);
    ASSERT_TRUE(page);
    wxBitmap bmp = paintPage(*page, 1280, 1024);
    save(bmp, "paths-start");
    ASSERT_TRUE(page->pathsEnabled());
    ASSERT_GT(page->layout.cellSize, 30);
    EXPECT_DOUBLE_EQ(page->completionPercent(), 0.0);

    const std::map<Cell, wchar_t> solution = solutionOf(description);
    typeSolution(*page, solution);
    // The paths: pressed on the first letter, moved over the others,
    // released on the last.
    for (const auto& path : description["paths"]) {
        // Turns a path cell into the pixel at its middle. The path grid has its own cell width and
        // height, apart from the layout's cell size: with a width of 30, column 2 is hit 75 pixels
        // from the area's left edge.
        auto centre = [&](const tumi::Json& p) {
            const wxRect r = page->dragArea();
            return wxPoint(r.x + int((p[0].get<int>() + 0.5) * page->cellWidth),
                           r.y + int((p[1].get<int>() + 0.5) * page->cellHeight));
        };
        pressAt(*page, centre(path[0]));
        // The pointer visits each cell of the path in turn, as a drag is made up of the cells
        // passed over; a jump straight to the last one would leave out those between.
        for (size_t i = 1; i < path.size(); ++i) page->onMouseMove(centre(path[i]).x, centre(path[i]).y);
        page->onMouseUp(centre(path.back()).x, centre(path.back()).y);
    }
    EXPECT_EQ(page->history->paths.size(), description["paths"].size());
    for (const auto& [cell, letter] : solution) EXPECT_EQ(cellLetter(*page, cell.x, cell.y), letter);
    // Read only after both the typing and the drags, and it must be full with the two together.
    EXPECT_DOUBLE_EQ(page->completionPercent(), 100.0);
    std::wstring keyword;
    for (const KeywordCell& c : page->keywordRow()) keyword += c.ch;
    EXPECT_EQ(keyword, L"сканворд");

    // The selection, the chosen word and the hovered spot are cleared before painting, so that no
    // highlight lies over the letters whose dark pixels are counted below.
    page->history->selectEntry(-1);
    page->selectWord(true, -1, -1, -1, -1);
    page->hoveredSpot = -1;
    bmp = paintPage(*page, 1280, 1024);
    save(bmp, "paths-solved");
    const wxImage img = bmp.ConvertToImage();
    for (const auto& [cell, letter] : solution) {
        if (!page->grid->isGiven(cell.x, cell.y)) {
            EXPECT_GT(darkPixels(img, *page, cell.x, cell.y), 5) << "letter drawn at " << cell.x << "," << cell.y;
        }
    }
    // The path grid lies in its area and shows its letters.
    const wxRect area = page->dragArea();
    // Ties the path area to the main grid: its top left corner must fall exactly on the corner of
    // the grid cell where the area begins.
    EXPECT_EQ(area.GetTopLeft(), page->layout.cellPixel(page->area.left, page->area.top));
    const std::vector<wxBitmap> printed = page->printPage(1240, 1754, 150, 40);
    ASSERT_FALSE(printed.empty());
    save(printed[0], "paths-print");

    page->history->undoAll();
    page->syncFromHistory();
    EXPECT_DOUBLE_EQ(page->completionPercent(), 0.0);
    // Undo has to take back the drawn paths as well as the typed letters.
    EXPECT_TRUE(page->history->paths.empty());
}

TEST(SampleIssue4, TheCardPageIsSolvedByPlacingItsCardsAndTyping) {
    const tumi::Json json = sampleIssue();
    const size_t index = pageOfType(json, 14);
    ASSERT_NE(index, size_t(-1));
    const tumi::Json& description = json["pages"][index];
    PuzzleIssue issue(PuzzleIssue::Whole{}, json);
    TestCanvas canvas(1280, 1024);
    auto page = issue.build<RUNet>(canvas.window(), index);
    ASSERT_TRUE(page);
    wxBitmap bmp = paintPage(*page, 1280, 1024);
    save(bmp, "cards-start");
    ASSERT_GT(page->layout.cellSize, 30);
    EXPECT_LE(page->layout.originX + page->layout.cellSize * (page->grid->width + 1), page->layout.panelX());
    std::set<int> tabs(page->tabOf.begin(), page->tabOf.end());
    EXPECT_EQ(tabs, (std::set<int>{-1, 0, 1, 2})) << "given answers and cards of all three tabs";

    // Every card: its tab chosen, the panel scrolled to it, the card
    // clicked in the panel, then its clue cell clicked in the grid.
    const auto& places = description["cards"];
    // Cards and places are matched by position, so the counts must agree before places[k] is read
    // for card k.
    ASSERT_EQ(places.size(), page->cards.size());
    for (size_t k = 0; k < page->cards.size(); ++k) {
        const int i = page->cards[k].entryIndex;
        const int P = page->layout.panelWidth;
        const int panelTop = page->layout.panelTop();
        // The panel's top is divided into fifths and the card tabs begin at the second one. With P
        // = 500, tab 1 is pressed at 2 * 100 + 50 = 250 pixels from the panel's left.
        pressAt(*page, {page->layout.panelX() + (page->tabOf[size_t(i)] + 1) * P / 5 + P / 10, panelTop + 5});
        // The card's row scrolled to the top, the card clicked in its
        // column (the panel holds as many columns as the window has room
        // for).
        std::vector<int> shown;
        // Collected after the tab was pressed, since the choice of tab decides which entries are
        // shown.
        for (int j = 0; j < page->entries.count(); ++j)
            if (page->isEntryShown(j)) shown.push_back(j);
        const int n = page->panelColumns, column = P / n;
        const int at = int(std::find(shown.begin(), shown.end(), i) - shown.begin());
        ASSERT_LT(at, int(shown.size()));
        // Rounds down to the first card of the row: with 2 columns, the card at position 5 is in
        // row 2, which starts at shown[4]. For the top row the value is 0, which means an
        // unscrolled panel.
        page->firstShownEntry = at / n == 0 ? 0 : shown[size_t(at / n * n)];
        // A scrolled panel has a marker between the tabs and the first row, so the rows begin
        // lower by its height.
        const int top =
            panelTop + GridLayout::kTabsHeight + (page->firstShownEntry > 0 ? GridLayout::kMarkerHeight : 0);
        // The remainder gives the column: position 5 of 2 columns is column 1, pressed at its
        // middle.
        pressAt(*page, {page->layout.panelX() + at % n * column + column / 2, top + 10});
        ASSERT_EQ(page->entries.current, i) << "card " << k;
        pressAt(*page, inCell(*page, places[k][0].get<int>(), places[k][1].get<int>()));
        EXPECT_EQ(page->entries.items[size_t(i)].placed, 1) << "card " << k;
    }
    const std::map<Cell, wchar_t> solution = solutionOf(description);
    // The letters are typed only once all cards are placed, and the full share is expected after
    // both steps.
    typeSolution(*page, solution);
    for (const auto& [cell, letter] : solution) EXPECT_EQ(cellLetter(*page, cell.x, cell.y), letter);
    EXPECT_DOUBLE_EQ(page->completionPercent(), 100.0);
    // Every placed card's words start on letter cells.
    for (const ClueCard& c : page->cards)
        for (const CardClue* clue : {&c.upper, &c.lower}) {
            // A code of -1 marks a half of the card without a clue, which has no starting cell to
            // check.
            if (clue->code != -1) {
                EXPECT_TRUE(page->grid->isLetterCell(clue->x, clue->y)) << c.entryIndex;
            }
        }

    page->history->selectEntry(-1);
    page->selectWord(true, -1, -1, -1, -1);
    bmp = paintPage(*page, 1280, 1024);
    save(bmp, "cards-solved");
    const std::vector<wxBitmap> printed = page->printPage(1240, 1754, 150, 40);
    // One picture for the grid and one for each card, so the second picture is the first card.
    ASSERT_EQ(printed.size(), 1 + page->cards.size());
    save(printed[0], "cards-print");
    save(printed[1], "cards-print-card");

    page->history->undoAll();
    page->syncFromHistory();
    EXPECT_DOUBLE_EQ(page->completionPercent(), 0.0);
    // With the share back at 0, each card must also have left the grid.
    for (const ClueCard& c : page->cards) EXPECT_EQ(page->entries.items[size_t(c.entryIndex)].placed, 0);
}
