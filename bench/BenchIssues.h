// Pages of the real page types for the benchmarks, and their solutions.
#pragma once

#include "issue/tumDo.h"
#include "issue/tumNumber.h"
#include "tools/tumi/Tumi.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <memory>
#include <vector>

class tumNet;
class wxFrame;

namespace benchissues {

// A crossword (type 4) of `size` cells a side with a regular pattern of
// blocks varied by `n`, and one clue per word, numbered as the grid numbers
// its cells.
tumi::Json crossword(int size, int n);

// The pages of the sample issue (a crossword, an association crossword and
// a scanword).
std::vector<tumi::Json> samplePages();

// A sample issue of the sources' samples/ folder ("sample2.json"...).
tumi::Json sampleIssue(const char* file);

// Pages as an issue in memory whose file would be `path` (its solution
// file goes beside it).
std::unique_ptr<tumNumber> issueOfPages(const std::vector<tumi::Json>& pages, const wxString& path);

// The pages of a sample issue (only those of `type` when type >= 0) as an
// issue in memory at `path`; null when no page is left.
std::unique_ptr<tumNumber> sampleAsIssue(const char* file, const wxString& path, int type = -1);

// Every empty letter cell of the page filled, a row at a time, as a user
// solves it.
std::vector<MoveRecord> fullSolution(const tumi::Json& page);

// The first page of an issue built on the canvas of a hidden frame and
// painted once into a 1920 x 1080 picture (the first paint renders every
// picture), as a benchmark of one action and its paint starts. The page
// goes before the frame it was built on.
class Screen {
public:
    explicit Screen(std::unique_ptr<tumNumber> shown);
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    tumNet* page() const { return page_.get(); }
    void paint();

private:
    wxFrame* frame_;
    wxBitmap bitmap_{1920, 1080, 24};
    std::unique_ptr<tumNumber> issue_;
    std::unique_ptr<tumNet> page_;

public:
    wxMemoryDC dc{bitmap_};
};

}  // namespace benchissues
