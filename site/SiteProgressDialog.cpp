#include "site/SiteProgressDialog.h"

#include "platform/Termination.h"

#include <wx/progdlg.h>

#include <algorithm>

namespace {
// Pulsing runs the event loop; more often than this only costs time.
const std::chrono::milliseconds kPulseInterval(100);
}  // namespace

SiteProgressDialog::SiteProgressDialog(wxWindow* parent, const wxString& title,
                                       const wxString& message, int range)
    : focusBefore_(wxWindow::FindFocus()),
      dialog_(new wxProgressDialog(title, message, range > 0 ? range : 1, parent,
                                   wxPD_APP_MODAL | wxPD_AUTO_HIDE | wxPD_CAN_ABORT)),
      message_(message) {}

SiteProgressDialog::~SiteProgressDialog() {
    // Deleted at once, not at the next idle time: the windows under it are
    // enabled again before the focus goes back, and no half-closed dialog
    // outlives its parent (a deferred destroy crashed the toolkit now and
    // then).
    delete dialog_;
    if (focusBefore_) focusBefore_->SetFocus();
}

bool SiteProgressDialog::keepGoing() {
    // Logout: the transfer stops as if cancelled, so that the program can
    // end its dialogs and save (no timer runs while the dialog pulses).
    if (tum::terminationRequested()) cancelled_ = true;
    const auto now = std::chrono::steady_clock::now();
    if (!cancelled_ && now - lastPulse_ >= kPulseInterval) {
        lastPulse_ = now;
        cancelled_ = !dialog_->Pulse(message_);
    }
    return !cancelled_;
}

bool SiteProgressDialog::setMessage(const wxString& message) {
    message_ = message;
    return update(value_, message);
}

bool SiteProgressDialog::update(int value, const wxString& message) {
    message_ = message;
    value_ = std::min(value, dialog_->GetRange());
    if (tum::terminationRequested()) cancelled_ = true;
    if (!cancelled_) cancelled_ = !dialog_->Update(value_, message);
    return !cancelled_;
}
