// The help book built from resources/help and the help viewer of the tool
// "Помощь по программе".
#include "TestSupport.h"
#include "app/tumHelp.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dir.h>
#include <wx/filesys.h>
#include <wx/frame.h>
#include <wx/fs_zip.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpdata.h>
#include <wx/html/helpfrm.h>
#include <wx/log.h>
#include <wx/regex.h>
#include <wx/sstream.h>

#include <memory>
#include <set>

namespace {

wxString builtBook() { return wxString(TUMAR_BINARY_DIR) + "/TUM.htb"; }

wxString u(const char* utf8) { return wxString::FromUTF8(utf8); }

void registerZip() {
    static bool done = false;
    if (!done) wxFileSystem::AddHandler(new wxZipFSHandler);
    done = true;
}

// The text of a page inside the book, empty when it cannot be opened.
wxString readBookPage(const wxString& url) {
    wxFileSystem fs;
    std::unique_ptr<wxFSFile> file(fs.OpenFile(url));
    if (!file || !file->GetStream()) return wxString();
    wxStringOutputStream out(nullptr, wxConvUTF8);
    file->GetStream()->Read(out);
    return out.GetString();
}

// Counts the errors and warnings logged while it lives: in the program a
// logged error becomes a message box of its own.
class LoggedErrors : public wxLog {
public:
    LoggedErrors() : previous_(wxLog::SetActiveTarget(this)) {}
    ~LoggedErrors() override { wxLog::SetActiveTarget(previous_); }
    int count = 0;

protected:
    void DoLogRecord(wxLogLevel level, const wxString&, const wxLogRecordInfo&) override {
        if (level <= wxLOG_Warning) ++count;
    }

private:
    wxLog* previous_;
};

class BookTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerZip();
        ASSERT_TRUE(wxFileExists(builtBook())) << "the build makes " << builtBook();
        ASSERT_TRUE(data.AddBook(builtBook()));
    }
    wxHtmlHelpData data;
};

// A frame that owns the help viewer; the viewer is closed after each test.
class ViewerTest : public ::testing::Test {
protected:
    void TearDown() override {
        closeProgramHelp();
        if (owner) owner->Destroy();
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
    tumtest::RecordingPrompt prompt;
    tumtest::TempHome home;
    wxFrame* owner = new wxFrame(nullptr, wxID_ANY, "owner");
};

}  // namespace

TEST_F(BookTest, HasTitledContentsInRussian) {
    ASSERT_EQ(data.GetBookRecArray().size(), 1u);
    EXPECT_EQ(data.GetBookRecArray()[0].GetTitle(), u("Тумарь: помощь"));
    const wxHtmlHelpDataItems& contents = data.GetContentsArray();
    // The book itself heads the contents, then its pages.
    ASSERT_GE(contents.size(), 12u);
    EXPECT_EQ(contents[0].name, u("Тумарь: помощь"));
    EXPECT_EQ(contents[1].name, u("Тумарь"));
    EXPECT_EQ(contents[1].level, contents[0].level + 1);
    for (size_t i = 0; i < contents.size(); ++i)
        EXPECT_FALSE(contents[i].name.empty()) << contents[i].page;
    const wxHtmlHelpDataItems& index = data.GetIndexArray();
    ASSERT_FALSE(index.empty());
    for (size_t i = 0; i < index.size(); ++i) EXPECT_FALSE(index[i].name.empty()) << index[i].page;
}

// Every page named by the contents and the index is in the book, has a
// title, and every link between pages leads to a page of the book; every
// page of the sources is reachable from the contents.
TEST_F(BookTest, EveryPageAndLinkResolves) {
    std::set<wxString> listed;
    wxRegEx href("href=\"([^\"#:]+)[\"#]", wxRE_ICASE);
    ASSERT_TRUE(href.IsValid());
    auto check = [&](const wxHtmlHelpDataItems& items) {
        for (size_t i = 0; i < items.size(); ++i) {
            const wxHtmlHelpDataItem& item = items[i];
            wxString page = readBookPage(item.GetFullPath());
            ASSERT_FALSE(page.empty()) << item.page;
            EXPECT_TRUE(page.Contains("<title>") && !page.Contains("<title></title>")) << item.page;
            listed.insert(item.page);
            wxString rest = page;
            while (href.Matches(rest)) {
                wxString target = href.GetMatch(rest, 1);
                EXPECT_FALSE(readBookPage(item.book->GetFullPath(target)).empty())
                    << item.page << " links to " << target;
                size_t start, len;
                href.GetMatch(&start, &len, 0);
                rest = rest.Mid(start + len);
            }
        }
    };
    check(data.GetContentsArray());
    check(data.GetIndexArray());

    std::set<wxString> sources;
    wxString sourceDir = wxString(TUMAR_SOURCE_DIR) + "/resources/help";
    wxDir dir(sourceDir);
    wxString name;
    for (bool more = dir.GetFirst(&name, "*.html", wxDIR_FILES); more; more = dir.GetNext(&name))
        sources.insert(name);
    std::set<wxString> inContents;
    const wxHtmlHelpDataItems& contents = data.GetContentsArray();
    for (size_t i = 0; i < contents.size(); ++i) inContents.insert(contents[i].page);
    EXPECT_EQ(inContents, sources);
}

TEST_F(ViewerTest, AMissingBookGivesOneErrorMessage) {
    LoggedErrors logged;
    EXPECT_FALSE(showHelpBook(owner, home.path() + "/TUM.htb"));
    EXPECT_EQ(logged.count, 0);
    ASSERT_EQ(prompt.told.size(), 1u);
    EXPECT_EQ(prompt.told[0].caption, u("Ошибка"));
    EXPECT_NE(prompt.told[0].text.Find("TUM.htb"), wxNOT_FOUND);
    EXPECT_EQ(programHelpController(), nullptr);

    EXPECT_FALSE(showHelpBook(owner, ""));
    EXPECT_EQ(prompt.told.size(), 2u);
}

TEST_F(ViewerTest, ABrokenBookGivesOneErrorMessage) {
    wxString broken = home.path() + "/TUM.htb";
    tumtest::writeAll(broken, "this is not a zip archive");
    LoggedErrors logged;
    EXPECT_FALSE(showHelpBook(owner, broken));
    EXPECT_EQ(logged.count, 0);
    ASSERT_EQ(prompt.told.size(), 1u);
    EXPECT_EQ(prompt.told[0].caption, u("Ошибка"));
    EXPECT_EQ(programHelpController(), nullptr);
}

// The tool finds the book beside the program (the test build puts a copy
// beside this binary) and keeps one viewer for the run.
TEST_F(ViewerTest, ShowsTheBookInOneViewer) {
    showProgramHelp(owner);
    EXPECT_TRUE(prompt.told.empty());
    wxHtmlHelpController* viewer = programHelpController();
    ASSERT_NE(viewer, nullptr);
    ASSERT_NE(viewer->GetFrame(), nullptr);
    EXPECT_TRUE(viewer->GetFrame()->IsShown());

    showProgramHelp(owner);
    EXPECT_EQ(programHelpController(), viewer);
    EXPECT_TRUE(prompt.told.empty());
}

// The viewer opens at a readable size centred on its owner, not small in a
// corner of the screen.
TEST_F(ViewerTest, OpensAtAReadableSizeCentredOnItsOwner) {
    owner->SetSize(100, 50, 1200, 900);
    owner->Show();
    ASSERT_TRUE(showHelpBook(owner, builtBook()));
    const wxRect at = programHelpController()->GetFrame()->GetScreenRect();
    EXPECT_EQ(at.GetSize(), kHelpViewerSize);
    EXPECT_EQ(at, helpViewerRect(owner->GetScreenRect()));

    // (owner, where the viewer goes)
    const struct {
        wxRect owner, viewer;
    } cases[] = {
        {{0, 0, 1920, 1080}, {460, 160, 1000, 760}},
        {{100, 50, 1200, 900}, {200, 120, 1000, 760}},
        {{0, 0, 1024, 768}, {51, 38, 921, 691}},    // nine tenths of a smaller window
        {{10, 10, 640, 480}, {10, 10, 640, 480}},   // never below 640 x 480 ...
        {{0, 0, 300, 200}, {0, 0, 300, 200}},       // ... unless the window is smaller still
    };
    for (const auto& c : cases) EXPECT_EQ(helpViewerRect(c.owner), c.viewer) << c.owner.x << "," << c.owner.width;
}

// The viewer's frame is a child of its owner: the owner's end must take the
// viewer with it and leave nothing dangling.
TEST_F(ViewerTest, TheOwnersEndClosesTheViewer) {
    ASSERT_TRUE(showHelpBook(owner, builtBook()));
    ASSERT_NE(programHelpController(), nullptr);
    delete owner;
    owner = nullptr;
    wxTheApp->ProcessIdle();
    EXPECT_EQ(programHelpController(), nullptr);

    // A later request opens a new viewer, and closing its owner the usual
    // way (a deferred destroy) frees it as well.
    owner = new wxFrame(nullptr, wxID_ANY, "second owner");
    EXPECT_TRUE(showHelpBook(owner, builtBook()));
    EXPECT_NE(programHelpController(), nullptr);
    owner->Close(true);
    owner = nullptr;
    wxTheApp->ProcessIdle();
    EXPECT_EQ(programHelpController(), nullptr);
}
