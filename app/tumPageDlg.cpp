#include "app/tumPageDlg.h"

#include "widgets/DialogKeys.h"
#include "engine/PageFactory.h"
#include "engine/PageStyle.h"
#include "engine/SolvedShare.h"
#include "issue/PageAids.h"
#include "issue/tumNumber.h"

#include <wx/bmpbuttn.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>

namespace {

// The thumbnail with every pixel of one colour (the page background)
// replaced by another.
wxBitmap recoloured(const wxBitmap& thumbnail, const wxColour& from, const wxColour& to) {
    wxImage image = thumbnail.ConvertToImage();
    image.Replace(from.Red(), from.Green(), from.Blue(), to.Red(), to.Green(), to.Blue());
    return wxBitmap(image);
}

// The thumbnail with the mark of a page solved correctly: a band across
// its foot with a tick and «решено верно».
wxBitmap withSolvedMark(const wxBitmap& thumbnail) {
    wxBitmap marked(thumbnail.ConvertToImage());
    wxMemoryDC dc(marked);
    const PageStyle& style = PageStyle::shared();
    const int w = marked.GetWidth(), h = marked.GetHeight(), band = 26;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(style.solvedMark));
    dc.DrawRectangle(0, h - band, w, band);
    dc.SetPen(wxPen(style.solvedMarkText, 3));
    const wxPoint tick[3] = {{8, h - band / 2}, {13, h - 7}, {24, h - band + 6}};
    dc.DrawLines(3, tick);
    dc.SetFont(wxFontInfo(10).Bold());
    dc.SetTextForeground(style.solvedMarkText);
    const wxString text = L"решено верно";
    const wxSize extent = dc.GetTextExtent(text);
    dc.DrawText(text, 32, h - band + (band - extent.y) / 2);
    dc.SelectObject(wxNullBitmap);
    return marked;
}

// The part of the screen a dialog may take, less room for its frame.
wxSize usableScreen(const wxWindow* window) {
    const int display = wxDisplay::GetFromWindow(window);
    const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
    return wxSize(std::max(200, area.GetWidth() - 40), std::max(200, area.GetHeight() - 80));
}

}  // namespace

tumPageDlg::tumPageDlg(wxWindow* parent, tumNumber& issue, tumNet* shownPage)
    : wxDialog(parent, wxID_ANY, L"Выбор страницы"), issue_(issue) {
    std::vector<wxBitmap> thumbnails = buildThumbnails(issue_, kThumbnailSize, kThumbnailSize, shownPage);
    // The pages solved correctly, by the issue's aids.
    for (const auto& [index, page] : issue_.aids())
        if (page.solvedCorrectly && index >= 0 && size_t(index) < thumbnails.size() && thumbnails[size_t(index)].IsOk()) {
            thumbnails[size_t(index)] = withSolvedMark(thumbnails[size_t(index)]);
            solvedPages_.push_back(index);
        }
    const PageStyle& style = PageStyle::shared();
    SetBackgroundColour(style.background);

    // An issue of many pages would not fit on the screen: the buttons sit
    // on a pane that scrolls when it has to.
    pane_ = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL);
    pane_->SetBackgroundColour(style.background);
    auto* grid = new wxGridSizer(kColumns, 1, 0);
    wxBitmapButton* current = nullptr;
    for (size_t i = 0; i < thumbnails.size(); ++i) {
        const wxBitmap& thumbnail = thumbnails[i];
        const bool isCurrent = i == issue_.current;
        std::vector<std::pair<int, wxBitmap>> parts;
        if (thumbnail.GetWidth() == kThumbnailSize) {
            parts.emplace_back(kFirstPageId + int(i), thumbnail);
        } else {
            const int half = thumbnail.GetWidth() / 2, height = thumbnail.GetHeight();
            parts.emplace_back(kFirstPageId + int(i), thumbnail.GetSubBitmap(wxRect(0, 0, half, height)));
            parts.emplace_back(kRightHalfId + int(i), thumbnail.GetSubBitmap(wxRect(half, 0, half, height)));
        }
        for (auto& [id, bitmap] : parts) {
            const wxBitmap normal = isCurrent ? recoloured(bitmap, style.background, style.shadow) : bitmap;
            auto* button = new wxBitmapButton(pane_, id, normal, wxDefaultPosition, wxDefaultSize,
                                              wxBORDER_NONE | wxBU_EXACTFIT);
            // The hovered look is made when the pointer first comes: an
            // issue of many pages opens without recolouring every page.
            if (!isCurrent)
                button->Bind(wxEVT_ENTER_WINDOW, [button](wxMouseEvent& event) {
                    event.Skip();
                    if (!button->GetBitmapCurrent().IsOk()) {
                        const PageStyle& style = PageStyle::shared();
                        button->SetBitmapCurrent(
                            recoloured(button->GetBitmapLabel(), style.background, style.lightOf(CellStyle::Selected)));
                    }
                });
            if (std::find(solvedPages_.begin(), solvedPages_.end(), int(i)) != solvedPages_.end())
                button->SetToolTip(L"Решено верно");
            if (isCurrent && !current) current = button;
            grid->Add(button);
            buttons_.push_back(button);
        }
    }
    pane_->SetSizer(grid);

    const wxSize natural = grid->CalcMin();
    const wxSize screen = usableScreen(parent ? parent : this);
    wxSize shown(std::min(natural.GetWidth(), screen.GetWidth()), std::min(natural.GetHeight(), screen.GetHeight()));
    if (shown.GetHeight() < natural.GetHeight()) {
        shown.IncBy(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, pane_), 0);
        pane_->SetScrollRate(0, 20);
    }
    pane_->SetMinSize(shown);
    pane_->FitInside();

    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(pane_, 1, wxEXPAND);
    SetSizerAndFit(outer);
    Centre(wxBOTH);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { pageClicked(event.GetId()); }, kFirstPageId,
         kRightHalfId + 999);
    // Escape closes it, leaving the shown page as it is.
    closeOnEscape(*this);
    if (current) {
        current->SetFocus();
        int unitX = 0, unitY = 0;
        pane_->GetScrollPixelsPerUnit(&unitX, &unitY);
        if (unitY > 0) pane_->Scroll(-1, current->GetPosition().y / unitY);
    }
}

void tumPageDlg::pageClicked(int id) {
    issue_.solvedShareWanted = true;
    const size_t index = size_t((id - kFirstPageId) % 1000);
    if (index < issue_.pages.size()) {
        // Every page's share is known from its thumbnail: nothing is built
        // again, and the list is written only when the figure changed.
        computeSolvedShare(issue_);
        issue_.current = index;
    }
    if (IsModal())
        EndModal(wxID_OK);
    else
        SetReturnCode(wxID_OK);
}

bool runPageChooser(wxWindow* frame, tumNumber& issue, tumNet* shownPage) {
    // Taken down when the program is next idle, once the page chosen is
    // shown: destroying a button for every page of a large issue takes
    // longer than showing the page.
    auto* dialog = new tumPageDlg(frame, issue, shownPage);
    const bool chosen = dialog->ShowModal() == wxID_OK;
    dialog->Destroy();
    return chosen;
}
