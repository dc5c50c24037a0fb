// What is right on every kind of page, through the real pages of the sample
// issues: the solution read from the page's data agrees with the letters the
// samples were made from; a page filled with it checks with no errors; one
// changed letter is the one error found; a revealed letter is an ordinary
// move that one undo takes away; the kinds whose data does not hold their
// solution say why.
#include "PageMoves.h"
#include "PuzzleFixture.h"

#include "TestSupport.h"
#include "engine/rules/Solution.h"
#include "issue/tumDo.h"
#include "issue/tumNumber.h"
#include "platform/Cp1251.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace puzzletest;

namespace {

struct KindRow {
    int type;
    const char* sample;  // samples/<sample>.json
    int sampleType;      // the type of the sample page it is built from
    bool known;
};

// Type 16 has no page of its own in the samples: it is the crossword of
// type 4 under its second code.
const KindRow kKinds[] = {
    {0, "lines", 0, true},      {1, "lines", 1, true},      {2, "sample3", 2, true},    {3, "sample3", 3, false},
    {4, "sample", 4, true},     {5, "sample6", 5, true},    {6, "sample3", 6, true},    {7, "sample6", 7, true},
    {8, "sample2", 8, true},    {9, "sample6", 9, false},   {10, "sample3", 10, true},  {11, "sample", 11, true},
    {12, "sample2", 12, true},  {13, "lines", 13, false},   {14, "sample4", 14, false}, {15, "sample3", 15, false},
    {16, "sample", 4, true},    {17, "sample-7", 17, true}, {18, "sample2", 18, false}, {19, "sample-7", 19, true},
    {20, "sample6", 20, false}, {21, "sample-7", 21, true}, {22, "sample", 22, false},  {23, "sample4", 23, false},
};

std::string rowName(const KindRow& row) { return "type " + std::to_string(row.type) + " from " + row.sample; }

// The letters the sample page was made from: its "solution" rows, the grid
// itself for the kinds whose grid is the solution, else the answers of its
// entries laid from their starts.
std::map<Cell, wchar_t> referenceOf(const tumi::Json& page) {
    const int type = page["type"].get<int>();
    if (page.contains("solution") || !(type == 0 || type == 1 || type == 7)) return solutionOf(page);
    std::map<Cell, wchar_t> out;
    int y = 0;
    for (const auto& r : page["grid"]) {
        const wxString row = wxString::FromUTF8(r.get<std::string>());
        for (size_t x = 0; x < row.length(); ++x)
            if (row[x] >= 0x430 && row[x] <= 0x451) out[{int(x), y}] = wchar_t(row[x].GetValue());
        ++y;
    }
    return out;
}

wchar_t folded(wchar_t c) { return c == L'ё' ? L'е' : c; }

// A letter other than the expected one.
wchar_t otherThan(uint8_t expected) {
    return rules::checkedLetter(expected) == tum::cp1251::gridByte(L'ж') ? L'ш' : L'ж';
}

// One recorded move of the page, as the page records a typed letter or a
// blackened cell: one move group, the grid letter, the page synced.
void putLetter(tumNet& page, GridPoint c, wchar_t letter) {
    page.history->beginMove();
    ASSERT_TRUE(page.history->putGridLetter(c.x, c.y, letter)) << c.x << "," << c.y;
    page.syncFromHistory();
}

bool sameCells(const std::vector<GridPoint>& a, const std::vector<GridPoint>& b) { return a == b; }

struct Built {
    tumi::Json json;
    size_t index = 0;
    std::unique_ptr<PuzzleIssue> issue;
    std::unique_ptr<tumNet> page;
    rules::PageSolution solution;
};

void build(const KindRow& row, wxWindow* canvas, Built& out) {
    out.json = tumi::parseSource(tumtest::readAll(wxString(TUMAR_SOURCE_DIR "/samples/") + row.sample + ".json"));
    bool found = false;
    for (size_t i = 0; i < out.json["pages"].size() && !found; ++i)
        if (out.json["pages"][i]["type"].get<int>() == row.sampleType) {
            out.index = i;
            found = true;
        }
    ASSERT_TRUE(found);
    out.json["pages"][out.index]["type"] = row.type;
    out.issue = std::make_unique<PuzzleIssue>(PuzzleIssue::Whole{}, out.json);
    out.page.reset(out.issue->buildPage(canvas, out.index));
    ASSERT_TRUE(out.page);
    const IssuePage& record = out.issue->issue().pages[out.index];
    out.solution = rules::solutionOfPage(record.type, record.data.data(), record.data.size());
}

// The solution read from the data is the one the sample was made from.
void expectAgreesWithSample(const Built& b) {
    const std::map<Cell, wchar_t> reference = referenceOf(b.json["pages"][b.index]);
    const tumCro& g = *b.page->grid;
    ASSERT_EQ(b.solution.width, g.width);
    ASSERT_EQ(b.solution.height, g.height);
    int letters = 0;
    for (int x = 0; x < g.width; ++x)
        for (int y = 0; y < g.height; ++y) {
            const uint8_t e = b.solution.expectedAt(x, y);
            const auto ref = reference.find({x, y});
            if (e == 0 || e == rules::kExpectedBlack) {
                EXPECT_TRUE(ref == reference.end()) << "no letter expected at " << x << "," << y;
                continue;
            }
            ++letters;
            ASSERT_TRUE(ref != reference.end()) << "a letter expected at " << x << "," << y;
            EXPECT_EQ(folded(tum::cp1251::letterChar(e)), folded(ref->second)) << x << "," << y;
        }
    EXPECT_GT(letters, 8);
}

// The page's kind takes a revealed letter as a grid letter move: fill the
// page with its solution through it, change one letter, reveal one.
void checkThroughThePage(tumNet& page, const rules::PageSolution& solution) {
    const tumCro& g = *page.grid;
    // The fresh page: empty cells are not wrong, given letters are right.
    EXPECT_TRUE(rules::wrongCells(solution, g).empty());
    EXPECT_FALSE(rules::isSolvedCorrectly(solution, g));
    GridPoint typed{-1, -1};
    for (int x = 0; x < g.width; ++x)
        for (int y = 0; y < g.height; ++y) {
            const uint8_t e = solution.expectedAt(x, y);
            if (e == rules::kExpectedBlack) {
                EXPECT_FALSE(rules::revealCell(solution, g, x, y)) << "no letter belongs at " << x << "," << y;
                if (g.cell(x, y) != '-') putLetter(page, {x, y}, '-');  // a given word's end is black already
                continue;
            }
            const auto move = rules::revealCell(solution, g, x, y);
            if (!e || g.isGiven(x, y)) {
                EXPECT_FALSE(move) << "nothing to reveal at " << x << "," << y;
                continue;
            }
            ASSERT_TRUE(move) << x << "," << y;
            EXPECT_EQ(move->cell, (GridPoint{x, y}));
            putLetter(page, move->cell, move->letter);
            EXPECT_FALSE(rules::revealCell(solution, g, x, y)) << "revealed already at " << x << "," << y;
            if (typed.x < 0) typed = {x, y};
        }
    ASSERT_GE(typed.x, 0);
    const size_t movesFilled = page.history->position;
    EXPECT_TRUE(rules::wrongCells(solution, g).empty());
    EXPECT_TRUE(rules::isSolvedCorrectly(solution, g));

    // One letter changed: that cell and no other is wrong; checking records nothing.
    const uint8_t right = solution.expectedAt(typed.x, typed.y);
    putLetter(page, typed, otherThan(right));
    const size_t movesBefore = page.history->position;
    EXPECT_TRUE(sameCells(rules::wrongCells(solution, g), {typed}));
    EXPECT_FALSE(rules::isSolvedCorrectly(solution, g));
    EXPECT_EQ(page.history->position, movesBefore);
    undo(page);
    EXPECT_EQ(page.history->position, movesFilled);
    EXPECT_TRUE(rules::isSolvedCorrectly(solution, g));

    // Reveal on an emptied cell: the right letter, one move, one undo.
    putLetter(page, typed, '+');
    EXPECT_TRUE(rules::wrongCells(solution, g).empty()) << "an empty cell is not wrong";
    const auto move = rules::revealCell(solution, g, typed.x, typed.y);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->letter, tum::cp1251::letterChar(right));
    putLetter(page, move->cell, move->letter);
    EXPECT_EQ(cellLetter(page, typed.x, typed.y), tum::cp1251::letterChar(right));
    EXPECT_TRUE(rules::isSolvedCorrectly(solution, g));
    undo(page);
    EXPECT_EQ(g.cell(typed.x, typed.y), '+');
    EXPECT_FALSE(rules::isSolvedCorrectly(solution, g));
}

// One move group of the page: the reveal's moves, the page synced.
void placeByReveal(tumNet& page, const rules::PlacementReveal& reveal) {
    page.history->beginMove();
    EXPECT_TRUE(rules::recordReveal(*page.history, reveal));
    page.syncFromHistory();
}

bool standsAt(const tumNet& page, const rules::EntryPlace& p) {
    const Entry& e = page.entries.items[size_t(p.entry)];
    return (e.placed || e.fixed) && e.x == p.start.x && e.y == p.start.y && (e.across != 0) == p.across;
}

// The cells of a place as offsets from its start: places of one shape.
std::vector<GridPoint> shapeOf(const rules::EntryPlace& p) {
    std::vector<GridPoint> out;
    for (const GridPoint& c : p.cells) out.push_back({c.x - p.start.x, c.y - p.start.y});
    return out;
}

// The page's kind places whole words or pieces: fill it by revealing each
// entry's place, put one piece into another's place, reveal one.
void checkByPlacing(tumNet& page, const rules::PageSolution& solution) {
    const tumCro& g = *page.grid;
    EXPECT_TRUE(rules::wrongCells(solution, g).empty());
    ASSERT_FALSE(solution.places.empty());
    for (const rules::EntryPlace& p : solution.places) {
        SCOPED_TRACE("entry " + std::to_string(p.entry));
        for (const GridPoint& c : p.cells) {
            EXPECT_FALSE(rules::revealCell(solution, g, c.x, c.y)) << "pieces are placed whole";
            const auto reveal = rules::revealPlacement(solution, page.entries, c.x, c.y);
            if (!reveal) continue;
            EXPECT_FALSE(page.entries.items[size_t(reveal->place.entry)].fixed);
            placeByReveal(page, *reveal);
            EXPECT_TRUE(standsAt(page, reveal->place));
        }
        EXPECT_TRUE(standsAt(page, p));
    }
    for (const rules::EntryPlace& p : solution.places)
        for (const GridPoint& c : p.cells)
            EXPECT_FALSE(rules::revealPlacement(solution, page.entries, c.x, c.y)) << "in place already";
    EXPECT_TRUE(rules::wrongCells(solution, g).empty());
    EXPECT_TRUE(rules::isSolvedCorrectly(solution, g));
    if (!rules::isSolvedCorrectly(solution, g))
        for (int y = 0; y < g.height; ++y) ADD_FAILURE() << "row " << y << ": " << wxString(gridRow(page, y)).utf8_str();
    const size_t movesFilled = page.history->position;

    // One piece in the place of another of its shape: the cells of that
    // place where the letters differ are wrong, and nothing else.
    bool misplaced = false;
    for (const rules::EntryPlace& a : solution.places)
        for (const rules::EntryPlace& b : solution.places) {
            if (misplaced || a.entry == b.entry || shapeOf(a) != shapeOf(b)) continue;
            if (page.entries.items[size_t(a.entry)].fixed || page.entries.items[size_t(b.entry)].fixed) continue;
            rules::PlacementReveal swap{{b.entry, a.entry}, {}, {}, {a.entry, b.start, b.across, b.cells}, solution.placedMarked};
            placeByReveal(page, swap);
            const std::vector<GridPoint> wrong = rules::wrongCells(solution, g);
            if (!standsAt(page, swap.place) || wrong.empty()) {
                undo(page);  // the page refused it, or the two read alike
                continue;
            }
            misplaced = true;
            for (const GridPoint& c : wrong)
                EXPECT_NE(std::find(b.cells.begin(), b.cells.end(), c), b.cells.end())
                    << "wrong outside the misplaced piece at " << c.x << "," << c.y;
            EXPECT_FALSE(rules::isSolvedCorrectly(solution, g));
            const auto back = rules::revealPlacement(solution, page.entries, b.start.x, b.start.y);
            ASSERT_TRUE(back);
            EXPECT_EQ(back->place.entry, b.entry);
            EXPECT_EQ(back->unplace, (std::vector<int>{a.entry})) << "the misplaced piece comes out first";
            undo(page);
        }
    // The snakes' sample has no two words of one length and direction.
    EXPECT_TRUE(misplaced || page.history->pageType == 21) << "no two pieces of one shape to swap";
    EXPECT_EQ(page.history->position, movesFilled);
    EXPECT_TRUE(rules::isSolvedCorrectly(solution, g));

    // Reveal on an emptied cell: one move group that one undo takes away.
    for (const rules::EntryPlace& p : solution.places) {
        if (page.entries.items[size_t(p.entry)].fixed) continue;
        page.history->beginMove();
        page.history->selectEntry(p.entry);
        ASSERT_TRUE(page.history->unplaceEntry());
        page.history->selectEntry(-1);
        page.syncFromHistory();
        GridPoint empty{-1, -1};
        for (const GridPoint& c : p.cells)
            if (empty.x < 0 && g.cell(c.x, c.y) == '+') empty = c;
        if (empty.x < 0) continue;  // every cell kept by crossing words
        EXPECT_TRUE(rules::wrongCells(solution, g).empty()) << "an empty cell is not wrong";
        const auto reveal = rules::revealPlacement(solution, page.entries, empty.x, empty.y);
        ASSERT_TRUE(reveal);
        EXPECT_EQ(reveal->place.entry, p.entry);
        EXPECT_TRUE(reveal->unplace.empty());
        placeByReveal(page, *reveal);
        EXPECT_EQ(rules::checkedLetter(g.cell(empty.x, empty.y)),
                  rules::checkedLetter(solution.expectedAt(empty.x, empty.y)));
        EXPECT_TRUE(rules::isSolvedCorrectly(solution, g));
        undo(page);
        EXPECT_EQ(g.cell(empty.x, empty.y), '+');
        return;
    }
    ADD_FAILURE() << "no piece to reveal on an empty cell";
}

// The phrases with missing letters: the letters typed into the phrases
// stand in the page's letter grid (letterGrid), where the check looks.
void checkByPhraseLetters(tumNet& page, const rules::PageSolution& solution) {
    auto letters = [&page]() -> const CroFile& { return *page.letterGrid(); };
    EXPECT_TRUE(rules::wrongCells(solution, letters()).empty());
    auto reveal = [&](GridPoint c) {
        const std::vector<rules::EntryLetterReveal> moves =
            rules::revealEntryLetters(solution, page.entries, c.x, c.y);
        if (moves.empty()) return false;
        page.history->beginMove();
        EXPECT_TRUE(rules::recordReveal(*page.history, moves));
        page.syncFromHistory();
        return true;
    };
    // The cell of one phrase alone, to change and to reveal.
    std::map<Cell, int> phrasesAt;
    for (const rules::EntryPlace& p : solution.places)
        for (const GridPoint& c : p.cells) ++phrasesAt[{c.x, c.y}];
    GridPoint alone{-1, -1};
    const rules::EntryPlace* owner = nullptr;
    int revealed = 0;
    for (const rules::EntryPlace& p : solution.places) {
        for (const GridPoint& c : p.cells) {
            const bool given = page.entries.items[size_t(p.entry)].fixed;
            if (reveal(c)) ++revealed;
            EXPECT_TRUE(rules::revealEntryLetters(solution, page.entries, c.x, c.y).empty()) << "revealed already";
            if (!owner && !given && phrasesAt[{c.x, c.y}] == 1) {
                alone = c;
                owner = &p;
            }
        }
    }
    EXPECT_GT(revealed, 8);
    EXPECT_TRUE(rules::wrongCells(solution, letters()).empty());
    EXPECT_TRUE(rules::isSolvedCorrectly(solution, letters()));
    ASSERT_TRUE(owner);

    // One letter of one phrase changed: that cell is the one error.
    const std::vector<rules::EntryLetterReveal> none =
        rules::revealEntryLetters(solution, page.entries, alone.x, alone.y);
    EXPECT_TRUE(none.empty());
    const Entry& e = page.entries.items[size_t(owner->entry)];
    size_t k = 0;
    while (owner->cells[k] != alone) ++k;
    int position = -1;
    for (size_t at = 0, missing = 0; at < e.text.length() && position < 0; ++at)
        if (e.text[at] == '+' && missing++ == k) position = int(at);
    ASSERT_GE(position, 0);
    auto typeInto = [&](wchar_t letter) {
        page.history->beginMove();
        page.history->selectEntry(owner->entry);
        ASSERT_TRUE(page.history->setEntryAnswerLetter(position, letter));
        page.syncFromHistory();
    };
    typeInto(otherThan(solution.expectedAt(alone.x, alone.y)));
    EXPECT_EQ(rules::wrongCells(solution, letters()), (std::vector<GridPoint>{alone}));
    undo(page);
    EXPECT_TRUE(rules::isSolvedCorrectly(solution, letters()));

    // Reveal on the emptied cell: one move group, one undo.
    typeInto('+');
    EXPECT_EQ(letters().cell(alone.x, alone.y), '+');
    EXPECT_TRUE(rules::wrongCells(solution, letters()).empty());
    ASSERT_TRUE(reveal(alone));
    EXPECT_TRUE(rules::isSolvedCorrectly(solution, letters()));
    undo(page);
    EXPECT_EQ(letters().cell(alone.x, alone.y), '+');
}

TEST(PageSolutions, EveryKindSaysWhatIsRightOrWhyNot) {
    ASSERT_EQ(std::size(kKinds), 24u);
    TestCanvas canvas;
    for (const KindRow& row : kKinds) {
        SCOPED_TRACE(rowName(row));
        Built b;
        build(row, canvas.window(), b);
        if (!b.page) continue;
        const rules::PageSolution& s = b.solution;
        EXPECT_EQ(s.known, row.known);
        if (!s.known) {
            EXPECT_FALSE(s.reason.empty());
            EXPECT_EQ(s.reveal, rules::RevealWay::None);
            EXPECT_TRUE(rules::wrongCells(s, *b.page->grid).empty());
            EXPECT_FALSE(rules::isSolvedCorrectly(s, *b.page->grid));
            for (int x = 0; x < b.page->grid->width; ++x)
                for (int y = 0; y < b.page->grid->height; ++y)
                    EXPECT_FALSE(rules::revealCell(s, *b.page->grid, x, y));
            continue;
        }
        EXPECT_TRUE(s.reason.empty());
        expectAgreesWithSample(b);
        if (s.reveal == rules::RevealWay::GridLetter)
            checkThroughThePage(*b.page, s);
        else if (s.reveal == rules::RevealWay::PlaceEntry)
            checkByPlacing(*b.page, s);
        else if (s.reveal == rules::RevealWay::EntryLetter)
            checkByPhraseLetters(*b.page, s);
        else
            ADD_FAILURE() << "a known solution without a way to reveal it";
    }
}

}  // namespace
