// The scan of the data folder that lists the issues on the computer, on a
// folder of arbitrary files: issue files under arbitrary numbers (a header
// with other numbers renames the file when it can), damaged and foreign
// files, and the cache "numbers.lst" that spares reading headers. What is
// listed are issue files of the folder in name order, each number raised to
// available, the cache is written as the list, and a second scan lists the
// same.
//
// Input: a count byte (at most 8 files), then per file a name byte (255:
// the cache; else the issue numbers in its bits, bit 7 the extension in
// capitals), a form byte (odd: the content is deflated here, so that the
// fuzzer reaches the header behind the compression), u16 length and the
// content.
#include "FuzzSupport.h"

#include "issue/RawDeflate.h"
#include "platform/ByteReader.h"
#include "platform/Folders.h"
#include "platform/TextLines.h"
#include "site/LocalIssueScan.h"
#include "site/SiteProtocol.h"

#include <wx/dir.h>
#include <wx/filefn.h>

#include <string>
#include <vector>

using fuzzsupport::check;

namespace {

void emptyDataFolder() {
    wxArrayString files;
    wxDir::GetAllFiles(tum::dataDir(), &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    for (const wxString& f : files) wxRemoveFile(f);
}

wxString nameOf(uint8_t code) {
    if (code == 255) return "numbers.lst";
    return wxString::Format("%d-%d-%d.%s", code % 4 + 1, code / 4 % 4 + 1, code / 16 % 8 + 1,
                            code & 0x80 ? "TUMI" : "tumi");
}

// The same issues with the same names and dates, as far as a line of the
// cache can hold them (a control character in a header's name is a blank
// once it went through the cache).
bool sameList(const std::vector<IssueRecord>& a, const std::vector<IssueRecord>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].fileName() != b[i].fileName() || tum::oneLine(a[i].name) != tum::oneLine(b[i].name) ||
            tum::oneLine(a[i].date) != tum::oneLine(b[i].date))
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzzsupport::EndOfInput endOfInput;
    tum::ByteReader in(data, size);
    uint8_t count = 0;
    if (!in.u8(count)) return 0;
    emptyDataFolder();
    for (int i = 0; i < count % 9; ++i) {
        uint8_t code = 0, form = 0;
        uint16_t length = 0;
        const uint8_t* bytes = nullptr;
        if (!in.u8(code) || !in.u8(form) || !in.u16(length)) break;
        if (length > in.remaining()) length = uint16_t(in.remaining());
        if (length) in.bytes(length, bytes);
        std::string content(reinterpret_cast<const char*>(bytes), length);
        if (form & 1) content = deflateRaw(content, 6);
        fuzzsupport::writeFile(tum::dataDir() + "/" + nameOf(code), content);
    }

    AccountStates states;
    const std::vector<IssueRecord> listed = localIssues::scan("tumi", states);
    for (size_t i = 0; i < listed.size(); ++i) {
        const IssueRecord& r = listed[i];
        check(localIssues::isIssueFileName(r.fileName(), "tumi"), "an issue file name is listed");
        check(wxFileExists(tum::dataDir() + "/" + r.fileName()), "a listed file is in the folder");
        check(i == 0 || listed[i - 1].fileName() < r.fileName(), "listed once each, in name order");
        // (The account knows no number below 1.)
        check(r.issueNumber() < 1 || states.state(long(r.issueNumber())) == AccountStates::Available,
              "a listed issue is available");
    }
    check(fuzzsupport::readFile(localIssues::cachePath()) == localIssues::cacheText(listed),
          "the cache holds what is listed");
    const std::vector<IssueRecord> again = localIssues::scan("tumi", states);
    check(sameList(listed, again), "a second scan lists the same");
    return 0;
}
