// Whether a window manager runs on the display: without one, no window is
// maximised, decorated or placed by anyone but the program itself.
#pragma once

namespace tum {

// True when the X display announces a window manager (or when the display
// is not X, where the compositor manages windows).
bool windowManagerRunning();

}  // namespace tum
