// What a page shows, reduced to the state that decides its pixels: the
// layout, the letter grid with its marks, the selected word and cursor, the
// entry panel's tab and rows, the word strip, and the pieces a kind draws
// itself (ShownParts::addShownPieces). Comparing two of these gives the
// rectangles that must be painted again after a move; a page whose own
// drawing depends on more than this does not use it
// (tumNetBase::partialRepaint stays off and every refresh repaints all).
#pragma once

#include "engine/ShownPieces.h"
#include "issue/tumDo.h"

#include <wx/gdicmn.h>
#include <wx/region.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

class tumNetBase;

class PageView {
public:
    // The area where the page now differs from the view taken last (the
    // whole client area when nothing was taken or the layout changed),
    // and takes the page's view as the new last one. Empty when nothing
    // shown changed.
    wxRegion changes(tumNetBase& page, ShownParts& parts);
    // Takes the page's view as shown (after a whole paint).
    void take(tumNetBase& page, ShownParts& parts);
    // The next changes() gives the whole client area.
    void forget() { taken_ = false; }

private:
    struct Row {
        int entry = -1, top = 0, height = 0, highlight = 0;
        bool current = false;
        wxString answer, text;
        int mark = 0;
        uint8_t placed = 0, fixed = 0;
        bool operator==(const Row& o) const {
            return entry == o.entry && top == o.top && height == o.height && highlight == o.highlight &&
                   current == o.current &&
                   answer == o.answer && text == o.text && mark == o.mark && placed == o.placed &&
                   fixed == o.fixed;
        }
    };
    struct View {
        int cellSize = 0, originX = 0, originY = 0, clientWidth = 0, clientHeight = 0, panelWidth = 0;
        int panelX = 0, textPixels = 0;
        int columns = 0, rows = 0;
        std::vector<uint8_t> cells, marks;
        wxRect selection;
        GridPoint cursor;
        int tab = -1;
        bool hiddenAbove = false, hiddenBelow = false;
        std::vector<Row> panel;
        wxString strip;
        int stripIndex = 0;
        wxRect stripArea;
        ShownPieces pieces;
        std::vector<GridPoint> wrong;
    };
    static View viewOf(tumNetBase& page, ShownParts& parts);

    View last_;
    bool taken_ = false;
};
