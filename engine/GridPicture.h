// The rendered letter grid: shadows, cell pictures, clue numbers and
// letters. A page paints this one cached picture instead of every cell; after
// a move only the cells that changed are drawn again, with the cells around
// them clipped to their area, so the result is the same picture a full
// rendering gives.
#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

#include <cstdint>
#include <vector>

class GridLayout;
class tumCro;
class wxDC;

class GridPicture {
public:
    // Renders the whole grid at cell size `s`: white on paper (with shadows
    // under the cells the outside does not reach), the background colour on
    // screen. The layout's cell pictures are rebuilt for `s` first when
    // they are for another size.
    static wxBitmap render(GridLayout& layout, const tumCro& grid, int s, bool paper, bool letters,
                           bool numbers);

    // Brings the screen picture up to date with the grid at the layout's
    // cell size. True when it was rendered whole.
    bool update(GridLayout& layout, const tumCro& grid, bool numbers);

    const wxBitmap& bitmap() const { return bitmap_; }
    bool IsOk() const { return bitmap_.IsOk(); }
    // Cells drawn again by the last update that was not a whole rendering.
    size_t cellsRedrawn() const { return redrawn_; }

private:
    struct Range {
        int x0, x1, y0, y1;  // inclusive cell range
    };
    static void paint(wxDC& dc, GridLayout& layout, const tumCro& grid, int s, bool paper,
                      bool letters, bool numbers, const wxRect& area, Range cells);
    void remember(const tumCro& grid, int s, bool numbers);

    wxBitmap bitmap_;
    int size_ = 0;
    bool numbers_ = false;
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> cells_, initial_, marks_;
    std::vector<uint16_t> clueNumbers_;
    size_t redrawn_ = 0;
};
