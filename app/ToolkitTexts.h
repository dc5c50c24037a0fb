// The toolkit's own Russian texts (the buttons and titles of its dialogs):
// the catalogue is read on a worker thread while the program starts, and is
// put in force before the first window or box is made.
#pragma once

#include <wx/language.h>

namespace toolkittexts {

// After the locale is set (the reading runs beside what comes next).
void startReading(wxLanguage language);
// Waits for the reading and puts the catalogue in force; a second call
// does nothing. A system without it keeps the English texts, quietly.
void putInForce();

}  // namespace toolkittexts
