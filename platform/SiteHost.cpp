#include "platform/SiteHost.h"

#include <cstdlib>

#ifndef TUMAR_SITE_URL_DEFAULT
#define TUMAR_SITE_URL_DEFAULT "http://127.0.0.1:8765"
#endif

wxString siteBaseUrl() {
    const char* env = std::getenv("TUMAR_SITE_URL");
    wxString url = wxString::FromUTF8(env && *env ? env : TUMAR_SITE_URL_DEFAULT);
    url.Trim(true).Trim(false);
    size_t scheme = url.find("://");
    if (scheme == wxString::npos) {
        // A bare host name gets TLS: plain http carries the password in the
        // clear and is used only where the setting says so.
        url = "https://" + url;
        scheme = 5;
    }
    size_t slash = url.find('/', scheme + 3);
    if (slash != wxString::npos) url.Truncate(slash);
    return url;
}

wxString siteHostForMessages() {
    wxString host = siteBaseUrl().AfterFirst(':').Mid(2);  // after "scheme://"
    if (host.Contains("@")) host = host.AfterLast('@');
    if (host.StartsWith("[")) return host.BeforeFirst(']') + "]";  // IPv6 literal
    return host.BeforeFirst(':');
}
