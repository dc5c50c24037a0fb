#include "site/NewsDialog.h"

#include "widgets/CustomHtmlWindow.h"
#include "widgets/DialogKeys.h"
#include "platform/AtomicFile.h"
#include "site/SiteProtocol.h"
#include "site/SiteRequest.h"

#include <wx/sizer.h>

NewsDialog::NewsDialog(wxWindow* parent, const wxString& htmlFile)
    : wxDialog(parent, wxID_ANY, L"Новости Тумаря", wxDefaultPosition, wxSize(640, 480),
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER) {
    page_ = new CustomHtmlWindow(this);
    // The page is decoded here: the view knows only one of the ways a page
    // can declare its charset.
    std::string html;
    if (tum::readFileBounded(htmlFile, html, siteLimits::kNewsAnswer) == tum::ReadResult::Ok)
        page_->SetPage(siteProtocol::newsPageText(html));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(page_, 1, wxEXPAND);
    SetSizer(sizer);
    Centre();
    // Escape closes the news.
    closeOnEscape(*this);
}
