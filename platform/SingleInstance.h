// One running copy per user and data folder.
#pragma once

#include <wx/string.h>

#include <memory>

class wxSingleInstanceChecker;

namespace tum {

// "tumar-<uid>": the name of the lock and of the running copy's socket.
wxString instanceName();
// A checker with its lock in the data folder (made when missing), whatever
// the environment: the folder is what two copies must not share.
std::unique_ptr<wxSingleInstanceChecker> makeInstanceChecker();
// Where the running copy listens for issue files handed over by a second
// copy: beside the lock.
wxString handOverSocketPath();

}  // namespace tum
