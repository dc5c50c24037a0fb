/*
 * Holds the current prompt, at first one that writes to standard error and answers without reading
 * any input, so a question never blocks.
 */
#include "UserPrompt.h"

#include <cstdio>

namespace tum {
namespace {

class StderrPrompt : public UserPrompt {
public:
    void tell(const wxString& text, const wxString& caption, PromptIcon) override {
        std::fprintf(stderr, "%s: %s\n", caption.utf8_str().data(), text.utf8_str().data());
    }
    bool ask(const wxString& text, const wxString& caption, bool) override {
        std::fprintf(stderr, "%s: %s [No]\n", caption.utf8_str().data(), text.utf8_str().data());
        return false;
    }
};

StderrPrompt g_default;
UserPrompt* g_prompt = &g_default;

}  // namespace

UserPrompt& prompt() { return *g_prompt; }
// Only the pointer is kept: the object must outlive its installation.
void setPrompt(UserPrompt* p) { g_prompt = p ? p : &g_default; }

}  // namespace tum
