// The rules-level page (engine/rules/PageState.h) of every kind, built from
// arbitrary data with an arbitrary history, then played on by the moves the
// rules know (letters, selections, marks, undo and redo). No display: the
// state is what the solved share and the page chooser measure.
//
// Input (PageInput.h), then 3-byte operations. A kind without a state
// builder is still judged by its kind's rule (engine/rules/PageValidity.h).
#include "FuzzSupport.h"
#include "PageInput.h"

#include "engine/rules/Filling.h"
#include "engine/rules/PageState.h"
#include "issue/tumDo.h"

#include <cstdio>
#include <memory>

using fuzzsupport::check;

namespace {

// The kinds' rules-level builders, as the program registers them (the rules
// library does not see the registration; tests/puzzles test_page_kinds
// checks the registration itself).
StateBuilder stateBuilderOf(int type) {
    switch (type) {
    case 4:
    case 16:
    case 11:
        return &rules::state::crossword;
    case 22:
        return &rules::state::scanword;
    case 23:
        return &rules::state::letterPath;
    case 14:
        return &rules::state::cardScanword;
    default:
        return nullptr;
    }
}

std::unique_ptr<PageState> stateOf(const fuzzsupport::PageInput& input, const std::vector<MoveRecord>& moves) {
    fuzzsupport::PageInput again = input;
    tumNumber issue;
    again.count = 0;
    fuzzsupport::makePageIssue(again, issue);
    fuzzsupport::writeFile(solutionPathFor(issue.path), fuzzsupport::solutionOfOnePage(moves));
    return buildPageState(issue, 0, stateBuilderOf(input.type));
}

void play(PageState& state, uint8_t op, uint8_t a, uint8_t b, bool fromPlay) {
    tumDo& h = *state.history;
    const CroFile& g = state.grid;
    switch (op % 8) {
    case 0:
        h.beginMove();
        if (g.width > 0 && g.height > 0) h.putGridLetter(a % g.width, b % g.height, wchar_t(L'а' + (op >> 3) % 32));
        break;
    case 1:
        h.beginMove();
        h.selectEntry(state.entries.count() ? a % state.entries.count() : -1);
        break;
    case 2:
        h.beginMove();
        if (state.entries.count()) h.toggleEntryMark(a % state.entries.count());
        break;
    case 3: {
        const bool undoable = h.canUndo();
        const size_t at = h.position;
        h.undo();
        check(!undoable || h.position < at, "undo takes a group back when there is one");
        break;
    }
    case 4: {
        const bool redoable = h.canRedo();
        const size_t at = h.position;
        h.redo();
        check(!fromPlay || !redoable || h.position > at, "redo brings a group back when there is one");
        break;
    }
    case 5:
        h.undoAll();
        check(!h.canUndo(), "nothing to undo after undoing everything");
        break;
    case 6:
        h.beginMove();
        if (g.width > 0 && g.height > 0) h.putGridLetter(a % g.width, b % g.height, L' ');
        break;
    case 7:
        h.beginMove();
        h.setEntryAnswerLetter(a % 16, wchar_t(L'а' + b % 32));
        break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::initialise();
    fuzzsupport::announcePinnedType();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzzsupport::EndOfInput endOfInput;
    tum::ByteReader in(data, size);
    fuzzsupport::PageInput input;
    if (!fuzzsupport::readPageInput(in, input)) return 0;
    tumNumber issue;
    fuzzsupport::makePageIssue(input, issue);
    const bool stands = fuzzsupport::standsByItsRule(issue.pages[0]);
    std::unique_ptr<PageState> state = buildPageState(issue, 0, stateBuilderOf(input.type));
    if (!stateBuilderOf(input.type)) {
        check(!state, "only a kind with a builder has a rules-level state");
        return 0;
    }
    // The kinds with a builder refuse a page by their rule alone.
    check(bool(state) == stands, "a state is built exactly when the kind's rule keeps the page");
    if (!state) return 0;
    check(state->history && state->history->readOnly, "a state never writes");
    check(state->history->position <= state->history->moves.size(), "history position inside");

    int operations = 0;
    while (in.remaining() >= 3 && operations < 4096) {
        uint8_t op = 0, a = 0, b = 0;
        in.u8(op);
        in.u8(a);
        in.u8(b);
        play(*state, op, a, b, input.count == 0);
        ++operations;
        check(state->history->position <= state->history->moves.size(), "history position inside");
    }
    const double done = rules::completionPercent(state->grid);
    check(done >= 0 && done <= 100, "completion between 0 and 100");

    // When every record came from play, the moves in effect rebuild the
    // same letters.
    if (input.count == 0) {
        const std::vector<MoveRecord> inEffect(state->history->moves.begin(),
                                               state->history->moves.begin() + std::ptrdiff_t(state->history->position));
        const std::vector<uint8_t> cells = state->grid.cells;
        state.reset();
        std::unique_ptr<PageState> rebuilt = stateOf(input, inEffect);
        check(rebuilt != nullptr, "a page that was built builds again");
        check(rebuilt->grid.cells == cells, "the saved moves rebuild the letters");
    }
    return 0;
}
