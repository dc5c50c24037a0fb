// What is right on a page, read from small pages made with the tumi
// builder: Ё and Е are one letter, black cells to find, kinds whose data
// lacks the answers, damaged data, the word reveal, the next word with an
// empty cell and the saved moves of a page checked without building it.
#include "TestSupport.h"
#include "engine/rules/Solution.h"
#include "issue/PageCommon.h"
#include "issue/tumNumber.h"
#include "platform/ByteReader.h"
#include "platform/Cp1251.h"
#include "platform/Folders.h"
#include "tools/tumi/Tumi.h"

#include <gtest/gtest.h>

namespace {

using rules::PageSolution;

// The entries come as JSON text. In them dir 1 runs across and dir 0 down, and x and y are the
// cell of the first letter, counted from 0.
tumi::Json pageOf(int type, std::initializer_list<const char*> rows, const char* entries) {
    tumi::Json page;
    page["type"] = type;
    page["grid"] = tumi::Json::array();
    for (const char* r : rows) page["grid"].push_back(r);
    page["entries"] = tumi::Json::parse(entries);
    return page;
}

// The solution is read from the page's binary data, not from the JSON, so these tests go through
// the same bytes that an issue's page record holds. The bytes stay in a local variable because the
// call gets a bare pointer to them.
PageSolution solutionOf(const tumi::Json& page) {
    const std::string bytes = tumi::pageData(page);
    return rules::solutionOfPage(page["type"].get<int>(), reinterpret_cast<const uint8_t*>(bytes.data()),
                                 bytes.size());
}

// The grid of a page as read, the state a page starts from.
CroFile gridOf(const tumi::Json& page, EntryList* entries = nullptr) {
    // The reader is given a pointer into this string, so the string has to outlive the read. A
    // failed read marks the test as failed but does not stop it, and the caller then gets whatever
    // was read so far.
    const std::string bytes = tumi::pageData(page);
    tum::ByteReader reader(bytes.data(), bytes.size());
    CroFile grid;
    EntryList list;
    EXPECT_TRUE(readPageCommon(reader, page["type"].get<int>(), grid, list));
    if (entries) *entries = list;
    return grid;
}

// "+" and "-" are cell marks and are stored as their own codes; letters are turned into their
// CP1251 grid byte first.
void put(CroFile& g, int x, int y, wchar_t c) { g.setCell(x, y, c == '+' || c == '-' ? uint8_t(c) : tum::cp1251::gridByte(c)); }

// A crossword of two words crossing at their first letter: "ёлка" across,
// "Ёрш" down.
tumi::Json crossword() {
    // The words take 4 + 3 cells and share (0, 0), so six cells need a letter and the other six
    // are outline. The shared letter is ё in one answer and Ё in the other, which must not count
    // as a conflict.
    return pageOf(4, {"++++", "+---", "+---"},
                  R"j([{"x": 0, "y": 0, "dir": 1, "answer": "ёлка", "text": "1. Дерево"},
                      {"x": 0, "y": 0, "dir": 0, "answer": "Ёрш", "text": "1. Рыба"}])j");
}

TEST(Solution, YoAndYeAreOneLetterAndCaseDoesNotCount) {
    const PageSolution s = solutionOf(crossword());
    ASSERT_TRUE(s.known) << s.reason;
    EXPECT_EQ(s.reveal, rules::RevealWay::GridLetter);
    EXPECT_EQ(s.expectedAt(1, 0), tum::cp1251::gridByte(L'л'));
    EXPECT_EQ(s.expectedAt(0, 2), tum::cp1251::gridByte(L'ш')) << "an answer in capitals is read in small letters";
    EXPECT_EQ(rules::checkedLetter(tum::cp1251::gridByte(L'ё')), rules::checkedLetter(tum::cp1251::gridByte(L'е')));
    EXPECT_EQ(rules::checkedLetter(0xA8), rules::checkedLetter(0xC5)) << "Ё and Е";
    // Zero means that the cell holds no letter, which lets an empty cell be told from a wrong one.
    EXPECT_EQ(rules::checkedLetter('+'), 0);

    CroFile g = gridOf(crossword());
    EXPECT_TRUE(rules::wrongCells(s, g).empty()) << "empty cells are not wrong";
    // These are the six letter cells. (0, 0) gets е although both answers have ё there.
    for (auto [x, y, c] : {std::tuple{0, 0, L'е'}, {1, 0, L'л'}, {2, 0, L'к'}, {3, 0, L'а'}, {0, 1, L'р'}, {0, 2, L'ш'}})
        put(g, x, y, c);
    EXPECT_TRUE(rules::wrongCells(s, g).empty());
    EXPECT_TRUE(rules::isSolvedCorrectly(s, g)) << "е where ё belongs";
    // A reveal gives nothing for a cell that already counts as right, and the е counts for ё here
    // too.
    EXPECT_FALSE(rules::revealCell(s, g, 0, 0)) << "the cell holds its letter";
    put(g, 0, 0, L'ё');
    EXPECT_TRUE(rules::isSolvedCorrectly(s, g));
    // One wrong letter and one emptied cell: wrongCells lists the first and passes over the
    // second, yet either is enough to keep the page unsolved.
    put(g, 3, 0, L'я');
    put(g, 0, 2, '+');
    EXPECT_EQ(rules::wrongCells(s, g), (std::vector<GridPoint>{{3, 0}}));
    EXPECT_FALSE(rules::isSolvedCorrectly(s, g));
    const auto m = rules::revealCell(s, g, 0, 2);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->letter, L'ш');
    EXPECT_FALSE(rules::revealCell(s, g, 1, 1)) << "no cell";

    // An empty list of wrong cells is no proof of a solved page. With a grid of another size
    // nothing is compared, and isSolvedCorrectly has to say no by itself.
    CroFile other(3, 3);
    other.cells.assign(9, 0xF1);
    EXPECT_TRUE(rules::wrongCells(s, other).empty()) << "a grid of another size is not checked";
    EXPECT_FALSE(rules::isSolvedCorrectly(s, other));
}

TEST(Solution, RevealWordGivesTheCellsThatLackTheirLetter) {
    EntryList entries;
    CroFile g = gridOf(crossword(), &entries);
    const PageSolution s = solutionOf(crossword());
    // Of the four letters of ёлка, л is right, ж stands where к belongs, and cells 0 and 3 are
    // empty. That leaves three moves, in the order of the word.
    put(g, 1, 0, L'л');
    put(g, 2, 0, L'ж');
    const std::vector<rules::RevealMove> moves = rules::revealWord(s, g, entries.items[0]);
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0].cell, (GridPoint{0, 0}));
    EXPECT_EQ(moves[0].letter, L'ё') << "the letter as the answer has it";
    EXPECT_EQ(moves[1].cell, (GridPoint{2, 0}));
    EXPECT_EQ(moves[1].letter, L'к');
    EXPECT_EQ(moves[2].cell, (GridPoint{3, 0}));
}

TEST(Solution, CellsNoWordCoversAreBlackCellsToFind) {
    // Type 10: "кот" across the top row, "кит" down the first column; the
    // other cells are black.
    const tumi::Json page = pageOf(10, {"+++", "+++", "+++"},
                                   R"j([{"x": 0, "y": 0, "dir": 1, "answer": "кот", "text": "КОТ"},
                                       {"x": 0, "y": 0, "dir": 0, "answer": "кит", "text": "КИТ"}])j");
    // The two words cover 3 + 3 - 1 = 5 of the nine cells, and the four left over are expected to
    // be black.
    const PageSolution s = solutionOf(page);
    ASSERT_TRUE(s.known);
    EXPECT_EQ(s.expectedAt(1, 1), rules::kExpectedBlack);
    CroFile g = gridOf(page);
    for (auto [x, y, c] : {std::tuple{0, 0, L'к'}, {1, 0, L'о'}, {2, 0, L'т'}, {0, 1, L'и'}, {0, 2, L'т'}})
        put(g, x, y, c);
    EXPECT_TRUE(rules::wrongCells(s, g).empty());
    // With the letters in place the black cells still hold "+". This is not an error for
    // wrongCells, but on this kind of page the player has to mark them with "-" before it is
    // solved.
    EXPECT_FALSE(rules::isSolvedCorrectly(s, g)) << "the black cells are not found yet";
    EXPECT_FALSE(rules::revealCell(s, g, 1, 1)) << "no letter to reveal in a black cell";
    for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {1, 2}, {2, 2}}) put(g, x, y, '-');
    EXPECT_TRUE(rules::isSolvedCorrectly(s, g));
    // The wrong cells come back in grid order, (1, 0) before (2, 2), and not in the order in which
    // they were changed here.
    put(g, 2, 2, L'а');
    put(g, 1, 0, '-');
    EXPECT_EQ(rules::wrongCells(s, g), (std::vector<GridPoint>{{1, 0}, {2, 2}}))
        << "a black cell where a letter belongs, a letter where none does";
}

TEST(Solution, WordsPlacedByLinesNeedTheirBlackCellsOnlyFree) {
    // Type 0: the "-" between two words of a row is closed by the words'
    // ends, never marked by the player.
    const tumi::Json page = pageOf(0, {"да-ум"}, "[]");
    // The page has no entries, so the expected letters come from its grid row. The player's grid
    // is therefore made by hand below, from five empty cells.
    const PageSolution s = solutionOf(page);
    ASSERT_TRUE(s.known);
    EXPECT_EQ(s.expectedAt(2, 0), rules::kExpectedBlack);
    CroFile g(5, 1);
    g.cells.assign(5, '+');
    for (auto [x, c] : {std::pair{0, L'д'}, {1, L'а'}, {3, L'у'}, {4, L'м'}}) put(g, x, 0, c);
    // Cell (2, 0) still holds "+" and the page is solved all the same, unlike type 10 above. A
    // letter in that cell is wrong, though.
    EXPECT_TRUE(rules::isSolvedCorrectly(s, g));
    put(g, 2, 0, L'я');
    EXPECT_EQ(rules::wrongCells(s, g), (std::vector<GridPoint>{{2, 0}}));
    EXPECT_FALSE(rules::isSolvedCorrectly(s, g));
}

TEST(Solution, KindsWithoutAnswersSayWhy) {
    // The phrases (12) are checked when the data holds every word.
    const char* phrases = R"j([{"x": 0, "y": 0, "dir": 1, "answer": "сом", "text": "Рыба +++"},
                              {"x": 0, "y": 0, "dir": 0, "answer": "%s", "text": "Тоже +++"}])j";
    char entries[512];
    // The "+" after сад is padding, so the word is complete and fits its three cells. In "с+д" the
    // plus stands for a letter the data does not have, and one such word makes the whole solution
    // unknown, with no expected cells or places left behind.
    std::snprintf(entries, sizeof entries, phrases, "сад+");
    EXPECT_TRUE(solutionOf(pageOf(12, {"+++", "+--", "+--"}, entries)).known) << "a padded answer";
    std::snprintf(entries, sizeof entries, phrases, "с+д");
    const PageSolution missing = solutionOf(pageOf(12, {"+++", "+--", "+--"}, entries));
    EXPECT_FALSE(missing.known);
    EXPECT_TRUE(missing.reason.Contains(L"ответов")) << missing.reason;
    EXPECT_TRUE(missing.expected.empty());
    EXPECT_TRUE(missing.places.empty());

    // There is no data behind these calls, so they must not read through the null pointer. An
    // unknown solution still carries a reason to show and offers no way to reveal letters.
    for (int type : {3, 9, 13, 14, 15, 18, 20, 22, 23, 24, 255}) {
        SCOPED_TRACE(type);
        const PageSolution s = rules::solutionOfPage(type, nullptr, 0);
        EXPECT_FALSE(s.known);
        EXPECT_FALSE(s.reason.empty());
        EXPECT_EQ(s.reveal, rules::RevealWay::None);
    }
    // Data that does not read.
    const std::string bytes = tumi::pageData(crossword());
    // Seven bytes are too few for the page. A solution that could not be read also reveals
    // nothing, even for a cell that is empty.
    const PageSolution cut = rules::solutionOfPage(4, reinterpret_cast<const uint8_t*>(bytes.data()), 7);
    EXPECT_FALSE(cut.known);
    EXPECT_TRUE(cut.reason.Contains(L"не читаются")) << cut.reason;
    EXPECT_FALSE(rules::revealCell(cut, gridOf(crossword()), 0, 0));
}

TEST(Solution, NextWordWithAnEmptyCell) {
    // Three across words in rows 0, 2, 4 and one down word through them all.
    const tumi::Json page = pageOf(4, {"+++", "+--", "+++", "+--", "+++"},
                                   R"j([{"x": 0, "y": 0, "dir": 1, "answer": "", "text": "1. а"},
                                       {"x": 0, "y": 2, "dir": 1, "answer": "", "text": "3. б"},
                                       {"x": 0, "y": 4, "dir": 1, "answer": "", "text": "4. в"},
                                       {"x": 0, "y": 0, "dir": 0, "answer": "", "text": "1. г"}])j");
    EntryList entries;
    CroFile g = gridOf(page, &entries);
    // This also fills (0, 2) of the down word, index 3, which still has empty cells and so remains
    // a candidate.
    for (int x = 0; x < 3; ++x) put(g, x, 2, L'д');  // word 1 is filled
    // The third argument is the index to start from, the fourth is true to go forward. From 2
    // backward, the filled word 1 is passed over and 0 is found. From -1, no current word, the
    // search begins at the first entry going forward and at the last going back. The optional
    // function can refuse an index: without 2, the search from 0 goes on to 3.
    EXPECT_EQ(rules::nextEntryWithEmptyCell(g, entries, 0, true), 2) << "word 1 skipped";
    EXPECT_EQ(rules::nextEntryWithEmptyCell(g, entries, 3, false), 2);
    EXPECT_EQ(rules::nextEntryWithEmptyCell(g, entries, 2, false), 0);
    EXPECT_EQ(rules::nextEntryWithEmptyCell(g, entries, 3, true), 0) << "round the end";
    EXPECT_EQ(rules::nextEntryWithEmptyCell(g, entries, -1, true), 0);
    EXPECT_EQ(rules::nextEntryWithEmptyCell(g, entries, -1, false), 3);
    EXPECT_EQ(rules::nextEntryWithEmptyCell(g, entries, 0, true, [](int i) { return i != 2; }), 3) << "not shown";
    for (int x = 0; x < 3; ++x) put(g, x, 0, L'е');
    for (int x = 0; x < 3; ++x) put(g, x, 4, L'ж');
    // The empty cells left are (0, 1) and (0, 3), both in the down word. The search goes full
    // circle and may return the word it started from; once these two are filled it gives -1.
    EXPECT_EQ(rules::nextEntryWithEmptyCell(g, entries, 3, true), 3) << "only the word itself is left";
    put(g, 0, 1, L'з');
    put(g, 0, 3, L'и');
    EXPECT_EQ(rules::nextEntryWithEmptyCell(g, entries, 0, true), -1) << "every word filled";
    EXPECT_EQ(rules::nextEntryWithEmptyCell(g, EntryList{}, -1, true), -1);
}

TEST(Solution, SavedMovesAreCheckedOnTheRulesState) {
    tumtest::TempHome home;
    tum::ensureDataDir();
    tumNumber issue;
    // The path lies in the temporary home, so the solution file written by this test goes there as
    // well.
    issue.path = tum::dataDir() + "/7-7-2.tumi";
    issue.issueNumber = 2;
    IssuePage record;
    const std::string bytes = tumi::pageData(crossword());
    record.data.assign(bytes.begin(), bytes.end());
    record.type = 4;
    issue.pages.push_back(record);
    // Nothing has been saved yet, so the page is judged in its starting state, with empty cells.
    EXPECT_FALSE(rules::currentPageSolvedCorrectly(issue, &rules::state::crossword));
    {
        EntryList entries;
        CroFile grid = gridOf(crossword(), &entries);
        // The history is owned here and holds bare pointers to grid and entries. It is declared
        // after them, so it is destroyed before they are.
        std::unique_ptr<tumDo> history(issue.historyForCurrentPage());
        history->grid = &grid;
        history->entries = &entries;
        history->beginMove();
        for (auto [x, y, c] : {std::tuple{0, 0, L'е'}, {1, 0, L'л'}, {2, 0, L'к'}, {3, 0, L'а'}, {0, 1, L'р'}})
            ASSERT_TRUE(history->putGridLetter(x, y, c));
        // The check works from the saved moves and does not see this local grid, so the history
        // has to be saved before each check. Here five of the six letters are in the file.
        ASSERT_TRUE(history->save());
        EXPECT_FALSE(rules::currentPageSolvedCorrectly(issue, &rules::state::crossword)) << "one cell left";
        history->putGridLetter(0, 2, L'ш');
        ASSERT_TRUE(history->save());
    }
    EXPECT_TRUE(rules::currentPageSolvedCorrectly(issue, &rules::state::crossword));
}

}  // namespace
