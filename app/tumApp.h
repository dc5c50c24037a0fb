// The application object: start-up and end of the program.
#pragma once

#include <wx/app.h>

#include <memory>

class wxLocale;
class wxSingleInstanceChecker;
class tumFrm;
class MessageBoxPrompt;

class tumApp : public wxApp {
public:
    tumApp();
    ~tumApp() override;
    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;

private:
    std::unique_ptr<wxLocale> locale_;
    std::unique_ptr<wxSingleInstanceChecker> checker_;
    std::unique_ptr<MessageBoxPrompt> prompt_;
    tumFrm* frame_ = nullptr;
    int commandResult_ = -1;  // the exit code of a command-line export
};

wxDECLARE_APP(tumApp);
