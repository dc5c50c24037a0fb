#include "site/roFileDlg.h"

#include "issue/SolvedShareList.h"
#include "options/roOptions.h"
#include "platform/UserPrompt.h"
#include "site/SiteDialogs.h"
#include "site/roNumberTree.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/sizer.h>

#include <algorithm>

namespace {

const int kTreeWidth = 300;
const int kMinTreeHeight = 200;

}  // namespace

roFileDlg::roFileDlg(wxWindow* parent, roOptions& options)
    : wxDialog(parent, wxID_ANY, L"Выбор номера", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER),
      options_(options) {}

roFileDlg::~roFileDlg() = default;

void roFileDlg::create() {
    buildControls();
    // The last issue opened, or on a first start the newest issue there is.
    if (!tree_->selectLastIssue(tree_->computerGroup()) && !tree_->selectLastIssue(tree_->siteGroup()))
        tree_->selectNewestLocalIssue();
    tree_->keepCursorOnSelection();
    if (options_.MaximizeFileDialog) Maximize();
    CentreOnParent();
}

void roFileDlg::buildControls() {
    wxWindow* frame = GetParent();
    const int treeHeight = std::max(kMinTreeHeight, frame ? frame->GetClientSize().GetHeight() / 2 : 0);
    tree_ = new roNumberTree(this, ID_TREE, wxSize(kTreeWidth, treeHeight), options_, newIssue());
    // Wide enough for the date and the solved share to be seen at once.
    tree_->SetInitialSize(wxSize(std::max(kTreeWidth, tree_->columnsWidth()), treeHeight));

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    wxButton* choose = nullptr;
    const struct {
        int id;
        const wchar_t* label;
    } row[] = {{ID_CHOOSE, L"Выбрать"}, {ID_PROFILE, L"Профиль"}, {ID_ADD, L"Добавить"},
               {ID_DELETE, L"Удалить"}, {wxID_CLOSE, L"Закрыть"}};
    for (const auto& b : row) {
        if (b.id != ID_CHOOSE) buttons->AddSpacer(8);
        auto* button = new wxButton(this, b.id, b.label);
        buttons->Add(button, 1, wxEXPAND);
        if (b.id == ID_CHOOSE) choose = button;
    }
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(4);
    column->Add(tree_, 1, wxEXPAND);
    column->Add(buttons, 0, wxEXPAND);
    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    outer->AddSpacer(4);
    outer->Add(column, 1, wxEXPAND);
    SetSizerAndFit(outer);
    choose->SetDefault();
    SetEscapeId(wxID_CLOSE);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { chooseIssue(); }, ID_CHOOSE);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { editProfile(); }, ID_PROFILE);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { importIssueFile(); }, ID_ADD);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { deleteSelectedIssue(); }, ID_DELETE);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { closeDialog(); }, wxID_CLOSE);
    Bind(wxEVT_TREELIST_ITEM_ACTIVATED, [this](wxTreeListEvent&) { chooseIssue(); }, ID_TREE);
    Bind(wxEVT_CLOSE_WINDOW, &roFileDlg::onCloseWindow, this);
    Bind(wxEVT_MAXIMIZE, &roFileDlg::onMaximize, this);
}

void roFileDlg::setSiteDialogs(SiteDialogs* dialogs) { tree_->setSiteDialogs(dialogs); }

// ---- actions ---------------------------------------------------------------------

void roFileDlg::chooseIssue() {
    const IssueRecord* selected = tree_->selectedIssue();
    if (!selected) {
        tree_->itemActivated(tree_->GetSelection());
        return;
    }
    const IssueRecord record = *selected;

    if (!record.fromFile) downloadIssues({record}, false);
    opened_.reset();
    std::unique_ptr<roNumberBase> issue = newIssue();
    IssueRecord read = record;
    IssueReadStatus status = IssueReadStatus::Ok;
    bool ok = false;
    if (record.fromFile) {
        ok = readIssue(*issue, read, true, status);
        if (!ok && status == IssueReadStatus::NewerFormat)
            tum::prompt().tell(tumNumber::newerFormatMessage(), L"Ошибка!", tum::PromptIcon::Error);
        else if (!ok)
            tum::prompt().tell(L"Номер повреждён!", L"Ошибка", tum::PromptIcon::Error);
    } else {
        // After a download that wrote nothing the reader says the file is
        // missing (the download told why).
        ok = readIssue(*issue, read, false, status);
    }
    if (ok) {
        opened_ = std::move(issue);
        onIssueOpened(read);
    }

    options_.rememberLastIssue(record.numbers(), long(record.issueNumber()));
    // The tree shows a downloaded file from now on.
    tree_->scanLocalIssues();
    if (ok) endWith(wxID_OK);
}

void roFileDlg::editProfile() { tree_->siteDialogs().editProfile(options_); }

void roFileDlg::importIssueFile() {
    const wxString ext = issueExtension();
    wxFileDialog ask(this, L"Добавить номер", wxEmptyString, wxEmptyString,
                     L"Номера газеты (*." + ext + ")|*." + ext, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (ask.ShowModal() == wxID_OK) addIssueFile(ask.GetPath());
}

bool roFileDlg::addIssueFile(const wxString& path) {
    // The import tells the user why a file cannot be taken (its name, its
    // contents, a failed copy).
    const wxString imported = ::importIssueFile(path);
    if (imported.empty()) return false;
    tree_->scanLocalIssues();
    const wxString name = wxFileName(imported).GetFullName();
    if (!tree_->selectIssueFile(tree_->computerGroup(), name)) {
        const long number = long(IssueRecord::fromFileName(name).issueNumber());
        if (!tree_->selectIssueNumber(tree_->computerGroup(), number))
            tree_->selectIssueNumber(tree_->siteGroup(), number);
    }
    return true;
}

void roFileDlg::deleteSelectedIssue() {
    const IssueRecord* selected = tree_->selectedIssue();
    // Only an item of the computer group stands for a file of its own: a
    // site item is never a reason to delete a local file.
    if (!selected || !selected->fromFile || !tree_->selectionIsBelow(tree_->computerGroup())) return;
    const wxString path = selected->fullPath();
    const SolvedShareKey share = SolvedShareKey::of(*selected);
    if (!tum::prompt().ask(L"Вы уверены,\nчто хотите удалить номер?", L"Удаление", true)) return;

    // An issue that is open is closed first, or its page would write its
    // solution file again once the files are gone.
    if (issueDeleting_) issueDeleting_(path);
    removeIssueFile(path);
    if (wxFileExists(path)) {
        tum::prompt().tell(L"Не могу удалить файл " + path, L"Ошибка", tum::PromptIcon::Error);
        return;
    }
    deleteSolutionFile(path);
    // Its solved share goes too: a copy downloaded again starts blank.
    if (solvedShareList().erase(share) != 0) writeSolvedShareList();
    tree_->deleteSelectedItem();
}

SiteClient::DownloadResult roFileDlg::downloadIssues(const std::vector<IssueRecord>& issues, bool askFirst) {
    return SiteClient(options_, tree_->siteDialogs()).downloadIssues(issues, askFirst);
}

// ---- closing ---------------------------------------------------------------------

void roFileDlg::rememberSelection() {
    const IssueRecord* selected = tree_ ? tree_->selectedIssue() : nullptr;
    if (!selected || !selected->fromFile) return;
    options_.rememberLastIssue(selected->numbers(), long(selected->issueNumber()));
    options_.MaximizeFileDialog = IsMaximized();
    options_.save();
}

void roFileDlg::endWith(int result) {
    rememberSelection();
    if (IsModal())
        EndModal(result);
    else
        SetReturnCode(result);
}

void roFileDlg::closeDialog() { endWith(wxID_CANCEL); }

void roFileDlg::onCloseWindow(wxCloseEvent&) { closeDialog(); }

void roFileDlg::onMaximize(wxMaximizeEvent& event) {
    event.Skip();
    // Maximised, the chooser keeps its width and takes the main window's
    // full height.
    CallAfter([this] {
        if (wxWindow* frame = GetParent()) {
            SetSize(GetSize().GetWidth(), frame->GetClientSize().GetHeight());
            CentreOnParent();
        }
    });
}
