// Scanword clue pictures kept for the whole process: a page built again (a
// visit, a page change back, the page chooser's thumbnails) or laid out at a
// cell size it had before finds its clues already rendered. A picture is
// keyed by everything it is made of; the least recently used ones go when
// the store holds more pixels than its bound.
#pragma once

#include <wx/bitmap.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <functional>

struct CluePictureKey {
    wxString text;
    int square = 0;             // the cell (or enlarged square) the text is fitted for
    int width = 0, height = 0;  // the picture's size: the clue's area in that square
    uint32_t ink = 0, paper = 0;  // RGB of the text and of its background

    bool operator<(const CluePictureKey& other) const;
};

struct CluePicture {
    wxBitmap plain;
    wxBitmap hatched;  // the marked look: markedCopy(plain)
};

// The picture for `key`: from the store, or made by `make` (and hatched)
// and stored.
const CluePicture& cluePicture(const CluePictureKey& key, const std::function<wxBitmap()>& make);
// Drops every stored picture.
void clearCluePictures();
