// This program's options: the shared keys plus the display keys.
#pragma once

#include "options/roOptions.h"

class tumOptions : public roOptions {
public:
    tumOptions();

    // Upper bounds of the two scales (see the constructor).
    static constexpr long kMaxSkScale = 400;
    static constexpr long kMaxRusScale = 16;

    long RusScale = 6;
    long SkScale = 200;
    wxString AnswerFont = "Arial", DefFont = "Arial";
    long AnswerFontSize = 9, DefFontSize = 9;
    long AnswerFontBold = 92, DefFontBold = 92;
    long Theme = 0;  // the pages' colours: 0 as the desktop, 1 light, 2 dark
    long ShowTimer = 1;         // the time spent on the page in the status line
    long SkipFilledWords = 1;   // Page Down / Up go to the next word with an empty cell
    // The rules window's size as the user left it; 0: its own default.
    long RulesWidth = 0, RulesHeight = 0;
    // The page looked at last in each issue, newest first: "name:index"
    // (the issue file's name without ".tumi", the page from 0), separated
    // by blanks.
    wxString LastPages;

    // The page looked at last in the issue named `issue` ("1-1-4"), -1
    // when none is kept.
    int lastShownPage(const wxString& issue) const;
    // Keeps `page` as the issue's page looked at last (the newest of at
    // most kMaxLastPages issues); false when it was kept already.
    bool setLastShownPage(const wxString& issue, int page);
    static constexpr size_t kMaxLastPages = 100;
};

// The process-wide options, created, set up and loaded on first call.
tumOptions& options();
// Saves and destroys the options (program end). Safe to call when none exist.
void destroyOptions();
