// The page chooser "Выбор страницы": every page of the open issue as a
// thumbnail button, the current page marked and the pages solved correctly
// marked «решено верно» across their foot; a click makes that page
// current and ends the dialog with OK.
#pragma once

#include <wx/dialog.h>

#include <vector>

class tumNet;
class tumNumber;
class wxBitmapButton;
class wxScrolledWindow;

class tumPageDlg : public wxDialog {
public:
    static constexpr int kThumbnailSize = 250;
    // A page shown by one button has 5001 + its index; a wide page shown by
    // two has 5001 + index for its left half and 6001 + index for its right.
    static constexpr int kFirstPageId = 5001;
    static constexpr int kRightHalfId = 6001;
    static constexpr int kColumns = 3;

    // `shownPage`: the page of issue.current on the canvas (its thumbnail is
    // drawn from it), or null.
    tumPageDlg(wxWindow* parent, tumNumber& issue, tumNet* shownPage = nullptr);

    // What a click on the thumbnail button `id` does.
    void pageClicked(int id);

    const std::vector<wxBitmapButton*>& buttons() const { return buttons_; }
    wxScrolledWindow* pane() const { return pane_; }
    // The pages marked solved correctly (read from the issue's aids file).
    const std::vector<int>& solvedPages() const { return solvedPages_; }

private:
    tumNumber& issue_;
    wxScrolledWindow* pane_ = nullptr;
    std::vector<wxBitmapButton*> buttons_;
    std::vector<int> solvedPages_;
};

// Tool "Выбрать страницу": shows the chooser for the issue; true when a page
// was chosen (it is the issue's current page now and is to be shown).
bool runPageChooser(wxWindow* frame, tumNumber& issue, tumNet* shownPage = nullptr);
