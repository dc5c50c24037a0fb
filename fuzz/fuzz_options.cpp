// The options file loader on arbitrary bytes: every value is parsed, clamped
// and written back on one line.
#include "FuzzSupport.h"
#include "options/tumOptions.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::initialise();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzzsupport::EndOfInput endOfInput;
    tumOptions opts;
    opts.loadText(std::string(reinterpret_cast<const char*>(data), size));
    if (opts.AnswerFontSize < 1 || opts.AnswerFontSize > 200) std::abort();
    if (opts.SkScale < 1 || opts.RusScale < 1) std::abort();
    if (opts.SkScale > tumOptions::kMaxSkScale || opts.RusScale > tumOptions::kMaxRusScale) std::abort();
    // A value can never add a line of its own.
    wxString text = opts.fileText();
    size_t lines = 0;
    for (wxUniChar c : text)
        if (c == '\n') ++lines;
    if (lines != 27) std::abort();
    // Whatever the kept pages read, a page kept is the page read back.
    const int shown = opts.lastShownPage("1-1-1");
    if (shown < -1 || shown > 254) std::abort();
    opts.setLastShownPage("1-1-1", 7);
    if (opts.lastShownPage("1-1-1") != 7) std::abort();
    return 0;
}
