/*
 * Decides which cells of the grid are drawn as blocks, which are left out as its outline, and
 * which get a shadow on paper. shadedOnPaper floods a bordered map from its edge through the cells
 * isHole accepts, which in turn rests on drawnAsBlock; what the flood does not reach is shaded.
 */
#include "engine/tumCro.h"

bool tumCro::drawnAsBlock(int x, int y) const {
    if (!inside(x, y)) return false;
    const uint8_t b = cell(x, y);
    return b == ' ' || (b == '-' && (blackCellsAreBlocks || initialCell(x, y) != '-'));
}

std::vector<bool> tumCro::shadedOnPaper() const {
    // A map with a one-cell border; every cell that is not "-" is a wall.
    const int mw = width + 2, mh = height + 2;
    std::vector<char> reached(size_t(mw) * size_t(mh), 0);
    // Map cell (mx, my) stands for grid cell (mx - 1, my - 1). A "-" drawn as a block is a wall
    // too.
    auto wall = [this](int mx, int my) { return !isHole(mx - 1, my - 1); };
    std::vector<std::pair<int, int>> stack;
    auto push = [&](int mx, int my) {
        if (mx < 0 || my < 0 || mx >= mw || my >= mh) return;
        char& r = reached[size_t(mx) * size_t(mh) + size_t(my)];
        if (r || wall(mx, my)) return;
        // Marked when pushed, so no cell enters the stack twice.
        r = 1;
        stack.emplace_back(mx, my);
    };
    for (int mx = 0; mx < mw; ++mx) {
        push(mx, 0);
        push(mx, mh - 1);
    }
    for (int my = 0; my < mh; ++my) {
        push(0, my);
        push(mw - 1, my);
    }
    while (!stack.empty()) {
        auto [mx, my] = stack.back();
        stack.pop_back();
        push(mx + 1, my);
        push(mx - 1, my);
        push(mx, my + 1);
        push(mx, my - 1);
    }
    std::vector<bool> shaded(size_t(width) * size_t(height), false);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            shaded[size_t(index(x, y))] = !reached[size_t(x + 1) * size_t(mh) + size_t(y + 1)];
    return shaded;
}
