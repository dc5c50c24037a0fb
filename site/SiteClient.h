// The site's operations as the issue chooser calls them: refresh the list of
// site issues (with the account's issues and the news), show the news, and
// download issues into the data folder.
#pragma once

#include "issue/IssueRecord.h"
#include "site/SiteProtocol.h"

#include <wx/string.h>

#include <functional>
#include <vector>

class roOptions;
class SiteDialogs;

class SiteClient {
public:
    SiteClient(roOptions& options, SiteDialogs& dialogs) : options_(options), dialogs_(dialogs) {}

    struct CatalogueHooks {
        // Bought issues were downloaded: the chooser rescans its local issues
        // (before the list is fetched again).
        std::function<void()> rescanLocalIssues;
        // The requests are done and `siteIssues` holds the new list: the
        // chooser rebuilds its site group (before the news are shown).
        std::function<void()> siteIssuesReady;
    };

    // Fetches the issue list into `siteIssues` (emptied first), then the
    // account's issues (raising their states; bought issues not yet
    // available are offered for download, and after a download the refresh
    // runs again), then the news when the site's news stamp changed. Asks
    // for the profile first when the login or password is empty. False when
    // the list could not be had (the user has been told) or the user
    // cancelled.
    bool fetchCatalogue(std::vector<IssueRecord>& siteIssues, AccountStates& states,
                        const CatalogueHooks& hooks = {});

    // Fetches the news page into "lastnews.html", stores the site's stamp
    // and then shows the page when it is not empty. True when the request
    // succeeded (an empty answer included).
    bool showNews(const wxString& siteNewsStamp);
    // The same, keeping the stored stamp (the news asked for by the user).
    bool showNews();

    // The news stamp as the options file gives it back once stored.
    static wxString storedNewsStamp(const wxString& stamp);

    struct DownloadResult {
        bool accepted = false;          // false only when the user declined
        std::vector<wxString> written;  // checked issue files now in the data folder
    };
    // Downloads each issue (from its download reference) into the data
    // folder. An answer replaces the issue's file only after it was checked
    // to be that issue; the first written file becomes the last issue
    // (`LastNumber`, `LastIssue`).
    DownloadResult downloadIssues(const std::vector<IssueRecord>& issues, bool askFirst);

private:
    bool storeDownload(const IssueRecord& issue, const wxString& fileName, const std::string& bytes,
                       wxString& target);

    roOptions& options_;
    SiteDialogs& dialogs_;
};
