#include "puzzles/PageTypes.h"

#include "engine/PageFactory.h"
#include "puzzles/BBNet.h"
#include "puzzles/FKNet.h"
#include "puzzles/SKNet.h"
// Typed grids with an aid beside the grid.
#include "puzzles/BSNet.h"
#include "puzzles/BWNet.h"
#include "puzzles/K3Net.h"
#include "puzzles/MBNet.h"
#include "puzzles/SMNet.h"

void registerAllPageTypes() {
    registerPageType(4, &FKNet::load);
    registerPageType(16, &FKNet::load);
    registerPageType(11, &BBNet::load);
    registerPageType(22, &SKNet::load, 1);  // reads its keyword template
    // Typed grids with an aid beside the grid.
    registerPageType(2, &BSNet::load);
    registerPageType(3, &BWNet::load);
    registerPageType(6, &SMNet::load);
    registerPageType(15, &K3Net::load);
    registerPageType(10, &MBNet::load);
}
