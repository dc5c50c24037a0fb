// The running copy's side of handing over an issue file: it listens for
// paths sent by a second copy and opens each one once no dialog is in the
// way. The issue chooser gives way (it is closed as cancelled: the user asked
// for another issue); any other dialog or question is left to the user, and
// the file opens when it is answered. A second copy started without a file
// asks for the window instead: it is brought to the front at once.
#pragma once

#include <wx/modalhook.h>
#include <wx/string.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class wxDialog;
class wxEventLoopSource;
namespace tum {
class HandOverListener;
}

class IssueHandOver : public wxModalDialogHook {
public:
    using Open = std::function<void(const wxString& path)>;
    using Raise = std::function<void()>;
    IssueHandOver(Open open, Raise raise);
    ~IssueHandOver() override;

    // Listens at the socket and watches it in the event loop; false when it
    // cannot (second copies then get the "already running" message).
    bool listen(const wxString& socketPath);
    // A path handed over: opened from the event loop right after, or once
    // the dialogs in the way end.
    void handed(const wxString& path);

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    class Watch;
    void onReadable();
    void deliver();
    // deliver() from the event loop, once the code running now has returned.
    void deliverLater();

    Open open_;
    Raise raise_;
    std::unique_ptr<tum::HandOverListener> listener_;
    std::unique_ptr<Watch> watch_;
    wxEventLoopSource* source_ = nullptr;
    std::vector<wxDialog*> modal_;
    std::deque<wxString> pending_;
    bool delivering_ = false;
    // Calls left for later see whether this object is still there.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
