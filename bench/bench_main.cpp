// The benchmark binary's main: a scratch home, so that no benchmark touches
// the user's files, and the GUI toolkit initialised once, since the page
// benchmarks build and paint real pages (run it under a display, as
// scripts/bench does).
#include "engine/PageFactory.h"
#include "options/tumOptions.h"
#include "platform/Folders.h"
#include "puzzles/PageTypes.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/log.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class BenchApp : public wxApp {
public:
    bool OnInit() override {  // wxApp::OnInit would parse argv
        delete wxLog::SetActiveTarget(new wxLogStderr);  // no modal log boxes
        wxInitAllImageHandlers();
        std::setlocale(LC_NUMERIC, "C");
        return true;
    }
};

std::string makeScratchHome() {
    char tmpl[] = "/tmp/tumar-bench-XXXXXX";
    const char* made = ::mkdtemp(tmpl);
    if (!made) return std::string();
    const std::string home = made;
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", home.c_str(), 1);
    return home;
}

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const std::string home = makeScratchHome();
    if (home.empty()) {
        std::fprintf(stderr, "tumar-bench: no scratch folder\n");
        return 1;
    }
    int rc = 1;
    if (wxEntryStart(argc, argv)) {
        tum::setAppNames();
        if (wxTheApp->CallOnInit()) {
            tum::ensureDataDir();
            options();  // the options file is made on first use, before any benchmark counts writes
            registerAllPageTypes();
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
            wxTheApp->OnExit();
            rc = 0;
        }
        wxEntryCleanup();
    } else {
        std::fprintf(stderr, "tumar-bench: the toolkit did not start (no display?)\n");
    }
    std::error_code error;
    std::filesystem::remove_all(home, error);
    if (error) std::fprintf(stderr, "tumar-bench: %s left behind\n", home.c_str());
    return rc;
}
