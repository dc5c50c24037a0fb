#include "options/tumOptions.h"

#include <wx/arrstr.h>

#include <utility>
#include <vector>

namespace {
tumOptions* g_options = nullptr;
}

tumOptions::tumOptions() {
    // The scales size pictures drawn inside the page: the enlarged scanword
    // clue is an SkScale square beside the grid or 20 pixels from the
    // window's edges, the clue
    // card panel 28 x RusScale wide. Both stay within the smallest window
    // the frame allows (and their pictures within memory).
    addLong("RusScale", RusScale, 1, kMaxRusScale);
    addLong("SkScale", SkScale, 1, kMaxSkScale);
    addString("AnswerFont", AnswerFont);
    addString("DefFont", DefFont);
    addLong("AnswerFontSize", AnswerFontSize, 1, 200);
    addLong("DefFontSize", DefFontSize, 1, 200);
    addLong("AnswerFontBold", AnswerFontBold, 1, 1000);
    addLong("DefFontBold", DefFontBold, 1, 1000);
    addLong("RulesWidth", RulesWidth, 0, 10000);
    addLong("RulesHeight", RulesHeight, 0, 10000);
    addString("LastPages", LastPages);
    addLong("Theme", Theme, 0, 2);
    addLong("ShowTimer", ShowTimer, 0, 1);
    addLong("SkipFilledWords", SkipFilledWords, 0, 1);
}

namespace {

// The entries of LastPages that read well, newest first.
std::vector<std::pair<wxString, int>> lastPageEntries(const wxString& text) {
    std::vector<std::pair<wxString, int>> out;
    for (const wxString& token : wxSplit(text, ' ', '\0')) {
        const int colon = token.Find(':', true);
        if (colon <= 0) continue;
        const wxString number = token.Mid(size_t(colon) + 1);
        if (number.empty() || number.length() > 3 || !number.IsNumber()) continue;
        const long page = roOptionsItem_Long::leadingNumber(number);
        if (page < 0 || page > 254) continue;
        out.emplace_back(token.Left(size_t(colon)), int(page));
    }
    return out;
}

}  // namespace

int tumOptions::lastShownPage(const wxString& issue) const {
    for (const auto& [name, page] : lastPageEntries(LastPages))
        if (name == issue) return page;
    return -1;
}

bool tumOptions::setLastShownPage(const wxString& issue, int page) {
    // A name that could not be read back is not kept.
    if (issue.empty() || issue.find_first_of(L" :\t\r\n") != wxString::npos || page < 0 || page > 254)
        return false;
    auto entries = lastPageEntries(LastPages);
    if (!entries.empty() && entries.front() == std::make_pair(issue, page)) return false;
    wxString text = issue + wxString::Format(":%d", page);
    size_t kept = 1;
    for (const auto& [name, shown] : entries) {
        if (name == issue || kept == kMaxLastPages) continue;
        text << ' ' << name << wxString::Format(":%d", shown);
        ++kept;
    }
    LastPages = text;
    return true;
}

tumOptions& options() {
    if (!g_options) {
        g_options = new tumOptions;
        g_options->setUp();
        g_options->load();
    }
    return *g_options;
}

void destroyOptions() {
    if (!g_options) return;
    g_options->save();
    delete g_options;
    g_options = nullptr;
}
