// Help for the user: the program's help book in the toolkit's help viewer
// (tool "Помощь по программе") and the dialog with the rules of the puzzle
// kind on screen (tool "Правила головоломки").
#pragma once

#include <wx/colour.h>
#include <wx/dialog.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <string>

class CustomHtmlWindow;
class wxHtmlHelpController;

// File names of the two help resources, looked up with tum::findResource.
extern const wchar_t* const kRulesFileName;  // "ContextHelp.xml"
extern const wchar_t* const kHelpBookName;   // "TUM.htb"

// The sections of one puzzle kind, already turned into HTML fragments.
struct PuzzleRules {
    wxString title, rules, solution, control;
};

// The mark-up of a rules section: one trailing line feed is dropped, every
// other line feed starts a new indented line, and [b]...[/b] enclose
// emphasised text.
wxString rulesMarkupToHtml(const wxString& text);

// The sections of page type `pageType` from the rules file's bytes (UTF-8
// XML). Every child of the root whose "id" is that type contributes, in
// document order; a later section replaces an earlier one. A document that
// does not parse gives empty sections.
PuzzleRules parsePuzzleRules(const std::string& xml, int pageType);
// The same from a file; a missing, oversized or unreadable file gives empty
// sections.
PuzzleRules loadPuzzleRules(const wxString& path, int pageType);

// The colours of the rules page: the window's own, with the rules' accent
// (their titles and emphasis) made legible on its background.
struct RulesColours {
    wxColour page, text, accent, rule;
    // As the desktop gives them (a dark theme gives a dark page).
    static RulesColours ofDesktop();
    // On a given background and text colour.
    static RulesColours on(const wxColour& page, const wxColour& text);
};

// The HTML page that the rules dialog shows.
wxString rulesPageHtml(const PuzzleRules& rules, const RulesColours& colours = RulesColours::ofDesktop());

// The modal dialog with the rules page and a «Закрыть» button (Escape closes
// it too). It can be resized; `size` is the size it opens at (one smaller
// than kMinSize gives kDefaultSize).
class tumRulesDialog : public wxDialog {
public:
    static const wxSize kDefaultSize, kMinSize;
    tumRulesDialog(wxWindow* parent, const wxString& html, wxSize size = kDefaultSize);
    CustomHtmlWindow* htmlView() const { return view_; }

private:
    CustomHtmlWindow* view_ = nullptr;
};

// Shows the rules of `pageType` (the current page's type code) modally, at
// the size the user left it last (kept in the options). A missing rules file
// or type still opens the dialog, with an empty page.
void showRulesDialog(wxWindow* parent, int pageType);

// Opens the help book found beside the program (or in the installed share
// folder) in the help viewer. The viewer is not modal and is kept for the
// whole run; a missing or broken book is reported in one "Ошибка" message.
void showProgramHelp(wxWindow* parent);
// The same for a given book file; true when the book is shown.
bool showHelpBook(wxWindow* parent, const wxString& bookPath);
// The help viewer of this run, nullptr before the first use.
wxHtmlHelpController* programHelpController();
// Where the viewer opens over a window at `owner` (screen coordinates):
// kHelpViewerSize centred on it, less on a smaller window (nine tenths of
// it, but not below 640 x 480 where it has room).
extern const wxSize kHelpViewerSize;
wxRect helpViewerRect(const wxRect& owner);
// Closes the viewer and frees it. Also happens by itself when the window
// that first asked for help is destroyed.
void closeProgramHelp();
