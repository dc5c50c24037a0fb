// Switching pages in a 30-page issue of real crosswords whose solutions are
// complete: the shown page is saved, the next one built on the canvas from
// its history and painted whole.
#include "engine/PageFactory.h"
#include "engine/tumNet.h"
#include "issue/CroFile.h"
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

const int kCrossword = 4;

// A crossword grid of `size` cells a side with a regular pattern of blocks,
// and one clue per word, numbered as the grid numbers its cells.
tumi::Json crossword(int size, int n) {
    std::vector<std::string> rows(size_t(size), std::string(size_t(size), '+'));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if ((x % 4 == 3 && y % 2 == 1) || (y % 4 == 3 && x % 2 == 1) || (x + y + n) % 13 == 0)
                rows[size_t(y)][size_t(x)] = ' ';
    CroFile grid(size, size);
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y) grid.cells[size_t(grid.index(x, y))] = uint8_t(rows[size_t(y)][size_t(x)]);
    grid.computeNumbers();

    tumi::Json page;
    page["type"] = kCrossword;
    page["name"] = "Кроссворд " + std::to_string(n + 1);
    page["grid"] = rows;
    tumi::Json entries = tumi::Json::array();
    for (int dir = 1; dir >= 0; --dir)
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const int dx = dir, dy = 1 - dir;
                if (!grid.isLetterCell(x, y) || grid.isLetterCell(x - dx, y - dy)) continue;
                int length = 0;
                while (grid.isLetterCell(x + dx * length, y + dy * length)) ++length;
                if (length < 2) continue;
                entries.push_back({{"x", x}, {"y", y}, {"dir", dir}, {"fixed", 0},
                                   {"answer", std::string(size_t(length), '+')},
                                   {"text", std::to_string(grid.number(x, y)) +
                                                ". Подсказка к слову, иногда длинная, в две строки панели"}});
            }
    page["entries"] = entries;
    return page;
}

// Every letter cell filled, a word at a time, as a user solves the page.
std::vector<MoveRecord> fullSolution(int size, const tumi::Json& page) {
    std::vector<MoveRecord> moves;
    const tumi::Json& rows = page["grid"];
    for (int y = 0; y < size; ++y) {
        moves.push_back(MoveRecord{MOVE_MARKER, 0, 0, 0, 0});
        const std::string row = rows[size_t(y)].get<std::string>();
        for (int x = 0; x < size; ++x)
            if (row[size_t(x)] == '+')
                moves.push_back(MoveRecord{MOVE_GRID_LETTER, uint8_t(x), uint8_t(y), '+', uint8_t(0xE0 + (x + y) % 32)});
    }
    return moves;
}

wxPoint firstLetterCell(tumNet& page) {
    for (int y = 0; y < page.grid->height; ++y)
        for (int x = 0; x < page.grid->width; ++x)
            if (page.grid->isLetterCell(x, y)) return wxPoint(x, y);
    return wxPoint(-1, -1);
}

void BM_SwitchPage30(benchmark::State& state) {
    tumi::Json issueJson = tumi::parseSource(
        R"({"n1": 7, "n2": 7, "n3": 30, "date": "01.02.24", "name": "Тридцать страниц", "pages": []})");
    std::vector<int> sizes;
    for (int i = 0; i < 30; ++i) {
        sizes.push_back(15 + i % 10);
        issueJson["pages"].push_back(crossword(sizes.back(), i));
    }
    const wxString path = tumi::writeIssueFixture(tum::dataDir(), issueJson);
    {
        SolutionFile solution(solutionPathFor(path), 30);
        for (int i = 0; i < 30; ++i) solution.write(i, fullSolution(sizes[size_t(i)], issueJson["pages"][size_t(i)]), 30);
    }
    IssueRecord record = IssueRecord::fromFileName(wxFileName(path).GetFullName());
    tumNumber issue;
    if (!issue.readFrom(path, record, true, true)) {
        state.SkipWithError("issue not read");
        return;
    }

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
        page->typeLetter(wchar_t(L'а' + typed++ % 32));
        state.ResumeTiming();

        page.reset();
        issue.current = (issue.current + 1) % issue.pages.size();
        page.reset(createPage(canvas, issue));
        if (!page) {
            state.SkipWithError("page not built");
            break;
        }
        page->paint(dc, 1920, 1080);
    }
    page.reset();
    dc.SelectObject(wxNullBitmap);
    delete frame;
    wxRemoveFile(solutionPathFor(path));
    wxRemoveFile(path);
}
BENCHMARK(BM_SwitchPage30)->Unit(benchmark::kMillisecond);

}  // namespace
