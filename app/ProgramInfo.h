// The program's name and version, and what «О программе» tells about it.
#pragma once

#include <wx/string.h>

namespace programinfo {

// "Тумарь 2.3.3.1": the name and the project's version, as the title of a
// frame without an issue and `tumar --version` show it.
wxString title();
// The text of «О программе»: the version, the data folder and the site.
wxString aboutText();

}  // namespace programinfo
