// The profile dialog: the site login and password and the proxy settings.
// Nothing is written until "Сохранить"; then all seven options are written
// and the options file is saved.
#pragma once

#include <wx/dialog.h>

class roOptions;
class wxCheckBox;
class wxTextCtrl;

class roProfileDlg : public wxDialog {
public:
    roProfileDlg(wxWindow* parent, roOptions& options);

    wxTextCtrl* loginField() const { return login_; }
    wxTextCtrl* passwordField() const { return password_; }
    wxTextCtrl* proxyHostField() const { return proxyHost_; }
    wxTextCtrl* proxyPortField() const { return proxyPort_; }
    wxTextCtrl* proxyLoginField() const { return proxyLogin_; }
    wxTextCtrl* proxyPasswordField() const { return proxyPassword_; }
    wxCheckBox* useProxyBox() const { return useProxy_; }

private:
    void onSave(wxCommandEvent& event);

    roOptions& options_;
    wxTextCtrl* login_;
    wxTextCtrl* password_;
    wxTextCtrl* proxyHost_;
    wxTextCtrl* proxyPort_;
    wxTextCtrl* proxyLogin_;
    wxTextCtrl* proxyPassword_;
    wxCheckBox* useProxy_;
};
