// Paint after one typical player action on the pages whose letters and
// words are dragged (the second sample issue's pages), at 1920 x 1080.
#include "BenchIssues.h"
#include "engine/PageFactory.h"
#include "engine/tumNet.h"
#include "issue/tumDo.h"
#include "issue/tumNumber.h"
#include "platform/Folders.h"
#include "puzzles/ANNet.h"
#include "puzzles/DNNet.h"
#include "puzzles/PPNet.h"
#include "tools/tumi/Tumi.h"

#include <benchmark/benchmark.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

namespace {

// The second sample issue in memory, its solution file in the data folder.
std::unique_ptr<tumNumber> secondSample() {
    tum::ensureDataDir();
    return benchissues::sampleAsIssue("sample2.json", tum::dataDir() + "/7-7-2.tumi");
}

// Builds the sample's page of a type on a canvas, paints it once, then
// times `act` (one player action) and the whole paint after it.
template <class T>
void paintAfter(benchmark::State& state, int type, const std::function<void(T&, int)>& act) {
    auto issue = secondSample();
    for (size_t i = 0; i < issue->pages.size(); ++i)
        if (issue->pages[i].type == type) issue->current = i;
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    wxWindow* canvas = new wxWindow(frame, wxID_ANY);
    std::unique_ptr<tumNet> built(createPage(canvas, *issue));
    T* page = dynamic_cast<T*>(built.get());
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
        page->history->beginMove();  // as the canvas does before a key or a press
        act(*page, i++);
        page->paint(dc, 1920, 1080);
    }
    dc.SelectObject(wxNullBitmap);
    page->history->readOnly = true;  // the bench's moves are not kept
    built.reset();
    delete frame;
}

// A letter of a word's strip dragged onto another one.
void BM_PaintAfterDragAnagram(benchmark::State& state) {
    paintAfter<ANNet>(state, 8, [](ANNet& page, int i) {
        if (i == 0) page.onCellClick(1, 4, false);  // "мороженое"
        const int s = page.layout.cellSize;
        const wxPoint o = page.layout.stripOrigin(page.stripText());
        const int from = i % 9, to = (i * 5 + 3) % 9;
        page.handlePress(false, o.x + from * s + s / 2, o.y + s / 2);
        page.onMouseMove(o.x + to * s + s / 2, o.y + s / 2);
        page.onMouseUp(o.x + to * s + s / 2, o.y + s / 2);
    });
}
BENCHMARK(BM_PaintAfterDragAnagram)->Unit(benchmark::kMillisecond);

// A letter typed into a run between crossings: fetched from the run.
void BM_PaintAfterKeyBetween(benchmark::State& state) {
    paintAfter<PPNet>(state, 18, [](PPNet& page, int i) {
        page.setCursor(false, 1 + i % 7, 0);
        page.typeLetter(L"тобаран"[(i * 3) % 7]);
    });
}
BENCHMARK(BM_PaintAfterKeyBetween)->Unit(benchmark::kMillisecond);

// A letter typed into a phrase, which shows in the grid.
void BM_PaintAfterKeyPhrases(benchmark::State& state) {
    paintAfter<DNNet>(state, 12, [](DNNet& page, int i) {
        if (i % 9 == 0) page.onCellClick(1, 2, false);  // "занавеска"
        page.typeLetter(wchar_t(L'а' + i % 32));
    });
}
BENCHMARK(BM_PaintAfterKeyPhrases)->Unit(benchmark::kMillisecond);

}  // namespace
