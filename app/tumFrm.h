// The main window: the menu bar, a vertical tool bar and the puzzle canvas.
#pragma once

#include "app/CommandIds.h"

#include <wx/frame.h>
#include <wx/timer.h>

#include <memory>
#include <utility>
#include <vector>

class wxAuiToolBar;
class wxStatusBar;
class wxKeyEvent;
class tumCanvas;
class tumNumber;
class tumMenuBar;
namespace tum {
class KeyboardLayout;
}


// The tool that a key stands for (the shortcuts shown in the tool tips:
// Ctrl-O, Ctrl-Z, Ctrl-Y, Ctrl-P, Ctrl-E, Ctrl-H, with Shift Ctrl-Shift-E and
// Ctrl-Shift-H, and F1), or 0. The letter keys are found by
// their place on the keyboard too, so they work with the Russian layout on.
int shortcutToolFor(const wxKeyEvent& event);
// The name an issue's page looked at last is kept under: its file's name
// without ".tumi" ("1-1-4").
wxString issueKey(const tumNumber& issue);
// Ctrl+Page Down: +1 (the next page), Ctrl+Page Up: -1; 0 for other keys.
int pageStepFor(const wxKeyEvent& event);

// Ends the innermost modal loop of a dialog or box (with wxID_CANCEL);
// false when none runs.
bool endInnermostModalDialog();

class tumFrm : public wxFrame {
public:
    tumFrm();
    ~tumFrm() override;

    // The smallest frame at which the tool bar and a page are both usable,
    // and the size of a restored (not maximised) frame, centred on the
    // display (less when the display is smaller).
    static const wxSize kMinSize, kRestoreSize;
    wxRect restoreRect() const;
    // Shows the frame maximised. Without a window manager nothing would
    // maximise it: it then covers the display's work area itself.
    void showMaximized();

    // A second start: the frame comes to the front with the focus, and the
    // dialog that runs over it (the issue chooser) with it.
    void bringToFront();

    tumCanvas* canvas() const { return canvas_; }
    wxAuiToolBar* toolBar() const { return toolBar_; }
    // Gives every tool its icon and its disabled icon as they read on the
    // tool bar's colour (the desktop's; again when the desktop changes it).
    void showToolIcons(const wxColour& toolBarColour);
    wxStatusBar* statusLine() const { return statusBar_; }

    // The choose-issue command (tool 1001, and once at start-up).
    void chooseIssue();
    // The page chooser (tool 1002): shows the chosen page.
    void choosePage();
    // The next (+1) or previous (-1) page of the issue, remembered as the
    // page looked at.
    void stepPage(int direction);
    // The print tool (1006): the system print dialog, then the shown page
    // on the chosen printer. A printer error or a job that stopped half-way
    // is told once; a cancelled dialog prints nothing.
    void printCurrentPage();
    // An issue file from outside (the command line, the file manager, a
    // second copy): imported into the data folder, remembered as the last
    // issue and opened with the page chooser. False when nothing could be
    // opened (the user has been told why).
    bool openIssueFile(const wxString& sourcePath);

    // After a termination signal (called by a timer): ends every modal
    // dialog; once the main loop is the running one again, saves the shown
    // page and closes the frame, once.
    void closeFromSignal();

    // What the tools and menu items can do now, from the canvas: bit 0 an
    // issue is open, bit 1 a move to undo, bit 2 one to redo, bit 3 a page
    // that can be printed, bit 4 a page that can be checked; and why the
    // check and reveal tools are off (empty when they are on).
    struct ToolStates {
        unsigned bits = 0;
        wxString checkReason;
    };
    ToolStates toolStates() const;
    // Brings the tools, the menu items and the status line up to date with
    // the shown page. The canvas calls it whenever the page's state
    // changes (a verb, a page or an issue shown, the clock), so the tool
    // bar is drawn in the same cycle as the page, never at idle time.
    void showPageState();

private:
    // Keeps the shown page as the issue's page looked at last (options).
    void rememberShownPage();
    // Before the shown issue is closed or replaced: saves the shown page and
    // brings the issue's solved share up to date when the user worked on it.
    void leaveShownIssue();
    // At idle time: the canvas keeps the keyboard focus.
    void onUpdateUI(wxUpdateUIEvent& event);
    // The status line follows the shown page.
    void updateStatus();
    void onChooseIssue(wxCommandEvent&);
    void onChoosePage(wxCommandEvent&);
    void onUndo(wxCommandEvent&);
    void onRedo(wxCommandEvent&);
    void onDeleteSolution(wxCommandEvent&);
    void onPrint(wxCommandEvent&);
    void onHelp(wxCommandEvent&);
    void onRules(wxCommandEvent&);
    void onFonts(wxCommandEvent&);
    void onSize(wxSizeEvent&);
    void onActivate(wxActivateEvent&);
    void onSignalTimer(wxTimerEvent&);
    void onCharHook(wxKeyEvent& event);

    wxAuiToolBar* toolBar_ = nullptr;
    std::vector<std::pair<int, wxBitmap>> toolIcons_;  // each tool's icon as drawn
    tumMenuBar* menuBar_ = nullptr;
    tumCanvas* canvas_ = nullptr;
    wxStatusBar* statusBar_ = nullptr;
    wxString checkReason_ = L"-";  // the reason shown in the check tools' tips
    std::unique_ptr<tum::KeyboardLayout> keyboard_;
    wxTimer signalTimer_;
    unsigned shownBits_ = ~0u;
    bool closing_ = false;
    bool wasMaximized_ = false;
};
