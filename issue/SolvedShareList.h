// The solved-share list "solution.sav" in the data folder: one line per
// issue, its issue number, a blank and a text such as "решено: 50%". The
// issue chooser shows the text beside the issue.
#pragma once

#include <wx/string.h>

#include <map>

// The list, read from the data folder on first use (and again when the data
// folder changed since).
std::map<long, wxString>& solvedShareList();
// Forgets the list read, so that its next use reads the file again (the
// list's file was replaced from outside: tests and the fuzzer).
void forgetSolvedShareList();
// Writes the list back whole, in ascending number order, through the write
// queue (platform/WriteQueue.h; a failed write keeps the old file).
bool writeSolvedShareList();
