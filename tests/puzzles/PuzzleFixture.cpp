/*
 * Turns JSON page descriptions into live pages of an in-memory issue, and supplies the window,
 * painting, input and grid reading that tests need around them. A description goes from pageJson
 * into PuzzleIssue, which encodes it to page bytes; buildPage then picks a page and passes the
 * issue to createPage. The environment at the end must have made the temporary home and registered
 * the page types first. typeKey and pressCell open a move group before acting, so that what they
 * record can be undone apart from earlier input.
 */
#include "PuzzleFixture.h"

#include "TestSupport.h"
#include "engine/PageFactory.h"
#include "issue/tumDo.h"
#include "issue/tumNumber.h"
#include "platform/Cp1251.h"
#include "platform/Folders.h"
#include "puzzles/PageTypes.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <atomic>

namespace puzzletest {

tumi::Json pageJson(int type, const std::vector<std::string>& rows, const tumi::Json& entries,
                    const tumi::Json& own) {
    tumi::Json page;
    page["type"] = type;
    page["name"] = "Тест";
    page["grid"] = rows;
    page["entries"] = entries;
    page["own"] = own;
    return page;
}

namespace {
std::atomic<int> g_issueNumber{1};
}

PuzzleIssue::PuzzleIssue(std::initializer_list<tumi::Json> pages) : issue_(std::make_unique<tumNumber>()) {
    tum::ensureDataDir();
    // The counter is read once for both uses: the first issue gets 7-7-1.tumi and number 1, and no
    // two issues of a run share a path.
    const int n = g_issueNumber++;
    issue_->path = tum::dataDir() + wxString::Format("/7-7-%d.tumi", n);
    issue_->issueNumber = unsigned(n);
    for (const tumi::Json& p : pages) addPage(p);
}

PuzzleIssue::PuzzleIssue(Whole, const tumi::Json& issue) : PuzzleIssue(std::initializer_list<tumi::Json>{}) {
    for (const tumi::Json& p : issue.at("pages")) addPage(p);
}

// Defined here because the header only forward-declares tumNumber, and unique_ptr needs the full
// type to delete it.
PuzzleIssue::~PuzzleIssue() = default;

void PuzzleIssue::addPage(const tumi::Json& p) {
    IssuePage page;
    const std::string bytes = tumi::pageData(p);
    page.data.assign(bytes.begin(), bytes.end());
    page.type = uint8_t(p.at("type").get<int>());
    page.name = wxString::FromUTF8(p.value("name", std::string("Тест")));
    issue_->pages.push_back(std::move(page));
}

tumNet* PuzzleIssue::buildPage(wxWindow* canvas, size_t index) {
    // The factory gets no index, so the page must be selected in the issue first. The caller owns
    // the returned page.
    issue_->current = index;
    return createPage(canvas, *issue_);
}

TestCanvas::TestCanvas(int width, int height) {
    frame_ = new wxFrame(nullptr, wxID_ANY, "test");
    window_ = new wxWindow(frame_, wxID_ANY);
    frame_->SetClientSize(width, height);
    window_->SetSize(0, 0, width, height);
}

// Destroying the frame takes its child window along, so window_ is not deleted separately.
TestCanvas::~TestCanvas() { frame_->Destroy(); }

wxBitmap paintPage(tumNet& page, int width, int height) {
    wxBitmap bmp(width, height, 24);
    wxMemoryDC dc(bmp);
    page.paint(dc, width, height);
    // The bitmap must leave the device context before it is used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bmp;
}

unsigned pixelAt(const wxImage& image, int x, int y) {
    return (unsigned(image.GetRed(x, y)) << 16) | (unsigned(image.GetGreen(x, y)) << 8) | image.GetBlue(x, y);
}

void typeKey(tumNet& page, wchar_t ch) {
    page.history->beginMove();
    page.typeLetter(ch);
}

wchar_t cellLetter(const tumNet& page, int x, int y) {
    const uint8_t b = page.grid->cell(x, y);
    return b >= 0x80 ? tum::cp1251::toChar(b) : wchar_t(b);
}

void pressCell(tumNet& page, int col, int row, bool right) {
    page.history->beginMove();
    page.onCellClick(col, row, right);
}

size_t gridLetterMoves(const tumNet& page) {
    size_t n = 0;
    // Moves past the position are undone ones kept for redo, so they do not count.
    for (size_t i = 0; i < page.history->position; ++i)
        if (page.history->moves[i].code == MOVE_GRID_LETTER) ++n;
    return n;
}

std::map<Cell, wchar_t> solutionOf(const tumi::Json& page) {
    std::map<Cell, wchar_t> out;
    if (page.contains("solution")) {
        int y = 0;
        for (const auto& row : page["solution"]) {
            const wxString r = wxString::FromUTF8(row.get<std::string>());
            // Other characters are skipped but still advance x, so letters keep their columns.
            for (size_t x = 0; x < r.length(); ++x)
                if (r[x] >= 0x430 && r[x] <= 0x44F) out[{int(x), y}] = wchar_t(r[x].GetValue());
            ++y;
        }
        return out;
    }
    for (const auto& e : page["entries"]) {
        const wxString answer = wxString::FromUTF8(e["answer"].get<std::string>());
        // A missing "dir" means across. "кот" at (2, 1) with dir 0 fills (2, 1), (2, 2) and (2,
        // 3).
        const bool across = e.value("dir", 1) == 1;
        for (size_t i = 0; i < answer.length(); ++i)
            out[{e["x"].get<int>() + (across ? int(i) : 0), e["y"].get<int>() + (across ? 0 : int(i))}] =
                wchar_t(answer[i].GetValue());
    }
    return out;
}

// Every puzzle test runs in a temporary home with the program's page types
// registered.
namespace {
class PuzzleEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        home_ = std::make_unique<tumtest::TempHome>();
        registerAllPageTypes();
    }
    void TearDown() override {
        clearPageTypes();
        home_.reset();
    }

private:
    std::unique_ptr<tumtest::TempHome> home_;
};
// The initialiser registers the environment before the tests run; googletest owns and deletes it.
const auto* g_env = ::testing::AddGlobalTestEnvironment(new PuzzleEnvironment);
}  // namespace

}  // namespace puzzletest
