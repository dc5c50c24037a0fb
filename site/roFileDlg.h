// The issue chooser "Выбор номера": the tree of the issues on the computer
// and on the site, and the buttons to open, add and delete issues and to
// edit the profile. Opening a site issue downloads it first. The dialog
// ends with OK only once an issue was opened; the caller takes it over.
//
// roFileDlg holds the behaviour; a derived class supplies the issue type
// and must call create() at the end of its constructor.
#pragma once

#include "issue/IssueRecord.h"
#include "issue/tumNumber.h"
#include "site/SiteClient.h"

#include <wx/dialog.h>

#include <functional>
#include <memory>
#include <vector>

class roNumberTree;
class roOptions;
class SiteDialogs;

class roFileDlg : public wxDialog {
public:
    enum {
        ID_TREE = 1100,
        ID_CHOOSE = 1101,
        ID_PROFILE = 1103,
        ID_ADD = 1104,
        ID_DELETE = 1105,
    };

    roFileDlg(wxWindow* parent, roOptions& options);
    ~roFileDlg() override;

    // Builds the controls, selects the last issue, maximises the dialog when
    // it was left maximised, and centres it over its parent.
    void create();

    // Tree, buttons and layout.
    virtual void buildControls();
    // The opened issue was read from this record (and is about to be handed
    // over).
    virtual void onIssueOpened(const IssueRecord& record) = 0;
    // Deletes the solution file of an issue file that was deleted.
    virtual void deleteSolutionFile(const wxString& issuePath) = 0;
    // The issue file extension, without its dot.
    virtual wxString issueExtension() const = 0;
    virtual std::unique_ptr<roNumberBase> newIssue() const = 0;
    // Reads the issue with its pages. Quietly, failures are not told to the
    // user; `status` says why the read failed.
    virtual bool readIssue(roNumberBase& issue, IssueRecord& record, bool quiet, IssueReadStatus& status) = 0;

    // "Выбрать" and the activation of a tree item (Enter, a double click):
    // opens the selected issue (downloading a site issue first) and ends the
    // dialog with OK. On a group or a folder it does what selecting it does:
    // opens or closes it, and the empty site group fetches the site's list.
    void chooseIssue();
    // "Профиль".
    void editProfile();
    // "Добавить": asks for a file and adds it.
    void importIssueFile();
    // Imports an issue file into the data folder and selects it; false when
    // nothing was imported.
    bool addIssueFile(const wxString& path);
    // "Удалить": deletes the selected issue on the computer and its solution
    // after asking.
    void deleteSelectedIssue();
    // "Закрыть" and the close box: remembers the selected issue, ends the
    // dialog.
    void closeDialog();
    SiteClient::DownloadResult downloadIssues(const std::vector<IssueRecord>& issues, bool askFirst);

    // Called with an issue file's path before that file is deleted, so that
    // the caller can close the issue if it shows it.
    void setIssueDeleting(std::function<void(const wxString&)> hook) { issueDeleting_ = std::move(hook); }
    // The windows of the site requests (tests answer them); not owned.
    void setSiteDialogs(SiteDialogs* dialogs);

    roNumberTree* tree() const { return tree_; }
    roNumberBase* openedIssue() const { return opened_.get(); }
    std::unique_ptr<roNumberBase> takeOpenedIssue() { return std::move(opened_); }

protected:
    roOptions& options() const { return options_; }

private:
    // Stores the selected local issue as the last one, and whether the
    // dialog is maximised, in the options file.
    void rememberSelection();
    void endWith(int result);
    void onCloseWindow(wxCloseEvent& event);
    void onMaximize(wxMaximizeEvent& event);

    std::unique_ptr<roNumberBase> opened_;
    roOptions& options_;
    roNumberTree* tree_ = nullptr;
    std::function<void(const wxString&)> issueDeleting_;
};
