// The page chooser: one thumbnail button per page (two for a wide page),
// the current page marked, and a click that makes its page current.
#include "../engine/TestPage.h"

#include "TestSupport.h"
#include "app/tumPageDlg.h"
#include "engine/PageFactory.h"
#include "engine/PageStyle.h"
#include "issue/PageAids.h"
#include "issue/SolvedShareList.h"
#include "issue/tumNumber.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/display.h>
#include <wx/timer.h>
#include <wx/tooltip.h>
#include <wx/image.h>
#include <wx/scrolwin.h>

namespace {

class PageChooser : public ::testing::Test {
protected:
    void SetUp() override {
        TestPage::registerType();
    }
    void TearDown() override { TestPage::setUp = nullptr; }

    static wxColour pixel(const wxBitmap& bitmap, int x, int y) {
        const wxImage image = bitmap.ConvertToImage();
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }
    static std::vector<int> ids(const tumPageDlg& dialog) {
        std::vector<int> out;
        for (wxBitmapButton* b : dialog.buttons()) out.push_back(b->GetId());
        return out;
    }

    tumtest::TempHome home;
    tumtest::RecordingPrompt prompt;
};

// A page whose grid has `columns` columns.
tumi::Json pageOfWidth(int columns) { return testPageJson({std::string(size_t(columns), '+')}); }

}  // namespace

TEST_F(PageChooser, PagesFillRowsOfThreeAndTheCurrentPageIsMarked) {
    TestIssue test({pageOfWidth(3), pageOfWidth(3), pageOfWidth(3), pageOfWidth(3), pageOfWidth(3)});
    test.issue().current = 3;
    tumPageDlg dialog(nullptr, test.issue());
    EXPECT_EQ(dialog.GetTitle(), L"Выбор страницы");
    ASSERT_EQ(ids(dialog), (std::vector<int>{5001, 5002, 5003, 5004, 5005}));

    const auto& b = dialog.buttons();
    // Three buttons, then two below them.
    EXPECT_EQ(b[1]->GetPosition().y, b[0]->GetPosition().y);
    EXPECT_GT(b[2]->GetPosition().x, b[1]->GetPosition().x);
    EXPECT_EQ(b[3]->GetPosition().x, b[0]->GetPosition().x);
    EXPECT_GT(b[3]->GetPosition().y, b[0]->GetPosition().y);

    // A corner of a thumbnail shows the page background: in the shadow
    // colour on the current page, in the light colour under the pointer
    // on the others.
    const PageStyle& style = PageStyle::shared();
    for (size_t i = 0; i < b.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b[i]->GetBitmapLabel().GetWidth(), 250);
        if (i == 3) {
            EXPECT_EQ(pixel(b[i]->GetBitmapLabel(), 1, 248), style.shadow);
        } else {
            EXPECT_EQ(pixel(b[i]->GetBitmapLabel(), 1, 248), style.background);
            wxMouseEvent enter(wxEVT_ENTER_WINDOW);
            enter.SetEventObject(b[i]);
            b[i]->ProcessWindowEvent(enter);
            ASSERT_TRUE(b[i]->GetBitmapCurrent().IsOk());
            EXPECT_EQ(pixel(b[i]->GetBitmapCurrent(), 1, 248), style.lightOf(CellStyle::Selected));
        }
    }

    // Shown, the current page has the keyboard focus; leaving changes nothing.
    wxWindow* focused = nullptr;
    dialog.CallAfter([&] {
        tumtest::runEventsUntil([&] { return (focused = wxWindow::FindFocus()) == b[3]; });
        dialog.EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(focused, b[3]);
    EXPECT_EQ(test.issue().current, 3u);
    EXPECT_FALSE(test.issue().solvedShareWanted);
}

TEST_F(PageChooser, EscapeLeavesWithoutChoosing) {
    TestIssue test({pageOfWidth(3), pageOfWidth(3)});
    test.issue().current = 1;
    tumPageDlg dialog(nullptr, test.issue());
    // An ordinary key goes first and must leave the return code at 0, so the later wxID_CANCEL can
    // only come from Escape.
    wxKeyEvent other(wxEVT_CHAR_HOOK);
    other.m_keyCode = 'A';
    dialog.ProcessWindowEvent(other);
    EXPECT_EQ(dialog.GetReturnCode(), 0);

    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    dialog.ProcessWindowEvent(escape);
    EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
    EXPECT_EQ(test.issue().current, 1u);
    EXPECT_FALSE(test.issue().solvedShareWanted);
}

TEST_F(PageChooser, AWidePageHasTwoHalvesAndAPageThatFailsKeepsItsPlace) {
    tumi::Json broken = {{"type", 50}, {"name", "Неизвестная"}, {"data", ""}};
    TestIssue test({pageOfWidth(3), pageOfWidth(41), broken, pageOfWidth(3)});
    test.issue().issueNumber = 4242;
    tumPageDlg dialog(nullptr, test.issue());

    ASSERT_EQ(ids(dialog), (std::vector<int>{5001, 5002, 6002, 5003, 5004}));
    const auto& b = dialog.buttons();
    EXPECT_EQ(b[1]->GetBitmapLabel().GetWidth(), 250);
    EXPECT_EQ(b[2]->GetBitmapLabel().GetWidth(), 250);
    EXPECT_EQ(b[2]->GetPosition().x, b[1]->GetPosition().x + b[1]->GetSize().x);

    // Either half opens the wide page; the page after the broken one is
    // still opened by its own button.
    for (int id : {6002, 5002}) {
        test.issue().current = 0;
        dialog.pageClicked(id);
        EXPECT_EQ(test.issue().current, 1u) << id;
        EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    }
    dialog.pageClicked(5004);
    EXPECT_EQ(test.issue().current, 3u);
    EXPECT_TRUE(test.issue().solvedShareWanted);
    EXPECT_EQ(solvedShareList()[SolvedShareKey::ofIssueFile(test.issue().path)], L"решено: 0%");
}

TEST_F(PageChooser, ALargeIssueStaysOnTheScreen) {
    // In rows of three this makes 85 rows of thumbnails, far more than a screen can hold.
    std::vector<tumi::Json> pages(255, pageOfWidth(3));
    TestIssue test(pages);
    test.issue().current = 254;
    tumPageDlg dialog(nullptr, test.issue());
    EXPECT_EQ(dialog.buttons().size(), 255u);
    EXPECT_EQ(dialog.buttons().back()->GetId(), 5001 + 254);
    const wxRect screen = wxDisplay(0u).GetClientArea();
    EXPECT_LE(dialog.GetSize().GetHeight(), screen.GetHeight());
    // The pane's content is higher than its visible part, so the rows beyond the window are
    // reached by scrolling.
    EXPECT_GT(dialog.pane()->GetVirtualSize().GetHeight(), dialog.pane()->GetClientSize().GetHeight());
}

TEST_F(PageChooser, APageSolvedCorrectlyIsMarkedApartFromTheOthers) {
    TestIssue test({pageOfWidth(3), pageOfWidth(3), pageOfWidth(3)});
    IssueAids aids;
    aids[1].solvedCorrectly = true;
    aids[2].reveals = 2;  // worked on with help, not solved
    writeIssueAids(test.issue().path, aids);
    tumPageDlg dialog(nullptr, test.issue());
    EXPECT_EQ(dialog.solvedPages(), std::vector<int>{1});
    const auto& b = dialog.buttons();
    ASSERT_EQ(b.size(), 3u);
    const PageStyle& style = PageStyle::shared();
    // The band across the foot of the solved page's thumbnail, its text in
    // the tip too; the other pages as they were.
    EXPECT_EQ(pixel(b[1]->GetBitmapLabel(), 1, 248), style.solvedMark);
    ASSERT_NE(b[1]->GetToolTip(), nullptr);
    EXPECT_EQ(b[1]->GetToolTip()->GetTip(), L"Решено верно");
    for (int i : {0, 2}) {
        EXPECT_EQ(pixel(b[size_t(i)]->GetBitmapLabel(), 1, 248), i == 0 ? style.shadow : style.background) << i;
        EXPECT_EQ(b[size_t(i)]->GetToolTip(), nullptr) << i;
    }
}
