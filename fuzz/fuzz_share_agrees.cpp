// The rules-level page and the real page (the page class, built without a
// canvas as the page chooser builds it) agree. On every kind the page is
// built exactly when its kind's rule (engine/rules/PageValidity.h, which the
// issue checker reads pages by) keeps it. On the kinds with a state builder
// (engine/rules/PageState.h), the state is built or refused with the page,
// and when built both hold the same letters and the same solved share,
// first with the input's history and then with the moves that rules-level
// play on the state leaves in effect. (The other kinds' walks build the
// page itself.)
//
// Input (PageInput.h), then 3-byte operations: letters put into cells or
// cleared, undo and redo. A type code without a page class is put on one
// of the registered kinds.
#include "FuzzSupport.h"
#include "PageInput.h"

#include "engine/PageFactory.h"
#include "engine/SolvedShare.h"
#include "engine/rules/Filling.h"
#include "engine/rules/PageState.h"
#include "engine/tumNet.h"
#include "issue/tumDo.h"
#include "puzzles/PageTypes.h"

#include <memory>
#include <vector>

using fuzzsupport::check;

namespace {

void checkAgree(tumNumber& issue) {
    issue.current = 0;
    std::unique_ptr<tumNet> page(createPage(nullptr, issue));
    check(bool(page) == fuzzsupport::standsByItsRule(issue.pages[0]),
          "the page is built exactly when its kind's rule keeps it");
    if (!stateBuilderOf(issue.pages[0].type)) return;
    std::unique_ptr<PageState> state = buildPageState(issue, issue.current);
    check(bool(state) == bool(page), "the state and the page are built or refused alike");
    if (!state) return;
    const CroFile* letters = page->letterGrid();
    check(letters != nullptr, "a built page has its letters");
    check(letters->width == state->grid.width && letters->height == state->grid.height, "the same grid");
    check(letters->cells == state->grid.cells, "the same letters");
    check(rules::completionPercent(state->grid) == page->completionPercent(), "the same solved share");
    check(pageSolvedShare(issue, issue.current) == page->completionPercent(), "the share measured is the page's");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::initialiseWithDisplay();
    fuzzsupport::announcePinnedType();
    registerAllPageTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzzsupport::EndOfInput endOfInput;
    tum::ByteReader in(data, size);
    fuzzsupport::PageInput input;
    if (!fuzzsupport::readPageInput(in, input)) return 0;
    static const std::vector<int> kinds = registeredPageTypes();
    if (!isPageTypeKnown(input.type)) input.type = uint8_t(kinds[input.type % kinds.size()]);
    tumNumber issue;
    fuzzsupport::makePageIssue(input, issue);
    checkAgree(issue);
    if (!stateBuilderOf(input.type)) return 0;

    // Rules-level play on the state, then both built from what it leaves.
    std::vector<MoveRecord> inEffect;
    {
        std::unique_ptr<PageState> state = buildPageState(issue, issue.current);
        if (!state) return 0;
        tumDo& h = *state->history;
        const CroFile& g = state->grid;
        for (int n = 0; in.remaining() >= 3 && n < 1024; ++n) {
            uint8_t op = 0, a = 0, b = 0;
            in.u8(op);
            in.u8(a);
            in.u8(b);
            switch (op % 5) {
            case 0:
            case 1:
                h.beginMove();
                h.putGridLetter(a % g.width, b % g.height, op % 5 ? L' ' : wchar_t(L'а' + (op >> 3) % 32));
                break;
            case 2: h.undo(); break;
            case 3: h.redo(); break;
            case 4:
                h.beginMove();
                h.selectEntry(state->entries.count() ? a % state->entries.count() : -1);
                break;
            }
        }
        inEffect.assign(h.moves.begin(), h.moves.begin() + std::ptrdiff_t(h.position));
    }
    tumNumber played;
    played.path = issue.path;
    played.pages = issue.pages;
    fuzzsupport::writeFile(solutionPathFor(played.path), fuzzsupport::solutionOfOnePage(inEffect));
    checkAgree(played);
    return 0;
}
