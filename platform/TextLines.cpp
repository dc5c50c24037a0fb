#include "platform/TextLines.h"

#include "platform/Cp1251.h"

#include <wx/strconv.h>

namespace tum {

namespace {

// A text saved as UTF-16 with its byte-order mark (as editors of another
// system save it); empty when the bytes are not such a text.
wxString fromUtf16(const std::string& bytes) {
    if (bytes.size() < 2) return wxString();
    const bool little = bytes.compare(0, 2, "\xFF\xFE") == 0;
    if (!little && bytes.compare(0, 2, "\xFE\xFF") != 0) return wxString();
    // Drops an odd last byte: 7 bytes in all leave 5 after the mark, of which 4 are decoded.
    const size_t size = (bytes.size() - 2) & ~size_t(1);
    if (little) return wxString(bytes.data() + 2, wxMBConvUTF16LE(), size);
    return wxString(bytes.data() + 2, wxMBConvUTF16BE(), size);
}

}  // namespace

std::vector<wxString> textFileLines(const std::string& bytes) {
    const size_t skip = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    wxString text = fromUtf16(bytes);
    if (text.empty()) text = wxString::FromUTF8(bytes.data() + skip, bytes.size() - skip);
    if (text.empty() && bytes.size() > skip) text = cp1251::decode(bytes.data() + skip, bytes.size() - skip);
    // A lone surrogate of a UTF-16 text is no character: it could not be
    // written back as UTF-8.
    for (wxString::iterator it = text.begin(); it != text.end(); ++it)
        if ((*it >= 0xD800 && *it <= 0xDFFF) || *it > 0x10FFFF) *it = 0xFFFD;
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
