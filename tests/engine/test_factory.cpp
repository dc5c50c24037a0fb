// The page factory: building, refusing damaged pages, the history handed
// over and replayed; pages built without a canvas (thumbnails, solved share).
#include "TestPage.h"

#include "TestSupport.h"
#include "engine/EntryPictures.h"
#include "engine/PageFactory.h"
#include "engine/SolvedShare.h"
#include "engine/PageStyle.h"
#include "issue/SolvedShareList.h"
#include "issue/tumDo.h"
#include "issue/tumNumber.h"
#include "options/tumOptions.h"
#include "platform/Folders.h"
#include "platform/WriteQueue.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>

namespace {

// Each test makes an issue from JSON page data, has a page built from it, and then looks at the
// grid, the history, the pictures or the solved share. A canvas decides how a page behaves: built
// with one, it saves its moves when destroyed and reports replay faults; built without one, it
// still replays its history but does neither. Solutions are written by a worker, so tests wait for
// the writes before they look at a file. The counters of pages built and thumbnails drawn are
// running totals, so tests compare differences, not absolute values.
class Factory : public ::testing::Test {
protected:
    // The hook is static and so shared by every test; left in place, its switches would apply to
    // pages built by the next one.
    void TearDown() override { TestPage::setUp = nullptr; }
};

TEST_F(Factory, BuildsReadsOwnDataAndNumbersTheGrid) {
    TestIssue issue(std::vector<tumi::Json>{testPageJson({"+++", "+++", "+++"})});
    auto p = issue.build();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->ownByte, 7);
    EXPECT_EQ(p->synced, 1);
    // Numbers run left to right, then down, over cells where a word starts. In a full 3 x 3 grid
    // the top row starts the down words (1 to 3) and the left column starts the across words, with
    // (0,0) sharing number 1, so (0,1) gets 4 and (0,2) gets 5. The other cells have 0, meaning no
    // number.
    const struct {
        int x, y, n;
    } numbers[] = {{0, 0, 1}, {1, 0, 2}, {2, 0, 3}, {0, 1, 4}, {0, 2, 5}, {1, 1, 0}, {2, 2, 0}, {2, 1, 0}};
    for (const auto& c : numbers) EXPECT_EQ(p->grid->number(c.x, c.y), c.n) << c.x << "," << c.y;
    // The history points at the page's own grid and entries, so a replayed or new move changes the
    // page directly. Both pointers are good only as long as the page lives.
    EXPECT_EQ(p->history->grid, p->grid.get());
    EXPECT_EQ(p->history->entries, &p->entries);
}

// The cases cut the data off at successive points in reading order: size, cells, marks, entry
// count, entries, own data. "own data missing" is the good page at the end without its last byte,
// so one missing byte is enough for a refusal.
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
        // A refused page is a null result and nothing more: no solution file is created for it and
        // the user is not told.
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
    // A default issue has no page to be current, so the factory has to return null here without
    // looking for a type.
    EXPECT_EQ(createPage(nullptr, empty), nullptr);
}

TEST_F(Factory, ALoaderGetsItsRegisteredArgumentAndTraits) {
    // Static, so that the lambda can set it without a capture; only a lambda without captures
    // converts to a plain function pointer.
    static int seen = -1;
    auto loader = [](tumDo* h, tum::ByteReader& r, wxWindow* c, const PageTraits& t, int arg) -> tumNet* {
        seen = arg;
        // Passes the work on to the test kind's loader with the traits it was handed, so a page of
        // type 98 is a TestPage that carries the traits registered for 98 and not those of the
        // test kind.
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
    // A type nobody registered has no traits at all, rather than a default set.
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
    // The page only queues its save, so without this wait the file might not exist yet when the
    // next line looks for it.
    tum::waitForWrites(issue.solutionPath());
    ASSERT_TRUE(wxFileName::FileExists(issue.solutionPath()));
    auto again = issue.build();
    // Cells hold one-byte Windows-1251 codes, in which "ю" is 0xFE. This page has no canvas, which
    // shows that replaying the saved moves does not depend on one.
    EXPECT_EQ(again->grid->cell(1, 0), 0xFE);
    // The position counts the moves applied, so being equal to the size means the whole history
    // was replayed.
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
        // Cell (9,9) lies far outside the 3 x 1 grid, so the replay must fail on it. The move is
        // pushed straight into the list, past the checks of putGridLetter, which is why position
        // and modified are set by hand below.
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
    // Destroying the page here, before the checks, gives its destructor the chance to write; the
    // file must still match the bytes read above although a letter was put.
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
    // Four pages must give four pictures in page order, including the damaged page and the one of
    // unknown type, so that a picture's index is its page's index. The 41-column page gets a
    // picture twice the width asked for, 500 instead of 250.
    TestIssue issue(std::vector<tumi::Json>{testPageJson({"+а+", "+ +"}), wide, broken, unknown});
    // Set away from the first page so that the check below can tell whether the walk over the
    // pages left it alone.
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
    // size() counts bytes, and a Cyrillic letter takes two in UTF-8, hence the doubled limit. The
    // word is 15 bytes for 8 characters, so the loop stops after 2134 repeats, at 17,072
    // characters.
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
    // The allowance checked below is 5 * 251 + 5 = 1260 characters for both pages together, so
    // measuring the long name in full even once would exceed it.
    const size_t before = thumbnailCaptionCharsMeasured();
    const std::vector<wxBitmap> thumbs = buildThumbnails(issue.issue(), 250, 250);
    ASSERT_EQ(thumbs.size(), 2u);
    // Two lines of the caption font, then three of the smaller one.
    EXPECT_LE(thumbnailCaptionCharsMeasured() - before, (2u + 3u) * 251u + 2u + 3u);

    issue.issue().current = 1;
    auto page = issue.build();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->entries.count(), 1);
    const wxString& text = page->entries.items[0].text;
    // The length is exactly the limit and the text ends in "…", so the ellipsis is counted within
    // the limit, not added after it.
    EXPECT_EQ(text.length(), kMaxShownEntryText);
    EXPECT_TRUE(text.StartsWith(L"1. слово слово"));
    EXPECT_TRUE(text.EndsWith(L"…"));

    // The caption: the whole name when it fits, in as many lines as it
    // needs, the smaller font only when two lines of the larger are not
    // enough; a name too long for both is a beginning with "..." after it.
    wxBitmap b(1, 1, 24);
    // Only text extents are taken from this context, so a single pixel is enough, but a wxMemoryDC
    // needs a bitmap selected into it before use.
    wxMemoryDC dc(b);
    // Measures each line in the font size the caption itself reports. A line that is empty, or
    // starts or ends with a space, also fails, since a break at a space must use that space up.
    auto fits = [&](const ThumbnailCaption& c, int width) {
        for (const wxString& line : c.lines) {
            dc.SetFont(PageStyle::makeFont(options().AnswerFont, options().AnswerFontBold, c.points));
            if (dc.GetTextExtent(line).GetWidth() > width || line.empty() || line[0] == ' ' || line.Last() == ' ')
                return false;
        }
        return !c.lines.empty();
    };
    // Puts the lines back together to show that no character was lost. A break at a space drops
    // the space, so the caller passes one to restore it; a break inside a word drops nothing, so
    // the caller passes an empty string.
    auto joined = [](const ThumbnailCaption& c, const wxString& between) {
        wxString all;
        for (const wxString& line : c.lines) all += (all.empty() ? "" : between) + line;
        return all;
    };
    // One name appears at two widths: at 242 it fits two lines of 9 points, at 150 it does not and
    // takes three lines of 7.
    const struct {
        const wchar_t* name;
        int width;
        size_t lines;
        int points;
    } whole[] = {
        {L"Кроссворд", 242, 1, 9},
        {L"Кроссворд с невидимыми чёрными клетками", 242, 2, 9},
        {L"Слова по строкам и столбцам, найденные в тексте по краям сетки", 242, 2, 9},
        {L"Слова по строкам и столбцам, найденные в тексте по краям сетки", 150, 3, 7},
        {L"Суперкроссворднаясетка", 60, 3, 7},  // one word longer than a line is broken
    };
    for (const auto& c : whole) {
        const ThumbnailCaption caption = thumbnailCaption(dc, c.name, c.width);
        EXPECT_EQ(caption.lines.size(), c.lines) << c.name;
        EXPECT_EQ(caption.points, c.points) << c.name;
        EXPECT_TRUE(fits(caption, c.width)) << c.name;
        // Broken at its spaces, or inside a word longer than a line.
        const bool spaces = wxString(c.name).Find(' ') != wxNOT_FOUND;
        EXPECT_EQ(joined(caption, spaces ? " " : ""), c.name);
    }
    const ThumbnailCaption cut = thumbnailCaption(dc, wxString::FromUTF8(name.c_str()), 242);
    ASSERT_EQ(cut.lines.size(), 3u);
    EXPECT_EQ(cut.points, 7);
    EXPECT_TRUE(cut.lines.back().EndsWith("..."));
    EXPECT_TRUE(fits(cut, 242));
    // Only the first two lines are compared with the name, because the third ends in "..." and is
    // no longer a plain piece of it.
    EXPECT_TRUE(wxString::FromUTF8(name.c_str()).StartsWith(cut.lines[0] + " " + cut.lines[1]));
}

TEST_F(Factory, ThumbnailsShowTheWholeGrid) {
    // Square grids of every size up to 40, and narrow ones either way:
    // every border line of the grid lies in the picture, below the caption
    // (a two-line one for the last page), and the picture's edges stay
    // background.
    std::vector<tumi::Json> pages;
    // Runs parallel to pages: sizes[i] is the grid of pages[i] and so of thumbs[i]. The 9 x 9
    // entry has to stay last, because the long name and the larger caption height checked below go
    // to the last page.
    std::vector<wxSize> sizes;
    for (int n = 1; n <= 40; ++n) sizes.emplace_back(n, n);
    for (int n : {7, 40}) {
        sizes.emplace_back(n, 2);
        sizes.emplace_back(2, n);
    }
    sizes.emplace_back(9, 9);
    for (const wxSize& size : sizes)
        pages.push_back(testPageJson(std::vector<std::string>(size_t(size.y), std::string(size_t(size.x), '+'))));
    pages.back()["name"] = "Кроссворд с невидимыми чёрными клетками и словами по краям";
    TestIssue issue(pages);
    const std::vector<wxBitmap> thumbs = buildThumbnails(issue.issue(), 250, 250);
    ASSERT_EQ(thumbs.size(), sizes.size());
    const PageStyle& style = PageStyle::shared();
    const wxColour line = style.gridLine, back = style.background;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const wxImage image = thumbs[i].ConvertToImage();
        const int w = image.GetWidth(), h = image.GetHeight();
        auto is = [&](int x, int y, const wxColour& c) {
            return image.GetRed(x, y) == c.Red() && image.GetGreen(x, y) == c.Green() && image.GetBlue(x, y) == c.Blue();
        };
        // A border line: a row (column) with more line pixels than the
        // lines across it give.
        auto lines = [&](bool rows, int& first) {
            // The number of cells along the scanned row or column; it is crossed by one more
            // border line than that.
            const int across = rows ? sizes[i].x : sizes[i].y;
            int count = 0, run = 0;
            first = -1;
            for (int a = 0; a < (rows ? h : w); ++a) {
                int on = 0;
                for (int b = 0; b < (rows ? w : h); ++b) on += is(rows ? b : a, rows ? a : b, line) ? 1 : 0;
                // A scan between borders meets only the crossing lines, across + 1 of them, and
                // the limit allows two pixels for each plus one spare. With 3 cells that is 2 * 4
                // + 1 = 9, so a row with 10 or more line pixels runs along a border.
                if (on > 2 * (across + 1) + 1) {
                    if (first < 0) first = a;
                    // Adjacent rows over the limit are one thick line, so only the first of a run
                    // is counted.
                    if (run++ == 0) ++count;
                } else {
                    run = 0;
                }
            }
            return count;
        };
        int top = -1, left = -1;
        // A grid of n rows has n + 1 horizontal borders; a smaller count means that some were cut
        // off or merged with a neighbour.
        EXPECT_EQ(lines(true, top), sizes[i].y + 1) << sizes[i].x << "x" << sizes[i].y;
        EXPECT_EQ(lines(false, left), sizes[i].x + 1) << sizes[i].x << "x" << sizes[i].y;
        EXPECT_GT(top, i + 1 == sizes.size() ? 30 : 16) << "the grid starts below the caption";
        bool edges = true;
        for (int x = 0; x < w; ++x) edges = edges && is(x, h - 1, back);
        for (int y = 0; y < h; ++y) edges = edges && is(0, y, back) && is(w - 1, y, back);
        EXPECT_TRUE(edges) << sizes[i].x << "x" << sizes[i].y;
    }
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
    // The result is the number of pages measured by this call, not a share; 0 means that every
    // page's share was already known.
    EXPECT_EQ(computeSolvedShare(number), 0u) << "the shares came with the thumbnails";
    EXPECT_EQ(solvedShareList()[SolvedShareKey::ofIssueFile(number.path)], L"решено: 0%");
    tum::finishWrites();
    ASSERT_TRUE(wxFileName::FileExists(list));
    // With the file gone, its existence after the next calls shows whether the list was written
    // again.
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
    // Taken after the shown page is built, so that only pages built by buildThumbnails would raise
    // the count.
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
    // The shown page is not passed in, yet its unsaved second letter is noticed. Page 1 is now
    // full, giving (0 + 100 + 0) / 3 = 33%.
    EXPECT_EQ(computeSolvedShare(number), 1u);
    EXPECT_EQ(solvedShareList()[SolvedShareKey::ofIssueFile(number.path)], L"решено: 33%");
    drawn = thumbnailsDrawn();
    buildThumbnails(number, 250, 250, shown.get());
    // Measuring the share brought only the share up to date; the picture of page 1 still shows the
    // older moves and has to be drawn again.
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
    // All four pages count as measured, although only three can be built: the unknown type is
    // measured too, with a share of 0.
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
        // Saved explicitly while the page is still open, so that a failed save stops the test here
        // and not at a wrong percentage later.
        ASSERT_TRUE(shown->history->save());
    }
    tum::waitForWrites(issue.solutionPath());
    // The current page is 2 while pages 1, 3 and 4 are asked for, so the answers can only come
    // from the index passed in.
    number.current = 2;
    EXPECT_DOUBLE_EQ(pageSolvedShare(number, 1), 100.0);
    // -1 means that the page cannot be measured, which keeps it apart from a page with nothing
    // filled in; the mean over the issue counts it as 0.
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
    // Nothing has been saved yet and the page is not passed in, so the two letters out of four
    // must come from the moves of the open page.
    EXPECT_DOUBLE_EQ(pageSolvedShare(issue.issue(), issue.issue().current), 50.0);
    issue.issue().issueNumber = 4242;
    computeSolvedShare(issue.issue());
    // The mean over both pages: (50 + 0) / 2 = 25.
    EXPECT_EQ(solvedShareList()[SolvedShareKey::ofIssueFile(issue.issue().path)], L"решено: 25%");
    issue.issue().current = 1;
    // The open page is still page 0; its unsaved letters must not be counted for page 1, which has
    // none.
    EXPECT_DOUBLE_EQ(pageSolvedShare(issue.issue(), issue.issue().current), 0.0);
}

}  // namespace
