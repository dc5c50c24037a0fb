// The page factory: building, refusing damaged pages, the history handed
// over and replayed; pages built without a canvas (thumbnails, solved share).
#include "TestPage.h"

#include "TestSupport.h"
#include "engine/EntryPictures.h"
#include "engine/PageFactory.h"
#include "engine/SolvedShare.h"
#include "issue/SolvedShareList.h"
#include "issue/tumDo.h"
#include "issue/tumNumber.h"
#include "platform/Folders.h"
#include "platform/WriteQueue.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>

namespace {

class Factory : public ::testing::Test {
protected:
    void TearDown() override { TestPage::setUp = nullptr; }
};

TEST_F(Factory, BuildsReadsOwnDataAndNumbersTheGrid) {
    TestIssue issue(std::vector<tumi::Json>{testPageJson({"+++", "+++", "+++"})});
    auto p = issue.build();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->ownByte, 7);
    EXPECT_EQ(p->synced, 1);
    const struct {
        int x, y, n;
    } numbers[] = {{0, 0, 1}, {1, 0, 2}, {2, 0, 3}, {0, 1, 4}, {0, 2, 5}, {1, 1, 0}, {2, 2, 0}, {2, 1, 0}};
    for (const auto& c : numbers) EXPECT_EQ(p->grid->number(c.x, c.y), c.n) << c.x << "," << c.y;
    EXPECT_EQ(p->history->grid, p->grid.get());
    EXPECT_EQ(p->history->entries, &p->entries);
}

TEST_F(Factory, RefusesPagesThatDoNotFitTheirBytes) {
    const struct {
        const char* what;
        const char* hex;
    } cases[] = {
        {"no columns", "0002"},
        {"negative rows", "02ff2b2b2b2b"},
        {"cells past the end", "02022b2b2b"},
        {"marks past the end", "01012b"},
        {"entry count past the end", "01012b00"},
        {"entries past the end", "01012b000100000100"},
        {"own data missing", "01012b000000"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        tumi::Json page = {{"type", TestPage::kType}, {"name", "x"}, {"data", c.hex}};
        TestIssue issue(std::vector<tumi::Json>{page});
        tumtest::RecordingPrompt prompt;
        EXPECT_EQ(issue.build(), nullptr) << c.what;
        EXPECT_FALSE(wxFileName::FileExists(issue.solutionPath())) << c.what;
        EXPECT_TRUE(prompt.told.empty()) << c.what;
    }
    // The same bytes with the own byte are a page.
    TestIssue good(std::vector<tumi::Json>{{{"type", TestPage::kType}, {"name", "x"}, {"data", "01012b00000007"}}});
    EXPECT_TRUE(good.build());
}

TEST_F(Factory, UnknownTypesGiveNoPage) {
    tumi::Json page = testPageJson({"+"});
    page["type"] = 24;
    TestIssue issue(std::vector<tumi::Json>{page});
    EXPECT_EQ(createPage(nullptr, issue.issue()), nullptr);
    tumNumber empty;
    EXPECT_EQ(createPage(nullptr, empty), nullptr);
}

TEST_F(Factory, ALoaderGetsItsRegisteredArgumentAndTraits) {
    static int seen = -1;
    auto loader = [](tumDo* h, tum::ByteReader& r, wxWindow* c, const PageTraits& t, int arg) -> tumNet* {
        seen = arg;
        return TestPage::load(h, r, c, t);
    };
    PageTraits traits;
    traits.hoverCursor = true;
    traits.skipBlocks = false;
    registerPageType(98, loader, 1, traits, nullptr);
    traits.hoverCursor = false;  // the registration keeps what it was given
    ASSERT_TRUE(traitsOf(98));
    EXPECT_TRUE(traitsOf(98)->hoverCursor);
    ASSERT_TRUE(traitsOf(TestPage::kType));
    EXPECT_FALSE(traitsOf(TestPage::kType)->hoverCursor) << "the test kind's own";
    tumi::Json page = testPageJson({"+"});
    page["type"] = 98;
    TestIssue issue(std::vector<tumi::Json>{page});
    auto built = issue.build();
    ASSERT_TRUE(built);
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(built->traits().hoverCursor);
    EXPECT_FALSE(built->traits().skipBlocks);
    EXPECT_FALSE(built->traits().lettersEditable) << "the rest as a kind has them by default";
    EXPECT_FALSE(traitsOf(97));
}

TEST_F(Factory, TheHistoryIsReplayedAndSavedWithThePage) {
    TestPage::setUp = [](TestPage& t) { t.switches().lettersEditable = true; };
    TestIssue issue(std::vector<tumi::Json>{testPageJson({"+++"})});
    {
        TestCanvas canvas;
        auto p = issue.build(canvas.window());
        p->history->beginMove();
        p->history->putGridLetter(1, 0, L'ю');
    }  // destroying the page saves its moves (the worker writes them)
    tum::waitForWrites(issue.solutionPath());
    ASSERT_TRUE(wxFileName::FileExists(issue.solutionPath()));
    auto again = issue.build();
    EXPECT_EQ(again->grid->cell(1, 0), 0xFE);
    EXPECT_EQ(again->history->position, again->history->moves.size());
}

TEST_F(Factory, PagesWithoutACanvasNeitherWriteNorTell) {
    TestPage::setUp = [](TestPage& t) { t.switches().lettersEditable = true; };
    TestIssue issue(std::vector<tumi::Json>{testPageJson({"+++"})});
    {
        TestCanvas canvas;
        auto p = issue.build(canvas.window());
        p->history->beginMove();
        p->history->putGridLetter(0, 0, L'а');
    }
    // A move the page cannot apply makes the replay report a fault.
    {
        tumDo h(issue.issue().path, 0, 1, TestPage::kType, issue.issue().solutionFile());
        h.moves.push_back({MOVE_GRID_LETTER, 9, 9, '+', 0xE0});
        h.position = h.moves.size();
        h.modified = true;
        h.save();
    }
    const std::string damaged = tumtest::readAll(issue.solutionPath());
    tumtest::RecordingPrompt prompt;
    auto quiet = issue.build();
    ASSERT_TRUE(quiet);
    quiet->history->putGridLetter(2, 0, L'б');
    quiet.reset();
    EXPECT_TRUE(prompt.told.empty());
    EXPECT_EQ(tumtest::readAll(issue.solutionPath()), damaged);

    TestCanvas canvas;
    auto shown = issue.build(canvas.window());
    ASSERT_TRUE(shown);
    ASSERT_EQ(prompt.told.size(), 1u);  // told once the page is whole
    EXPECT_EQ(prompt.told[0].text, L"Не удалось повторить ход");
}

TEST_F(Factory, ThumbnailsForEveryPageAndNoFileWritten) {
    tumi::Json wide = testPageJson({std::string(41, '+')});
    tumi::Json broken = {{"type", TestPage::kType}, {"name", "Тест"}, {"data", "00"}};
    tumi::Json unknown = testPageJson({"+"});
    unknown["type"] = 30;
    TestIssue issue(std::vector<tumi::Json>{testPageJson({"+а+", "+ +"}), wide, broken, unknown});
    issue.issue().current = 2;
    const std::vector<wxBitmap> thumbs = buildThumbnails(issue.issue(), 250, 250);
    ASSERT_EQ(thumbs.size(), 4u);
    EXPECT_EQ(thumbs[0].GetSize(), wxSize(250, 250));
    EXPECT_EQ(thumbs[1].GetSize(), wxSize(500, 250));
    EXPECT_EQ(thumbs[2].GetSize(), wxSize(250, 250));
    EXPECT_EQ(thumbs[3].GetSize(), wxSize(250, 250));
    EXPECT_FALSE(samePixels(thumbs[0], thumbs[2]));  // a grid is drawn
    EXPECT_EQ(issue.issue().current, 2u);
    EXPECT_FALSE(wxFileName::FileExists(issue.solutionPath()));
}

TEST_F(Factory, LongNamesAndTextsAreCutBeforeTheyAreMeasured) {
    // A 16,000-character page name: its caption is measured over what a
    // thumbnail can show, not once per character cut off.
    const std::string word = "Длинное ";
    std::string name;
    while (name.size() < 16000 * 2) name += word;
    tumi::Json named = testPageJson({"+++"});
    named["name"] = name;
    // A 60,000-character clue keeps what a page can show, ending in "…".
    std::string clue = "1. ";
    while (clue.size() < 60000 * 2) clue += "слово ";
    TestIssue issue(std::vector<tumi::Json>{
        named, testPageJson({"+++"}, tumi::Json::array({{{"x", 0}, {"y", 0}, {"dir", 1}, {"answer", "+++"},
                                                         {"text", clue}}}))});
    const size_t before = thumbnailCaptionCharsMeasured();
    const std::vector<wxBitmap> thumbs = buildThumbnails(issue.issue(), 250, 250);
    ASSERT_EQ(thumbs.size(), 2u);
    EXPECT_LE(thumbnailCaptionCharsMeasured() - before, 2u * 251u);

    issue.issue().current = 1;
    auto page = issue.build();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->entries.count(), 1);
    const wxString& text = page->entries.items[0].text;
    EXPECT_EQ(text.length(), kMaxShownEntryText);
    EXPECT_TRUE(text.StartsWith(L"1. слово слово"));
    EXPECT_TRUE(text.EndsWith(L"…"));

    // The caption: the whole name when it fits, else a beginning that fits
    // with "..." after it.
    wxBitmap b(1, 1, 24);
    wxMemoryDC dc(b);
    dc.SetFont(*wxNORMAL_FONT);
    EXPECT_EQ(thumbnailCaption(dc, L"Кроссворд", 250), L"Кроссворд");
    const wxString cut = thumbnailCaption(dc, wxString::FromUTF8(name.c_str()), 250);
    EXPECT_TRUE(cut.EndsWith("..."));
    EXPECT_LE(dc.GetTextExtent(cut).GetWidth(), 250);
    EXPECT_GT(dc.GetTextExtent(cut).GetWidth(), 200);
    EXPECT_TRUE(wxString::FromUTF8(name.c_str()).StartsWith(cut.Left(cut.length() - 3)));
}

TEST_F(Factory, ThumbnailsAndSharesAreKeptUntilTheirPagesMovesChange) {
    // Each page's thumbnail and solved share are made once; a move on one
    // page makes that page's again, and nothing else makes any again.
    TestPage::setUp = [](TestPage& t) { t.switches().lettersEditable = true; };
    TestIssue issue(std::vector<tumi::Json>{testPageJson({"++++"}), testPageJson({"++"}), testPageJson({"+++"})});
    tumNumber& number = issue.issue();
    number.issueNumber = 4343;
    const wxString list = tum::dataDir() + "/solution.sav";

    size_t drawn = thumbnailsDrawn();
    buildThumbnails(number, 250, 250);
    EXPECT_EQ(thumbnailsDrawn() - drawn, 3u);
    EXPECT_EQ(computeSolvedShare(number), 0u) << "the shares came with the thumbnails";
    EXPECT_EQ(solvedShareList()[SolvedShareKey::ofIssueFile(number.path)], L"решено: 0%");
    tum::finishWrites();
    ASSERT_TRUE(wxFileName::FileExists(list));
    wxRemoveFile(list);

    // Nothing changed: nothing is drawn, measured or written again (the
    // chooser opened twice, a click in it).
    drawn = thumbnailsDrawn();
    buildThumbnails(number, 250, 250);
    EXPECT_EQ(computeSolvedShare(number), 0u);
    EXPECT_EQ(thumbnailsDrawn(), drawn);
    tum::finishWrites();
    EXPECT_FALSE(wxFileName::FileExists(list)) << "the list is written only when a share changed";

    // A move on the shown page 1: that page only, drawn from the shown page.
    TestCanvas canvas;
    number.current = 1;
    auto shown = issue.build(canvas.window());
    const size_t built = TestPage::built;
    shown->history->beginMove();
    shown->history->putGridLetter(0, 0, L'а');
    drawn = thumbnailsDrawn();
    const std::vector<wxBitmap> thumbs = buildThumbnails(number, 250, 250, shown.get());
    EXPECT_EQ(thumbnailsDrawn() - drawn, 1u);
    EXPECT_EQ(TestPage::built, built) << "no page is built for it";
    EXPECT_EQ(computeSolvedShare(number), 0u);
    EXPECT_EQ(solvedShareList()[SolvedShareKey::ofIssueFile(number.path)], L"решено: 17%");  // (0 + 50 + 0) / 3

    // A move on page 1 measured without the thumbnails: one page measured.
    shown->history->putGridLetter(1, 0, L'б');
    EXPECT_EQ(computeSolvedShare(number), 1u);
    EXPECT_EQ(solvedShareList()[SolvedShareKey::ofIssueFile(number.path)], L"решено: 33%");
    drawn = thumbnailsDrawn();
    buildThumbnails(number, 250, 250, shown.get());
    EXPECT_EQ(thumbnailsDrawn() - drawn, 1u);

    // Another size, or the issue read again: every thumbnail again.
    drawn = thumbnailsDrawn();
    buildThumbnails(number, 200, 200, shown.get());
    EXPECT_EQ(thumbnailsDrawn() - drawn, 3u);
    forgetThumbnails();
    drawn = thumbnailsDrawn();
    buildThumbnails(number, 200, 200, shown.get());
    EXPECT_EQ(thumbnailsDrawn() - drawn, 3u);
}

TEST_F(Factory, TheSolvedShareIsTheMeanOfEveryPageMeasuredByIndexAndNeverWritesSolutions) {
    TestPage::setUp = [](TestPage& t) { t.switches().lettersEditable = true; };
    tumi::Json unknown = testPageJson({"++"});
    unknown["type"] = TestPage::kType + 1;  // no page class: cannot be built, counts 0
    TestIssue issue(std::vector<tumi::Json>{testPageJson({"+++"}), testPageJson({"++"}), testPageJson({"+++"}),
                                            unknown});
    tumNumber& number = issue.issue();
    number.issueNumber = 4545;
    number.current = 2;

    size_t built = TestPage::built;
    EXPECT_EQ(computeSolvedShare(number), 4u);
    EXPECT_EQ(TestPage::built - built, 3u) << "each page that can be built, once";
    EXPECT_EQ(number.current, 2u) << "the walk leaves the current page alone";
    EXPECT_EQ(solvedShareList()[SolvedShareKey::ofIssueFile(number.path)], L"решено: 0%");
    EXPECT_FALSE(wxFileName::FileExists(issue.solutionPath())) << "measuring never writes a solution";

    // Letters on pages 0, 1 and 2, saved: 33%, 100%, 33%, and 0 for page 3.
    TestCanvas canvas;
    for (const auto& [page, letters] : std::vector<std::pair<size_t, int>>{{0, 1}, {1, 2}, {2, 1}}) {
        number.current = page;
        auto shown = issue.build(canvas.window());
        ASSERT_TRUE(shown);
        shown->history->beginMove();
        for (int x = 0; x < letters; ++x) shown->history->putGridLetter(x, 0, L'а');
        ASSERT_TRUE(shown->history->save());
    }
    tum::waitForWrites(issue.solutionPath());
    number.current = 2;
    EXPECT_DOUBLE_EQ(pageSolvedShare(number, 1), 100.0);
    EXPECT_DOUBLE_EQ(pageSolvedShare(number, 3), -1.0);
    EXPECT_DOUBLE_EQ(pageSolvedShare(number, 4), -1.0) << "no such page";
    EXPECT_EQ(computeSolvedShare(number), 3u) << "the pages whose moves changed";
    EXPECT_EQ(solvedShareList()[SolvedShareKey::ofIssueFile(number.path)], L"решено: 42%");  // (33 + 100 + 33 + 0) / 4
    EXPECT_EQ(computeSolvedShare(number), 0u) << "nothing changed since";

    // No pages: nothing measured, nothing stored (no "nan%").
    TestIssue empty(std::vector<tumi::Json>{});
    empty.issue().issueNumber = 4546;
    EXPECT_EQ(computeSolvedShare(empty.issue()), 0u);
    EXPECT_EQ(solvedShareList().count(SolvedShareKey::ofIssueFile(empty.issue().path)), 0u);
}

TEST_F(Factory, TheSolvedShareSeesUnsavedWorkOfTheShownPage) {
    TestPage::setUp = [](TestPage& t) { t.switches().lettersEditable = true; };
    TestIssue issue(std::vector<tumi::Json>{testPageJson({"++++"}), testPageJson({"++"})});
    TestCanvas canvas;
    auto shown = issue.build(canvas.window());
    shown->history->beginMove();
    shown->history->putGridLetter(0, 0, L'а');
    shown->history->putGridLetter(1, 0, L'б');
    EXPECT_DOUBLE_EQ(pageSolvedShare(issue.issue(), issue.issue().current), 50.0);
    issue.issue().issueNumber = 4242;
    computeSolvedShare(issue.issue());
    EXPECT_EQ(solvedShareList()[SolvedShareKey::ofIssueFile(issue.issue().path)], L"решено: 25%");
    issue.issue().current = 1;
    EXPECT_DOUBLE_EQ(pageSolvedShare(issue.issue(), issue.issue().current), 0.0);
}

}  // namespace
