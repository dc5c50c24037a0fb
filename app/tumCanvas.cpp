#include "app/tumCanvas.h"

#include <wx/toplevel.h>

tumCanvas::tumCanvas(wxWindow* parent)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxHSCROLL | wxVSCROLL | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE) {}

tumCanvas::~tumCanvas() = default;

unsigned tumCanvas::stateBits() {
    wxTopLevelWindow* top = wxDynamicCast(wxGetTopLevelParent(this), wxTopLevelWindow);
    if (top && top->IsActive() && FindFocus() != this) SetFocus();
    return 0;
}
