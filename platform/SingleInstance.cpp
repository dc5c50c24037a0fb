#include "SingleInstance.h"

#include "Folders.h"

#include <wx/snglinst.h>

#include <cstdlib>
#include <unistd.h>

namespace tum {

std::unique_ptr<wxSingleInstanceChecker> makeInstanceChecker() {
    wxString folder;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/')
        folder = wxString::FromUTF8(runtime);
    else {
        ensureDataDir();
        folder = dataDir();
    }
    auto checker = std::make_unique<wxSingleInstanceChecker>();
    checker->Create(wxString::Format("tumar-%lu", static_cast<unsigned long>(::getuid())), folder);
    return checker;
}

}  // namespace tum
