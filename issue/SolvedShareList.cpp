/*
 * Keeps one map from issue keys to share texts, read from a text file when first needed and
 * written back whole. Callers get the map through solvedShareList, which reads the file again when
 * the data folder's path differs from the one last loaded. They change it through the returned
 * reference, and those changes reach the disk only through writeSolvedShareList.
 */
#include "issue/SolvedShareList.h"

#include "issue/IssueRecord.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/TextLines.h"
#include "platform/WriteQueue.h"

#include <wx/filename.h>

#include <cstdlib>

namespace {

constexpr size_t kMaxListSize = size_t(4) << 20;

struct LoadedList {
    wxString file;  // where the list was read from
    std::map<SolvedShareKey, wxString> entries;
};

LoadedList& loaded() {
    static LoadedList list;
    return list;
}

wxString listPath() { return tum::dataDir() + "/solution.sav"; }

bool allDigits(const wxString& s) {
    if (s.empty()) return false;
    for (wxUniChar c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// "n1-n2-n3", or an older line's number (its leading decimal digits).
bool parseKey(const wxString& text, SolvedShareKey& key) {
    // The '\0' switches off wxSplit's escape character, so a backslash is plain text.
    const wxArrayString parts = wxSplit(text, '-', '\0');
    if (parts.size() == 3 && allDigits(parts[0]) && allDigits(parts[1]) && allDigits(parts[2])) {
        unsigned long n[3] = {0, 0, 0};
        // A number too large for unsigned long drops the line; it is not tried as an older line.
        for (int i = 0; i < 3; ++i)
            if (!parts[size_t(i)].ToULong(&n[i])) return false;
        key = SolvedShareKey(n[0], n[1], n[2]);
        return true;
    }
    std::string number(text.utf8_str());
    char* stop = nullptr;
    // Only the leading number counts: "7a" gives 7 and "5-2" gives 5, while "a7" leaves stop at
    // the start and is refused.
    const long n = std::strtol(number.c_str(), &stop, 10);
    if (number.empty() || stop == number.c_str() || n < 0) return false;
    key = SolvedShareKey::olderLine((unsigned long)n);
    return true;
}

void parseList(const std::string& bytes, std::map<SolvedShareKey, wxString>& out) {
    for (const wxString& line : tum::textFileLines(bytes)) {
        // Only the first blank separates, since the text after it holds blanks of its own.
        size_t blank = line.find(' ');
        if (blank == wxString::npos) continue;
        SolvedShareKey key(0, 0, 0);
        // Of two lines with the same key, the later one wins.
        if (parseKey(line.Left(blank), key)) out[key] = line.Mid(blank + 1);
    }
}

}  // namespace

SolvedShareKey SolvedShareKey::of(const IssueRecord& record) {
    return SolvedShareKey(record.identityNumber(0), record.identityNumber(1), record.identityNumber(2));
}

SolvedShareKey SolvedShareKey::ofIssueFile(const wxString& path) {
    return of(IssueRecord::fromFileName(wxFileName(path).GetFullName()));
}

wxString solvedShareText(double percent, size_t solvedCorrectly, size_t pages) {
    // The percentage is rounded, so 99.6 already shows as 100%.
    wxString text = wxString::Format(L"решено: %0.0f%%", percent);
    if (solvedCorrectly == 0 || pages == 0) return text;
    if (solvedCorrectly >= pages) return text + L" \u00B7 решено верно";
    return text + wxString::Format(L" \u00B7 решено верно: %zu из %zu", solvedCorrectly, pages);
}

std::map<SolvedShareKey, wxString>& solvedShareList() {
    LoadedList& list = loaded();
    const wxString file = listPath();
    if (list.file != file) {
        tum::waitForWrites(file);
        // The path is noted before the read, so a missing or unreadable file counts as an empty
        // list and is not tried again on each use.
        list.file = file;
        list.entries.clear();
        std::string bytes;
        if (tum::readFileBounded(file, bytes, kMaxListSize) == tum::ReadResult::Ok)
            parseList(bytes, list.entries);
    }
    return list.entries;
}

void forgetSolvedShareList() { loaded() = LoadedList(); }

bool writeSolvedShareList() {
    // This call also loads the list if need be, and so sets the path used for the write below.
    const std::map<SolvedShareKey, wxString>& entries = solvedShareList();
    wxString text;
    for (const auto& [key, share] : entries) {
        if (key.thirdOnly)
            text << wxString::Format("%lu ", key.n3);
        else
            text << wxString::Format("%lu-%lu-%lu ", key.n1, key.n2, key.n3);
        text << tum::oneLine(share) << "\r\n";
    }
    tum::ensureDataDir();
    const wxScopedCharBuffer utf8 = text.utf8_str();
    tum::writeFileLater(loaded().file, std::string(utf8.data(), utf8.length()));
    return true;
}

void adoptOlderSolvedShares(const std::vector<IssueRecord>& present) {
    std::map<SolvedShareKey, wxString>& entries = solvedShareList();
    // The issues present by their number, as older versions keyed them.
    std::map<unsigned long, std::vector<const IssueRecord*>> byNumber;
    for (const IssueRecord& record : present) byNumber[record.issueNumber()].push_back(&record);
    // Older keys sort first, so the loop can stop at the first full key.
    for (auto it = entries.begin(); it != entries.end() && it->first.thirdOnly;) {
        const auto issues = byNumber.find(it->first.n3);
        if (issues == byNumber.end() || issues->second.size() != 1) {
            ++it;
            continue;
        }
        // With 5-2-7 the only issue numbered 7, the line "7" moves to the key 5-2-7. emplace
        // leaves an existing entry alone, and inserting into a map keeps `it` valid for the erase.
        entries.emplace(SolvedShareKey::of(*issues->second.front()), it->second);  // an own line stays
        it = entries.erase(it);
    }
}
