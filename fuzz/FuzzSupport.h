// Set-up shared by the fuzz targets and their replay in the tests: wxBase (or
// the GUI toolkit) initialised once, HOME and the XDG folders in a private
// scratch folder so that nothing real is touched, and messages for the user
// swallowed.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzsupport {

// wxBase only.
void initialise();
// The GUI toolkit as well (fonts, bitmaps, memory pictures): needs a display.
// In FuzzDisplay.cpp, which only the targets that draw link.
void initialiseWithDisplay();

namespace detail {
// The scratch home, once; false when already initialised.
bool beginInitialising();
// Logging off, names, the silent prompt and the data folder.
void finishInitialising();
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

// How many messages the targets' code told the user since the last call.
int takeToldCount();

// Aborts with a message: an invariant of the code under test does not hold.
[[noreturn]] void fail(const char* what);
inline void check(bool condition, const char* what) {
    if (!condition) fail(what);
}

}  // namespace fuzzsupport
