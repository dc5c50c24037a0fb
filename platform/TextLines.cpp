#include "platform/TextLines.h"

#include "platform/Cp1251.h"

namespace tum {

std::vector<wxString> textFileLines(const std::string& bytes) {
    const size_t skip = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    wxString text = wxString::FromUTF8(bytes.data() + skip, bytes.size() - skip);
    if (text.empty() && bytes.size() > skip) text = cp1251::decode(bytes.data() + skip, bytes.size() - skip);
    std::vector<wxString> lines;
    size_t start = 0;
    while (start < text.length()) {
        size_t end = text.find('\n', start);
        if (end == wxString::npos) end = text.length();
        wxString line = text.Mid(start, end - start);
        start = end + 1;
        if (line.EndsWith("\r")) line.RemoveLast();
        lines.push_back(line);
    }
    return lines;
}

wxString oneLine(const wxString& value) {
    wxString out(value);
    for (wxString::iterator it = out.begin(); it != out.end(); ++it)
        if (*it < 0x20 || *it == 0x7F) *it = ' ';
    return out;
}

}  // namespace tum
