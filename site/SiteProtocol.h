// Reading the site's answers: the issue list, the account's issue numbers,
// download entries and the compressed news page. All of it is outside input:
// what does not have the expected form is left out.
#pragma once

#include "issue/IssueRecord.h"

#include <wx/string.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

class wxXmlNode;

namespace siteProtocol {

// The element children of a node in document order (comments, text and
// other nodes are skipped).
std::vector<const wxXmlNode*> childElements(const wxXmlNode& node);

// The issues of an issue-list answer, in document order: each child element
// of the root is a section, each child element of a section an issue. An
// issue takes its section's title and the extension `dottedExt`; issues
// whose numbers are not all 1 to 9 digits are left out.
std::vector<IssueRecord> catalogueIssues(const wxXmlNode& root, const wxString& dottedExt);

// n1, n2 and n3 are each 1 to 9 decimal digits.
bool hasSiteIdentity(const IssueRecord& issue);

// The root's "lastnews" value when it is present and at most 64 printable
// characters; otherwise `current`.
wxString newsStamp(const wxXmlNode& root, const wxString& current);

// The "ever" and "bought" lists of an account answer (first child element of
// the root); false when there is no such element.
struct AccountLists {
    std::vector<long> ever, bought;
};
bool accountLists(const wxXmlNode& root, AccountLists& lists);
// Issue numbers separated by ":"; empty pieces, pieces that are not numbers
// and numbers below 1 are left out.
std::vector<long> numberList(const wxString& text);

// The fields of a download request for an entry ("path" + file name):
// "fn" is the last "/"-separated piece, "arh" the third (empty pieces count),
// empty when there are fewer than three.
struct DownloadFields {
    wxString fn, arh;
};
DownloadFields downloadFields(const wxString& entry);
// "digits-digits-digits." + ext, each number 1 to 9 digits.
bool isIssueFileName(const wxString& fileName, const wxString& extNoDot);

// Inflates a zlib or gzip stream (recognised by its header) of at most
// `maxSize` bytes; false for anything else, a damaged or truncated stream,
// or a larger result.
bool inflateNews(const std::string& compressed, std::string& html, size_t maxSize);

// The text of a news page: in the charset it declares (UTF-8 or
// Windows-1251), else UTF-8 when it is valid UTF-8, else Windows-1251 (the
// site's code page).
wxString newsPageText(const std::string& html);

// The shape of a news page as the HTML view would build it: start tags,
// how deep the tags that need an end tag nest, and characters of text.
struct NewsShape {
    size_t elements = 0;
    size_t depth = 0;
    size_t textChars = 0;
};
NewsShape newsShape(const wxString& page);
// The most a news page may hold to be shown: deeper or larger pages crash
// or stall the HTML view, and no real news page comes near.
constexpr size_t kMaxNewsElements = 3000;
constexpr size_t kMaxNewsDepth = 48;
constexpr size_t kMaxNewsText = 100000;
bool newsFitsView(const NewsShape& shape);

// What the news window shows: the page itself when it fits the view, else
// a short notice with a link to the site at `siteUrl`.
wxString newsViewPage(const wxString& page, const wxString& siteUrl);

}  // namespace siteProtocol

// The account state of issue numbers, as the chooser keeps it: states only
// rise while the table lives.
class AccountStates {
public:
    enum State { Absent = 0, HeldBefore = 2, Available = 4 };
    // Sets the number's state to the larger of the old and the new one;
    // numbers below 1 are ignored.
    void raise(long number, int state);
    int state(long number) const;

private:
    std::map<long, int> states_;
};
