// The rules of placing words along their rows and columns: where a word may
// go, and which empty cells can hold no letter any more.
#include "engine/rules/LinePlacementRules.h"
#include "platform/Cp1251.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A grid of rows as the rules read it: letters given in the initial cells.
CroFile gridOf(const std::vector<std::string>& rows) {
    // A Cyrillic letter takes two bytes in UTF-8, so the rows are widened first: one element is
    // then one cell, and "+к++" is four cells wide, not five.
    const std::vector<std::wstring> wide = [&] {
        std::vector<std::wstring> out;
        for (const std::string& r : rows) out.push_back(wxString::FromUTF8(r).ToStdWstring());
        return out;
    }();
    // The first row sets the width, so there must be at least one row and no later row may be
    // shorter.
    CroFile g(int(wide[0].size()), int(wide.size()));
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            const wchar_t c = wide[size_t(y)][size_t(x)];
            g.setCell(x, y, c < 0x80 ? uint8_t(c) : tum::cp1251::gridByte(c));
        }
    g.initialCells = g.cells;
    return g;
}

// Turns the grid bytes back into UTF-8 rows, so that a whole grid compares directly with the
// literals of a case.
std::vector<std::string> rowsOf(const CroFile& g) {
    std::vector<std::string> out;
    for (int y = 0; y < g.height; ++y) {
        wxString row;
        for (int x = 0; x < g.width; ++x) {
            const uint8_t b = g.cell(x, y);
            row += b >= 0x80 ? wchar_t(tum::cp1251::toChar(b)) : wchar_t(b);
        }
        out.push_back(row.ToStdString(wxConvUTF8));
    }
    return out;
}

// The line is a row for a word across and a column for a word down. With placed at 0 the word
// still counts as left for that line.
Entry word(bool across, int line, const char* answer) {
    Entry e;
    e.across = across ? 1 : 0;
    (across ? e.y : e.x) = line;
    e.answer = wxString::FromUTF8(answer);
    e.placed = 0;
    return e;
}

}  // namespace

TEST(LinePlacementRules, CellsNoLetterCanReachAreBlocked) {
    struct Case {
        const char* what;
        std::vector<std::string> grid;
        std::vector<Entry> words;
        std::vector<std::string> want;
    };
    // In "+к++" cells 0 and 2 touch the letter and are blocked, while cell 3 stays open; an
    // unplaced word in the row keeps all three open. Such a word does not save cell 2 of "-к+-++",
    // whose gap already holds a letter, yet cells 4 and 5 remain.
    const std::vector<Case> cases = {
        {"a line without words left blocks the empty cells beside its letters, not the next ones",
         {"+к++"}, {}, {"-к-+"}},
        {"a line with a word left keeps them open", {"+к++"}, {word(true, 0, "аб")}, {"+к++"}},
        {"a two-cell gap between blocks holding one letter", {"-к+-++"}, {word(true, 0, "аб")}, {"-к--++"}},
        {"the same at the edge of the grid, down a column",
         {"+", "к", "-"}, {word(false, 0, "аб")}, {"-", "к", "-"}},
        {"a cell closed on four sides", {"---", "-+-", "---"}, {word(true, 1, "аб")}, {"---", "---", "---"}},
        {"cells outside the puzzle close a cell too", {" + "}, {word(true, 0, "аб")}, {" - "}},
        {"a word whose line is off the grid counts for no line",
         {"++к++"}, {word(true, 7, "аб"), word(false, -3, "аб"), word(false, 90, "аб")}, {"+-к-+"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CroFile g = gridOf(c.grid);
        EntryList list;
        list.items = c.words;
        rules::lines::rebuildGrid(list, g);
        EXPECT_EQ(rowsOf(g), c.want);
    }
    // Grids larger than 100 x 100 are classified whole.
    CroFile big(130, 120);
    std::fill(big.cells.begin(), big.cells.end(), uint8_t('+'));
    // The letter stands past 100 both ways and no word is left, so its four neighbours must be
    // blocked and the cell two to the right must not.
    big.setCell(125, 110, tum::cp1251::gridByte(L'к'));
    big.initialCells = big.cells;
    rules::lines::rebuildGrid(EntryList{}, big);
    for (const GridPoint p : {GridPoint{124, 110}, GridPoint{126, 110}, GridPoint{125, 109}, GridPoint{125, 111}})
        EXPECT_EQ(big.cell(p.x, p.y), '-') << p.x << "," << p.y;
    EXPECT_EQ(big.cell(127, 110), '+');
}

TEST(LinePlacementRules, AWordGoesOnlyWhereItFitsAndTakesTheLettersItLacks) {
    const CroFile g = gridOf({"+к+++", "++-++"});
    struct Case {
        const char* word;
        GridPoint start;
        const char* want;  // "" for refused
    };
    // "о+" from column 0 puts "о" on an empty cell and reads "к" from the grid, giving "ок"; "+к"
    // leaves its unknown letter over an empty cell and is refused. "ба" in row 1 may end right
    // before the block in column 2.
    const std::vector<Case> cases = {
        {"ок", {0, 0}, "ок"},   {"+к", {0, 0}, ""},    {"о+", {0, 0}, "ок"}, {"кот", {1, 0}, "кот"},
        {"кит", {2, 0}, ""},    // the letter before it touches
        {"мо", {2, 0}, ""},     // "к" before it
        {"лак", {0, 0}, ""},    // clashes with "к"
        {"ок+", {0, 0}, ""},    // an unknown letter over an empty cell
        {"аб", {4, 0}, ""},     // past the edge
        {"аб", {1, 1}, ""},     // over a block
        {"ба", {0, 1}, "ба"},   {"б", {3, 1}, "б"},
    };
    for (const Case& c : cases) {
        const auto got = rules::lines::completedAt(g, wxString::FromUTF8(c.word), true, c.start);
        // A refusal comes back as no value and is turned into "", which is what the refused cases
        // expect.
        EXPECT_EQ(got ? got->ToStdString(wxConvUTF8) : std::string(), c.want) << c.word << " at " << c.start.x;
    }
}

