// Two words from one set of pieces (VMNet, type 17, pieces of two letters;
// CHNet, type 19, pieces of one letter), built through the real factory and
// history and played with the mouse as the canvas sends it.
#include "PiecePages.h"
#include "PuzzleFixture.h"

#include "engine/GridLayout.h"
#include "engine/PageStyle.h"
#include "issue/MoveRecord.h"
#include "issue/tumDo.h"
#include "puzzles/CHNet.h"
#include "puzzles/VMNet.h"

#include <gtest/gtest.h>
#include <wx/image.h>

using namespace puzzletest;

namespace {

// dir is 1 for an across entry and 0 for a down one. text carries the letters of both words run
// together, the first word's letters first, so "лиракоса" over four cells stands for лира and
// коса.
tumi::Json entry(int x, int y, int dir, const std::string& answer, const std::string& text, int fixed = 0) {
    return {{"x", x}, {"y", y}, {"dir", dir}, {"fixed", fixed}, {"answer", answer}, {"text", text}};
}

//      0 1 2 3
//  0   к . . .    across (0,0): pieces "ли ра ко са" (лира / коса; кора / лиса)
//  1   и          down (0,0), given: "кино" / "луна"
//  2   н
//  3   о
tumi::Json pairsPage(int type) {
    // The two entries cross at (0,0), where the given кино puts its к. That one letter decides
    // what fits across: коса and кора can be placed, лира and лиса cannot.
    return pageJson(type, {"++++", "+---", "+---", "+---"},
                    tumi::Json::array({entry(0, 0, 1, "++++", "лиракоса"), entry(0, 0, 0, "кино", "кинолуна", 1)}));
}

// beginMove comes first so that whatever the click records forms a move of its own, which a single
// undo takes back. The position is given in cells here, while press takes window pixels.
void click(tumNet& page, int col, int row, bool right = false) {
    page.history->beginMove();
    page.onCellClick(col, row, right);
}

void press(tumNet& page, wxPoint at, bool right = false) {
    page.history->beginMove();
    page.handlePress(right, at.x, at.y);
}

// With false, piecePosition answers in window pixels, which is what the mouse handlers expect.
// With true it would be relative to the tray's corner.
wxPoint pieceCentre(VMNet& page, int k) {
    return page.piecePosition(k, false) + wxPoint(page.tileWidth() / 2, page.layout.cellSize / 2);
}

// A piece picked up, carried over another and let go, as the canvas sends it.
void dragPiece(VMNet& page, int from, int to) {
    // Only the press begins a move. The mouse move and release add to it, so picking a piece up
    // and swapping it are undone together.
    press(page, pieceCentre(page, from));
    const wxPoint at = pieceCentre(page, to);
    page.onMouseMove(at.x, at.y);
    page.onMouseUp(at.x, at.y);
}

// Button 0 belongs to the pair's first word and button 1 to its second.
wxPoint buttonCentre(VMNet& page, int b) {
    const wxRect r = page.buttonRect(b);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// The loop stops at the history's position, not at the end of moves, so records past the current
// point are left out. The count runs from the start of the history, so a test that expects an
// exact number must allow for its earlier moves.
int recordsOf(const tumDo& h, uint8_t code) {
    int n = 0;
    for (size_t i = 0; i < h.position; ++i) n += h.moves[i].code == code;
    return n;
}

// Reads the grid, not the entries, so a word shows up here only once it has really been written to
// the cells. A cell still to be filled reads as '+'.
wxString row0(const tumNet& page) {
    wxString s;
    for (int x = 0; x < page.grid->width; ++x) s += cellLetter(page, x, 0);
    return s;
}

// text is the whole row of pieces for both words of the pair, while answer is the one word that
// entry i spells with them at the moment.
wxString text(const VMNet& page, int i) { return page.entries.items[size_t(i)].text; }
wxString answer(const VMNet& page, int i) { return page.entries.items[size_t(i)].answer; }

// The cell style a piece or cell is drawn in, read from its middle line
// left of the letter.
unsigned styleColour(int style) {
    // The index has to be 0 to 5, as nothing checks it. The tests below meet style 1 on cells of a
    // previewed word that fit, 3 on a cell that clashes, and 0 and 1 on tray pieces.
    static const unsigned middle[] = {0xF0F0F0, 0xC0D0E0, 0xE0E080, 0xE08080, 0xE0E0E0, 0x808080};
    return middle[style];
}
unsigned colourAt(const wxImage& img, wxPoint topLeft, int cellSize) {
    // Three pixels in steps over the border line and stays left of the letter. For a 40 px cell at
    // (100, 200) the pixel read is (103, 220).
    return pixelAt(img, topLeft.x + 3, topLeft.y + cellSize / 2);
}

using Built = PiecePage<VMNet>;

// A rebuild replaces the page, so the tests go back to b.page afterwards and don't use a reference
// or pointer taken before it.
Built build(const tumi::Json& json) { return Built(json); }

}  // namespace

TEST(TwoWords, LoadingDoublesTheEntriesAndSplitsTheirPieces) {
    for (int type : {17, 19}) {
        SCOPED_TRACE(type);
        Built b = build(pairsPage(type));
        ASSERT_TRUE(b.page);
        VMNet& p = *b.page;
        EXPECT_EQ(type == 19, dynamic_cast<CHNet*>(&p) != nullptr);
        EXPECT_EQ(p.lettersPerPiece(), type == 17 ? 2 : 1);
        // The two entries of the page become four, with the copies after the originals. Entry i
        // and entry i + pairCount() are a pair: 0 with 2, and 1 with 3.
        ASSERT_EQ(p.entries.count(), 4);
        EXPECT_EQ(p.pairCount(), 2);
        EXPECT_EQ(p.maxLength, 4);
        EXPECT_EQ(p.entries.items[1].fixed, 1);
        EXPECT_EQ(p.entries.items[3].fixed, 0) << "the copy of a given entry is not given";
        // This includes the given entry: its letters are in the grid although it does not count as
        // placed.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(p.entries.items[size_t(i)].placed, 0);
        EXPECT_EQ(answer(p, 0), wxString(L"лира"));
        EXPECT_EQ(answer(p, 2), wxString(L"коса"));
        EXPECT_EQ(answer(p, 1), wxString(L"кино"));
        EXPECT_EQ(answer(p, 3), wxString(L"луна"));
        // Type 19 keeps the first word's letters in upper case, so that they can still be told
        // apart after swaps. The answers stay in lower case for both types.
        EXPECT_EQ(text(p, 0), wxString(type == 19 ? L"ЛИРАкоса" : L"лиракоса"));
        EXPECT_EQ(row0(p), wxString(L"к+++"));
        EXPECT_TRUE(p.grid->isGiven(0, 3)) << "the given word's letters count as given";
        EXPECT_EQ(p.partnerOf(1), 3);
        EXPECT_EQ(p.lowerOf(3), 1);
    }
}

TEST(TwoWords, TheTrayLiesBesideTheGridInTwoRowsAndFindsItsPieces) {
    for (int type : {17, 19}) {
        SCOPED_TRACE(type);
        Built b = build(pairsPage(type));
        VMNet& p = *b.page;
        // The page opens on its first pair, with its tray.
        EXPECT_EQ(p.entries.current, 0);
        EXPECT_FALSE(p.dragArea().IsEmpty());
        click(p, 2, 0);
        ASSERT_EQ(p.entries.current, 0);
        // The eight letters make four pieces of two or eight pieces of one. Each row of the tray
        // holds one word's worth, so a row has two or four pieces.
        const int n = p.pieceCount(), perRow = type == 17 ? 2 : 4;
        ASSERT_EQ(n, type == 17 ? 4 : 8);
        const wxRect tray = p.dragArea(), frame = p.layout.geometry().frame();
        const int c = p.layout.cellSize;
        // A tile of two letters is narrower than two cells: with c = 40 it is 59 px wide, not 80.
        EXPECT_EQ(p.tileWidth(), type == 17 ? c * 3 / 2 - 1 : c);
        EXPECT_EQ(tray.height, 2 * c);
        EXPECT_EQ(tray.width, perRow * p.tileWidth());
        // The tray's frame reaches half a cell beyond the tray, and another half cell must stay
        // free beside the grid. With c = 40 and the grid's frame ending at 300, the tray starts at
        // 340 or later.
        EXPECT_GE(tray.x - c / 2, frame.GetRight() + c / 2) << "a gap between the grid and the tray's frame";
        EXPECT_LE(tray.GetRight() + c / 2, 1280);
        for (int k = 0; k < n; ++k) {
            const wxPoint at = p.piecePosition(k, false);
            // Pieces run row by row. For type 17, piece 3 gives 3 % 2 = 1 and 3 / 2 = 1, the
            // second tile of the second row.
            EXPECT_EQ(at, tray.GetTopLeft() + wxPoint(k % perRow * p.tileWidth(), k / perRow * c)) << k;
            EXPECT_EQ(p.piecePosition(k, true), at - tray.GetTopLeft());
            EXPECT_EQ(p.pieceAt(at.x, at.y), k);
            // The last pixel of a tile still belongs to it, so neighbouring tiles meet with no
            // dead strip between them, even where a gap is drawn.
            EXPECT_EQ(p.pieceAt(at.x + p.tileWidth() - 1, at.y + c - 1), k);
        }
        EXPECT_EQ(p.pieceAt(tray.x - 1, tray.y), -1);
        // GetBottom() is the last row inside the rectangle, so one more is the first row outside.
        EXPECT_EQ(p.pieceAt(tray.x, tray.GetBottom() + 1), -1);
        for (int btn = 0; btn < 2; ++btn) {
            const wxRect r = p.buttonRect(btn);
            EXPECT_LE(r.GetRight(), tray.x) << "the buttons lie left of the tray";
            // The buttons have to fit in the half-cell strip at the tray's left.
            EXPECT_TRUE(wxRect(tray.x - c / 2, tray.y, tray.width + c / 2, tray.height).Contains(r));
        }
    }
}

TEST(TwoWords, DraggingAPieceOntoAnotherSwapsThemThroughTheHistory) {
    // records counts the letters that change, not the pieces moved: swapping "ли" with "ко" writes
    // four. The pair's other entry shows the same text, but its copy adds no records.
    struct Case {
        int type, from, to;
        const wchar_t *text, *first, *second;
        int records;
    };
    // For type 19 the case travels with the letter. Swapping pieces 0 and 4 of "ЛИРАкоса" gives
    // "кИРАЛоса", which reads as кира and лоса.
    const Case cases[] = {
        {17, 0, 2, L"коралиса", L"кора", L"лиса", 4},
        {17, 3, 1, L"лисакора", L"лиса", L"кора", 2},  // "са" and "ра" share their "а"
        {19, 0, 4, L"кИРАЛоса", L"кира", L"лоса", 2},
        {19, 7, 6, L"ЛИРАкоас", L"лира", L"коас", 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.type << ": " << k.from << " -> " << k.to);
        Built b = build(pairsPage(k.type));
        click(*b.page, 2, 0);
        dragPiece(*b.page, k.from, k.from);
        EXPECT_EQ(recordsOf(*b.page->history, MOVE_TEXT_LETTER), 0) << "a piece dropped on itself";
        dragPiece(*b.page, k.from, k.to);
        VMNet* p = b.page.get();
        EXPECT_EQ(recordsOf(*p->history, MOVE_TEXT_LETTER), k.records);
        EXPECT_EQ(text(*p, 0), wxString(k.text));
        EXPECT_EQ(answer(*p, 0), wxString(k.first));
        EXPECT_EQ(answer(*p, 2), wxString(k.second));
        EXPECT_FALSE(p->dragging());

        // One undo has to take back every letter of the swap. syncFromHistory follows each undo
        // and redo so that the entries and grid match the history before they are read.
        p->history->undo();
        p->syncFromHistory();
        EXPECT_EQ(answer(*p, 0), wxString(L"лира"));
        EXPECT_EQ(answer(*p, 2), wxString(L"коса"));
        p->history->redo();
        p->syncFromHistory();
        EXPECT_EQ(text(*p, 0), wxString(k.text));
        b.rebuild();
        EXPECT_EQ(text(*b.page, 0), wxString(k.text));
        EXPECT_EQ(answer(*b.page, 0), wxString(k.first));
        EXPECT_EQ(answer(*b.page, 2), wxString(k.second));
    }
}

TEST(TwoWords, AButtonPlacesItsWordOnlyWhereTheGridLettersAgree) {
    for (int type : {17, 19}) {
        SCOPED_TRACE(type);
        Built b = build(pairsPage(type));
        VMNet& p = *b.page;
        click(p, 2, 0);
        // "лира" starts with л where the grid holds к: the preview shows the
        // clash and the button does nothing.
        const wxPoint b0 = buttonCentre(p, 0), b1 = buttonCentre(p, 1);
        // Hovering is enough for the preview, which is only painted: row0 still reads "к+++" after
        // it.
        p.onMouseMove(b0.x, b0.y);
        EXPECT_EQ(p.hoverButton, 0);
        wxImage img = paintPage(p, 1280, 1024).ConvertToImage();
        const int c = p.layout.cellSize;
        EXPECT_EQ(colourAt(img, p.layout.cellPixel(0, 0), c), styleColour(3));
        EXPECT_EQ(colourAt(img, p.layout.cellPixel(1, 0), c), styleColour(1));
        press(p, b0);
        EXPECT_EQ(recordsOf(*p.history, MOVE_PLACE), 0);
        EXPECT_EQ(row0(p), wxString(L"к+++"));

        p.onMouseMove(b1.x, b1.y);
        EXPECT_EQ(p.hoverButton, 1);
        img = paintPage(p, 1280, 1024).ConvertToImage();
        EXPECT_EQ(colourAt(img, p.layout.cellPixel(0, 0), c), styleColour(1));
        press(p, b1);
        EXPECT_EQ(recordsOf(*p.history, MOVE_PLACE), 1);
        EXPECT_EQ(p.entries.items[2].placed, 1);
        // The second word goes in through the pair's copy, entry 2, and the к it shares with кино
        // is left as it was.
        EXPECT_EQ(row0(p), wxString(L"коса"));
        EXPECT_EQ(p.entries.current, -1) << "the selection is cleared";
        EXPECT_DOUBLE_EQ(p.completionPercent(), 100.0);

        p.history->undo();
        p.syncFromHistory();
        EXPECT_EQ(row0(p), wxString(L"к+++"));
        p.history->redo();
        p.syncFromHistory();
        EXPECT_EQ(row0(p), wxString(L"коса"));
        b.rebuild();
        EXPECT_EQ(row0(*b.page), wxString(L"коса"));
        EXPECT_EQ(b.page->entries.items[2].placed, 1);
        // Once the pair is in the grid the buttons are gone.
        click(*b.page, 2, 0);
        // Placing cleared the selection, so the click above makes the pair current again. putWord
        // then refuses because the pair already has a word in the grid, although коса itself would
        // agree with every letter.
        EXPECT_TRUE(b.page->pairLocked(0));
        EXPECT_FALSE(b.page->putWord(1));
    }
}

TEST(TwoWords, ARightClickTakesThePlacedWordOutWhicheverHalfItIs) {
    // The first word placed (after a swap makes it fit), or the second one.
    for (int type : {17, 19})
        for (int button : {0, 1}) {
            SCOPED_TRACE(testing::Message() << type << " button " << button);
            Built b = build(pairsPage(type));
            VMNet* p = b.page.get();
            click(*p, 2, 0);
            if (button == 0 && type == 17) dragPiece(*p, 0, 2);  // кора / лиса
            // Single letters need two swaps to make кора: pieces 0 and 4 give "кИРАЛоса", then 1
            // and 5 give "коРАЛИса".
            if (button == 0 && type == 19) {
                dragPiece(*p, 0, 4);
                dragPiece(*p, 1, 5);
            }
            ASSERT_TRUE(p->putWord(button));
            const wxString placed = row0(*p);
            ASSERT_EQ(placed, wxString(button == 0 ? L"кора" : L"коса"));
            // The second word of pair 0 is held by entry 0 + 2.
            const int member = button == 0 ? 0 : 2;

            // The click begins a new move, separate from the one that placed the word, so the undo
            // below brings the word back without undoing the placing. Column 3 is the word's last
            // letter, away from the crossing.
            click(*p, 3, 0, true);
            EXPECT_EQ(p->entries.current, 0) << "the first entry of the pair stays current";
            EXPECT_EQ(p->entries.items[size_t(member)].placed, 0);
            // The к stays because the given word still holds that cell.
            EXPECT_EQ(row0(*p), wxString(L"к+++"));
            EXPECT_EQ(recordsOf(*p->history, MOVE_UNPLACE), 1);

            p->history->undo();
            p->syncFromHistory();
            EXPECT_EQ(row0(*p), placed);
            EXPECT_EQ(p->entries.items[size_t(member)].placed, 1);
            p->history->redo();
            p->syncFromHistory();
            EXPECT_EQ(row0(*p), wxString(L"к+++"));
            b.rebuild();
            p = b.page.get();
            EXPECT_EQ(row0(*p), wxString(L"к+++"));
            EXPECT_EQ(p->entries.items[size_t(member)].placed, 0);
            // A right click on the given word changes nothing.
            click(*p, 0, 2, true);
            EXPECT_EQ(cellLetter(*p, 0, 2), L'н');
        }
}

TEST(TwoWords, PickingUpAPieceOfAPlacedPairTakesItsWordOutThroughTheHistory) {
    for (int type : {17, 19}) {
        SCOPED_TRACE(type);
        Built b = build(pairsPage(type));
        VMNet* p = b.page.get();
        click(*p, 2, 0);
        ASSERT_TRUE(p->putWord(1));
        // Placing the word cleared the selection, and the tray needs a current pair before a piece
        // can be picked up.
        click(*p, 2, 0);
        press(*p, pieceCentre(*p, 1));
        EXPECT_TRUE(p->dragging());
        EXPECT_EQ(p->entries.items[2].placed, 0) << "out before anything is dropped";
        EXPECT_EQ(row0(*p), wxString(L"к+++"));
        // The word stays out even though the drag came to nothing. Only the undo below puts it
        // back.
        p->onMouseUp(0, 0);  // let go outside the tray: nothing swapped
        EXPECT_EQ(recordsOf(*p->history, MOVE_TEXT_LETTER), 0);
        EXPECT_EQ(recordsOf(*p->history, MOVE_UNPLACE), 1);

        p->history->undo();
        p->syncFromHistory();
        EXPECT_EQ(p->entries.items[2].placed, 1);
        EXPECT_EQ(row0(*p), wxString(L"коса"));
        p->history->redo();
        p->syncFromHistory();
        b.rebuild();
        EXPECT_EQ(b.page->entries.items[2].placed, 0);
        EXPECT_EQ(row0(*b.page), wxString(L"к+++"));
    }
}

TEST(TwoWords, WithTheSecondEntryCurrentTheTrayAndButtonsUseTheFirstOnesPieces) {
    for (int type : {17, 19}) {
        SCOPED_TRACE(type);
        Built b = build(pairsPage(type));
        VMNet& p = *b.page;
        p.history->beginMove();
        // Entry 2 is the copy that holds the second word, so the tray and buttons have to find
        // their way back to entry 0.
        p.makeEntryCurrent(2);
        ASSERT_EQ(p.entries.current, 2);
        EXPECT_EQ(p.pieceCount(), type == 17 ? 4 : 8);
        dragPiece(p, 0, 2);
        EXPECT_EQ(p.entries.current, 2);
        // Pieces 0 and 2 are "ли" and "ко" for type 17, but Л and Р for type 19, so the same drag
        // gives кора in one case and рила in the other.
        EXPECT_EQ(answer(p, 0), wxString(type == 17 ? L"кора" : L"рила"));
        EXPECT_EQ(text(p, 2), text(p, 0));
        // Button 0 previews and places the first word, whichever is current.
        const wxPoint b0 = buttonCentre(p, 0);
        p.onMouseMove(b0.x, b0.y);
        const wxImage img = paintPage(p, 1280, 1024).ConvertToImage();
        const int c = p.layout.cellSize;
        const bool fits = type == 17;  // "кора" fits at к, "рила" does not
        EXPECT_EQ(colourAt(img, p.layout.cellPixel(0, 0), c), styleColour(fits ? 1 : 3));
        EXPECT_EQ(p.putWord(0), fits);
        EXPECT_EQ(p.entries.items[0].placed, fits ? 1 : 0);
        EXPECT_EQ(p.entries.items[2].placed, 0);
        b.rebuild();
        EXPECT_EQ(answer(*b.page, 0), wxString(type == 17 ? L"кора" : L"рила"));
        EXPECT_EQ(b.page->entries.items[0].placed, fits ? 1 : 0);
    }
}

TEST(TwoWords, ShortOrEmptyPiecesKeepTheTraySound) {
    // Answers of length 0 and 1, texts of 0 to 3 letters.
    for (int type : {17, 19}) {
        SCOPED_TRACE(type);
        // An empty answer or text leaves a pair with few pieces or none, and "дом" cannot be split
        // into even pieces of two. Painting, hit tests, dragging, buttons and printing all have to
        // cope.
        Built b = build(pageJson(type, {"++", "+-"},
                                 tumi::Json::array({entry(0, 0, 1, "", "ам"), entry(0, 0, 0, "+", "о"),
                                                    entry(1, 0, 0, "+", ""), entry(0, 1, 1, "", "дом")})));
        ASSERT_TRUE(b.page);
        VMNet& p = *b.page;
        for (int i = 0; i < p.entries.count(); ++i) {
            p.history->beginMove();
            p.makeEntryCurrent(i);
            paintPage(p, 1280, 1024);
            const wxRect tray = p.dragArea();
            // The probe starts 5 px outside the tray and ends outside it too, so it also runs when
            // the tray is empty. Every hit must be -1 or the index of an existing piece.
            for (int x = tray.x - 5; x <= tray.GetRight() + 5; x += 3)
                for (int y = tray.y - 5; y <= tray.GetBottom() + 5; y += 3) {
                    const int k = p.pieceAt(x, y);
                    EXPECT_TRUE(k >= -1 && k < p.pieceCount()) << i << " at " << x << "," << y;
                }
            const wxPoint at = tray.GetTopLeft() + wxPoint(1, 1);
            press(p, at);
            // The piece is let go two cells right and one down, which can lie beyond a tray this
            // small.
            p.onMouseMove(at.x + p.layout.cellSize * 2, at.y + p.layout.cellSize);
            paintPage(p, 1280, 1024);
            p.onMouseUp(at.x + p.layout.cellSize * 2, at.y + p.layout.cellSize);
            for (int btn = 0; btn < 2; ++btn) press(p, buttonCentre(p, btn));
        }
        std::vector<wxBitmap> printed = p.printPage(1240, 1754, 150, 40);
        EXPECT_FALSE(printed.empty());
    }
}

TEST(CHNet, YoInEitherHalfSurvivesSwapsUndoRedoAndReplay) {
    // ё and Ё lie outside the runs а-я and А-Я in Unicode, so changing case by the fixed distance
    // that works for the other letters would break them.
    Built b = build(pageJson(19, {"+++"}, tumi::Json::array({entry(0, 0, 1, "+++", "ёршлёд")})));
    VMNet* p = b.page.get();
    ASSERT_TRUE(p);
    EXPECT_EQ(text(*p, 0), wxString(L"ЁРШлёд"));
    click(*p, 1, 0);
    // The swapped letters are Ё and ё, which differ only in case. The text changes, but both words
    // read as before.
    dragPiece(*p, 0, 4);
    EXPECT_EQ(text(*p, 0), wxString(L"ёРШлЁд"));
    EXPECT_EQ(answer(*p, 0), wxString(L"ёрш"));
    EXPECT_EQ(answer(*p, 1), wxString(L"лёд"));
    dragPiece(*p, 1, 4);
    EXPECT_EQ(text(*p, 0), wxString(L"ёЁШлРд"));
    p->history->undo();
    p->syncFromHistory();
    EXPECT_EQ(text(*p, 0), wxString(L"ёРШлЁд"));
    p->history->undo();
    p->syncFromHistory();
    EXPECT_EQ(text(*p, 0), wxString(L"ЁРШлёд"));
    p->history->redo();
    p->syncFromHistory();
    EXPECT_EQ(text(*p, 0), wxString(L"ёРШлЁд"));
    // The second swap is still undone at this point. After the rebuild the text must be "ёРШлЁд",
    // so that swap must not come back with the replay.
    ASSERT_TRUE(p->putWord(0));
    EXPECT_EQ(row0(*p), wxString(L"ёрш")) << "ё goes into the grid as ё";
    b.rebuild();
    EXPECT_EQ(text(*b.page, 0), wxString(L"ёРШлЁд"));
    EXPECT_EQ(row0(*b.page), wxString(L"ёрш"));
    EXPECT_DOUBLE_EQ(b.page->completionPercent(), 100.0);
}

TEST(CHNet, LettersOfTheFirstWordStayHighlightedWhereverTheyAreMoved) {
    Built b = build(pairsPage(19));
    VMNet& p = *b.page;
    click(p, 2, 0);
    dragPiece(p, 1, 6);  // И into the second row, с into the first
    EXPECT_EQ(text(p, 0), wxString(L"ЛсРАкоИа"));
    const wxImage img = paintPage(p, 1280, 1024).ConvertToImage();
    const int c = p.layout.cellSize;
    for (int k = 0; k < 8; ++k) {
        // These are the places of the upper-case letters in "ЛсРАкоИа": И has moved to 6 and keeps
        // its highlight, while с at 1 stays plain in the first row.
        const bool first = k == 0 || k == 2 || k == 3 || k == 6;
        EXPECT_EQ(colourAt(img, p.piecePosition(k, false), c), styleColour(first ? 1 : 0)) << k;
    }
}

TEST(TwoWords, APieceOfTwoLettersIsOneTileWithItsLettersTogether) {
    Built b = build(pairsPage(17));
    VMNet& p = *b.page;
    ASSERT_EQ(p.entries.current, 0);
    const wxImage img = paintPage(p, 1280, 1024).ConvertToImage();
    const PageStyle& style = *p.style;
    const int c = p.layout.cellSize, tile = p.tileWidth(), line = GridLayout::lineWidth(c);
    const wxRect tray = p.dragArea();
    auto colour = [&](int x, int y) { return wxColour(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y)); };
    auto inked = [&](int x) {  // a letter's ink in the column, between the tile's top and bottom bands
        // Leaving out the top and bottom fifth keeps the tile's border lines from counting as ink.
        // With c = 40 the rows read are 8 to 31.
        for (int y = tray.y + c / 5; y < tray.y + c * 4 / 5; ++y)
            if (img.GetRed(x, y) + img.GetGreen(x, y) + img.GetBlue(x, y) < 500) return true;
        return false;
    };
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const int left = tray.x + k * tile;
        // The tray shows between two tiles.
        bool trayBetween = false;
        for (int x = left + tile - p.tileGap(); x <= left + tile; ++x) trayBetween |= colour(x, tray.y + c / 2) == style.shadow;
        EXPECT_TRUE(trayBetween) << "the pieces stand apart";
        // Inside a tile no line divides it, and the two letters stand
        // together: the ink of the pair is one block with a narrow gap.
        int firstInk = -1, lastInk = -1, widestGap = 0, gap = 0;
        // The scan skips half the gap, the border line and one more pixel at either side, so that
        // the tile's own outline is not taken for a dividing line or a letter.
        for (int x = left + p.tileGap() / 2 + line + 1; x < left + tile - p.tileGap() / 2 - line - 1; ++x) {
            EXPECT_NE(colour(x, tray.y + c / 10), style.gridLine) << "a line inside the tile at " << x;
            if (inked(x)) {
                // A gap counts only when more ink follows it, so the blank space after the last
                // letter does not widen it.
                if (firstInk >= 0) widestGap = std::max(widestGap, gap);
                if (firstInk < 0) firstInk = x;
                lastInk = x;
                gap = 0;
            } else if (firstInk >= 0) {
                ++gap;
            }
        }
        ASSERT_GE(firstInk, 0) << "the letters are drawn";
        EXPECT_LT(widestGap, c / 5) << "the two letters read as one piece";
        // With c = 40 the tile is 59 px wide and the pair's ink must span less than 44 px, which
        // leaves room at the sides.
        EXPECT_LT(lastInk - firstInk, tile * 3 / 4);
    }
}
