#include "app/tumFrm.h"

#include "app/tumCanvas.h"
#include "app/tumFontDialog.h"
#include "app/ProgramInfo.h"
#include "app/tumHelp.h"
#include "app/tumMenuBar.h"
#include "options/tumOptions.h"
#include "app/tumPageDlg.h"
#include "app/tumPrintout.h"
#include "issue/tumNumber.h"
#include "site/tumFileDlg.h"
#include "engine/PageFactory.h"
#include "engine/PageStyle.h"
#include "engine/PageSession.h"
#include "engine/SolvedShare.h"
#include "engine/tumNet.h"
#include "platform/KeyboardLayout.h"
#include "platform/UserPrompt.h"
#include "platform/Termination.h"
#include "platform/WindowManager.h"
#include "widgets/Legibility.h"

#include <wx/app.h>
#include <wx/aui/auibar.h>
#include <wx/evtloop.h>
#include <wx/bitmap.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/print.h>
#include <wx/settings.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "icons/check_page.png.h"
#include "icons/check_word.png.h"
#include "icons/delete_solution.png.h"
#include "icons/fonts.png.h"
#include "icons/help.png.h"
#include "icons/open_issue.png.h"
#include "icons/page.png.h"
#include "icons/print.png.h"
#include "icons/redo.png.h"
#include "icons/reveal_letter.png.h"
#include "icons/reveal_word.png.h"
#include "icons/rules.png.h"
#include "icons/undo.png.h"

namespace {

const int kSignalTimerId = 1100;
// How often the frame looks for a termination request, and how often while
// it waits for the dialogs it ended to go.
const int kUnwindPollMs = 50;

// The tips of the check and reveal tools, in the order of kCheckCommands.
const wchar_t* const kCheckTips[4] = {L"Проверить слово\tCtrl-E", L"Проверить страницу\tCtrl-Shift-E",
                                      L"Открыть букву\tCtrl-H", L"Открыть слово\tCtrl-Shift-H"};

}  // namespace

wxString issueKey(const tumNumber& issue) { return wxFileName(issue.path).GetName(); }

int shortcutToolFor(const wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key == WXK_F1 && !event.HasAnyModifiers()) return ID_RULES;
    if (!event.ControlDown() || event.AltDown()) return 0;
    // Upper case by hand: the C library's case mapping depends on the locale.
    wxChar unicode = event.GetUnicodeKey();
    if ((unicode >= 'a' && unicode <= 'z') || (unicode >= 0x0430 && unicode <= 0x044F)) unicode -= 32;
    // The Latin letter, or the Cyrillic letter on the same key.
    auto is = [&](int latin, wchar_t cyrillic) {
        return key == latin || unicode == wxChar(latin) || unicode == wxChar(cyrillic);
    };
    if (is('O', L'Щ')) return ID_CHOOSE_ISSUE;
    if (is('Z', L'Я')) return ID_UNDO;
    if (is('Y', L'Н')) return ID_REDO;
    if (is('P', L'З')) return ID_PRINT;
    if (is('E', L'У')) return event.ShiftDown() ? ID_CHECK_PAGE : ID_CHECK_WORD;
    if (is('H', L'Р')) return event.ShiftDown() ? ID_REVEAL_WORD : ID_REVEAL_LETTER;
    return 0;
}

tumFrm::tumFrm()
    : wxFrame(nullptr, wxID_ANY, programinfo::title()), signalTimer_(this, kSignalTimerId) {
    std::srand(unsigned(std::time(nullptr)));
    // The theme's background behind the children, drawn by the toolkit. The
    // frame is drawn again with every repaint of the page, and the default
    // way first builds a device context for an erase event nobody handles
    // (and asks the toolkit's style for its font each time) before drawing
    // the same background.
    SetBackgroundStyle(wxBG_STYLE_SYSTEM);

    toolBar_ = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxAUI_TB_VERTICAL | wxAUI_TB_DEFAULT_STYLE);
    toolBar_->SetToolBitmapSize(wxSize(32, 32));
    auto tool = [this](int id, const wxBitmap& picture, const wchar_t* tip) {
        toolBar_->AddTool(id, wxEmptyString, picture, wxString(tip));
        toolIcons_.emplace_back(id, picture);
    };
    tool(ID_CHOOSE_ISSUE, wxBITMAP_PNG_FROM_DATA(open_issue), L"Выбрать номер\tCtrl-O");
    tool(ID_CHOOSE_PAGE, wxBITMAP_PNG_FROM_DATA(page), L"Выбрать страницу");
    toolBar_->AddSeparator();
    tool(ID_UNDO, wxBITMAP_PNG_FROM_DATA(undo), L"Отмена действия\tCtrl-Z");
    tool(ID_REDO, wxBITMAP_PNG_FROM_DATA(redo), L"Возврат отмены\tCtrl-Y");
    tool(ID_DELETE_SOLUTION, wxBITMAP_PNG_FROM_DATA(delete_solution), L"Удалить решение");
    toolBar_->AddSeparator();
    tool(ID_CHECK_WORD, wxBITMAP_PNG_FROM_DATA(check_word), kCheckTips[0]);
    tool(ID_CHECK_PAGE, wxBITMAP_PNG_FROM_DATA(check_page), kCheckTips[1]);
    tool(ID_REVEAL_LETTER, wxBITMAP_PNG_FROM_DATA(reveal_letter), kCheckTips[2]);
    tool(ID_REVEAL_WORD, wxBITMAP_PNG_FROM_DATA(reveal_word), kCheckTips[3]);
    toolBar_->AddSeparator();
    tool(ID_PRINT, wxBITMAP_PNG_FROM_DATA(print), L"Печать\tCtrl-P");
    tool(ID_FONTS, wxBITMAP_PNG_FROM_DATA(fonts), L"Шрифты");
    toolBar_->AddSeparator();
    tool(ID_HELP, wxBITMAP_PNG_FROM_DATA(help), L"Помощь по программе");
    tool(ID_RULES, wxBITMAP_PNG_FROM_DATA(rules), L"Правила головоломки\tF1");
    toolBar_->AddSeparator();
    showToolIcons(wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE));
    toolBar_->Realize();
    // A desktop that changes its theme gets icons made for the new one.
    Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& event) {
        event.Skip();
        showToolIcons(wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE));
    });

    // The menu shows every tool with its shortcut; its items reach the tools'
    // handlers (a chosen item is the same command event as a tool's).
    menuBar_ = new tumMenuBar;
    SetMenuBar(menuBar_);

    // The status line: the current word's clue and length, and what the
    // page has to say (the check's result, the solved notice), the time
    // spent on the page.
    statusBar_ = CreateStatusBar(3);
    const int widths[3] = {-2, -1, 140};
    statusBar_->SetStatusWidths(3, widths);

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(toolBar_, 0, wxEXPAND);
    canvas_ = new tumCanvas(this);
    canvas_->SetBackgroundColour(PageStyle::shared().background);
    sizer->Add(canvas_, 1, wxEXPAND);
    SetSizer(sizer);
    // Not the sizer's own minimum (the bare tool bar): the frame
    // can never be made so small that the page or a tool is cut off, and a
    // restored frame has room for a page.
    SetMinSize(kMinSize);
    SetSize(restoreRect());

    // The keyboard's layouts are read over a connection of their own, once
    // the windows of the start are up (nothing types into the page before).
    CallAfter([this] {
        keyboard_ = std::make_unique<tum::KeyboardLayout>();
        canvas_->setLatinKeysAreRussian(!keyboard_->available());
        if (IsActive()) keyboard_->activate();
    });

    Bind(wxEVT_TOOL, &tumFrm::onChooseIssue, this, ID_CHOOSE_ISSUE);
    Bind(wxEVT_TOOL, &tumFrm::onChoosePage, this, ID_CHOOSE_PAGE);
    Bind(wxEVT_TOOL, &tumFrm::onUndo, this, ID_UNDO);
    Bind(wxEVT_TOOL, &tumFrm::onRedo, this, ID_REDO);
    Bind(wxEVT_TOOL, &tumFrm::onDeleteSolution, this, ID_DELETE_SOLUTION);
    Bind(wxEVT_TOOL, &tumFrm::onPrint, this, ID_PRINT);
    Bind(wxEVT_TOOL, &tumFrm::onHelp, this, ID_HELP);
    Bind(wxEVT_TOOL, &tumFrm::onRules, this, ID_RULES);
    Bind(wxEVT_TOOL, &tumFrm::onFonts, this, ID_FONTS);
    Bind(wxEVT_TOOL, [this](wxCommandEvent&) { if (canvas_) canvas_->checkWord(); }, ID_CHECK_WORD);
    Bind(wxEVT_TOOL, [this](wxCommandEvent&) { if (canvas_) canvas_->checkPage(); }, ID_CHECK_PAGE);
    Bind(wxEVT_TOOL, [this](wxCommandEvent&) { if (canvas_) canvas_->revealLetter(); }, ID_REVEAL_LETTER);
    Bind(wxEVT_TOOL, [this](wxCommandEvent&) { if (canvas_) canvas_->revealWord(); }, ID_REVEAL_WORD);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { stepPage(1); }, ID_NEXT_PAGE);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { stepPage(-1); }, ID_PREVIOUS_PAGE);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, wxID_EXIT);
    Bind(wxEVT_MENU, [](wxCommandEvent&) { showAboutBox(); }, wxID_ABOUT);
    Bind(wxEVT_SIZE, &tumFrm::onSize, this);
    Bind(wxEVT_ACTIVATE, &tumFrm::onActivate, this);
    Bind(wxEVT_TIMER, &tumFrm::onSignalTimer, this, kSignalTimerId);
    Bind(wxEVT_CHAR_HOOK, &tumFrm::onCharHook, this);
    // The frame's own update event comes at idle time: the canvas takes the
    // focus back. The tools follow the canvas's state as it changes.
    Bind(wxEVT_UPDATE_UI, &tumFrm::onUpdateUI, this, GetId());
    canvas_->setStateListener([this] { showPageState(); });
    showPageState();

    // Logout and shutdown send SIGTERM; both it and Ctrl-C close the window
    // the normal way so that the user's work is saved.
    tum::installTerminationHandler();
    // Told when a signal comes, not polled: a program at rest sleeps.
    tum::setTerminationWaker([this] { CallAfter([this] { closeFromSignal(); }); });
}

const wxSize tumFrm::kMinSize(640, 720);
const wxSize tumFrm::kRestoreSize(1024, 768);

wxRect tumFrm::restoreRect() const {
    const int index = wxDisplay::GetFromWindow(this);
    const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea();
    wxSize size(std::min(kRestoreSize.x, area.width), std::min(kRestoreSize.y, area.height));
    size.IncTo(kMinSize);
    return wxRect(area.x + (area.width - size.x) / 2, area.y + (area.height - size.y) / 2, size.x, size.y);
}

void tumFrm::showMaximized() {
    if (tum::windowManagerRunning()) {
        // Mapped maximised; restoring gives the size set at construction.
        Maximize(true);
        Show(true);
        return;
    }
    // Nothing would maximise the frame: it takes the display's work area.
    Show(true);
    const int index = wxDisplay::GetFromWindow(this);
    SetSize(wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea());
}

void tumFrm::bringToFront() {
    if (IsIconized()) Iconize(false);
    Raise();
    // Dialogs are owned by the frame; the innermost modal one keeps the focus.
    for (auto it = wxTopLevelWindows.rbegin(); it != wxTopLevelWindows.rend(); ++it) {
        auto* dialog = dynamic_cast<wxDialog*>(*it);
        if (dialog && dialog->IsModal()) {
            dialog->Raise();
            return;
        }
    }
}

void tumFrm::showToolIcons(const wxColour& toolBarColour) {
    for (const auto& [id, drawn] : toolIcons_) {
        wxAuiToolBarItem* item = toolBar_->FindTool(id);
        if (!item) continue;
        item->SetBitmap(tum::iconOn(drawn, toolBarColour));
        item->SetDisabledBitmap(tum::disabledIconOn(drawn, toolBarColour));
    }
    toolBar_->Refresh();
}

tumFrm::~tumFrm() {
    tum::setTerminationWaker(nullptr);
    // The tools go before the canvas: it tells nobody any more.
    if (canvas_) canvas_->setStateListener(nullptr);
    signalTimer_.Stop();
    keyboard_.reset();
    // The canvas and its issue go with the frame's children, after this.
    leaveShownIssue();
}

void tumFrm::leaveShownIssue() {
    tumNumber* issue = canvas_ ? canvas_->issue() : nullptr;
    if (!issue) return;
    canvas_->saveShownPage();
    if (issue->solvedShareWanted) computeSolvedShare(*issue);
}

int pageStepFor(const wxKeyEvent& event) {
    if (!event.ControlDown() || event.AltDown() || event.ShiftDown()) return 0;
    switch (event.GetKeyCode()) {
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN:
        return 1;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP:
        return -1;
    default:
        return 0;
    }
}

void tumFrm::onCharHook(wxKeyEvent& event) {
    if (const int step = pageStepFor(event)) {
        // The next or previous page, as a reader turns the paper's pages.
        stepPage(step);
        return;
    }
    const int tool = shortcutToolFor(event);
    if (!tool) {
        event.Skip();
        return;
    }
    // A shortcut does what its tool does, and only when the tool is enabled.
    if (toolBar_->GetToolEnabled(tool)) {
        wxCommandEvent command(wxEVT_TOOL, tool);
        command.SetEventObject(toolBar_);
        ProcessWindowEvent(command);
    }
}

void tumFrm::onSignalTimer(wxTimerEvent&) {
    if (tum::terminationRequested()) closeFromSignal();
}

bool endInnermostModalDialog() {
    // The newest modal dialog runs the innermost loop. Only that one is
    // ended: ending an outer loop while an inner one runs would quit the
    // inner one instead and leave the outer running.
    for (auto it = wxTopLevelWindows.rbegin(); it != wxTopLevelWindows.rend(); ++it) {
        auto* dialog = dynamic_cast<wxDialog*>(*it);
        if (dialog && dialog->IsModal()) {
            dialog->EndModal(wxID_CANCEL);
            return true;
        }
    }
    return false;
}

void tumFrm::closeFromSignal() {
    if (closing_) return;
    // First every modal loop ends, the innermost first, one per tick
    // (dialogs, boxes, the chooser; a site transfer stops by itself when it
    // sees the request). The code that showed them then returns, and may
    // show another one, which a later tick ends too.
    endInnermostModalDialog();
    // The frame is closed only from the main loop itself: then no dialog is
    // left on any stack, so none can be destroyed with the frame while its
    // own code still runs (and at start-up the chooser runs before the main
    // loop exists).
    wxEventLoopBase* main = wxTheApp ? wxTheApp->GetMainLoop() : nullptr;
    wxEventLoopBase* active = wxEventLoopBase::GetActive();
    if (!main || active != main || active->IsYielding()) {
        signalTimer_.Start(kUnwindPollMs);
        return;
    }
    closing_ = true;
    signalTimer_.Stop();
    // Save, then close once. A box that a failed save shows now is the
    // user's to answer: nothing ends it any more.
    if (canvas_) canvas_->saveShownPage();
    Close(true);
}

void tumFrm::chooseIssue() {
    IssueChooserHooks hooks;
    // The chooser first puts the shown page's work on disk (a crash or a
    // logout while it is open loses nothing) and lists its solved share.
    hooks.saveShownPage = [this] {
        if (!canvas_) return;
        canvas_->saveShownPage();
        if (tumNumber* shown = canvas_->issue()) computeSolvedShare(*shown);
    };
    hooks.issueDeleting = [this](const wxString& issuePath) {
        if (canvas_ && canvas_->issue() && canvas_->issue()->path == issuePath) {
            canvas_->closeIssue(false);
            SetTitle(programinfo::title());
        }
    };
    std::unique_ptr<tumNumber> issue = runIssueChooser(this, options(), hooks);
    if (!issue || !canvas_) return;
    leaveShownIssue();
    // A starting page that cannot be shown leaves the issue open: the page
    // chooser offers its other pages.
    const int lastShown = options().lastShownPage(issueKey(*issue));
    canvas_->openIssue(issue.release(), lastShown);
    choosePage();
}

void tumFrm::choosePage() {
    tumNumber* issue = canvas_ ? canvas_->issue() : nullptr;
    if (!issue) return;
    canvas_->saveShownPage();
    if (runPageChooser(this, *issue, canvas_->page())) canvas_->showCurrentPage();
    rememberShownPage();
}

void tumFrm::stepPage(int direction) {
    if (!canvas_) return;
    canvas_->stepPage(direction);
    rememberShownPage();
}

void tumFrm::rememberShownPage() {
    const tumNumber* issue = canvas_ ? canvas_->issue() : nullptr;
    if (!issue || !issue->currentPage()) return;
    // Stored at once: a program that is killed still reopens there.
    tumOptions& opts = options();
    if (opts.setLastShownPage(issueKey(*issue), int(issue->current))) opts.save();
}

bool tumFrm::openIssueFile(const wxString& sourcePath) {
    tumOptions& opts = options();  // first: a first start gets its samples
    // The shown page's work is on disk before the import may ask a question
    // or replace the issue that is shown.
    if (canvas_ && canvas_->issue()) {
        canvas_->saveShownPage();
        computeSolvedShare(*canvas_->issue());
    }
    const wxString imported = importIssueFile(sourcePath);
    if (imported.empty()) return false;
    IssueRecord record = IssueRecord::fromFileName(wxFileName(imported).GetFullName());
    const long number = roOptionsItem_Long::leadingNumber(imported.AfterLast('-').BeforeFirst('.'));
    if (number != 0) {
        // Stored at once, as the chooser does: a program that is killed
        // still offers this issue first next time.
        opts.rememberLastIssue(record.numbers(), long(record.issueNumber()));
        opts.save();
    }
    auto issue = std::make_unique<tumNumber>();
    if (!canvas_ || !issue->read(record, true)) return false;
    leaveShownIssue();
    const int lastShown = opts.lastShownPage(issueKey(*issue));
    if (!canvas_->openIssue(issue.release(), lastShown)) return false;
    Raise();
    choosePage();
    return true;
}

void tumFrm::onChooseIssue(wxCommandEvent&) { chooseIssue(); }
void tumFrm::onChoosePage(wxCommandEvent&) { choosePage(); }
void tumFrm::onUndo(wxCommandEvent&) {
    if (canvas_) canvas_->undoMove();
}
void tumFrm::onRedo(wxCommandEvent&) {
    if (canvas_) canvas_->redoMove();
}
void tumFrm::onDeleteSolution(wxCommandEvent&) {
    if (canvas_) canvas_->deleteSolution();
}
void tumFrm::onPrint(wxCommandEvent&) { printCurrentPage(); }

void tumFrm::printCurrentPage() {
    tumNumber* issue = canvas_ ? canvas_->issue() : nullptr;
    tumNet* page = canvas_ ? canvas_->page() : nullptr;
    if (!issue || !issue->currentPage() || !page) return;
    tumPrintout printout(*page);
    wxPrintDialogData data;
    wxPrinter printer(&data);
    bool printed = false;
    {
        // The toolkit's own error box would come on top of ours.
        wxLogNull quiet;
        printed = printer.Print(this, &printout, true);
    }
    // Printing renders the page at the print size; the screen is drawn anew.
    canvas_->Refresh(false);
    tellPrintOutcome(printed, wxPrinter::GetLastError(), printout.begun());
}
void tumFrm::onHelp(wxCommandEvent&) { showProgramHelp(this); }
void tumFrm::onRules(wxCommandEvent&) {
    const tumNumber* issue = canvas_ ? canvas_->issue() : nullptr;
    const IssuePage* page = issue ? issue->currentPage() : nullptr;
    if (page) showRulesDialog(this, page->type);
}
void tumFrm::onFonts(wxCommandEvent&) {
    if (canvas_) canvas_->saveShownPage();
    showFontDialog(this);
    // The page is built again so that the new fonts and colours take effect.
    if (canvas_) canvas_->SetBackgroundColour(PageStyle::shared().background);
    if (canvas_) canvas_->showCurrentPage();
}

void tumFrm::onSize(wxSizeEvent& event) {
    if (canvas_) canvas_->Refresh(false);
    Layout();
    // A frame mapped maximised may come back from it at whatever size the
    // manager saw first (the smallest one, under some): a frame leaving
    // maximised state takes the restored size, centred, when it is smaller.
    if (IsMaximized())
        wasMaximized_ = true;
    else if (wasMaximized_)
        CallAfter([this] {
            if (!wasMaximized_ || IsMaximized() || IsFullScreen()) return;
            wasMaximized_ = false;
            const wxRect restore = restoreRect();
            const wxSize now = GetSize();
            if (now.x < restore.width || now.y < restore.height) SetSize(restore);
        });
    event.Skip();
}

void tumFrm::onActivate(wxActivateEvent& event) {
    if (keyboard_) {
        if (event.GetActive()) {
            // A layout added while the program ran is found here.
            keyboard_->refresh();
            if (canvas_) canvas_->setLatinKeysAreRussian(!keyboard_->available());
            keyboard_->activate();
        } else {
            keyboard_->deactivate();
        }
    }
    event.Skip();
}

void tumFrm::onUpdateUI(wxUpdateUIEvent& event) {
    if (canvas_) canvas_->keepFocus();
    event.Skip();
}

tumFrm::ToolStates tumFrm::toolStates() const {
    ToolStates states;
    if (!canvas_) return states;
    states.bits = canvas_->stateBits();
    // Bit 3: a valid page is shown, which the print tool needs.
    const tumNumber* issue = canvas_->issue();
    if (issue && issue->currentPage() && canvas_->page()) states.bits |= 8;
    const PageSession* session = canvas_->session();
    if (session && session->checkable()) states.bits |= 16;
    states.checkReason = !session ? wxString(L"Нет открытой страницы")
                         : session->checkable() ? wxString() : session->uncheckableReason();
    return states;
}

void tumFrm::showPageState() {
    if (!canvas_ || !toolBar_) return;
    const ToolStates states = toolStates();
    // Why the check and reveal tools are off, in their tips.
    const wxString& reason = states.checkReason;
    if (reason != checkReason_) {
        checkReason_ = reason;
        for (int k = 0; k < 4; ++k)
            toolBar_->SetToolShortHelp(kCheckCommands[k], reason.empty() ? wxString(kCheckTips[k])
                                                                      : wxString(kCheckTips[k]).BeforeFirst('\t') +
                                                                            L": " + reason);
        if (menuBar_) menuBar_->explainChecks(reason);
    }
    updateStatus();
    const unsigned bits = states.bits;
    if (bits != shownBits_) {
        shownBits_ = bits;
        toolBar_->EnableTool(ID_CHOOSE_PAGE, bits & 1);
        toolBar_->EnableTool(ID_UNDO, bits & 2);
        toolBar_->EnableTool(ID_REDO, bits & 4);
        toolBar_->EnableTool(ID_DELETE_SOLUTION, bits & 2);
        toolBar_->EnableTool(ID_PRINT, bits & 8);
        toolBar_->EnableTool(ID_RULES, bits & 1);
        for (int id : kCheckCommands) toolBar_->EnableTool(id, bits & 16);
        toolBar_->Refresh(false);
        if (menuBar_) menuBar_->enableFor(bits);
    }
}

void tumFrm::updateStatus() {
    if (!statusBar_ || !canvas_) return;
    const PageSession* session = canvas_->session();
    wxString word;
    if (session) {
        const wxString clue = session->currentClue();
        const int length = session->currentWordLength();
        if (!clue.empty() && length > 0)
            word = wxString::Format(L"%s (%d)", clue, length);
        else if (!clue.empty())
            word = clue;
        else if (length > 0)
            word = wxString::Format(L"Слово из %d букв", length);
    }
    const wxString clock =
        session && options().ShowTimer ? L"Время " + clockText(canvas_->pageSeconds()) : wxString();
    const wxString texts[3] = {word, canvas_->notice(), clock};
    for (int k = 0; k < 3; ++k)
        if (statusBar_->GetStatusText(k) != texts[k]) statusBar_->SetStatusText(texts[k], k);
}
