// The second base of the page types whose pieces are dragged with the
// mouse: the drag state and the five operations the protocol needs.
//
// Idle (dragFrom -1) -> dragging (a press accepted by beginDrag) -> idle
// (button released, or the mouse taken away: cancelDrag). A drag is one
// move group, opened by the press that starts it (engine/PageSession):
// dropPiece records the move, and a type may record while the piece is
// carried too (the anagram crossword takes its word out of the grid once
// a letter is over another); none of them opens a group of its own. A
// cancelled drag keeps what was recorded, and one undo takes the whole
// drag back. The canvas holds the mouse while a drag runs, so that a
// release outside its window still ends the drag.
#pragma once

#include "engine/ShownPieces.h"

#include <wx/gdicmn.h>

class wxDC;

class tumDragNet {
public:
    virtual ~tumDragNet() = default;

    // The area in which a drag may start.
    virtual wxRect dragArea() = 0;
    // The piece or place at a pixel, -1 for none.
    virtual int pieceAt(int x, int y) = 0;
    // Top-left pixel of a piece; relative: from the top-left of dragArea.
    virtual wxPoint piecePosition(int piece, bool relative) = 0;
    // Carries out the move from dragFrom to dragTo and records it.
    virtual void dropPiece() = 0;
    // Draws the dragged piece (at dragX - grabX, dragY - grabY) and the
    // drop place.
    virtual void drawDrag(wxDC& dc) = 0;

    // Starts a drag at a pixel inside dragArea; false elsewhere.
    bool beginDrag(int x, int y);
    // Follows the mouse while dragging; true when the page must repaint.
    bool followDrag(int x, int y);
    // Ends a drag at a pixel, dropping when the piece moved; true when a
    // drag ended (the page must repaint).
    bool endDrag(int x, int y);
    // Ends a drag without a drop (the mouse was taken away before the
    // button came up); true when one was running.
    bool cancelDrag();
    bool dragging() const { return dragFrom != -1; }
    // The dragged piece (`size` big, where the mouse carries it) and the
    // places it comes from and would go to, as pieces of what the page
    // shows (partial repaint); three empty pieces while nothing is dragged.
    void addDragPieces(ShownPieces& pieces, wxSize size);

    int dragFrom = -1;
    int dragTo = -1;
    int dragX = 0, dragY = 0;
    int grabX = 0, grabY = 0;
};
