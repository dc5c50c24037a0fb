// Fitting words by their intersections (type 13) through the real factory
// and history: the clue texts and their crossings, placing from the word
// strip at the exact length, clashes, taking words back, the preview and
// printing.
#include "PuzzleFixture.h"

#include "LineTestSupport.h"
#include "engine/HtmlPictures.h"
#include "issue/tumDo.h"
#include "puzzles/PENet.h"

#include <gtest/gtest.h>
#include <wx/image.h>

using namespace puzzletest;

namespace {

// к о т    1 "кот" across, 2 "тор" across (given),
// и - и    3 "кит" down, 4 "тир" down.
// т о р
tumi::Json crossingsPage(int extraClues = 0) {
    // The numbers in brackets are the labels of the crossing words, counted from 1, while the
    // tests index entries from 0. Only "тор" comes with a place, a direction and an answer to be
    // given; the others hold a single "+" until a test types a word. The last list mixes two
    // usable numbers with ones that must be dropped.
    tumi::Json entries = tumi::Json::array({
        {{"x", 0}, {"y", 0}, {"answer", "+"}, {"text", "1. Мурлыка (3, 4)"}},
        {{"x", 0}, {"y", 2}, {"dir", 1}, {"fixed", 1}, {"answer", "тор"}, {"text", "2. Бог грома (3, 4)"}},
        {{"x", 0}, {"y", 0}, {"answer", "+"}, {"text", "3. Морской великан (1,2)"}},
        {{"x", 0}, {"y", 0}, {"answer", "+"}, {"text", "4. Место для стрельбы (1, 2, 300, 0, 4, x7)"}},
    });
    // Extra clues carry on the numbering after the four real ones, so 60 of them end at label 64.
    // Their length matters only to printing, where they have to fill more than one sheet.
    for (int i = 0; i < extraClues; ++i)
        entries.push_back({{"x", 0}, {"y", 0}, {"answer", "+"},
                           {"text", std::to_string(5 + i) + ". Длинное определение слова, в котором много разных слов "
                                                            "и ещё немного текста для переноса строки (1, 2)"}});
    return pageJson(13, {"+++", "+-+", "+++"}, entries);
}

void hover(tumNet& page, int col, int row) { page.setCursor(true, col, row); }

// Opens a history move before changing the current clue, and puts the strip back at its first
// letter so that a word typed next starts there.
void choose(tumNet& page, int entry) {
    page.history->beginMove();
    page.makeEntryCurrent(entry);
    page.stripIndex = 0;
}

// Sends one key per letter, starting at the current strip index: with the index at 2, typing "к"
// over "тар" gives "так".
void typeWord(tumNet& page, const wchar_t* word) {
    for (const wchar_t* c = word; *c; ++c) typeKey(page, *c);
}

}  // namespace

// The bracketed list is cut from the clue text and turned into entry indexes, so "(3, 4)" on the
// first clue becomes {2, 3}. With a current clue the panel narrows to that clue and the words it
// crosses: entry 2 crosses 0 and 1, hence {0, 1, 2}.
TEST(Crossings, CluesKeepTheirLabelAndNameTheWordsTheyCross) {
    PuzzleIssue issue({crossingsPage()});
    auto page = issue.build<PENet>(nullptr);
    ASSERT_TRUE(page);
    const std::vector<std::pair<wxString, std::vector<int>>> want = {
        {L"1. Мурлыка", {2, 3}},
        {L"2. Бог грома", {2, 3}},
        {L"3. Морской великан", {0, 1}},
        {L"4. Место для стрельбы", {0, 1}},  // 300, 0, itself and "x7" name nothing
    };
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(page->entries.items[i].text, want[i].first) << i;
        EXPECT_EQ(page->crossings(int(i)), want[i].second) << i;
    }
    EXPECT_EQ(shownEntries(*page), (std::vector<int>{0, 1, 2, 3})) << "no current clue: all";
    page->makeEntryCurrent(2);
    EXPECT_EQ(shownEntries(*page), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(gridRows(*page), (std::vector<std::string>{"+++", "+-+", "тор"})) << "the given word stands";
}

// Plays one game step by step, then checks the undo walk and a reload from the saved history. The
// clicked cells (1, 0), (0, 1), (2, 1) and (1, 2) are each the middle of a side, so each belongs
// to a single slot; a corner would lie in two.
TEST(Crossings, WordsArePlacedAtTheirExactLengthThroughTheHistory) {
    PuzzleIssue issue({crossingsPage()});
    TestCanvas canvas;
    // Declared outside the block because the last grid is still needed after the first page is
    // gone.
    std::vector<std::vector<std::string>> states;
    {
        auto page = issue.build<PENet>(canvas.window());
        ASSERT_TRUE(page);
        struct Step {
            const char* what;
            std::function<void(PENet&)> act;
            std::vector<std::string> grid;
        };
        // The steps share one page and build on each other, so their order matters: the second
        // shortens the "котт" typed by the first, and the third needs the placed "кот", whose "к"
        // refuses the "с" of "сит".
        const std::vector<Step> steps = {
            {"a word one letter too long is not placed",
             [](PENet& p) { choose(p, 0); typeWord(p, L"котт"); hover(p, 1, 0); click(p, 1, 0); },
             {"+++", "+-+", "тор"}},
            {"at the slot's length it is",
             [](PENet& p) { p.stripIndex = 3; p.history->beginMove(); p.clearCell(); click(p, 1, 0); },
             {"кот", "+-+", "тор"}},
            {"a clash with a crossing letter is refused",
             [](PENet& p) { choose(p, 2); typeWord(p, L"сит"); hover(p, 0, 1); click(p, 0, 1); },
             {"кот", "+-+", "тор"}},
            {"a word with an unknown letter keeps every letter in its cell",
             [](PENet& p) {
                 choose(p, 3);
                 typeWord(p, L"тар");
                 // The strip press is called on the page directly, so its move is opened here
                 // first. It turns "тар" into "т+р", which agrees with the "т" of "кот" and the
                 // "р" of "тор" and leaves the middle cell open. That "т" then stays when "кот" is
                 // taken back, giving "++т".
                 p.history->beginMove();
                 p.onStripClick(1, true);  // the middle letter unknown again
                 hover(p, 2, 1);
                 click(p, 2, 1);
             },
             {"кот", "+-+", "тор"}},
            {"a right click takes a placed word back", [](PENet& p) { click(p, 1, 0, true); }, {"++т", "+-+", "тор"}},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            s.act(*page);
            EXPECT_EQ(gridRows(*page), s.grid);
            states.push_back(gridRows(*page));
        }
        const Entry& partly = page->entries.items[3];
        EXPECT_TRUE(partly.placed);
        EXPECT_EQ(partly.answer, wxString(L"т+р+"));
        EXPECT_EQ(partly.x, 2);
        EXPECT_EQ(partly.across, 0) << "turned to the slot's direction";
        EXPECT_EQ(page->entries.items[3].mark, 1);
        EXPECT_EQ(page->entries.items[0].mark, 0) << "taken back: no longer struck through";
        EXPECT_EQ(page->entries.current, 0);
        // A right click on a free slot clears the current clue; the given
        // word cannot be taken back.
        click(*page, 1, 0, true);
        // The same click means something else now: the step before emptied this slot and made its
        // word current, so there is no word left to take back.
        EXPECT_EQ(page->entries.current, -1);
        click(*page, 1, 2, true);
        EXPECT_EQ(gridRows(*page)[2], "тор");
        EXPECT_EQ(page->entries.items[1].mark, 1) << "the given word's mark stays";
        // The reload below is compared with the last of these grids, so the walk has to end on the
        // newest state before the history is saved.
        expectUndoRedoWalk(*page, states);
        ASSERT_TRUE(page->history->save());
    }
    auto again = issue.build<PENet>(nullptr);
    ASSERT_TRUE(again);
    EXPECT_EQ(gridRows(*again), states.back());
    EXPECT_EQ(again->entries.items[3].answer, wxString(L"т+р+"));
}

TEST(Crossings, ThePreviewShowsFitAndClash) {
    PuzzleIssue issue({crossingsPage()});
    TestCanvas canvas;
    auto page = issue.build<PENet>(canvas.window());
    ASSERT_TRUE(page);
    paintPage(*page, 1280, 1024);
    // Finds a cell's style from the painted page: it takes one pixel just inside the cell's border
    // and compares it with the same pixel of each style's picture. Styles 1 to 3 are plain, fit
    // and clash; 0 means that none matched, which fails every expectation here.
    auto styleAt = [&](int col, int row) {
        const wxImage img = paintPage(*page, 1280, 1024).ConvertToImage();
        const wxPoint p = page->layout.cellPixel(col, row);
        const int line = page->layout.lineWidth(page->layout.cellSize);
        const unsigned px = pixelAt(img, p.x + line + 1, p.y + line + 1);
        for (int k = 1; k <= 3; ++k)
            if (px == pixelAt(page->layout.cellPicture(CellStyle(k)).ConvertToImage(), line + 1, line + 1)) return k;
        return 0;
    };
    // Nothing is typed yet, so the clue's one "+" cannot fill the slot of three cells.
    choose(*page, 3);
    hover(*page, 2, 1);
    EXPECT_EQ(styleAt(2, 1), 1) << "no word of the slot's length: plain";
    typeWord(*page, L"тар");
    EXPECT_EQ(styleAt(2, 0), 2) << "the word would go here";
    EXPECT_EQ(styleAt(2, 2), 2) << "р over р";
    // Goes back to the third letter so that only it is replaced; the first two still fit, which
    // shows that the clash is marked cell by cell and not for the whole word.
    page->stripIndex = 2;
    typeWord(*page, L"к");  // "так": к over the given р
    EXPECT_EQ(styleAt(2, 1), 2);
    EXPECT_EQ(styleAt(2, 2), 3) << "к over the given р";
}

TEST(Crossings, PrintKeepsEveryClueAndTheGivenWordInBold) {
    PuzzleIssue issue({crossingsPage(60)});
    TestCanvas canvas;
    auto page = issue.build<PENet>(canvas.window());
    ASSERT_TRUE(page);
    const std::vector<wxString> p = page->clueParagraphs();
    ASSERT_EQ(p.size(), 64u);
    EXPECT_EQ(p[0], wxString(L"<b>1. </b>Мурлыка (3, 4)"));
    EXPECT_EQ(p[1], wxString(L"<b>2. Бог грома (3, 4)</b>"));
    // The printed list is written anew from the crossings that were kept, so 300, 0, 4 and x7 are
    // gone from it. Only the label is bold here, while the given word's paragraph is bold
    // throughout.
    EXPECT_EQ(p[3], wxString(L"<b>4. </b>Место для стрельбы (1, 2)"));
    // A small sheet: the clues need several pictures, and all of them
    // together are as high as the clues render.
    const int width = 1748, height = 1000;
    const std::vector<PrintPicture> pictures = page->printPictureList(width, height, 300, 0);
    ASSERT_GE(pictures.size(), 3u) << "grid, the first clue picture and more";
    HtmlPictures html(300);
    int clues = 0;
    // Measured at the resolution and width passed to the print call; otherwise the lines would
    // wrap differently and the two sums could not be compared.
    for (const wxString& text : p) clues += html.height(text, width);
    int printed = 0;
    // Starts at 1 because picture 0 is the grid. The sum is a lower bound: a clue lost between two
    // pictures would make it too small, while blank space at the foot of a picture may make it
    // larger.
    for (size_t i = 1; i < pictures.size(); ++i) {
        EXPECT_LE(pictures[i].GetHeight(), height);
        printed += pictures[i].GetHeight();
    }
    EXPECT_GE(printed, clues);
}
