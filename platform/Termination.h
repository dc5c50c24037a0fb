// Logout and shutdown send SIGTERM (and Ctrl-C SIGINT). The handler only
// notes the request; the GUI sees it from its event loop, ends its dialogs
// and closes the main window the normal way, so that the user's work is
// saved. Blocking work (a site transfer) asks terminationRequested() to stop
// early.
#pragma once

#include <functional>

namespace tum {

// Installs the handler for SIGTERM and SIGINT.
void installTerminationHandler();
// True once a termination signal came (it stays true).
bool terminationRequested();
// Sets or clears the request as the handler would (tests).
void setTerminationRequested(bool requested);
// Called once for every request, on a thread of its own (the signal handler
// only writes a byte to a pipe that thread waits on): it must only hand the
// news to the GUI thread (CallAfter). Null stops the calls; when it returns,
// no call runs any more. A request made before is passed on at once.
void setTerminationWaker(std::function<void()> waker);

}  // namespace tum
