#include "app/IssueHandOver.h"

#include "platform/HandOver.h"
#include "site/roFileDlg.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>

#include <algorithm>

class IssueHandOver::Watch : public wxEventLoopSourceHandler {
public:
    explicit Watch(IssueHandOver& owner) : owner_(owner) {}
    void OnReadWaiting() override { owner_.onReadable(); }
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override {}

private:
    IssueHandOver& owner_;
};

IssueHandOver::IssueHandOver(Open open, Raise raise) : open_(std::move(open)), raise_(std::move(raise)) {
    Register();
}

IssueHandOver::~IssueHandOver() {
    Unregister();
    delete source_;  // stops watching before the socket closes
}

bool IssueHandOver::listen(const wxString& socketPath) {
    auto listener = std::make_unique<tum::HandOverListener>();
    if (!listener->listen(socketPath)) return false;
    watch_ = std::make_unique<Watch>(*this);
    // Watched in every event loop, the modal ones included.
    source_ = wxEventLoopBase::AddSourceForFD(listener->fd(), watch_.get(), wxEVENT_SOURCE_INPUT);
    if (!source_) return false;
    listener_ = std::move(listener);
    return true;
}

void IssueHandOver::onReadable() {
    // One connection at a time: the watch fires again while more wait.
    tum::HandOverRequest request;
    if (!listener_ || !listener_->receive(request)) return;
    if (request.kind == tum::HandOverRequest::Kind::Raise) {
        if (raise_) raise_();
    } else {
        handed(request.filePath);
    }
}

void IssueHandOver::handed(const wxString& path) {
    pending_.push_back(path);
    if (raise_) raise_();
    // Opened once the socket's handler has returned: opening shows the page
    // chooser, whose modal loop would otherwise run inside the handler, and
    // the socket is not watched again until the handler returns (a further
    // second start would find no one listening).
    deliverLater();
}

void IssueHandOver::deliverLater() {
    if (!wxTheApp) return deliver();
    std::weak_ptr<bool> alive = alive_;
    wxTheApp->CallAfter([this, alive] {
        if (!alive.expired()) deliver();
    });
}

int IssueHandOver::Enter(wxDialog* dialog) {
    modal_.push_back(dialog);
    return wxID_NONE;
}

void IssueHandOver::Exit(wxDialog* dialog) {
    auto it = std::find(modal_.rbegin(), modal_.rend(), dialog);
    if (it != modal_.rend()) modal_.erase(std::next(it).base());
    // After the dialog's own code has run on.
    if (modal_.empty() && !pending_.empty()) deliverLater();
}

void IssueHandOver::deliver() {
    if (pending_.empty() || delivering_) return;
    if (!modal_.empty()) {
        // The issue chooser alone gives way; it ends and Exit comes back here.
        if (modal_.size() == 1 && dynamic_cast<roFileDlg*>(modal_.back()) && modal_.back()->IsModal())
            modal_.back()->EndModal(wxID_CANCEL);
        return;
    }
    delivering_ = true;
    while (!pending_.empty() && modal_.empty()) {
        const wxString path = pending_.front();
        pending_.pop_front();
        open_(path);
    }
    delivering_ = false;
}
