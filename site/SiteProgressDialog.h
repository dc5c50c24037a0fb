// A progress dialog with a cancel button for the blocking site requests. It
// pulses while a transfer waits, so that the window repaints and the cancel
// button can be pressed.
#pragma once

#include "site/SiteDialogs.h"

#include <wx/weakref.h>
#include <wx/window.h>

#include <chrono>

class wxProgressDialog;

class SiteProgressDialog : public SiteProgress {
public:
    SiteProgressDialog(wxWindow* parent, const wxString& title, const wxString& message, int range);
    ~SiteProgressDialog() override;

    bool keepGoing() override;
    bool setMessage(const wxString& message) override;
    bool update(int value, const wxString& message) override;

private:
    // Disabling the windows under the dialog takes the keyboard focus from
    // them: it goes back to the window that had it when the dialog closes.
    wxWeakRef<wxWindow> focusBefore_;
    wxProgressDialog* dialog_;
    wxString message_;
    int value_ = 0;
    bool cancelled_ = false;
    std::chrono::steady_clock::time_point lastPulse_;
};
