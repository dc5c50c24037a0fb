// Moves and views shared by the tests of the line puzzles.
#pragma once

#include "engine/tumNet.h"
#include "issue/tumDo.h"
#include "platform/Cp1251.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace puzzletest {

// A click as the canvas sends it: one move group, then the press.
inline void click(tumNet& page, int col, int row, bool right = false) {
    page.history->beginMove();
    page.onCellClick(col, row, right);
}

inline void enter(tumNet& page) {
    page.history->beginMove();
    page.onEnter();
}

// The grid's rows as UTF-8, a character a cell.
inline std::vector<std::string> gridRows(const tumNet& page) {
    std::vector<std::string> out;
    for (int y = 0; y < page.grid->height; ++y) {
        wxString row;
        for (int x = 0; x < page.grid->width; ++x) {
            const uint8_t b = page.grid->cell(x, y);
            row += b >= 0x80 ? wchar_t(tum::cp1251::toChar(b)) : wchar_t(b);
        }
        out.push_back(row.ToStdString(wxConvUTF8));
    }
    return out;
}

inline std::vector<int> shownEntries(tumNet& page) {
    std::vector<int> out;
    for (int i = 0; i < page.entries.count(); ++i)
        if (page.isEntryShown(i)) out.push_back(i);
    return out;
}

inline std::vector<int> currentEntries(tumNet& page) {
    std::vector<int> out;
    for (int i = 0; i < page.entries.count(); ++i)
        if (page.isEntryCurrent(i)) out.push_back(i);
    return out;
}

// Undo walks back over every state of `states` (each reached by one or more
// move groups) to the grid before the first, and redo forward to the last.
inline void expectUndoRedoWalk(tumNet& page, const std::vector<std::vector<std::string>>& states) {
    std::vector<std::vector<std::string>> seen{gridRows(page)};
    while (page.history->canUndo()) {
        page.history->undo();
        page.syncFromHistory();
        if (gridRows(page) != seen.back()) seen.push_back(gridRows(page));
    }
    size_t k = 0;  // states in reverse are met in order along the walk
    for (size_t i = states.size(); i-- > 0;) {
        while (k < seen.size() && seen[k] != states[i]) ++k;
        EXPECT_LT(k, seen.size()) << "undo passes the state after step " << i;
    }
    while (page.history->canRedo()) {
        page.history->redo();
        page.syncFromHistory();
    }
    EXPECT_EQ(gridRows(page), states.back()) << "redo comes back to the last state";
}

}  // namespace puzzletest
