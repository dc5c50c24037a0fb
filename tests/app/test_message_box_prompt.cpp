// Message boxes go over the dialog the user works in, not behind it.
#include "widgets/MessageBoxPrompt.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/progdlg.h>

TEST(MessageBoxPrompt, ABoxIsOwnedByTheNewestDialogShownElseByTheMainWindow) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, L"Тумарь");
    frame->Show();
    wxTheApp->SetTopWindow(frame);
    EXPECT_EQ(MessageBoxPrompt::ownerWindow(), frame);

    auto* chooser = new wxDialog(frame, wxID_ANY, L"Выбор номера");
    auto* hidden = new wxDialog(frame, wxID_ANY, L"Скрытый");
    chooser->Show();
    EXPECT_EQ(MessageBoxPrompt::ownerWindow(), chooser);

    // A dialog opened from the first one owns the boxes while it is up; a
    // progress dialog never does (the toolkit would refuse it).
    auto* profile = new wxDialog(chooser, wxID_ANY, L"Личный профиль");
    profile->Show();
    EXPECT_EQ(MessageBoxPrompt::ownerWindow(), profile);
    profile->Destroy();
    {
        wxProgressDialog progress(L"Соединение с сайтом", L"Получение списка доступных номеров", 100, chooser);
        EXPECT_EQ(MessageBoxPrompt::ownerWindow(), chooser);
    }
    chooser->Hide();
    EXPECT_EQ(MessageBoxPrompt::ownerWindow(), frame);

    hidden->Destroy();
    chooser->Destroy();
    wxTheApp->SetTopWindow(nullptr);
    frame->Destroy();
}
