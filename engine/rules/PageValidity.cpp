#include "engine/rules/PageValidity.h"

#include "engine/rules/LetterPathRules.h"
#include "engine/rules/ScanwordRules.h"

bool pageStands(int pageType, const CroFile& grid, const EntryList& entries, tum::ByteReader& ownData,
                std::string* why) {
    switch (pageType) {
    case 22: {
        rules::scanword::OwnData own;
        return rules::scanword::readPage(grid, entries, ownData, own, why);
    }
    case 23: {
        rules::letterpaths::OwnData own;
        return rules::letterpaths::readPage(grid, entries, ownData, own, why);
    }
    default: return true;
    }
}
