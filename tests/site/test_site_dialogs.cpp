// The profile dialog and the news dialog, shown for real under Xvfb.
#include "TestSupport.h"

#include "widgets/CustomHtmlWindow.h"
#include "options/roOptions.h"
#include "site/NewsDialog.h"
#include "site/SiteClient.h"
#include "site/SiteProgressDialog.h"
#include "site/WindowSiteDialogs.h"
#include "site/roProfileDlg.h"

#include "DemoSite.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/filesys.h>
#include <wx/html/winpars.h>
#include <wx/image.h>
#include <wx/progdlg.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <memory>

namespace {

// Creates the site's real windows and works them from code, by setting control values and sending
// the events a user would cause. The profile tests start from saved options in a temporary home
// and compare the options and the file after Save and Cancel. The news tests write a page to disk
// and look at what the view made of it, and the progress tests check cancelling and the return of
// the focus. The last test joins the real dialogs to SiteClient and a demo site for one complete
// refresh.
class ProfileDialogTest : public ::testing::Test {
protected:
    // Saving gives every test an ini file that agrees with the options in memory, which is the
    // state Cancel has to preserve. Each value differs from what editAndPress types, so a change
    // to any field can be noticed.
    ProfileDialogTest() {
        options.setUp();
        options.Login = "old-login";
        options.Pass = "old-pass";
        options.UseProxy = true;
        options.Proxy = "proxy.example";
        options.ProxyPort = "3128";
        options.ProxyLogin = "old-proxy-login";
        options.ProxyPassword = "old-proxy-pass";
        options.save();
    }

    // Shows the dialog modally, types into every control, presses `button`.
    int editAndPress(int button) {
        roProfileDlg dialog(nullptr, options);
        // Queued before ShowModal, which does not return until the dialog ends; the lambda runs
        // inside its event loop. It may refer to the local dialog because ShowModal returns only
        // after the button has ended it.
        dialog.CallAfter([&dialog, button] {
            dialog.loginField()->SetValue(L"  Вася  ");
            dialog.passwordField()->SetValue(L"новый пароль");
            dialog.useProxyBox()->SetValue(false);
            dialog.proxyHostField()->SetValue("proxy.local");
            dialog.proxyPortField()->SetValue("80a");  // stored as typed
            dialog.proxyLoginField()->SetValue("dom:user");
            dialog.proxyPasswordField()->SetValue("p:w");
            auto* b = dynamic_cast<wxButton*>(dialog.FindWindow(button));
            ASSERT_NE(b, nullptr);
            wxCommandEvent click(wxEVT_BUTTON, button);
            // A real click names its button as the source, so the event is given the same. Being a
            // command event, it then travels up from the button to the dialog's own handlers.
            click.SetEventObject(b);
            b->GetEventHandler()->ProcessEvent(click);
        });
        return dialog.ShowModal();
    }

    // Declared before options, so the temporary home is in place before any options are set up and
    // is removed only after they are gone.
    tumtest::TempHome home;
    tumtest::RecordingPrompt prompt;
    roOptions options;
};

}  // namespace

TEST_F(ProfileDialogTest, ShowsTheOptionsWithItsTextsAndMaskedPasswords) {
    roProfileDlg dialog(nullptr, options);
    EXPECT_EQ(dialog.GetTitle(), L"Личный профиль");
    EXPECT_FALSE(dialog.HasFlag(wxRESIZE_BORDER));
    EXPECT_EQ(dialog.loginField()->GetValue(), "old-login");
    EXPECT_EQ(dialog.passwordField()->GetValue(), "old-pass");
    EXPECT_TRUE(dialog.useProxyBox()->GetValue());
    EXPECT_EQ(dialog.useProxyBox()->GetLabel(), L"Использовать прокси-сервер:");
    EXPECT_EQ(dialog.proxyPortField()->GetValue(), "3128");
    // The plain login field below is the counterpart that shows the masking is set field by field.
    EXPECT_TRUE(dialog.passwordField()->HasFlag(wxTE_PASSWORD));
    EXPECT_TRUE(dialog.proxyPasswordField()->HasFlag(wxTE_PASSWORD));
    EXPECT_FALSE(dialog.loginField()->HasFlag(wxTE_PASSWORD));
    EXPECT_EQ(dialog.loginField()->GetToolTipText(), L"Логин, под которым вы заходите на сайт");
    EXPECT_EQ(dialog.passwordField()->GetToolTipText(), L"Пароль, под которым вы заходите на сайт");
    EXPECT_EQ(dialog.useProxyBox()->GetToolTipText(),
              L"Если вы не знаете, что это такое, значит, вам это не нужно");
    EXPECT_EQ(dynamic_cast<wxButton*>(dialog.FindWindow(wxID_OK))->GetLabel(), L"Сохранить");
    EXPECT_EQ(dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CANCEL))->GetLabel(), L"Отмена");
}

// Checks the values in memory, then through a second store, and finally in the raw file, since the
// first two would not reveal how the passwords are written.
TEST_F(ProfileDialogTest, SaveWritesAllSevenOptionsAndTheFile) {
    EXPECT_EQ(editAndPress(wxID_OK), wxID_OK);

    // The surrounding spaces survive: the dialog stores the text without trimming it, just as it
    // accepts "80a" for a port.
    EXPECT_EQ(options.Login, L"  Вася  ");
    EXPECT_EQ(options.Pass, L"новый пароль");
    EXPECT_FALSE(options.UseProxy);
    EXPECT_EQ(options.Proxy, "proxy.local");
    EXPECT_EQ(options.ProxyPort, "80a");
    EXPECT_EQ(options.ProxyLogin, "dom:user");
    EXPECT_EQ(options.ProxyPassword, "p:w");

    // The file was saved at once: a fresh store reads the same values.
    roOptions reread;
    reread.setUp();
    reread.load();
    EXPECT_EQ(reread.Login, L"  Вася  ");
    EXPECT_EQ(reread.Pass, L"новый пароль");
    EXPECT_FALSE(reread.UseProxy);
    EXPECT_EQ(reread.Proxy, "proxy.local");
    EXPECT_EQ(reread.ProxyPassword, "p:w");
    const std::string file = tumtest::readAll(options.iniPath());
    // The second store read both passwords back correctly, yet neither appears in the file as
    // typed, so they are stored in a converted form.
    EXPECT_EQ(file.find("новый пароль"), std::string::npos);
    EXPECT_EQ(file.find("p:w"), std::string::npos);
}

TEST_F(ProfileDialogTest, CancelLeavesTheOptionsAndTheFileUntouched) {
    const std::string before = tumtest::readAll(options.iniPath());
    // All seven controls are changed before Cancel is pressed, so a dialog that wrote to the
    // options while being edited would fail here.
    EXPECT_EQ(editAndPress(wxID_CANCEL), wxID_CANCEL);
    EXPECT_EQ(options.Login, "old-login");
    EXPECT_EQ(options.Pass, "old-pass");
    EXPECT_TRUE(options.UseProxy);
    EXPECT_EQ(options.ProxyPort, "3128");
    EXPECT_EQ(tumtest::readAll(options.iniPath()), before);
}

TEST(NewsDialog, ShowsThePageInAViewThatKeepsLinksToTheBrowser) {
    tumtest::TempHome home;
    const wxString page = home.path() + "/lastnews.html";
    tumtest::writeAll(page,
                      "<html><head><meta charset=\"utf-8\"></head><body><p>Свежие новости</p>"
                      "<a href=\"https://example.org/\">ссылка</a></body></html>");
    NewsDialog dialog(nullptr, page);
    EXPECT_EQ(dialog.GetTitle(), L"Новости Тумаря");
    EXPECT_TRUE(dialog.HasFlag(wxRESIZE_BORDER));
    ASSERT_NE(dialog.page(), nullptr);
    EXPECT_TRUE(dialog.page()->ToText().Contains(L"Свежие новости")) << dialog.page()->ToText();

    // It has no button: Escape closes it.
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    dialog.ProcessWindowEvent(escape);
    // The dialog is never shown modally here, so its return code is the evidence that Escape was
    // taken as a cancel.
    EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
}

TEST(NewsDialog, APageTooDeepForTheViewShowsANoticeWithALinkToTheSite) {
    tumtest::TempHome home;
    const wxString page = home.path() + "/lastnews.html";
    std::string html;
    // Nothing is closed, so the nesting reaches 400,000 elements: four tags in each of 100,000
    // rounds, about 2 MB of text.
    for (int i = 0; i < 100000; ++i) html += "<div><table><tr><td>";
    tumtest::writeAll(page, html + "x");
    NewsDialog dialog(nullptr, page);
    // The notice takes the place of the page, and building the dialog must get through this input
    // without failing.
    EXPECT_TRUE(dialog.page()->ToText().Contains(L"Новости слишком велики")) << dialog.page()->ToText();
    EXPECT_TRUE(dialog.page()->ToText().Contains("http://")) << dialog.page()->ToText();
}

TEST(NewsDialog, TheViewOpensNoPictureFromTheDiskOrTheNetwork) {
    tumtest::TempHome home;
    // A real picture on the disk: the help view may open it, the news view not.
    const wxString picture = home.path() + "/red.png";
    wxImage red(8, 8);
    red.SetRGB(wxRect(0, 0, 8, 8), 255, 0, 0);
    ASSERT_TRUE(red.SaveFile(picture, wxBITMAP_TYPE_PNG));
    const wxString page = home.path() + "/lastnews.html";
    // The page refers to both files itself, so creating the dialog already puts the rule to use.
    // Reading /dev/zero never comes to an end, and a view that tried it would hang here.
    tumtest::writeAll(page, std::string("<html><body><img src=\"") + picture.utf8_str().data() +
                                "\"><img src=\"/dev/zero\">новости</body></html>");
    NewsDialog dialog(nullptr, page);
    ASSERT_NE(dialog.page(), nullptr);
    // The same picture is tried as a bare path and as a file URL, since refusing one spelling does
    // not prove that the other is refused too.
    for (const wxString& url : {picture, "file://" + picture, wxString("/dev/zero"), wxString("/etc/shadow"),
                                wxString("file:///proc/self/environ"), wxString("http://127.0.0.1/a.png")}) {
        SCOPED_TRACE(url);
        // OpenURL hands over ownership of the file it opens, hence the unique_ptr; a null result
        // means the view declined.
        std::unique_ptr<wxFSFile> opened(dialog.page()->GetParser()->OpenURL(wxHTML_URL_IMAGE, url));
        EXPECT_EQ(opened, nullptr);
    }
    // The counter-check: the ordinary view opens the same picture, so the refusals above come from
    // the news view and not from an unreadable file. It is declared after its parent dialog and so
    // destroyed first, before the dialog would delete its children.
    CustomHtmlWindow help(&dialog);
    std::unique_ptr<wxFSFile> helpPicture(help.GetParser()->OpenURL(wxHTML_URL_IMAGE, picture));
    EXPECT_NE(helpPicture, nullptr);
}

TEST(SiteProgressDialog, ItsCancelButtonStopsTheTransferAtTheNextPulse) {
    SiteProgressDialog progress(nullptr, L"Загрузка", L"Загрузка номеров с сайта", 3);
    EXPECT_TRUE(progress.keepGoing());
    EXPECT_TRUE(progress.update(1, wxString()));

    wxProgressDialog* dialog = nullptr;
    // The wx dialog is looked up among the top-level windows, as the test has only the wrapper in
    // hand.
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* d = dynamic_cast<wxProgressDialog*>(w)) dialog = d;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetTitle(), L"Загрузка");
    auto* cancel = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_CANCEL));
    ASSERT_NE(cancel, nullptr);
    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
    click.SetEventObject(cancel);
    cancel->GetEventHandler()->ProcessEvent(click);

    wxMilliSleep(150);  // past the pulse interval
    EXPECT_FALSE(progress.keepGoing());
    // Once cancelled, both calls report it: the pulse during a transfer and the step between two
    // issues.
    EXPECT_FALSE(progress.update(2, wxString()));
}

TEST(SiteProgressDialog, TheKeyboardFocusComesBackWhenItCloses) {
    // Created on the heap because Destroy disposes of it at the end, together with its two
    // controls.
    auto* chooser = new wxDialog(nullptr, wxID_ANY, L"Выбор номера");
    auto* field = new wxTextCtrl(chooser, wxID_ANY);
    // A second control that can take the focus, so the focus returning to the window is not
    // enough: it must return to the field.
    new wxButton(chooser, wxID_CLOSE, L"Закрыть", wxPoint(0, 40));
    chooser->Show();
    field->SetFocus();
    const auto fieldFocused = [field] { return wxWindow::FindFocus() == field; };
    // The focus arrives through events, so the test waits for it; without this starting point the
    // later checks would mean nothing.
    ASSERT_TRUE(tumtest::runEventsUntil(fieldFocused));
    {
        // The windows under it are disabled while it is up.
        SiteProgressDialog progress(chooser, L"Соединение с сайтом", L"Получение списка доступных номеров", 100);
        wxYield();
        EXPECT_FALSE(chooser->IsEnabled());
    }
    // Lets the events of the closing dialog be handled before the state of the chooser is
    // examined.
    wxYield();
    EXPECT_TRUE(chooser->IsEnabled());
    EXPECT_TRUE(tumtest::runEventsUntil(fieldFocused));

    // The same when a dialog shown before it (the profile) had the focus.
    {
        wxDialog profile(chooser, wxID_ANY, L"Личный профиль");
        // Queued so that the modal loop ends itself as soon as it runs; the profile only has to
        // take the focus and give it up.
        profile.CallAfter([&profile] { profile.EndModal(wxID_OK); });
        profile.ShowModal();
    }
    {
        SiteProgressDialog progress(chooser, L"Соединение с сайтом", L"Получение списка доступных номеров", 100);
        wxYield();
    }
    // The focus must reach the field again, not stay with the profile dialog, which no longer
    // exists.
    EXPECT_TRUE(tumtest::runEventsUntil(fieldFocused));
    chooser->Destroy();
}

TEST(WindowSiteDialogs, ARefreshWithRealProgressDialogsRunsThrough) {
    tumtest::TempHome home;
    tumtest::RecordingPrompt prompt;
    roOptions options;
    options.setUp();
    options.Login = "demo";
    options.Pass = "demo";
    // A section without a path and an account that has bought nothing: the refresh has no question
    // to ask, so no modal window can hold up the test.
    tumtest::DemoSite site(nlohmann::json::parse(R"({
        "lastnews": "01.01.1970",
        "accounts": [{"login": "demo", "pass": "demo", "bought": []}],
        "sections": [{"title": "Раздел", "issues": [{"n1": 1, "n2": 2, "n3": 3}]}]})"));
    // Set before the client makes its first request, so that the refresh goes to the demo site.
    tumtest::ScopedEnv url("TUMAR_SITE_URL", site.url().c_str());

    WindowSiteDialogs dialogs(nullptr);
    SiteClient client(options, dialogs);
    std::vector<IssueRecord> issues;
    AccountStates states;
    EXPECT_TRUE(client.fetchCatalogue(issues, states));
    EXPECT_EQ(issues.size(), 1u);
    EXPECT_TRUE(prompt.told.empty());
    // The list and the account, one request each; the stamp 01.01.1970 causes no third one for the
    // news.
    EXPECT_EQ(site.requests().size(), 2u);
}
