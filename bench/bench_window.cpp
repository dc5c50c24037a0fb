// What the reader waits for, measured through the real shell on a shown
// 1920 x 1080 window, each step ending when the X server has the pixels
// (XSync): a key to the window, the page chooser shown, a page changed by
// the chooser and by Ctrl+Page Down, a large page built and painted, the
// GUI thread's part of an autosave, and a pointer resting on a scroll strip
// of a list that cannot scroll.
#include "BenchIssues.h"
#include "app/tumCanvas.h"
#include "app/tumPageDlg.h"
#include "engine/PageFactory.h"
#include "engine/tumNet.h"
#include "issue/SolutionFile.h"
#include "issue/tumDo.h"
#include "issue/tumNumber.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/WriteQueue.h"
#include "tools/tumi/Tumi.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <X11/Xlib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Until the X server has drawn what was asked: pending paints are done, the
// requests flushed and answered.
void untilShown(wxWindow* window) {
    window->Update();
    if (Display* d = static_cast<Display*>(wxGetDisplay())) XSync(d, False);
}

// Lets the toolkit run (timers, pending paints) for `ms`.
void runFor(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Counts the files the write queue writes (and writes them).
std::atomic<int> g_writes{0};
void countWrites() {
    tum::setFileWriterForTests([](const wxString& path, const std::string& bytes, unsigned mode) {
        ++g_writes;
        return tum::writeFileAtomic(path, bytes, mode);
    });
}

// A shown frame with the real canvas filling 1920 x 1080, and an issue of
// crosswords (each page solved) opened on it.
class Window {
public:
    Window(const std::vector<tumi::Json>& pages, int n3, bool solved) {
        tumi::Json issueJson = tumi::parseSource(
            R"({"n1": 9, "n2": 9, "n3": 1, "date": "01.02.24", "name": "Окно", "pages": []})");
        issueJson["n3"] = n3;
        for (const tumi::Json& p : pages) issueJson["pages"].push_back(p);
        path = tumi::writeIssueFixture(tum::dataDir(), issueJson);
        if (solved) {
            SolutionFile solution(solutionPathFor(path), int(pages.size()));
            for (size_t i = 0; i < pages.size(); ++i)
                solution.write(int(i), benchissues::fullSolution(pages[i]), int(pages.size()));
        }
        frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1920, 1080));
        canvas = new tumCanvas(frame);
        frame->Show();
        frame->SetSize(wxRect(0, 0, 1920, 1080));
        canvas->SetSize(wxRect(0, 0, 1920, 1080));
        auto* issue = new tumNumber;
        IssueRecord record = IssueRecord::fromFileName(wxFileName(path).GetFullName());
        ok = issue->readFrom(path, record, true, true);
        if (!ok) {
            delete issue;
            return;
        }
        issue->current = 0;
        ok = canvas->openIssue(issue) && canvas->page();
        runFor(50);
        untilShown(canvas);
    }
    ~Window() {
        frame->Destroy();
        runFor(20);
        tum::finishWrites();
        // An issue nobody typed into has no solution file to remove.
        if (wxFileExists(solutionPathFor(path))) wxRemoveFile(solutionPathFor(path));
        wxRemoveFile(path);
    }
    wxString path;
    wxFrame* frame = nullptr;
    tumCanvas* canvas = nullptr;
    bool ok = false;
};

std::vector<tumi::Json> crosswords(int count, int size0, int sizes) {
    std::vector<tumi::Json> pages;
    for (int i = 0; i < count; ++i) pages.push_back(benchissues::crossword(size0 + i % sizes, i));
    return pages;
}

// A letter typed into a letter cell of a 40 x 40 crossword, to its pixels
// on the window. Every iteration types into a letter cell (the cursor is
// put on one first, untimed).
void BM_KeyToWindow40x40(benchmark::State& state) {
    Window w({benchissues::crossword(40, 0)}, 401, false);
    if (!w.ok) {
        state.SkipWithError("page not shown");
        return;
    }
    tumNet* page = w.canvas->page();
    std::vector<wxPoint> cells;
    for (int x = 0; x < page->grid->width; ++x)
        for (int y = 0; y < page->grid->height; ++y)
            if (page->grid->isLetterCell(x, y)) cells.emplace_back(x, y);
    size_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const wxPoint c = cells[(i * 37) % cells.size()];
        page->history->beginMove();
        page->setCursor(false, c.x, c.y);
        untilShown(w.canvas);
        state.ResumeTiming();
        w.canvas->handleKey(0, wchar_t(L'а' + i % 32));
        untilShown(w.canvas);
        ++i;
    }
}
BENCHMARK(BM_KeyToWindow40x40)->Unit(benchmark::kMillisecond);

// The page chooser built with its thumbnails and shown, for an issue of
// solved pages (thumbnails kept from the chooser's first opening).
void chooserOpen(benchmark::State& state, int count) {
    Window w(crosswords(count, 15, 10), 500 + count, true);
    if (!w.ok) {
        state.SkipWithError("page not shown");
        return;
    }
    tumNumber& issue = *w.canvas->issue();
    {
        // The first opening saves the page shown since the issue was opened
        // (its file records it as the last page) and draws every thumbnail.
        auto* first = new tumPageDlg(w.frame, issue, w.canvas->page());
        first->Destroy();
        runFor(1);
        tum::finishWrites();
    }
    countWrites();
    g_writes = 0;
    for (auto _ : state) {
        auto* dialog = new tumPageDlg(w.frame, issue, w.canvas->page());
        dialog->Show();
        untilShown(dialog);
        state.PauseTiming();
        dialog->Destroy();
        runFor(1);
        state.ResumeTiming();
    }
    tum::finishWrites();
    state.counters["fileWrites"] = double(g_writes.load());
    tum::setFileWriterForTests(nullptr);
}
void BM_PageChooserOpen30(benchmark::State& state) { chooserOpen(state, 30); }
void BM_PageChooserOpen100(benchmark::State& state) { chooserOpen(state, 100); }
BENCHMARK(BM_PageChooserOpen30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageChooserOpen100)->Unit(benchmark::kMillisecond);

// The chooser opened, a thumbnail clicked, the chosen page built and shown.
void BM_SwitchPageByChooser30(benchmark::State& state) {
    Window w(crosswords(30, 15, 10), 530, true);
    if (!w.ok) {
        state.SkipWithError("page not shown");
        return;
    }
    tumNumber& issue = *w.canvas->issue();
    countWrites();
    int dialogWrites = 0;
    for (auto _ : state) {
        // Writes are counted for the dialog's own part (open, click); the
        // page left afterwards is saved by the canvas, as it records the
        // last page.
        state.PauseTiming();
        w.canvas->saveShownPage();  // the frame's, before the chooser (records the last page)
        tum::finishWrites();
        const int before = g_writes.load();
        state.ResumeTiming();
        auto* dialog = new tumPageDlg(w.frame, issue, w.canvas->page());
        dialog->Show();
        untilShown(dialog);
        dialog->pageClicked(tumPageDlg::kFirstPageId + int((issue.current + 1) % issue.pages.size()));
        dialog->Destroy();
        state.PauseTiming();
        tum::finishWrites();
        dialogWrites += g_writes.load() - before;
        state.ResumeTiming();
        w.canvas->showCurrentPage();
        untilShown(w.canvas);
    }
    tum::finishWrites();
    state.counters["fileWrites"] = double(dialogWrites);
    tum::setFileWriterForTests(nullptr);
}
BENCHMARK(BM_SwitchPageByChooser30)->Unit(benchmark::kMillisecond);

// Ctrl+Page Down: the shown page saved, the next one built and shown.
void BM_NextPage30(benchmark::State& state) {
    Window w(crosswords(30, 15, 10), 630, true);
    if (!w.ok) {
        state.SkipWithError("page not shown");
        return;
    }
    tumNumber& issue = *w.canvas->issue();
    for (auto _ : state) {
        if (!w.canvas->stepPage(1)) {  // past the last page: back to the first, untimed
            state.PauseTiming();
            issue.current = 0;
            w.canvas->showCurrentPage();
            untilShown(w.canvas);
            state.ResumeTiming();
            continue;
        }
        untilShown(w.canvas);
    }
}
BENCHMARK(BM_NextPage30)->Unit(benchmark::kMillisecond);

// A 60 x 60 crossword with its 700-odd clues built and painted whole.
void BM_BuildPage60x60(benchmark::State& state) {
    const tumi::Json page60 = benchissues::crossword(60, 0);
    Window w({page60, benchissues::crossword(15, 1)}, 660, false);
    if (!w.ok) {
        state.SkipWithError("page not shown");
        return;
    }
    tumNumber& issue = *w.canvas->issue();
    state.counters["clues"] = double(page60["entries"].size());
    wxBitmap screen(1920, 1080, 24);
    for (auto _ : state) {
        issue.current = 0;
        std::unique_ptr<tumNet> page(createPage(w.canvas, issue));
        if (!page) {
            state.SkipWithError("page not built");
            break;
        }
        wxMemoryDC dc(screen);
        page->paint(dc, 1920, 1080);
    }
}
BENCHMARK(BM_BuildPage60x60)->Unit(benchmark::kMillisecond);

// The GUI thread's part of an autosave of a 100-page issue of 1,000 moves a
// page: the file's bytes made and handed to the writer.
void BM_AutosaveGuiTime100x1000(benchmark::State& state) {
    const wxString issuePath = tum::dataDir() + "/9-9-700.tumi";
    auto file = std::make_shared<SolutionFile>(solutionPathFor(issuePath), 100);
    std::vector<MoveRecord> moves;
    for (int i = 0; i < 1000; ++i) moves.push_back(MoveRecord{MOVE_GRID_LETTER, uint8_t(i % 40), uint8_t(i / 40), '+', 0xE0});
    for (int p = 0; p < 100; ++p) file->write(p, moves, 100);
    tumDo history(issuePath, 7, 100, 4, file);
    history.moves = moves;
    history.position = moves.size();
    for (auto _ : state) {
        history.modified = true;
        history.moves[0].b4 = uint8_t(0xE0 + state.iterations() % 32);  // a change to save
        history.save();
        state.PauseTiming();
        tum::finishWrites();
        state.ResumeTiming();
    }
    tum::finishWrites();
    wxRemoveFile(solutionPathFor(issuePath));
}
BENCHMARK(BM_AutosaveGuiTime100x1000)->Unit(benchmark::kMillisecond);

// The pointer resting on the clue panel's scroll strip when the list cannot
// scroll: how many times the window is painted in a second (the goal is 0).
void BM_RestingOnScrollStrip(benchmark::State& state) {
    Window w({benchissues::crossword(9, 0)}, 690, false);
    if (!w.ok) {
        state.SkipWithError("page not shown");
        return;
    }
    const GridLayout& l = w.canvas->page()->layout;
    size_t repaints = 0;
    for (auto _ : state) {
        state.PauseTiming();
        untilShown(w.canvas);
        const size_t before = w.canvas->paintCount();
        wxMouseEvent motion(wxEVT_MOTION);
        motion.m_x = l.panelX() + l.panelWidth / 2;
        motion.m_y = l.clientHeight - GridLayout::kMarkerHeight / 2;
        motion.SetEventObject(w.canvas);
        w.canvas->ProcessWindowEvent(motion);
        state.ResumeTiming();
        runFor(1000);
        untilShown(w.canvas);
        repaints += w.canvas->paintCount() - before;
    }
    state.counters["repaints"] = double(repaints) / double(state.iterations());
}
BENCHMARK(BM_RestingOnScrollStrip)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
