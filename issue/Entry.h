// The entries of a page (clues, words, pieces) as read from the common part
// of the page data, with the state the history changes.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <memory>
#include <vector>

// Rendered pictures of an entry, keyed by highlight; defined by the engine.
class EntryPictureCache;

// The most characters of an entry text any page shows: a longer text fills
// more than a screen of the panel, a clue cell or a printed page. Pages cut
// longer texts to it (ending them in "…") as they read them.
constexpr size_t kMaxShownEntryText = 2000;

struct Entry {
    wxString text;    // clue, word or label
    wxString answer;  // "+" stands for an unfilled letter
    int x = -1, y = -1;
    uint8_t across = 1;  // 1: along x (a row), 0: along y
    int lineCount = 0;   // lines of text after wrapping
    uint8_t fixed = 0;   // given by the puzzle: cannot be moved or changed
    uint8_t placed = 1;  // put into the grid by the user
    int mark = 0;        // the user's mark (0 or 1)
    int kind = 0;        // raw direction byte for page types 22 and 23
    std::shared_ptr<EntryPictureCache> pictureCache;
};

struct EntryList {
    uint8_t answerPadded = 0;       // answers end in exactly one "+"
    uint8_t numberedEntries = 1;    // the first word of a text is a label
    uint8_t editPlacedAnswers = 0;  // placed or fixed answers stay editable
    std::vector<Entry> items;
    int lineHeight = 0, labelWidth = 0, panelWidth = 0;
    int textPoints = 0;  // the panel's clue font size; 0: the options' size
    int current = -1;  // current entry, -1 for none

    int count() const { return int(items.size()); }
    bool valid(int i) const { return i >= 0 && i < count(); }
    Entry* currentEntry() { return valid(current) ? &items[size_t(current)] : nullptr; }
    // The entry's answer padded (see below) when answerPadded is set.
    void padAnswer(Entry& e) const;
};

// An answer that ends in exactly one "+": trailing "+" removed, then one
// appended (the free place after the last letter).
void padAnswer(wxString& answer);
