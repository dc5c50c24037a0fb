// Where the publisher's site is: the build setting TUMAR_SITE_URL, which the
// environment variable of the same name overrides at run time.
#pragma once

#include <wx/string.h>

// scheme://host[:port], without a trailing path.
wxString siteBaseUrl();
// The host alone, for messages that name the site.
wxString siteHostForMessages();
