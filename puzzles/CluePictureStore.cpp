/*
 * Keeps the rendered pictures in one map and counts their pixels. Each lookup stamps its picture
 * with a rising use number; a miss trims by these numbers before it adds the new picture, so the
 * total may pass the bound until the next miss.
 */
#include "puzzles/CluePictureStore.h"

#include "engine/EntryPictures.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

namespace {

// About 16 MB of pictures: the plain and hatched pictures of several large
// scanwords at two or three cell sizes, with their enlarged clues.
constexpr size_t kMostPixels = size_t(4) << 20;

struct Stored {
    CluePicture picture;
    size_t pixels = 0;
    uint64_t lastUse = 0;
};

struct Store {
    std::map<CluePictureKey, Stored> pictures;
    size_t pixels = 0;
    uint64_t uses = 0;

    // Drops the least recently used pictures down to three quarters of the bound.
    void trim() {
        if (pixels <= kMostPixels) return;
        std::vector<std::pair<uint64_t, const CluePictureKey*>> byUse;
        for (const auto& [key, stored] : pictures) byUse.emplace_back(stored.lastUse, &key);
        std::sort(byUse.begin(), byUse.end());
        for (const auto& [use, key] : byUse) {
            // Stopping at 3 Mi pixels rather than 4 leaves room before the next sort is needed.
            if (pixels <= kMostPixels / 4 * 3) break;
            auto it = pictures.find(*key);
            pixels -= it->second.pixels;
            pictures.erase(it);
        }
    }
};

Store& store() {
    static Store s;
    return s;
}

}  // namespace

bool CluePictureKey::operator<(const CluePictureKey& o) const {
    return std::tie(square, width, height, ink, paper, text) <
           std::tie(o.square, o.width, o.height, o.ink, o.paper, o.text);
}

const CluePicture& cluePicture(const CluePictureKey& key, const std::function<wxBitmap()>& make) {
    Store& s = store();
    auto it = s.pictures.find(key);
    if (it == s.pictures.end()) {
        // Trimmed before the insert, so the returned reference holds until a later miss or a clear
        // drops its picture.
        s.trim();
        Stored stored;
        stored.picture.plain = make();
        const wxBitmap& p = stored.picture.plain;
        stored.picture.hatched = markedCopy(p);
        // Two pictures are kept, so one of 100 by 50 counts 10000 pixels.
        stored.pixels = size_t(std::max(0, p.GetWidth())) * size_t(std::max(0, p.GetHeight())) * 2;
        s.pixels += stored.pixels;
        it = s.pictures.emplace(key, std::move(stored)).first;
    }
    it->second.lastUse = ++s.uses;
    return it->second.picture;
}

// References handed out by cluePicture() end here; the use counter runs on.
void clearCluePictures() {
    store().pictures.clear();
    store().pixels = 0;
}
