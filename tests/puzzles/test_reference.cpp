// The sample issue as the program draws it, pixel for pixel: every page on
// a 1280x1024 canvas before and after letters are typed, its print
// pictures, and the page chooser's thumbnails, against the pictures kept in
// tests/puzzles/data/reference. Drawing code may be reorganised freely as
// long as every pixel stays where it was.
//
// After a change of the drawing that is meant, write the pictures anew:
//   TUMAR_WRITE_REFERENCES=1 ./test_puzzles --gtest_filter='ReferencePictures.*'
// A picture that differs is written beside the build as
// reference-actual/<name>.png for a look.
#include "PuzzleFixture.h"

#include "TestSupport.h"
#include "engine/PageFactory.h"
#include "issue/tumDo.h"
#include "issue/tumNumber.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <algorithm>
#include <cstdlib>
#include <map>

using namespace puzzletest;

namespace {

const char* const kReferenceDir = TUMAR_SOURCE_DIR "/tests/puzzles/data/reference";

bool writingReferences() {
    const char* v = std::getenv("TUMAR_WRITE_REFERENCES");
    return v && *v && std::string(v) != "0";
}

// Compares a picture with its reference (or writes the reference).
void expectReference(const wxBitmap& bitmap, const wxString& name) {
    ASSERT_TRUE(bitmap.IsOk()) << name;
    const wxImage actual = bitmap.ConvertToImage();
    const wxString path = wxString(kReferenceDir) + "/" + name + ".png";
    if (writingReferences()) {
        wxFileName::Mkdir(kReferenceDir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        ASSERT_TRUE(actual.SaveFile(path, wxBITMAP_TYPE_PNG)) << path;
        return;
    }
    wxImage expected;
    ASSERT_TRUE(wxFileName::FileExists(path) && expected.LoadFile(path, wxBITMAP_TYPE_PNG))
        << "no reference picture " << path;
    auto keepActual = [&] {
        const wxString dir = wxString(TUMAR_BINARY_DIR) + "/reference-actual";
        wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        actual.SaveFile(dir + "/" + name + ".png", wxBITMAP_TYPE_PNG);
    };
    if (actual.GetSize() != expected.GetSize()) {
        keepActual();
        FAIL() << name << ": " << actual.GetWidth() << "x" << actual.GetHeight() << " instead of "
               << expected.GetWidth() << "x" << expected.GetHeight();
    }
    const unsigned char* a = actual.GetData();
    const unsigned char* e = expected.GetData();
    const int w = actual.GetWidth(), h = actual.GetHeight();
    long differing = 0;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 3;
            if (a[i] != e[i] || a[i + 1] != e[i + 1] || a[i + 2] != e[i + 2]) {
                if (differing++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
        }
    if (differing > 0) {
        keepActual();
        ADD_FAILURE() << name << ": " << differing << " pixels differ, the first at " << firstX << ","
                      << firstY;
    }
}

// Types every second letter of the solution, row by row, by clicking its
// cell; the last click's selection, cursor and current entry stay as they
// are.
void typeHalf(tumNet& page, const std::map<Cell, wchar_t>& solution) {
    std::vector<std::pair<Cell, wchar_t>> byRows(solution.begin(), solution.end());
    std::stable_sort(byRows.begin(), byRows.end(), [](const auto& a, const auto& b) {
        return a.first.y != b.first.y ? a.first.y < b.first.y : a.first.x < b.first.x;
    });
    int n = 0;
    for (const auto& [cell, letter] : byRows) {
        if (n++ % 2 || page.grid->isGiven(cell.x, cell.y)) continue;
        page.history->beginMove();
        page.handlePress(false, page.layout.cellPixel(cell.x, cell.y).x + 2,
                         page.layout.cellPixel(cell.x, cell.y).y + 2);
        typeKey(page, letter);
    }
}

}  // namespace

TEST(ReferencePictures, SamplePagesOnScreenOnPaperAndAsThumbnails) {
    tumtest::RecordingPrompt prompt;  // the scanword asks whether to split its print: No
    const tumi::Json json = tumi::parseSource(tumtest::readAll(TUMAR_SOURCE_DIR "/samples/sample.json"));
    PuzzleIssue issue(PuzzleIssue::Whole{}, json);
    TestCanvas canvas(1280, 1024);
    for (size_t i = 0; i < json["pages"].size(); ++i) {
        const wxString page = wxString::Format("page%zu", i);
        SCOPED_TRACE(page.ToStdString());
        {
            std::unique_ptr<tumNet> p(issue.buildPage(canvas.window(), i));
            ASSERT_TRUE(p);
            expectReference(paintPage(*p, 1280, 1024), page + "-empty");
            typeHalf(*p, solutionOf(json["pages"][i]));
            expectReference(paintPage(*p, 1280, 1024), page + "-typed");
            const std::vector<wxBitmap> printed = p->printPage(1240, 1754, 150, 40);
            ASSERT_FALSE(printed.empty());
            for (size_t k = 0; k < printed.size(); ++k)
                expectReference(printed[k], page + wxString::Format("-print%zu", k));
            // Printing leaves the screen as it was.
            expectReference(paintPage(*p, 1280, 1024), page + "-typed");
        }  // the page saves its letters for the thumbnails
    }
    const std::vector<wxBitmap> thumbnails = buildThumbnails(issue.issue(), 250, 250);
    ASSERT_EQ(thumbnails.size(), json["pages"].size());
    for (size_t i = 0; i < thumbnails.size(); ++i)
        expectReference(thumbnails[i], wxString::Format("page%zu-thumbnail", i));
}
