#include "puzzles/PageTypes.h"

#include "engine/PageFactory.h"
#include "puzzles/BBNet.h"
#include "puzzles/FKNet.h"
#include "puzzles/RUNet.h"
#include "puzzles/SKNet.h"
#include "puzzles/SVNet.h"

void registerAllPageTypes() {
    registerPageType(4, &FKNet::load);
    registerPageType(16, &FKNet::load);
    registerPageType(11, &BBNet::load);
    registerPageType(22, &SKNet::load, 1);  // reads its keyword template
    // The scanword family: letter paths.
    registerPageType(23, &SVNet::load);
    // The scanword family: clue cards to place.
    registerPageType(14, &RUNet::load);
}
