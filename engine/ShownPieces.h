// A piece of what a page type draws itself (in drawPage, or its own strip
// or panel): where its pixels lie and a key of everything they depend on.
// A page that repaints only what changed (engine/PageView.h) compares its
// pieces in their order: a piece whose place or key changed is painted
// again where it was and where it is.
#pragma once

#include "issue/tumDo.h"

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

struct ShownPiece {
    wxRect area;
    wxString key;
    bool operator==(const ShownPiece& o) const { return area == o.area && key == o.key; }
};
using ShownPieces = std::vector<ShownPiece>;

// What a page tells the comparison of what it shows (engine/PageView.h)
// beyond the common state of tumNetBase; tumNet answers.
class ShownParts {
public:
    virtual ~ShownParts() = default;
    // How entry i is drawn in the panel: 0 plain, 1 current, 2 a type's
    // third state.
    virtual int entryHighlight(int i) = 0;
    // Height of a shown entry's picture (drawn by the type's own drawer
    // when it has one).
    virtual int entryHeight(int i) = 0;
    // The pieces the type draws itself; none by default.
    virtual void addShownPieces(ShownPieces& /*pieces*/) {}
    // The cells a check marked wrong that still hold what was checked.
    virtual std::vector<GridPoint> wrongMarks() { return {}; }
};
