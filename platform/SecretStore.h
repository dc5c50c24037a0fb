// Per-user protection of stored passwords. A random key lives in
// $XDG_CONFIG_HOME/tumar/secret.key (mode 0600, outside the data folder);
// values are sealed with it and stored as "tumsec1:" + base64(nonce|box).
#pragma once

#include <wx/string.h>

namespace tum::secret {

extern const char kPrefix[];  // "tumsec1:"

// Seals `clear`; false when no key could be read or made.
bool protect(const wxString& clear, wxString& token);

// Opens a stored value. A value without the prefix, or one that does not
// open with this user's key, is clear text: it is returned unchanged and
// `wasProtected` is false.
wxString unprotect(const wxString& stored, bool* wasProtected = nullptr);

// Forgets the key read into memory (tests switch users by changing folders).
void resetCache();

}  // namespace tum::secret
