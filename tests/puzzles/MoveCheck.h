// Every move of a page through the history: after each move group the
// page's state is taken; undo walks back through the same states, redo
// forward again, and the page rebuilt from the saved solution file shows
// the last one. Also the clicks and grid reading the tests of the pages
// that place words and pieces share.
#pragma once

#include "PuzzleFixture.h"

#include "issue/tumDo.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace puzzletest {

// What the player's work is on a page: the cells, each entry's placement
// and answer, and the current entry.
struct PageSnapshot {
    std::vector<uint8_t> cells;
    std::vector<std::string> entries;
    int current = -1;
    bool operator==(const PageSnapshot& o) const {
        return cells == o.cells && entries == o.entries && current == o.current;
    }
};

// A press on a grid cell as the canvas sends it: one move group, then the press.
inline void click(tumNet& page, int col, int row, bool right = false) {
    page.history->beginMove();
    page.onCellClick(col, row, right);
}

// The letters of a row or column as UTF-8, "+" for an empty cell.
inline std::string lineText(const tumNet& page, int x, int y, bool across) {
    std::wstring s;
    for (; page.grid->inside(x, y); across ? ++x : ++y) s += cellLetter(page, x, y);
    return std::string(wxString(s).utf8_str());
}
inline std::string rowText(const tumNet& page, int y) { return lineText(page, 0, y, true); }
inline std::string columnText(const tumNet& page, int x) { return lineText(page, x, 0, false); }

inline PageSnapshot snapshot(const tumNet& page) {
    PageSnapshot s;
    s.cells = page.grid->cells;
    // Where an entry stands counts only while it is in the grid.
    for (const Entry& e : page.entries.items) {
        const bool in = e.placed || e.fixed;
        s.entries.push_back(std::to_string(e.placed) + std::to_string(e.fixed) + " " +
                            (in ? std::to_string(e.x) + "," + std::to_string(e.y) + "," + std::to_string(e.across)
                                : std::string("-")) +
                            " " + std::string(e.answer.utf8_str()));
    }
    s.current = page.entries.current;
    return s;
}

inline std::string describe(const PageSnapshot& s) {
    std::string out = "cells:";
    for (uint8_t b : s.cells) out += b >= 0x80 ? '#' : char(b);
    for (const std::string& e : s.entries) out += " | " + e;
    return out + " | current " + std::to_string(s.current);
}

// Runs `moves` (each one move group, as the canvas makes it) on `page`,
// then checks undo, redo and the page rebuilt by `rebuild` from the saved
// solution file. Returns the states after each move (the first before any).
inline std::vector<PageSnapshot> checkMovesSurvive(tumNet& page, const std::vector<std::function<void()>>& moves,
                                                   const std::function<std::unique_ptr<tumNet>()>& rebuild) {
    std::vector<PageSnapshot> states{snapshot(page)};
    for (const auto& move : moves) {
        page.history->beginMove();
        move();
        states.push_back(snapshot(page));
    }
    // Undo a group at a time back to the start. A move may be several
    // groups (each typed letter, each selection change is one), so the
    // states after the moves must come back in order among the undo steps.
    std::vector<PageSnapshot> walked{snapshot(page)};
    while (page.history->canUndo()) {
        page.history->undo();
        page.syncFromHistory();
        walked.push_back(snapshot(page));
    }
    size_t w = 0;
    for (size_t k = states.size(); k-- > 0;) {
        while (w < walked.size() && !(walked[w] == states[k])) ++w;
        EXPECT_LT(w, walked.size()) << "undo never came back to the state after move " << k << ": "
                                    << describe(states[k]);
        if (w == walked.size()) break;
    }
    EXPECT_EQ(describe(snapshot(page)), describe(states.front())) << "undo all";
    while (page.history->canRedo()) {
        page.history->redo();
        page.syncFromHistory();
    }
    EXPECT_EQ(describe(snapshot(page)), describe(states.back())) << "redo all";
    EXPECT_TRUE(page.history->save());
    std::unique_ptr<tumNet> again = rebuild();
    EXPECT_TRUE(again);
    if (again) {
        EXPECT_EQ(describe(snapshot(*again)), describe(states.back())) << "rebuilt from the solution file";
    }
    return states;
}

}  // namespace puzzletest
