#include "puzzles/PageTypes.h"

#include "engine/PageFactory.h"
#include "puzzles/AKNet.h"
#include "puzzles/ANNet.h"
#include "puzzles/ASNet.h"
#include "puzzles/BBNet.h"
#include "puzzles/BSNet.h"
#include "puzzles/BWNet.h"
#include "puzzles/DNNet.h"
#include "puzzles/FKNet.h"
#include "puzzles/K3Net.h"
#include "puzzles/MBNet.h"
#include "puzzles/O5Net.h"
#include "puzzles/PENet.h"
#include "puzzles/PPNet.h"
#include "puzzles/RUNet.h"
#include "puzzles/SKNet.h"
#include "puzzles/SMNet.h"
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
    // Words by rows and columns, hidden black cells, words by crossings.
    registerPageType(0, &AKNet::load);
    registerPageType(1, &ASNet::load);
    registerPageType(13, &PENet::load);
    // Typed grids with an aid beside the grid.
    registerPageType(2, &BSNet::load);
    registerPageType(3, &BWNet::load);
    registerPageType(6, &SMNet::load);
    registerPageType(15, &K3Net::load);
    registerPageType(10, &MBNet::load);
}
