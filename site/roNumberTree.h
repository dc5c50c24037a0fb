// The tree of the issue chooser: the issues on the computer and the issues
// the site offers, each group filed by section (and by site path or by
// year), with the date, the solved share and the account state of each
// issue.
#pragma once

#include "issue/IssueRecord.h"
#include "site/SiteProtocol.h"

#include <wx/treelist.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class roNumberBase;
class roOptions;
class SiteDialogs;
class wxDateTime;

class roNumberTree : public wxTreeListCtrl {
public:
    enum Image { FolderImage, GlobeImage, PicturesImage, PadlockImage, FlagImage, NewFolderImage };

    // Attached to every item. The key orders the items and picks their
    // picture: the issue number of an issue, -1 for groups and folders.
    // Issue numbers are not unique (every issue with n3 0 and n1 not 0 has
    // number 1), so an issue item also carries its record's file name, by
    // which the chooser finds the record.
    class roClientData : public wxClientData {
    public:
        explicit roClientData(int key, const wxString& name = wxString()) : key(key), name(name) {}
        int key;
        wxString name;
    };

    // The order of every sort: the computer group, then the site group;
    // below them larger keys first (folders after the issues of their
    // parent), equal keys by their labels in reverse.
    class roComparator : public wxTreeListItemComparator {
    public:
        int Compare(wxTreeListCtrl* tree, unsigned column, wxTreeListItem first,
                    wxTreeListItem second) override;
    };

    // `prototype` (owned) names the issue extension and reads the headers.
    roNumberTree(wxWindow* parent, wxWindowID id, const wxSize& size, roOptions& options,
                 std::unique_ptr<roNumberBase> prototype);
    ~roNumberTree() override;

    // The windows the site requests open (progress, profile, news); not
    // owned. Without them the tree opens real dialogs over its window.
    void setSiteDialogs(SiteDialogs* dialogs) { siteDialogs_ = dialogs; }
    SiteDialogs& siteDialogs();

    // Lists the data folder's issues anew and rebuilds the computer group.
    void scanLocalIssues();
    // Fetches the site's list (with the account's issues and the news) and
    // rebuilds the site group; false when the list could not be had.
    bool fetchCatalogue();
    bool showNews();

    // Files one issue below a group (creating its folders).
    void addIssueItem(wxTreeListItem group, const IssueRecord& record);

    // The record of the selected issue item: the local record of its file
    // when there is one, else the site's; null for no issue item.
    const IssueRecord* selectedIssue() const;
    // Whether the selection lies below the group.
    bool selectionIsBelow(wxTreeListItem group) const;
    // Selects the first item below the group (depth first) whose key is
    // the number / whose file name is this one; false when there is none.
    bool selectIssueNumber(wxTreeListItem group, long number);
    bool selectIssueFile(wxTreeListItem group, const wxString& fileName);
    // Selects the issue opened last (isLastIssue in issue/IssueRecord.h)
    // below the group; false when it is not there.
    bool selectLastIssue(wxTreeListItem group);
    // Deletes the selected item and every folder it leaves empty (never a
    // group), and forgets its local record.
    void deleteSelectedItem();

    // Puts the view's cursor on the selected item, or on the computer group
    // when nothing is selected. The view otherwise puts it on its first row
    // when it gets the focus, which selects that row as if the user had.
    void keepCursorOnSelection();

    // What selecting an item does: the empty site group fetches the site's
    // list; any other item opens or closes.
    void itemSelected(wxTreeListItem item);
    // Enter or a double click on an item that is not an issue: the same as
    // selecting it (so the empty site group fetches again after a failed
    // fetch), unless the click that selected it a moment ago already did.
    void itemActivated(wxTreeListItem item);
    // Selects the newest issue on the computer (by date, then number);
    // false when there is none.
    bool selectNewestLocalIssue();

    wxTreeListItem computerGroup() const { return computer_; }
    wxTreeListItem siteGroup() const { return site_; }
    const std::vector<IssueRecord>& localIssues() const { return local_; }
    const std::vector<IssueRecord>& siteIssues() const { return siteList_; }

    // The width that shows all three columns without scrolling.
    int columnsWidth() const;

    int keyOf(wxTreeListItem item) const;
    wxString fileNameOf(wxTreeListItem item) const;
    bool isGroup(wxTreeListItem item) const;

    // "DD.MM.YY" (two-digit year of this century) as a date; false for any
    // other text.
    static bool parseIssueDate(const wxString& text, wxDateTime& date);
    // The picture of an issue by its account state.
    static int imageForState(int state);

private:
    class BulkInsert;

    void onSelectionChanged(wxTreeListEvent& event);
    // Builds a group's content anew: deletes the group and inserts it again
    // (first or last among the groups).
    void rebuildComputerGroup();
    void rebuildSiteGroup();
    wxTreeListItem folderBelow(wxTreeListItem parent, const wxString& label);
    bool selectBelow(wxTreeListItem group, const std::function<bool(wxTreeListItem)>& matches);
    wxString extNoDot() const;

    wxTreeListItem computer_, site_;
    std::vector<IssueRecord> local_;
    std::vector<IssueRecord> siteList_;
    int currentYear_;
    roOptions& options_;
    std::unique_ptr<roNumberBase> prototype_;
    roComparator comparator_;
    AccountStates states_;
    std::vector<int> columnWidths_;

    SiteDialogs* siteDialogs_ = nullptr;
    std::unique_ptr<SiteDialogs> ownDialogs_;
    // Folders already found, by parent and label: filing thousands of
    // issues would otherwise walk a parent's children for each one.
    std::map<std::pair<void*, wxString>, wxTreeListItem> folders_;
    // Set while a group is rebuilt: the selection changes this causes are
    // not the user's.
    bool rebuilding_ = false;
    bool fetchPending_ = false;
    // A fetch ran since the user last selected another item.
    bool siteFetched_ = false;
    // Set while the site is asked: selection changes are not the user's.
    bool fetching_ = false;
    // The item the user selected last, and when (a double click selects
    // before it activates).
    wxTreeListItem lastSelected_;
    wxLongLong lastSelectedAt_ = 0;
};
