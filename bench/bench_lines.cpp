// The line puzzles of the sample issue 1-1-5, each painted whole into a
// 1920 x 1080 picture after one typical move: the word's preview following
// the pointer along its line, a cell blackened by a right click, the pointer
// moving from slot to slot under a typed answer.
#include "BenchIssues.h"
#include "engine/PageFactory.h"
#include "engine/tumNet.h"
#include "issue/tumDo.h"
#include "issue/tumNumber.h"
#include "platform/Folders.h"
#include "tools/tumi/Tumi.h"

#include <benchmark/benchmark.h>
#include <wx/dcmemory.h>
#include <wx/ffile.h>
#include <wx/frame.h>

#include <functional>
#include <memory>

namespace {

std::unique_ptr<tumNumber> lineSampleIssue() {
    return benchissues::sampleAsIssue("lines.json", tum::dataDir() + "/1-1-5.tumi");
}

// Builds page `index` on a canvas, gets it ready with `setUp`, then times
// `move` with the whole paint after it.
void paintAfterMove(benchmark::State& state, size_t index, const std::function<void(tumNet&)>& setUp,
                    const std::function<void(tumNet&, int)>& move) {
    auto issue = lineSampleIssue();
    if (!issue) {
        state.SkipWithError("sample not read");
        return;
    }
    issue->current = index;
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
    page->paint(dc, 1920, 1080);
    setUp(*page);
    page->paint(dc, 1920, 1080);
    int i = 0;
    for (auto _ : state) {
        move(*page, i++);
        page->paint(dc, 1920, 1080);
    }
    dc.SelectObject(wxNullBitmap);
    page.reset();
    delete frame;
}

void BM_PaintAfterMoveWordsByLines(benchmark::State& state) {
    paintAfterMove(
        state, 0, [](tumNet& p) { p.makeEntryCurrent(0); },
        [](tumNet& p, int i) {
            const wxPoint cell = p.layout.cellPixel(i % p.grid->width, p.history->selStart().y);
            p.onMouseMove(cell.x + 2, cell.y + 2);
        });
}
BENCHMARK(BM_PaintAfterMoveWordsByLines)->Unit(benchmark::kMillisecond);

void BM_PaintAfterMoveHiddenBlacks(benchmark::State& state) {
    paintAfterMove(
        state, 1, [](tumNet&) {},
        [](tumNet& p, int i) {
            p.history->beginMove();
            p.onCellClick(i % p.grid->width, 1 + (i / p.grid->width) % (p.grid->height - 1), true);
        });
}
BENCHMARK(BM_PaintAfterMoveHiddenBlacks)->Unit(benchmark::kMillisecond);

void BM_PaintAfterMoveCrossings(benchmark::State& state) {
    paintAfterMove(
        state, 2,
        [](tumNet& p) {
            p.makeEntryCurrent(9);
            for (const wchar_t* c = L"колос"; *c; ++c) {
                p.history->beginMove();
                p.typeLetter(*c);
            }
        },
        [](tumNet& p, int i) {
            const wxPoint cell = p.layout.cellPixel(i % p.grid->width, (i / p.grid->width) % p.grid->height);
            p.onMouseMove(cell.x + 2, cell.y + 2);
        });
}
BENCHMARK(BM_PaintAfterMoveCrossings)->Unit(benchmark::kMillisecond);

}  // namespace
