// The windows the site client opens: progress while it waits, the profile
// dialog and the news page. The program shows real dialogs; tests answer
// them without a display.
#pragma once

#include "site/TransferProgress.h"

#include <wx/string.h>

#include <memory>

class roOptions;

class SiteProgress : public TransferProgress {
public:
    // Each returns false once the user has cancelled.
    virtual bool setMessage(const wxString& message) = 0;
    virtual bool update(int value, const wxString& message) = 0;
};

class SiteDialogs {
public:
    virtual ~SiteDialogs() = default;
    // A progress indicator that stays up while the result lives.
    virtual std::unique_ptr<SiteProgress> progress(const wxString& title, const wxString& message,
                                                   int range) = 0;
    // The profile dialog, modal.
    virtual void editProfile(roOptions& options) = 0;
    // The news page (an HTML file in the data folder), modal.
    virtual void showNewsPage(const wxString& htmlFile) = 0;
};
