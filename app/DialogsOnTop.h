// Every modal dialog and box of the program comes up over the frame that
// owns it: centred on its owner and raised with the focus once it is shown.
// Window managers differ (some map the maximised frame over a dialog shown
// at the same moment, or keep a new dialog behind its owner until the user
// clicks); raising it once it is up works under all that follow the desktop
// conventions, and without any manager.
#pragma once

#include <wx/modalhook.h>

class DialogsOnTop : public wxModalDialogHook {
public:
    DialogsOnTop() { Register(); }
    ~DialogsOnTop() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog*) override {}
};
