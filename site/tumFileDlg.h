// The issue chooser of this program: issues are tumNumber objects in
// ".tumi" files with their solutions in ".tums" files beside them.
#pragma once

#include "site/roFileDlg.h"

#include <functional>
#include <memory>

class tumNumber;

class tumFileDlg : public roFileDlg {
public:
    tumFileDlg(wxWindow* parent, roOptions& options);

    // Sets the opened issue's current page to the page saved last.
    void onIssueOpened(const IssueRecord& record) override;
    // Deletes the solution file and the aids file that belong to the issue
    // file, if any.
    void deleteSolutionFile(const wxString& issuePath) override;
    wxString issueExtension() const override { return "tumi"; }
    std::unique_ptr<roNumberBase> newIssue() const override;
    bool readIssue(roNumberBase& issue, IssueRecord& record, bool quiet, IssueReadStatus& status) override;

    // The opened issue, handed over (null when none was opened).
    std::unique_ptr<tumNumber> takeIssue();
};

// What the main window does around the chooser.
struct IssueChooserHooks {
    // Before the chooser opens: save the shown page's work (and bring the
    // shown issue's solved share up to date), so that the tree and the
    // solution files include the latest moves.
    std::function<void()> saveShownPage;
    // Before an issue file is deleted, with its path: when that issue is
    // shown, close it without saving.
    std::function<void(const wxString& issuePath)> issueDeleting;
};

// Shows the chooser modally over the main window; the issue the user
// opened, or null when the chooser was closed without one.
std::unique_ptr<tumNumber> runIssueChooser(wxWindow* frame, roOptions& options,
                                           const IssueChooserHooks& hooks = {});
