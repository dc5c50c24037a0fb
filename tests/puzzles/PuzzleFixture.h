// Pages of the real page types built through the real factory and history
// from issue descriptions made with the tumi builder.
#pragma once

#include "engine/tumNet.h"
#include "tools/tumi/Tumi.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class tumNumber;
class wxFrame;
class wxWindow;

namespace puzzletest {

// A page description: `rows` top to bottom in the tumi grid notation.
tumi::Json pageJson(int type, const std::vector<std::string>& rows, const tumi::Json& entries,
                    const tumi::Json& own = tumi::Json::array());

// An issue of pages kept in memory, its solution file in the temporary home.
class PuzzleIssue {
public:
    PuzzleIssue(std::initializer_list<tumi::Json> pages);
    PuzzleIssue(const PuzzleIssue&) = delete;
    PuzzleIssue& operator=(const PuzzleIssue&) = delete;
    // The pages of an issue description (a sample file's contents).
    struct Whole {};
    PuzzleIssue(Whole, const tumi::Json& issue);
    ~PuzzleIssue();
    tumNumber& issue() { return *issue_; }
    // The issue handed over (to a canvas).
    tumNumber* release() { return issue_.release(); }

    // Builds page `index` through the factory; null when it is refused or
    // is not a T.
    template <class T>
    std::unique_ptr<T> build(wxWindow* canvas, size_t index = 0) {
        tumNet* page = buildPage(canvas, index);
        T* typed = dynamic_cast<T*>(page);
        if (!typed) delete page;
        return std::unique_ptr<T>(typed);
    }
    tumNet* buildPage(wxWindow* canvas, size_t index);

private:
    void addPage(const tumi::Json& page);
    std::unique_ptr<tumNumber> issue_;
};

// A frame with a child window of the given client size, the page's canvas.
class TestCanvas {
public:
    explicit TestCanvas(int width = 1280, int height = 1024);
    ~TestCanvas();
    wxWindow* window() const { return window_; }

private:
    wxFrame* frame_;
    wxWindow* window_;
};

// Paints a page into a fresh bitmap of the given size.
wxBitmap paintPage(tumNet& page, int width, int height);
// The pixel at (x, y) as 0xRRGGBB.
unsigned pixelAt(const wxImage& image, int x, int y);

// A typed letter as the canvas sends it: one move group, then the key.
void typeKey(tumNet& page, wchar_t ch);
// The letter in a grid cell (Cyrillic as such), "+" for empty.
wchar_t cellLetter(const tumNet& page, int x, int y);
// A press on a grid cell as the canvas sends it: one move group, then the press.
void pressCell(tumNet& page, int col, int row, bool right = false);
// Grid-letter moves of the history up to its position.
size_t gridLetterMoves(const tumNet& page);

// A grid cell, ordered column by column.
struct Cell {
    int x, y;
    bool operator<(const Cell& o) const { return x != o.x ? x < o.x : y < o.y; }
};
// The letters a solver types into a page of a sample issue: the answers of
// its clue list, or the "solution" rows that a scanword's description
// carries beside its grid.
std::map<Cell, wchar_t> solutionOf(const tumi::Json& page);

}  // namespace puzzletest
