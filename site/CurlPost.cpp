/*
 * Sends one multipart form by HTTP POST and returns the body of a 200 answer; a status tells how
 * it ended, and fail() words errors for the user. The constructor gets the library's function
 * table and opens the handle and the form. Fields, files, proxy, size cap and progress come next,
 * then perform(), which works once because it uses up the form. While it blocks, the library calls
 * back into onData, which gathers the body up to the cap, and onProgress, which can cancel.
 */
#include "site/CurlPost.h"

#include "platform/Cp1251.h"
#include "platform/UserPrompt.h"
#include "site/TransferProgress.h"

#include <wx/string.h>

#include <algorithm>
#include <cstring>

namespace {

// Shared by all requests and read while perform() sets its options, so a change does not touch a
// transfer already running.
CurlPost::Timeouts g_timeouts;

const char* const kUserAgent =
    "Mozilla/5.0 (Windows; I; Windows NT 5.1; ru; rv:1.9.2.13) Gecko/20100101 Firefox/4.0";

// A proxy port as typed: empty means the library's default; otherwise a
// number 1..65535 (blanks around it are ignored). -1 when it is neither.
long proxyPortNumber(std::string text) {
    while (!text.empty() && text.front() == ' ') text.erase(0, 1);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (text.empty()) return 0;
    // Five digits reach at most 99999, which fits a 32-bit long, so the sum below cannot overflow.
    // Leading zeros count: "00080" gives 80, "000080" is refused.
    if (text.size() > 5) return -1;
    long port = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        port = port * 10 + (c - '0');
    }
    // A typed "0" is refused here, so a result of 0 means only that nothing was typed.
    return port >= 1 && port <= 65535 ? port : -1;
}

// Whole mebibytes, rounded down: 8388608 bytes give "8".
std::string megabytes(size_t bytes) { return std::to_string(bytes >> 20); }

// What a failure means, in the user's words; the library's own text follows
// it in the box as details for the curious.
wxString failureSentence(CURLcode code) {
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return L"Сайт не ответил вовремя: время ожидания истекло. Попробуйте позже.";
    case CURLE_COULDNT_RESOLVE_HOST:
        return L"Адрес сайта не найден. Проверьте подключение к Интернету.";
    case CURLE_COULDNT_RESOLVE_PROXY:
        return L"Адрес прокси-сервера не найден. Проверьте настройки прокси в профиле.";
    case CURLE_COULDNT_CONNECT:
        return L"Сайт отказал в соединении или недоступен. Попробуйте позже.";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return L"Сертификат сайта не прошёл проверку: безопасное соединение невозможно.";
    case CURLE_UNSUPPORTED_PROTOCOL:  // an answer without an HTTP status line
    case CURLE_WEIRD_SERVER_REPLY:
        return L"Сайт ответил не по протоколу HTTP. Проверьте адрес сайта и настройки прокси.";
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
        return L"Соединение с сайтом прервалось. Попробуйте ещё раз.";
    default:
        return L"Не удалось связаться с сайтом.";
    }
}

}  // namespace

void CurlPost::setTimeouts(const Timeouts& t) { g_timeouts = t; }
CurlPost::Timeouts CurlPost::timeouts() { return g_timeouts; }

// The initialisers rely on the order of the members in the class: missingLibrary_ must exist
// before curlLibrary() writes to it, and lib_ must be set before curl_ uses it.
CurlPost::CurlPost(const std::string& baseUrl, const std::string& path)
    : lib_(curlLibrary(&missingLibrary_)), curl_(lib_ ? lib_->easy_init() : nullptr), url_(baseUrl + path) {
    if (curl_) form_ = lib_->mime_init(curl_);
}

CurlPost::~CurlPost() {
    // The form is still here only when no transfer took place, as perform() frees it and nulls the
    // pointer. A non-null form_ or curl_ implies a non-null lib_.
    if (form_) lib_->mime_free(form_);
    if (curl_) lib_->easy_cleanup(curl_);
}

// Only stores the values; perform() checks the port and ignores all of them when the host is
// empty.
void CurlPost::setProxy(const std::string& host, const std::string& port, const std::string& login,
                        const std::string& password) {
    proxySet_ = true;
    proxyHost_ = host;
    proxyPort_ = port;
    proxyLogin_ = login;
    proxyPassword_ = password;
}

void CurlPost::addField(const std::string& name, const std::string& value) {
    if (!form_) return;
    curl_mimepart* part = lib_->mime_addpart(form_);
    lib_->mime_name(part, name.c_str());
    // The library copies the text up to its first zero byte, so the caller's strings need not
    // outlive the call.
    lib_->mime_data(part, value.c_str(), CURL_ZERO_TERMINATED);
}

void CurlPost::addFile(const std::string& name, const std::string& path) {
    if (!form_) return;
    curl_mimepart* part = lib_->mime_addpart(form_);
    lib_->mime_name(part, name.c_str());
    // Only the path is kept: the file is read during the transfer and must stay in place until
    // perform() returns.
    lib_->mime_filedata(part, path.c_str());
}

size_t CurlPost::onData(char* data, size_t size, size_t count, void* self) {
    auto* post = static_cast<CurlPost*>(self);
    const size_t bytes = size * count;
    // answer_ never outgrows the cap, so the unsigned subtraction cannot wrap. A chunk that does
    // not fit is refused whole: with 600 bytes left, a chunk of 1000 adds nothing.
    if (bytes > post->limit_ - post->answer_.size()) {
        post->overLimit_ = true;
        return bytes == 0 ? 1 : 0;  // any other count than `bytes` stops the transfer
    }
    post->answer_.append(data, bytes);
    return bytes;
}

int CurlPost::onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* post = static_cast<CurlPost*>(self);
    // A non-zero result makes the transfer end with CURLE_ABORTED_BY_CALLBACK; without a progress
    // object it is never cancelled here.
    return post->progress_ && !post->progress_->keepGoing() ? 1 : 0;
}

void CurlPost::fail(const wxString& sentence, int code, const std::string& text) {
    // The proxy credentials never reach a message, whatever the library says.
    wxString shown = wxString::FromUTF8(text.c_str());
    // FromUTF8 yields an empty string for bytes that are not valid UTF-8, such as system messages
    // in the Windows code page.
    if (shown.empty()) shown = tum::cp1251::decode(text);
    // The password goes first: with login "ivan" and password "ivan77", replacing the login first
    // would leave "***77".
    for (const std::string* secret : {&proxyPassword_, &proxyLogin_}) {
        if (secret->size() >= 3) shown.Replace(tum::cp1251::decode(*secret), "***");
    }
    shown.Replace("\r", " ");
    shown.Replace("\n", " ");
    shown.Trim();
    wxString message = sentence;
    // The library's English goes on a line of its own, named as details,
    // so that the message reads as one Russian sentence.
    if (!shown.empty()) {
        message += L"\n\nПодробности: " + shown;
        if (code != 0) message += wxString::Format(L" (код %d)", code);
    }
    tum::prompt().tell(message, L"Ошибка соединения!", tum::PromptIcon::Error);
}

std::string CurlPost::perform() {
    // Set before any return, so each early exit below reports Failed, as does a second call even
    // after a successful first.
    status_ = TransferStatus::Failed;
    answer_.clear();
    overLimit_ = false;
    if (performed_) return std::string();
    if (!lib_) {
        performed_ = true;
        fail(L"Не найдена библиотека libcurl, без которой программа не может связаться с сайтом. "
             L"Переустановите программу.",
             0, missingLibrary_);
        return std::string();
    }
    if (!curl_) return std::string();
    performed_ = true;

    long proxyPort = 0;
    if (proxySet_ && !proxyHost_.empty()) {
        proxyPort = proxyPortNumber(proxyPort_);
        if (proxyPort < 0) {
            // With no details text the code is not shown; fail() prints it only after a text.
            fail(L"Неверный порт прокси-сервера: укажите число от 1 до 65535 в профиле.",
                 CURLE_COULDNT_RESOLVE_PROXY, std::string());
            return std::string();
        }
    }

    char errorText[CURL_ERROR_SIZE];
    errorText[0] = '\0';
    // A header name without a value removes the header. Otherwise the library may announce a large
    // form with "Expect: 100-continue" and wait for a reply before sending it.
    curl_slist* headers = lib_->slist_append(nullptr, "Expect:");

    lib_->easy_setopt(curl_, CURLOPT_HTTPHEADER, headers);
    lib_->easy_setopt(curl_, CURLOPT_URL, url_.c_str());
    lib_->easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "http,https");
    lib_->easy_setopt(curl_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // A redirect is not followed: a 302 arrives as a finished transfer and ends in the HTTP error
    // branch below.
    lib_->easy_setopt(curl_, CURLOPT_FOLLOWLOCATION, 0L);
    lib_->easy_setopt(curl_, CURLOPT_USERAGENT, kUserAgent);
    lib_->easy_setopt(curl_, CURLOPT_ACCEPT_ENCODING, "");
    // Bodies are unpacked before onData sees them, so its cap counts unpacked bytes.
    lib_->easy_setopt(curl_, CURLOPT_HTTP_CONTENT_DECODING, 1L);
    lib_->easy_setopt(curl_, CURLOPT_PROXYAUTH, long(CURLAUTH_ANY));
    if (proxySet_ && !proxyHost_.empty()) {
        lib_->easy_setopt(curl_, CURLOPT_PROXY, proxyHost_.c_str());
        if (proxyPort > 0) lib_->easy_setopt(curl_, CURLOPT_PROXYPORT, proxyPort);
        // Separate options, so that a colon in the login stays in the login.
        if (!proxyLogin_.empty() || !proxyPassword_.empty()) {
            lib_->easy_setopt(curl_, CURLOPT_PROXYUSERNAME, proxyLogin_.c_str());
            lib_->easy_setopt(curl_, CURLOPT_PROXYPASSWORD, proxyPassword_.c_str());
        }
    } else {
        // An empty proxy also keeps the library from taking one from the
        // environment (http_proxy and the like).
        lib_->easy_setopt(curl_, CURLOPT_PROXY, "");
    }
    lib_->easy_setopt(curl_, CURLOPT_MIMEPOST, form_);
    lib_->easy_setopt(curl_, CURLOPT_ERRORBUFFER, errorText);
    lib_->easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &CurlPost::onData);
    lib_->easy_setopt(curl_, CURLOPT_WRITEDATA, this);
    // Refuses an answer whose announced size is over the cap; onData covers those that announce
    // none. The cast matters because a variadic call does not convert to the type the option
    // expects.
    lib_->easy_setopt(curl_, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limit_));
    lib_->easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT, g_timeouts.connectSeconds);
    // A limit of 0 would switch the low speed check off.
    lib_->easy_setopt(curl_, CURLOPT_LOW_SPEED_LIMIT, std::max(1L, g_timeouts.lowSpeedBytesPerSecond));
    lib_->easy_setopt(curl_, CURLOPT_LOW_SPEED_TIME, g_timeouts.lowSpeedSeconds);
    // At least 1, as it divides below. With the defaults, 8 MiB at 64 KiB/s adds 128 seconds to
    // 180, giving 308; the addition is capped at a day.
    const long rate = std::max(1L, g_timeouts.slowestBytesPerSecond);
    lib_->easy_setopt(curl_, CURLOPT_TIMEOUT,
                     g_timeouts.wholeSeconds + long(std::min<size_t>(limit_ / size_t(rate), 24 * 3600)));
    lib_->easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    // Progress calls are off by default; without this onProgress would never run.
    lib_->easy_setopt(curl_, CURLOPT_NOPROGRESS, 0L);
    lib_->easy_setopt(curl_, CURLOPT_XFERINFOFUNCTION, &CurlPost::onProgress);
    lib_->easy_setopt(curl_, CURLOPT_XFERINFODATA, this);

    const CURLcode code = lib_->easy_perform(curl_);

    lib_->mime_free(form_);
    // Keeps the destructor from freeing the form again and turns later addField and addFile calls
    // into no-ops.
    form_ = nullptr;
    lib_->slist_free_all(headers);
    // The buffer is local to this function, while the handle lives until the destructor.
    lib_->easy_setopt(curl_, CURLOPT_ERRORBUFFER, nullptr);

    if (code == CURLE_OK) {
        // Only a 200 answer is the site's answer: an error status (a proxy's
        // or a server's page, whatever its body) is a connection error.
        long httpStatus = 0;
        lib_->easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &httpStatus);
        if (httpStatus == 200) {
            status_ = TransferStatus::Ok;
            return std::move(answer_);
        }
        // Swapping releases the memory, which clear() would usually keep.
        std::string().swap(answer_);
        fail(wxString::Format(L"Сайт ответил ошибкой (код HTTP %ld). Попробуйте позже.", httpStatus),
             0, std::string());
        return std::string();
    }
    std::string().swap(answer_);
    // Cancelling shows no box, since the progress object asked for it.
    if (code == CURLE_ABORTED_BY_CALLBACK) {
        status_ = TransferStatus::Cancelled;
    } else if (overLimit_ || code == CURLE_FILESIZE_EXCEEDED) {
        // A refusal by onData comes back as a general write error, so overLimit_ is what tells it
        // apart.
        status_ = TransferStatus::TooLarge;
        fail(wxString::FromUTF8("Ответ сайта больше " + megabytes(limit_) + " МБ: он не принят."), code,
             std::string());
    } else {
        fail(failureSentence(code), code,
             errorText[0] ? std::string(errorText) : std::string(lib_->easy_strerror(code)));
    }
    return std::string();
}
