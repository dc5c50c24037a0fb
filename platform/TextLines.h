// The program's own text files (options, solved-share list, local issue
// cache): one entry a line, CR LF line ends, UTF-8 without a byte-order mark.
// Reading also accepts a byte-order mark, LF line ends, UTF-16 with a
// byte-order mark and, for files of older versions, the Windows-1251 code
// page.
#pragma once

#include <wx/string.h>

#include <string>
#include <vector>

namespace tum {

// The lines of a text file's bytes, without their line ends.
std::vector<wxString> textFileLines(const std::string& bytes);

// A value made fit for one line: control characters become blanks, so a
// value can never add a line of its own.
wxString oneLine(const wxString& value);

}  // namespace tum
