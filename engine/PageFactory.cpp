/*
 * Maps page type codes to loaders, traits and optional state builders, and builds pages from an
 * issue's records through that table. A kind has to be registered before its pages can be created;
 * an unregistered code gives null. While a page loads and replays its history, the prompt is
 * swapped for one that collects messages, which are shown once the page is complete.
 */
#include "engine/PageFactory.h"

#include "engine/ShownPages.h"
#include "engine/tumNet.h"
#include "issue/tumDo.h"
#include "issue/tumNumber.h"
#include "platform/ByteReader.h"
#include "platform/UserPrompt.h"

#include <functional>
#include <map>
#include <memory>

namespace {

using Loader = std::function<tumNet*(tumDo*, tum::ByteReader&, wxWindow*, const PageTraits&)>;

// What is registered for one kind.
struct PageKind {
    Loader load;
    PageTraits traits;
    StateBuilder stateBuilder = nullptr;
};

// The table is built at the first call, so registering from another file's static initializer
// works whatever the initialization order.
std::map<int, PageKind>& kinds() {
    static std::map<int, PageKind> table;
    return table;
}

// Holds back the messages raised while a page is built, so that no modal
// box runs the event loop over a half-built page.
class HeldMessages : public tum::UserPrompt {
public:
    HeldMessages() : previous_(&tum::prompt()) { tum::setPrompt(this); }
    ~HeldMessages() override { tum::setPrompt(previous_); }

    void tell(const wxString& text, const wxString& caption, tum::PromptIcon icon) override {
        held_.push_back({text, caption, icon});
    }
    // A question cannot wait for an answer here, so it is answered with false at once and not
    // held.
    bool ask(const wxString&, const wxString&, bool) override { return false; }

    // Shows the held messages through the prompt that was installed before.
    void release() {
        // The previous prompt goes back first, so anything raised while a message is showing
        // reaches it and does not grow held_ during the loop.
        tum::setPrompt(previous_);
        for (const Held& m : held_) previous_->tell(m.text, m.caption, m.icon);
        held_.clear();
    }

private:
    struct Held {
        wxString text, caption;
        tum::PromptIcon icon;
    };
    tum::UserPrompt* previous_;
    std::vector<Held> held_;
};

}  // namespace

void registerPageType(int code, PageLoader loader, const PageTraits& traits, StateBuilder stateBuilder) {
    // Registering a code again replaces its earlier entry.
    kinds()[code] = {loader, traits, stateBuilder};
}

void registerPageType(int code, PageLoaderWithArg loader, int arg, const PageTraits& traits,
                      StateBuilder stateBuilder) {
    // The lambda binds `arg`, so both loader forms are stored and called alike.
    kinds()[code] = {[loader, arg](tumDo* h, tum::ByteReader& r, wxWindow* c, const PageTraits& t) {
                         return loader(h, r, c, t, arg);
                     },
                     traits, stateBuilder};
}

void clearPageTypes() { kinds().clear(); }

bool isPageTypeKnown(int code) { return kinds().count(code) != 0; }

wxString unknownPageTypeText(const wxString& page) {
    return page + L" \u2014 головоломка такого вида, которого эта версия программы не знает.";
}

wxString issueWithoutPagesText() {
    return L"В номере нет ни одной страницы: это номер такого вида, которого эта версия программы не знает.";
}

std::vector<int> registeredPageTypes() {
    std::vector<int> codes;
    for (const auto& [code, kind] : kinds()) codes.push_back(code);
    return codes;
}

// The pointer leads into the table and stays valid until clearPageTypes; registering the code
// again changes the traits behind it.
const PageTraits* traitsOf(int code) {
    auto it = kinds().find(code);
    return it == kinds().end() ? nullptr : &it->second.traits;
}

// Null both for an unknown code and for a kind registered without a builder.
StateBuilder stateBuilderOf(int code) {
    auto it = kinds().find(code);
    return it == kinds().end() ? nullptr : it->second.stateBuilder;
}

std::unique_ptr<PageState> buildPageState(tumNumber& issue, size_t pageIndex) {
    const IssuePage* record = issue.page(pageIndex);
    return record ? buildPageState(issue, pageIndex, stateBuilderOf(record->type)) : nullptr;
}

tumNet* createPage(wxWindow* canvas, tumNumber& issue) { return createPage(canvas, issue, issue.current); }

tumNet* createPage(wxWindow* canvas, tumNumber& issue, size_t pageIndex) {
    const IssuePage* record = issue.page(pageIndex);
    if (!record) return nullptr;
    std::unique_ptr<tumDo> history(issue.historyForPage(pageIndex, canvas == nullptr));
    if (!history) return nullptr;
    auto it = kinds().find(record->type);
    if (it == kinds().end()) return nullptr;

    // Declared before `page`, so on a failing return the page is destroyed while messages are
    // still held; they are then dropped unshown.
    HeldMessages held;
    tum::ByteReader data(record->data.data(), record->data.size());
    std::unique_ptr<tumNet> page(it->second.load(history.get(), data, canvas, it->second.traits));
    if (!page || !data.ok() || !page->loaded()) return nullptr;
    // Until here a failing return frees the history through the local pointer. Now the page has
    // it, and the local one must let go or it would be deleted twice.
    page->adoptHistory();
    history.release();
    page->history->replayAll();
    page->settleOpened();
    // Without a canvas the collected messages are discarded.
    if (canvas) held.release();
    return page.release();
}

void saveShownPageOf(tumNumber& issue) { ShownPages::saveAll(solutionPathFor(issue.path)); }
