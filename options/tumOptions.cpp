#include "options/tumOptions.h"

namespace {
tumOptions* g_options = nullptr;
}

tumOptions::tumOptions() {
    // The scales size pictures drawn inside the page: the enlarged scanword
    // clue is an SkScale square 20 pixels from the window's edges, the clue
    // card panel 28 x RusScale wide. Both stay within the smallest window
    // the frame allows (and their pictures within memory).
    addLong("RusScale", RusScale, 1, kMaxRusScale);
    addLong("SkScale", SkScale, 1, kMaxSkScale);
    addString("AnswerFont", AnswerFont);
    addString("DefFont", DefFont);
    addLong("AnswerFontSize", AnswerFontSize, 1, 200);
    addLong("DefFontSize", DefFontSize, 1, 200);
    addLong("AnswerFontBold", AnswerFontBold, 1, 1000);
    addLong("DefFontBold", DefFontBold, 1, 1000);
    addLong("Theme", Theme, 0, 2);
}

tumOptions& options() {
    if (!g_options) {
        g_options = new tumOptions;
        g_options->setUp();
        g_options->load();
    }
    return *g_options;
}

void destroyOptions() {
    if (!g_options) return;
    g_options->save();
    delete g_options;
    g_options = nullptr;
}
