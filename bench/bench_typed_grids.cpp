// The typed grids of the sample issue 1-1-13 (codeword, vowels given,
// neighbour letters, three-word codes, black cells by line): one typical
// player action on the page, then the whole 1920 x 1080 paint.
#include "BenchIssues.h"
#include "engine/PageFactory.h"
#include "engine/tumNet.h"
#include "issue/tumDo.h"
#include "issue/tumNumber.h"
#include "platform/Folders.h"
#include "tools/tumi/Tumi.h"

#include <benchmark/benchmark.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace {

tumi::Json typedSample() { return benchissues::sampleIssue("sample3.json"); }

// Clicks the k-th letter cell of the page (in a fixed walk) and types a
// letter there; on the black-cells grid every fourth action is Enter.
void act(tumNet& page, int k) {
    std::vector<wxPoint> cells;
    for (int x = 0; x < page.grid->width; ++x)
        for (int y = 0; y < page.grid->height; ++y)
            if (page.grid->isLetterCell(x, y) && !page.grid->isGiven(x, y)) cells.push_back({x, y});
    if (cells.empty()) return;
    const wxPoint c = cells[size_t(k * 7) % cells.size()];
    page.history->beginMove();
    page.onCellClick(c.x, c.y, false);
    page.history->beginMove();
    if (page.history->pageType == 10 && k % 4 == 3)
        page.onEnter();
    else
        page.typeLetter(wchar_t(L'б' + k % 20));
}

void BM_PaintAfterActionTyped(benchmark::State& state) {
    const tumi::Json sample = typedSample();
    const int type = int(state.range(0));
    tumNumber issue;
    issue.path = tum::dataDir() + wxString::Format("/1-1-%d.tumi", 300 + type);
    for (const tumi::Json& p : sample["pages"]) {
        if (p["type"].get<int>() != type) continue;
        IssuePage page;
        const std::string bytes = tumi::pageData(p);
        page.data.assign(bytes.begin(), bytes.end());
        page.type = uint8_t(type);
        page.name = wxString::FromUTF8(p["name"].get<std::string>());
        issue.pages.push_back(std::move(page));
    }
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    wxWindow* canvas = new wxWindow(frame, wxID_ANY);
    issue.current = 0;
    std::unique_ptr<tumNet> page(issue.pages.empty() ? nullptr : createPage(canvas, issue));
    if (!page) {
        state.SkipWithError("page not built");
        delete frame;
        return;
    }
    wxBitmap screen(1920, 1080, 24);
    wxMemoryDC dc(screen);
    page->paint(dc, 1920, 1080);  // the first paint renders every picture
    int k = 0;
    for (auto _ : state) {
        act(*page, k++);
        page->paint(dc, 1920, 1080);
    }
    dc.SelectObject(wxNullBitmap);
    page->history->undoAll();
    page.reset();
    delete frame;
}
// Page types: 3 codeword, 2 vowels given, 6 neighbour letters, 15 three-word
// codes, 10 black cells by line.
BENCHMARK(BM_PaintAfterActionTyped)->Arg(3)->Arg(2)->Arg(6)->Arg(15)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
