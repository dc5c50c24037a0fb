// The sample issue of the typed grids (1-1-13): one page of each kind, each
// solved from empty to complete through its own operations, drawn and
// printed (the pictures are kept in the build folder for a look).
#include "PuzzleFixture.h"

#include "TestSupport.h"
#include "issue/tumDo.h"
#include "puzzles/BWNet.h"
#include "puzzles/K3Net.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>
#include <set>

using namespace puzzletest;

namespace {

// Solves each page of the sample issue by calling its cell click, key and enter operations with
// grid coordinates, and checks the cells, the share and the drawn picture. The solution rows are
// split in two: letters are typed first, then the cells marked '-' are turned black with enter.
// Two page classes get a check of their own in the same loop. Printing comes before the undo that
// ends each round, because the prints are to show the solved page.
tumi::Json sample() { return tumi::parseSource(tumtest::readAll(TUMAR_SOURCE_DIR "/samples/sample3.json")); }

// The result refers into the issue passed in, so that issue must be kept in a variable while the
// page is used. A missing type throws, which makes the test fail instead of going on with a wrong
// page.
const tumi::Json& pageOfType(const tumi::Json& issue, int type) {
    for (const auto& p : issue["pages"])
        if (p["type"].get<int>() == type) return p;
    throw std::runtime_error("no page of the type");
}

// Decoded to characters, so that index x is column x even in Cyrillic rows, where a letter takes
// two bytes.
wxString row(const tumi::Json& rows, size_t y) { return wxString::FromUTF8(rows[y].get<std::string>()); }

// The black cells of a solution ("-").
std::set<Cell> blackCellsOf(const tumi::Json& page) {
    std::set<Cell> out;
    for (size_t y = 0; y < page["solution"].size(); ++y) {
        const wxString r = row(page["solution"], y);
        for (size_t x = 0; x < r.length(); ++x)
            if (r[x] == '-') out.insert({int(x), int(y)});
    }
    return out;
}

// Pixels darker than any cell background in the middle of a cell.
int darkPixels(const wxImage& img, const tumNet& page, int x, int y) {
    // Takes the middle half of the cell, away from its borders: with cells of 40 pixels that is
    // offset 10 to 29 both ways. The darkest channel has to be below 140.
    const wxPoint p = page.layout.cellPixel(x, y);
    const int s = page.layout.cellSize;
    int n = 0;
    for (int py = p.y + s / 4; py < p.y + s * 3 / 4; ++py)
        for (int px = p.x + s / 4; px < p.x + s * 3 / 4; ++px)
            if (std::min({img.GetRed(px, py), img.GetGreen(px, py), img.GetBlue(px, py)}) < 140) ++n;
    return n;
}

wxString picture(size_t page, const char* what) {
    return wxString::Format("%s/sample3-%zu-%s.png", TUMAR_BINARY_DIR, page, what);
}

}  // namespace

TEST(TypedGridsSample, HasOneRealPageOfEachKind) {
    const tumi::Json issue = sample();
    EXPECT_EQ(issue["n1"], 1);
    EXPECT_EQ(issue["n2"], 1);
    // Not 3: a first start selects the issue numbered as the default of the
    // last issue opened (3), and a new user is to meet the crossword of 1-1-1.
    EXPECT_EQ(issue["n3"], 13);
    EXPECT_EQ(wxString::FromUTF8(issue["name"].get<std::string>()), wxString(L"Пробный номер 3"));
    // Each pair is a page type and the least number of both rows and columns; only the first row
    // is measured for the columns.
    struct Size {
        int type;
        size_t least;
    } sizes[] = {{3, 13}, {2, 11}, {6, 9}, {15, 7}, {10, 11}};
    for (const Size& s : sizes) {
        const tumi::Json& p = pageOfType(issue, s.type);
        EXPECT_GE(p["grid"].size(), s.least) << s.type;
        EXPECT_GE(row(p["grid"], 0).length(), s.least) << s.type;
    }
    EXPECT_GE(pageOfType(issue, 15)["entries"].size(), 8u);

    // The codeword: at least 25 codes, two or three letters given, and
    // equal letters have equal codes.
    const tumi::Json& code = pageOfType(issue, 3);
    std::map<wchar_t, int> codeOf;
    std::set<wchar_t> given;
    for (size_t y = 0; y < code["grid"].size(); ++y) {
        const wxString g = row(code["grid"], y), s = row(code["solution"], y);
        for (size_t x = 0; x < s.length(); ++x) {
            if (s[x] == ' ') continue;
            const int c = code["marks"][y][x].get<int>();
            // emplace keeps the code first stored for a letter and hands it back on later visits,
            // so a second, different code for the same letter fails the comparison below.
            const auto [it, fresh] = codeOf.emplace(wchar_t(s[x].GetValue()), c);
            EXPECT_EQ(it->second, c) << "one code per letter";
            // A '+' in the grid is a cell left to the player; any other character here is a given
            // letter, counted once however often it stands.
            if (g[x] != '+') given.insert(wchar_t(g[x].GetValue()));
        }
    }
    std::set<int> codes;
    for (const auto& kv : codeOf) codes.insert(kv.second);
    // Together with the check in the loop this makes letters and codes one to one. Three letters
    // with codes 1, 2 and 2 would give two codes for three letters and fail.
    EXPECT_EQ(codes.size(), codeOf.size()) << "one letter per code";
    EXPECT_GE(codes.size(), 25u);
    EXPECT_GE(given.size(), 2u);
    EXPECT_LE(given.size(), 3u);
}

TEST(TypedGridsSample, EveryPageIsSolvedThroughItsOwnOperations) {
    const tumi::Json json = sample();
    PuzzleIssue issue(PuzzleIssue::Whole{}, json);
    TestCanvas canvas(1280, 1024);
    for (size_t i = 0; i < json["pages"].size(); ++i) {
        const tumi::Json& description = json["pages"][i];
        SCOPED_TRACE(description["name"].get<std::string>());
        std::unique_ptr<tumNet> page(issue.buildPage(canvas.window(), i));
        ASSERT_TRUE(page);
        paintPage(*page, 1280, 1024).SaveFile(picture(i, "start"), wxBITMAP_TYPE_PNG);
        ASSERT_GT(page->layout.cellSize, 20);
        EXPECT_EQ(page->completionPercent(), 0.0);

        const std::map<Cell, wchar_t> letters = solutionOf(description);
        const std::set<Cell> black = blackCellsOf(description);
        ASSERT_FALSE(letters.empty());
        for (const auto& [cell, letter] : letters) {
            // Given cells already hold their letter and are left alone; the comparison after the
            // loops still covers them.
            if (page->grid->isGiven(cell.x, cell.y)) continue;
            page->history->beginMove();
            page->onCellClick(cell.x, cell.y, false);
            typeKey(*page, letter);
        }
        // The click and the enter are separate moves in the history. On a page without '-' in its
        // solution the set is empty and nothing happens here.
        for (const Cell& cell : black) {
            page->history->beginMove();
            page->onCellClick(cell.x, cell.y, false);
            page->history->beginMove();
            page->onEnter();
        }
        for (const auto& [cell, letter] : letters)
            EXPECT_EQ(cellLetter(*page, cell.x, cell.y), letter) << cell.x << "," << cell.y;
        for (const Cell& cell : black) EXPECT_EQ(page->grid->cell(cell.x, cell.y), '-') << cell.x << "," << cell.y;
        EXPECT_DOUBLE_EQ(page->completionPercent(), 100.0);
        if (auto* k3 = dynamic_cast<K3Net*>(page.get())) {
            // Every word fits its digits: no letter of the solution conflicts.
            for (const Entry& e : k3->entries.items) {
                k3->history->beginMove();
                // conflictAt is asked by position in the selected word, so each entry is selected
                // before its letters are checked from 0 on.
                k3->selectWord(e.across != 0, e.x, e.y, e.x, e.y);
                for (size_t k = 0; k < e.answer.length(); ++k) EXPECT_FALSE(k3->conflictAt(int(k))) << e.text;
            }
        }

        wxBitmap solved = paintPage(*page, 1280, 1024);
        solved.SaveFile(picture(i, "solved"), wxBITMAP_TYPE_PNG);
        const wxImage img = solved.ConvertToImage();
        for (const auto& [cell, letter] : letters)
            EXPECT_GT(darkPixels(img, *page, cell.x, cell.y), 5) << "a letter drawn at " << cell.x << "," << cell.y;
        if (auto* bw = dynamic_cast<BWNet*>(page.get())) {
            const wxRect table = bw->tableRect();
            EXPECT_LE(table.GetBottom(), 1024);
            // The table must begin a full cell below the last row, with one pixel of tolerance.
            // With an origin of 20, cells of 40 and 11 rows the limit is 20 + 40 * 12 - 1 = 499.
            EXPECT_GE(table.y, page->layout.originY + page->layout.cellSize * (page->grid->height + 1) - 1)
                << "the code table below the grid";
        }
        const std::vector<wxBitmap> printed = page->printPage(1240, 1754, 150, 40);
        ASSERT_FALSE(printed.empty());
        for (size_t k = 0; k < printed.size(); ++k)
            printed[k].SaveFile(picture(i, wxString::Format("print-%zu", k).c_str()), wxBITMAP_TYPE_PNG);

        // The page is synchronised after the undo, before its share is read, and must be back at
        // the 0 it started with.
        page->history->undoAll();
        page->syncFromHistory();
        EXPECT_EQ(page->completionPercent(), 0.0) << "undo takes the solution back";
    }
}
