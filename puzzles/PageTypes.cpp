#include "puzzles/PageTypes.h"

#include "engine/PageFactory.h"
#include "puzzles/BBNet.h"
#include "puzzles/FKNet.h"
#include "puzzles/SKNet.h"

// The piece trays: two words from one set of pieces, word snakes.
#include "puzzles/CHNet.h"
#include "puzzles/VMNet.h"
#include "puzzles/ZSNet.h"

void registerAllPageTypes() {
    registerPageType(4, &FKNet::load);
    registerPageType(16, &FKNet::load);
    registerPageType(11, &BBNet::load);
    registerPageType(22, &SKNet::load, 1);  // reads its keyword template

    // The piece trays.
    registerPageType(17, &VMNet::load);
    registerPageType(19, &CHNet::load);
    registerPageType(21, &ZSNet::load);
}
