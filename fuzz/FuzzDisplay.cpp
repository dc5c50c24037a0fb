// The GUI toolkit for the targets that build and draw pages.
#include "FuzzSupport.h"

#include <wx/app.h>
#include <wx/image.h>

namespace fuzzsupport {

namespace {

// A toolkit assertion (an invalid bitmap drawn, a bad index) is a fault of
// the code under test: it fails the run instead of opening a dialog that
// waits for a click.
void failOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg) {
    const wxString what = wxString::Format("toolkit assertion %s (%s) in %s at %s:%d", cond, msg, func, file, line);
    fail(what.utf8_str());
}

// What the event loop does between events: the posted events (a write's
// waker posts one), and with them the windows and objects scheduled for
// destruction are deleted.
void runPendingWork() {
    if (wxTheApp) wxTheApp->ProcessPendingEvents();
}

}  // namespace

void initialiseWithDisplay() {
    if (!detail::beginInitialising()) return;
    static int argc = 1;
    static char name[] = "tumar-fuzz";
    static char* argv[] = {name, nullptr};
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) fail("the toolkit did not start (is there a display?)");
    wxInitAllImageHandlers();
    wxSetAssertHandler(failOnAssert);
    detail::finishInitialising();
    detail::setAfterInput(runPendingWork);
}

}  // namespace fuzzsupport
