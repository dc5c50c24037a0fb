#include "puzzles/PageTypes.h"

#include "engine/PageFactory.h"
#include "puzzles/ANNet.h"
#include "puzzles/BBNet.h"
#include "puzzles/DNNet.h"
#include "puzzles/FKNet.h"
#include "puzzles/O5Net.h"
#include "puzzles/PPNet.h"
#include "puzzles/RUNet.h"
#include "puzzles/SKNet.h"
#include "puzzles/SVNet.h"
#include "puzzles/TENet.h"
#include "puzzles/VCNet.h"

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
    // Fill-ins, half-letter pairs, tetrominoes.
    registerPageType(9, &O5Net::load);
    registerPageType(5, &LRNet::load);
    registerPageType(20, &VCNet::load);
    registerPageType(7, &TENet::load);
    // The scanword family: letter paths.
    registerPageType(23, &SVNet::load);
    // The scanword family: clue cards to place.
    registerPageType(14, &RUNet::load);
    // Dragged letters and movable words
    registerPageType(8, &ANNet::load);
    registerPageType(12, &DNNet::load);
    registerPageType(18, &PPNet::load);
}
