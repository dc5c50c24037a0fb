// The font dialog: the user picks the font of the letters in the cells and
// the font of the clues, the pages' theme, whether the status line shows
// the time spent on the page and whether Page Down / Up skip filled words. The choices go straight into the options and are
// written with them at program end; pages use them when they are rebuilt.
#pragma once

#include <wx/dialog.h>
#include <wx/font.h>

#include <functional>

class wxCheckBox;
class wxChoice;
class wxTextCtrl;

enum {
    ID_CELL_FONT = 1000,      // "..." beside the cell-font sample
    ID_CLUE_FONT = 1001,      // "..." beside the clue-font sample
    ID_DEFAULT_FONTS = 1002,  // "По умолчанию"
    ID_THEME = 1003,          // "Тема:" as the desktop, light, dark
    ID_SHOW_TIMER = 1004,     // "Показывать время решения"
    ID_SKIP_FILLED = 1005,    // "Следующее слово — незаполненное"
};

class tumFontDialog : public wxDialog {
public:
    explicit tumFontDialog(wxWindow* parent);

    // The font of the letters in the cells and the font of the clues, as the
    // options describe them now.
    static wxFont cellFont();
    static wxFont clueFont();

    // Weight codes kept in the options file: 90 normal, 91 light, 92 bold.
    static long weightCode(const wxFont& font);

    // The system font chooser: shows `initial` under `caption` and returns
    // true with the confirmed font in `chosen`. Replaceable (tests); an empty
    // function restores the system chooser.
    using FontChooser = std::function<bool(wxWindow* parent, const wxFont& initial,
                                           const wxString& caption, wxFont* chosen)>;
    static void setFontChooser(FontChooser chooser);

    wxTextCtrl* cellSample() const { return cellSample_; }
    wxTextCtrl* clueSample() const { return clueSample_; }
    wxChoice* theme() const { return theme_; }
    wxCheckBox* showTimer() const { return showTimer_; }
    wxCheckBox* skipFilled() const { return skipFilled_; }

private:
    void onChooseCellFont(wxCommandEvent&);
    void onChooseClueFont(wxCommandEvent&);
    void onDefaults(wxCommandEvent&);
    // Shows both samples in the fonts the options hold now.
    void showSamples();

    wxTextCtrl* cellSample_ = nullptr;
    wxTextCtrl* clueSample_ = nullptr;
    wxChoice* theme_ = nullptr;
    wxCheckBox* showTimer_ = nullptr;
    wxCheckBox* skipFilled_ = nullptr;
};

// Tool "Шрифты": shows the dialog modally, then puts in place the palette of
// the theme chosen, and returns its result. The caller rebuilds the shown
// page whatever the result, so new fonts and colours take effect.
int showFontDialog(wxWindow* parent);
