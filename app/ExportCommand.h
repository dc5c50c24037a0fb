// The command line of the page export: writes pages of an issue file to a
// PDF or PNG file, or prints the help, and ends the program without a
// window:
//   tumar --pdf FILE.tumi [--page N] -o OUT.pdf
//   tumar --png FILE.tumi --page N [--size 1280x1024] -o OUT.png
//   tumar --help
//   tumar --version
#pragma once

#include <wx/string.h>

#include <optional>
#include <vector>

namespace exportcommand {

// True when the arguments (without the program name) ask for an export or
// the help rather than for the program's window.
bool wanted(const std::vector<wxString>& args);

// Runs the command; returns the exit code: 0 done, 1 the file or the page
// cannot be exported (the reason on standard error), 2 wrong arguments.
int run(const std::vector<wxString>& args);

// The help text of `tumar --help`.
wxString helpText();

// What the command line asks before the toolkit opens the display (so that
// it works without one): `--help` prints the help (0), `--version` prints
// "Тумарь VERSION" (0), an option the program does not know or a second file
// is told on standard error with the help (2). -1: the program goes on (its
// window, or an export).
int beforeToolkit(const std::vector<wxString>& args);

}  // namespace exportcommand
