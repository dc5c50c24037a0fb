#include "engine/rules/PageValidity.h"

#include "engine/rules/CodewordRules.h"
#include "engine/rules/LetterPathRules.h"
#include "engine/rules/PieceRules.h"
#include "engine/rules/ScanwordRules.h"
#include "engine/rules/TetrominoRules.h"
#include "platform/ByteReader.h"

namespace {

// The rule of a kind without own data after the common part: it judges the
// common part alone, and fails the reader as a refusing loader does.
bool judged(bool stands, tum::ByteReader& ownData) {
    if (!stands) ownData.fail();
    return stands;
}

}  // namespace

bool pageStands(int pageType, const CroFile& grid, const EntryList& entries, tum::ByteReader& ownData,
                std::string* why) {
    switch (pageType) {
    case 3: return judged(rules::codeword::codesFit(grid, why), ownData);
    case 7: {
        rules::tetromino::OwnData own;
        return rules::tetromino::readPage(grid, ownData, own, why);
    }
    case 17:
    case 19: return judged(rules::trayPairsFit(entries, why), ownData);
    case 21: return judged(rules::snake::squaresWhole(entries, why), ownData);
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
