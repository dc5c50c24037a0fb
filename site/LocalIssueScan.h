// The issues on the computer as the chooser lists them: the issue files at
// the top of the data folder, with the cache "numbers.lst" that spares
// reading the header of every known file on each scan.
#pragma once

#include "issue/IssueRecord.h"

#include <wx/string.h>

#include <string>
#include <vector>

class AccountStates;

namespace localIssues {

// One line of "numbers.lst": file name, issue name and date.
struct CacheLine {
    wxString fileName, name, date;
};

// The lines of a cache file (UTF-8, else Windows-1251). A line is split at
// its first and its last "|", so a name holding "|" survives; lines with
// fewer than two "|" are left out.
std::vector<CacheLine> parseCache(const std::string& bytes);
// The cache file's text for these issues, in their order (UTF-8, CR LF);
// an issue whose date holds "|" is left out (a line could not hold it).
std::string cacheText(const std::vector<IssueRecord>& issues);

// "digits-digits-digits." + ext, the extension in any case, each number 1 to
// 9 digits.
bool isIssueFileName(const wxString& fileName, const wxString& extNoDot);

// The data folder's "numbers.lst".
wxString cachePath();

// Lists the issue files at the top of the data folder, in file name order.
// A file the cache knows takes its date and name from there; any other file
// has its header read (telling the user when that fails). A damaged file is
// deleted; a file of a newer format or one that could not be read stays
// where it is and is not listed. Every listed number is raised to available
// in `states`. The cache is written anew when its text changed.
std::vector<IssueRecord> scan(const wxString& extNoDot, AccountStates& states);

}  // namespace localIssues
