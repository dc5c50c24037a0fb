// The publisher's news page in an HTML view whose links go to the browser.
#pragma once

#include <wx/dialog.h>

class CustomHtmlWindow;

class NewsDialog : public wxDialog {
public:
    NewsDialog(wxWindow* parent, const wxString& htmlFile);
    CustomHtmlWindow* page() const { return page_; }

private:
    CustomHtmlWindow* page_;
};
