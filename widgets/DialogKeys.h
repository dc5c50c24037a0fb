// Escape for dialogs without a Cancel button: the toolkit closes a dialog on
// Escape only by pressing its Cancel button, so these close themselves.
#pragma once

class wxDialog;

// Escape (without modifiers) ends the dialog with wxID_CANCEL.
void closeOnEscape(wxDialog& dialog);
