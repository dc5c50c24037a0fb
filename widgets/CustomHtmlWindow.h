// An HTML view whose links open in the user's web browser. It never follows
// a link itself and never fetches anything from the network: pages shown in
// it may come from the publisher's site.
#pragma once

#include <wx/html/htmlwin.h>

class CustomHtmlWindow : public wxHtmlWindow {
public:
    explicit CustomHtmlWindow(wxWindow* parent, wxWindowID id = wxID_ANY,
                              const wxPoint& pos = wxDefaultPosition,
                              const wxSize& size = wxDefaultSize,
                              long style = wxHW_DEFAULT_STYLE);

    // A view of outside pages (the news) loads nothing at all: no picture
    // from the disk, a device or the network; only its links work.
    void setLoadsNothing(bool on) { loadsNothing_ = on; }

    // Only absolute http and https addresses go to the browser.
    static bool isBrowserLink(const wxString& href);

    // Opens a link in the browser; replaceable in tests.
    using Opener = bool (*)(const wxString& url);
    static void setBrowserOpener(Opener opener);

protected:
    void OnLinkClicked(const wxHtmlLinkInfo& link) override;
    wxHtmlOpeningStatus OnOpeningURL(wxHtmlURLType type, const wxString& url,
                                     wxString* redirect) const override;

private:
    bool loadsNothing_ = false;
};
