// Where the program keeps its files.
#pragma once

#include <wx/string.h>
#include <vector>

namespace tum {

// Application and display names; call first thing, before anything asks for
// a folder (the default name would be argv[0]).
void setAppNames();

// $XDG_DATA_HOME/tumar (default ~/.local/share/tumar): options, issues,
// solutions, caches. Also the local issue folder.
wxString dataDir();
// Creates the data folder (mode 0700) when missing; true when it exists.
// `created` tells whether this call made it.
bool ensureDataDir(bool* created = nullptr);
// $XDG_CONFIG_HOME/tumar (default ~/.config/tumar): the secret key.
wxString configDir();
// Folder of the running executable.
wxString programDir();
// Folders searched for read-only resources (rules, help book, first-run
// issue): the program folder, then the installed share folder.
std::vector<wxString> resourceDirs();
// The first resource folder holding `name`, + "/" + name; empty when none.
wxString findResource(const wxString& name);
// Creates a folder and its parents with the given mode.
bool makeDirs(const wxString& path, unsigned mode);

}  // namespace tum
