// Sending the site request assembled on the options store: the login and
// proxy settings come from the options, the address from the site setting.
#pragma once

#include "site/Http_POST.h"

#include <wx/string.h>

#include <cstddef>
#include <string>

class roOptions;
class wxXmlDocument;

// Caps on what one answer may hold once decoded.
namespace siteLimits {
constexpr size_t kXmlAnswer = size_t(8) << 20;
constexpr size_t kNewsAnswer = size_t(4) << 20;
constexpr size_t kDownloadAnswer = size_t(64) << 20;
}  // namespace siteLimits

struct SiteAnswer {
    TransferStatus status = TransferStatus::Failed;
    std::string body;
    bool ok() const { return status == TransferStatus::Ok; }
};

struct SiteRequestOptions {
    size_t maxAnswer = siteLimits::kXmlAnswer;
    TransferProgress* progress = nullptr;
};

// Sends the pending request (with "login" and "pass" first when
// `withLogin`), empties its fields and returns the answer. A failure has been
// told to the user ("Ошибка соединения!") and gives an empty body.
SiteAnswer requestText(roOptions& options, bool withLogin, const SiteRequestOptions& how = {});

// requestText, then the answer parsed as XML into `doc`. An answer that is
// not XML is told to the user ("Невозможно разобрать ответ!") and leaves
// `doc` without a root; so does an empty or failed answer (silently).
TransferStatus requestXml(roOptions& options, bool withLogin, wxXmlDocument& doc,
                          const SiteRequestOptions& how = {});

// Parses an answer (UTF-8 unless it declares otherwise); false, and `doc`
// without a root, when it is not a document this client reads.
bool parseAnswerXml(const std::string& answer, wxXmlDocument& doc);

// The text of the parse-failure message: the answer decoded from
// Windows-1251, control characters replaced, at most 2,000 characters and
// "…" when cut.
wxString answerExcerpt(const std::string& answer);

