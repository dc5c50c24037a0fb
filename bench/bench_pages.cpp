// Switching pages in a 30-page issue of real crosswords whose solutions are
// complete: the shown page is saved, the next one built on the canvas from
// its history and painted whole.
#include "BenchIssues.h"
#include "engine/PageFactory.h"
#include "engine/tumNet.h"
#include "issue/SolutionFile.h"
#include "issue/tumDo.h"
#include "issue/tumNumber.h"
#include "platform/Folders.h"
#include "tools/tumi/Tumi.h"

#include <benchmark/benchmark.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/frame.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Scans row by row from the top, so the result is the leftmost letter cell of the highest row that
// has one, or (-1, -1) when the grid has none.
wxPoint firstLetterCell(tumNet& page) {
    for (int y = 0; y < page.grid->height; ++y)
        for (int x = 0; x < page.grid->width; ++x)
            if (page.grid->isLetterCell(x, y)) return wxPoint(x, y);
    return wxPoint(-1, -1);
}

void BM_SwitchPage30(benchmark::State& state) {
    tumi::Json issueJson = tumi::parseSource(
        R"({"n1": 7, "n2": 7, "n3": 30, "date": "01.02.24", "name": "Тридцать страниц", "pages": []})");
    // Sides run from 15 to 24 and then repeat: pages 0, 10 and 20 are size 15, page 9 is 24.
    for (int i = 0; i < 30; ++i) issueJson["pages"].push_back(benchissues::crossword(15 + i % 10, i));
    const wxString path = tumi::writeIssueFixture(tum::dataDir(), issueJson);
    {
        SolutionFile solution(solutionPathFor(path), 30);
        for (int i = 0; i < 30; ++i) solution.write(i, benchissues::fullSolution(issueJson["pages"][size_t(i)]), 30);
    }
    IssueRecord record = IssueRecord::fromFileName(wxFileName(path).GetFullName());
    tumNumber issue;
    if (!issue.readFrom(path, record, true, true)) {
        state.SkipWithError("issue not read");
        return;
    }

    // The frame is never shown; painting goes to the memory bitmap, and the canvas serves as the
    // pages' parent window.
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(1920, 1080));
    wxWindow* canvas = new wxWindow(frame, wxID_ANY, wxDefaultPosition, wxSize(1920, 1080));
    wxBitmap screen(1920, 1080, 24);
    wxMemoryDC dc(screen);
    issue.current = 0;
    std::unique_ptr<tumNet> page(createPage(canvas, issue));
    if (!page) {
        state.SkipWithError("page not built");
        delete frame;
        return;
    }
    page->paint(dc, 1920, 1080);
    int typed = 0;
    for (auto _ : state) {
        // The user typed a letter: the page has work to save.
        state.PauseTiming();
        page->history->beginMove();
        const wxPoint cell = firstLetterCell(*page);
        page->setCursor(false, cell.x, cell.y);
        // Cycles through the 32 letters from а to я, so successive iterations type different
        // letters.
        page->typeLetter(wchar_t(L'а' + typed++ % 32));
        state.ResumeTiming();

        // The old page goes first, while issue.current is still its own index;
        // reset(createPage(...)) alone would build the new page with the old one still alive.
        page.reset();
        // Wraps round: after page 29 comes (29 + 1) % 30 = 0.
        issue.current = (issue.current + 1) % issue.pages.size();
        page.reset(createPage(canvas, issue));
        if (!page) {
            state.SkipWithError("page not built");
            break;
        }
        page->paint(dc, 1920, 1080);
    }
    // The page must go before the frame, whose deletion also destroys the canvas the page was
    // built on.
    page.reset();
    dc.SelectObject(wxNullBitmap);
    delete frame;
    wxRemoveFile(solutionPathFor(path));
    wxRemoveFile(path);
}
BENCHMARK(BM_SwitchPage30)->Unit(benchmark::kMillisecond);

}  // namespace
