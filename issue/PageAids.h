// The aids of an issue's pages, kept beside its solution file in a small
// UTF-8 file of their own ("n1-n2-n3.tumx"): how many letters were revealed
// on each page, the seconds spent on it and whether it was solved
// correctly. The solution file stays as it is; a missing or damaged aids
// file costs only the aids, and the user is not told.
//
//   tumx 1
//   <page> <reveals> <seconds> <solved 0|1>     one line per page with aids
//
// Pages are 0-based, numbers decimal; CR LF line ends (LF read too). A line
// that does not read is skipped; a file without the first line is read as
// no aids at all.
#pragma once

#include "platform/WriteQueue.h"

#include <wx/string.h>

#include <cstdint>
#include <map>
#include <string>

struct PageAids {
    uint32_t reveals = 0;
    uint32_t seconds = 0;
    bool solvedCorrectly = false;

    bool empty() const { return reveals == 0 && seconds == 0 && !solvedCorrectly; }
    bool operator==(const PageAids& o) const {
        return reveals == o.reveals && seconds == o.seconds && solvedCorrectly == o.solvedCorrectly;
    }
};

// Page index -> its aids; pages without aids are left out.
using IssueAids = std::map<int, PageAids>;

// The largest aids file read, and the most pages and the largest count kept.
constexpr size_t kMaxAidsFileSize = size_t(256) << 10;
constexpr int kMaxAidsPages = 4096;
constexpr uint32_t kMaxAidsCount = 1000000000u;

// The aids file of an issue file: beside it, its name with ".tumx" in place
// of its extension.
wxString aidsPathFor(const wxString& issuePath);

// The file's text, pages in order, pages without aids left out.
std::string aidsFileBytes(const IssueAids& aids);
// The aids a file's bytes hold (see above); what does not read is left out.
IssueAids parseAidsFile(const std::string& bytes);

// Reads the aids of an issue (waiting for a pending write of the file);
// none when the file is missing, too large, not a regular file or damaged.
IssueAids readIssueAids(const wxString& issuePath);
// Hands the aids to the write queue, written atomically; `done` is told on
// the caller's thread whether the write succeeded (the old file stays when
// it did not).
void writeIssueAids(const wxString& issuePath, const IssueAids& aids, tum::WriteDone done = {});
