#include "puzzles/PageTypes.h"

#include "engine/PageFactory.h"
#include "puzzles/BBNet.h"
#include "puzzles/FKNet.h"
#include "puzzles/SKNet.h"
// Dragged letters and movable words
#include "puzzles/ANNet.h"
#include "puzzles/DNNet.h"
#include "puzzles/PPNet.h"

void registerAllPageTypes() {
    registerPageType(4, &FKNet::load);
    registerPageType(16, &FKNet::load);
    registerPageType(11, &BBNet::load);
    registerPageType(22, &SKNet::load, 1);  // reads its keyword template
    // Dragged letters and movable words
    registerPageType(8, &ANNet::load);
    registerPageType(12, &DNNet::load);
    registerPageType(18, &PPNet::load);
}
