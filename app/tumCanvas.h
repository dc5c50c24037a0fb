// The window inside the main frame that shows the current puzzle page.
#pragma once

#include <wx/scrolwin.h>

class tumCanvas : public wxScrolledWindow {
public:
    explicit tumCanvas(wxWindow* parent);
    ~tumCanvas() override;

    // Bit 0: an issue is open; bit 1: undo possible; bit 2: redo possible.
    // Gives the canvas the keyboard focus when its frame is active.
    unsigned stateBits();
};
