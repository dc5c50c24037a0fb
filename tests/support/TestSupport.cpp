/*
 * Gives a test a throwaway home folder, byte-exact file access and a bounded wait on the event
 * loop. The constructor saves the environment and points it into a fresh folder, and the
 * destructor puts it back before removing that folder. Both ends reset the secret cache, so that
 * nothing cached under one home is used under another. Reading a file and removing the home first
 * wait for queued writes.
 */
#include "TestSupport.h"
#include "platform/WriteQueue.h"

#include "platform/SecretStore.h"

#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace tumtest {

namespace {
const char* kVars[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"};
}

TempHome::TempHome() {
    char tmpl[] = "/tmp/tumar-test-XXXXXX";
    path_ = wxString::FromUTF8(::mkdtemp(tmpl));
    for (const char* v : kVars) {
        const char* old = std::getenv(v);
        // The byte 1 marks a variable that was not set, so that the destructor can unset it again
        // instead of leaving it empty.
        saved_.emplace_back(v, old ? std::string(old) : std::string("\x01"));
    }
    std::string p(path_.utf8_str());
    setenv("HOME", p.c_str(), 1);
    setenv("XDG_DATA_HOME", (p + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (p + "/config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", p.c_str(), 1);
    tum::secret::resetCache();
}

TempHome::~TempHome() {
    tum::waitForWrites();  // nothing is written into a folder being removed
    for (auto& kv : saved_) {
        if (kv.second == "\x01")
            unsetenv(kv.first.c_str());
        else
            setenv(kv.first.c_str(), kv.second.c_str(), 1);
    }
    tum::secret::resetCache();
    removeTree(path_);
}

std::string readAll(const wxString& path) {
    tum::waitForWrites(path);  // as the program's own readers do
    std::ifstream in(std::string(path.utf8_str()), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeAll(const wxString& path, const std::string& bytes) {
    std::ofstream out(std::string(path.utf8_str()), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

void removeTree(const wxString& path) {
    std::string p(path.utf8_str());
    // Keeps an empty path, "/" or "/tmp" away from the recursive delete below.
    if (p.size() < 6) return;
    // Permissions come first, because a folder without write permission can't be emptied.
    std::string cmd = "chmod -R u+rwx '" + p + "' 2>/dev/null; rm -rf '" + p + "'";
    if (std::system(cmd.c_str()) != 0) {
    }
}

bool runEventsUntil(const std::function<bool()>& reached, int seconds) {
    const wxStopWatch watch;
    // The condition is tested before the clock, so one that already holds succeeds even with a
    // limit of zero seconds.
    while (!reached()) {
        if (watch.Time() > seconds * 1000L) return false;
        // The console base of the app: this helper is linked into tests
        // without the GUI library too.
        if (wxAppConsole* app = wxAppConsole::GetInstance()) app->Yield(true);
        wxMilliSleep(2);
    }
    return true;
}

}  // namespace tumtest
