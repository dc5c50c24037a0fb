// The frame's commands: a tool of the tool bar and its menu item share the
// number, so both reach the same handler.
#pragma once

enum {
    ID_CHOOSE_ISSUE = 1001,
    ID_CHOOSE_PAGE = 1002,
    ID_UNDO = 1003,
    ID_REDO = 1004,
    ID_DELETE_SOLUTION = 1005,
    ID_PRINT = 1006,
    ID_HELP = 1007,
    ID_RULES = 1008,
    ID_FONTS = 1009,
    ID_CHECK_WORD = 1012,
    ID_CHECK_PAGE = 1013,
    ID_REVEAL_LETTER = 1014,
    ID_REVEAL_WORD = 1015,
    // Menu items without a tool.
    ID_NEXT_PAGE = 1010,
    ID_PREVIOUS_PAGE = 1011,
};

// The check and reveal commands, on only where the page's solution is known.
constexpr int kCheckCommands[4] = {ID_CHECK_WORD, ID_CHECK_PAGE, ID_REVEAL_LETTER, ID_REVEAL_WORD};
