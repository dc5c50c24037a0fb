// Issue files and solution histories: opening an issue, writing a large
// solution file, replaying a long history.
#include "issue/CroFile.h"
#include "issue/IssueRecord.h"
#include "issue/SolutionFile.h"
#include "issue/tumDo.h"
#include "issue/tumNumber.h"
#include "platform/AtomicFile.h"
#include "tools/tumi/Tumi.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <filesystem>
#include <string>

namespace {

// A folder of its own for each benchmark, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        char tmpl[] = "/tmp/tumar-bench-XXXXXX";
        path_ = wxString::FromUTF8(::mkdtemp(tmpl));
    }
    ~ScratchFolder() {
        std::error_code error;
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::filesystem::remove_all(std::string(path_.utf8_str()), error);
    }
    const wxString& path() const { return path_; }

private:
    wxString path_;
};

// A 15x15 crossword page with 60 clues.
tumi::Json crosswordPage(int n) {
    tumi::Json page;
    page["type"] = 16;
    page["name"] = "Кроссворд " + std::to_string(n);
    tumi::Json rows = tumi::Json::array();
    for (int y = 0; y < 15; ++y) {
        std::string row;
        // The blocks move two columns left with each row, wrapping modulo 11: row 0 has them at x
        // = 0 and 11, row 1 at x = 9, row 2 at x = 7.
        for (int x = 0; x < 15; ++x) row += (x * 7 + y * 3) % 11 == 0 ? " " : "+";
        rows.push_back(row);
    }
    page["grid"] = rows;
    tumi::Json entries = tumi::Json::array();
    // Four clues start in each row, so i / 4 stays within 0 to 14; the last one, i = 59, starts at
    // x = 14, y = 14 with dir 1.
    for (int i = 0; i < 60; ++i)
        entries.push_back({{"x", i % 15}, {"y", i / 4}, {"dir", i % 2}, {"answer", "+++++++"},
                           {"text", std::to_string(i + 1) + ". Подсказка к слову из семи букв"}});
    page["entries"] = entries;
    return page;
}

void BM_OpenIssue30Pages(benchmark::State& state) {
    ScratchFolder folder;
    tumi::Json issue = tumi::parseSource(R"({"n1": 1, "n2": 2, "n3": 3, "date": "01.01.24", "name": "Номер", "pages": []})");
    for (int i = 0; i < 30; ++i) issue["pages"].push_back(crosswordPage(i));
    const wxString path = tumi::writeIssueFixture(folder.path(), issue);
    for (auto _ : state) {
        // The record and the issue are made anew in each pass, so no pages carry over from the
        // pass before.
        IssueRecord record = IssueRecord::fromFileName("1-2-3.tumi");
        tumNumber opened;
        if (!opened.readFrom(path, record, true, true) || opened.pages.size() != 30) state.SkipWithError("not read");
        benchmark::DoNotOptimize(opened.pages.data());
    }
}
BENCHMARK(BM_OpenIssue30Pages)->Unit(benchmark::kMillisecond);

// One page's save in an issue of 100 pages with 1,000 moves each: the file
// is written once, whole (about 500 KB).
void BM_SaveSolution100x1000(benchmark::State& state) {
    ScratchFolder folder;
    const wxString issuePath = folder.path() + "/1-2-3.tumi";
    auto file = std::make_shared<SolutionFile>(solutionPathFor(issuePath), 100);
    std::vector<MoveRecord> moves(1000, MoveRecord{MOVE_GRID_LETTER, 1, 2, '+', 0xE0});
    for (int page = 0; page < 100; ++page) file->write(page, moves, 100);
    CroFile grid(30, 30);
    // The history is for page 50 and shares the file object filled above, so a save of this page
    // goes out with the moves of the other 99.
    tumDo history(issuePath, 50, 100, 16, file);
    history.grid = &grid;
    history.replayAll();
    int64_t bytes = 0;
    for (auto _ : state) {
        // The parity of the history's length picks the letter: while each put adds one move, the
        // cell gets the two letters in turn instead of the same one again.
        history.putGridLetter(3, 3, history.moves.size() % 2 ? L'а' : L'б');
        if (!history.save()) state.SkipWithError("not written");
        bytes += int64_t(file->serialise().size());
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_SaveSolution100x1000)->Unit(benchmark::kMillisecond);

// Replaying a page history of 10,000 moves in groups of five.
void BM_ReplayPage10kMoves(benchmark::State& state) {
    CroFile grid(30, 30);
    tumDo history("/nonexistent/1-2-3.tumi", 0, 1, 16, nullptr, true);
    // The history only borrows the grid's address; the grid is declared first and so outlives it.
    history.grid = &grid;
    // The loop ends on the number of recorded moves, not on i. Cells fill row by row and start
    // over after 900 puts; as 900 % 32 is 4, a cell gets another letter on the next round (i = 0
    // gives 'а', i = 900 gives 'д').
    for (int i = 0; history.moves.size() < 10000; ++i) {
        if (i % 5 == 0) history.beginMove();
        history.putGridLetter(i % 30, (i / 30) % 30, wchar_t(L'а' + i % 32));
    }
    for (auto _ : state) {
        // Each replay has to start from the unsolved grid, or it would run over the letters left
        // by the last one.
        grid.cells = grid.initialCells;
        history.replayAll();
        benchmark::DoNotOptimize(grid.cells.data());
    }
    // Items are moves, so the reported rate is moves replayed per second.
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(history.moves.size()));
}
BENCHMARK(BM_ReplayPage10kMoves)->Unit(benchmark::kMicrosecond);

}  // namespace
