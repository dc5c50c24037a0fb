/*
 * Shows modal message boxes over the window the user is working in. tell() and ask() turn their
 * arguments into style flags and hand them to showBox(), which looks up the owner afresh for each
 * box.
 */
#include "widgets/MessageBoxPrompt.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>  // before the generic box: it declares its base
#include <wx/generic/msgdlgg.h>

wxWindow* MessageBoxPrompt::ownerWindow() {
    wxWindow* newest = nullptr;
    // New top-level windows are appended to this list, so the last dialog that passes the test is
    // the newest.
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        // A progress dialog is transient: the toolkit never makes it the
        // owner of a box (it would take the main window instead).
        if (dialog && dialog->IsShown() && !dialog->IsBeingDeleted() &&
            !dialog->HasExtraStyle(wxWS_EX_TRANSIENT))
            newest = dialog;
    }
    if (newest) return newest;
    return wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
}

void MessageBoxPrompt::tell(const wxString& text, const wxString& caption, tum::PromptIcon icon) {
    long style = wxOK | wxCENTRE;
    switch (icon) {
    case tum::PromptIcon::Error: style |= wxICON_ERROR; break;
    case tum::PromptIcon::Info: style |= wxICON_INFORMATION; break;
    case tum::PromptIcon::Warning: style |= wxICON_WARNING; break;
    case tum::PromptIcon::None: break;
    }
    showBox(text, caption, style);
}

bool MessageBoxPrompt::ask(const wxString& text, const wxString& caption, bool defaultNo) {
    long style = wxYES_NO | wxICON_QUESTION | wxCENTRE | (defaultNo ? wxNO_DEFAULT : 0);
    // Any ending other than Yes counts as a refusal.
    return showBox(text, caption, style) == wxID_YES;
}

int MessageBoxPrompt::showBox(const wxString& text, const wxString& caption, long style) {
    wxWindow* owner = ownerWindow();
    // A window can be shown yet have a hidden parent; the box then goes without an owner.
    if (owner && !owner->IsShownOnScreen()) owner = nullptr;
    wxGenericMessageDialog box(owner, text, caption, style | wxCENTRE);
    return box.ShowModal();
}
