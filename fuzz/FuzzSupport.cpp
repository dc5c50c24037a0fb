#include "FuzzSupport.h"

#include "platform/Folders.h"

#include <wx/init.h>
#include <wx/log.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace fuzzsupport {

void initialise() {
    static bool done = false;
    if (done) return;
    done = true;
    static wxInitializer init;
    std::setlocale(LC_NUMERIC, "C");
    wxLog::EnableLogging(false);
    char tmpl[] = "/tmp/tumar-fuzz-XXXXXX";
    std::string home = ::mkdtemp(tmpl);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
    tum::setAppNames();
}

}  // namespace fuzzsupport
