// The pages that place whole words and pieces, each on the largest page of
// its kind in the sample issue 1-1-6, at 1920 x 1080: the pointer moves
// over the grid with a word (or piece) current, and the page is painted
// whole with the preview over the slot under the pointer.
#include "BenchIssues.h"
#include "engine/tumNet.h"
#include "issue/tumDo.h"
#include "issue/tumNumber.h"
#include "platform/Folders.h"
#include "tools/tumi/Tumi.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace {

// The sample page of a type as an issue of one page.
std::unique_ptr<tumNumber> samplePageIssue(int type) {
    return benchissues::sampleAsIssue("sample6.json", tum::dataDir() + wxString::Format("/1-6-%d.tumi", type), type);
}

void BM_PaintAfterPointerMove(benchmark::State& state) {
    const int type = int(state.range(0));
    benchissues::Screen screen(samplePageIssue(type));
    tumNet* page = screen.page();
    if (!page) {
        state.SkipWithError("page not built");
        return;
    }
    // A word or piece of the first tab is current, as after a click in the panel.
    for (int i = 0; i < page->entries.count(); ++i)
        if (page->isEntryShown(i)) {
            page->makeEntryCurrent(i);
            break;
        }
    const int w = page->grid->width, h = page->grid->height;
    int i = 0;
    for (auto _ : state) {
        const wxRect r = page->layout.geometry().cellRect((i * 3) % w, (i * 7) % h);
        page->onMouseMove(r.x + r.width / 2, r.y + r.height / 2);
        screen.paint();
        ++i;
    }
}
// Fill-in by length (9), given words (5), half-letter pairs (20), tetrominoes (7).
BENCHMARK(BM_PaintAfterPointerMove)->Arg(9)->Arg(5)->Arg(20)->Arg(7)->Unit(benchmark::kMillisecond);

}  // namespace
