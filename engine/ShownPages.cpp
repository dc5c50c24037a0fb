/*
 * Keeps one program-wide list of history pointers it does not own, so a history must be removed
 * before it is destroyed: saveAll reads through each pointer.
 */
#include "engine/ShownPages.h"

#include "issue/tumDo.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<tumDo*>& shown() {
    static std::vector<tumDo*> list;
    return list;
}

}  // namespace

namespace ShownPages {

void add(tumDo* history) {
    if (history) shown().push_back(history);
}

void remove(tumDo* history) {
    auto& list = shown();
    list.erase(std::remove(list.begin(), list.end(), history), list.end());
}

void saveAll(const wxString& solutionPath) {
    for (tumDo* history : shown())
        if (history->path == solutionPath) history->save();
}

}  // namespace ShownPages
