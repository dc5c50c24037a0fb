// A progress dialog with a cancel button for the blocking site requests. It
// pulses while a transfer waits, so that the window repaints and the cancel
// button can be pressed.
#pragma once

#include "site/SiteDialogs.h"

#include <chrono>

class wxProgressDialog;
class wxWindow;

class SiteProgressDialog : public SiteProgress {
public:
    SiteProgressDialog(wxWindow* parent, const wxString& title, const wxString& message, int range);
    ~SiteProgressDialog() override;

    bool keepGoing() override;
    bool setMessage(const wxString& message) override;
    bool update(int value, const wxString& message) override;

private:
    wxProgressDialog* dialog_;
    wxString message_;
    int value_ = 0;
    bool cancelled_ = false;
    std::chrono::steady_clock::time_point lastPulse_;
};
