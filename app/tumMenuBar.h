// The frame's menu bar: every tool of the tool bar with its shortcut shown,
// the page steps, «Выход» and «О программе». Items carry the tools' command
// numbers, so a chosen item reaches the same handler as its tool.
#pragma once

#include <wx/menu.h>

class tumMenuBar : public wxMenuBar {
public:
    tumMenuBar();
    // The items enabled by the frame's state bits, as the tools are: bit 0
    // an issue is open, bit 1 a move to undo, bit 2 one to redo, bit 3 a
    // page that can be printed, bit 4 a page that can be checked.
    void enableFor(unsigned bits);
    // The help string of the check and reveal items: why they are off, or
    // empty.
    void explainChecks(const wxString& reason);
};

// «О программе»: the version, the data folder and the site's address.
void showAboutBox();
