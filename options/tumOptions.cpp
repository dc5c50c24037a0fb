#include "options/tumOptions.h"

namespace {
tumOptions* g_options = nullptr;
}

tumOptions::tumOptions() {
    addLong("RusScale", RusScale, 1);
    addLong("SkScale", SkScale, 1);
    addString("AnswerFont", AnswerFont);
    addString("DefFont", DefFont);
    addLong("AnswerFontSize", AnswerFontSize, 1, 200);
    addLong("DefFontSize", DefFontSize, 1, 200);
    addLong("AnswerFontBold", AnswerFontBold, 1, 1000);
    addLong("DefFontBold", DefFontBold, 1, 1000);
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
