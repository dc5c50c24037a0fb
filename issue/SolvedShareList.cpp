#include "issue/SolvedShareList.h"

#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/TextLines.h"
#include "platform/WriteQueue.h"

#include <cstdlib>

namespace {

constexpr size_t kMaxListSize = size_t(4) << 20;

struct LoadedList {
    wxString file;  // where the list was read from
    std::map<long, wxString> entries;
};

LoadedList& loaded() {
    static LoadedList list;
    return list;
}

wxString listPath() { return tum::dataDir() + "/solution.sav"; }

void parseList(const std::string& bytes, std::map<long, wxString>& out) {
    for (const wxString& line : tum::textFileLines(bytes)) {
        size_t blank = line.find(' ');
        if (blank == wxString::npos) continue;
        std::string number(line.Left(blank).utf8_str());
        char* stop = nullptr;
        long n = std::strtol(number.c_str(), &stop, 10);
        if (number.empty() || stop == number.c_str()) continue;
        out[n] = line.Mid(blank + 1);
    }
}

}  // namespace

std::map<long, wxString>& solvedShareList() {
    LoadedList& list = loaded();
    const wxString file = listPath();
    if (list.file != file) {
        tum::waitForWrites(file);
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
    const std::map<long, wxString>& entries = solvedShareList();
    wxString text;
    for (const auto& kv : entries) text << wxString::Format("%ld ", kv.first) << tum::oneLine(kv.second) << "\r\n";
    tum::ensureDataDir();
    const wxScopedCharBuffer utf8 = text.utf8_str();
    tum::writeFileLater(loaded().file, std::string(utf8.data(), utf8.length()));
    return true;
}
