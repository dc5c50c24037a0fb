#include "TestSupport.h"
#include "app/tumCanvas.h"
#include "app/tumFrm.h"

#include <gtest/gtest.h>
#include <wx/aui/auibar.h>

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
        EXPECT_EQ(item->GetShortHelp(), wxString(kTools[i].tip)) << i;
        EXPECT_TRUE(item->GetLabel().empty());
        EXPECT_EQ(item->GetBitmapBundle().GetDefaultSize(), wxSize(32, 32));
    }
    EXPECT_EQ(frame->GetTitle(), wxString(L"Тумарь 2.3.3.1"));
    frame->Destroy();
}

TEST(Frame, WithoutAnIssueOnlyChooseFontsAndHelpAreEnabled) {
    tumtest::TempHome home;
    auto* frame = new tumFrm;
    frame->Show();
    frame->UpdateWindowUI();
    wxAuiToolBar* bar = frame->toolBar();
    for (int id : {ID_CHOOSE_ISSUE, ID_FONTS, ID_HELP}) EXPECT_TRUE(bar->GetToolEnabled(id)) << id;
    for (int id : {ID_CHOOSE_PAGE, ID_UNDO, ID_REDO, ID_DELETE_SOLUTION, ID_PRINT, ID_RULES})
        EXPECT_FALSE(bar->GetToolEnabled(id)) << id;
    frame->Destroy();
}

TEST(Frame, ShortcutsOfTheToolTipsWithEitherLayout) {
    struct Case {
        int keyCode;
        wchar_t unicode;
        bool ctrl, alt;
        int tool;
    } cases[] = {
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
        EXPECT_EQ(shortcutToolFor(e), c.tool) << c.keyCode << " " << int(c.unicode);
    }
}
