// The issue chooser's scan of the data folder: 1,000 issue files that the
// "numbers.lst" cache already knows, as on every opening of the chooser.
#include "site/LocalIssueScan.h"
#include "site/SiteProtocol.h"
#include "tools/tumi/Tumi.h"

#include <benchmark/benchmark.h>
#include <wx/filename.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The data folder points into a scratch folder while the benchmark runs.
class ScratchDataFolder {
public:
    ScratchDataFolder() {
        // mkdtemp writes the unique suffix over the X's, so the template must be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/tumar-bench-chooser-XXXXXX";
        root_ = ::mkdtemp(tmpl);
        const char* old = std::getenv("XDG_DATA_HOME");
        // The old value is copied before setenv, which may invalidate the pointer from getenv.
        // hadOld_ tells an unset variable from one set to an empty string, so the destructor can
        // restore either state.
        hadOld_ = old != nullptr;
        if (old) old_ = old;
        setenv("XDG_DATA_HOME", root_.c_str(), 1);
        wxFileName::Mkdir(wxString::FromUTF8(root_ + "/tumar"), 0700, wxPATH_MKDIR_FULL);
    }
    ~ScratchDataFolder() {
        if (hadOld_)
            setenv("XDG_DATA_HOME", old_.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        // With an error_code, a failed removal does not throw out of the destructor.
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }
    wxString dataDir() const { return wxString::FromUTF8(root_ + "/tumar"); }

private:
    std::string root_, old_;
    bool hadOld_ = false;
};

void BM_ScanLocal1000(benchmark::State& state) {
    ScratchDataFolder folder;
    tumi::Json issue = tumi::parseSource(
        R"({"n1": 1, "n2": 1, "n3": 1, "date": "05.01.24", "name": "Кроссворды", "pages": [
            {"type": 16, "name": "Кроссворд", "grid": ["+++", "+ +", "+++"], "entries": []}]})");
    // n3 is unique, so no two issues share all three numbers, while n1 cycles through 1 to 52: i =
    // 52 gives 1, i = 1000 gives 13.
    for (int i = 1; i <= 1000; ++i) {
        issue["n1"] = i % 52 + 1;
        issue["n3"] = i;
        tumi::writeIssueFixture(folder.dataDir(), issue);
    }
    AccountStates states;
    // A wrong count here also keeps the timed loop from running, since SkipWithError comes before
    // it.
    if (localIssues::scan("tumi", states).size() != 1000) state.SkipWithError("first scan");  // warms the cache
    for (auto _ : state) {
        const std::vector<IssueRecord> found = localIssues::scan("tumi", states);
        if (found.size() != 1000) state.SkipWithError("not all listed");
        benchmark::DoNotOptimize(found.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 1000);
}
BENCHMARK(BM_ScanLocal1000)->Unit(benchmark::kMillisecond);

}  // namespace
