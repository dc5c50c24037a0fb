// Entries by clue number and the shared print renderers.
#include "TestPage.h"

#include "engine/HtmlPictures.h"
#include "engine/PageStyle.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <cstring>
#include <stdexcept>

namespace {

// 5 x 5 letters: numbers 1..5 along the top row, 6..9 down the left column.
const std::vector<std::string> kFull(5, "+++++");

// The order here is deliberately not the number order, so a correct result must come from sorting.
// The last entry starts at a cell without a clue number and its text has no leading number either.
const tumi::Json kNumbered = tumi::Json::parse(R"([
    {"x": 1, "y": 0, "dir": 0, "answer": "+++++", "text": "2. Вниз два"},
    {"x": 0, "y": 2, "dir": 1, "answer": "+++++", "text": "7. Поперёк семь"},
    {"x": 0, "y": 0, "dir": 1, "answer": "+++++", "text": "1. Поперёк один"},
    {"x": 2, "y": 0, "dir": 0, "answer": "+++++", "text": "3. Вниз три"},
    {"x": 4, "y": 0, "dir": 1, "answer": "+", "text": "5. Поперёк пять"},
    {"x": 1, "y": 1, "dir": 0, "answer": "++++", "text": "Без номера"}])");

// Pages here share the 5 x 5 grid of kFull unless a test builds its own; the entries and the
// switches vary.
class Print : public ::testing::Test {
protected:
    // The set-up hook is static and outlives the test, so it is cleared here; otherwise the next
    // page built without a hook of its own would get these switches.
    void TearDown() override { TestPage::setUp = nullptr; }

    // The hook is moved into the call, and the issue and canvas made there land in the fixture.
    // Calling it again replaces both, so a page from an earlier call must be gone by then, as it
    // is when each loop round holds its own.
    std::unique_ptr<TestPage> build(std::function<void(TestPage&)> setUp, const tumi::Json& entries = kNumbered) {
        return buildPaintedPage(issue_, canvas_, std::move(setUp), kFull, entries);
    }

    // Issue and canvas are members because the page that build() returns is a local of the test
    // body and is destroyed before them.
    std::unique_ptr<TestIssue> issue_;
    std::unique_ptr<TestCanvas> canvas_;
};

// An across entry has its clue number as key, a down entry 100 plus its number: "7. Поперёк семь"
// gives 7 and "2. Вниз два" gives 102. Without a number the down entry counts as 0 and gets 100,
// which puts it after 7 and before 102.
TEST_F(Print, EntriesByNumberAcrossFirstThenDown) {
    auto p = build(nullptr);
    // Key and text are collected together, so the comparison checks the order, the keys and which
    // entry each key leads to.
    std::vector<std::pair<int, wxString>> order;
    for (auto& [key, e] : p->entriesByNumber()) order.emplace_back(key, e->text);
    const std::vector<std::pair<int, wxString>> want = {
        {1, L"1. Поперёк один"}, {5, L"5. Поперёк пять"}, {7, L"7. Поперёк семь"},
        {100, L"Без номера"},  // a down entry without a number sorts with the across ones
        {102, L"2. Вниз два"},  {103, L"3. Вниз три"}};
    EXPECT_EQ(order, want);
}

TEST_F(Print, GridAndLinesPutTheDownHeadingBeforeTheFirstDownNumber) {
    auto p = build([](TestPage& t) {
        t.print = TestPage::Print::GridAndLines;
        t.switches().showNumbers = true;
    });
    const int screenCell = p->layout.cellSize;
    const wxColour gridLine = PageStyle::shared().gridLine;
    const std::vector<wxBitmap> pictures = p->printPage(1240, 1754, 150, 30);
    EXPECT_EQ(p->printedNumbers, (std::vector<int>{1, 5, 7, 0, 2, 3}));
    // The grid and the across heading, then the down heading before 2.
    EXPECT_EQ(p->picturesAtEntry, (std::vector<size_t>{2, 2, 2, 2, 3, 3}));
    ASSERT_EQ(pictures.size(), 3u);
    // A small grid at the largest print cell; the heading beside it.
    const int cell = tumNet::maxPrintCell(150), head = p->headingHeight();
    EXPECT_EQ(pictures[0].GetSize(), wxSize(6 * cell, 6 * cell));
    EXPECT_EQ(pictures[1].GetSize(), wxSize(1180 - 6 * cell, head));
    EXPECT_EQ(pictures[2].GetSize(), wxSize(1180, head));
    // The screen gets its numbers, colours and cell size back.
    EXPECT_TRUE(p->traits().showNumbers);
    EXPECT_EQ(p->layout.cellSize, screenCell);
    EXPECT_EQ(p->layout.cellPicture(CellStyle::Plain).GetWidth(), screenCell + 1);
    EXPECT_EQ(PageStyle::shared().gridLine, gridLine);
    EXPECT_TRUE(p->printPictures.empty());
}

TEST_F(Print, CrosswordListsBesideAndBelowTheGrid) {
    auto p = build([](TestPage& t) { t.switches().showNumbers = true; });
    const std::vector<wxBitmap> pictures = p->printPage(1240, 1754, 150, 30);
    const int cell = tumNet::maxPrintCell(150), width = 1180, head = p->headingHeight();
    // grid, across heading, across list, down heading, down list
    ASSERT_EQ(pictures.size(), 5u);
    EXPECT_EQ(pictures[0].GetWidth(), 6 * cell);
    EXPECT_EQ(pictures[1].GetSize(), wxSize(width - 6 * cell, head));
    EXPECT_EQ(pictures[2].GetSize(), wxSize(width - 6 * cell, 6 * cell - head));
    EXPECT_EQ(pictures[3].GetSize(), wxSize(width, head));
    EXPECT_EQ(pictures[4].GetWidth(), width);
    EXPECT_TRUE(p->traits().showNumbers);
}

TEST_F(Print, LongListsContinueOnFurtherPictures) {
    // 30 x 30 letters: across entries down the left column, down entries
    // along the top row, each with its own number.
    const std::string row(30, '+');
    tumi::Json entries = tumi::Json::array();
    std::string longText, acrossText = "1.";
    for (int i = 0; i < 90; ++i) longText += " слово";
    for (int i = 0; i < 3; ++i) acrossText += " определение по горизонтали";
    for (int i = 0; i < 30; ++i) {
        entries.push_back({{"x", 0}, {"y", i}, {"dir", 1}, {"answer", "+"}, {"text", acrossText}});
        entries.push_back({{"x", i}, {"y", 0}, {"dir", 0}, {"answer", "+"}, {"text", "1." + longText}});
    }
    TestPage::setUp = nullptr;
    issue_ = std::make_unique<TestIssue>(std::vector<tumi::Json>{testPageJson(std::vector<std::string>(30, row), entries)});
    canvas_ = std::make_unique<TestCanvas>(800, 600);
    auto p = issue_->build(canvas_->window());
    const std::vector<wxBitmap> pictures = p->printPage(1240, 1754, 150, 30);
    const int width = 1180, height = 1694, head = p->headingHeight();
    // Lists longer than the sheet leave the grid half of its height, and
    // go below it at the sheet's width, cut so that no part is taller than
    // what is left of its sheet: grid, across heading, across parts, down
    // heading, down parts.
    const int cell = height / 2 / 31;
    ASSERT_GE(pictures.size(), 6u);
    EXPECT_EQ(pictures[0].GetSize(), wxSize(31 * cell, 31 * cell));
    EXPECT_EQ(pictures[1].GetSize(), wxSize(width, head));
    int used = 31 * cell, downHeadings = 0;
    for (size_t i = 1; i < pictures.size(); ++i) {
        EXPECT_EQ(pictures[i].GetWidth(), width) << i;
        if (pictures[i].GetHeight() == head && i > 1) ++downHeadings;
        if (used + pictures[i].GetHeight() > height) used = 0;  // the next sheet
        used += pictures[i].GetHeight();
        EXPECT_LE(used, height) << i;
    }
    EXPECT_EQ(downHeadings, 1);
}

// The screen keeps numbers off, a grey grid and its own cell size; paper
// gets the numbers the clues refer to, and the screen gets its look back
// after a good print and after a renderer that fails half-way.
TEST_F(Print, NumbersAreOnForPaperAndTheScreenLookComesBack) {
    for (auto mode : {TestPage::Print::Crossword, TestPage::Print::GridAndLines, TestPage::Print::Fails}) {
        auto p = build([mode](TestPage& t) {
            t.print = mode;
            t.switches().showNumbers = false;
        });
        const int screenCell = p->layout.cellSize;
        const wxColour gridLine = PageStyle::shared().gridLine, ruler = PageStyle::shared().rulerShadow;
        const int layoutChanges = p->layoutChanges;
        std::vector<PrintPicture> pictures;
        if (mode == TestPage::Print::Fails) {
            EXPECT_THROW(p->printPictureList(1240, 1754, 150, 30), std::runtime_error);
        } else {
            pictures = p->printPictureList(1240, 1754, 150, 30);
            ASSERT_FALSE(pictures.empty());
            // The printed grid is the one drawn with numbers (black lines).
            const PageColours screen = PageStyle::shared();
            static_cast<PageColours&>(PageStyle::shared()) = PageStyle::paperColours();
            p->layout.cellSize = p->printedCell;
            p->layout.rebuildCellPictures();
            p->switches().showNumbers = true;
            const wxImage withNumbers = p->gridOnPaper().ConvertToImage();
            p->switches().showNumbers = false;
            const wxImage without = p->gridOnPaper().ConvertToImage();
            const wxImage printed = pictures[0].pixels().ConvertToImage();
            ASSERT_EQ(printed.GetSize(), withNumbers.GetSize());
            EXPECT_EQ(0, memcmp(printed.GetData(), withNumbers.GetData(), printed.GetWidth() * printed.GetHeight() * 3));
            EXPECT_NE(0, memcmp(printed.GetData(), without.GetData(), printed.GetWidth() * printed.GetHeight() * 3));
            static_cast<PageColours&>(PageStyle::shared()) = screen;
            p->layout.cellSize = screenCell;
            p->layout.rebuildCellPictures();
        }
        EXPECT_FALSE(p->traits().showNumbers);
        EXPECT_EQ(p->layout.cellSize, screenCell);
        EXPECT_EQ(p->layout.cellPicture(CellStyle::Plain).GetWidth(), screenCell + 1);
        EXPECT_EQ(PageStyle::shared().gridLine, gridLine);
        EXPECT_EQ(PageStyle::shared().rulerShadow, ruler);
        EXPECT_GT(p->layoutChanges, layoutChanges);
        EXPECT_TRUE(p->printPictures.empty());
    }
}

// Headings and lists keep their drawing for vector devices: drawn again on
// a memory DC they give exactly their pixels; the grid is pixels only.
TEST_F(Print, TextPicturesDrawTheirPixelsAgain) {
    auto p = build([](TestPage& t) { t.switches().showNumbers = true; });
    const std::vector<PrintPicture> pictures = p->printPictureList(1240, 1754, 150, 30);
    ASSERT_EQ(pictures.size(), 5u);
    EXPECT_FALSE(pictures[0].hasDrawing());
    for (size_t i = 1; i < pictures.size(); ++i) {
        ASSERT_TRUE(pictures[i].hasDrawing()) << i;
        wxBitmap again(pictures[i].GetWidth() + 20, pictures[i].GetHeight() + 10, 24);
        {
            wxMemoryDC dc(again);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            EXPECT_TRUE(PrintPicture::measuresLikeMemory(dc));
            pictures[i].drawOn(dc, 20, 10);
        }
        const wxImage want = pictures[i].pixels().ConvertToImage();
        const wxImage got = again.GetSubBitmap(wxRect(20, 10, want.GetWidth(), want.GetHeight())).ConvertToImage();
        EXPECT_EQ(0, memcmp(want.GetData(), got.GetData(), want.GetWidth() * want.GetHeight() * 3)) << i;
    }
}

TEST(HtmlCut, TheFittingPartEndsAtASpace) {
    HtmlPictures html(96);
    wxString text;
    for (int i = 0; i < 80; ++i) text += wxString::Format(L"слово%d ", i);
    const int width = 200, room = html.height(L"слово", width) * 5;
    const size_t fit = html.fittingLength(text, width, room);
    ASSERT_GT(fit, 0u);
    ASSERT_LT(fit, text.length());
    EXPECT_EQ(text[fit], ' ');
    EXPECT_LT(html.height(text.Left(fit), width), room);
    const size_t next = text.find(' ', fit + 1);
    EXPECT_GE(html.height(text.Left(next), width), room);
    // A text that fits is taken whole.
    EXPECT_EQ(html.fittingLength(L"слово", width, room), 5u);
}

TEST(HtmlCut, ATextWithoutSpacesThatDoesNotFitGivesNothing) {
    HtmlPictures html(96);
    wxString text;
    for (int i = 0; i < 40; ++i) text += L"строка<br>";
    const int before = html.layouts();
    EXPECT_EQ(html.fittingLength(text, 300, 50), 0u);
    EXPECT_LE(html.layouts() - before, 2);
    // A scale below 1 (a printer under 150 dpi) still lays text out.
    HtmlPictures low(0);
    EXPECT_GT(low.height(L"слово", 100), 0);
}

TEST(HtmlCut, ABinarySearchNeedsFewLayouts) {
    HtmlPictures html(96);
    wxString text;
    for (int i = 0; i < 1000; ++i) text += L"слово ";
    const int before = html.layouts();
    const size_t fit = html.fittingLength(text, 300, html.height(L"слово", 300) * 3);
    EXPECT_GT(fit, 0u);
    EXPECT_LE(html.layouts() - before, 12);
}

TEST_F(Print, WordListsGroupUnfixedEntriesByLength) {
    tumi::Json words = tumi::Json::parse(R"([
        {"x": 0, "y": 0, "answer": "кот", "text": "кот"},
        {"x": 0, "y": 0, "answer": "лось", "text": "лось"},
        {"x": 0, "y": 0, "answer": "дом", "text": "дом"},
        {"x": 0, "y": 0, "answer": "сад", "text": "сад", "fixed": 1}])");
    for (auto mode : {TestPage::Print::WordList, TestPage::Print::WordColumns}) {
        auto p = build([mode](TestPage& t) { t.print = mode; }, words);
        const std::vector<wxBitmap> pictures = p->printPage(1240, 1754, 150, 30);
        ASSERT_EQ(pictures.size(), 3u);
        const int cell = tumNet::maxPrintCell(150);
        EXPECT_EQ(pictures[0].GetSize(), wxSize((1180 - 6 * cell) / 2, 6 * cell));
        EXPECT_EQ(pictures[1].GetSize(), wxSize(6 * cell, 6 * cell));
        EXPECT_EQ(pictures[2].GetSize(), wxSize(1180, 1694 - 6 * cell));
    }
}

}  // namespace
