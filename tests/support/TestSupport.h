// Shared helpers for the tests: a recording user prompt and a temporary home.
#pragma once

#include "platform/UserPrompt.h"

#include <wx/string.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace tumtest {

// Records every message and answers questions from a queue (No when empty).
class RecordingPrompt : public tum::UserPrompt {
public:
    struct Message {
        wxString text, caption;
        bool defaultNo = false;  // questions only
    };
    RecordingPrompt() { tum::setPrompt(this); }
    ~RecordingPrompt() override { tum::setPrompt(nullptr); }

    void tell(const wxString& text, const wxString& caption, tum::PromptIcon) override {
        told.push_back({text, caption});
    }
    bool ask(const wxString& text, const wxString& caption, bool defaultNo) override {
        asked.push_back({text, caption, defaultNo});
        if (answers.empty()) return false;
        bool a = answers.front();
        answers.pop_front();
        return a;
    }

    std::vector<Message> told, asked;
    std::deque<bool> answers;
};

// A fresh folder used as HOME and for the XDG folders while it lives.
class TempHome {
public:
    TempHome();
    ~TempHome();
    const wxString& path() const { return path_; }
    wxString dataDir() const { return path_ + "/data/tumar"; }
    wxString configDir() const { return path_ + "/config/tumar"; }

private:
    wxString path_;
    std::vector<std::pair<std::string, std::string>> saved_;
};

std::string readAll(const wxString& path);
void writeAll(const wxString& path, const std::string& bytes);
// Removes a folder tree (ignores errors).
void removeTree(const wxString& path);

// Runs the event loop until `reached` holds, for at most `seconds`; says
// whether it held. Tests wait for the state they need this way (a window
// shown, the focus given, a timer fired), never for a fixed time, so that a
// busy machine only makes them slower.
bool runEventsUntil(const std::function<bool()>& reached, int seconds = 30);

}  // namespace tumtest
