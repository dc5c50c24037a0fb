/*
 * Opens the site client's windows over one parent window: the progress window is handed to the
 * caller, who owns it, while the profile and news windows are modal and return once closed.
 */
#include "site/WindowSiteDialogs.h"

#include "site/NewsDialog.h"
#include "site/SiteProgressDialog.h"
#include "site/roProfileDlg.h"

std::unique_ptr<SiteProgress> WindowSiteDialogs::progress(const wxString& title,
                                                          const wxString& message, int range) {
    return std::make_unique<SiteProgressDialog>(parent_, title, message, range);
}

void WindowSiteDialogs::editProfile(roOptions& options) {
    roProfileDlg dialog(parent_, options);
    dialog.ShowModal();
}

void WindowSiteDialogs::showNewsPage(const wxString& htmlFile) {
    NewsDialog dialog(parent_, htmlFile);
    dialog.ShowModal();
}
