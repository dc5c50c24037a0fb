#include "puzzles/PageTypes.h"

#include "engine/PageFactory.h"
#include "engine/rules/PageState.h"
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

// Each kind once: its code, its loader and the builder of its rules-level
// state (null: walks over the pages build it whole; tests/puzzles
// test_page_kinds says why for each).
void registerAllPageTypes() {
    registerPageType(4, &FKNet::load, &rules::state::crossword);
    registerPageType(16, &FKNet::load, &rules::state::crossword);
    registerPageType(11, &BBNet::load, &rules::state::crossword);
    registerPageType(22, &SKNet::load, 1, &rules::state::scanword);  // reads its keyword template

    // The piece trays.
    registerPageType(17, &VMNet::load, nullptr);
    registerPageType(19, &CHNet::load, nullptr);
    registerPageType(21, &ZSNet::load, nullptr);
    // Fill-ins, half-letter pairs, tetrominoes.
    registerPageType(9, &O5Net::load, nullptr);
    registerPageType(5, &LRNet::load, nullptr);
    registerPageType(20, &VCNet::load, nullptr);
    registerPageType(7, &TENet::load, nullptr);
    // The scanword family: letter paths.
    registerPageType(23, &SVNet::load, &rules::state::letterPath);
    // The scanword family: clue cards to place.
    registerPageType(14, &RUNet::load, &rules::state::cardScanword);
    // Dragged letters and movable words
    registerPageType(8, &ANNet::load, nullptr);
    registerPageType(12, &DNNet::load, nullptr);
    registerPageType(18, &PPNet::load, nullptr);
    // Words by rows and columns, hidden black cells, words by crossings.
    registerPageType(0, &AKNet::load, nullptr);
    registerPageType(1, &ASNet::load, nullptr);
    registerPageType(13, &PENet::load, nullptr);
    // Typed grids with an aid beside the grid.
    registerPageType(2, &BSNet::load, nullptr);
    registerPageType(3, &BWNet::load, nullptr);
    registerPageType(6, &SMNet::load, nullptr);
    registerPageType(15, &K3Net::load, nullptr);
    registerPageType(10, &MBNet::load, nullptr);
}
