#include "site/roNumberTree.h"

#include "options/roOptions.h"
#include "issue/SolvedShareList.h"
#include "issue/tumNumber.h"
#include "site/LocalIssueScan.h"
#include "site/SiteClient.h"
#include "site/WindowSiteDialogs.h"

#include <wx/dataview.h>
#include <wx/datetime.h>
#include <wx/imaglist.h>
#include <wx/settings.h>
#include <wx/time.h>

#include <algorithm>
#include <climits>

#include "icons/tree_flag.png.h"
#include "icons/tree_folder.png.h"
#include "icons/tree_folder_new.png.h"
#include "icons/tree_globe.png.h"
#include "icons/tree_padlock.png.h"
#include "icons/tree_pictures.png.h"

namespace {

const wchar_t* const kComputerGroup = L"Номера на компьютере";
const wchar_t* const kSiteGroup = L"Номера на сайте";
const int kImageWidth = 16, kImageHeight = 24;

// A folder whose newest issue is younger than this gets the new-folder picture.
const int kNewIssueDays = 8;

// A decimal number of 1 to `maxDigits` digits.
bool readNumber(const wxString& text, size_t maxDigits, int& value) {
    // The length limit also keeps the sum from overflowing: two digits give at most 99. "07" reads
    // as 7. On failure `value` may hold the digits read so far.
    if (text.empty() || text.length() > maxDigits) return false;
    value = 0;
    for (wxUniChar c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + int(c.GetValue() - '0');
    }
    return true;
}

}  // namespace

// While a group is filled: frozen, and unsorted, because the toolkit sorts a
// sorted parent's children again after every insertion; sorted once at the
// end.
class roNumberTree::BulkInsert {
public:
    explicit BulkInsert(roNumberTree& tree) : tree_(tree) {
        // onSelectionChanged ignores events while this is set; deleting and adding items can move
        // the selection without the user.
        tree_.rebuilding_ = true;
        tree_.Freeze();
        if (wxDataViewCtrl* view = tree_.GetDataView())
            if (wxDataViewColumn* column = view->GetSortingColumn()) column->UnsetAsSortKey();
    }
    // Sorting comes before the thaw, so the unsorted rows are not drawn, and the flag falls last,
    // so that selection changes from sorting are still ignored. The flag is cleared outright, not
    // restored: these objects must not be nested.
    ~BulkInsert() {
        tree_.SetSortColumn(0, true);
        // Setting the sort column again orders only what comes next.
        if (wxDataViewCtrl* view = tree_.GetDataView())
            if (wxDataViewModel* model = view->GetModel()) model->Resort();
        tree_.Thaw();
        tree_.rebuilding_ = false;
    }

private:
    roNumberTree& tree_;
};

int roNumberTree::roComparator::Compare(wxTreeListCtrl* treeCtrl, unsigned, wxTreeListItem first,
                                        wxTreeListItem second) {
    auto* tree = dynamic_cast<roNumberTree*>(treeCtrl);
    if (!tree || first == second) return 0;
    const wxTreeListItem root = tree->GetRootItem();
    // The two groups have a fixed order, the computer above the site, whatever their texts are.
    if (tree->GetItemParent(first) == root && tree->GetItemParent(second) == root) {
        if (first == tree->computer_) return -1;
        if (second == tree->computer_) return 1;
        return 0;
    }
    // The larger number comes first: 412 stands above 411. Folders share the key -1, so they fall
    // below issues and are ordered among themselves by text, backwards: "2023" stands above
    // "2022".
    const int a = tree->keyOf(first), b = tree->keyOf(second);
    if (a != b) return a > b ? -1 : 1;
    const int byText = tree->GetItemText(first).compare(tree->GetItemText(second));
    return byText < 0 ? 1 : byText > 0 ? -1 : 0;
}

roNumberTree::roNumberTree(wxWindow* parent, wxWindowID id, const wxSize& size, roOptions& options,
                           std::unique_ptr<roNumberBase> prototype)
    : wxTreeListCtrl(parent, id, wxDefaultPosition, size, wxTL_SINGLE),
      currentYear_(wxDateTime::GetCurrentYear()),
      options_(options),
      prototype_(std::move(prototype)) {
    const int u = std::max(GetTextExtent(L" все-все номера ").GetWidth(), GetTextExtent(" 888.888.888 ").GetWidth());
    const int flags = wxCOL_RESIZABLE | wxCOL_SORTABLE;
    // The state column holds the longest solved share text in full.
    const int state = GetTextExtent(L" " + solvedShareText(100, 88, 99) + L" ").GetWidth();
    for (int width : {5 * u, u, std::max(3 * u / 2, state)}) columnWidths_.push_back(width);
    AppendColumn(L"Название", columnWidths_[0], wxALIGN_LEFT, flags);
    AppendColumn(L"Дата", columnWidths_[1], wxALIGN_LEFT, flags);
    AppendColumn(L"Состояние", columnWidths_[2], wxALIGN_LEFT, flags);

    auto* images = new wxImageList(kImageWidth, kImageHeight, true, 6);
    for (const wxBitmap& picture :
         {wxBITMAP_PNG_FROM_DATA(tree_folder), wxBITMAP_PNG_FROM_DATA(tree_globe), wxBITMAP_PNG_FROM_DATA(tree_pictures),
          wxBITMAP_PNG_FROM_DATA(tree_padlock), wxBITMAP_PNG_FROM_DATA(tree_flag), wxBITMAP_PNG_FROM_DATA(tree_folder_new)})
        images->Add(picture);
    AssignImageList(images);
    SetItemComparator(&comparator_);
    SetSortColumn(1, true);

    computer_ = AppendItem(GetRootItem(), kComputerGroup, PicturesImage, NO_IMAGE, new roClientData(-1));
    site_ = AppendItem(GetRootItem(), kSiteGroup, GlobeImage, NO_IMAGE, new roClientData(-1));
    scanLocalIssues();
    Expand(computer_);

    Bind(wxEVT_TREELIST_SELECTION_CHANGED, &roNumberTree::onSelectionChanged, this);
}

roNumberTree::~roNumberTree() {
    // The control sorts while it tears down: the comparator must not look at
    // items any more.
    SetItemComparator(nullptr);
}

SiteDialogs& roNumberTree::siteDialogs() {
    // Windows set from outside take precedence; the tree's own are made on first use and kept.
    if (siteDialogs_) return *siteDialogs_;
    if (!ownDialogs_) ownDialogs_ = std::make_unique<WindowSiteDialogs>(wxGetTopLevelParent(this));
    return *ownDialogs_;
}

wxString roNumberTree::extNoDot() const {
    wxString ext = prototype_ ? prototype_->fileExtension() : wxString(".tumi");
    if (ext.StartsWith(".")) ext.Remove(0, 1);
    return ext;
}

// ---- groups ----------------------------------------------------------------------

void roNumberTree::scanLocalIssues() {
    local_ = localIssues::scan(extNoDot(), states_);
    adoptOlderSolvedShares(local_);
    rebuildComputerGroup();
}

void roNumberTree::rebuildComputerGroup() {
    // Read before the group is deleted; the new item starts collapsed.
    const bool wasExpanded = computer_.IsOk() && IsExpanded(computer_);
    {
        BulkInsert bulk(*this);
        if (computer_.IsOk()) DeleteItem(computer_);
        // The cache is keyed by item, so entries of deleted folders must not survive. Those of the
        // other group go too, and folderBelow finds these folders again by searching.
        folders_.clear();
        computer_ = PrependItem(GetRootItem(), kComputerGroup, PicturesImage, NO_IMAGE, new roClientData(-1));
        for (const IssueRecord& record : local_) addIssueItem(computer_, record);
    }
    // The rebuilt group keeps its state, and the issue that was selected
    // stays in sight.
    if (wasExpanded) Expand(computer_);
    const wxTreeListItem selected = GetSelection();
    if (selected.IsOk()) EnsureVisible(selected);
    keepCursorOnSelection();
}

void roNumberTree::keepCursorOnSelection() {
    wxTreeListItem item = GetSelection();
    // With nothing selected the cursor goes to the computer group.
    if (!item.IsOk()) item = computer_;
    // The old value is put back because callers may have the flag set already; clearing it would
    // let selection events through in the middle of their work.
    const bool wasRebuilding = rebuilding_;
    rebuilding_ = true;
    GetDataView()->SetCurrentItem(wxDataViewItem(item.GetID()));
    rebuilding_ = wasRebuilding;
}

void roNumberTree::rebuildSiteGroup() {
    // An empty group that stays empty (a fetch that failed) is left as it
    // is: deleting the selected row would move the selection away from it.
    if (site_.IsOk() && siteList_.empty() && !GetFirstChild(site_).IsOk()) return;
    // Must be asked before the deletion, which takes the selection away with the item.
    const bool wasSelected = site_.IsOk() && GetSelection() == site_;
    {
        BulkInsert bulk(*this);
        if (site_.IsOk()) DeleteItem(site_);
        folders_.clear();
        site_ = AppendItem(GetRootItem(), kSiteGroup, GlobeImage, NO_IMAGE, new roClientData(-1));
        for (const IssueRecord& record : siteList_) addIssueItem(site_, record);
    }
    // Selected once the group is sorted: sorting moves the view's cursor to
    // the first row, which would take the selection to the computer group.
    rebuilding_ = true;
    Expand(site_);
    if (wasSelected) Select(site_);
    rebuilding_ = false;
    keepCursorOnSelection();
}

bool roNumberTree::fetchCatalogue() {
    // Set before the outcome is known, so a failed fetch counts too and is not repeated when the
    // focus comes back to the group.
    siteFetched_ = true;
    // The fetch's windows take the focus and give it back, and the view
    // then moves its cursor (and the selection) to the first row: those
    // changes are not the user's, and the site group stays selected.
    const bool siteWasSelected = GetSelection() == site_;
    fetching_ = true;
    SiteClient client(options_, siteDialogs());
    bool rebuilt = false;
    SiteClient::CatalogueHooks hooks;
    hooks.rescanLocalIssues = [this] { scanLocalIssues(); };
    // The hook writes to a local variable, so it must not be called once this function has
    // returned.
    hooks.siteIssuesReady = [this, &rebuilt] {
        rebuildSiteGroup();
        rebuilt = true;
    };
    const bool ok = client.fetchCatalogue(siteList_, states_, hooks);
    // A refresh that ended early still leaves the group showing the list it
    // holds, so that no item names a record that is gone.
    if (!rebuilt) rebuildSiteGroup();
    fetching_ = false;
    // (An issue the fetch downloaded and selected stays selected.)
    if (siteWasSelected && GetSelection() != site_ && !selectedIssue()) {
        rebuilding_ = true;
        Select(site_);
        rebuilding_ = false;
        keepCursorOnSelection();
    }
    // The refresh's dialogs (profile, questions, progress) took the keyboard
    // focus; the user goes on in the tree.
    if (IsShownOnScreen()) GetDataView()->SetFocus();
    return ok;
}

bool roNumberTree::showNews() { return SiteClient(options_, siteDialogs()).showNews(); }

// ---- items -----------------------------------------------------------------------

wxTreeListItem roNumberTree::folderBelow(wxTreeListItem parent, const wxString& label) {
    // The parent is part of the key: folders of the same name under different parents, such as the
    // same year in two sections, stay apart.
    const std::pair<void*, wxString> key(parent.GetID(), label);
    auto known = folders_.find(key);
    if (known != folders_.end()) return known->second;
    wxTreeListItem folder;
    // The cache may have been emptied while folders still stand, so the tree is searched before a
    // folder is added. The key test keeps an issue whose title equals the label from being taken
    // for a folder.
    for (wxTreeListItem child = GetFirstChild(parent); child.IsOk(); child = GetNextSibling(child))
        if (keyOf(child) == -1 && GetItemText(child) == label) {
            folder = child;
            break;
        }
    if (!folder.IsOk()) folder = AppendItem(parent, label, FolderImage, NO_IMAGE, new roClientData(-1));
    folders_.emplace(key, folder);
    return folder;
}

void roNumberTree::addIssueItem(wxTreeListItem group, const IssueRecord& record) {
    wxTreeListItem folder = folderBelow(group, record.section);
    if (group == site_) {
        const wxArrayString pieces = wxSplit(record.path, '/', '\0');
        for (size_t i = 1; i < pieces.size(); ++i)
            if (!pieces[i].empty()) folder = folderBelow(folder, pieces[i]);
    } else if (group == computer_ && options_.YearFolding) {
        const int year = record.year();
        if (year < currentYear_) folder = folderBelow(folder, wxString::Format("%d", year));
    }

    wxDateTime issueDate;
    if (parseIssueDate(record.date, issueDate)) {
        wxDateTime shownDate;
        if (!parseIssueDate(GetItemText(folder, 1), shownDate) || shownDate < issueDate)
            SetItemText(folder, 1, record.date);
        if (issueDate > wxDateTime::Now() - wxTimeSpan::Days(kNewIssueDays)) SetItemImage(folder, NewFolderImage);
    }

    const unsigned long number = record.issueNumber();
    const int key = number > static_cast<unsigned long>(INT_MAX) ? INT_MAX : int(number);
    const wxTreeListItem item = AppendItem(folder, record.title(), imageForState(states_.state(long(key))),
                                           NO_IMAGE, new roClientData(key, record.fileName()));
    SetItemText(item, 1, record.date);
    if (group == computer_) {
        const std::map<SolvedShareKey, wxString>& shares = solvedShareList();
        auto share = shares.find(SolvedShareKey::of(record));
        if (share != shares.end()) SetItemText(item, 2, share->second);
        if (isLastIssue(record, options_.LastIssue, options_.LastNumber, local_)) Select(item);
    }
}

int roNumberTree::imageForState(int state) {
    switch (state) {
    case AccountStates::HeldBefore:
        return FlagImage;
    case AccountStates::Available:
        return PicturesImage;
    // Absent and values outside the two states above get the globe.
    default:
        return GlobeImage;
    }
}

// Reads day.month.year with a two-digit year taken as 20yy: "5.3.24" is 5 March 2024, while
// "5.3.2024" and "31.04.24" are refused. A refused text leaves `date` as it was.
bool roNumberTree::parseIssueDate(const wxString& text, wxDateTime& date) {
    const wxArrayString parts = wxSplit(text, '.', '\0');
    int day = 0, month = 0, year = 0;
    if (parts.size() != 3 || parts[2].length() != 2 || !readNumber(parts[0], 2, day) ||
        !readNumber(parts[1], 2, month) || !readNumber(parts[2], 2, year))
        return false;
    year += 2000;
    if (month < 1 || month > 12) return false;
    const auto m = wxDateTime::Month(month - 1);
    // Checked here because wxDateTime::Set asserts on a day the month does not have.
    if (day < 1 || day > wxDateTime::GetNumberOfDays(m, year)) return false;
    date.Set(wxDateTime::wxDateTime_t(day), m, year);
    return date.IsValid();
}

int roNumberTree::columnsWidth() const {
    // The toolkit knows the widths only once the control is shown.
    int width = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) + 4;
    // These are the widths chosen in the constructor; a column the user has dragged does not
    // count.
    for (int w : columnWidths_) width += w;
    return width;
}

// -1 stands for everything that is no issue: groups, folders, an invalid item and an item without
// data.
int roNumberTree::keyOf(wxTreeListItem item) const {
    if (!item.IsOk()) return -1;
    auto* data = dynamic_cast<roClientData*>(GetItemData(item));
    return data ? data->key : -1;
}

wxString roNumberTree::fileNameOf(wxTreeListItem item) const {
    if (!item.IsOk()) return wxString();
    auto* data = dynamic_cast<roClientData*>(GetItemData(item));
    return data ? data->name : wxString();
}

bool roNumberTree::isGroup(wxTreeListItem item) const { return item == computer_ || item == site_; }

// ---- selection -------------------------------------------------------------------

const IssueRecord* roNumberTree::selectedIssue() const {
    const wxTreeListItem item = GetSelection();
    // Besides groups and folders, this leaves out an issue whose number is 0.
    if (keyOf(item) < 1) return nullptr;
    const wxString name = fileNameOf(item);
    auto byName = [&name](const std::vector<IssueRecord>& list) -> const IssueRecord* {
        for (const IssueRecord& r : list)
            if (r.fileName() == name) return &r;
        return nullptr;
    };
    // The computer's record wins: a site item whose file is also on the computer yields the local
    // one. A caller that needs to know which group is selected asks selectionIsBelow. The pointer
    // leads into one of the two lists and holds until that list changes.
    if (const IssueRecord* local = byName(local_)) return local;
    return byName(siteList_);
}

bool roNumberTree::selectionIsBelow(wxTreeListItem group) const {
    // The walk starts at the selection itself, so a selected group counts as below itself.
    for (wxTreeListItem item = GetSelection(); item.IsOk(); item = GetItemParent(item))
        if (item == group) return true;
    return false;
}

bool roNumberTree::selectBelow(wxTreeListItem group, const std::function<bool(wxTreeListItem)>& matches) {
    for (wxTreeListItem child = GetFirstChild(group); child.IsOk(); child = GetNextSibling(child)) {
        // An item is tested before those below it, and the first match ends the search. Without a
        // match the selection stays as it was.
        if (matches(child)) {
            Select(child);
            EnsureVisible(child);
            keepCursorOnSelection();
            return true;
        }
        if (selectBelow(child, matches)) return true;
    }
    return false;
}

bool roNumberTree::selectIssueNumber(wxTreeListItem group, long number) {
    // Several files can share a number, and then the first one found is taken; selectIssueFile
    // picks a certain file. The number must be positive, since folders carry -1.
    return selectBelow(group, [this, number](wxTreeListItem item) { return keyOf(item) == number; });
}

bool roNumberTree::selectLastIssue(wxTreeListItem group) {
    const std::vector<IssueRecord>& present = group == computer_ ? local_ : siteList_;
    return selectBelow(group, [this, &present](wxTreeListItem item) {
        return keyOf(item) >= 1 && isLastIssue(IssueRecord::fromFileName(fileNameOf(item)), options_.LastIssue,
                                               options_.LastNumber, present);
    });
}

bool roNumberTree::selectIssueFile(wxTreeListItem group, const wxString& fileName) {
    return selectBelow(group, [this, &fileName](wxTreeListItem item) {
        return keyOf(item) >= 1 && fileNameOf(item) == fileName;
    });
}

void roNumberTree::deleteSelectedItem() {
    const wxTreeListItem item = GetSelection();
    const wxTreeListItem root = GetRootItem();
    if (!item.IsOk() || item == root || isGroup(item)) return;
    // Name and parent are read first: the item is invalid once deleted.
    const wxString name = fileNameOf(item);
    wxTreeListItem parent = GetItemParent(item);
    rebuilding_ = true;
    DeleteItem(item);
    // Folders left empty go too, from the inside out and stopping at the group: deleting the last
    // issue of "2023" removes that folder, then the section's folder if nothing else is in it.
    while (parent.IsOk() && parent != root && !isGroup(parent) && !GetFirstChild(parent).IsOk()) {
        const wxTreeListItem up = GetItemParent(parent);
        DeleteItem(parent);
        parent = up;
    }
    rebuilding_ = false;
    // The cache may still name folders deleted above.
    folders_.clear();
    if (!name.empty()) {
        // The record leaves the list with its item, so the list and the tree agree until the next
        // scan.
        auto gone = std::find_if(local_.begin(), local_.end(),
                                 [&name](const IssueRecord& r) { return r.fileName() == name; });
        if (gone != local_.end()) local_.erase(gone);
    }
}

void roNumberTree::onSelectionChanged(wxTreeListEvent& event) {
    event.Skip();
    if (rebuilding_ || fetching_) return;
    const wxTreeListItem item = event.GetItem();
    // Noted for itemActivated, which uses item and time to recognise the second half of a double
    // click.
    lastSelected_ = item;
    lastSelectedAt_ = wxGetLocalTimeMillis();
    if (item == site_ && !GetFirstChild(site_).IsOk()) {
        // The fetch opens dialogs of its own: it runs once this event is
        // done, if the empty site group is still the selection then.
        // A selection of the group that was fetched for already (focus
        // coming back after the fetch's own windows) fetches nothing: a
        // fetch that failed or brought no issues would otherwise repeat
        // for ever. Enter or a double click fetches again.
        if (fetchPending_ || siteFetched_) return;
        // One queued call is enough, however many selection events arrive before it runs.
        fetchPending_ = true;
        CallAfter([this] {
            fetchPending_ = false;
            if (GetSelection() == site_ && !siteFetched_) itemSelected(site_);
        });
        return;
    }
    // Moving to another item allows a new fetch: coming back to a site group that is still empty
    // asks the site again.
    if (item != site_) siteFetched_ = false;
    itemSelected(item);
}

void roNumberTree::itemSelected(wxTreeListItem item) {
    if (!item.IsOk()) return;
    // siteFetched_ is not looked at here, which is what lets an activation repeat a fetch that
    // brought nothing.
    if (item == site_ && !GetFirstChild(site_).IsOk()) {
        fetchCatalogue();
        return;
    }
    if (IsExpanded(item))
        Collapse(item);
    else
        Expand(item);
}

void roNumberTree::itemActivated(wxTreeListItem item) {
    if (!item.IsOk()) return;
    const int doubleClickMs = std::max(wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC), 500);
    // The first click of a double click has already opened or closed the item through its
    // selection, and acting again would undo that. With a limit of 500 ms, an activation 200 ms
    // after the selection is ignored and one after 900 ms acts. The lower bound also covers a
    // system that reports no double-click time.
    if (item == lastSelected_ && wxGetLocalTimeMillis() - lastSelectedAt_ < doubleClickMs) return;
    itemSelected(item);
}

bool roNumberTree::selectNewestLocalIssue() {
    const IssueRecord* newest = nullptr;
    wxDateTime newestDate;
    for (const IssueRecord& record : local_) {
        wxDateTime date;
        // Dates that can be read start at 2000, so an issue without one is picked only when no
        // issue has one.
        if (!parseIssueDate(record.date, date)) date = wxDateTime(1, wxDateTime::Jan, 1900);
        // On equal dates the larger issue number wins.
        if (!newest || date > newestDate ||
            (date == newestDate && record.issueNumber() > newest->issueNumber())) {
            newest = &record;
            newestDate = date;
        }
    }
    // False when there are no issues on the computer; the selection is then left alone.
    return newest && selectIssueFile(computer_, newest->fileName());
}
