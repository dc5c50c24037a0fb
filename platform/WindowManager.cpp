/*
 * Opens a short-lived X connection and looks for a window id in the root window's check property.
 * When no display can be opened the answer is true.
 */
#include "platform/WindowManager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>

namespace tum {

bool windowManagerRunning() {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) return true;
    Display* d = XOpenDisplay(name);
    if (!d) return true;
    // A manager that follows the desktop conventions names its check window
    // on the root window.
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
    bool running = false;
    // The atom is looked up without being created, so None means that nothing on this server has
    // used the name.
    if (check != None) {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // A missing property also returns Success, with type None and no items, hence the further
        // tests.
        if (XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                               &after, &data) == Success &&
            type == XA_WINDOW && count == 1 && data)
            running = *reinterpret_cast<Window*>(data) != None;
        if (data) XFree(data);
    }
    XCloseDisplay(d);
    return running;
}

}  // namespace tum
