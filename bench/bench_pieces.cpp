// The piece puzzles: painting the largest sample page of each type at
// 1920 x 1080 after one typical player action (two pieces swapped in the
// tray; the snake drawn one cell on). Run under a display (Xvfb).
#include "BenchIssues.h"
#include "engine/PageFactory.h"
#include "engine/tumNet.h"
#include "issue/tumDo.h"
#include "issue/tumNumber.h"
#include "platform/Folders.h"
#include "puzzles/VMNet.h"
#include "puzzles/ZSNet.h"
#include "tools/tumi/Tumi.h"

#include <benchmark/benchmark.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace {

// The sample issue 1-1-7 with its page of `type` current; null without one.
std::unique_ptr<tumNumber> sampleWith(int type) {
    auto issue = benchissues::sampleAsIssue("sample-7.json", tum::dataDir() + "/1-1-907.tumi", type);
    if (issue) issue->current = 0;
    return issue;
}

struct Screen {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    wxWindow* canvas = new wxWindow(frame, wxID_ANY);
    wxBitmap bitmap{1920, 1080, 24};
    wxMemoryDC dc{bitmap};
    std::unique_ptr<tumNumber> issue;
    std::unique_ptr<tumNet> page;
    ~Screen() {
        page.reset();
        dc.SelectObject(wxNullBitmap);
        delete frame;
    }
    // The sample's page of `type` built, painted, and its first word
    // (across at the top left) selected; null when it is not a T.
    template <class T>
    T* show(int type) {
        issue = sampleWith(type);
        if (issue) page.reset(createPage(canvas, *issue));
        auto* shown = dynamic_cast<T*>(page.get());
        if (!shown) return nullptr;
        shown->paint(dc, 1920, 1080);
        shown->history->beginMove();
        shown->onCellClick(1, 0, false);
        shown->paint(dc, 1920, 1080);
        return shown;
    }
};

void press(tumNet& page, wxPoint at) {
    page.history->beginMove();
    page.handlePress(false, at.x, at.y);
}

// Swapping the first two pieces of the first pair, back and forth.
void paintAfterSwap(benchmark::State& state, int type) {
    Screen screen;
    auto* page = screen.show<VMNet>(type);
    if (!page) {
        state.SkipWithError("page not built");
        return;
    }
    const wxPoint half(page->tileWidth() / 2, page->layout.cellSize / 2);
    const wxPoint a = page->piecePosition(0, false) + half, b = page->piecePosition(1, false) + half;
    for (auto _ : state) {
        press(*page, a);
        page->onMouseMove(b.x, b.y);
        page->onMouseUp(b.x, b.y);
        page->paint(screen.dc, 1920, 1080);
    }
}

void BM_PaintAfterSwapVMNet(benchmark::State& state) { paintAfterSwap(state, 17); }
BENCHMARK(BM_PaintAfterSwapVMNet)->Unit(benchmark::kMillisecond);

void BM_PaintAfterSwapCHNet(benchmark::State& state) { paintAfterSwap(state, 19); }
BENCHMARK(BM_PaintAfterSwapCHNet)->Unit(benchmark::kMillisecond);

// The snake of the first square drawn on by a cell and back while the
// mouse is down.
void BM_PaintAfterSnakeStepZSNet(benchmark::State& state) {
    Screen screen;
    auto* page = screen.show<ZSNet>(21);
    if (!page) {
        state.SkipWithError("page not built");
        return;
    }
    press(*page, {page->layout.panelX() + 20, 30});
    const int c = page->layout.cellSize;
    const std::vector<int>& path = page->pieces[size_t(page->currentPiece)].path;
    if (path.empty()) {
        state.SkipWithError("no snake");
        return;
    }
    const int first = path.front();
    press(*page, page->piecePosition(first, false) + wxPoint(c / 2, c / 2));
    const wxPoint next = page->piecePosition(first + 1, false) + wxPoint(c / 2, c / 2);
    const wxPoint back = page->piecePosition(first, false) + wxPoint(c / 2, c / 2);
    int i = 0;
    for (auto _ : state) {
        const wxPoint at = i++ % 2 ? back : next;
        page->onMouseMove(at.x, at.y);
        page->paint(screen.dc, 1920, 1080);
    }
    page->onMouseUp(back.x, back.y);
}
BENCHMARK(BM_PaintAfterSnakeStepZSNet)->Unit(benchmark::kMillisecond);

}  // namespace
