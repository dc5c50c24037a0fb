// The entry panel: wrapping entry texts, entry pictures and their cache,
// scrolling and clicks by position.
#include "TestPage.h"

#include "engine/EntryPictureCache.h"
#include "engine/EntryPictures.h"
#include "engine/PageStyle.h"
#include "issue/tumDo.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

namespace {

// Checks the entry panel from text to click: entry texts are wrapped to a width, drawn into
// pictures that are cached per entry, stacked in the panel, scrolled, and found again from a
// pixel. The wrapping tests work on bare entries and take their widths from the real font, so they
// don't depend on its exact size. The panel tests start from a built and painted page with entries
// 24 pixels high, and their pixel numbers follow from that height. Marks tie the parts together,
// since a right click sets one and the picture shows it as a hatch.
int textWidth(const wxString& text) {
    wxBitmap b(1, 1, 24);
    wxMemoryDC dc(b);
    dc.SetFont(PageStyle::shared().textFont());
    return dc.GetTextExtent(text).GetWidth();
}

// The wrapping width at which `line` just fits (the text keeps 8 pixels).
int widthFitting(const wxString& line) { return textWidth(line) + 8 + 2; }

Entry entry(const wxString& text) {
    Entry e;
    e.text = text;
    return e;
}

TEST(Wrap, BreaksAtTheLastFittingSpace) {
    Entry e = entry(L"ооооо ооооо ооооо ооооо");
    // The width takes two words but not three. The space at the break becomes the line feed, so
    // the text keeps its length.
    wrapEntry(e, widthFitting(L"ооооо ооооо"), false);
    EXPECT_EQ(e.text, L"ооооо ооооо\nооооо ооооо");
    EXPECT_EQ(e.lineCount, 2);
}

TEST(Wrap, TheLabelStaysOutOfTheWrapping) {
    Entry e = entry(L"12. ооооо ооооо");
    // The width fits the two words alone. Were "12. " counted, the second word would have to move
    // down.
    wrapEntry(e, widthFitting(L"ооооо ооооо"), true);
    EXPECT_EQ(e.text, L"12. ооооо ооооо");
    EXPECT_EQ(e.lineCount, 1);
    Entry label = entry(L"12.");
    // Even at a width far too small, an entry that is only a label counts as one line.
    wrapEntry(label, 10, true);
    EXPECT_EQ(label.lineCount, 1);
}

TEST(Wrap, ShortWordsMoveToTheNextLine) {
    const struct {
        const wchar_t* text;
        const wchar_t* fitting;
        const wchar_t* wrapped;
    } cases[] = {
        // A one-letter word does not end a line while enough text follows.
        {L"ооооо ооооо и ооооо ооооо", L"ооооо ооооо и", L"ооооо ооооо\nи ооооо ооооо"},
        // Nor does a two-letter word.
        {L"ооооо ооооо на ооооо ооооо", L"ооооо ооооо на", L"ооооо ооооо\nна ооооо ооооо"},
        // A dash may end a line.
        {L"ооооо ооооо \u2014 ооооо ооооо", L"ооооо ооооо \u2014", L"ооооо ооооо \u2014\nооооо ооооо"},
        // Near the end of the text the short word stays.
        {L"ооооо ооооо и оо", L"ооооо ооооо и", L"ооооо ооооо и\nоо"},
        // A text that fits is never wrapped, whatever its last word.
        {L"Единица силы в СИ", L"Единица силы в СИ ооо", L"Единица силы в СИ"},
        {L"ооооо ооооо и", L"ооооо ооооо и", L"ооооо ооооо и"},
    };
    for (const auto& c : cases) {
        Entry e = entry(c.text);
        // The width is taken from a line that includes the short word. It would fit there, so
        // where it moves down, the short-word rule did it and not the lack of room.
        wrapEntry(e, widthFitting(c.fitting), false);
        EXPECT_EQ(e.text, wxString(c.wrapped)) << wxString(c.text);
    }
}

TEST(Wrap, AWordWiderThanThePanelLosesNoCharacter) {
    const wxString word = L"электрокардиографический";
    const int width = widthFitting(L"электро");
    Entry e = entry(L"5. " + word);
    wrapEntry(e, width, true);
    EXPECT_EQ(e.text, L"5. " + word);  // the text itself is not changed
    // The word has 24 letters and the width takes about 7, so at least three lines are needed.
    // They are counted in lineCount although the text gets no line feeds.
    EXPECT_GE(e.lineCount, 3);
    wxBitmap b(1, 1, 24);
    wxMemoryDC dc(b);
    dc.SetFont(PageStyle::shared().textFont());
    const std::vector<wxString> lines = entryLines(dc, e, width, true);
    // lineCount decides the height of the picture, so it must agree with the lines that are drawn.
    EXPECT_EQ(int(lines.size()), e.lineCount);
    wxString joined;
    for (const wxString& line : lines) {
        // The text keeps 8 pixels of the width free; one pixel more is tolerated.
        EXPECT_LE(dc.GetTextExtent(line).GetWidth(), width - 8 + 1) << line;
        joined += line;
    }
    EXPECT_EQ(joined, word);
}

class Panel : public ::testing::Test {
protected:
    void TearDown() override { TestPage::setUp = nullptr; }

    // A page with `n` one-line entries and a panel `height` pixels high: the
    // panel's top a quarter of the canvas down (its grid, one row, stands
    // lower), its bottom the canvas's; top() is the panel's top.
    std::unique_ptr<TestPage> build(int n, int height, std::function<void(TestPage&)> more = nullptr) {
        tumi::Json entries = tumi::Json::array();
        for (int i = 0; i < n; ++i)
            entries.push_back({{"x", 0}, {"y", 0}, {"answer", "+"}, {"text", std::to_string(i + 1) + ". Кот"}});
        TestPage::setUp = [more](TestPage& t) {
            t.switches().showEntryPanel = true;
            t.layout.panelWidth = 300;
            t.layoutEntries(300);
            t.makeMarkerPicture();
            if (more) more(t);
        };
        issue_ = std::make_unique<TestIssue>(std::vector<tumi::Json>{testPageJson({"+++"}, entries)});
        const int canvasHeight = height * 4 / 3;
        canvas_ = std::make_unique<TestCanvas>(800, canvasHeight);
        auto page = issue_->build(canvas_->window());
        paintPage(*page, 800, canvasHeight);
        top_ = page->layout.panelTop();
        EXPECT_EQ(top_, canvasHeight / 4);
        EXPECT_EQ(page->layout.panelBottom() - top_, height);
        return page;
    }

    int top() const { return top_; }

    std::unique_ptr<TestIssue> issue_;
    std::unique_ptr<TestCanvas> canvas_;
    int top_ = 0;
};

TEST_F(Panel, ScrollStaysWithinItsLimits) {
    // 200 pixels: 156 below the tabs and marker take six 24-pixel entries,
    // so the first entry shown is at most 4 of 0..9.
    auto p = build(10, 200);
    // The scroll limits below are worked out from this height, so a different one must stop the
    // test here.
    ASSERT_EQ(entryPictureHeight(p->entries, p->entries.items[0]), 24);
    p->scrollPanel(100);
    EXPECT_EQ(p->firstShownEntry, 4);
    p->scrollPanel(-1);
    EXPECT_EQ(p->firstShownEntry, 3);
    p->scrollPanel(-100);
    EXPECT_EQ(p->firstShownEntry, 0);

    auto q = build(3, 200);  // everything fits: always from the top
    // A start that leaves entries out although all fit is corrected by any scroll: three entries
    // need only 72 pixels.
    q->firstShownEntry = 2;
    q->scrollPanel(1);
    EXPECT_EQ(q->firstShownEntry, 0);
}

TEST_F(Panel, ScrollingStepsOverHiddenEntries) {
    auto p = build(10, 200, [](TestPage& t) { t.hidden = {1, 2}; });
    std::vector<int> firsts;
    for (int step : {1, 1, 1, -1, -1}) {
        p->scrollPanel(step);
        firsts.push_back(p->firstShownEntry);
    }
    EXPECT_EQ(firsts, (std::vector<int>{3, 4, 4, 3, 0}));
    p->onPanelClick(600, top() + 50, false);  // hidden entries take no room
    EXPECT_EQ(p->entries.current, 3);
}

TEST_F(Panel, ScrollToCurrentMakesItTheLowestVisible) {
    auto p = build(10, 200);
    p->history->selectEntry(8);
    p->scrollPanelToCurrent();
    // 200 - 68 = 132 pixels hold five entries above a bottom marker: 4..8.
    EXPECT_EQ(p->firstShownEntry, 4);
    // The last one needs no bottom marker: 200 - 44 = 156 pixels hold the
    // six entries 4..9, so the list does not start at 5 and leave a gap.
    p->history->selectEntry(9);
    p->scrollPanelToCurrent();
    EXPECT_EQ(p->firstShownEntry, 4);
    // A current entry already shown near the top of a list scrolled too far
    // brings the list down to fill the panel.
    p->firstShownEntry = 8;
    p->scrollPanelToCurrent();
    EXPECT_EQ(p->firstShownEntry, 4);
    p->history->selectEntry(2);
    p->scrollPanelToCurrent();
    EXPECT_EQ(p->firstShownEntry, 2);
    p->history->selectEntry(3);
    p->scrollPanelToCurrent();
    EXPECT_EQ(p->firstShownEntry, 2);
}

TEST_F(Panel, ClicksFindTheEntryByHeight) {
    auto p = build(10, 200);
    const int x = 600;
    const struct {
        int first, y, entry;
    } cases[] = {
        {0, 20, 0}, {0, 43, 0}, {0, 44, 1}, {0, 140, 5},
        {3, 44, 3}, {3, 67, 3}, {3, 68, 4},  // below the top marker
        {3, 30, -1},                          // on the marker
    };
    for (const auto& c : cases) {
        p->firstShownEntry = c.first;
        p->history->selectEntry(-1);
        p->onPanelClick(x, top() + c.y, false);
        EXPECT_EQ(p->entries.current, c.entry) << c.first << " " << c.y;
    }
}

TEST_F(Panel, ARightClickTogglesTheMarkOnlyWithEntryMarks) {
    auto p = build(4, 200);
    p->onPanelClick(600, top() + 50, true);
    EXPECT_EQ(p->entries.items[1].mark, 0);
    EXPECT_EQ(p->entries.current, -1);
    auto q = build(4, 200, [](TestPage& t) { t.switches().entryMarks = true; });
    q->onPanelClick(600, top() + 50, true);
    EXPECT_EQ(q->entries.items[1].mark, 1);
    ASSERT_FALSE(q->history->moves.empty());
    EXPECT_EQ(q->history->moves.back().code, MOVE_TOGGLE_MARK);
    q->history->undo();
    EXPECT_EQ(q->entries.items[1].mark, 0);
}

TEST_F(Panel, PressesAreRoutedByRegion) {
    auto p = build(4, 400, [](TestPage& t) { t.layout.tabTitles = {L"А", L"Б"}; });
    p->handlePress(false, 520, top() + 5);   // tabs: x inside the panel
    p->handlePress(true, 520, top() + 5);    // a right press on the tabs does nothing
    p->handlePress(false, 520, top() + 50);  // entries
    p->handlePress(false, 520, top() - 1);   // above the panel: nothing
    p->handlePress(false, 2, 2);             // nothing
    const wxPoint cell = p->layout.cellPixel(1, 0);
    p->handlePress(false, cell.x + 2, cell.y + 2);
    EXPECT_EQ(p->tabClicks, (std::vector<int>{20}));
    EXPECT_EQ(p->entries.current, 1);
    EXPECT_EQ(p->otherClicks, (std::vector<wxPoint>{{520, top() - 1}, {2, 2}}));
    EXPECT_EQ(p->cellClicks, (std::vector<wxPoint>{{1, 0}}));
    EXPECT_EQ(p->lastMouse, wxPoint(cell.x + 2, cell.y + 2));
}

TEST_F(Panel, TabsWithoutTitlesDrawNothing) {
    auto p = build(4, 300, [](TestPage& t) { t.layout.tabTitles.clear(); });
    const wxBitmap shot = paintPage(*p, 800, 600);
    wxImage img = shot.ConvertToImage();
    const wxColour& bg = PageStyle::shared().background;
    const int y = top() + 5;
    for (int x = 500; x < 800; x += 7)
        EXPECT_EQ(wxColour(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y)), bg) << x;
    EXPECT_EQ(p->drawn, 2);
}

// ---- entry pictures ------------------------------------------------------------

class Pictures : public Panel {};

wxImage imageOf(const wxBitmap& b) { return b.ConvertToImage(); }

TEST_F(Pictures, LabelColumnAndText) {
    auto p = build(2, 300);
    Entry& a = p->entries.items[0];
    a.text = L"12. Кот";
    clearEntryPictures(a);
    Entry b = a;
    // The copy must not answer from a cache it got from the first entry, or both would give the
    // same picture.
    b.pictureCache.reset();
    b.text = L"13. Кот";
    const wxImage ia = imageOf(entryPicture(p->entries, a, 0)), ib = imageOf(entryPicture(p->entries, b, 0));
    ASSERT_EQ(ia.GetSize(), wxSize(300, 24));
    ASSERT_EQ(ia.GetSize(), ib.GetSize());
    const int labelWidth = p->entries.labelWidth;
    ASSERT_GT(labelWidth, 0);
    bool labelsDiffer = false, textsDiffer = false;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 300; ++x) {
            // The entries differ only in their label, so each differing pixel must lie left of
            // labelWidth; it is counted on the side where it falls.
            const bool same = ia.GetRed(x, y) == ib.GetRed(x, y) && ia.GetGreen(x, y) == ib.GetGreen(x, y);
            (x < labelWidth ? labelsDiffer : textsDiffer) |= !same;
        }
    EXPECT_TRUE(labelsDiffer);
    EXPECT_FALSE(textsDiffer);
}

TEST_F(Pictures, HeightFollowsTheLines) {
    auto p = build(1, 300);
    Entry& e = p->entries.items[0];
    e.lineCount = 3;
    e.text = L"1. ааа\nббб\nввв";
    // The paint in build() has already cached a one-line picture, which would otherwise come back
    // unchanged.
    clearEntryPictures(e);
    EXPECT_EQ(entryPicture(p->entries, e, 0).GetHeight(), 2 * p->entries.lineHeight + 24);
}

TEST_F(Pictures, AMarkDimsTheTextAndStrikesItThroughAndTheCacheGivesBothBack) {
    auto p = build(1, 300);
    Entry& e = p->entries.items[0];
    const wxBitmap plain = entryPicture(p->entries, e, 1);
    e.mark = 1;
    const wxBitmap marked = entryPicture(p->entries, e, 1);
    const wxImage ip = imageOf(plain), im = imageOf(marked);
    ASSERT_EQ(ip.GetSize(), im.GetSize());
    const int a = p->entries.labelWidth;
    const PageStyle& st = PageStyle::shared();
    const wxColour dim = PageStyle::dimmedColour(st.tabTextActive, st.band2);
    // The band stays plain behind the text: no pixel of it is hatched.
    // The plain text's darkest ink is the text colour, the marked one's
    // the dimmed colour, and the marked text has a line through it.
    auto darkest = [&](const wxImage& im, int y0, int y1) {
        int least = 255;
        for (int y = y0; y < y1; ++y)
            for (int x = a; x < ip.GetWidth(); ++x) least = std::min(least, int(im.GetRed(x, y)));
        return least;
    };
    const int h = ip.GetHeight() - 2;
    EXPECT_EQ(darkest(ip, 0, h), st.tabTextActive.Red());
    EXPECT_EQ(darkest(im, 0, h), dim.Red());
    EXPECT_EQ(im.GetRed(ip.GetWidth() - 2, 1), st.band2.Red()) << "the band stays plain";
    int struckRows = 0;
    for (int y = 0; y < h; ++y) {
        int run = 0, longest = 0;
        for (int x = a; x < ip.GetWidth(); ++x) {
            run = im.GetRed(x, y) == dim.Red() ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        struckRows += longest > 10;
    }
    EXPECT_GT(struckRows, 0) << "a line through the text";
    e.mark = 0;
    EXPECT_TRUE(entryPicture(p->entries, e, 1).IsSameAs(plain));
    e.mark = 1;
    EXPECT_TRUE(entryPicture(p->entries, e, 1).IsSameAs(marked));
    EXPECT_FALSE(entryPicture(p->entries, e, 0).IsSameAs(marked));
}

TEST_F(Pictures, FixedEntriesStartMarked) {
    tumi::Json entries = tumi::Json::parse(
        R"([{"x": 0, "y": 0, "fixed": 1, "answer": "+", "text": "1. а"},
            {"x": 0, "y": 0, "fixed": 0, "answer": "+", "text": "2. б"}])");
    for (bool withCanvas : {true, false}) {
        TestPage::setUp = [](TestPage& t) { t.layoutEntries(300); };
        TestIssue issue(std::vector<tumi::Json>{testPageJson({"+++"}, entries)});
        TestCanvas canvas;
        auto p = issue.build(withCanvas ? canvas.window() : nullptr);
        EXPECT_EQ(p->entries.items[0].mark, 1);
        EXPECT_EQ(p->entries.items[1].mark, 0);
        // The hook calls layoutEntries() in both rounds, yet without a canvas lineHeight stays 0.
        // The marks must not depend on that.
        EXPECT_EQ(p->entries.lineHeight > 0, withCanvas);  // measured only to be drawn
    }
}

TEST(CachedPictures, ATypesOwnPictureGetsAHatchedCopy) {
    wxBitmap own(40, 10, 24);
    {
        // The block ends the DC's life and so releases the bitmap before it is cached and read.
        wxMemoryDC dc(own);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
    }
    Entry e;
    cachePicture(e, 2, own);
    ASSERT_TRUE(e.pictureCache);
    const auto& pictures = e.pictureCache->pictures;
    ASSERT_EQ(pictures.count(2), 1u);
    // The hatched copy is kept 32 above the plain picture's key: 2 + 32 = 34.
    ASSERT_EQ(pictures.count(34), 1u);
    const wxImage img = pictures.at(34).ConvertToImage();
    EXPECT_EQ(img.GetRed(0, 0), 0xFF ^ 0x60);
    EXPECT_EQ(img.GetRed(1, 0), 0xFF);
    EXPECT_EQ(img.GetRed(4, 4), 0xFF ^ 0x60);
    // (0 + 8) % 4 is 0, so this pixel would be hatched if the last two rows were not spared.
    EXPECT_EQ(img.GetRed(0, 8), 0xFF);  // the last two rows stay
}

}  // namespace
