#include "issue/SolvedShareList.h"

#include "platform/AtomicFile.h"
#include "platform/Cp1251.h"
#include "platform/Folders.h"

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

// A line file keeps one entry a line: control characters become blanks.
wxString oneLine(const wxString& v) {
    wxString out(v);
    for (wxString::iterator it = out.begin(); it != out.end(); ++it)
        if (*it < 0x20 || *it == 0x7F) *it = ' ';
    return out;
}

void parseList(const std::string& bytes, std::map<long, wxString>& out) {
    std::string body = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? bytes.substr(3) : bytes;
    wxString text = wxString::FromUTF8(body.data(), body.size());
    if (text.empty() && !body.empty()) text = tum::cp1251::decode(body);
    size_t start = 0;
    while (start < text.length()) {
        size_t end = text.find('\n', start);
        if (end == wxString::npos) end = text.length();
        wxString line = text.Mid(start, end - start);
        start = end + 1;
        if (line.EndsWith("\r")) line.RemoveLast();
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
        list.file = file;
        list.entries.clear();
        std::string bytes;
        if (tum::readFileBounded(file, bytes, kMaxListSize) == tum::ReadResult::Ok)
            parseList(bytes, list.entries);
    }
    return list.entries;
}

bool writeSolvedShareList() {
    const std::map<long, wxString>& entries = solvedShareList();
    wxString text;
    for (const auto& kv : entries) text << wxString::Format("%ld ", kv.first) << oneLine(kv.second) << "\r\n";
    tum::ensureDataDir();
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return tum::writeFileAtomic(loaded().file, utf8.data(), utf8.length());
}
