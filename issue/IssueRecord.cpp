/*
 * Builds an issue's identity from the three numbers in its file name and derives its path, issue
 * number, year and title. The numbers stay text, so file names keep their spelling, and are parsed
 * at each use, with unreadable text counting as 0. fromFileName leaves date and name empty;
 * updateFromFile fills them, and year and title read them.
 */
#include "issue/IssueRecord.h"

#include "platform/Folders.h"

#include <wx/datetime.h>
#include <wx/filename.h>

#include <algorithm>

namespace {

// A whole unsigned decimal number; false for empty or other text.
bool parseDecimal(const wxString& text, unsigned long& out) {
    if (text.empty()) return false;
    // ToULong alone would also accept a leading sign or spaces.
    for (wxUniChar c : text)
        if (c < '0' || c > '9') return false;
    return text.ToULong(&out, 10);
}

}  // namespace

IssueRecord IssueRecord::fromFileName(const wxString& name) {
    IssueRecord r;
    wxFileName fn(name);
    r.ext = "." + fn.GetExt();
    wxArrayString parts = wxSplit(fn.GetName(), '-', '\0');
    if (parts.size() > 0) r.n1 = parts[0];
    if (parts.size() > 1) r.n2 = parts[1];
    if (parts.size() > 2) r.n3 = parts[2];
    r.available = false;
    r.fromFile = true;
    return r;
}

void IssueRecord::updateFromFile(const wxString& dateText, const wxString& nameText) {
    date = dateText;
    name = nameText;
    if (section.empty()) {
        section = nameText;
        if (nameText.Contains(L"Тематический сборник")) section = L"Тематические сборники";
        if (nameText.Contains(L"Лучшее")) section = L"Вырь - Японские кроссворды. Лучшее";
    }
    path.clear();
    fromFile = true;
}

wxString IssueRecord::fileName() const { return n1 + "-" + n2 + "-" + n3 + ext; }

wxString IssueRecord::numbers() const {
    // Parsing drops leading zeros, so "012-3-345" and "12-3-345" compare equal here though their
    // file names differ.
    return wxString::Format("%lu-%lu-%lu", identityNumber(0), identityNumber(1), identityNumber(2));
}

bool isLastIssue(const IssueRecord& record, const wxString& lastIssue, long lastNumber,
                 const std::vector<IssueRecord>& present) {
    if (long(record.issueNumber()) != lastNumber) return false;
    const IssueRecord last = IssueRecord::fromFileName(lastIssue);
    if (!lastIssue.empty() && long(last.issueNumber()) == lastNumber) return record.numbers() == last.numbers();
    // The count includes the record itself if it is in present; two issues sharing lastNumber give
    // 2, and neither matches.
    return std::count_if(present.begin(), present.end(), [lastNumber](const IssueRecord& r) {
               return long(r.issueNumber()) == lastNumber;
           }) == 1;
}

wxString IssueRecord::fullPath() const { return tum::dataDir() + "/" + fileName(); }

unsigned long IssueRecord::identityNumber(int i) const {
    const wxString& text = i == 0 ? n1 : i == 1 ? n2 : n3;
    unsigned long v = 0;
    return parseDecimal(text, v) ? v : 0;
}

bool IssueRecord::hasIdentityNumber(int i, unsigned long& value) const {
    const wxString& text = i == 0 ? n1 : i == 1 ? n2 : n3;
    return parseDecimal(text, value);
}

unsigned long IssueRecord::issueNumber() const {
    unsigned long n = identityNumber(2);
    // A zero third number falls back on the first: "5-3-0" gives 1, "0-3-0" gives 0.
    if (n != 0) return n;
    return identityNumber(0) != 0 ? 1 : 0;
}

int IssueRecord::year() const {
    const int thisYear = wxDateTime::GetCurrentYear();
    unsigned long yy = 0;
    if (date.length() < 8 || !parseDecimal(date.Right(2), yy)) return thisYear;
    int y = 2000 + int(yy);
    const wxString month = date.Mid(3, 2);
    const unsigned long number = identityNumber(0);
    // Issues near New Year belong to the year of their number: "28.12.23" with n1 = 1 gives 2024,
    // "10.01.24" with n1 = 12 gives 2023.
    if (month == "12" && number < 3) return y + 1;
    if (month == "01" && number > 5) return y - 1;
    return y;
}

wxString IssueRecord::title() const {
    if (n1 == "0") return name;
    return name + L" № " + n1;
}
