#include "engine/ShownPages.h"

#include "engine/tumNetBase.h"
#include "issue/tumDo.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<tumNetBase*>& pages() {
    static std::vector<tumNetBase*> list;
    return list;
}

}  // namespace

namespace ShownPages {

void add(tumNetBase* page) { pages().push_back(page); }

void remove(tumNetBase* page) {
    auto& list = pages();
    list.erase(std::remove(list.begin(), list.end(), page), list.end());
}

void saveAll(const wxString& solutionPath) {
    for (tumNetBase* page : pages())
        if (page->history && page->history->path == solutionPath) page->history->save();
}

}  // namespace ShownPages
