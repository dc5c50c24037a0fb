#include "puzzles/PageTypes.h"

#include "engine/PageFactory.h"
#include "puzzles/AKNet.h"
#include "puzzles/ASNet.h"
#include "puzzles/BBNet.h"
#include "puzzles/FKNet.h"
#include "puzzles/PENet.h"
#include "puzzles/SKNet.h"

void registerAllPageTypes() {
    registerPageType(4, &FKNet::load);
    registerPageType(16, &FKNet::load);
    registerPageType(11, &BBNet::load);
    registerPageType(22, &SKNet::load, 1);  // reads its keyword template
    // Words by rows and columns, hidden black cells, words by crossings.
    registerPageType(0, &AKNet::load);
    registerPageType(1, &ASNet::load);
    registerPageType(13, &PENet::load);
}
