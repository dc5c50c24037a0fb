// The user prompt of the running program: modal message boxes.
#pragma once

#include "platform/UserPrompt.h"

class MessageBoxPrompt : public tum::UserPrompt {
public:
    void tell(const wxString& text, const wxString& caption, tum::PromptIcon icon) override;
    bool ask(const wxString& text, const wxString& caption, bool defaultNo) override;
};
