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
};

// The process-wide options, created, set up and loaded on first call.
tumOptions& options();
// Saves and destroys the options (program end). Safe to call when none exist.
void destroyOptions();
