// Entry texts in the entry panel: wrapping to the panel width and the
// pre-rendered entry pictures (one per highlight and mark). Putting entries
// into the letter grid is a rule: engine/rules/Filling.h.
#pragma once

#include <wx/bitmap.h>
#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <vector>

class wxColour;
class wxDC;
struct Entry;
struct EntryList;

// Measures the line height and label column, wraps every entry to the
// panel width and marks the fixed entries (they start hatched). Called once
// after loading; clears the entries' cached pictures. The wrapping of a
// list is kept (by font, width and texts): the same page built again
// measures nothing.
void layoutEntries(EntryList& list, int panelWidth);
// Wraps the entries again for a panel width and a clue font size in points
// (0: the options' size), as a panel that scales with the page does after a
// new layout; the marks stay as they are.
void rewrapEntries(EntryList& list, int panelWidth, int points);
// Entry lists wrapped (measured) so far (tests: kept lists are not).
size_t entryListsWrapped();


// Replaces by line breaks the spaces after which the text is wrapped to
// `width` pixels (less a margin) and sets `lineCount`. With `numbered`
// the label (the text up to its first space) stays out of the wrapping.
// A word wider than the width is split between lines when drawn; it counts
// here with all its lines.
void wrapEntry(Entry& entry, int width, bool numbered);

// The lines an entry's text is drawn in: the text split at line breaks,
// each part wider than `width` split further between characters. The label
// of a numbered text is not part of it.
std::vector<wxString> entryLines(wxDC& dc, const Entry& entry, int width, bool numbered);

// A page type's own drawing of an entry's picture for a highlight, marked
// (hatched) when the entry's mark says so.
using EntryPictureDrawer = std::function<wxBitmap(const Entry& entry, int highlight)>;

// The entry's picture for a highlight (0 plain, 1 current, 2 a type's third
// state) from the cache, rendered (by `own` when given) and cached when
// missing: only entries that are shown are ever drawn.
const wxBitmap& entryPicture(const EntryList& list, Entry& entry, int highlight,
                             const EntryPictureDrawer& own = nullptr);
// Height of the entry's plain picture drawn the common way (rendering it
// when needed); a page measures its entries with tumNetBase::entryHeight,
// which draws them as the page does.
int entryPictureHeight(const EntryList& list, Entry& entry);
// Stores a picture a type drew itself, and its hatched copy under key + 32.
void cachePicture(Entry& entry, int key, const wxBitmap& picture);
// The same with the hatched copy made before (markedCopy of the picture).
void cachePicture(Entry& entry, int key, const wxBitmap& picture, const wxBitmap& marked);
// The hatched copy cachePicture stores for a marked entry.
wxBitmap markedCopy(const wxBitmap& picture);
// Drops the entry's cached pictures (after its text or size changed).
void clearEntryPictures(Entry& entry);

// A picture with every pixel half way to `paper`: a solved entry that a
// type draws itself.
wxBitmap dimmed(const wxBitmap& picture, const wxColour& paper);

// XOR-hatches a picture: every pixel (x, y) in the rectangle with x + y a
// multiple of 4 gets its colour bytes XOR-ed with 0x60.
wxBitmap hatched(const wxBitmap& picture, int x0, int y0, int x1, int y1);
