/*
 * Supplies the benchmarks with data and a place to draw it. Pages exist first as JSON, either
 * generated as a crossword or read from a sample file; issueOfPages packs them into an issue in
 * memory, and fullSolution derives moves that fill a page's grid. Screen takes such an issue,
 * creates its current page on a canvas inside a frame that it does not show, and paints it into
 * its own device context.
 */
#include "BenchIssues.h"

#include "engine/PageFactory.h"
#include "engine/tumNet.h"
#include "issue/CroFile.h"

#include <wx/frame.h>

#include <fstream>
#include <sstream>
#include <string>

namespace benchissues {

tumi::Json crossword(int size, int n) {
    // Starts with '+' in every cell and then blanks some. The number n shifts the blank diagonals,
    // so that pages differ: with n = 0 cell (0, 0) is blank, with n = 1 the first such diagonal is
    // x + y = 12.
    std::vector<std::string> rows(size_t(size), std::string(size_t(size), '+'));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if ((x % 4 == 3 && y % 2 == 1) || (y % 4 == 3 && x % 2 == 1) || (x + y + n) % 13 == 0)
                rows[size_t(y)][size_t(x)] = ' ';
    CroFile grid(size, size);
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y) grid.cells[size_t(grid.index(x, y))] = uint8_t(rows[size_t(y)][size_t(x)]);
    // Has to follow the filling of the cells and come before grid.number is used in the clue
    // texts.
    grid.computeNumbers();

    tumi::Json page;
    page["type"] = 4;
    page["name"] = "Кроссворд " + std::to_string(n + 1);
    page["grid"] = rows;
    tumi::Json entries = tumi::Json::array();
    for (int dir = 1; dir >= 0; --dir)
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // With dir 1 the word runs across, with dir 0 down; the across words are listed
                // first.
                const int dx = dir, dy = 1 - dir;
                // A word starts at a letter cell with no letter cell before it. At the edges this
                // asks for x = -1, and the length loop for x = size, so isLetterCell must answer
                // false outside the grid.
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

tumi::Json sampleIssue(const char* file) {
    // The macro has to be a string literal, as it is joined to the text after it. A file that
    // cannot be opened reaches parseSource as empty text.
    std::ifstream in(std::string(TUMAR_SOURCE_DIR "/samples/") + file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return tumi::parseSource(text.str());
}

std::unique_ptr<tumNumber> issueOfPages(const std::vector<tumi::Json>& pages, const wxString& path) {
    auto issue = std::make_unique<tumNumber>();
    issue->path = path;
    for (const tumi::Json& p : pages) {
        IssuePage page;
        const std::string bytes = tumi::pageData(p);
        page.data.assign(bytes.begin(), bytes.end());
        page.type = uint8_t(p["type"].get<int>());
        page.name = wxString::FromUTF8(p.value("name", std::string()));
        issue->pages.push_back(std::move(page));
    }
    return issue;
}

std::unique_ptr<tumNumber> sampleAsIssue(const char* file, const wxString& path, int type) {
    const tumi::Json issue = sampleIssue(file);
    std::vector<tumi::Json> pages;
    // A negative type takes the pages of every type.
    for (const tumi::Json& p : issue["pages"])
        if (type < 0 || p["type"].get<int>() == type) pages.push_back(p);
    if (pages.empty()) return nullptr;
    return issueOfPages(pages, path);
}

std::vector<tumi::Json> samplePages() {
    const tumi::Json issue = sampleIssue("sample.json");
    std::vector<tumi::Json> pages;
    for (const tumi::Json& page : issue["pages"]) pages.push_back(page);
    if (pages.empty()) throw tumi::Error("the sample issue has no pages");
    return pages;
}

std::vector<MoveRecord> fullSolution(const tumi::Json& page) {
    std::vector<MoveRecord> moves;
    const tumi::Json& rows = page["grid"];
    for (size_t y = 0; y < rows.size(); ++y) {
        // Every row opens with a marker, even one without letters.
        moves.push_back(MoveRecord{MOVE_MARKER, 0, 0, 0, 0});
        const std::string row = rows[y].get<std::string>();
        for (size_t x = 0; x < row.size(); ++x)
            if (row[x] == '+')
                moves.push_back(MoveRecord{MOVE_GRID_LETTER, uint8_t(x), uint8_t(y), '+', uint8_t(0xE0 + (x + y) % 32)});
    }
    return moves;
}

Screen::Screen(std::unique_ptr<tumNumber> shown)
    : frame_(new wxFrame(nullptr, wxID_ANY, "bench")), issue_(std::move(shown)) {
    auto* canvas = new wxWindow(frame_, wxID_ANY);
    // Without an issue or pages page_ stays null and nothing is painted.
    if (issue_ && !issue_->pages.empty()) page_.reset(createPage(canvas, *issue_));
    if (page_) paint();
}

Screen::~Screen() {
    // The page goes first, because it was created on the canvas, which is destroyed along with its
    // parent frame. The bitmap is then taken out of the device context before either of them ends.
    page_.reset();
    dc.SelectObject(wxNullBitmap);
    delete frame_;
}

// Needs a page: page_ is used here without a check, which the constructor makes before its own
// call.
void Screen::paint() { page_->paint(dc, 1920, 1080); }

}  // namespace benchissues
