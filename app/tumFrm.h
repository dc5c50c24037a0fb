// The main window: a vertical tool bar and the puzzle canvas.
#pragma once

#include <wx/frame.h>
#include <wx/timer.h>

#include <memory>

class wxAuiToolBar;
class wxKeyEvent;
class tumCanvas;
namespace tum {
class KeyboardLayout;
}

enum {
    ID_CHOOSE_ISSUE = 1001,
    ID_CHOOSE_PAGE = 1002,
    ID_UNDO = 1003,
    ID_REDO = 1004,
    ID_DELETE_SOLUTION = 1005,
    ID_PRINT = 1006,
    ID_HELP = 1007,
    ID_RULES = 1008,
    ID_FONTS = 1009,
};

// The tool that a key stands for (the shortcuts shown in the tool tips:
// Ctrl-O, Ctrl-Z, Ctrl-Y, Ctrl-P and F1), or 0. The letter keys are found by
// their place on the keyboard too, so they work with the Russian layout on.
int shortcutToolFor(const wxKeyEvent& event);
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

    tumCanvas* canvas() const { return canvas_; }
    wxAuiToolBar* toolBar() const { return toolBar_; }

    // The choose-issue command (tool 1001, and once at start-up).
    void chooseIssue();
    // The page chooser (tool 1002): shows the chosen page.
    void choosePage();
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

private:
    // Before the shown issue is closed or replaced: saves the shown page and
    // brings the issue's solved share up to date when the user worked on it.
    void leaveShownIssue();
    void onUpdateUI(wxUpdateUIEvent& event);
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
    tumCanvas* canvas_ = nullptr;
    std::unique_ptr<tum::KeyboardLayout> keyboard_;
    wxTimer signalTimer_;
    unsigned shownBits_ = ~0u;
    bool closing_ = false;
};
