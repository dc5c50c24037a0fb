#include "TestSupport.h"
#include "app/tumCanvas.h"
#include "app/tumFontDialog.h"
#include "app/tumFrm.h"
#include "options/tumOptions.h"
#include "platform/Termination.h"
#include "site/roProfileDlg.h"
#include "site/tumFileDlg.h"
#include "issue/tumNumber.h"
#include "widgets/Legibility.h"
#include "widgets/MessageBoxPrompt.h"

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/app.h>
#include <wx/aui/auibar.h>
#include <wx/display.h>
#include <wx/image.h>

#include <algorithm>
#include <map>

namespace {

struct ToolSpec {
    int id;
    const wchar_t* tip;
};

// The tools in bar order; 0 stands for a separator.
const ToolSpec kTools[] = {
    {ID_CHOOSE_ISSUE, L"Выбрать номер\tCtrl-O"},
    {ID_CHOOSE_PAGE, L"Выбрать страницу"},
    {0, nullptr},
    {ID_UNDO, L"Отмена действия\tCtrl-Z"},
    {ID_REDO, L"Возврат отмены\tCtrl-Y"},
    {ID_DELETE_SOLUTION, L"Удалить решение"},
    {0, nullptr},
    {ID_CHECK_WORD, L"Проверить слово\tCtrl-E"},
    {ID_CHECK_PAGE, L"Проверить страницу\tCtrl-Shift-E"},
    {ID_REVEAL_LETTER, L"Открыть букву\tCtrl-H"},
    {ID_REVEAL_WORD, L"Открыть слово\tCtrl-Shift-H"},
    {0, nullptr},
    {ID_PRINT, L"Печать\tCtrl-P"},
    {ID_FONTS, L"Шрифты"},
    {0, nullptr},
    {ID_HELP, L"Помощь по программе"},
    {ID_RULES, L"Правила головоломки\tF1"},
    {0, nullptr},
};

}  // namespace

TEST(Frame, ToolBarHasTheToolsInOrder) {
    tumtest::TempHome home;
    auto* frame = new tumFrm;
    wxAuiToolBar* bar = frame->toolBar();
    ASSERT_EQ(bar->GetToolCount(), int(std::size(kTools)));
    for (size_t i = 0; i < std::size(kTools); ++i) {
        wxAuiToolBarItem* item = bar->FindToolByIndex(int(i));
        ASSERT_NE(item, nullptr);
        if (kTools[i].id == 0) {
            EXPECT_EQ(item->GetKind(), wxITEM_SEPARATOR) << i;
            continue;
        }
        EXPECT_EQ(item->GetId(), kTools[i].id) << i;
        // Without a page the check and reveal tools say why they are off.
        const wxString tip(kTools[i].tip);
        const bool check = std::find(std::begin(kCheckCommands), std::end(kCheckCommands), kTools[i].id) !=
                           std::end(kCheckCommands);
        EXPECT_EQ(item->GetShortHelp(), check ? tip.BeforeFirst('\t') + L": Нет открытой страницы" : tip) << i;
        EXPECT_TRUE(item->GetLabel().empty());
        EXPECT_EQ(item->GetBitmapBundle().GetDefaultSize(), wxSize(32, 32));
    }
    EXPECT_EQ(frame->GetTitle(), wxString(L"Тумарь ") + TUMAR_VERSION);
    frame->Destroy();
}

namespace {

// How an icon reads on a tool bar's colour: the share of its shown pixels
// that stand out from it (contrast 3 and more), and how far they stand out
// on average (their contrast less one).
struct Ink {
    double share = 0, strength = 0;
};

Ink inkOn(const wxBitmap& icon, const wxColour& bar) {
    wxImage image = icon.ConvertToImage();
    if (!image.HasAlpha()) image.InitAlpha();
    int shown = 0, clear = 0;
    double sum = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (image.GetAlpha(x, y) < 128) continue;
            const double c = tum::contrastRatio(wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)), bar);
            ++shown;
            clear += c >= 3;
            sum += c - 1;
        }
    return shown ? Ink{double(clear) / shown, sum / shown} : Ink{};
}

}  // namespace

// Every tool reads on the tool bar of a dark desktop (the dark theme's
// colour) at least as well as on a light one, and a disabled tool is
// plainly fainter than an enabled one on both.
TEST(Frame, ToolIconsStandOutOnALightOrDarkToolBarAndDisabledOnesAreFainter) {
    tumtest::TempHome home;
    auto* frame = new tumFrm;
    wxAuiToolBar* bar = frame->toolBar();
    const wxColour light(0xf6, 0xf5, 0xf4), dark(0x38, 0x38, 0x38);
    std::map<int, double> shareOnLight;
    for (const wxColour& colour : {light, dark}) {
        frame->showToolIcons(colour);
        for (const ToolSpec& tool : kTools) {
            if (!tool.id) continue;
            wxAuiToolBarItem* item = bar->FindTool(tool.id);
            ASSERT_NE(item, nullptr);
            const Ink on = inkOn(item->GetBitmapFor(bar), colour), off = inkOn(item->GetDisabledBitmapFor(bar), colour);
            const wxString what = wxString(tool.tip).BeforeFirst('\t') + " on " + colour.GetAsString(wxC2S_HTML_SYNTAX);
            if (colour == light)
                shareOnLight[tool.id] = on.share;
            else
                EXPECT_GE(on.share, shareOnLight[tool.id]) << what;
            EXPECT_GE(on.share, 0.2) << what;
            EXPECT_GT(off.strength, 0.2) << what;  // still seen
            EXPECT_LT(off.strength, 0.5 * on.strength) << what;
        }
    }
    frame->Destroy();
}

TEST(Frame, WithoutAnIssueOnlyChooseFontsAndHelpAreEnabled) {
    tumtest::TempHome home;
    auto* frame = new tumFrm;
    frame->Show();  // the tools are set as the frame is made, not at idle time
    wxAuiToolBar* bar = frame->toolBar();
    for (int id : {ID_CHOOSE_ISSUE, ID_FONTS, ID_HELP}) EXPECT_TRUE(bar->GetToolEnabled(id)) << id;
    for (int id : {ID_CHOOSE_PAGE, ID_UNDO, ID_REDO, ID_DELETE_SOLUTION, ID_PRINT, ID_RULES})
        EXPECT_FALSE(bar->GetToolEnabled(id)) << id;
    frame->Destroy();
}

// The menu bar: every tool's command, each with its shortcut shown, and
// enabled by the same state as the tools.
TEST(Frame, TheMenuBarHoldsTheToolsWithTheirShortcuts) {
    tumtest::TempHome home;
    auto* frame = new tumFrm;
    frame->Show();  // the tools are set as the frame is made, not at idle time
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetMenuCount(), 4u);
    const wchar_t* menus[] = {L"Файл", L"Правка", L"Страница", L"Справка"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(bar->GetMenuLabelText(i), wxString(menus[i])) << i;
    struct Item {
        int id;
        const wchar_t* label;
        const char* accel;  // as the menu shows it, "" without one
        bool enabledWithoutIssue;
    } items[] = {
        {ID_CHOOSE_ISSUE, L"Выбор номера…", "Ctrl+O", true},
        {ID_CHOOSE_PAGE, L"Выбор страницы…", "", false},
        {ID_PRINT, L"Печать…", "Ctrl+P", false},
        {wxID_EXIT, L"Выход", "Ctrl+Q", true},
        {ID_UNDO, L"Отменить", "Ctrl+Z", false},
        {ID_REDO, L"Повторить", "Ctrl+Y", false},
        {ID_DELETE_SOLUTION, L"Удалить решение страницы", "", false},
        {ID_NEXT_PAGE, L"Следующая", "Ctrl+Page Down", false},
        {ID_PREVIOUS_PAGE, L"Предыдущая", "Ctrl+Page Up", false},
        {ID_FONTS, L"Шрифты…", "", true},
        {ID_RULES, L"Правила", "F1", false},
        {ID_HELP, L"Справка", "", true},
        {wxID_ABOUT, L"О программе", "", true},
    };
    for (const Item& item : items) {
        wxMenuItem* entry = bar->FindItem(item.id);
        ASSERT_NE(entry, nullptr) << item.id;
        EXPECT_EQ(entry->GetItemLabelText(), wxString(item.label)) << item.id;
        wxAcceleratorEntry* accel = entry->GetAccel();
        EXPECT_EQ(accel ? accel->ToRawString() : wxString(), wxString(item.accel)) << item.id;
        delete accel;
        EXPECT_EQ(entry->IsEnabled(), item.enabledWithoutIssue) << item.id;
    }
    // Every tool of the tool bar is in the menu.
    for (const auto& tool : kTools) {
        if (tool.id) {
            EXPECT_NE(bar->FindItem(tool.id), nullptr) << tool.id;
        }
    }
    frame->Destroy();
}

TEST(Frame, ShortcutsOfTheToolTipsWithEitherLayout) {
    struct Case {
        int keyCode;
        wchar_t unicode;
        bool ctrl, alt;
        int tool;
        bool shift = false;
    } cases[] = {
        {'E', L'e', true, false, ID_CHECK_WORD},
        {WXK_NONE, L'у', true, false, ID_CHECK_WORD},
        {'E', L'E', true, false, ID_CHECK_PAGE, true},
        {WXK_NONE, L'У', true, false, ID_CHECK_PAGE, true},
        {'H', L'h', true, false, ID_REVEAL_LETTER},
        {WXK_NONE, L'р', true, false, ID_REVEAL_LETTER},
        {'H', L'H', true, false, ID_REVEAL_WORD, true},
        {'Z', L'z', true, false, ID_UNDO},
        {WXK_NONE, L'я', true, false, ID_UNDO},  // Russian layout: the key of Z
        {'Y', L'y', true, false, ID_REDO},
        {WXK_NONE, L'Н', true, false, ID_REDO},
        {'O', L'o', true, false, ID_CHOOSE_ISSUE},
        {WXK_NONE, L'щ', true, false, ID_CHOOSE_ISSUE},
        {'P', L'p', true, false, ID_PRINT},
        {WXK_F1, 0, false, false, ID_RULES},
        {WXK_F1, 0, true, false, 0},
        {'Z', L'z', false, false, 0},   // a plain letter is typing
        {'Z', L'z', true, true, 0},     // Ctrl-Alt is not a shortcut
        {WXK_NONE, L'ж', true, false, 0},
    };
    for (const Case& c : cases) {
        wxKeyEvent e(wxEVT_CHAR_HOOK);
        e.m_keyCode = c.keyCode;
        e.m_uniChar = c.unicode;
        e.m_controlDown = c.ctrl;
        e.m_altDown = c.alt;
        e.m_shiftDown = c.shift;
        EXPECT_EQ(shortcutToolFor(e), c.tool) << c.keyCode << " " << int(c.unicode);
    }
}

// A logout while a dialog or a box is up: the frame's timer ends each modal
// loop, and the frame is not closed under them (only the main loop closes it).
TEST(Frame, ATerminationEndsEveryDialogAndBoxAndClosesNothingUnderThem) {
    tumtest::TempHome home;
    tumOptions opts;
    opts.setUp();
    opts.load();
    auto* frame = new tumFrm;
    frame->Show();
    wxTheApp->SetTopWindow(frame);
    tum::setTerminationRequested(true);

    EXPECT_EQ(MessageBoxPrompt::showBox(L"Вы уверены,\nчто хотите удалить номер?", L"Удаление",
                                        wxYES_NO | wxNO_DEFAULT),
              wxID_CANCEL);
    EXPECT_EQ(MessageBoxPrompt::showBox(L"Не могу открыть файл!", L"Ошибка!", wxOK), wxID_CANCEL);
    EXPECT_EQ(runIssueChooser(frame, opts), nullptr);
    EXPECT_EQ(showFontDialog(frame), wxID_CANCEL);
    {
        // Loops in loops: the signal comes while a box is up over the
        // profile over the chooser.
        tum::setTerminationRequested(false);
        tumFileDlg chooser(frame, opts);
        int profileResult = 0, boxResult = 0;
        chooser.CallAfter([&] {
            roProfileDlg profile(&chooser, opts);
            profile.CallAfter([&] {
                wxTheApp->CallAfter([] { tum::setTerminationRequested(true); });
                boxResult = MessageBoxPrompt::showBox(L"Пустой профиль", L"Ошибка", wxOK);
            });
            profileResult = profile.ShowModal();
        });
        EXPECT_EQ(chooser.ShowModal(), wxID_CANCEL);
        EXPECT_EQ(profileResult, wxID_CANCEL);
        EXPECT_EQ(boxResult, wxID_CANCEL);
    }
    // No main loop runs here (as at start-up, when the chooser comes before
    // it): the frame stays.
    frame->closeFromSignal();
    EXPECT_FALSE(frame->IsBeingDeleted());
    tum::setTerminationRequested(false);
    wxTheApp->SetTopWindow(nullptr);
    frame->Destroy();
}

TEST(Frame, ARestoredFrameHasRoomForThePageAndTheTools) {
    tumtest::TempHome home;
    auto* frame = new tumFrm;
    // Before it is shown maximised: the size it returns to when restored.
    const wxRect area = wxDisplay(0u).GetClientArea();
    const wxRect restored = frame->GetRect();
    EXPECT_EQ(restored.GetSize(), wxSize(std::min(1024, area.width), std::min(768, area.height)));
    EXPECT_NEAR(restored.x + restored.width / 2, area.x + area.width / 2, 1);
    EXPECT_NEAR(restored.y + restored.height / 2, area.y + area.height / 2, 1);
    // The smallest frame still shows every tool and a page beside them.
    const wxSize min = frame->GetMinSize();
    const wxSize tools = frame->toolBar()->GetBestSize();
    // Room for the menu bar and the status line too.
    EXPECT_GE(min.y, tools.y + 40 + frame->statusLine()->GetSize().y);
    EXPECT_GE(min.x - tools.x, 480);
    frame->SetSize(100, 100);
    EXPECT_GE(frame->GetSize().x, min.x);
    EXPECT_GE(frame->GetSize().y, min.y);
    frame->Destroy();
}
