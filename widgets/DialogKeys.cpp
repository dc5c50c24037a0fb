/*
 * Binds a key hook on the dialog that handles plain Escape and skips every other key onward to its
 * usual handling.
 */
#include "widgets/DialogKeys.h"

#include <wx/dialog.h>

void closeOnEscape(wxDialog& dialog) {
    dialog.Bind(wxEVT_CHAR_HOOK, [&dialog](wxKeyEvent& event) {
        if (event.GetKeyCode() != WXK_ESCAPE || event.HasAnyModifiers()) {
            event.Skip();
            return;
        }
        if (dialog.IsModal())
            dialog.EndModal(wxID_CANCEL);
        else
            dialog.SetReturnCode(wxID_CANCEL);
    });
}
