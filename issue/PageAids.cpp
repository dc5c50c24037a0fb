/*
 * Turns a map of page aids into text lines and back, and moves that text between memory and disk.
 * Writing makes the bytes on the spot and queues them, so later changes to the map do not reach
 * that write; reading waits for queued writes to the same path before it opens the file.
 */
#include "issue/PageAids.h"

#include "issue/tumDo.h"
#include "platform/AtomicFile.h"
#include "platform/TextLines.h"

#include <wx/tokenzr.h>

namespace {

const char* const kHeader = "tumx 1";

// A decimal count of at most `max`; false for anything else.
bool readCount(const wxString& text, unsigned long max, unsigned long& out) {
    // Ten digits are enough for 1000000000, the largest limit passed in. The digit test below
    // turns away the signs and leading blanks that ToULong accepts.
    if (text.empty() || text.length() > 10) return false;
    for (wxUniChar c : text)
        if (c < '0' || c > '9') return false;
    return text.ToULong(&out) && out <= max;
}

}  // namespace

wxString aidsPathFor(const wxString& issuePath) {
    const wxString solution = solutionPathFor(issuePath);
    // "9-9-33.tums" loses its last letter and becomes "9-9-33.tumx".
    return solution.empty() ? solution : solution.Left(solution.length() - 1) + "x";
}

std::string aidsFileBytes(const IssueAids& aids) {
    std::string text = std::string(kHeader) + "\r\n";
    for (const auto& [page, a] : aids) {
        if (a.empty() || page < 0 || page >= kMaxAidsPages) continue;
        text += std::to_string(page) + " " + std::to_string(a.reveals) + " " + std::to_string(a.seconds) + " " +
                (a.solvedCorrectly ? "1" : "0") + "\r\n";
    }
    return text;
}

IssueAids parseAidsFile(const std::string& bytes) {
    IssueAids aids;
    const std::vector<wxString> lines = tum::textFileLines(bytes);
    if (lines.empty() || lines.front() != kHeader) return aids;
    for (size_t i = 1; i < lines.size(); ++i) {
        // Runs of blanks count as one separator here, so "3  1 20 0" still gives four fields.
        const wxArrayString f = wxStringTokenize(lines[i], " ", wxTOKEN_STRTOK);
        unsigned long page = 0, reveals = 0, seconds = 0, solved = 0;
        if (f.size() != 4 || !readCount(f[0], kMaxAidsPages - 1, page) || !readCount(f[1], kMaxAidsCount, reveals) ||
            !readCount(f[2], kMaxAidsCount, seconds) || !readCount(f[3], 1, solved))
            continue;
        PageAids a;
        a.reveals = uint32_t(reveals);
        a.seconds = uint32_t(seconds);
        a.solvedCorrectly = solved == 1;
        // When a page is listed twice, the later line wins.
        aids[int(page)] = a;
    }
    return aids;
}

IssueAids readIssueAids(const wxString& issuePath) {
    const wxString path = aidsPathFor(issuePath);
    if (path.empty()) return {};
    tum::waitForWrites(path);
    std::string bytes;
    if (tum::readFileBounded(path, bytes, kMaxAidsFileSize) != tum::ReadResult::Ok) return {};
    return parseAidsFile(bytes);
}

void writeIssueAids(const wxString& issuePath, const IssueAids& aids, tum::WriteDone done) {
    tum::writeFileLater(aidsPathFor(issuePath), aidsFileBytes(aids), std::move(done));
}
