// The sample pages on paper as a reader gets them: the grid as large as the
// sheet allows, black and white without the screen's shades, clue lists in
// a print font that stays text in a PDF, pieces at the grid's scale.
#include "../puzzles/PuzzleFixture.h"

#include "TestSupport.h"
#include "app/PageExport.h"
#include "app/tumPrintout.h"
#include "engine/PageStyle.h"
#include "engine/tumCro.h"
#include "engine/tumNet.h"
#include "issue/tumNumber.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <regex>

using namespace puzzletest;

namespace {

const int kPage[2] = {1240, 1754}, kDpi = 150;  // A4 at 150 dpi

tumi::Json sample(const char* file) {
    return tumi::parseSource(tumtest::readAll(wxString(TUMAR_SOURCE_DIR "/samples/") + file));
}

// The printout of a page, laid out on A4 sheets (nothing drawn).
struct Printed {
    std::unique_ptr<PuzzleIssue> issue;
    std::unique_ptr<tumNet> page;
    std::unique_ptr<tumPrintout> printout;
};

Printed print(const char* file, size_t index) {
    Printed p;
    p.issue = std::make_unique<PuzzleIssue>(PuzzleIssue::Whole{}, sample(file));
    p.page.reset(p.issue->buildPage(nullptr, index));
    if (!p.page) return p;
    p.printout = std::make_unique<tumPrintout>(*p.page);
    wxBitmap scratch(1, 1, 24);
    wxMemoryDC dc(scratch);
    p.printout->SetDC(&dc);
    p.printout->SetPPIPrinter(kDpi, kDpi);
    p.printout->SetPageSizePixels(kPage[0], kPage[1]);
    p.printout->OnPreparePrinting();
    p.printout->SetDC(nullptr);
    return p;
}

// The grid: the largest picture of pixels only.
const PrintPicture* gridPicture(const std::vector<PrintPicture>& pictures) {
    const PrintPicture* grid = nullptr;
    for (const PrintPicture& p : pictures)
        if (!p.hasDrawing() && (!grid || p.GetWidth() * p.GetHeight() > grid->GetWidth() * grid->GetHeight()))
            grid = &p;
    return grid;
}

}  // namespace

// At the old 5.5 mm cell these grids took 30-45 % of the sheet's width.
TEST(Paper, TheGridFillsThePrintableWidth) {
    struct Case {
        const char* file;
        size_t page;
        int kind;
        double share;  // of the printable width at least
    } cases[] = {{"sample.json", 0, 4, 0.9},   {"sample.json", 2, 22, 0.9}, {"sample2.json", 0, 8, 0.9},
                 {"sample3.json", 4, 10, 0.7}, {"lines.json", 1, 1, 0.7},   {"sample6.json", 3, 7, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Printed p = print(c.file, c.page);
        ASSERT_TRUE(p.printout);
        EXPECT_EQ(p.printout->sheets(), 1);
        const PrintPicture* grid = gridPicture(p.printout->pictures());
        ASSERT_TRUE(grid);
        EXPECT_GE(double(grid->GetWidth()) / p.printout->area().width, c.share)
            << grid->GetWidth() << " of " << p.printout->area().width;
    }
}

// Every print picture of every sample page is black on white and the paper
// grey: no pixel of colour, and greys other than the paper grey only where
// black edges are smoothed, a small share of the picture (the screen's
// gradient fills every cell with them, its grey letters their strokes).
TEST(Paper, PrintedPicturesAreBlackAndWhite) {
    tumtest::RecordingPrompt prompt;  // the scanword asks whether to split its print
    const wxColour grey = PageStyle::kPaperGrey;
    for (const char* file : {"sample.json", "sample2.json", "sample3.json", "sample4.json", "sample6.json",
                             "sample-7.json", "lines.json"}) {
        const tumi::Json json = sample(file);
        PuzzleIssue issue(PuzzleIssue::Whole{}, json);
        for (size_t i = 0; i < json["pages"].size(); ++i) {
            SCOPED_TRACE(std::string(file) + " page " + std::to_string(i + 1));
            std::unique_ptr<tumNet> page(issue.buildPage(nullptr, i));
            ASSERT_TRUE(page);
            const std::vector<PrintPicture> pictures = page->printPictureList(kPage[0], kPage[1], kDpi, 30);
            ASSERT_FALSE(pictures.empty());
            for (size_t k = 0; k < pictures.size(); ++k) {
                const wxImage img = pictures[k].pixels().ConvertToImage();
                const size_t n = size_t(img.GetWidth()) * size_t(img.GetHeight());
                const unsigned char* d = img.GetData();
                size_t coloured = 0, greys = 0;
                for (size_t i = 0; i < n; ++i) {
                    const unsigned char* p = d + 3 * i;
                    if (p[0] != p[1] || p[1] != p[2])
                        ++coloured;
                    else if (p[0] != 0 && p[0] != 255 && p[0] != grey.Red())
                        ++greys;
                }
                EXPECT_EQ(coloured, 0u) << "picture " << k;
                // Text pictures, drawn as text on a PDF, smooth many more.
                if (!pictures[k].hasDrawing()) {
                    EXPECT_LT(double(greys) / double(n), 0.15) << "picture " << k << ": " << greys << " of " << n;
                }
            }
        }
    }
}

// The clue list of the crossword in a PDF: text (found by pdftotext), each
// clue word in a 9-11 pt font.
TEST(Paper, ClueListsInThePdfAreTextOfTenPoints) {
    if (std::system("pdftotext -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
    PuzzleIssue issue(PuzzleIssue::Whole{}, sample("sample.json"));
    wxString error;
    const std::string pdf = pageexport::pdfOfPages(issue.issue(), {0}, error);
    ASSERT_FALSE(pdf.empty()) << error;
    tumtest::TempHome home;
    const wxString file = home.path() + "/page.pdf";
    tumtest::writeAll(file, pdf);
    const std::string path(file.utf8_str());
    std::string boxes;
    {
        FILE* out = popen(("pdftotext -enc UTF-8 -bbox '" + path + "' -").c_str(), "r");
        ASSERT_TRUE(out);
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, out)) > 0;) boxes.append(buf, n);
        pclose(out);
    }
    // Words of the clues: "Высокая обувь с голенищем" and the like.
    const std::regex word("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">([^<]+)</word>");
    const tumi::Json json = sample("sample.json");
    const wxString clues = [&] {
        wxString all;
        for (const tumi::Json& e : json["pages"][0]["entries"])
            all += wxString::FromUTF8(e["text"].get<std::string>()) + " ";
        return all;
    }();
    int found = 0;
    for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word); it != std::sregex_iterator(); ++it) {
        const wxString text = wxString::FromUTF8((*it)[3].str());
        if (text.length() < 4 || !clues.Contains(text)) continue;
        // A line of a face like Arial is 1.117 of its size.
        const double points = (std::stod((*it)[2].str()) - std::stod((*it)[1].str())) / 1.117;
        EXPECT_GE(points, 9.0) << text;
        EXPECT_LE(points, 11.0) << text;
        ++found;
    }
    EXPECT_GE(found, 50) << "the clue words are text in the PDF";
}

// The tetromino pieces under the grid are drawn at the grid's cell size:
// the top edge of each piece's first row spans whole cells of the grid.
TEST(Paper, TetrominoPiecesAtTheGridsScale) {
    Printed p = print("sample6.json", 3);
    ASSERT_TRUE(p.printout);
    const std::vector<PrintPicture>& pictures = p.printout->pictures();
    ASSERT_EQ(pictures.size(), 2u);  // the grid, the pieces
    const int cell = pictures[0].GetWidth() / (p.page->grid->width + 1);
    const wxImage pieces = pictures[1].pixels().ConvertToImage();
    const int w = pieces.GetWidth(), h = pieces.GetHeight();
    auto dark = [&](int x, int y) { return x < w && y < h && pieces.GetRed(x, y) < 96; };
    // The first dark pixel of a row is a piece's top left corner; from
    // there its top edge runs to the right over one to four cells.
    int edges = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!dark(x, y) || dark(x, y - 1 < 0 ? h : y - 1) || (x > 0 && dark(x - 1, y))) continue;
            if (y > 0 && dark(x, y - 1)) continue;
            int run = 0;
            while (dark(x + run, y)) ++run;
            if (run < cell / 2) continue;  // a letter's stroke
            const int cells = (run + cell / 2) / cell;
            EXPECT_NEAR(run, cells * cell, 3) << "edge at " << x << "," << y << " of a " << cell << " px cell";
            ++edges;
            x += run;
        }
    EXPECT_GE(edges, 5);
}
