// Message boxes go over the dialog the user works in, not behind it.
#include "TestSupport.h"
#include "widgets/MessageBoxPrompt.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/progdlg.h>
#include <wx/utils.h>

#include <memory>

// The owner is asked for again after each change of the windows, so every step checks that the
// answer follows what is shown at that moment and is not remembered from before.
TEST(MessageBoxPrompt, ABoxIsOwnedByTheNewestDialogShownElseByTheMainWindow) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, L"Тумарь");
    frame->Show();
    wxTheApp->SetTopWindow(frame);
    EXPECT_EQ(MessageBoxPrompt::ownerWindow(), frame);

    auto* chooser = new wxDialog(frame, wxID_ANY, L"Выбор номера");
    // Newer than the chooser but never shown, so picking simply the last dialog created would fail
    // the next check.
    auto* hidden = new wxDialog(frame, wxID_ANY, L"Скрытый");
    chooser->Show();
    EXPECT_EQ(MessageBoxPrompt::ownerWindow(), chooser);

    // A dialog opened from the first one owns the boxes while it is up; a
    // progress dialog never does (the toolkit would refuse it).
    auto* profile = new wxDialog(chooser, wxID_ANY, L"Личный профиль");
    profile->Show();
    EXPECT_EQ(MessageBoxPrompt::ownerWindow(), profile);
    // Destroy() on a top-level window hides it and puts off the deletion, so the object may still
    // exist when the owner is next looked up.
    profile->Destroy();
    {
        wxProgressDialog progress(L"Соединение с сайтом", L"Получение списка доступных номеров", 100, chooser);
        EXPECT_EQ(MessageBoxPrompt::ownerWindow(), chooser);
    }
    chooser->Hide();
    EXPECT_EQ(MessageBoxPrompt::ownerWindow(), frame);

    hidden->Destroy();
    chooser->Destroy();
    // Done before the frame goes, so that the application keeps no pointer to a deleted window.
    wxTheApp->SetTopWindow(nullptr);
    frame->Destroy();
}

TEST(MessageBoxPrompt, ABoxCarriesItsCaptionAndIsCentredOnItsOwner) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, L"Тумарь", wxPoint(100, 50), wxSize(900, 700));
    auto* chooser = new wxDialog(frame, wxID_ANY, L"Выбор номера", wxPoint(400, 300), wxSize(500, 400));
    // Until the windows are on the screen, where the display put them: an
    // expose comes to a window once it is mapped.
    auto exposed = std::make_shared<int>(0);  // the windows outlive this test by a little
    for (wxWindow* w : {static_cast<wxWindow*>(frame), static_cast<wxWindow*>(chooser)})
        w->Bind(wxEVT_PAINT, [exposed, w](wxPaintEvent&) {
            wxPaintDC dc(w);
            ++*exposed;
        });
    frame->Show();
    wxTheApp->SetTopWindow(frame);
    chooser->Show();
    ASSERT_TRUE(tumtest::runEventsUntil([&] { return *exposed >= 2; }));
    for (wxWindow* owner : {static_cast<wxWindow*>(chooser), static_cast<wxWindow*>(frame)}) {
        if (owner == frame) chooser->Hide();
        for (const wchar_t* caption : {L"Файл уже существует", L"Message"}) {
            wxString title;
            wxWindow* parent = nullptr;
            wxPoint centre;
            wxTheApp->CallAfter([&] {
                for (wxWindow* w : wxTopLevelWindows) {
                    auto* box = dynamic_cast<wxDialog*>(w);
                    if (!box || !box->IsModal()) continue;
                    title = box->GetTitle();
                    parent = box->GetParent();
                    const wxRect r = box->GetRect();
                    centre = wxPoint(r.x + r.width / 2, r.y + r.height / 2);
                    box->EndModal(wxID_NO);
                }
            });
            EXPECT_EQ(MessageBoxPrompt::showBox(L"Вы уверены,\nчто хотите заменить этот номер?", caption,
                                                wxYES_NO | wxNO_DEFAULT),
                      wxID_NO);
            EXPECT_EQ(title, wxString(caption));
            EXPECT_EQ(parent, owner);
            const wxRect o = owner->GetRect();
            EXPECT_NEAR(centre.x, o.x + o.width / 2, 2) << caption;
            EXPECT_NEAR(centre.y, o.y + o.height / 2, 2) << caption;
        }
    }
    chooser->Destroy();
    wxTheApp->SetTopWindow(nullptr);
    frame->Destroy();
}
