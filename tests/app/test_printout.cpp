// The printout on sheets that are bitmaps: pictures where the layout puts
// them, tiles clipped to the printable area, the page's screen look kept;
// and what the user is told when a print job ends.
#include "../engine/TestPage.h"

#include "TestSupport.h"
#include "app/tumPrintout.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

namespace {

const int kPage[2] = {1240, 1754}, kDpi = 150;  // A4 at 150 dpi: margin 30, overlap 37

// Every sheet the printout draws, as a bitmap.
std::vector<wxImage> printOnBitmaps(wxPrintout& printout) {
    std::vector<wxImage> sheets;
    wxBitmap sheet(kPage[0], kPage[1], 24);
    wxMemoryDC dc(sheet);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const bool ok = printWithoutPrinter(printout, dc, wxSize(kPage[0], kPage[1]), kDpi, [&] {
        dc.SelectObject(wxNullBitmap);
        sheets.push_back(sheet.ConvertToImage());
        dc.SelectObject(sheet);
        dc.Clear();
    });
    EXPECT_TRUE(ok);
    return sheets;
}

// True when the part of `sheet` at (x, y) equals `picture` from (fromX, fromY), w x h.
bool sameRegion(const wxImage& sheet, int x, int y, const wxImage& picture, int fromX, int fromY, int w, int h) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            for (int k = 0; k < 3; ++k)
                if (sheet.GetData()[((y + j) * sheet.GetWidth() + x + i) * 3 + k] !=
                    picture.GetData()[((fromY + j) * picture.GetWidth() + fromX + i) * 3 + k])
                    return false;
    return true;
}

bool white(const wxImage& sheet, int x, int y, int w, int h) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (sheet.GetRed(i, j) != 255 || sheet.GetGreen(i, j) != 255 || sheet.GetBlue(i, j) != 255) return false;
    return true;
}

class Printout : public ::testing::Test {
protected:
    void TearDown() override { TestPage::setUp = nullptr; }
    std::unique_ptr<TestPage> build(std::function<void(TestPage&)> setUp) {
        return buildPaintedPage(issue_, canvas_, std::move(setUp), std::vector<std::string>(5, "+++++"));
    }
    std::unique_ptr<TestIssue> issue_;
    std::unique_ptr<TestCanvas> canvas_;
};

TEST_F(Printout, PicturesLandWhereTheLayoutPutsThem) {
    auto page = build([](TestPage& t) { t.switches().showNumbers = true; });
    const int screenCell = page->layout.cellSize;
    tumPrintout printout(*page);
    const std::vector<wxImage> sheets = printOnBitmaps(printout);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(printout.area().margin, 30);
    const std::vector<PrintPicture> pictures = page->printPictureList(kPage[0], kPage[1], kDpi, 30);
    ASSERT_EQ(printout.layout().placements.size(), pictures.size());
    for (const printing::Placement& p : printout.layout().placements) {
        const wxImage want = pictures[p.picture].pixels().ConvertToImage();
        EXPECT_TRUE(sameRegion(sheets[0], 30 + p.x, 30 + p.y, want, 0, 0, want.GetWidth(), want.GetHeight()))
            << "picture " << p.picture;
    }
    // The grid at the origin, the margins blank.
    EXPECT_EQ(printout.layout().placements[0].x, 0);
    EXPECT_TRUE(white(sheets[0], 0, 0, kPage[0], 30));
    EXPECT_TRUE(white(sheets[0], 0, kPage[1] - 30, kPage[0], 30));
    EXPECT_EQ(page->layout.cellSize, screenCell);
}

TEST_F(Printout, AGridLargerThanASheetPrintsAsClippedTiles) {
    // 6 cells of 300 pixels: 1800 x 1800 on a printable 1180 x 1694.
    auto page = build([](TestPage& t) {
        t.switches().showNumbers = true;
        t.fixedPrintCell = 300;
    });
    tumPrintout printout(*page);
    const std::vector<wxImage> sheets = printOnBitmaps(printout);
    const wxImage grid = page->printPictureList(kPage[0], kPage[1], kDpi, 30)[0].pixels().ConvertToImage();
    ASSERT_EQ(grid.GetWidth(), 1800);
    // Four tiles, column by column, then the lists on sheets of their own.
    ASSERT_GE(sheets.size(), 5u);
    const int stepX = 1180 - 37, stepY = 1694 - 37;
    struct Tile {
        int sheet, fromX, fromY, w, h;
    } tiles[] = {{0, 0, 0, 1180, 1694},
                 {1, 0, stepY, 1180, 1800 - stepY},
                 {2, stepX, 0, 1800 - stepX, 1694},
                 {3, stepX, stepY, 1800 - stepX, 1800 - stepY}};
    for (const Tile& t : tiles) {
        EXPECT_TRUE(sameRegion(sheets[size_t(t.sheet)], 30, 30, grid, t.fromX, t.fromY, t.w, t.h)) << t.sheet;
        // Nothing of the picture outside its tile: right of it and below it.
        EXPECT_TRUE(white(sheets[size_t(t.sheet)], 30 + t.w, 0, kPage[0] - 30 - t.w, kPage[1])) << t.sheet;
        EXPECT_TRUE(white(sheets[size_t(t.sheet)], 0, 30 + t.h, kPage[0], kPage[1] - 30 - t.h)) << t.sheet;
    }
    EXPECT_FALSE(white(sheets.back(), 0, 0, kPage[0], kPage[1]));  // the down list
}

TEST(PrintOutcome, ToldOnceAndOnlyWhenSomethingWentWrong) {
    struct Case {
        bool printed;
        wxPrinterError error;
        bool begun;
        const wchar_t* told;  // nullptr: nothing
    } cases[] = {
        {true, wxPRINTER_NO_ERROR, true, nullptr},
        {false, wxPRINTER_CANCELLED, false, nullptr},  // the dialog's Cancel
        {false, wxPRINTER_CANCELLED, true, L"Печать прервана: страница напечатана не полностью."},
        {false, wxPRINTER_ERROR, false, L"Не удалось напечатать страницу: принтер сообщил об ошибке."},
        {false, wxPRINTER_ERROR, true, L"Не удалось напечатать страницу: принтер сообщил об ошибке."},
    };
    for (const Case& c : cases) {
        tumtest::RecordingPrompt prompt;
        tellPrintOutcome(c.printed, c.error, c.begun);
        if (!c.told) {
            EXPECT_TRUE(prompt.told.empty()) << int(c.error) << c.begun;
            continue;
        }
        ASSERT_EQ(prompt.told.size(), 1u) << int(c.error) << c.begun;
        EXPECT_EQ(prompt.told[0].text, wxString(c.told));
    }
}

}  // namespace
