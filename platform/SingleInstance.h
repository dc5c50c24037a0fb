// One running copy per user and data folder.
#pragma once

#include <wx/string.h>

#include <memory>

class wxSingleInstanceChecker;

namespace tum {

// "tumar-<uid>": the name of the lock and of the running copy's socket.
wxString instanceName();
// Releases the lock without the toolkit's own error box: a lock file that
// could not be written (a full disk) or that went with its folder has
// nothing left to release, and the user was told about the folder already.
struct InstanceCheckerRelease {
    void operator()(wxSingleInstanceChecker* checker) const;
};
using InstanceChecker = std::unique_ptr<wxSingleInstanceChecker, InstanceCheckerRelease>;
// A checker with its lock in the data folder (made when missing), whatever
// the environment: the folder is what two copies must not share.
InstanceChecker makeInstanceChecker();
// Where the running copy listens for issue files handed over by a second
// copy: beside the lock.
wxString handOverSocketPath();

}  // namespace tum
