// The application object: start-up and end of the program.
#pragma once

#include <wx/app.h>

#include <memory>

class wxLocale;
class wxSingleInstanceChecker;
class tumFrm;
class MessageBoxPrompt;
class IssueHandOver;
class DialogsOnTop;

class tumApp : public wxApp {
public:
    tumApp();
    ~tumApp() override;
    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;

private:
    // The issue file named on the command line, as an absolute path; empty
    // when there is none.
    wxString commandLineFile() const;
    // A second copy sends its file to the running copy (or, without one,
    // asks it to come to the front); true once received.
    bool handOverToRunningCopy() const;
    // The running copy takes files from second copies.
    void listenForHandOver();

    std::unique_ptr<wxLocale> locale_;
    std::unique_ptr<wxSingleInstanceChecker> checker_;
    std::unique_ptr<MessageBoxPrompt> prompt_;
    std::unique_ptr<IssueHandOver> handOver_;
    std::unique_ptr<DialogsOnTop> dialogsOnTop_;
    tumFrm* frame_ = nullptr;
    int commandResult_ = -1;  // the exit code of a command-line export
};

wxDECLARE_APP(tumApp);
