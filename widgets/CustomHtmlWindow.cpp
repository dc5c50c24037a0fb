/*
 * Sends clicked web links to a replaceable opener function and blocks network addresses while a
 * page loads. A click is trimmed, tested by isBrowserLink() and only then passed on; other links
 * do nothing. The opener is one global shared by all windows of this class.
 */
#include "widgets/CustomHtmlWindow.h"

#include <wx/utils.h>

namespace {

bool openInBrowser(const wxString& url) { return wxLaunchDefaultBrowser(url); }

CustomHtmlWindow::Opener g_opener = openInBrowser;

bool hasScheme(const wxString& url, const char* scheme) {
    return url.Lower().StartsWith(scheme);
}

}  // namespace

CustomHtmlWindow::CustomHtmlWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                   const wxSize& size, long style)
    : wxHtmlWindow(parent, id, pos, size, style) {}

bool CustomHtmlWindow::isBrowserLink(const wxString& href) {
    wxString h = href;
    h.Trim(false).Trim(true);
    if (!(hasScheme(h, "http://") || hasScheme(h, "https://"))) return false;
    size_t hostStart = h.find("//") + 2;
    if (hostStart >= h.length()) return false;
    for (size_t i = 0; i < h.length(); ++i)
        if (h[i] < 0x21 || h[i] == 0x7F) return false;  // no blanks or control characters
    return true;
}

// Null restores the default browser opener, so g_opener can be called without a test.
void CustomHtmlWindow::setBrowserOpener(Opener opener) { g_opener = opener ? opener : openInBrowser; }

void CustomHtmlWindow::OnLinkClicked(const wxHtmlLinkInfo& link) {
    wxString href = link.GetHref();
    href.Trim(false).Trim(true);
    if (isBrowserLink(href)) g_opener(href);
}

wxHtmlOpeningStatus CustomHtmlWindow::OnOpeningURL(wxHtmlURLType, const wxString& url,
                                                   wxString*) const {
    // Pictures and frames may come from memory or local files, never from
    // the network; a view of outside pages opens nothing.
    if (loadsNothing_) return wxHTML_BLOCK;
    wxString u = url.Lower();
    if (u.StartsWith("http:") || u.StartsWith("https:") || u.StartsWith("ftp:"))
        return wxHTML_BLOCK;
    return wxHTML_OPEN;
}
