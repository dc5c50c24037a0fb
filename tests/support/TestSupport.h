// Shared helpers for the tests: a recording user prompt and a temporary home.
#pragma once

#include "platform/UserPrompt.h"

#include <wx/string.h>

#include <deque>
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

}  // namespace tumtest
