/*
 * Runs a mouse drag from press to release: beginDrag notes the piece and where it was grabbed,
 * followDrag keeps the pointer and the drop place current, and endDrag drops the piece or
 * cancelDrag gives it up.
 */
#include "engine/tumDragNet.h"

bool tumDragNet::beginDrag(int x, int y) {
    if (!dragArea().Contains(x, y)) return false;
    const int piece = pieceAt(x, y);
    dragFrom = dragTo = piece;
    dragX = x;
    dragY = y;
    const wxPoint p = piecePosition(piece, false);
    // A piece at x 100 pressed at 112 gives 12, so it keeps its place under the pointer.
    grabX = x - p.x;
    grabY = y - p.y;
    return true;
}

bool tumDragNet::followDrag(int x, int y) {
    if (dragFrom == -1) return false;
    dragX = x;
    dragY = y;
    const int to = pieceAt(x, y);
    // Off every piece the target is the origin, which endDrag treats as no move.
    dragTo = to == -1 ? dragFrom : to;
    return true;
}

bool tumDragNet::endDrag(int x, int y) {
    if (dragFrom == -1) return false;
    const int to = pieceAt(x, y);
    dragTo = to == -1 ? dragFrom : to;
    // Before the reset, as dropPiece reads dragFrom and dragTo.
    if (dragTo != dragFrom) dropPiece();
    dragFrom = dragTo = -1;
    return true;
}

void tumDragNet::addDragPieces(ShownPieces& pieces, wxSize size) {
    if (!dragging()) {
        pieces.insert(pieces.end(), 3, ShownPiece{});
        return;
    }
    const wxString key = wxString::Format("%d %d", dragFrom, dragTo);
    pieces.push_back({wxRect(wxPoint(dragX - grabX, dragY - grabY), size), key});
    for (int piece : {dragFrom, dragTo})
        pieces.push_back({piece >= 0 ? wxRect(piecePosition(piece, false), size) : wxRect(), key});
}

bool tumDragNet::cancelDrag() {
    if (dragFrom == -1) return false;
    dragFrom = dragTo = -1;
    return true;
}
