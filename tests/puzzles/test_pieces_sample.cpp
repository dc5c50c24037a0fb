// The piece puzzles of sample issue 1-1-7: every page is solved from empty
// to complete through its own operations (clicks and drags as a player
// makes them), its solved share reaches 100 % and undo takes it back; the
// pages are drawn at two window sizes and printed, and the pictures kept.
#include "PuzzleFixture.h"

#include "TestSupport.h"
#include "engine/EntryPictures.h"
#include "engine/PageFactory.h"
#include "engine/SolvedShare.h"
#include "engine/rules/PieceRules.h"
#include "issue/tumDo.h"
#include "issue/tumNumber.h"
#include "puzzles/CHNet.h"
#include "puzzles/VMNet.h"
#include "puzzles/ZSNet.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>

using namespace puzzletest;

namespace {

tumi::Json sampleIssue() {
    return tumi::parseSource(tumtest::readAll(TUMAR_SOURCE_DIR "/samples/sample-7.json"));
}

// Takes pixels and goes through handlePress, while clickCell below hands a column and row straight
// to onCellClick. Both call beginMove first, so what the click records starts a move of its own.
void press(tumNet& page, wxPoint at) {
    page.history->beginMove();
    page.handlePress(false, at.x, at.y);
}

void clickCell(tumNet& page, int col, int row) {
    page.history->beginMove();
    page.onCellClick(col, row, false);
}

// Carries the mouse from one pixel to another with the button down.
void drag(tumNet& page, wxPoint from, const std::vector<wxPoint>& over) {
    // The release comes at the last point of the path, so that point decides where the drop lands.
    // The path must hold at least one point, as back() of an empty vector is undefined.
    press(page, from);
    for (const wxPoint& p : over) page.onMouseMove(p.x, p.y);
    page.onMouseUp(over.back().x, over.back().y);
}

// The second cell of an entry's word: no other word crosses it here.
void clickSecondCell(tumNet& page, const tumi::Json& e) {
    // A direction of 1 runs across, anything else down. An entry at (2, 3) is clicked at (3, 3)
    // when across and at (2, 4) when down.
    const bool across = e["dir"].get<int>() == 1;
    clickCell(page, e["x"].get<int>() + (across ? 1 : 0), e["y"].get<int>() + (across ? 0 : 1));
}

void saveShot(tumNet& page, size_t index, const char* state, int width, int height) {
    paintPage(page, width, height)
        .SaveFile(wxString::Format("%s/sample7-%zu-%s-%dx%d.png", TUMAR_BINARY_DIR, index, state, width, height),
                  wxBITMAP_TYPE_PNG);
}

// Dark pixels in the middle of a cell: the strokes of a letter.
int darkPixels(const wxImage& img, const tumNet& page, int x, int y) {
    // Only the middle half of the cell is counted each way, which keeps its borders out: a cell of
    // 40 pixels gives the 20 by 20 square from 10 to 29. A pixel is dark when its weakest channel
    // is below 150. Neither letter cell background passes for a stroke, since the lowest channel
    // is 192 in the selected colour and 240 in the plain one.
    const wxPoint p = page.layout.cellPixel(x, y);
    const int s = page.layout.cellSize;
    int n = 0;
    for (int py = p.y + s / 4; py < p.y + s * 3 / 4; ++py)
        for (int px = p.x + s / 4; px < p.x + s * 3 / 4; ++px)
            if (std::min({img.GetRed(px, py), img.GetGreen(px, py), img.GetBlue(px, py)}) < 150) ++n;
    return n;
}

// Sorts the current pair's pieces so that its first word is `word`, and
// puts it into the grid with the first button.
void solvePair(VMNet& p, const wxString& word) {
    // A selection sort made of drags. With two letters to a piece, a word of six letters fills
    // places 0 to 2, and each round brings the right piece to place k. This relies on a drop at k
    // leaving the places before k alone.
    const int per = p.lettersPerPiece();
    const int n = int(word.length()) / per;
    const wxPoint half(p.tileWidth() / 2, p.layout.cellSize / 2);
    for (int k = 0; k < n; ++k) {
        const wxString want = word.Mid(size_t(k * per), size_t(per));
        // Read anew in each round, because the drag of the round before has changed the order of
        // the pieces.
        const wxString pieces = rules::smallLetters(p.entries.items[size_t(p.lowerOf(p.entries.current))].text);
        // The search starts at k, so a piece that occurs twice is not taken back from a place
        // already settled.
        int j = k;
        while (j < p.pieceCount() && pieces.Mid(size_t(j * per), size_t(per)) != want) ++j;
        // A failed assertion leaves this helper only; the caller notices through its own check of
        // placed.
        ASSERT_LT(j, p.pieceCount()) << "no piece " << want;
        if (j != k) drag(p, p.piecePosition(j, false) + half, {p.piecePosition(k, false) + half});
    }
    const wxRect b = p.buttonRect(0);
    p.onMouseMove(b.x + b.width / 2, b.y + b.height / 2);
    press(p, wxPoint(b.x + b.width / 2, b.y + b.height / 2));
}

void solveTwoWords(VMNet& p, const tumi::Json& json, size_t index) {
    const auto& list = json["entries"];
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        // The click makes the entry current, and solvePair works on whatever entry is current. The
        // page must keep its entries in the order of the JSON list.
        clickSecondCell(p, list[i]);
        ASSERT_EQ(p.entries.current, int(i));
        // Taken with the first pair placed and the second still unsorted, so the picture shows a
        // word in the grid as well as loose pieces.
        if (i == 1) {
            saveShot(p, index, "tray", 1280, 1024);
            saveShot(p, index, "tray", 1920, 1080);
        }
        solvePair(p, wxString::FromUTF8(list[i]["answer"].get<std::string>()));
        ASSERT_EQ(p.entries.items[i].placed, 1);
    }
}

void solveSnakes(ZSNet& p, const tumi::Json& json, size_t index) {
    const auto& list = json["entries"];
    const int c = p.layout.cellSize;
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        clickSecondCell(p, list[i]);
        ASSERT_EQ(p.currentPiece, int(i));
        // The slot's own middle, picked in the panel.
        int y = p.layout.panelTop() + p.layout.tabsHeight();
        // Adds up the heights of the entries shown above entry i. For i = 2 with the list
        // unscrolled these are entries 0 and 1, each only if shown, and the press then lands 5
        // pixels into the picture of entry 2. Entry i must not be scrolled off above the first
        // shown one, or the sum stops short.
        for (int k = p.firstShownEntry; k < int(i); ++k)
            if (p.isEntryShown(k)) y += p.entryPictureOf(k, 0).GetHeight();
        press(p, wxPoint(p.layout.panelX() + 20, y + 5));
        ASSERT_EQ(p.entries.current, int(i));
        // The path lists the squares of slot i in the order of the word's letters, and the drag
        // has to visit them in that order.
        const std::vector<int> path = rules::snake::findPath(
            p.pieces[i].square, wxString::FromUTF8(list[i]["answer"].get<std::string>()));
        ASSERT_FALSE(path.empty());
        std::vector<wxPoint> over;
        for (int k : path) over.push_back(p.piecePosition(k, false) + wxPoint(c / 2, c / 2));
        if (i == 2) {
            // Half the snake traced, the mouse still down.
            press(p, over.front());
            // The path of this entry needs at least three squares.
            for (size_t k = 0; k < 3; ++k) p.onMouseMove(over[k].x, over[k].y);
            saveShot(p, index, "tray", 1280, 1024);
            // Keep this size last. The page was also last painted at 1920x1080 before the loop, so
            // c and the points in over, computed before these shots, still fit the layout when the
            // full drag follows.
            saveShot(p, index, "tray", 1920, 1080);
            p.onMouseUp(over.front().x, over.front().y);
        }
        drag(p, over.front(), over);
        ASSERT_EQ(p.entries.items[i].placed, 1);
    }
}

}  // namespace

TEST(PieceSample, HasOneRealPageOfEachPieceType) {
    const tumi::Json issue = sampleIssue();
    EXPECT_EQ(issue["n1"], 1);
    EXPECT_EQ(issue["n2"], 1);
    EXPECT_EQ(issue["n3"], 7);
    EXPECT_EQ(wxString::FromUTF8(issue["name"].get<std::string>()), wxString(L"Пробный номер 7"));
    std::vector<int> types;
    for (const auto& p : issue["pages"]) {
        types.push_back(p["type"].get<int>());
        EXPECT_GE(p["entries"].size(), 6u);
    }
    EXPECT_EQ(types, (std::vector<int>{17, 19, 21}));
    bool yo = false;
    // Page 1 is the one of type 19, by the order checked just above.
    for (const auto& e : issue["pages"][1]["entries"])
        yo = yo || wxString::FromUTF8(e["text"].get<std::string>()).find(L'ё') != wxString::npos;
    EXPECT_TRUE(yo) << "a pair of one-letter pieces with ё";
}

TEST(PieceSample, EveryPageIsSolvedByItsOwnOperationsAndUndoneAgain) {
    const tumi::Json json = sampleIssue();
    PuzzleIssue issue(PuzzleIssue::Whole{}, json);
    TestCanvas canvas(1280, 1024);
    for (size_t index = 0; index < json["pages"].size(); ++index) {
        const tumi::Json& description = json["pages"][index];
        SCOPED_TRACE(description["name"].get<std::string>());
        std::unique_ptr<tumNet> page(issue.buildPage(canvas.window(), index));
        ASSERT_TRUE(page);
        wxImage img = paintPage(*page, 1280, 1024).ConvertToImage();
        img.SaveFile(wxString::Format("%s/sample7-%zu-start-1280x1024.png", TUMAR_BINARY_DIR, index), wxBITMAP_TYPE_PNG);
        EXPECT_EQ(page->completionPercent(), 0.0);
        const std::map<Cell, wchar_t> solution = solutionOf(description);
        // Empty letter cells where the layout puts the grid, nothing else;
        // the pairs open on their first word, drawn selected.
        const tumCro& g = *page->grid;
        // A selection start other than the default point means that a word is selected.
        EXPECT_EQ(page->history->selStart() != GridPoint{}, page->traits().firstWordOnOpen);
        for (int x = 0; x < g.width; ++x)
            for (int y = 0; y < g.height; ++y) {
                const wxPoint p = page->layout.cellPixel(x, y);
                const int s = page->layout.cellSize;
                // An empty cell has only background at its centre, so one pixel tells its kind:
                // selected letter cell, plain letter cell or no cell.
                const unsigned centre = pixelAt(img, p.x + s / 2, p.y + s / 2);
                const unsigned letterCell = page->selectionContains(x, y) ? 0xC0D0E0u : 0xF0F0F0u;
                EXPECT_EQ(centre, g.cell(x, y) == '+' ? letterCell : 0xE0E4E8u) << x << "," << y;
                EXPECT_EQ(g.cell(x, y) == '+', solution.count({x, y}) == 1) << x << "," << y;
            }
        // This must follow the pixel checks: they look up cells of the 1280x1024 picture through
        // the layout, which a paint at another size would change.
        saveShot(*page, index, "start", 1920, 1080);

        if (auto* pairs = dynamic_cast<VMNet*>(page.get()))
            solveTwoWords(*pairs, description, index);
        else if (auto* snakes = dynamic_cast<ZSNet*>(page.get()))
            solveSnakes(*snakes, description, index);
        else
            FAIL() << "not a piece page";
        // An ASSERT inside a solving helper returns from that helper alone, so the test has to
        // stop itself here.
        if (HasFatalFailure()) return;

        // Drops the current entry and the selected word, so the solved picture shows no highlight.
        page->history->selectEntry(-1);
        page->selectWord(true, -1, -1, -1, -1);
        img = paintPage(*page, 1280, 1024).ConvertToImage();
        img.SaveFile(wxString::Format("%s/sample7-%zu-solved-1280x1024.png", TUMAR_BINARY_DIR, index), wxBITMAP_TYPE_PNG);
        for (const auto& [cell, letter] : solution) {
            EXPECT_EQ(cellLetter(*page, cell.x, cell.y), letter) << cell.x << "," << cell.y;
            EXPECT_GT(darkPixels(img, *page, cell.x, cell.y), 10) << "letter drawn at " << cell.x << "," << cell.y;
        }
        saveShot(*page, index, "solved", 1920, 1080);
        EXPECT_DOUBLE_EQ(page->completionPercent(), 100.0);
        EXPECT_DOUBLE_EQ(pageSolvedShare(issue.issue(), issue.issue().current), 100.0) << "the share of the page built from its file";

        const std::vector<wxBitmap> printed = page->printPage(1240, 1754, 150, 40);
        ASSERT_GE(printed.size(), 2u);
        for (size_t k = 0; k < printed.size(); ++k)
            printed[k].SaveFile(wxString::Format("%s/sample7-%zu-print%zu.png", TUMAR_BINARY_DIR, index, k),
                                wxBITMAP_TYPE_PNG);

        // The history steps back by itself; the page takes over the new state only in
        // syncFromHistory, which therefore follows each undo.
        while (page->history->canUndo()) {
            page->history->undo();
            page->syncFromHistory();
        }
        EXPECT_EQ(page->completionPercent(), 0.0) << "undo takes the solution back";
        for (const Entry& e : page->entries.items) EXPECT_EQ(e.placed, 0);
        // Undone moves stay in the history, and replaying them must lead to the full solution
        // again without any clicks.
        page->history->replayAll();
        page->syncFromHistory();
        EXPECT_DOUBLE_EQ(page->completionPercent(), 100.0);
    }
}
