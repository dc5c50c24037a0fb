// A download on arbitrary bytes: the list's download reference (the first
// line) decides the file name, and the answer (the rest) is checked to be
// that issue before it may replace a file.
#include "FuzzSupport.h"

#include "issue/IssueRecord.h"
#include "issue/tumNumber.h"
#include "site/SiteProtocol.h"

#include <wx/filefn.h>

#include <cstdint>
#include <string>

using fuzzsupport::check;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzzsupport::EndOfInput endOfInput;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    const std::string reference = input.substr(0, newline);
    const std::string body = newline == std::string::npos ? std::string() : input.substr(newline + 1);

    const siteProtocol::DownloadFields fields =
        siteProtocol::downloadFields(wxString::FromUTF8(reference.data(), reference.size()));
    if (!siteProtocol::isIssueFileName(fields.fn, "tumi")) return 0;
    // Only a plain issue file name is ever joined to the data folder.
    check(fields.fn.find('/') == wxString::npos && !fields.fn.StartsWith("."), "a plain file name");
    IssueRecord issue = IssueRecord::fromFileName(fields.fn);
    check(issue.fileName() == fields.fn, "the name names its issue");
    check(siteProtocol::hasSiteIdentity(issue), "the name holds site numbers");

    const wxString incoming = fuzzsupport::scratchDir() + "/data/tumar/" + fields.fn + ".download";
    fuzzsupport::writeFile(incoming, body);
    IssueRecord probe = issue;
    tumNumber downloaded;
    const bool accepted = downloaded.readFrom(incoming, probe, true, true);
    if (accepted) {
        check(probe.n1 == issue.n1 && probe.n2 == issue.n2 && probe.n3 == issue.n3, "the answer is that issue");
        check(downloaded.status() == IssueReadStatus::Ok, "accepted means read");
    }
    wxRemoveFile(incoming);
    return 0;
}
