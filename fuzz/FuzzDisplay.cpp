// The GUI toolkit for the targets that build and draw pages.
#include "FuzzSupport.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>

namespace fuzzsupport {

namespace {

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
    detail::finishInitialising();
    detail::setAfterInput(runPendingWork);
}

wxWindow* hiddenCanvas(int width, int height) {
    static wxWindow* canvas = [width, height] {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "fuzz", wxDefaultPosition, wxSize(width, height));
        return new wxWindow(frame, wxID_ANY, wxDefaultPosition, wxSize(width, height));
    }();
    return canvas;
}

}  // namespace fuzzsupport
