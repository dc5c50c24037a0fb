#include "site/LocalIssueScan.h"

#include "issue/tumNumber.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/TextLines.h"
#include "platform/UserPrompt.h"
#include "site/SiteProtocol.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <unistd.h>

namespace localIssues {

namespace {

constexpr size_t kMaxCacheSize = size_t(8) << 20;
constexpr size_t kMaxNumberDigits = 9;

bool isDigits(const wxString& text) {
    if (text.empty() || text.length() > kMaxNumberDigits) return false;
    return std::all_of(text.begin(), text.end(), [](wxUniChar c) { return c >= '0' && c <= '9'; });
}

// Files the user was told about in this run: a scan runs each time the
// chooser opens, and one word per file is enough.
std::set<wxString>& toldNames() {
    static std::set<wxString> told;
    return told;
}

// Renames `name` in `folder` to the name of the numbers the probe found in
// it unless a file of that name exists (link and unlink never replace one);
// tells the user either way.
bool renameIssueFile(const wxString& folder, const wxString& name, const tumNumber& probe,
                     const wxString& extNoDot) {
    const wxString& proper = probe.headerFileName();
    const std::string from = tum::nativePath(folder + "/" + name), to = tum::nativePath(folder + "/" + proper);
    // Numbers too long for a file name the chooser lists stay where they are.
    if (isIssueFileName(proper, extNoDot) && ::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        tum::prompt().tell(L"Файл номера " + name + L" переименован в " + proper +
                               L":\nв нем записан номер с этими числами.",
                           L"Тумарь", tum::PromptIcon::Info);
        return true;
    }
    if (toldNames().insert(name).second)
        tum::prompt().tell(probe.wrongNumbersText(name) +
                               (wxFileExists(folder + "/" + proper) ? L", а файл с таким именем уже есть" : L"") +
                               L".\nФайл " + name + L" оставлен как есть и в списке не показан.",
                           L"Ошибка", tum::PromptIcon::Warning);
    return false;
}

}  // namespace

std::vector<CacheLine> parseCache(const std::string& bytes) {
    std::vector<CacheLine> lines;
    for (const wxString& line : tum::textFileLines(bytes)) {
        const size_t first = line.find('|');
        const size_t last = line.rfind('|');
        if (first == wxString::npos || first == last) continue;
        lines.push_back({line.Left(first), line.Mid(first + 1, last - first - 1), line.Mid(last + 1)});
    }
    return lines;
}

std::string cacheText(const std::vector<IssueRecord>& issues) {
    wxString text;
    for (const IssueRecord& r : issues) {
        // A line is split at its last "|": a date holding one would come
        // back as part of the name. Such an issue has its header read on
        // each scan instead.
        if (r.date.find('|') != wxString::npos) continue;
        text << r.fileName() << "|" << tum::oneLine(r.name) << "|" << tum::oneLine(r.date) << "\r\n";
    }
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

bool isIssueFileName(const wxString& fileName, const wxString& extNoDot) {
    const size_t dot = fileName.rfind('.');
    if (dot == wxString::npos || fileName.Mid(dot + 1).CmpNoCase(extNoDot) != 0) return false;
    const wxArrayString numbers = wxSplit(fileName.Left(dot), '-', '\0');
    return numbers.size() == 3 && std::all_of(numbers.begin(), numbers.end(), isDigits);
}

wxString cachePath() { return tum::dataDir() + "/numbers.lst"; }

std::vector<IssueRecord> scan(const wxString& extNoDot, AccountStates& states) {
    const wxString folder = tum::dataDir();
    const wxString cacheFile = cachePath();

    std::string cacheBytes;
    std::map<wxString, CacheLine> cached;
    if (tum::readFileBounded(cacheFile, cacheBytes, kMaxCacheSize) == tum::ReadResult::Ok)
        for (CacheLine& line : parseCache(cacheBytes)) cached.emplace(line.fileName, std::move(line));

    // Only the top of the folder: a record's path is always the folder, "/"
    // and its file name, so a file anywhere else could not be opened by it.
    std::vector<wxString> names;
    if (wxDirExists(folder)) {
        wxLogNull quiet;
        wxDir dir(folder);
        wxString name;
        for (bool more = dir.IsOpened() && dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
             more; more = dir.GetNext(&name))
            if (isIssueFileName(name, extNoDot)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());

    std::vector<IssueRecord> issues;
    issues.reserve(names.size());
    std::vector<std::pair<wxString, std::unique_ptr<tumNumber>>> misnamed;
    auto consider = [&](const wxString& name) {
        IssueRecord record = IssueRecord::fromFileName(name);
        auto known = cached.find(name);
        if (known != cached.end()) {
            record.updateFromFile(known->second.date, known->second.name);
            record.available = true;
        } else {
            auto probe = std::make_unique<tumNumber>();
            if (!probe->read(record, false, true) && probe->status() == IssueReadStatus::WrongNumbers) {
                misnamed.emplace_back(name, std::move(probe));
                return;
            }
            if (probe->status() != IssueReadStatus::Ok) {
                // A file that vanished meanwhile needs no word.
                if (probe->status() != IssueReadStatus::Missing) probe->tellStatus();
                // Only a file that is damaged goes: a newer format needs a
                // newer program, and a read error may pass.
                if (probe->status() == IssueReadStatus::Damaged) removeIssueFile(folder + "/" + name);
                return;
            }
        }
        states.raise(long(record.issueNumber()), AccountStates::Available);
        issues.push_back(std::move(record));
    };
    for (const wxString& name : names) consider(name);

    // A good issue under another name takes the name of its numbers when
    // that is free, and is listed under it; else it stays as it is. This
    // waits until every other file was read: a damaged file under the proper
    // name is deleted by then, so the next scan lists what this one does.
    std::vector<wxString> renamed;
    for (auto& [name, probe] : misnamed)
        if (renameIssueFile(folder, name, *probe, extNoDot)) renamed.push_back(probe->headerFileName());
    misnamed.clear();
    for (const wxString& name : renamed) consider(name);

    // Renamed files were listed after the others.
    std::stable_sort(issues.begin(), issues.end(),
                     [](const IssueRecord& a, const IssueRecord& b) { return a.fileName() < b.fileName(); });

    const std::string text = cacheText(issues);
    if (text != cacheBytes && tum::ensureDataDir()) tum::writeFileAtomic(cacheFile, text);
    return issues;
}

}  // namespace localIssues
