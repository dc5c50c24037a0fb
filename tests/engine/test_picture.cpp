// The cached grid picture (whole and cell by cell), the rulers and the word
// strip as they come out of a page's paint.
#include "TestPage.h"
#include "TestSupport.h"

#include "engine/GridLayout.h"
#include "engine/GridPicture.h"
#include "engine/PageStyle.h"
#include "engine/tumCro.h"
#include "issue/tumDo.h"
#include "options/tumOptions.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cmath>
#include <functional>

namespace {

class Picture : public ::testing::Test {
protected:
    void TearDown() override { TestPage::setUp = nullptr; }

    std::unique_ptr<TestPage> build(const std::vector<std::string>& rows, std::function<void(TestPage&)> setUp,
                                    const tumi::Json& entries = tumi::Json::array(), int w = 800, int h = 600) {
        TestPage::setUp = std::move(setUp);
        issue_ = std::make_unique<TestIssue>(std::vector<tumi::Json>{testPageJson(rows, entries)});
        canvas_ = std::make_unique<TestCanvas>(w, h);
        return issue_->build(canvas_->window());
    }
    // What a whole rendering of the page's grid gives now.
    static wxBitmap wholeRendering(TestPage& p) {
        return GridPicture::render(p.layout, *p.grid, p.layout.cellSize, false, true, p.traits().showNumbers);
    }

    std::unique_ptr<TestIssue> issue_;
    std::unique_ptr<TestCanvas> canvas_;
};

TEST_F(Picture, ChangedCellsRedrawnMatchAWholeRendering) {
    // Blocks, an outline, given letters, marks and clue numbers around the
    // cells that change.
    tumi::Json page = testPageJson({"+++ ++-+++++", "+а+++ ++++++", "++++ +++ +++", "-+ ++++++++-",
                                    "++++б+++++++", "++++++++++++", "+++ ++++++++", "++++++++++++"});
    page["marks"] = tumi::Json::array({"000000000000", "001000000000", "000000000000", "000001000000",
                                       "100000000000", "000000000000", "000000000000", "000000000001"});
    TestPage::setUp = [](TestPage& t) {
        t.switches().lettersEditable = true;
        t.switches().showNumbers = true;
    };
    issue_ = std::make_unique<TestIssue>(std::vector<tumi::Json>{page});
    canvas_ = std::make_unique<TestCanvas>(800, 600);
    auto p = issue_->build(canvas_->window());
    ASSERT_TRUE(p);
    paintPage(*p, 800, 600);
    ASSERT_TRUE(samePixels(p->gridPicture.bitmap(), wholeRendering(*p)));

    const std::vector<std::function<void()>> moves = {
        [&] { p->history->putGridLetter(0, 0, L'ж'); },   // a corner
        [&] { p->history->putGridLetter(11, 7, L'ы'); },  // the other corner, marked
        [&] { p->history->putGridLetter(2, 1, L'щ'); },   // a marked cell
        [&] { p->history->putGridLetter(0, 0, L'+'); },   // cleared again
        [&] { p->grid->setCell(4, 2, '+'); },             // a block opened
        [&] { p->grid->setCell(2, 2, ' '); },             // a block made
        [&] { p->grid->setCell(1, 3, '-'); },             // a cell taken out: shadows change
        [&] { p->grid->cells[size_t(p->grid->index(7, 4))] = 0xE0; },  // a byte written straight
        [&] {                                              // two neighbours at once
            p->history->putGridLetter(4, 1, L'а');
            p->history->putGridLetter(5, 2, L'я');
        },
    };
    for (size_t i = 0; i < moves.size(); ++i) {
        moves[i]();
        paintPage(*p, 800, 600);
        EXPECT_GT(p->gridPicture.cellsRedrawn(), 0u) << "move " << i;
        EXPECT_TRUE(samePixels(p->gridPicture.bitmap(), wholeRendering(*p))) << "move " << i;
    }
    // Undoing everything changes many cells at once: rendered whole.
    p->history->undoAll();
    paintPage(*p, 800, 600);
    EXPECT_TRUE(samePixels(p->gridPicture.bitmap(), wholeRendering(*p)));
}

// A black cell found or given, and a block beside a placed word, keep the
// grid's shape: drawn as the block they are, never as a hole; only the
// outline the page came with ("-" from the start) is no cell.
TEST(GridCells, BlackCellsAndBlocksBesideWordsAreDrawnAsBlocksNeverAsHoles) {
    const struct {
        const char* what;
        uint8_t initial, now;
        bool blackCellsAreBlocks, block;
    } cases[] = {
        {"a block", ' ', ' ', false, true},
        {"a block beside a placed word", ' ', '-', false, true},
        {"a cell marked black", '+', '-', false, true},
        {"a letter cell no word reaches any more", '+', '-', false, true},
        {"the outline", '-', '-', false, false},
        {"a black cell the page gives, on a full grid", '-', '-', true, true},
        {"an empty cell", '+', '+', false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tumCro grid(3, 1);
        std::fill(grid.cells.begin(), grid.cells.end(), uint8_t('+'));
        grid.initialCells = grid.cells;
        grid.initialCells[1] = c.initial;
        grid.cells[1] = c.now;
        grid.blackCellsAreBlocks = c.blackCellsAreBlocks;
        EXPECT_EQ(grid.drawnAsBlock(1, 0), c.block);
        GridLayout layout;
        const int s = 40;
        const wxImage img = GridPicture::render(layout, grid, s, false, true, false).ConvertToImage();
        const wxImage block = layout.cellPicture(CellStyle::Dark).ConvertToImage();
        const wxPoint at = GridGeometry::inPicture(s, 3, 1).cellTopLeft(1, 0);
        // Every pixel of the cell's square, in from its border line.
        bool asBlock = true;
        for (int y = 2; y < s - 2; ++y)
            for (int x = 2; x < s - 2; ++x)
                asBlock = asBlock && img.GetRed(at.x + x, at.y + y) == block.GetRed(x, y) &&
                          img.GetGreen(at.x + x, at.y + y) == block.GetGreen(x, y) &&
                          img.GetBlue(at.x + x, at.y + y) == block.GetBlue(x, y);
        EXPECT_EQ(asBlock, c.block);
        // On paper a block is shaded like the cells, the outline is not.
        EXPECT_EQ(bool(grid.shadedOnPaper()[1]), c.now != '-' || c.block);
    }
}

TEST_F(Picture, ANewCellSizeRendersWhole) {
    auto p = build({"+++", "+++"}, [](TestPage& t) { t.switches().lettersEditable = true; });
    paintPage(*p, 800, 600);
    const int first = p->layoutChanges;
    p->history->putGridLetter(1, 1, L'к');
    paintPage(*p, 400, 300);
    EXPECT_EQ(p->gridPicture.cellsRedrawn(), 0u);
    EXPECT_EQ(p->layoutChanges, first + 1);
    EXPECT_TRUE(samePixels(p->gridPicture.bitmap(), wholeRendering(*p)));
}

// True when every pixel of a rectangle has the colour.
bool allOf(const wxImage& img, const wxRect& r, const wxColour& c) {
    for (int y = r.y; y < r.GetBottom() + 1; ++y)
        for (int x = r.x; x < r.GetRight() + 1; ++x)
            if (img.GetRed(x, y) != c.Red() || img.GetGreen(x, y) != c.Green() || img.GetBlue(x, y) != c.Blue())
                return false;
    return true;
}

// WCAG contrast ratio of two colours, 1 (same light) to 21 (black on white).
double contrast(const wxColour& a, const wxColour& b) {
    auto lum = [](const wxColour& c) {
        auto ch = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * ch(c.Red()) + 0.7152 * ch(c.Green()) + 0.0722 * ch(c.Blue());
    };
    const double x = lum(a), y = lum(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

TEST(PageStyleTheme, TheDarkPaletteKeepsEveryTextAtLeastAsLegibleAsTheLightOne) {
    const auto light = PageStyle::textPairs(PageStyle::lightColours());
    const auto dark = PageStyle::textPairs(PageStyle::darkColours());
    ASSERT_EQ(light.size(), dark.size());
    ASSERT_GE(light.size(), 26u);
    for (size_t i = 0; i < light.size(); ++i) {
        EXPECT_GE(contrast(dark[i].text, dark[i].back), contrast(light[i].text, light[i].back)) << light[i].what;
        EXPECT_LT(dark[i].back.Red() + dark[i].back.Green() + dark[i].back.Blue(), 3 * 128)
            << light[i].what << ": a dark background";
    }
    // Blocks stay as far apart from open cells, and the grid lines from both.
    const PageColours d = PageStyle::darkColours(), l = PageStyle::lightColours();
    EXPECT_GE(contrast(d.styleLight[0], d.styleLight[5]), contrast(l.styleLight[0], l.styleLight[5]));
    EXPECT_GE(contrast(d.gridLine, d.styleLight[0]), contrast(l.gridLine, l.styleLight[0]));
    EXPECT_GE(contrast(d.gridLine, d.styleLight[5]), contrast(l.gridLine, l.styleLight[5]));
}

// A typed and a given letter and a cell's number on an open cell (both
// shades of its picture) read at least 4.5:1 in both palettes, the given
// letter at least as strong as a typed one.
TEST(PageStyleTheme, TypedAndGivenLettersAndNumbersReadOnAnOpenCell) {
    for (const PageColours& c : {PageStyle::lightColours(), PageStyle::darkColours()}) {
        const wxColour typed = c.styleLetter[styleIndex(CellStyle::Plain)];
        const wxColour given = c.styleLetter[styleIndex(CellStyle::Dark)];
        for (const wxColour& back : {c.styleLight[0], c.styleMiddle[0]}) {
            SCOPED_TRACE("on " + back.GetAsString().ToStdString());
            EXPECT_GE(contrast(typed, back), 4.5) << "a typed letter";
            EXPECT_GE(contrast(given, back), 4.5) << "a given letter";
            EXPECT_GE(contrast(c.cellNumber, back), 4.5) << "a cell's number";
            EXPECT_GE(contrast(given, back), contrast(typed, back));
        }
    }
}

TEST(PageStyleTheme, TheThemeSettingAndTheDesktopChooseThePalette) {
    const struct {
        PageTheme theme;
        wxColour window;
        bool dark;
    } cases[] = {
        {PageTheme::System, *wxWHITE, false},        {PageTheme::System, wxColour(246, 245, 244), false},
        {PageTheme::System, wxColour(36, 36, 36), true}, {PageTheme::System, wxColour(), false},
        {PageTheme::Light, wxColour(36, 36, 36), false}, {PageTheme::Dark, *wxWHITE, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageStyle::wantsDark(c.theme, c.window), c.dark) << int(c.theme) << " " << c.window.GetAsString();

    // The shared style starts light, with the colours it always had; the
    // option switches it, and back to the very same light colours.
    tumtest::TempHome home;
    PageStyle& style = PageStyle::shared();
    auto same = [](const PageColours& a, const PageColours& b) {
        const auto x = PageStyle::textPairs(a), y = PageStyle::textPairs(b);
        for (size_t i = 0; i < x.size(); ++i)
            if (x[i].text != y[i].text || x[i].back != y[i].back) return false;
        return a.gridLine == b.gridLine && a.shadow == b.shadow && a.tabOutline == b.tabOutline;
    };
    ASSERT_FALSE(style.dark());
    EXPECT_TRUE(same(style, PageStyle::lightColours()));
    EXPECT_EQ(style.background, wxColour(224, 228, 232));
    options().Theme = 2;
    EXPECT_TRUE(style.applyTheme());
    EXPECT_FALSE(style.applyTheme()) << "nothing changed";
    EXPECT_TRUE(style.dark());
    EXPECT_TRUE(same(style, PageStyle::darkColours()));
    options().Theme = 1;
    EXPECT_TRUE(style.applyTheme());
    EXPECT_FALSE(style.dark());
    EXPECT_TRUE(same(style, PageStyle::lightColours()));
    destroyOptions();
}

TEST_F(Picture, ADarkPageIsDrawnInTheDarkPalette) {
    tumtest::TempHome home;
    options().Theme = 2;
    ASSERT_TRUE(PageStyle::shared().applyTheme());
    auto p = build({"+++", "+ +"}, [](TestPage&) {});
    const wxImage page = paintPage(*p, 800, 600).ConvertToImage();
    options().Theme = 1;
    PageStyle::shared().applyTheme();
    destroyOptions();
    const PageColours dark = PageStyle::darkColours();
    EXPECT_TRUE(allOf(page, wxRect(0, 0, 4, 4), dark.background));
    const wxPoint open = p->layout.cellPixel(0, 0);
    const int s = p->layout.cellSize;
    const int cx = open.x + s / 2, cy = open.y + s / 2;
    const wxColour cell(page.GetRed(cx, cy), page.GetGreen(cx, cy), page.GetBlue(cx, cy));
    EXPECT_LT(cell.Red() + cell.Green() + cell.Blue(), 3 * 100) << cell.GetAsString();
}

TEST_F(Picture, RulersLabelOnly28Columns) {
    const std::string row(30, '+');
    auto p = build({row, row}, [](TestPage& t) { t.switches().showRulers = true; }, tumi::Json::array(), 1600, 400);
    paintPage(*p, 1600, 400);
    ASSERT_TRUE(p->layout.columnRuler.IsOk());
    const int s = p->layout.cellSize;
    const wxImage ruler = p->layout.columnRuler.ConvertToImage();
    ASSERT_EQ(ruler.GetWidth(), 30 * s);
    const wxColour& bg = PageStyle::shared().background;
    EXPECT_FALSE(allOf(ruler, wxRect(27 * s, 0, s, s), bg));  // Я
    EXPECT_TRUE(allOf(ruler, wxRect(28 * s, 0, s, s), bg));
    EXPECT_TRUE(allOf(ruler, wxRect(29 * s, 0, s, s), bg));
    const wxImage rows = p->layout.rowRuler.ConvertToImage();
    EXPECT_FALSE(allOf(rows, wxRect(0, s, s, s), bg));  // 2
}

TEST_F(Picture, TheWordStripDrawsLettersEmptyCellsAndGaps) {
    auto stripPage = [&](const char* answer) {
        tumi::Json entries = tumi::Json::array();
        entries.push_back({{"x", 0}, {"y", 0}, {"answer", answer}, {"text", "слово"}});
        auto p = build({"++++++", "++++++"},
                       [](TestPage& t) {
                           t.switches().wordStrip = true;
                           t.layout.marginTop = 2;
                       },
                       entries);
        p->history->selectEntry(0);
        p->entries.items[0].placed = 0;
        return p;
    };
    // Interior of strip cell i in a painted image.
    auto interior = [](TestPage& p, int i) {
        const int s = p.layout.cellSize, line = GridLayout::lineWidth(s);
        const wxPoint o = p.layout.stripOrigin(p.stripText());
        return wxRect(o.x + i * s + line, o.y + line, s - 2 * line, s - 2 * line);
    };
    auto sameAsPicture = [](const wxImage& img, const wxRect& r, const wxBitmap& picture, int line) {
        const wxImage pic = picture.ConvertToImage();
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x)
                if (img.GetRed(r.x + x, r.y + y) != pic.GetRed(x + line, y + line) ||
                    img.GetBlue(r.x + x, r.y + y) != pic.GetBlue(x + line, y + line))
                    return false;
        return true;
    };

    auto p = stripPage("аб+в");
    const wxImage img = paintPage(*p, 800, 600).ConvertToImage();
    const int line = GridLayout::lineWidth(p->layout.cellSize);
    EXPECT_FALSE(sameAsPicture(img, interior(*p, 0), p->layout.cellPicture(CellStyle::Current), line));  // а, selected
    EXPECT_FALSE(sameAsPicture(img, interior(*p, 1), p->layout.cellPicture(CellStyle::Selected), line));  // б
    EXPECT_TRUE(sameAsPicture(img, interior(*p, 2), p->layout.cellPicture(CellStyle::Selected), line));   // empty
    EXPECT_FALSE(sameAsPicture(img, interior(*p, 3), p->layout.cellPicture(CellStyle::Selected), line));  // в

    auto q = stripPage("а в");
    const wxImage gap = paintPage(*q, 800, 600).ConvertToImage();
    const int s = q->layout.cellSize;
    wxRect r = interior(*q, 1);
    r.x += s / 8 + 2;  // clear of the first cell's shadow
    r.width -= s / 8 + 2;
    EXPECT_TRUE(allOf(gap, r, PageStyle::shared().background));
}

TEST_F(Picture, LettersAreDrawnThroughTheCodePage) {
    // ё (0xB8) must not come out as another character: it differs from е
    // and from the character 0xB8 + 848.
    auto p = build({"+"}, nullptr);
    p->layout.cellSize = 60;
    auto letter = [&](int ch) {
        wxBitmap b(60, 60, 24);
        wxMemoryDC dc(b);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        p->layout.drawLetter(dc, 0, 0, 60, CellStyle::Plain, ch, 0);
        dc.SelectObject(wxNullBitmap);
        return b;
    };
    EXPECT_TRUE(samePixels(letter(0xB8), letter(0x0451)));
    EXPECT_FALSE(samePixels(letter(0xB8), letter(0xE5)));
    EXPECT_TRUE(samePixels(letter(0xE5), letter(0x0435)));
    EXPECT_TRUE(samePixels(letter(0xA8), letter(0x0401)));  // Ё as a byte and as a character
    EXPECT_TRUE(samePixels(letter('+'), letter(' ')));
}

}  // namespace

// The ink (non-white pixels) of one drawing in a white square: its bounding
// box, empty when nothing was drawn.
wxRect inkOf(int side, const std::function<void(wxDC&)>& draw) {
    wxBitmap bmp(side, side, 24);
    {
        wxMemoryDC dc(bmp);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        draw(dc);
    }
    const wxImage img = bmp.ConvertToImage();
    wxRect ink;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const unsigned char* p = img.GetData() + (size_t(y) * side + size_t(x)) * 3;
            if (p[0] == 255 && p[1] == 255 && p[2] == 255) continue;
            ink = ink.IsEmpty() ? wxRect(x, y, 1, 1) : ink.Union(wxRect(x, y, 1, 1));
        }
    return ink;
}

TEST(Letters, EveryLetterFitsItsBoxOnOneBaselineAndNumbersStayInTheCorner) {
    GridLayout layout;
    const wchar_t* const alphabet = L"абвгдеёжзийклмнопрстуфхцчшщъыьэюя";
    for (int s : {16, 25, 34, 52, 68, 101, 151}) {
        SCOPED_TRACE(s);
        layout.cellSize = s;
        // Letters are drawn at s + 1 at the cell's corner, as the grid does.
        const wxRect box = GridLayout::letterBox(s + 1);
        int bottomOfA = -1;
        for (const wchar_t* c = alphabet; *c; ++c) {
            const wxRect ink = inkOf(s + 1, [&](wxDC& dc) { layout.drawLetter(dc, 0, 0, s + 1, CellStyle::Dark, *c, 0); });
            ASSERT_FALSE(ink.IsEmpty()) << wxString(*c);
            EXPECT_TRUE(box.Contains(ink)) << wxString(*c) << " ink " << ink.x << "," << ink.y << " "
                                           << ink.width << "x" << ink.height;
            // Centred alike: the middle of each letter near the box's middle.
            EXPECT_LE(std::abs(2 * ink.x + ink.width - (s + 1)), 2 + s / 8) << wxString(*c);
            // Letters without descenders share one baseline.
            if (wxString(L"авеосх").Find(*c) != wxNOT_FOUND) {
                if (bottomOfA < 0) bottomOfA = ink.GetBottom();
                EXPECT_NEAR(ink.GetBottom(), bottomOfA, 1) << wxString(*c);
            }
        }
        // Clue numbers, up to three digits, above the letter box.
        for (int number : {1, 12, 28, 88, 128}) {
            const wxRect ink = inkOf(s + 1, [&](wxDC& dc) { layout.drawNumber(dc, 0, 0, number); });
            if (ink.IsEmpty()) continue;  // too small a cell for a number
            EXPECT_LT(ink.GetBottom(), box.GetTop()) << number;
            EXPECT_GE(ink.GetTop(), 1) << number;
        }
        // From a cell of 25 pixels on, numbers are drawn.
        if (s >= 25) {
            EXPECT_FALSE(inkOf(s + 1, [&](wxDC& dc) { layout.drawNumber(dc, 0, 0, 12); }).IsEmpty());
        }
    }
}
