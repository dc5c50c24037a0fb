// The largest pages an issue file under 64 KB can carry, opened as the
// reader opens them: the issue read, the page built on a canvas and painted
// at 1920 x 1080, its thumbnail and its solved share. Every registered page
// type gets each shape; the counters give the slowest type and the peak
// resident memory (goal: under 1 s and under 200 MB for every one).
#include "engine/PageFactory.h"
#include "engine/SolvedShare.h"
#include "engine/tumNet.h"
#include "issue/IssueRecord.h"
#include "issue/tumNumber.h"
#include "platform/Folders.h"
#include "tools/tumi/Tumi.h"

#include <benchmark/benchmark.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/frame.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 127;                 // the largest grid the format holds
constexpr size_t kFileLimit = 64 * 1024;   // issue files the goal speaks of

// Peak resident memory since the last reset, in MB (Linux: clear_refs 5
// resets the high-water mark).
void resetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }
double statusMB(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = key;
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0) return std::stod(line.substr(prefix.size())) / 1024.0;
    return 0;
}
double peakMemoryMB() { return statusMB("VmHWM:"); }

enum Shape { ClueCells, LetterCells, LongTexts };

// One page of `type` in the given shape with `count` entries.
tumi::Json maximalPage(int type, Shape shape, size_t count) {
    tumi::Json page;
    page["type"] = type;
    page["name"] = std::string(4000, 'x');
    // Clue pages: a clue cell at every even column of every even row, two
    // clues in each (right and down), the other cells letters.
    std::vector<std::string> grid(kSide, std::string(kSide, '+'));
    if (shape == ClueCells)
        for (int y = 0; y < kSide; y += 2)
            for (int x = 0; x < kSide; x += 2) grid[size_t(y)][size_t(x)] = ' ';
    page["grid"] = grid;
    page["own"] = tumi::Json::array({{{"str", "********"}}});
    const std::string shortText = "Подсказка\nв две строки";
    std::string longText;
    for (int i = 0; i < 60000; ++i) longText += "ж";  // 60,000 letters in the file
    tumi::Json entries = tumi::Json::array();
    for (size_t i = 0; i < count; ++i) {
        const int cell = int(i / 2) % (kSide * kSide);
        const bool across = i % 2 == 0;
        tumi::Json e = {{"x", cell % kSide}, {"y", cell / kSide}, {"fixed", 0}};
        if (shape == ClueCells) {
            const int half = (kSide + 1) / 2;
            e["x"] = 2 * (cell % half);
            e["y"] = 2 * (cell / half % half);
            e["dir"] = across ? 2 : 37;  // an arrow right, an arrow down
            e["answer"] = "";
            e["text"] = shortText;
        } else {
            e["dir"] = across ? 1 : 0;
            e["answer"] = std::string(kSide, '+');
            e["text"] = shape == LongTexts ? longText : shortText;
        }
        entries.push_back(e);
    }
    page["entries"] = entries;
    return page;
}

tumi::Json issueOf(const tumi::Json& page) {
    tumi::Json issue = tumi::parseSource(
        R"({"n1": 9, "n2": 9, "n3": 9, "date": "01.02.24", "name": "Предельный номер", "pages": []})");
    issue["pages"].push_back(page);
    return issue;
}

// The most entries (up to what the format counts; 300 clues of 60,000
// letters for the long texts) whose file stays under 64 KB. The type code
// does not change the size.
size_t largestCount(Shape shape) {
    const size_t clueCells = size_t((kSide + 1) / 2) * size_t((kSide + 1) / 2);
    size_t low = 1, high = shape == LongTexts ? 300 : shape == ClueCells ? 2 * clueCells : 65535;
    auto fits = [&](size_t n) { return tumi::buildIssueFile(issueOf(maximalPage(4, shape, n))).size() < kFileLimit; };
    if (fits(high)) return high;
    while (high - low > 64) {
        const size_t mid = (low + high) / 2;
        if (fits(mid))
            low = mid;
        else
            high = mid;
    }
    return low;
}

void BM_OpenLargestPages(benchmark::State& state) {
    const Shape shape = Shape(state.range(0));
    std::vector<int> types;
    // TUMAR_LIMIT_TYPE=n measures one type only.
    const char* only = std::getenv("TUMAR_LIMIT_TYPE");
    for (int t = 0; t < 256; ++t)
        if (isPageTypeKnown(t) && (!only || std::atoi(only) == t)) types.push_back(t);
    std::vector<wxString> paths;
    const size_t count = largestCount(shape);
    for (int type : types) {
        const tumi::Json issue = issueOf(maximalPage(type, shape, count));
        const wxString folder = tum::dataDir() + wxString::Format("/limits-%d-%d", int(shape), type);
        wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
        paths.push_back(tumi::writeIssueFixture(folder, issue));
    }
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(1920, 1080));
    wxWindow* canvas = new wxWindow(frame, wxID_ANY, wxDefaultPosition, wxSize(1920, 1080));
    wxBitmap screen(1920, 1080, 24);
    double worstMs = 0, worstType = -1, peakMB = 0, built = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < types.size(); ++i) {
            resetPeakMemory();
            const double before = statusMB("VmRSS:");
            const auto start = std::chrono::steady_clock::now();
            IssueRecord record = IssueRecord::fromFileName(wxFileName(paths[i]).GetFullName());
            tumNumber issue;
            if (issue.readFrom(paths[i], record, true, true)) {
                issue.current = 0;
                std::unique_ptr<tumNet> page(createPage(canvas, issue));
                if (page) {
                    wxMemoryDC dc(screen);
                    page->paint(dc, 1920, 1080);
                    ++built;
                }
                page.reset();
                benchmark::DoNotOptimize(buildThumbnails(issue, 250, 250));
                benchmark::DoNotOptimize(pageSolvedShare(issue, issue.current));
            }
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (ms > worstMs) {
                worstMs = ms;
                worstType = types[i];
            }
            const double mb = peakMemoryMB();
            peakMB = std::max(peakMB, mb);
            state.counters[wxString::Format("ms%d", types[i]).ToStdString()] = ms;
            state.counters[wxString::Format("MB%d", types[i]).ToStdString()] = mb;
            // What opening the page added to what the process held before.
            state.counters[wxString::Format("addedMB%d", types[i]).ToStdString()] = mb - before;
        }
    }
    delete frame;
    state.counters["types"] = double(types.size());
    state.counters["entries"] = double(count);
    state.counters["pagesBuilt"] = built / double(std::max<int64_t>(1, state.iterations()));
    state.counters["worstMs"] = worstMs;
    state.counters["worstType"] = worstType;
    state.counters["peakMB"] = peakMB;
}
BENCHMARK(BM_OpenLargestPages)
    ->ArgName("shape")
    ->Arg(ClueCells)
    ->Arg(LetterCells)
    ->Arg(LongTexts)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
