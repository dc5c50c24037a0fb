/*
 * Fills seven controls from the options in the constructor and copies them back to the same
 * options in onSave(), which the button with wxID_OK triggers. Between these two points the edits
 * live only in the controls. Cancelling has no handler here: wxDialog's own handling of
 * wxID_CANCEL ends the dialog and leaves the options as they were.
 */
#include "site/roProfileDlg.h"

#include "options/roOptions.h"

#include <wx/button.h>
#include <wx/statbox.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "site/icons/check_mark.xpm"
#include "site/icons/open_door.xpm"

namespace {

const int kMargin = 4;

// The style is added to the centring flag, so a password field is centred like the others.
wxTextCtrl* field(wxWindow* parent, const wxString& value, long style = 0) {
    return new wxTextCtrl(parent, wxID_ANY, value, wxDefaultPosition, wxDefaultSize,
                          wxTE_CENTRE | style);
}

// A label and a field that takes the rest of the row.
wxSizer* labelledRow(wxWindow* parent, const wxString& label, wxTextCtrl* ctrl) {
    // The control must already exist with the same parent as the label made here.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kMargin);
    row->Add(ctrl, 1, wxALIGN_CENTER_VERTICAL);
    return row;
}

}  // namespace

// The options are kept by reference and written in onSave(), so they must outlive the dialog.
roProfileDlg::roProfileDlg(wxWindow* parent, roOptions& options)
    : wxDialog(parent, wxID_ANY, L"Личный профиль", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      options_(options) {
    auto* profile = new wxStaticBoxSizer(wxVERTICAL, this, L"Профиль");
    // The controls become children of the static box, not of the dialog. The variable is pointed
    // at the second box below, so a control belongs to whichever box was current when it was made.
    wxWindow* box = profile->GetStaticBox();
    login_ = field(box, options.Login);
    login_->SetToolTip(L"Логин, под которым вы заходите на сайт");
    password_ = field(box, options.Pass, wxTE_PASSWORD);
    password_->SetToolTip(L"Пароль, под которым вы заходите на сайт");
    profile->Add(labelledRow(box, L"Логин:", login_), 0, wxEXPAND | wxALL, kMargin);
    profile->Add(labelledRow(box, L"Пароль:", password_), 0, wxEXPAND | wxALL, kMargin);

    auto* proxy = new wxStaticBoxSizer(wxVERTICAL, this, L"Настройки прокси");
    box = proxy->GetStaticBox();
    // Tab order follows the order of creation: switch, host, port, login, password.
    useProxy_ = new wxCheckBox(box, wxID_ANY, L"Использовать прокси-сервер:");
    useProxy_->SetValue(options.UseProxy);
    useProxy_->SetToolTip(L"Если вы не знаете, что это такое, значит, вам это не нужно");
    proxyHost_ = field(box, options.Proxy);
    proxyPort_ = field(box, options.ProxyPort);
    proxyLogin_ = field(box, options.ProxyLogin);
    proxyPassword_ = field(box, options.ProxyPassword, wxTE_PASSWORD);
    auto* hostRow = new wxBoxSizer(wxHORIZONTAL);
    hostRow->Add(proxyHost_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, kMargin);
    hostRow->Add(new wxStaticText(box, wxID_ANY, L"Порт: "), 0, wxALIGN_CENTER_VERTICAL);
    hostRow->Add(proxyPort_, 0, wxALIGN_CENTER_VERTICAL);
    proxy->Add(useProxy_, 0, wxALL, kMargin);
    proxy->Add(hostRow, 0, wxEXPAND | wxALL, kMargin);
    proxy->Add(labelledRow(box, L"Логин прокси: ", proxyLogin_), 0, wxEXPAND | wxALL, kMargin);
    proxy->Add(labelledRow(box, L"Пароль: ", proxyPassword_), 0, wxEXPAND | wxALL, kMargin);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxStaticBitmap(this, wxID_ANY, wxBitmap(check_mark_xpm)), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, kMargin);
    auto* save = new wxButton(this, wxID_OK, L"Сохранить");
    buttons->Add(save, 1, wxALIGN_CENTER_VERTICAL);
    buttons->AddSpacer(24);
    buttons->Add(new wxStaticBitmap(this, wxID_ANY, wxBitmap(open_door_xpm)), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, kMargin);
    buttons->Add(new wxButton(this, wxID_CANCEL, L"Отмена"), 1, wxALIGN_CENTER_VERTICAL);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(profile, 0, wxEXPAND | wxALL, kMargin);
    top->Add(proxy, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kMargin);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kMargin);
    // Fitting needs the complete layout, and centring needs the fitted size, so both stay at the
    // end.
    SetSizerAndFit(top);
    Centre();
    save->SetDefault();
    login_->SetFocus();

    // The handler does not skip the event, so it replaces wxDialog's own treatment of wxID_OK and
    // has to end the dialog itself.
    Bind(wxEVT_BUTTON, &roProfileDlg::onSave, this, wxID_OK);
}

void roProfileDlg::onSave(wxCommandEvent&) {
    options_.Login = login_->GetValue();
    options_.Pass = password_->GetValue();
    options_.UseProxy = useProxy_->GetValue();
    options_.Proxy = proxyHost_->GetValue();
    options_.ProxyPort = proxyPort_->GetValue();
    options_.ProxyLogin = proxyLogin_->GetValue();
    options_.ProxyPassword = proxyPassword_->GetValue();
    options_.save();
    // EndModal() is valid only during ShowModal(). A modeless dialog is closed instead, which by
    // default hides it.
    if (IsModal())
        EndModal(wxID_OK);
    else
        Close();
}
