// The scanword variants of the sample issue 1-1-4: a typical player action
// on the largest page of each type and the whole 1920 x 1080 paint after
// it. Run under a display (Xvfb).
#include "BenchIssues.h"
#include "engine/tumNet.h"
#include "issue/tumDo.h"
#include "issue/tumNumber.h"
#include "platform/Folders.h"
#include "puzzles/SVNet.h"
#include "tools/tumi/Tumi.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace {

// The sample issue's page of a type, as an issue of its own in the scratch
// data folder.
std::unique_ptr<tumNumber> samplePageOfType(int type) {
    return benchissues::sampleAsIssue("sample4.json", tum::dataDir() + wxString::Format("/1-4-%d.tumi", type), type);
}

// A letter typed into a letter cell (and, on the letter-path page, a path
// dragged and taken back every other time), then the whole paint.
void paintAfterAction(benchmark::State& state, int type) {
    benchissues::Screen screen(samplePageOfType(type));
    tumNet* page = screen.page();
    if (!page) {
        state.SkipWithError("page not built");
        return;
    }
    std::vector<wxPoint> letters;
    for (int x = 0; x < page->grid->width; ++x)
        for (int y = 0; y < page->grid->height; ++y)
            // Letter cells, typed or not: a run that goes on long enough
            // (its moves saved for the next run) has typed into them all.
            if (page->grid->isLetterCell(x, y) && !page->grid->isGiven(x, y)) letters.push_back(wxPoint(x, y));
    if (letters.empty()) {
        state.SkipWithError("no letter cell to type into");
        return;
    }
    auto* paths = dynamic_cast<SVNet*>(page);
    int i = 0;
    for (auto _ : state) {
        if (paths && i % 2 == 1) {
            const wxRect r = paths->dragArea();
            const int h = int(paths->cellHeight) / 2, w = int(paths->cellWidth);
            page->history->beginMove();
            page->handlePress(false, r.x + w / 2, r.y + h);
            page->onMouseMove(r.x + w + w / 2, r.y + h);
            page->onMouseUp(r.x + w + w / 2, r.y + h);
            page->history->undo();
        } else {
            const wxPoint c = letters[size_t(i) % letters.size()];
            page->history->beginMove();
            page->setCursor(false, c.x, c.y);
            page->typeLetter(wchar_t(L'а' + i % 32));
        }
        screen.paint();
        ++i;
    }
}

void BM_PaintAfterActionLetterPaths(benchmark::State& state) { paintAfterAction(state, 23); }
BENCHMARK(BM_PaintAfterActionLetterPaths)->Unit(benchmark::kMillisecond);

void BM_PaintAfterActionClueCards(benchmark::State& state) { paintAfterAction(state, 14); }
BENCHMARK(BM_PaintAfterActionClueCards)->Unit(benchmark::kMillisecond);

}  // namespace
