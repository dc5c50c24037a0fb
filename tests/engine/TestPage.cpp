/*
 * Builds test pages through the real page factory and paints them off screen. A JSON description
 * becomes page bytes inside a TestIssue, the factory calls the registered loader, and the loader
 * runs the shared setUp hook on the new page before handing it back. That hook is static state, so
 * it has to be set before a build and applies to later builds until it is replaced. The type must
 * also be registered first, which the global environment at the end does before the tests run.
 */
#include "TestPage.h"

#include "TestSupport.h"
#include "engine/PageFactory.h"
#include "issue/tumNumber.h"
#include "platform/ByteReader.h"
#include "platform/Folders.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <stdexcept>
#include <wx/frame.h>
#include <wx/image.h>

#include <atomic>

std::function<void(TestPage&)> TestPage::setUp;

void TestPage::registerType() { registerPageType(kType, &TestPage::load, PageTraits(), nullptr); }

size_t TestPage::built = 0;

// The own byte is read before setUp runs, so a test's hook can see or override it; when the read
// fails, ownByte stays -1. The count goes up before construction, so a load that throws is counted
// too.
tumNet* TestPage::load(tumDo* history, tum::ByteReader& data, wxWindow* canvas, const PageTraits& traits) {
    ++built;
    auto* page = new TestPage(history, data, canvas, traits);
    uint8_t own = 0;
    if (data.u8(own)) page->ownByte = own;
    if (setUp) setUp(*page);
    return page;
}

void TestPage::drawForPrint(int width, int height, int) {
    switch (print) {
    case Print::Crossword:
        printCrossword(width, height);
        break;
    case Print::GridAndLines:
        printGridAndLines(width, height);
        break;
    case Print::WordList:
        printWordList(false, width, height);
        break;
    case Print::WordColumns:
        printWordList(true, width, height);
        break;
    // Drawing comes before the throw, so the failure strikes after print work has begun.
    case Print::Fails:
        printCrossword(width, height);
        throw std::runtime_error("no paper");
    }
}

tumi::Json testPageJson(const std::vector<std::string>& rows, const tumi::Json& entries) {
    tumi::Json page;
    page["type"] = TestPage::kType;
    page["name"] = "Тест";
    page["grid"] = rows;
    page["entries"] = entries;
    page["own"] = tumi::Json::array({tumi::Json{{"u8", 7}}});
    return page;
}

namespace {
// Numbers run on across the whole process, so two issues in one run get different page and
// solution file names, such as 1-1-1 and then 1-1-2.
std::atomic<int> g_issueNumber{1};
}

TestIssue::TestIssue(const std::vector<tumi::Json>& pages) : issue_(std::make_unique<tumNumber>()) {
    tum::ensureDataDir();
    const int n = g_issueNumber++;
    issue_->path = tum::dataDir() + wxString::Format("/1-1-%d.tumi", n);
    solutionPath_ = tum::dataDir() + wxString::Format("/1-1-%d.tums", n);
    for (const tumi::Json& p : pages) {
        IssuePage page;
        const std::string bytes = tumi::pageData(p);
        page.data.assign(bytes.begin(), bytes.end());
        // The type is narrowed to one byte: 99 is kept, while 300 would become 44.
        page.type = uint8_t(p.value("type", TestPage::kType));
        page.name = wxString::FromUTF8(p.value("name", std::string("Тест")));
        issue_->pages.push_back(std::move(page));
    }
}

TestIssue::~TestIssue() = default;

// Takes ownership of what the factory returns. A null page is passed on without a test failure; a
// page of another type is deleted and reported.
std::unique_ptr<TestPage> TestIssue::build(wxWindow* canvas) {
    tumNet* page = createPage(canvas, *issue_);
    if (!page) return nullptr;
    auto* test = dynamic_cast<TestPage*>(page);
    if (!test) {
        delete page;
        ADD_FAILURE() << "the factory built a page of another type";
        return nullptr;
    }
    return std::unique_ptr<TestPage>(test);
}

TestCanvas::TestCanvas(int width, int height) {
    frame_ = new wxFrame(nullptr, wxID_ANY, "test");
    window_ = new wxWindow(frame_, wxID_ANY);
    frame_->SetClientSize(width, height);
    window_->SetSize(0, 0, width, height);
}

TestCanvas::~TestCanvas() { delete frame_; }

std::unique_ptr<TestPage> buildPaintedPage(std::unique_ptr<TestIssue>& issue, std::unique_ptr<TestCanvas>& canvas,
                                           std::function<void(TestPage&)> setUp,
                                           const std::vector<std::string>& rows, const tumi::Json& entries) {
    TestPage::setUp = std::move(setUp);
    issue = std::make_unique<TestIssue>(std::vector<tumi::Json>{testPageJson(rows, entries)});
    canvas = std::make_unique<TestCanvas>(800, 600);
    auto page = issue->build(canvas->window());
    paintPage(*page, 800, 600);
    return page;
}

wxBitmap paintPage(tumNet& page, int width, int height) {
    wxBitmap bmp(width, height, 24);
    wxMemoryDC dc(bmp);
    page.paint(dc, width, height);
    // The bitmap must leave the DC before it is used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bmp;
}

bool samePixels(const wxBitmap& a, const wxBitmap& b) {
    // Two invalid bitmaps count as different. Equal sizes also let one byte count, 1,440,000 for
    // 800x600, bound both buffers.
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize()) return false;
    wxImage ia = a.ConvertToImage(), ib = b.ConvertToImage();
    const size_t n = size_t(ia.GetWidth()) * size_t(ia.GetHeight()) * 3;
    return std::equal(ia.GetData(), ia.GetData() + n, ib.GetData());
}

// Every engine test runs in a temporary home (options, solution files) with
// the test page type registered and told messages recorded.
namespace {
class EngineEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        home_ = std::make_unique<tumtest::TempHome>();
        TestPage::registerType();
    }
    void TearDown() override {
        clearPageTypes();
        home_.reset();
    }

private:
    std::unique_ptr<tumtest::TempHome> home_;
};
// This initialiser runs for its side effect; GoogleTest takes ownership of the environment and
// deletes it.
const auto* g_env = ::testing::AddGlobalTestEnvironment(new EngineEnvironment);
}  // namespace
