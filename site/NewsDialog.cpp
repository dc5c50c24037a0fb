#include "site/NewsDialog.h"

#include "platform/AtomicFile.h"
#include "platform/SiteHost.h"
#include "site/SiteProtocol.h"
#include "site/SiteRequest.h"
#include "widgets/CustomHtmlWindow.h"
#include "widgets/DialogKeys.h"

#include <wx/sizer.h>

NewsDialog::NewsDialog(wxWindow* parent, const wxString& htmlFile)
    : wxDialog(parent, wxID_ANY, L"Новости Тумаря", wxDefaultPosition, wxSize(640, 480),
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER) {
    page_ = new CustomHtmlWindow(this);
    // The page comes from the site: it loads no picture from anywhere.
    page_->setLoadsNothing(true);
    // The page is decoded here: the view knows only one of the ways a page
    // can declare its charset. A page too deep or too large for the view is
    // replaced by a notice with a link to the site.
    std::string html;
    if (tum::readFileBounded(htmlFile, html, siteLimits::kNewsAnswer) == tum::ReadResult::Ok)
        page_->SetPage(siteProtocol::newsViewPage(siteProtocol::newsPageText(html), siteBaseUrl()));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(page_, 1, wxEXPAND);
    SetSizer(sizer);
    Centre();
    // Escape closes the news.
    closeOnEscape(*this);
}
