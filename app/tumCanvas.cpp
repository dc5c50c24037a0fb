#include "app/tumCanvas.h"

#include <wx/toplevel.h>

tumCanvas::tumCanvas(wxWindow* parent)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxHSCROLL | wxVSCROLL | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE) {}

tumCanvas::~tumCanvas() = default;

unsigned tumCanvas::stateBits() {
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this));
    if (top && top->IsActive() && FindFocus() != this) SetFocus();
    return 0;
}
