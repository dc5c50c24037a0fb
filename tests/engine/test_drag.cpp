// The drag protocol of the types whose pieces are dragged.
#include "engine/tumDragNet.h"

#include <gtest/gtest.h>

namespace {

// Three pieces 10 pixels wide side by side from x = 100, inside a drag
// area of 100..160 (so 130..160 is area without a piece).
class Pieces : public tumDragNet {
public:
    wxRect dragArea() override { return {100, 0, 60, 10}; }
    int pieceAt(int x, int y) override {
        if (y < 0 || y >= 10 || x < 100 || x >= 130) return -1;
        return (x - 100) / 10;
    }
    wxPoint piecePosition(int piece, bool relative) override {
        return {(relative ? 0 : 100) + piece * 10, 0};
    }
    void dropPiece() override { drops.emplace_back(dragFrom, dragTo); }
    void drawDrag(wxDC&) override {}

    std::vector<std::pair<int, int>> drops;
};

TEST(Drag, APressOutsideTheAreaStartsNothing) {
    Pieces p;
    EXPECT_FALSE(p.beginDrag(50, 5));
    EXPECT_FALSE(p.dragging());
    EXPECT_FALSE(p.endDrag(115, 5));
    EXPECT_TRUE(p.drops.empty());
}

TEST(Drag, DroppingWhereItStartedOrOnNothingMovesNothing) {
    for (int releaseX : {104, 140, 300}) {  // the same piece; area without a piece; outside
        Pieces p;
        ASSERT_TRUE(p.beginDrag(103, 4));
        EXPECT_TRUE(p.endDrag(releaseX, 5));
        EXPECT_TRUE(p.drops.empty()) << releaseX;
        EXPECT_FALSE(p.dragging());
        EXPECT_EQ(p.dragTo, -1);
    }
}

TEST(Drag, MovementWithoutADragChangesNothing) {
    Pieces p;
    p.dragX = 7;
    p.dragY = 8;
    EXPECT_FALSE(p.followDrag(115, 5));
    EXPECT_EQ(p.dragFrom, -1);
    EXPECT_EQ(p.dragTo, -1);
    EXPECT_EQ(p.dragX, 7);
    EXPECT_EQ(p.dragY, 8);
}

TEST(Drag, APieceMovesToAnother) {
    Pieces p;
    ASSERT_TRUE(p.beginDrag(113, 6));
    EXPECT_EQ(p.dragFrom, 1);
    EXPECT_EQ(p.grabX, 3);
    EXPECT_EQ(p.grabY, 6);
    EXPECT_TRUE(p.followDrag(300, 5));  // off every piece: stays over its own
    EXPECT_EQ(p.dragTo, 1);
    EXPECT_TRUE(p.followDrag(125, 5));
    EXPECT_EQ(p.dragTo, 2);
    EXPECT_EQ(p.dragX, 125);
    EXPECT_TRUE(p.endDrag(125, 5));
    EXPECT_EQ(p.drops, (std::vector<std::pair<int, int>>{{1, 2}}));
    EXPECT_FALSE(p.dragging());
}

TEST(Drag, ACancelledDragDropsNothing) {
    Pieces p;
    EXPECT_FALSE(p.cancelDrag());
    ASSERT_TRUE(p.beginDrag(103, 4));
    p.followDrag(125, 5);
    EXPECT_TRUE(p.cancelDrag());
    EXPECT_FALSE(p.dragging());
    EXPECT_EQ(p.dragTo, -1);
    EXPECT_FALSE(p.endDrag(125, 5));  // a late release
    EXPECT_TRUE(p.drops.empty());
}

}  // namespace
