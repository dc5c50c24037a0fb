// Per-user protection of stored passwords. A random key lives in
// $XDG_CONFIG_HOME/tumar/secret.key (mode 0600, outside the data folder);
// values are sealed with it and stored as "tumsec1:" + base64(nonce|box).
#pragma once

#include <wx/string.h>

namespace tum::secret {

extern const char kPrefix[];  // "tumsec1:"

// Seals `clear`; false when no key could be read or made (keyProblem()
// says why).
bool protect(const wxString& clear, wxString& token);

// What a stored value turned out to be.
enum class Stored {
    Clear,     // no prefix: clear text, returned unchanged
    Opened,    // sealed and opened with this user's key
    Unopened,  // sealed, but it does not open (the key lost or damaged, a
               // value from another user, a damaged token): the result is
               // empty, so the token itself is never taken for the password
};

// Opens a stored value; `how` (when given) says which case it was.
wxString unprotect(const wxString& stored, Stored* how = nullptr);

// The key's file.
wxString keyFile();
// What is wrong with the key file when the last attempt could not read or
// make a key, in Russian ("его размер 10 байт, а должен быть 32"); empty
// when the key was read or made. A key is made only where no file of that
// name exists: anything else standing there is left as it is.
wxString keyProblem();

// Forgets the key read into memory (tests switch users by changing folders).
void resetCache();

}  // namespace tum::secret
