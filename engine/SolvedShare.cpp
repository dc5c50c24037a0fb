/*
 * Measures pages and combines their shares into the issue's figure. updateSolvedShare remembers a
 * share already known and hands over to computeSolvedShare, which calls pageSolvedShare only for
 * pages whose share is not known.
 */
#include "engine/SolvedShare.h"

#include "engine/PageFactory.h"
#include "engine/rules/Filling.h"
#include "engine/rules/PageState.h"
#include "engine/tumNet.h"
#include "issue/tumNumber.h"

#include <memory>

double pageSolvedShare(tumNumber& issue, size_t pageIndex) {
    saveShownPageOf(issue);  // cheap when nothing is unsaved
    const IssuePage* record = issue.page(pageIndex);
    if (!record) return -1.0;
    // The rules-level state avoids building a whole page object.
    if (stateBuilderOf(record->type)) {
        std::unique_ptr<PageState> state = buildPageState(issue, pageIndex);
        return state ? rules::completionPercent(state->grid) : -1.0;
    }
    std::unique_ptr<tumNet> page(createPage(nullptr, issue, pageIndex));
    return page ? page->completionPercent() : -1.0;
}

size_t computeSolvedShare(tumNumber& issue) {
    if (issue.pages.empty()) return 0;
    saveShownPageOf(issue);
    size_t measured = 0;
    for (size_t i = 0; i < issue.pages.size(); ++i) {
        if (issue.pageShareKnown(i)) continue;
        const double share = pageSolvedShare(issue, i);
        // The -1 of a page that cannot be built is a signal, not a percentage, and must not enter
        // the issue's figure.
        issue.rememberPageShare(i, share < 0 ? 0.0 : share);
        ++measured;
    }
    issue.storeSolvedShare();
    return measured;
}

void updateSolvedShare(tumNumber& issue, size_t pageIndex, double share) {
    if (pageIndex >= issue.pages.size()) return;
    issue.rememberPageShare(pageIndex, share);
    computeSolvedShare(issue);
}
