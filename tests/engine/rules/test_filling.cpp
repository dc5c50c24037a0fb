// Entries put into the letter grid, the padding of answers and how much of
// a grid is filled in.
#include "engine/rules/Filling.h"
#include "issue/CroFile.h"
#include "issue/Entry.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The string fills cells in storage order, which runs column by column. For a grid one row high it
// reads left to right, for a taller one it reads down the first column first. It must hold at
// least w * h characters, because the loop does not look for its end.
CroFile gridOf(int w, int h, const char* initial) {
    CroFile g(w, h);
    for (int i = 0; i < w * h; ++i) g.cells[size_t(i)] = uint8_t(initial[i]);
    g.initialCells = g.cells;
    // Numbers depend on which cells are open, so they are computed after the cells are set.
    // PlaceByNumber below finds its cells by them.
    g.computeNumbers();
    return g;
}

// Gives the raw cell bytes, one per cell, so the expected strings are written as CP1251 escapes:
// 0xE0 is а, 0xFF is я. A UTF-8 literal would take two bytes for a Cyrillic letter and not match.
std::string row(const CroFile& g, int y) {
    std::string s;
    for (int x = 0; x < g.width; ++x) s += char(g.cell(x, y));
    return s;
}

// By default the entry is a word that is placed and not given. The two flags act separately: with
// isPlaced 0 and fixed 1 the word is still written into the grid.
Entry placed(int x, int y, bool across, const wxString& answer, uint8_t isPlaced = 1, uint8_t fixed = 0) {
    Entry e;
    e.x = x;
    e.y = y;
    e.across = across;
    e.answer = answer;
    e.placed = isPlaced;
    e.fixed = fixed;
    return e;
}

TEST(ApplyPlaced, WritesAnswersClosedByOutlineCells) {
    CroFile g = gridOf(7, 1, "+++++++");
    g.cells[0] = 0xE0;  // a leftover letter: the grid starts from its initial cells
    EntryList list;
    list.items = {placed(1, 0, true, L"ко+т")};
    rules::applyPlacedEntries(list, g);
    // "+" takes no cell: к, о, т at 1..3; "-" before and after.
    EXPECT_EQ(row(g, 0), std::string("-\xEA\xEE\xF2-++"));
    EXPECT_EQ(g.initialCells, std::vector<uint8_t>(7, '+')) << "the initial copy stays as it was";
}

TEST(ApplyPlaced, CellBytesAndOverlaps) {
    // The closing "-" goes into the cell after the last one written. For "а -" at 0 that is cell
    // 3: а, block and outline take cells 0 to 2. In the overlap case the first word fills 0..3 and
    // closes at 4; the second, starting at 2, puts its "-" over the first word's letter in cell 1,
    // which gives а - б б - +.
    const struct {
        const char* what;
        std::vector<Entry> entries;
        std::string want;
    } cases[] = {
        {"unplaced entries are left out", {placed(0, 0, true, L"аб", 0)}, "++++++"},
        {"fixed entries are written", {placed(0, 0, true, L"аб", 0, 1)}, "\xE0\xE1-+++"},
        {"capitals and Latin letters become empty cells", {placed(0, 0, true, L"АzЯ")}, "+++-++"},
        {"blocks and outline pass as they are", {placed(0, 0, true, L"а -")}, "\xE0 --++"},
        {"the edge ends the word", {placed(4, 0, true, L"абв")}, "+++-\xE0\xE1"},
        {"an empty answer writes only the cell before", {placed(2, 0, true, L"")}, "+-++++"},
        {"later entries overwrite earlier ones", {placed(0, 0, true, L"аааа"), placed(2, 0, true, L"бб")},
         "\xE0-\xE1\xE1-+"},
    };
    for (const auto& c : cases) {
        CroFile g = gridOf(6, 1, "++++++");
        EntryList list;
        list.items = c.entries;
        rules::applyPlacedEntries(list, g);
        EXPECT_EQ(row(g, 0), c.want) << c.what;
    }
}

// The word takes (1, 1) and (1, 2), so its outline cells lie above and below it. Cell (0, 1) would
// be the "-" before the word if it ran across, so a "+" there shows that the direction was
// followed.
TEST(ApplyPlaced, DownEntriesRunAlongColumns) {
    CroFile g = gridOf(2, 4, "++++++++");  // column-major: 2 columns of 4
    EntryList list;
    list.items = {placed(1, 1, false, L"яя")};
    rules::applyPlacedEntries(list, g);
    EXPECT_EQ(g.cell(1, 0), '-');
    EXPECT_EQ(g.cell(1, 1), 0xFF);
    EXPECT_EQ(g.cell(1, 2), 0xFF);
    EXPECT_EQ(g.cell(1, 3), '-');
    EXPECT_EQ(g.cell(0, 1), '+');
}

// The same answers written as scanword answers ("+" takes no cell) and as
// placed words ("+" is an unknown letter in its own cell), over a crossing
// letter at cell 3, then taken out again.
TEST(ApplyPlaced, UnknownLettersSkippedOrInPlace) {
    using rules::UnknownLetters;
    // Trace of "ко+кс" from cell 1. Skipped: the letters take 1..4, the second к replaces the
    // crossing letter at 3, and "-" falls on 5. In place: the "+" stands on cell 3 and leaves the
    // crossing letter alone, к and с take 4 and 5, and "-" falls on 6. With padding, the last "+"
    // of "к+т+" is dropped in both ways. An answer of pluses alone, when skipped, still closes at
    // its own start, unlike the empty answer above.
    const struct {
        const char* what;
        const wchar_t* answer;
        bool padded;
        const char* skipped;  // 9 x 1, the entry starts at 1
        const char* inPlace;
    } cases[] = {
        {"a full word", L"кот", false, "-\xEA\xEE\xF2-++++", "-\xEA\xEE\xF2-++++"},
        {"an inner unknown", L"к+т", false, "-\xEA\xF2-+++++", "-\xEA+\xF2-++++"},
        {"an unknown over the crossing letter", L"ко+кс", false, "-\xEA\xEE\xEA\xF1-+++",
         "-\xEA\xEE\xE0\xEA\xF1-++"},
        {"unknown last letters of an unpadded word", L"ко++", false, "-\xEA\xEE-+++++", "-\xEA\xEE\xE0+-+++"},
        {"the padding of a padded answer", L"к+т+", true, "-\xEA\xF2-+++++", "-\xEA+\xF2-++++"},
        {"nothing known yet", L"++++", false, "--+\xE0+++++", "-++\xE0+-+++"},
    };
    for (const auto& c : cases) {
        for (UnknownLetters unknown : {UnknownLetters::Skipped, UnknownLetters::InPlace}) {
            CroFile g = gridOf(9, 1, "+++\xE0+++++");
            EntryList list;
            list.answerPadded = c.padded;
            list.items = {placed(1, 0, true, c.answer)};
            rules::applyPlacedEntries(list, g, unknown);
            const bool inPlace = unknown == UnknownLetters::InPlace;
            EXPECT_EQ(row(g, 0), std::string(inPlace ? c.inPlace : c.skipped))
                << c.what << (inPlace ? " (in place)" : " (skipped)");
            // The same grid is used again with the word still in it. The second call has to go
            // back to the initial cells, which hold the crossing letter, or that letter would be
            // lost wherever the word had covered it.
            list.items[0].placed = 0;
            rules::applyPlacedEntries(list, g, unknown);
            EXPECT_EQ(row(g, 0), std::string("+++\xE0+++++")) << c.what << ": taken out";
        }
    }
}

TEST(PlaceByNumber, TextsStartingWithANumberGoToTheirCell) {
    CroFile g = gridOf(3, 3, "+++++++++");  // numbers 1 (0,0), 2 (1,0), 3 (2,0), 4 (0,1), 5 (0,2)
    EntryList list;
    // The digits before the dot are the cell number, and the space after the dot may be missing.
    // The grid has numbers 1 to 5, so 9 and 0 match no cell and, like texts that do not start with
    // a number, leave the entry at (-1, -1).
    for (const wchar_t* text : {L"5. пять", L"2.два", L"9. нет такого", L"0. ноль", L"без номера", L"x. буква"}) {
        Entry e;
        e.text = text;
        list.items.push_back(e);
    }
    rules::placeEntriesByNumber(list, g);
    const std::vector<std::pair<int, int>> want = {{0, 2}, {1, 0}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(std::make_pair(list.items[i].x, list.items[i].y), want[i]) << list.items[i].text;
}

// Pluses at the end shrink or grow to one, while a plus before a letter stays: "+а+" does not
// change. An answer without letters becomes a single "+".
TEST(PadAnswer, EndsInExactlyOnePlus) {
    for (auto [in, out] : {std::pair{L"аб+++", L"аб+"}, std::pair{L"аб", L"аб+"}, std::pair{L"", L"+"},
                           std::pair{L"+а+", L"+а+"}, std::pair{L"+++", L"+"}}) {
        wxString answer = in;
        padAnswer(answer);
        EXPECT_EQ(answer, wxString(out));
        // An entry list pads only when its type asks for it.
        EntryList list;
        Entry e;
        e.answer = in;
        // The first call must leave the answer as it was, so the second one, made after
        // answerPadded is set, works on the same input as the free function.
        list.padAnswer(e);
        EXPECT_EQ(e.answer, wxString(in));
        list.answerPadded = 1;
        list.padAnswer(e);
        EXPECT_EQ(e.answer, wxString(out));
    }
}

TEST(Completion, CountsOnlyTheCellsTheUserFills) {
    // A cell counts for the user if it began as "+" or if its given letter was changed. In the 200
    // / 3 case that makes cells 0, 2 and 3, of which 0 and 2 hold letters. With no such cell the
    // result is 0, not a division by zero.
    const struct {
        const char* what;
        const char* initial;  // 4 x 1
        const char* now;
        double want;
    } cases[] = {
        {"nothing to fill", " -  ", " -  ", 0.0},
        {"all empty", "++++", "++++", 0.0},
        {"one of four", "++++", "\xE0+++", 25.0},
        {"blocks and outline do not count", "+ -+", "\xE0 -+", 50.0},
        {"unchanged given letters do not count", "\xE0\xE1++", "\xE0\xE1\xE2+", 50.0},
        {"a changed given letter is the user's", "\xE0\xE1++", "\xE2\xE1\xE2+", 200.0 / 3.0},
        {"a cleared given letter counts as empty", "\xE0+++", "++++", 0.0},
        {"all filled", "++++", "\xE0\xE0\xE0\xE0", 100.0},
    };
    for (const auto& c : cases) {
        CroFile g = gridOf(4, 1, c.initial);
        // Only cells is overwritten: initialCells keeps the starting state, and comparing the two
        // tells a given letter from a changed one.
        for (int x = 0; x < 4; ++x) g.cells[size_t(x)] = uint8_t(c.now[x]);
        EXPECT_DOUBLE_EQ(rules::completionPercent(g), c.want) << c.what;
    }
    EXPECT_DOUBLE_EQ(rules::completionPercent(CroFile()), 0.0) << "an empty grid";
}

}  // namespace

// Given letters written into their word's letter cells only: a "+" skips a
// cell, the word stops at a block or the edge, no cell around it changes.
TEST(AnswerLetters, StayInsideTheirWord) {
    // Here a "+" in the answer moves on by one cell, whereas applyPlacedEntries by default gives
    // it none. A word that starts outside writes nothing, even though о and т of "кот" from -1
    // would fall on cells 0 and 1.
    struct Case {
        const char* what;
        const char* grid;
        Entry entry;
        const char* want;
    } cases[] = {
        {"plain", " +++ ", placed(1, 0, true, L"кот"), " \xEA\xEE\xF2 "},
        {"a gap", "++++", placed(0, 0, true, L"к+т"), "\xEA+\xF2+"},
        {"stops at a block", "++ +", placed(0, 0, true, L"кот"), "\xEA\xEE +"},
        {"stops at the edge", "++", placed(0, 0, true, L"кот"), "\xEA\xEE"},
        {"starts outside", "++", placed(-1, 0, true, L"кот"), "++"},
    };
    for (const Case& c : cases) {
        const int w = int(std::strlen(c.grid));
        CroFile g = gridOf(w, 1, c.grid);
        rules::writeAnswerLetters(c.entry, g);
        EXPECT_EQ(row(g, 0), c.want) << c.what;
    }
}

// кот and кит lie on the same three cells and differ in the middle one, so 0xE8 there is the и of
// кит. The third entry is neither placed nor fixed and stays out of the grid.
TEST(AnswerLetters, OnlyFixedEntriesStayPlaced) {
    EntryList list;
    list.items = {placed(0, 0, true, L"кот", 1, 0), placed(0, 0, true, L"кит", 1, 1), placed(0, 0, false, L"ток", 0, 0)};
    rules::keepFixedEntriesOnly(list);
    EXPECT_EQ(list.items[0].placed, 0);
    EXPECT_EQ(list.items[1].placed, 1);
    EXPECT_EQ(list.items[2].placed, 0);
    CroFile g = gridOf(3, 1, "+++");
    rules::applyPlacedEntries(list, g);
    EXPECT_EQ(row(g, 0), "\xEA\xE8\xF2") << "only the fixed answer is written";
}
