#include "SingleInstance.h"

#include "Folders.h"

#include <wx/log.h>
#include <wx/snglinst.h>

#include <unistd.h>

namespace tum {

wxString instanceName() { return wxString::Format("tumar-%lu", static_cast<unsigned long>(::getuid())); }

void InstanceCheckerRelease::operator()(wxSingleInstanceChecker* checker) const {
    wxLogNull quiet;
    delete checker;
}

InstanceChecker makeInstanceChecker() {
    // Always in the data folder: two copies share a data folder whatever
    // their environment says, so that is where the lock must be. Making the
    // folder here is remembered, and the options still see a first start.
    ensureDataDir();
    InstanceChecker checker(new wxSingleInstanceChecker);
    // A data folder that cannot be made is told once, with its path, by the
    // options; the toolkit's own box about the lock file would be a second.
    wxLogNull quiet;
    checker->Create(instanceName(), dataDir());
    return checker;
}

wxString handOverSocketPath() { return dataDir() + "/" + instanceName() + ".socket"; }

}  // namespace tum
