// Set-up shared by the fuzz targets and their replay in the tests: wxBase (or
// the GUI toolkit) initialised once, HOME and the XDG folders in a private
// scratch folder so that nothing real is touched, and messages for the user
// swallowed.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>

class wxWindow;

namespace fuzzsupport {

// wxBase only.
void initialise();
// The GUI toolkit as well (fonts, bitmaps, memory pictures): needs a display.
// In FuzzDisplay.cpp, which only the targets that draw link.
void initialiseWithDisplay();
// A canvas of that size in a frame never shown, made once per target (the
// pages draw and lay out on it; FuzzDisplay.cpp).
wxWindow* hiddenCanvas(int width, int height);

namespace detail {
// The scratch home, once; false when already initialised.
bool beginInitialising();
// Logging off, names, the silent prompt, the data folder and the writer of
// the write queue.
void finishInitialising();
// Run by finishInput after the writes (the toolkit's pending work).
void setAfterInput(void (*after)());
}  // namespace detail

// The scratch folder (on a memory file system when there is one); it is
// removed at exit.
const wxString& scratchDir();

// Writes bytes to a file (replacing it); aborts when that fails, since the
// target would then test nothing.
void writeFile(const wxString& path, const void* data, size_t size);
inline void writeFile(const wxString& path, const std::string& bytes) {
    writeFile(path, bytes.data(), bytes.size());
}

// The bytes of a file once its pending write landed; empty when it cannot
// be read.
std::string readFile(const wxString& path);

// How many messages the targets' code told the user since the last call.
int takeToldCount();

// Whether the writes handed to the write queue from now on fail, as on a
// full or read-only disk (the old file stays); a target sets this from its
// input, so that the code that handles a failed save is fuzzed as well.
void setWritesFail(bool fail);

// Ends an input as the program's event loop would: waits for every write
// handed over and runs its completion on this thread (a failed one marks
// its history unsaved and tells the user), and with the toolkit started,
// runs its pending events and deletes the windows and objects it was asked
// to destroy. So an input leaves nothing queued behind it, and the leak
// check of every input stays on for the whole run. What the program keeps
// from one input to the next is bounded: the letter-font measures (per
// font, size and room), the last 64 wrapped entry lists, the thumbnails of
// one issue (page_print forgets them), the one solution file whose failed
// save was told, the file names told once by the data-folder scan (the few
// names the target makes), the solved-share list read.
void finishInput();
// Runs finishInput when an input's run ends, whichever way it returns;
// made first in a target's input, so that it runs after every page or
// history of the input went (and saved).
struct EndOfInput {
    EndOfInput() = default;
    EndOfInput(const EndOfInput&) = delete;
    EndOfInput& operator=(const EndOfInput&) = delete;
    ~EndOfInput() { finishInput(); }
};

// Aborts with a message: an invariant of the code under test does not hold.
[[noreturn]] void fail(const char* what);
inline void check(bool condition, const char* what) {
    if (!condition) fail(what);
}

}  // namespace fuzzsupport
