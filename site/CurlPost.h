// The HTTP POST client over libcurl: one object per request, one transfer.
#pragma once

#include "site/Http_POST.h"

#include "site/CurlLibrary.h"

#include <curl/curl.h>
#include <wx/string.h>

#include <string>

class CurlPost : public Http_POST {
public:
    // `baseUrl` is scheme://host[:port] (http or https only); `path` starts
    // with "/".
    CurlPost(const std::string& baseUrl, const std::string& path);
    ~CurlPost() override;
    CurlPost(const CurlPost&) = delete;
    CurlPost& operator=(const CurlPost&) = delete;

    void setProxy(const std::string& host, const std::string& port, const std::string& login,
                  const std::string& password) override;
    std::string perform() override;
    void addFile(const std::string& name, const std::string& path) override;
    void addField(const std::string& name, const std::string& value) override;
    bool isSent() override { return sent_; }

    void setAnswerLimit(size_t maxBytes) override { limit_ = maxBytes; }
    void setProgress(TransferProgress* progress) override { progress_ = progress; }
    TransferStatus status() const override { return status_; }

    // How long a connection may take; how long the transfer may average
    // below `lowSpeedBytesPerSecond` (a stalled or dripping site) before it
    // is given up; and the whole request's time: `wholeSeconds` plus the
    // time the answer's size cap takes at `slowestBytesPerSecond` (a few
    // minutes for lists and news, longer for downloads), so that a site
    // just above the low speed ends too. Tests shorten them.
    struct Timeouts {
        long connectSeconds = 20;
        long lowSpeedSeconds = 30;
        long wholeSeconds = 180;
        long slowestBytesPerSecond = 64 * 1024;
        long lowSpeedBytesPerSecond = 1024;
    };
    static void setTimeouts(const Timeouts& t);
    static Timeouts timeouts();

private:
    static size_t onData(char* data, size_t size, size_t count, void* self);
    static int onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
    // Tells the user: a Russian sentence, then the library's text and code
    // on a line of details.
    void fail(const wxString& sentence, int code, const std::string& text);

    std::string missingLibrary_;  // why libcurl could not be loaded
    const CurlLibrary* lib_ = nullptr;
    CURL* curl_ = nullptr;
    curl_mime* form_ = nullptr;
    bool sent_ = true;
    bool performed_ = false;
    std::string url_;
    std::string proxyHost_, proxyPort_, proxyLogin_, proxyPassword_;
    bool proxySet_ = false;
    size_t limit_ = size_t(8) << 20;
    TransferProgress* progress_ = nullptr;
    std::string answer_;
    bool overLimit_ = false;
    TransferStatus status_ = TransferStatus::Failed;
};
