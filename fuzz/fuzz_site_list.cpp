// The site's issue-list answer on arbitrary bytes: parsed as the client
// parses it, then the issues, their file names and download fields, and the
// news stamp. An answer that does not parse becomes the excerpt shown to the
// user.
#include "FuzzSupport.h"

#include "site/SiteProtocol.h"
#include "site/SiteRequest.h"

#include <wx/xml/xml.h>

#include <cstdint>
#include <string>

using fuzzsupport::check;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzzsupport::EndOfInput endOfInput;
    const std::string answer(reinterpret_cast<const char*>(data), size);
    wxXmlDocument doc;
    if (!parseAnswerXml(answer, doc)) {
        check(doc.GetRoot() == nullptr, "a refused answer leaves no document");
        const wxString excerpt = answerExcerpt(answer);
        check(excerpt.length() <= 2001, "the excerpt is short");
        return 0;
    }
    const wxXmlNode& root = *doc.GetRoot();
    const wxString stamp = siteProtocol::newsStamp(root, "01.01.2000");
    check(stamp.length() <= 64 && stamp.find('\n') == wxString::npos, "a news stamp is one short line");

    for (const IssueRecord& issue : siteProtocol::catalogueIssues(root, ".tumi")) {
        check(siteProtocol::hasSiteIdentity(issue), "listed issues have site numbers");
        check(issue.available && !issue.fromFile, "listed issues are site issues");
        check(issue.ext == ".tumi", "the program's extension");
        const wxString name = issue.fileName();
        check(siteProtocol::isIssueFileName(name, "tumi"), "an issue's file name is an issue file name");
        check(name.find('/') == wxString::npos, "a file name stays in its folder");
        // The download names the issue's own file only.
        const siteProtocol::DownloadFields fields = siteProtocol::downloadFields(issue.downloadReference());
        if (fields.fn == name) check(fields.fn.find('/') == wxString::npos, "no folder in a download name");
        unsigned long n = 0;
        for (int i = 0; i < 3; ++i) check(issue.hasIdentityNumber(i, n), "numbers read back");
    }
    return 0;
}
