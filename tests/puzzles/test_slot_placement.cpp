// The shared placement of a word into a slot: slot lengths, the agreement
// of a word with the grid, the preview's styles and letters, length tabs.
#include "puzzles/SlotPlacement.h"

#include "platform/Cp1251.h"

#include <gtest/gtest.h>

namespace {

// One row of cells, a character a cell ("-" void, " " block, "+" empty).
CroFile rowGrid(const wchar_t* cells, const wchar_t* initial = nullptr) {
    const wxString c(cells), i(initial ? initial : cells);
    CroFile g(int(c.length()), 1);
    for (size_t x = 0; x < c.length(); ++x) {
        g.cells[x] = tum::cp1251::gridByte(wchar_t(c[x].GetValue()));
        g.initialCells[x] = tum::cp1251::gridByte(wchar_t(i[x].GetValue()));
    }
    return g;
}

slots::Slot slotFrom(const CroFile& g, int x) { return slots::slotAt(g, GridPoint{x, 0}, true); }

}  // namespace

TEST(SlotPlacement, SlotLengthsStopAtTheEdgeBlocksAndVoid) {
    const CroFile g = rowGrid(L"+к++ ++-+");
    EXPECT_EQ(slotFrom(g, 0).length, 4);
    EXPECT_EQ(slotFrom(g, 2).length, 2);
    EXPECT_EQ(slotFrom(g, 4).length, 0) << "a block";
    EXPECT_EQ(slotFrom(g, 5).length, 2);
    EXPECT_EQ(slotFrom(g, 8).length, 1) << "the edge";
    EXPECT_EQ(slotFrom(g, 9).length, 0) << "off the grid";
    CroFile column(1, 3);
    column.cells = {'+', '+', ' '};
    EXPECT_EQ(slots::slotAt(column, GridPoint{0, 0}, false).length, 2);
}

TEST(SlotPlacement, AWordFitsWhereItsKnownLettersAgree) {
    const struct {
        const wchar_t* cells;
        const wchar_t* word;
        bool fits;
    } cases[] = {
        {L"+++++", L"слово", true},   {L"с+о++", L"слово", true},   {L"с+а++", L"слово", false},
        {L"с+о++", L"с++в+", true},   {L"+л+++", L"++++о", true},   {L"++++", L"слово", false},
        {L"+++++", L"слов", true},    {L"++ ++", L"слово", false},  {L"++ ++", L"++-++", true},
        {L"ёж+", L"ёжи", true},       {L"еж+", L"ёжи", false},
    };
    for (const auto& c : cases) {
        const CroFile g = rowGrid(c.cells);
        slots::Slot s;
        s.start = GridPoint{0, 0};
        s.length = g.width;  // blocks included, to read them
        EXPECT_EQ(slots::wordFits(g, s, c.word), c.fits) << wxString(c.cells) << " / " << wxString(c.word);
    }
}

TEST(SlotPlacement, PreviewStylesAndLetters) {
    // The slot holds a given "л" at 1, the user's "в" at 3; the word clashes at 3.
    const CroFile g = rowGrid(L"+л+в+", L"+л+++");
    const slots::Slot s = slotFrom(g, 0);
    ASSERT_EQ(s.length, 5);
    const struct {
        const char* what;
        bool active;
        slots::PreviewLook look;
        const char* styles;        // cell picture per cell
        const char* letterStyles;  // letter style per cell
        const wchar_t* letters;
    } cases[] = {
        {"word applies", true, {}, "22232", "25232", L"слвв+"},
        {"clash shows the word", true, {true, true}, "22232", "25232", L"слвк+"},
        {"given letters in their cell style", true, {false, false}, "22232", "22232", L"слвв+"},
        {"another length: plain", false, {}, "11111", "15111", L"+л+в+"},
    };
    for (const auto& c : cases) {
        const auto cells = slots::slotPreview(g, s, L"слвк+", c.active, c.look);
        ASSERT_EQ(cells.size(), 5u) << c.what;
        for (size_t k = 0; k < cells.size(); ++k) {
            EXPECT_EQ(cells[k].cell.x, int(k));
            EXPECT_EQ(styleIndex(cells[k].style), c.styles[k] - '0') << c.what << " cell " << k;
            EXPECT_EQ(styleIndex(cells[k].letterStyle), c.letterStyles[k] - '0') << c.what << " cell " << k;
            EXPECT_EQ(cells[k].letter, c.letters[k]) << c.what << " cell " << k;
        }
    }
    // A run laid from a point over a block (words placed by lines): the
    // block is a clash; the edge ends the preview.
    const CroFile blocked = rowGrid(L"++ +");
    slots::Slot over;
    over.start = GridPoint{1, 0};
    over.length = 5;
    const auto cells = slots::slotPreview(blocked, over, L"абвгд", true);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[1].style, CellStyle::Clash);
    EXPECT_EQ(cells[1].letter, L'б') << "a block shows the word's letter";
}

TEST(SlotPlacement, LengthTabsWrap) {
    slots::LengthTabs fill(5, 9);
    EXPECT_EQ(fill.count(), 5);
    EXPECT_EQ(fill.current(), 5);
    const std::pair<int, int> wraps[] = {{5, 5}, {9, 9}, {10, 5}, {4, 9}, {12, 7}, {0, 5}, {-1, 9}};
    for (auto [in, out] : wraps) EXPECT_EQ(fill.wrap(in), out) << in;
    fill.set(9);
    EXPECT_EQ(fill.next(), 5) << "after the last the first";
    EXPECT_EQ(fill.index(), 4);
    EXPECT_EQ(fill.atPanelX(0, 240), 5);
    EXPECT_EQ(fill.atPanelX(239, 240), 9);
    EXPECT_EQ(fill.atPanelX(100, 240), 7);
    EXPECT_EQ(fill.titles(), (std::vector<wxString>{"5", "6", "7", "8", "9"}));

    slots::LengthTabs pairs(5, 7, 2);  // the 5- and 7-cell slots of half-letter pairs
    EXPECT_EQ(pairs.count(), 2);
    EXPECT_EQ(pairs.next(), 7);
    pairs.set(7);
    EXPECT_EQ(pairs.index(), 1);
    EXPECT_EQ(pairs.next(), 5);
    EXPECT_EQ(pairs.atPanelX(61, 120), 7);
    EXPECT_EQ(pairs.atPanelX(59, 120), 5);
    EXPECT_EQ(pairs.wrap(9), 5);
    EXPECT_EQ(pairs.wrap(3), 7);
}
