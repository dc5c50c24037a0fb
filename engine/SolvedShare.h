// The solved share of an issue: the walk over its pages that measures each
// page changed since it was last measured, and the figure kept in the
// solved-share list. The issue keeps the per-page cache (tumNumber); what a
// page's share is needs the page classes, so the walk lives here, above the
// issue room, and whoever closes or leaves an issue calls it.
#pragma once

#include <cstddef>

class tumNumber;

// The solved share of the issue's page `pageIndex` in percent: from its
// rules-level state (engine/rules/PageState.h) when its type has one, else
// from the page built without a canvas; -1 when the page cannot be built.
// Sees the unsaved work of a shown page; never writes a solution file.
double pageSolvedShare(tumNumber& issue, size_t pageIndex);

// Brings the issue's solved share up to date and stores it in the
// solved-share list: the shown page's work is saved first, then every page
// whose moves changed since its share was remembered is measured (a page
// that cannot be built counts 0). The list is written only when the issue's
// text changed. Returns the number of pages measured.
size_t computeSolvedShare(tumNumber& issue);

// The shown page `pageIndex` has `share` now (an autosave, a page turned):
// stores the issue's share with it, measuring the other pages only the
// first time.
void updateSolvedShare(tumNumber& issue, size_t pageIndex, double share);
