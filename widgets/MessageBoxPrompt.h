// The user prompt of the running program: modal message boxes.
#pragma once

#include "platform/UserPrompt.h"

class wxWindow;

class MessageBoxPrompt : public tum::UserPrompt {
public:
    void tell(const wxString& text, const wxString& caption, tum::PromptIcon icon) override;
    bool ask(const wxString& text, const wxString& caption, bool defaultNo) override;

    // The window a box is shown over: the newest dialog on the screen (the
    // one the user works in; progress dialogs aside), else the main window.
    // Showing a box brings its owner to the front, so a box owned by the
    // main window would hide an open dialog such as the issue chooser
    // behind it.
    static wxWindow* ownerWindow();

    // Shows a box with this text, caption and style (wxOK, wxYES_NO,
    // wxNO_DEFAULT, an icon) over ownerWindow(), centred on it; the button
    // id it ended with. The box is drawn by the toolkit's own dialog class,
    // not the desktop's: it always carries its caption, is placed by the
    // program (centred even without a window manager) and runs a modal loop
    // that a logout can end like any other dialog's.
    static int showBox(const wxString& text, const wxString& caption, long style);
};
