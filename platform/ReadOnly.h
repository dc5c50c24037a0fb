// The read-only attribute of a file: the owner's write permission.
#pragma once

#include <wx/string.h>

namespace tum {

bool isReadOnly(const wxString& path);
// Gives the owner write permission; true when the file is writable after.
bool clearReadOnly(const wxString& path);

}  // namespace tum
