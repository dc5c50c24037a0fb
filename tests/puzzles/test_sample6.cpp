// The sample issue of the fill-ins, half-letter pairs and tetrominoes
// (samples/sample6.json): each page is solved from empty to complete the way
// a player does it, with the mouse on the panel, the strip and the grid and
// with letter keys; the solved share reaches 100 % and undo takes it back.
// The pictures of each page are kept beside the tests.
#include "PuzzleFixture.h"

#include "TestSupport.h"
#include "engine/EntryPictures.h"
#include "engine/PageFactory.h"
#include "engine/SolvedShare.h"
#include "issue/tumDo.h"
#include "issue/tumNumber.h"
#include "puzzles/O5Net.h"
#include "puzzles/TENet.h"
#include "puzzles/VCNet.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <set>

using namespace puzzletest;

namespace {

// Parses the file anew on every call, so each test holds its own tree. The path is built from the
// source directory, so it does not depend on the working directory.
tumi::Json sample6() { return tumi::parseSource(tumtest::readAll(TUMAR_SOURCE_DIR "/samples/sample6.json")); }

// The page and state become parts of the name: "pairs" and "start" give sample6-pairs-start.png.
// Saving the same two again replaces the earlier picture.
wxString picturePath(const char* page, const char* state) {
    return wxString::Format("%s/sample6-%s-%s.png", TUMAR_BINARY_DIR, page, state);
}

// The pointer moved to the middle of a cell, then pressed there.
void clickCell(tumNet& page, int x, int y, bool right = false) {
    const wxRect r = page.layout.geometry().cellRect(x, y);
    const int px = r.x + r.width / 2, py = r.y + r.height / 2;
    page.onMouseMove(px, py);
    // A move is opened in the history before each simulated press, here and in the other click
    // helpers, so the press is handled inside a move of its own.
    page.history->beginMove();
    page.handlePress(right, px, py);
}

// A left press on a tab of the panel.
void clickTab(tumNet& page, int tab) {
    const int tabs = int(page.layout.tabTitles.size());
    // The tabs share the panel's width equally: with a width of 400 and 4 tabs each is 100 wide,
    // and tab 2 is pressed 250 pixels from the panel's left edge. The count is a divisor, so the
    // page must have tab titles.
    const int w = page.layout.panelWidth / tabs;
    page.history->beginMove();
    page.handlePress(false, page.layout.panelX() + tab * w + w / 2, page.layout.panelTop() + 8);
}

// A left press on an entry shown in the panel (the panel scrolled to its top).
void clickEntry(tumNet& page, int entry) {
    page.scrollPanel(-1000);
    int y = page.layout.panelTop() + page.layout.tabsHeight();
    // Sums the heights of the shown entries before this one. Hidden entries take no room: with
    // heights 20, hidden and 30, entry 3 begins 50 pixels below the tabs. The sum gives a screen
    // position only because the panel was scrolled to its top first.
    for (int i = 0; i < entry; ++i)
        if (page.isEntryShown(i)) y += entryPictureHeight(page.entries, page.entries.items[size_t(i)]);
    // A failed ASSERT leaves this helper but not the test that called it; the caller goes on and
    // its own checks on the entry then report too.
    ASSERT_TRUE(page.isEntryShown(entry)) << entry;
    ASSERT_LT(y + 4, page.layout.panelBottom()) << "entry " << entry << " is below the panel";
    page.history->beginMove();
    page.handlePress(false, page.layout.panelX() + page.layout.panelWidth / 2, y + 4);
    // Confirms that the press selected the intended entry, so a wrong offset shows up here and not
    // as a wrong letter in the grid later.
    ASSERT_EQ(page.entries.current, entry);
}

// A cell of an entry's slot that no other word crosses (else its first).
GridPoint plainCellOf(const tumNet& page, const tumi::Json& e) {
    const bool across = e["dir"].get<int>() == 1;
    const int x0 = e["x"].get<int>(), y0 = e["y"].get<int>();
    const wxString answer = wxString::FromUTF8(e["answer"].get<std::string>());
    const wxString text = wxString::FromUTF8(e["text"].get<std::string>());
    // The word stands in the answer on some pages and in the text on others, so the longer of the
    // two gives the length of the slot.
    const int n = int(std::max(answer.length(), text.length()));
    for (int k = 0; k < n; ++k) {
        const int x = x0 + (across ? k : 0), y = y0 + (across ? 0 : k);
        // A step of one cell at right angles to the word: (0, 1) for an across word, (1, 0) for a
        // down word.
        const int px = across ? 0 : 1, py = across ? 1 : 0;
        // Both neighbours across the word's direction must be free of letter cells. For an across
        // word starting at (2, 5), k = 1 looks at (3, 4) and (3, 6). In the top row the neighbour
        // has y = -1, so isLetterCell is also asked about places outside the grid.
        if (!page.grid->isLetterCell(x - px, y - py) && !page.grid->isLetterCell(x + px, y + py)) return {x, y};
    }
    return {x0, y0};
}

// What the player aims at: the solved share of the saved page.
double savedShare(tumNet& page, tumNumber& issue, size_t index) {
    // The save has to come first: the share below is computed from the issue, not from the live
    // page, so without it the result would be that of an earlier state. The call also leaves the
    // issue's current page set to this index.
    EXPECT_TRUE(page.history->save());
    issue.current = index;
    return pageSolvedShare(issue, index);
}

// Drops the selected entry and moves the pointer off the window before painting, so that the
// pictures show the page at rest. The 1280 by 1024 picture is painted last, which is the size of
// the tests' canvas and of checkDrawn.
void lookAt(tumNet& page, const char* name, const char* state) {
    page.history->selectEntry(-1);
    page.onMouseMove(-100, -100);
    paintPage(page, 1920, 1080).SaveFile(picturePath(name, (std::string(state) + "-1920").c_str()), wxBITMAP_TYPE_PNG);
    paintPage(page, 1280, 1024).SaveFile(picturePath(name, state), wxBITMAP_TYPE_PNG);
}

// Letters in the cells drawn on screen: pixels in a cell's middle darker than
// any cell background.
int darkPixels(const wxImage& img, const tumNet& page, int x, int y) {
    const wxRect r = page.layout.geometry().cellRect(x, y);
    int n = 0;
    // Only the middle half of the cell is scanned in each direction, which keeps its borders out
    // of the count: a 40-pixel cell starting at 100 is read from 110 to 129.
    for (int py = r.y + r.height / 4; py < r.y + 3 * r.height / 4; ++py)
        for (int px = r.x + r.width / 4; px < r.x + 3 * r.width / 4; ++px)
            if (std::min({img.GetRed(px, py), img.GetGreen(px, py), img.GetBlue(px, py)}) < 150) ++n;
    return n;
}

// The grid drawn where the layout puts it, and a letter in every cell that
// holds one.
void checkDrawn(tumNet& page) {
    // Paints before reading the layout, so the cell positions used below belong to this very
    // picture.
    const wxImage img = paintPage(page, 1280, 1024).ConvertToImage();
    const tumCro& g = *page.grid;
    ASSERT_GT(page.layout.cellSize, 20);
    // Asks for room for one column more than the grid has: 15 columns of 40 pixels need 640 pixels
    // between the origin and the panel.
    EXPECT_LE(page.layout.originX + page.layout.cellSize * (g.width + 1), page.layout.panelX()) << "grid left of the panel";
    for (int x = 0; x < g.width; ++x)
        for (int y = 0; y < g.height; ++y) {
            const wxRect r = page.layout.geometry().cellRect(x, y);
            const unsigned centre = pixelAt(img, r.x + r.width / 2, r.y + r.height / 2);
            // A '-' cell must show exactly the background colour at its centre. Tetromino pages
            // are exempt from this and pass on to the letter check, which applies only to cells
            // that hold a letter.
            if (g.cell(x, y) == '-' && !dynamic_cast<TENet*>(&page)) {
                EXPECT_EQ(centre, 0xE0E4E8u) << "no cell at " << x << "," << y;
            } else if (g.holdsLetter(x, y)) {
                EXPECT_GT(darkPixels(img, page, x, y), 5) << "letter at " << x << "," << y;
            }
        }
}

// Expects a fully solved page. The share is checked twice each time, on the live page and on the
// saved one, so a loss while saving shows up as a difference. The starting share is passed in
// because a page with given entries need not start at 0.
void expectShareAndUndo(tumNet& page, tumNumber& issue, size_t index, double atStart) {
    EXPECT_DOUBLE_EQ(page.completionPercent(), 100.0);
    EXPECT_DOUBLE_EQ(savedShare(page, issue, index), 100.0);
    page.history->undoAll();
    // The page is brought in line with the emptied history before its share is read; the
    // savedShare call after it then saves the undone state over the solved one.
    page.syncFromHistory();
    EXPECT_DOUBLE_EQ(page.completionPercent(), atStart);
    EXPECT_DOUBLE_EQ(savedShare(page, issue, index), atStart);
}

}  // namespace

TEST(Sample6, HasARealPageOfEachType) {
    const tumi::Json issue = sample6();
    EXPECT_EQ(wxString::FromUTF8(issue["name"].get<std::string>()), wxString(L"Пробный номер 6"));
    EXPECT_EQ(issue["n3"].get<int>(), 6);
    // The pointers refer into the parsed issue, which must stay alive and unchanged while they are
    // used. If a type occurs twice, the later page wins.
    std::map<int, const tumi::Json*> byType;
    for (const auto& p : issue["pages"]) byType[p["type"].get<int>()] = &p;
    // Checked before any lookup with [], which would insert a null pointer for a type that is not
    // there.
    ASSERT_TRUE(byType.count(9) && byType.count(5) && byType.count(20) && byType.count(7));
    const tumi::Json& fill = *byType[9];
    EXPECT_GE(fill["grid"].size(), 13u);
    std::set<size_t> lengths;
    // Lengths are taken after conversion from UTF-8, because the raw string counts bytes and a
    // Cyrillic letter takes two.
    for (const auto& e : fill["entries"]) lengths.insert(wxString::FromUTF8(e["answer"].get<std::string>()).length());
    // The sets must be equal: each of these lengths occurs at least once and no other length
    // occurs.
    EXPECT_EQ(lengths, (std::set<size_t>{5, 6, 7, 8, 9}));
    lengths.clear();
    for (const auto& e : (*byType[5])["entries"]) lengths.insert(wxString::FromUTF8(e["text"].get<std::string>()).length());
    EXPECT_EQ(lengths, (std::set<size_t>{6, 7, 8}));
    int pairs = 0;
    // The comparison adds 1 for each entry that is not given, so given pairs do not count towards
    // the eight.
    for (const auto& e : (*byType[20])["entries"]) pairs += e["fixed"].get<int>() == 0;
    EXPECT_GE(pairs, 8);
    EXPECT_GE((*byType[7])["grid"].size(), 8u);
}

TEST(Sample6, FillInsAreSolvedByTypingAndClicking) {
    const tumi::Json json = sample6();
    PuzzleIssue issue(PuzzleIssue::Whole{}, json);
    TestCanvas canvas(1280, 1024);
    for (size_t index = 0; index < json["pages"].size(); ++index) {
        const tumi::Json& description = json["pages"][index];
        const int type = description["type"].get<int>();
        if (type != 9 && type != 5) continue;
        SCOPED_TRACE(description["name"].get<std::string>());
        // The test owns the built page. A page of another class makes the cast give null, which
        // the next line reports.
        std::unique_ptr<O5Net> page(dynamic_cast<O5Net*>(issue.buildPage(canvas.window(), index)));
        ASSERT_TRUE(page);
        const char* name = type == 9 ? "fillin" : "givenwords";
        lookAt(*page, name, "start");
        checkDrawn(*page);
        const double atStart = page->completionPercent();
        EXPECT_LT(atStart, 20.0);

        for (size_t i = 0; i < description["entries"].size(); ++i) {
            const tumi::Json& e = description["entries"][i];
            if (e["fixed"].get<int>() == 1) continue;
            // The word: given by the text, or read from the solution rows.
            wxString answer = wxString::FromUTF8(e["text"].get<std::string>());
            // On this type the word is collected cell by cell from the solution rows, along the
            // entry's direction. Each row is converted before indexing, since x counts letters and
            // not bytes.
            if (type == 9) {
                answer.clear();
                const bool across = e["dir"].get<int>() == 1;
                const size_t n = wxString::FromUTF8(e["answer"].get<std::string>()).length();
                for (size_t k = 0; k < n; ++k) {
                    const int x = e["x"].get<int>() + (across ? int(k) : 0), y = e["y"].get<int>() + (across ? 0 : int(k));
                    answer += wxString::FromUTF8(description["solution"][size_t(y)].get<std::string>())[size_t(x)];
                }
            }
            // The tabs run by word length from the shortest: if the first is 5, a word of 7
            // letters is on tab 2.
            clickTab(*page, int(answer.length()) - page->tabs.first());
            clickEntry(*page, int(i));
            // Only these entries need typing, and it comes before the click in the grid, which
            // places the word as it then stands.
            if (type == 9)
                for (wxUniChar c : answer) typeKey(*page, wchar_t(c.GetValue()));
            const GridPoint at = plainCellOf(*page, e);
            clickCell(*page, at.x, at.y);
            EXPECT_EQ(page->entries.items[i].placed, 1) << answer;
        }
        for (const auto& [cell, letter] : solutionOf(description))
            EXPECT_EQ(cellLetter(*page, cell.x, cell.y), letter) << cell.x << "," << cell.y;
        lookAt(*page, name, "solved");
        checkDrawn(*page);
        const std::vector<wxBitmap> printed = page->printPage(1240, 1754, 150, 40);
        ASSERT_GE(printed.size(), 3u);
        printed[1].SaveFile(picturePath(name, "print-grid"), wxBITMAP_TYPE_PNG);
        printed[2].SaveFile(picturePath(name, "print-list"), wxBITMAP_TYPE_PNG);
        expectShareAndUndo(*page, issue.issue(), index, atStart);
    }
}

TEST(Sample6, HalfLetterPairsAreSolvedByPickingAndClicking) {
    const tumi::Json json = sample6();
    PuzzleIssue issue(PuzzleIssue::Whole{}, json);
    TestCanvas canvas(1280, 1024);
    for (size_t index = 0; index < json["pages"].size(); ++index) {
        const tumi::Json& description = json["pages"][index];
        if (description["type"].get<int>() != 20) continue;
        std::unique_ptr<VCNet> page(dynamic_cast<VCNet*>(issue.buildPage(canvas.window(), index)));
        ASSERT_TRUE(page);
        lookAt(*page, "pairs", "start");
        checkDrawn(*page);
        const double atStart = page->completionPercent();
        for (size_t i = 0; i < description["entries"].size(); ++i) {
            const tumi::Json& e = description["entries"][i];
            if (e["fixed"].get<int>() == 1) continue;
            const wxString pair = wxString::FromUTF8(e["text"].get<std::string>());
            const wxString word = wxString::FromUTF8(description["picks"][e["text"].get<std::string>()].get<std::string>());
            // Both strings hold two parts around a middle character. For a word string of 11, n is
            // 5: letters 0 to 4 form the first word, 5 is the divider and 6 to 10 form the second.
            // The same split applies to the pair with half.
            const size_t half = pair.length() / 2, n = word.length() / 2;
            // A length of 5 means two words of two letters with the divider between them, found on
            // the first tab; longer ones are on the second.
            clickTab(*page, int(word.length()) == 5 ? 0 : 1);
            clickEntry(*page, int(i));
            // The letters of each word, picked in order on the strip.
            std::vector<size_t> picks;
            size_t from = 0;
            for (size_t k = 0; k < n; ++k) {
                // Each search starts after the letter just picked, so the picks rise and a
                // repeated letter takes its next occurrence: "AA" out of "ABAC" gives 0 and 2.
                from = pair.find(word[k], from);
                picks.push_back(from++);
            }
            // The second word is searched for only beyond the middle character, so it cannot take
            // a letter of the first half.
            from = half + 1;
            for (size_t k = n + 1; k < word.length(); ++k) {
                from = pair.find(word[k], from);
                picks.push_back(from++);
            }
            const wxPoint strip = page->layout.stripOrigin(pair);
            const int s = page->layout.cellSize;
            for (size_t p : picks) {
                // A letter that was not found leaves npos in the list, which stops the test here
                // before it becomes a press far off the strip.
                ASSERT_LT(p, pair.length());
                page->history->beginMove();
                // The strip is a row of squares as wide as a grid cell: with s = 40, letter 3 is
                // pressed 140 pixels right of the strip's origin.
                page->handlePress(false, strip.x + int(p) * s + s / 2, strip.y + s / 2);
            }
            // Only the length is compared, which shows that all picks were taken before the pair
            // is placed; the letters themselves are checked against the solution after the loop.
            ASSERT_EQ(page->derivedWord(int(i)).length(), word.length()) << pair;
            clickCell(*page, e["x"].get<int>(), e["y"].get<int>());
            EXPECT_EQ(page->entries.items[i].placed, 1) << pair;
        }
        for (const auto& [cell, letter] : solutionOf(description))
            EXPECT_EQ(cellLetter(*page, cell.x, cell.y), letter) << cell.x << "," << cell.y;
        lookAt(*page, "pairs", "solved");
        checkDrawn(*page);
        const std::vector<wxBitmap> printed = page->printPage(1240, 1754, 150, 40);
        ASSERT_GE(printed.size(), 3u);
        printed[1].SaveFile(picturePath("pairs", "print-grid"), wxBITMAP_TYPE_PNG);
        printed[2].SaveFile(picturePath("pairs", "print-list"), wxBITMAP_TYPE_PNG);
        expectShareAndUndo(*page, issue.issue(), index, atStart);
    }
}

TEST(Sample6, TetrominoesAreSolvedByClickingPiecesIntoTheirRegions) {
    const tumi::Json json = sample6();
    PuzzleIssue issue(PuzzleIssue::Whole{}, json);
    TestCanvas canvas(1280, 1024);
    for (size_t index = 0; index < json["pages"].size(); ++index) {
        const tumi::Json& description = json["pages"][index];
        if (description["type"].get<int>() != 7) continue;
        std::unique_ptr<TENet> page(dynamic_cast<TENet*>(issue.buildPage(canvas.window(), index)));
        ASSERT_TRUE(page);
        lookAt(*page, "tetromino", "start");
        checkDrawn(*page);
        const double atStart = page->completionPercent();
        std::set<int> shapes;
        for (int i = 0; i < page->entries.count(); ++i) {
            // The piece's own second cell is the target for both grid clicks, so the place comes
            // from the page and not from the sample file.
            const GridPoint at = page->piece(page->pieceOfEntry(i)).cells[1];
            clickCell(*page, at.x, at.y);  // shows the pieces of that shape
            shapes.insert(page->currentShape);
            // Depends on the click before it: clickEntry demands that the entry is shown, and the
            // panel shows only the pieces of the chosen shape. The second click on the same cell
            // then places the piece.
            clickEntry(*page, i);
            clickCell(*page, at.x, at.y);
            EXPECT_TRUE(page->inGrid(i)) << i;
        }
        EXPECT_GE(shapes.size(), 5u);
        const std::vector<std::string>& rows = description["grid"].get<std::vector<std::string>>();
        for (size_t y = 0; y < rows.size(); ++y) {
            const wxString r = wxString::FromUTF8(rows[y]);
            for (size_t x = 0; x < r.length(); ++x)
                EXPECT_EQ(cellLetter(*page, int(x), int(y)), r[x] == ' ' ? L'-' : wchar_t(r[x].GetValue()))
                    << x << "," << y;
        }
        lookAt(*page, "tetromino", "solved");
        checkDrawn(*page);
        const std::vector<wxBitmap> printed = page->printPage(1240, 1754, 150, 40);
        ASSERT_EQ(printed.size(), 2u);
        printed[0].SaveFile(picturePath("tetromino", "print-grid"), wxBITMAP_TYPE_PNG);
        printed[1].SaveFile(picturePath("tetromino", "print-pieces"), wxBITMAP_TYPE_PNG);
        expectShareAndUndo(*page, issue.issue(), index, atStart);
    }
}
