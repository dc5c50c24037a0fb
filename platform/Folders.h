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
// `created` tells whether this call made it; on failure `error` (when
// given) says why, in Russian.
bool ensureDataDir(bool* created = nullptr, wxString* error = nullptr);
// Why a folder could not be made, in Russian, from the error number.
wxString folderErrorText(int errorNumber);
// Whether this process made the data folder (as named now): the first start.
// True whoever made it first, the instance lock, an import or the options.
bool dataDirIsNew();
// $XDG_CONFIG_HOME/tumar (default ~/.config/tumar): the secret key.
wxString configDir();
// Folder of the running executable.
wxString programDir();
// Folders searched for read-only resources (rules, help book, sample
// issues): the program folder, then share/tumar under the program's prefix,
// then the share folder of the prefix it was built for.
std::vector<wxString> resourceDirs();
// The first resource folder holding `name`, + "/" + name; empty when none.
wxString findResource(const wxString& name);
// Creates a folder and its parents with the given mode; on failure errno
// tells why (ENOTDIR when a file stands in the way).
bool makeDirs(const wxString& path, unsigned mode);

}  // namespace tum
