/*
 * Turns the site's answers into values the program can use: issue records and the news stamp from
 * the list XML, number lists from the account XML, and a page text from packed news. The functions
 * in siteProtocol keep no state between calls. SiteClient applies newsStamp and catalogueIssues to
 * one list document, and tests what downloadFields returns with isIssueFileName before requesting
 * a file. News bytes pass through inflateNews, a file on disk, newsPageText and finally
 * newsViewPage. AccountStates stands apart: it keeps the highest state raised for each number.
 */
#include "site/SiteProtocol.h"

#include "platform/Cp1251.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>
#include <wx/zstream.h>

#include <algorithm>

namespace siteProtocol {

namespace {

const size_t kMaxNewsStamp = 64;
// Nine digits give at most 999999999, which fits a 32-bit signed long, so the later conversions
// cannot overflow.
const size_t kMaxIdentityDigits = 9;

// The empty text is refused explicitly because all_of is true for an empty range.
bool isDigits(const wxString& text, size_t maxDigits) {
    if (text.empty() || text.length() > maxDigits) return false;
    return std::all_of(text.begin(), text.end(),
                       [](wxUniChar c) { return c >= '0' && c <= '9'; });
}

// Refuses control characters (below 0x20, 0x7F, 0x80 to 0x9F) and the Unicode line and paragraph
// separators, so an accepted stamp holds no line break.
bool isPrintable(wxUniChar c) {
    const wxUint32 v = c.GetValue();
    return v >= 0x20 && v != 0x7F && !(v >= 0x80 && v <= 0x9F) && v != 0x2028 && v != 0x2029;
}

}  // namespace

// Keeps document order and skips text and comment nodes. The pointers belong to the node's tree,
// so the document must outlive the result.
std::vector<const wxXmlNode*> childElements(const wxXmlNode& node) {
    std::vector<const wxXmlNode*> out;
    for (const wxXmlNode* c = node.GetChildren(); c; c = c->GetNext())
        if (c->GetType() == wxXML_ELEMENT_NODE) out.push_back(c);
    return out;
}

bool hasSiteIdentity(const IssueRecord& issue) {
    return isDigits(issue.n1, kMaxIdentityDigits) && isDigits(issue.n2, kMaxIdentityDigits) &&
           isDigits(issue.n3, kMaxIdentityDigits);
}

// Reads exactly two levels: the root's child elements are sections, and their child elements are
// issues. Tag names are not checked at either level; an element without a full identity is
// dropped.
std::vector<IssueRecord> catalogueIssues(const wxXmlNode& root, const wxString& dottedExt) {
    std::vector<IssueRecord> issues;
    for (const wxXmlNode* section : childElements(root)) {
        const wxString title = section->GetAttribute("title");
        for (const wxXmlNode* element : childElements(*section)) {
            // Every attribute by name, then the section's title and this
            // program's extension in place of attributes of those names.
            std::map<wxString, wxString> values;
            for (const wxXmlAttribute* a = element->GetAttributes(); a; a = a->GetNext())
                values[a->GetName()] = a->GetValue();
            values["section"] = title;
            values["ext"] = dottedExt;
            // A separate node is built because the parsed tree is const and stays as the site sent
            // it.
            wxXmlNode issueNode(wxXML_ELEMENT_NODE, element->GetName());
            for (const auto& kv : values) issueNode.AddAttribute(kv.first, kv.second);

            IssueRecord issue = IssueRecord::fromSiteElement(issueNode);
            if (!hasSiteIdentity(issue)) continue;
            issue.available = true;
            issues.push_back(issue);
        }
    }
    return issues;
}

// A missing, overlong or unprintable stamp yields `current`, which the caller takes as no change.
// An attribute that is present but empty is accepted as an empty stamp.
wxString newsStamp(const wxXmlNode& root, const wxString& current) {
    wxString value;
    if (!root.GetAttribute("lastnews", &value)) return current;
    if (value.length() > kMaxNewsStamp || !std::all_of(value.begin(), value.end(), isPrintable))
        return current;
    return value;
}

// Bad pieces are skipped without spoiling the rest: "12::x:0:7" gives 12 and 7. Order and
// duplicates are kept.
std::vector<long> numberList(const wxString& text) {
    std::vector<long> numbers;
    size_t start = 0;
    while (start <= text.length()) {
        size_t end = text.find(':', start);
        if (end == wxString::npos) end = text.length();
        const wxString piece = text.Mid(start, end - start);
        unsigned long n = 0;
        if (isDigits(piece, kMaxIdentityDigits) && piece.ToULong(&n) && n >= 1) numbers.push_back(long(n));
        start = end + 1;
    }
    return numbers;
}

// Only the first child element is read. An absent attribute gives an empty list and still true;
// false means there was no child element, and `lists` is then untouched.
bool accountLists(const wxXmlNode& root, AccountLists& lists) {
    const std::vector<const wxXmlNode*> children = childElements(root);
    if (children.empty()) return false;
    lists.ever = numberList(children[0]->GetAttribute("ever"));
    lists.bought = numberList(children[0]->GetAttribute("bought"));
    return true;
}

// The last piece becomes `fn` and the third `arh`: "/a/b/c.x" splits into "", "a", "b", "c.x",
// giving "c.x" and "b". The '\0' turns off wxSplit's escape character, so a backslash is ordinary
// text.
DownloadFields downloadFields(const wxString& entry) {
    const wxArrayString pieces = wxSplit(entry, '/', '\0');
    DownloadFields f;
    if (!pieces.empty()) f.fn = pieces.back();
    if (pieces.size() >= 3) f.arh = pieces[2];
    return f;
}

// The extension must match in case here, unlike in localIssues::isIssueFileName. What precedes it
// can hold only digits and two dashes, hence no folder part.
bool isIssueFileName(const wxString& fileName, const wxString& extNoDot) {
    const wxString suffix = "." + extNoDot;
    if (!fileName.EndsWith(suffix)) return false;
    const wxArrayString numbers = wxSplit(fileName.Left(fileName.length() - suffix.length()), '-', '\0');
    return numbers.size() == 3 &&
           std::all_of(numbers.begin(), numbers.end(),
                       [](const wxString& n) { return isDigits(n, kMaxIdentityDigits); });
}

bool inflateNews(const std::string& compressed, std::string& html, size_t maxSize) {
    html.clear();
    wxLogNull quiet;  // the stream's complaints are not for the user
    wxMemoryInputStream in(compressed.data(), compressed.size());
    // wxZLIB_AUTO recognises both zlib and gzip headers.
    wxZlibInputStream z(in, wxZLIB_AUTO);
    if (!z.IsOk()) return false;
    char buffer[64 * 1024];
    for (;;) {
        z.Read(buffer, sizeof buffer);
        const size_t got = z.LastRead();
        // Tested before appending, so `html` never exceeds maxSize and the subtraction cannot wrap
        // below zero.
        if (got > maxSize - html.size()) {
            html.clear();
            return false;
        }
        html.append(buffer, got);
        const wxStreamError e = z.GetLastError();
        if (e == wxSTREAM_EOF) return true;
        // A read that brings nothing and reports no error would otherwise loop forever. Partial
        // output is dropped, so false always comes with an empty `html`.
        if (e != wxSTREAM_NO_ERROR || got == 0) {
            html.clear();
            return false;
        }
    }
}

wxString newsPageText(const std::string& html) {
    std::string head = html.substr(0, 2048);
    std::transform(head.begin(), head.end(), head.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    // Only the first "charset=" in the lowercased first 2048 bytes counts. Any other declared
    // charset is ignored and the bytes are tried as UTF-8.
    const size_t charset = head.find("charset=");
    if (charset != std::string::npos) {
        size_t at = charset + 8;
        while (at < head.size() && (head[at] == '"' || head[at] == '\'' || head[at] == ' ')) ++at;
        if (head.compare(at, 12, "windows-1251") == 0 || head.compare(at, 6, "cp1251") == 0)
            return tum::cp1251::decode(html);
    }
    const wxString utf8 = wxString::FromUTF8(html.data(), html.size());
    // FromUTF8 returns an empty string for invalid bytes, so an empty result from a non-empty page
    // means Windows-1251 is used instead.
    if (!utf8.empty() || html.empty()) return utf8;
    return tum::cp1251::decode(html);
}

namespace {

// Tags that take no end tag, or whose end tag is usually left out: the view
// does not nest content inside them when none follows.
bool nestsNothing(const wxString& name) {
    // Wide names: a narrow one would be converted for every comparison.
    static const wchar_t* const kNames[] = {L"area", L"base", L"br",  L"col",  L"dd",    L"dt",
                                            L"embed", L"hr",  L"img", L"input", L"li",   L"link",
                                            L"meta", L"option", L"p",  L"param", L"source", L"td",
                                            L"th",   L"tr",   L"wbr"};
    for (const wchar_t* n : kNames)
        if (name == n) return true;
    return false;
}

bool isNameChar(wxUniChar c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == ':' || c == '_';
}

}  // namespace

// Estimates the page's cost without building a tree: "<div><b>Hi</div>x" gives 2 elements, depth 2
// and 3 text characters.
NewsShape newsShape(const wxString& page) {
    NewsShape shape;
    std::vector<wxString> open;
    const size_t n = page.length();
    size_t i = 0;
    // One pass; each tag name is read once, and a close tag pops at most
    // what was pushed, so the whole scan is linear in the page.
    while (i < n) {
        const wxUniChar c = page[i];
        if (c != '<') {
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t') ++shape.textChars;
            ++i;
            continue;
        }
        // An unclosed comment swallows the rest of the page.
        if (page.compare(i, 4, L"<!--") == 0) {
            const size_t end = page.find(L"-->", i + 4);
            i = end == wxString::npos ? n : end + 3;
            continue;
        }
        size_t j = i + 1;
        const bool closing = j < n && page[j] == '/';
        if (closing) ++j;
        const size_t nameStart = j;
        while (j < n && isNameChar(page[j])) ++j;
        if (j == nameStart) {  // "<" that opens no tag is text
            ++shape.textChars;
            ++i;
            continue;
        }
        // Names are cut to 16 characters, for start and end tags alike, so that they still match
        // each other.
        const wxString name = page.Mid(nameStart, std::min<size_t>(j - nameStart, 16)).Lower();
        // The tag's end; quoted attribute values may hold ">".
        wxUniChar quote = 0;
        for (; j < n; ++j) {
            const wxUniChar d = page[j];
            if (quote != 0) {
                if (d == quote) quote = 0;
            } else if (d == '"' || d == '\'') {
                quote = d;
            } else if (d == '>') {
                break;
            }
        }
        const bool selfClosed = j < n && j > 0 && page[j - 1] == '/';
        i = j < n ? j + 1 : n;
        if (closing) {
            // Closing an outer tag also drops the unclosed ones inside it; an end tag that matches
            // nothing changes nothing.
            for (size_t k = open.size(); k > 0; --k)
                if (open[k - 1] == name) {
                    open.resize(k - 1);
                    break;
                }
            continue;
        }
        ++shape.elements;
        if (!selfClosed && !nestsNothing(name) && name[0] != '!' ) {
            open.push_back(name);
            shape.depth = std::max(shape.depth, open.size());
        }
        // The counts are then partial, but one already exceeds its limit, so newsFitsView still
        // refuses the page. Its limits must stay in step with these.
        if (shape.elements > kMaxNewsElements || shape.depth > kMaxNewsDepth) break;  // no need to read on
    }
    return shape;
}

bool newsFitsView(const NewsShape& shape) {
    return shape.elements <= kMaxNewsElements && shape.depth <= kMaxNewsDepth &&
           shape.textChars <= kMaxNewsText;
}

wxString newsViewPage(const wxString& page, const wxString& siteUrl) {
    if (newsFitsView(newsShape(page))) return page;
    wxString url = siteUrl;
    // "&" goes first; later it would turn a fresh "&lt;" into "&amp;lt;". Quotes are escaped
    // because the address also stands inside href.
    url.Replace("&", "&amp;");
    url.Replace("\"", "&quot;");
    url.Replace("<", "&lt;");
    return wxString(L"<html><body><p>Новости слишком велики или сложно устроены, чтобы показать "
                    L"их в этом окне.</p><p>Их можно прочитать на сайте: <a href=\"") +
           url + "\">" + url + "</a></p></body></html>";
}

}  // namespace siteProtocol

// States only rise, so the order of calls does not matter: a later HeldBefore cannot undo a higher
// Available.
void AccountStates::raise(long number, int state) {
    if (number < 1) return;
    int& s = states_[number];
    s = std::max(s, state);
}

// Uses find, since operator[] would add an entry for each number asked about.
int AccountStates::state(long number) const {
    auto it = states_.find(number);
    return it == states_.end() ? Absent : it->second;
}
