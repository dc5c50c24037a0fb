/*
 * Builds the page, frees it and returns null when loading or the tray check fails, else hands it
 * to the caller.
 */
#include "puzzles/CHNet.h"

#include "engine/rules/PieceRules.h"

#include <memory>

tumNet* CHNet::load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits) {
    std::unique_ptr<CHNet> page(new CHNet(history, pageData, canvas, traits));
    if (!page->loaded() || !rules::trayPairsFit(page->entries)) return nullptr;
    page->setUp();
    return page.release();
}
