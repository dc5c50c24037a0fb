// The application object: start-up and end of the program.
#pragma once

#include "platform/SingleInstance.h"

#include <wx/app.h>

#include <memory>

class wxLocale;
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
    // A second copy whose file the running copy cannot take (something that
    // is no socket stands at its name, so it does not listen): the file is
    // imported into the data folder here, through the same import, and the
    // user is told where it is, or, when even that fails, how to open it.
    // True when the issue is in the data folder.
    bool importWithoutRunningCopy() const;
    // The running copy takes files from second copies.
    void listenForHandOver();

    std::unique_ptr<wxLocale> locale_;
    tum::InstanceChecker checker_;
    std::unique_ptr<MessageBoxPrompt> prompt_;
    std::unique_ptr<IssueHandOver> handOver_;
    std::unique_ptr<DialogsOnTop> dialogsOnTop_;
    tumFrm* frame_ = nullptr;
    int commandResult_ = -1;  // the exit code of a command-line export
};

wxDECLARE_APP(tumApp);
