// The rendered pictures of one entry, keyed by highlight + 32 * mark.
#pragma once

#include <wx/bitmap.h>

#include <map>

class EntryPictureCache {
public:
    std::map<int, wxBitmap> pictures;
};
