/*
 * Fits the general chooser to tumNumber issues: newIssue supplies an empty one, readIssue fills
 * it, and takeIssue moves the opened one out. runIssueChooser runs one modal round and takes the
 * issue while its stack dialog still exists.
 */
#include "site/tumFileDlg.h"

#include "issue/PageAids.h"
#include "issue/tumDo.h"
#include "issue/tumNumber.h"
#include "platform/ReadOnly.h"
#include "platform/UserPrompt.h"
#include "platform/WriteQueue.h"

#include <wx/filefn.h>

tumFileDlg::tumFileDlg(wxWindow* parent, roOptions& options) : roFileDlg(parent, options) { create(); }

void tumFileDlg::onIssueOpened(const IssueRecord&) {
    if (auto* issue = dynamic_cast<tumNumber*>(openedIssue())) issue->startingPage();
}

void tumFileDlg::deleteSolutionFile(const wxString& issuePath) {
    // The same names the histories and the aids are written to: a copy
    // downloaded again starts with neither moves nor time nor solved flags.
    for (const wxString& file : {solutionPathFor(issuePath), aidsPathFor(issuePath)}) {
        if (file.empty()) continue;
        tum::waitForWrites(file);  // a pending write would bring it back
        // Tested after the wait, because the pending write may be what creates the file.
        if (!wxFileExists(file)) continue;
        // Windows refuses to remove a read-only file.
        tum::clearReadOnly(file);
        // A failure is told and the loop goes on, so a stuck solution file doesn't keep the aids
        // file.
        if (!wxRemoveFile(file)) tum::prompt().tell(L"Не могу удалить файл " + file, L"Ошибка", tum::PromptIcon::Error);
    }
}

std::unique_ptr<roNumberBase> tumFileDlg::newIssue() const { return std::make_unique<tumNumber>(); }

bool tumFileDlg::readIssue(roNumberBase& issue, IssueRecord& record, bool quiet, IssueReadStatus& status) {
    auto* number = dynamic_cast<tumNumber*>(&issue);
    // Another class, or a failed read below, still leaves status set for the caller.
    if (!number) {
        status = IssueReadStatus::Damaged;
        return false;
    }
    const bool ok = number->read(record, true, quiet);
    status = number->status();
    return ok;
}

std::unique_ptr<tumNumber> tumFileDlg::takeIssue() {
    std::unique_ptr<roNumberBase> issue = takeOpenedIssue();
    if (auto* number = dynamic_cast<tumNumber*>(issue.get())) {
        // Released only once the cast succeeds; an issue of another class stays owned here and is
        // destroyed on return.
        issue.release();
        return std::unique_ptr<tumNumber>(number);
    }
    return nullptr;
}

std::unique_ptr<tumNumber> runIssueChooser(wxWindow* frame, roOptions& options, const IssueChooserHooks& hooks) {
    if (hooks.saveShownPage) hooks.saveShownPage();
    tumFileDlg dialog(frame, options);
    dialog.setIssueDeleting(hooks.issueDeleting);
    if (dialog.ShowModal() != wxID_OK) return nullptr;
    return dialog.takeIssue();
}
