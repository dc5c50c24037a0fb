// The site client's windows in the running program, over a parent window.
#pragma once

#include "site/SiteDialogs.h"

class wxWindow;

class WindowSiteDialogs : public SiteDialogs {
public:
    explicit WindowSiteDialogs(wxWindow* parent) : parent_(parent) {}

    std::unique_ptr<SiteProgress> progress(const wxString& title, const wxString& message,
                                           int range) override;
    void editProfile(roOptions& options) override;
    void showNewsPage(const wxString& htmlFile) override;

private:
    wxWindow* parent_;
};
