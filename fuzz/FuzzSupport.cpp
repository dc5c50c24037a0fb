#include "FuzzSupport.h"

#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/UserPrompt.h"
#include "platform/WriteQueue.h"

#include <wx/init.h>
#include <wx/debug.h>
#include <wx/log.h>

#include <atomic>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace fuzzsupport {

namespace {

// Counts what would have been shown; answers every question with No.
class SilentPrompt : public tum::UserPrompt {
public:
    void tell(const wxString&, const wxString&, tum::PromptIcon) override { ++told; }
    bool ask(const wxString&, const wxString&, bool) override { return false; }
    int told = 0;
};

SilentPrompt& silentPrompt() {
    static SilentPrompt prompt;
    return prompt;
}

std::atomic<bool> g_writesFail{false};
void (*g_afterInput)() = nullptr;

// A toolkit assertion (an invalid bitmap drawn, a bad index, a string that
// cannot be encoded) is a fault of the code under test: it fails the run
// instead of being printed and passed over (or opening a dialog that waits
// for a click).
void failOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg) {
    const wxString what = wxString::Format("toolkit assertion %s (%s) in %s at %s:%d", cond, msg, func, file, line);
    fail(what.utf8_str());
}

std::string& scratchPath() {
    static std::string path;
    return path;
}

void removeScratch() {
    const std::string& path = scratchPath();
    if (path.empty()) return;
    std::error_code error;
    std::filesystem::remove_all(path, error);
    if (error) std::fprintf(stderr, "could not remove %s\n", path.c_str());
}

void makeScratchHome() {
    // Many thousand small files a second: memory, not disk, when possible.
    const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string tmpl = std::string(base) + "/tumar-fuzz-XXXXXX";
    if (!::mkdtemp(&tmpl[0])) fail("no scratch folder");
    scratchPath() = tmpl;
    std::atexit(removeScratch);
    setenv("HOME", tmpl.c_str(), 1);
    setenv("XDG_DATA_HOME", (tmpl + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (tmpl + "/config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", tmpl.c_str(), 1);
}

}  // namespace

namespace detail {

bool beginInitialising() {
    static bool done = false;
    if (done) return false;
    done = true;
    makeScratchHome();
    return true;
}

void finishInitialising() {
    std::setlocale(LC_NUMERIC, "C");
    wxSetAssertHandler(failOnAssert);
    wxLog::EnableLogging(false);
    tum::setAppNames();
    tum::setPrompt(&silentPrompt());
    if (!tum::ensureDataDir()) fail("no data folder");
    // The worker asks at each write whether this input's writes fail.
    tum::setFileWriterForTests([](const wxString& path, const std::string& bytes, unsigned mode) {
        return !g_writesFail.load() && tum::writeFileAtomic(path, bytes, mode);
    });
}

void setAfterInput(void (*after)()) { g_afterInput = after; }

}  // namespace detail

void initialise() {
    if (!detail::beginInitialising()) return;
    static wxInitializer init;
    if (!init.IsOk()) fail("wxBase did not start");
    detail::finishInitialising();
}

const wxString& scratchDir() {
    static wxString dir = wxString::FromUTF8(scratchPath());
    return dir;
}

void writeFile(const wxString& path, const void* data, size_t size) {
    // A save of the previous input may still be on its way to this file:
    // it lands first, so that what is written here is what is read next.
    tum::waitForWrites(path);
    const std::string native(path.utf8_str());
    std::ofstream out(native, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), std::streamsize(size));
    out.close();
    if (!out) fail("scratch file not written");
}

std::string readFile(const wxString& path) {
    tum::waitForWrites(path);
    std::ifstream in(std::string(path.utf8_str()), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int takeToldCount() {
    const int n = silentPrompt().told;
    silentPrompt().told = 0;
    return n;
}

void setWritesFail(bool fail) { g_writesFail = fail; }

void finishInput() {
    tum::finishWrites();
    if (g_afterInput) g_afterInput();
    g_writesFail = false;
    takeToldCount();
}

void fail(const char* what) {
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    std::abort();
}

}  // namespace fuzzsupport
