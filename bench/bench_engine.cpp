// The puzzle engine: painting a large page after a key, building a page
// with a long history, and the walk over an issue's pages for the page
// chooser (thumbnails and solved shares). Run under a display (Xvfb).
#include "BenchIssues.h"
#include "engine/PageFactory.h"
#include "engine/SolvedShare.h"
#include "engine/tumNet.h"
#include "issue/SolutionFile.h"
#include "issue/tumDo.h"
#include "issue/tumNumber.h"
#include "platform/ByteReader.h"
#include "platform/Folders.h"
#include "platform/WriteQueue.h"
#include "tools/tumi/Tumi.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/log.h>

#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace {

const int kBenchType = 200;

// A crossword-like page type with the common behaviour only.
class BenchPage : public tumNet {
public:
    BenchPage(tumDo* h, tum::ByteReader& r, wxWindow* c, const PageTraits& t) : tumNet(h, r, c, t) {}
    static tumNet* load(tumDo* h, tum::ByteReader& r, wxWindow* c, const PageTraits& t) {
        auto* p = new BenchPage(h, r, c, t);
        p->layout.panelWidth = 300;
        p->layoutEntries(300);
        p->makeMarkerPicture();
        return p;
    }
    void drawPage(wxDC&) override {}
    void syncFromHistory() override {}
    void onCellClick(int col, int row, bool right) override { setCursor(right, col, row); }
    void drawForPrint(int w, int h, int) override { printCrossword(w, h); }
};

// The data folder of the scratch home that bench_main.cpp made, with the
// benchmark page type registered once.
wxString benchDataDir() {
    static const bool registered = [] {
        PageTraits traits;
        traits.autoSelectEntry = traits.lettersEditable = traits.showEntryPanel = traits.showNumbers = true;
        registerPageType(kBenchType, &BenchPage::load, traits, nullptr);
        return true;
    }();
    (void)registered;
    return tum::dataDir();
}

// A square page of `size` cells with a block every few cells and `clues`
// entries.
tumi::Json benchPage(int size, int clues, int n = 0) {
    tumi::Json page;
    page["type"] = kBenchType;
    page["name"] = "Страница " + std::to_string(n);
    tumi::Json rows = tumi::Json::array();
    for (int y = 0; y < size; ++y) {
        std::string row;
        for (int x = 0; x < size; ++x) row += (x * 7 + y * 3 + n) % 11 == 0 ? " " : "+";
        rows.push_back(row);
    }
    page["grid"] = rows;
    tumi::Json entries = tumi::Json::array();
    for (int i = 0; i < clues; ++i)
        entries.push_back({{"x", i % size}, {"y", (i / 2) % size}, {"dir", i % 2}, {"answer", "+++++++"},
                           {"text", std::to_string(i + 1) + ". Подсказка к слову из семи букв, иногда длинная"}});
    page["entries"] = entries;
    return page;
}

std::unique_ptr<tumNumber> issueOf(const std::vector<tumi::Json>& pages, int number) {
    return benchissues::issueOfPages(pages, benchDataDir() + wxString::Format("/1-1-%d.tumi", number));
}

// Files of a folder with their inode, size and modification time to the
// nanosecond: a file written again, even with the same bytes within the
// same second, or replaced by a rename, shows.
using FileStamp = std::tuple<ino_t, off_t, time_t, long>;
std::map<wxString, FileStamp> folderState(const wxString& folder) {
    std::map<wxString, FileStamp> state;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES); more; more = dir.GetNext(&name)) {
        struct stat st {};
        const std::string path((folder + "/" + name).utf8_str());
        if (::stat(path.c_str(), &st) == 0) state[name] = {st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
    }
    return state;
}

// Typing one letter into a 40 x 40 crossword and painting it whole, with
// its clue panel, into a 1920 x 1080 memory picture.
void BM_PaintAfterKey40x40(benchmark::State& state) {
    auto issue = issueOf({benchissues::crossword(40, 0)}, 1);
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    wxWindow* canvas = new wxWindow(frame, wxID_ANY);
    std::unique_ptr<tumNet> page(createPage(canvas, *issue));
    if (!page) {
        state.SkipWithError("page not built");
        delete frame;
        return;
    }
    wxBitmap screen(1920, 1080, 24);
    wxMemoryDC dc(screen);
    page->paint(dc, 1920, 1080);  // the first paint renders every picture
    int i = 0;
    for (auto _ : state) {
        const int x = 1 + (i * 3) % 38, y = 1 + (i * 7) % 38;
        page->history->beginMove();  // as the canvas does before a key
        page->setCursor(false, x, y);
        page->typeLetter(wchar_t(L'а' + i % 32));
        page->paint(dc, 1920, 1080);
        ++i;
    }
    dc.SelectObject(wxNullBitmap);
    page.reset();
    delete frame;
}
BENCHMARK(BM_PaintAfterKey40x40)->Unit(benchmark::kMillisecond);

// Building a 40 x 40 page whose history holds 10,000 moves, replaying them.
void BM_BuildAndReplay10kMoves(benchmark::State& state) {
    auto issue = issueOf({benchPage(40, 120)}, 2);
    {
        tumDo history(issue->path, 0, 1, kBenchType, issue->solutionFile());
        for (int i = 0; history.moves.size() < 10000; ++i) {
            if (i % 5 == 0) history.beginMove();
            history.record(MOVE_GRID_LETTER, uint8_t(1 + i % 38), uint8_t(1 + (i / 38) % 38), '+',
                           uint8_t(0xE0 + i % 32));
        }
        history.position = history.moves.size();
        if (!history.save()) state.SkipWithError("history not written");
    }
    for (auto _ : state) {
        std::unique_ptr<tumNet> page(createPage(nullptr, *issue));
        if (!page || page->history->moves.size() < 10000) state.SkipWithError("page not built");
        benchmark::DoNotOptimize(page->grid->cells.data());
    }
}
BENCHMARK(BM_BuildAndReplay10kMoves)->Unit(benchmark::kMillisecond);

// The page chooser's walk over a 30-page issue of the sample's page types
// (crossword, association crossword, scanword), every page solved: one
// thumbnail and the solved share of every page. Nothing may be written.
void BM_ChooserWalk30(benchmark::State& state) {
    const wxString folder = benchDataDir();
    const std::vector<tumi::Json> sample = benchissues::samplePages();
    std::vector<tumi::Json> pages;
    for (int i = 0; i < 30; ++i) pages.push_back(sample[size_t(i) % sample.size()]);
    auto issue = issueOf(pages, 3);
    for (int i = 0; i < 30; ++i)
        if (!issue->solutionFile()->write(i, benchissues::fullSolution(pages[size_t(i)]), 30))
            state.SkipWithError("solution not written");
    tum::finishWrites();  // the solution lands before the folder is looked at
    const auto before = folderState(folder);
    double shares = 0;
    for (auto _ : state) {
        std::vector<wxBitmap> thumbs = buildThumbnails(*issue, 250, 250);
        for (size_t p = 0; p < issue->pages.size(); ++p) {
            issue->current = p;
            shares += pageSolvedShare(*issue, p);
        }
        benchmark::DoNotOptimize(thumbs.data());
    }
    const auto after = folderState(folder);
    int writes = 0;
    for (const auto& [name, stamp] : after) {
        auto it = before.find(name);
        if (it == before.end() || it->second != stamp) ++writes;
    }
    state.counters["fileWrites"] = writes;
    if (writes != 0) state.SkipWithError("the walk wrote files");
    benchmark::DoNotOptimize(shares);
}
BENCHMARK(BM_ChooserWalk30)->Unit(benchmark::kMillisecond);

}  // namespace
