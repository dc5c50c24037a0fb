// libcurl, loaded the first time the site is used rather than when the
// program starts: its chain of libraries (TLS, HTTP/2, Kerberos, LDAP...)
// is a tenth of the time to the first window, and most sessions never talk
// to the site. Only the functions the HTTP client calls are looked up.
#pragma once

#include <curl/curl.h>

#include <string>

struct CurlLibrary {
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_perform)(CURL*);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    void (*easy_cleanup)(CURL*);
    const char* (*easy_strerror)(CURLcode);
    curl_slist* (*slist_append)(curl_slist*, const char*);
    void (*slist_free_all)(curl_slist*);
    curl_mime* (*mime_init)(CURL*);
    void (*mime_free)(curl_mime*);
    curl_mimepart* (*mime_addpart)(curl_mime*);
    CURLcode (*mime_name)(curl_mimepart*, const char*);
    CURLcode (*mime_data)(curl_mimepart*, const char*, size_t);
    CURLcode (*mime_filedata)(curl_mimepart*, const char*);
};

// The library, loaded on the first call (from any thread); nullptr when it
// cannot be loaded, with what went wrong in `why`.
const CurlLibrary* curlLibrary(std::string* why = nullptr);
