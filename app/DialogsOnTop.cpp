#include "app/DialogsOnTop.h"

#include <wx/dialog.h>

int DialogsOnTop::Enter(wxDialog* dialog) {
    // The owner is what the dialog is transient for: its parent, or else the
    // main window, which the toolkit takes for a dialog without a parent.
    // A message box makes its window only after this (it centres itself).
    wxWindow* owner = dialog->GetParent();
    if (dialog->GetHandle() && owner && owner->IsShownOnScreen()) dialog->CentreOnParent();
    // Once the modal loop runs the dialog is mapped: raised then, on top of
    // whatever the manager did with the windows mapped just before it. A
    // dialog ended before that drops the call with its pending events.
    dialog->CallAfter([dialog] {
        if (dialog->IsShown()) dialog->Raise();
    });
    return wxID_NONE;
}
