/*
 * Sends the request waiting on the options store and hands back the site's answer as text or as an
 * XML tree. The text path takes the request off the store, adds proxy, login, fields and files to
 * a POST and runs it. The XML path builds on it: a scan of the raw text first measures how deep
 * the tags nest, and the toolkit's parser runs when that stays within the cap. A body that cannot
 * be parsed is shown to the user as a shortened excerpt.
 */
#include "site/SiteRequest.h"

#include "options/roOptions.h"
#include "platform/SiteHost.h"
#include "platform/Cp1251.h"
#include "platform/UserPrompt.h"
#include "site/CurlPost.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

const size_t kExcerptChars = 2000;
// The toolkit's XML tree frees its nodes recursively: a document nested
// deeper than this is refused before it is parsed.
const int kMaxXmlDepth = 1000;

std::string ansi(const wxString& text) { return tum::cp1251::encode(text, '?'); }

size_t skipPast(const std::string& s, size_t from, const char* end) {
    // A missing end mark gives the size of the text, so the scan in nestingDepth ends there.
    size_t at = s.find(end, from);
    return at == std::string::npos ? s.size() : at + std::strlen(end);
}

// An upper bound of the element nesting of a document (it may count too
// deep, never too shallow for a well-formed one).
int nestingDepth(const std::string& s) {
    int depth = 0, deepest = 0;
    size_t i = 0;
    while ((i = s.find('<', i)) != std::string::npos) {
        // Comments and CDATA sections come before the general declaration case, which stops at the
        // first ">": what they hold would otherwise be counted as tags.
        if (s.compare(i, 4, "<!--") == 0) {
            i = skipPast(s, i + 4, "-->");
        } else if (s.compare(i, 9, "<![CDATA[") == 0) {
            i = skipPast(s, i + 9, "]]>");
        } else if (s.compare(i, 2, "<!") == 0 || s.compare(i, 2, "<?") == 0) {
            i = skipPast(s, i + 2, ">");
        } else if (s.compare(i, 2, "</") == 0) {
            // A stray end tag must not take the depth below zero, or the start tags after it would
            // count too low.
            if (depth > 0) --depth;
            i = skipPast(s, i + 2, ">");
        } else {
            // A start tag; quoted attribute values may hold ">".
            char quote = 0;
            size_t j = i + 1;
            for (; j < s.size(); ++j) {
                char c = s[j];
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            const bool empty = j < s.size() && j > i + 1 && s[j - 1] == '/';
            // An empty element has no end tag to lower the depth again, so it does not raise it.
            // One ordinary element inside another counts 1, 2, 1, 0 and gives 2.
            if (!empty && ++depth > deepest) {
                deepest = depth;
                if (deepest > kMaxXmlDepth) return deepest;
            }
            i = j < s.size() ? j + 1 : s.size();
        }
    }
    return deepest;
}

}  // namespace

SiteAnswer requestText(roOptions& options, bool withLogin, const SiteRequestOptions& how) {
    roOptions::PendingRequest request = options.takeRequest();
    const wxString base = siteBaseUrl();
    std::unique_ptr<Http_POST> post =
        std::make_unique<CurlPost>(std::string(base.utf8_str()), request.path);
    post->setAnswerLimit(how.maxAnswer);
    post->setProgress(how.progress);
    if (options.UseProxy)
        post->setProxy(ansi(options.Proxy), ansi(options.ProxyPort), ansi(options.ProxyLogin),
                       ansi(options.ProxyPassword));
    if (withLogin) {
        post->addField("login", ansi(options.Login));
        post->addField("pass", ansi(options.Pass));
    }
    for (const auto& field : request.fields) post->addField(field.first, field.second);
    for (const auto& file : request.files) post->addFile(file.first, file.second);

    SiteAnswer answer;
    answer.body = post->perform();
    // A request that was not sent counts as Failed, whatever status() holds.
    answer.status = post->isSent() ? post->status() : TransferStatus::Failed;
    return answer;
}

TransferStatus requestXml(roOptions& options, bool withLogin, wxXmlDocument& doc,
                          const SiteRequestOptions& how) {
    // Cleared before sending, so that the early return below cannot leave the tree of an earlier
    // answer in `doc`.
    doc = wxXmlDocument();
    SiteAnswer answer = requestText(options, withLogin, how);
    if (answer.body.empty()) return answer.status;

    // A parse failure does not change the returned status: the caller has to look at the root of
    // `doc` as well.
    const bool parsed = parseAnswerXml(answer.body, doc);
    if (!parsed) {
        tum::prompt().tell(answerExcerpt(answer.body), L"Невозможно разобрать ответ!",
                           tum::PromptIcon::Error);
    }
    return answer.status;
}

bool parseAnswerXml(const std::string& answer, wxXmlDocument& doc) {
    doc = wxXmlDocument();
    if (answer.empty() || nestingDepth(answer) > kMaxXmlDepth) return false;
    wxLogNull quiet;  // the parser's own complaints are not for the user
    wxMemoryInputStream in(answer.data(), answer.size());
    if (doc.Load(in, "UTF-8") && doc.GetRoot()) return true;
    // A failed load may have left something in `doc`; callers rely on a missing root to tell
    // failure.
    doc = wxXmlDocument();
    return false;
}

wxString answerExcerpt(const std::string& answer) {
    // Enough bytes for kExcerptChars characters even after line ends shrink.
    const size_t take = std::min(answer.size(), 2 * kExcerptChars + 1);
    // One byte is one character here. In the extreme case of nothing but line ends, 4001 bytes
    // shrink to 2001 characters, still enough to show that the text was cut.
    wxString text = tum::cp1251::decode(answer.data(), take);
    text.Replace("\r\n", "\n");
    for (wxString::iterator it = text.begin(); it != text.end(); ++it) {
        const wxUniChar c = *it;
        if ((c < 0x20 && c != '\n') || c == 0x7F) *it = ' ';
    }
    if (text.length() > kExcerptChars || take < answer.size()) {
        // The ellipsis comes on top of the limit: a longer answer gives 2001 characters.
        text.Truncate(kExcerptChars);
        text += L"\u2026";
    }
    return text;
}
