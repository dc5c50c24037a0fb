// Messages and questions for the user go through one small interface, so
// that code below the GUI can report failures and tests can answer questions
// instead of blocking on a modal dialog. The GUI installs a message-box
// implementation at start-up.
#pragma once

#include <wx/string.h>

namespace tum {

enum class PromptIcon { None, Error, Info, Warning };

class UserPrompt {
public:
    virtual ~UserPrompt() = default;
    // A message with an OK button.
    virtual void tell(const wxString& text, const wxString& caption,
                      PromptIcon icon = PromptIcon::None) = 0;
    // A Yes/No question; true for Yes. `defaultNo` makes No the default.
    virtual bool ask(const wxString& text, const wxString& caption, bool defaultNo = true) = 0;
};

// The installed prompt (by default one that writes to standard error and
// answers No).
UserPrompt& prompt();
// Installs a prompt (not owned); nullptr restores the default.
void setPrompt(UserPrompt* p);

}  // namespace tum
