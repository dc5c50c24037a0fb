// The sample issue of the line puzzles (1-1-5): a page of each kind is
// solved from empty through the page's own operations, reaches 100 %, and
// undo takes it back; its pictures on screen and on paper are saved and
// checked.
#include "PuzzleFixture.h"

#include "LineTestSupport.h"
#include "TestSupport.h"
#include "puzzles/AKNet.h"
#include "puzzles/ASNet.h"
#include "puzzles/PENet.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>

using namespace puzzletest;

namespace {

// Pages are built from the sample JSON, driven through the history and the typing and clicking
// helpers, and their cells compared with the solution rows stored in that same JSON. Each solving
// test takes the rows of the untouched page first, fills the page, expects 100 %, has the drawn
// and printed pictures checked, and undoes everything last. That order matters: the drawing checks
// need the filled page, and the undo check needs the rows taken before the first move. The last
// test solves nothing; it only brings each page into the middle of a move and measures the layout.
tumi::Json lineSamples() { return tumi::parseSource(tumtest::readAll(TUMAR_SOURCE_DIR "/samples/lines.json")); }

// The rows are decoded so that an index is a column. A Cyrillic letter takes two bytes in UTF-8,
// so indexing the raw string would land at half the intended distance.
std::vector<std::wstring> wideRows(const tumi::Json& rows) {
    std::vector<std::wstring> out;
    for (const auto& r : rows) out.push_back(wxString::FromUTF8(r.get<std::string>()).ToStdWstring());
    return out;
}

wxString picturePath(const char* kind, const char* state) {
    return wxString::Format("%s/lines-%s-%s.png", TUMAR_BINARY_DIR, kind, state);
}

// Where a word of a line stands in the solution: the run of letters on
// its line that it matches ("+" any letter).
GridPoint startIn(const std::vector<std::wstring>& solution, const Entry& e) {
    // The width is taken from the first row, so the solution must have at least one row and all
    // rows must be equally long.
    const int h = int(solution.size()), w = int(solution[0].size());
    // A word across keeps its y and is looked for along x over the width; a word down keeps its x
    // and is looked for along y over the height.
    const int line = e.across ? e.y : e.x, n = e.across ? w : h;
    auto at = [&](int i) { return e.across ? solution[size_t(line)][size_t(i)] : solution[size_t(i)][size_t(line)]; };
    for (int i = 0; i < n;) {
        if (at(i) == L'-') {
            ++i;
            continue;
        }
        // i stands on a letter here and j runs to the next black or the end of the line. In
        // "кот-дом" the first run is i = 0, j = 3; the dash at 3 is skipped and the second run is
        // i = 4, j = 7.
        int j = i;
        while (j < n && at(j) != L'-') ++j;
        // A run across is a piece of one string, while the letters of a run down lie in different
        // strings and have to be collected one by one.
        const wxString run = wxString(e.across ? solution[size_t(line)].substr(size_t(i), size_t(j - i)) : [&] {
            std::wstring s;
            for (int k = i; k < j; ++k) s += at(k);
            return s;
        }());
        // Equal length is required first, which also keeps e.answer[k] in range. "к+т" fits "кот"
        // but not "коты".
        bool match = run.length() == e.answer.length();
        for (size_t k = 0; match && k < run.length(); ++k) match = e.answer[k] == '+' || e.answer[k] == run[k];
        // The first fitting run from the left or the top is taken. i is the place along the line,
        // so it becomes x for a word across and y for a word down.
        if (match) return e.across ? GridPoint{i, line} : GridPoint{line, i};
        i = j;
    }
    // No run fits: the default point goes back, and the caller recognises the failure by an x of
    // -1.
    return GridPoint{};
}

void savePrint(tumNet& page, const char* kind) {
    const std::vector<wxBitmap> pictures = page.printPage(2480, 3508, 300, 0);
    // A failed ASSERT leaves only this function; the calling test goes on to its undo check.
    ASSERT_GE(pictures.size(), 2u);
    for (size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_GE(pictures[i].GetHeight(), 1);
        EXPECT_LE(pictures[i].GetWidth(), 2480);
        pictures[i].SaveFile(wxString::Format("%s/lines-%s-print-%zu.png", TUMAR_BINARY_DIR, kind, i),
                             wxBITMAP_TYPE_PNG);
    }
}

// Letter strokes in the middle of a cell.
int darkPixels(const wxImage& img, const tumNet& page, int x, int y) {
    const wxPoint p = page.layout.cellPixel(x, y);
    const int s = page.layout.cellSize;
    int n = 0;
    // Only the middle half of the cell is counted, so lines along its edges do not pass for a
    // letter. With a cell of 40 pixels these are offsets 10 to 29 each way, 400 pixels. The
    // darkest channel decides, so a coloured stroke counts too: pure red has a lowest channel of
    // 0.
    for (int py = p.y + s / 4; py < p.y + 3 * s / 4; ++py)
        for (int px = p.x + s / 4; px < p.x + 3 * s / 4; ++px)
            if (std::min({img.GetRed(px, py), img.GetGreen(px, py), img.GetBlue(px, py)}) < 150) ++n;
    return n;
}

void expectLettersDrawn(tumNet& page, const char* kind) {
    // darkPixels finds the cells through page.layout, so the picture measured must be the one
    // painted with that layout.
    const wxBitmap bmp = paintPage(page, 1280, 1024);
    bmp.SaveFile(picturePath(kind, "solved"), wxBITMAP_TYPE_PNG);
    const wxImage img = bmp.ConvertToImage();
    for (int x = 0; x < page.grid->width; ++x)
        for (int y = 0; y < page.grid->height; ++y)
            if (page.grid->holdsLetter(x, y)) {
                EXPECT_GT(darkPixels(img, page, x, y), 5) << kind << " " << x << "," << y;
            }
}

void expectUndoneToEmpty(tumNet& page, const std::vector<std::string>& fresh) {
    // The undo works on the history; the page is synced from it before its rows and percentage are
    // read.
    page.history->undoAll();
    page.syncFromHistory();
    EXPECT_EQ(gridRows(page), fresh);
    EXPECT_DOUBLE_EQ(page.completionPercent(), 0.0);
}

}  // namespace

TEST(LineSamples, TheIssueHoldsAPageOfEachKind) {
    const tumi::Json issue = lineSamples();
    EXPECT_EQ(wxString::FromUTF8(issue["name"].get<std::string>()), wxString(L"Пробный номер 5"));
    EXPECT_EQ(issue["n3"].get<int>(), 5);
    // The map points into the parsed issue, which must outlive it. Of two pages with the same type
    // the later one would stay.
    std::map<int, const tumi::Json*> byType;
    for (const auto& p : issue["pages"]) byType[p["type"].get<int>()] = &p;
    // This must stop the test: operator[] on a type that is absent would insert a null pointer,
    // which the lines below dereference.
    ASSERT_TRUE(byType.count(0) && byType.count(1) && byType.count(13));
    for (int type : {0, 1}) {
        EXPECT_GE((*byType[type])["grid"].size(), 11u);
        EXPECT_GE(wideRows((*byType[type])["grid"])[0].size(), 11u);
    }
    // Words are counted, not signs: an answer with two "+" adds one.
    int unknown = 0;
    for (const auto& e : (*byType[0])["entries"]) unknown += e["answer"].get<std::string>().find('+') != std::string::npos;
    EXPECT_GE(unknown, 3) << "words with letters to find";
    EXPECT_GE((*byType[13])["entries"].size(), 12u);
}

TEST(LineSamples, WordsByLinesAreSolvedByPlacingEveryWord) {
    const tumi::Json json = lineSamples();
    PuzzleIssue issue(PuzzleIssue::Whole{}, json);
    TestCanvas canvas;
    auto page = issue.build<AKNet>(canvas.window(), 0);
    ASSERT_TRUE(page);
    paintPage(*page, 1280, 1024).SaveFile(picturePath("words", "start"), wxBITMAP_TYPE_PNG);
    const std::vector<std::string> fresh = gridRows(*page);
    const std::vector<std::wstring> solution = wideRows(json["pages"][0]["grid"]);
    // The whole words first, then those with letters to find: the crossing
    // words give them.
    for (bool withUnknown : {false, true}) {
        for (int i = 0; i < page->entries.count(); ++i) {
            // A copy, so the placed flag is read again from the page after the click.
            const Entry e = page->entries.items[size_t(i)];
            if ((e.answer.find('+') != wxString::npos) != withUnknown) continue;
            const GridPoint at = startIn(solution, e);
            ASSERT_NE(at.x, -1) << i;
            // Tab turns the direction, so it is pressed only when the word runs the other way;
            // pressing it for every word would turn a right direction wrong.
            if (page->history->across() != (e.across != 0)) {
                page->history->beginMove();
                page->onTab();
            }
            page->history->beginMove();
            page->makeEntryCurrent(i);
            click(*page, at.x, at.y);
            EXPECT_TRUE(page->entries.items[size_t(i)].placed) << "word " << i;
        }
    }
    // Blacks are compared as well as letters, so a word spilling over its run would show here.
    for (size_t y = 0; y < solution.size(); ++y)
        for (size_t x = 0; x < solution[y].size(); ++x) {
            const wchar_t want = solution[y][x] == L'-' ? L'-' : solution[y][x];
            EXPECT_EQ(cellLetter(*page, int(x), int(y)), want) << x << "," << y;
        }
    EXPECT_DOUBLE_EQ(page->completionPercent(), 100.0);
    expectLettersDrawn(*page, "words");
    savePrint(*page, "words");
    expectUndoneToEmpty(*page, fresh);
}

TEST(LineSamples, HiddenBlacksAreSolvedByTypingAndBlackening) {
    const tumi::Json json = lineSamples();
    PuzzleIssue issue(PuzzleIssue::Whole{}, json);
    TestCanvas canvas;
    auto page = issue.build<ASNet>(canvas.window(), 1);
    ASSERT_TRUE(page);
    paintPage(*page, 1280, 1024).SaveFile(picturePath("blacks", "start"), wxBITMAP_TYPE_PNG);
    const std::vector<std::string> fresh = gridRows(*page);
    const std::vector<std::wstring> solution = wideRows(json["pages"][1]["grid"]);
    for (size_t y = 0; y < solution.size(); ++y)
        for (size_t x = 0; x < solution[y].size(); ++x) {
            const wchar_t c = solution[y][x];
            // A given cell is neither entered nor compared; it is there from the start.
            if (page->grid->isGiven(int(x), int(y))) continue;
            if (c == L'-') {
                // The last argument makes the click blacken the cell instead of selecting it for
                // typing.
                click(*page, int(x), int(y), true);
            } else {
                click(*page, int(x), int(y));
                typeKey(*page, c);
            }
            EXPECT_EQ(cellLetter(*page, int(x), int(y)), c) << x << "," << y;
        }
    for (int n : page->missingBlacks()) EXPECT_EQ(n, 0);
    EXPECT_DOUBLE_EQ(page->completionPercent(), 100.0);
    page->history->beginMove();
    // With all coordinates at -1 no word stays selected, so the pictures show the letters without
    // a selection over them.
    page->selectWord(true, -1, -1, -1, -1);
    expectLettersDrawn(*page, "blacks");
    savePrint(*page, "blacks");
    expectUndoneToEmpty(*page, fresh);
}

TEST(LineSamples, CrossingsAreSolvedByPlacingEveryClue) {
    const tumi::Json json = lineSamples();
    // The 2 is the place in the list of pages, the same index that build gets below, and not the
    // type, which is 13.
    const tumi::Json& description = json["pages"][2];
    PuzzleIssue issue(PuzzleIssue::Whole{}, json);
    TestCanvas canvas;
    auto page = issue.build<PENet>(canvas.window(), 2);
    ASSERT_TRUE(page);
    paintPage(*page, 1280, 1024).SaveFile(picturePath("crossings", "start"), wxBITMAP_TYPE_PNG);
    const std::vector<std::string> fresh = gridRows(*page);
    for (int i = 0; i < page->entries.count(); ++i) {
        // The page's entries and those of the JSON are matched by index, so both must keep the
        // same order.
        const tumi::Json& e = description["entries"][size_t(i)];
        if (e.value("fixed", 0)) continue;
        const wxString word = wxString::FromUTF8(e["word"].get<std::string>());
        const int x = e["at"][0], y = e["at"][1];
        const bool across = e["at"][2].get<int>() == 1;
        page->history->beginMove();
        page->makeEntryCurrent(i);
        // The index may still stand where the word before left it; typing has to begin at the
        // first letter of the strip.
        page->stripIndex = 0;
        for (wxUniChar c : word) typeKey(*page, wchar_t(c.GetValue()));
        // The word's second cell lies in no other slot: the pointer over it
        // shows this slot.
        const int cx = x + (across ? 1 : 0), cy = y + (across ? 0 : 1);
        page->setCursor(true, cx, cy);
        click(*page, cx, cy);
        EXPECT_TRUE(page->entries.items[size_t(i)].placed) << i;
    }
    // This kind keeps its answer under "solution" rather than "grid". Only its letters are
    // compared; black cells are passed over.
    const std::vector<std::wstring> solution = wideRows(description["solution"]);
    for (size_t y = 0; y < solution.size(); ++y)
        for (size_t x = 0; x < solution[y].size(); ++x)
            if (solution[y][x] != L'-') {
                EXPECT_EQ(cellLetter(*page, int(x), int(y)), solution[y][x]) << x << "," << y;
            }
    EXPECT_DOUBLE_EQ(page->completionPercent(), 100.0);
    page->history->beginMove();
    page->history->selectEntry(-1);
    page->selectWord(true, -1, -1, -1, -1);
    expectLettersDrawn(*page, "crossings");
    savePrint(*page, "crossings");
    expectUndoneToEmpty(*page, fresh);
}

// Each page in the middle of a move at both window sizes: the grid, its
// rulers and counts, the strip and the panel keep apart.
TEST(LineSamples, PagesInUseAtBothWindowSizes) {
    const tumi::Json json = lineSamples();
    const char* kinds[] = {"words", "blacks", "crossings"};
    for (const wxSize size : {wxSize(1280, 1024), wxSize(1920, 1080)}) {
        PuzzleIssue issue(PuzzleIssue::Whole{}, json);  // each size from a fresh solution
        TestCanvas canvas(size.x, size.y);
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(kinds[i]);
            // The page is declared after the canvas and the issue and is destroyed at the end of
            // each round, before either of them.
            std::unique_ptr<tumNet> page(issue.buildPage(canvas.window(), i));
            ASSERT_TRUE(page);
            paintPage(*page, size.x, size.y);
            page->history->beginMove();
            if (i == 0) {
                page->makeEntryCurrent(1);  // a word with a letter to find
                // The pointer goes to column 2 on the row of the selected word, two pixels inside
                // the cell and so off its corner.
                const wxPoint cell = page->layout.cellPixel(2, page->history->selStart().y);
                page->onMouseMove(cell.x + 2, cell.y + 2);
            } else if (i == 1) {
                click(*page, 3, 2);
                typeKey(*page, L'т');
                click(*page, 1, 1, true);
                click(*page, 1, 3, true);
                click(*page, 2, 1, true);
            } else {
                page->makeEntryCurrent(9);
                page->stripIndex = 0;
                for (const wchar_t* c = L"колос"; *c; ++c) typeKey(*page, *c);
                page->setCursor(true, 5, 2);
            }
            // Painted again after the moves, so the picture and the layout read below show the
            // page in use.
            const wxBitmap bmp = paintPage(*page, size.x, size.y);
            bmp.SaveFile(wxString::Format("%s/lines-%s-%dx%d.png", TUMAR_BINARY_DIR, kinds[i], size.x, size.y),
                         wxBITMAP_TYPE_PNG);
            const GridLayout& l = page->layout;
            EXPECT_GE(l.cellSize, 40);
            // Margins are counted in cells. With a cell of 40, an origin of 80, 11 columns and no
            // right margin the edge is 80 + 40 * 12 = 560.
            const int right = l.originX + l.cellSize * (page->grid->width + 1 + l.marginRight);
            EXPECT_LE(right, l.panelX()) << "the grid and what is beside it end left of the panel";
            EXPECT_GE(l.originX - l.cellSize * l.marginLeft, 0);
            EXPECT_GE(l.originY - l.cellSize * l.marginTop, 0) << "room for the strip above";
        }
    }
}
