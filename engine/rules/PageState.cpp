#include "engine/rules/PageState.h"

#include "engine/rules/CardScanwordRules.h"
#include "engine/rules/LetterPathRules.h"
#include "engine/rules/ScanwordRules.h"
#include "issue/PageCommon.h"
#include "issue/tumNumber.h"
#include "platform/ByteReader.h"
#include "platform/UserPrompt.h"

namespace {

// Drops the messages raised while a state is built, as a page built without
// a canvas does: a walk over the pages talks to no one.
class Silence : public tum::UserPrompt {
public:
    Silence() : previous_(&tum::prompt()) { tum::setPrompt(this); }
    ~Silence() override { tum::setPrompt(previous_); }
    void tell(const wxString&, const wxString&, tum::PromptIcon) override {}
    bool ask(const wxString&, const wxString&, bool) override { return false; }

private:
    tum::UserPrompt* previous_;
};

}  // namespace

namespace rules::state {

// The crosswords with a clue list (4, 16) and with word blocks (11): the
// clues are placed by number, which leaves the grid as read.
bool crossword(PageState&, tum::ByteReader&) { return true; }

// The scanword (22): the given answers become given letters, once the
// scanword's rule keeps the page (its keyword template follows the common
// part).
bool scanword(PageState& state, tum::ByteReader& ownData) {
    rules::scanword::OwnData own;
    if (!rules::scanword::readPage(state.grid, state.entries, ownData, own)) return false;
    rules::scanword::writeGivenAnswers(state.entries, state.grid);
    return true;
}

// The scanword with letter paths (23): kept by its own rule, then its given
// answers as for 22; the path grid and keyword template change no letter.
bool letterPath(PageState& state, tum::ByteReader& ownData) {
    rules::letterpaths::OwnData own;
    if (!rules::letterpaths::readPage(state.grid, state.entries, ownData, own)) return false;
    rules::scanword::writeGivenAnswers(state.entries, state.grid);
    return true;
}

// The scanword with clue cards (14): every card starts in the panel, the
// given answers are letters, the "-" cells clue cells.
bool cardScanword(PageState& state, tum::ByteReader&) {
    rules::cards::prepareGrid(state.entries, state.grid);
    return true;
}

}  // namespace rules::state

PageState::~PageState() {
    if (history) {
        history->grid = nullptr;
        history->entries = nullptr;
    }
}

std::unique_ptr<PageState> buildPageState(tumNumber& issue, size_t pageIndex, StateBuilder build) {
    const IssuePage* record = issue.page(pageIndex);
    if (!record || !build) return nullptr;
    auto state = std::make_unique<PageState>();
    state->pageType = record->type;
    state->history.reset(issue.historyForPage(pageIndex, true));
    if (!state->history) return nullptr;
    Silence silence;
    tum::ByteReader data(record->data.data(), record->data.size());
    if (!readPageCommon(data, record->type, state->grid, state->entries, kMaxShownEntryText)) return nullptr;
    if (!build(*state, data) || !data.ok()) return nullptr;
    state->history->grid = &state->grid;
    state->history->entries = &state->entries;
    state->history->replayAll();
    return state;
}
