#include "BenchIssues.h"

#include "issue/CroFile.h"

#include <fstream>
#include <sstream>
#include <string>

namespace benchissues {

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
    page["type"] = 4;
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

std::vector<tumi::Json> samplePages() {
    std::ifstream in(TUMAR_SOURCE_DIR "/samples/sample.json");
    std::stringstream text;
    text << in.rdbuf();
    const tumi::Json issue = tumi::parseSource(text.str());
    std::vector<tumi::Json> pages;
    for (const tumi::Json& page : issue["pages"]) pages.push_back(page);
    if (pages.empty()) throw tumi::Error("the sample issue has no pages");
    return pages;
}

std::vector<MoveRecord> fullSolution(const tumi::Json& page) {
    std::vector<MoveRecord> moves;
    const tumi::Json& rows = page["grid"];
    for (size_t y = 0; y < rows.size(); ++y) {
        moves.push_back(MoveRecord{MOVE_MARKER, 0, 0, 0, 0});
        const std::string row = rows[y].get<std::string>();
        for (size_t x = 0; x < row.size(); ++x)
            if (row[x] == '+')
                moves.push_back(MoveRecord{MOVE_GRID_LETTER, uint8_t(x), uint8_t(y), '+', uint8_t(0xE0 + (x + y) % 32)});
    }
    return moves;
}

}  // namespace benchissues
