// The solution history: moves, groups, undo/redo, replay from the solution
// file, and the file itself.
#include "issue/CroFile.h"
#include "issue/Entry.h"
#include "issue/SolutionFile.h"
#include "issue/tumDo.h"
#include "platform/WriteQueue.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <functional>
#include <sys/stat.h>

namespace {

// A page's structures as the engine attaches them to a history.
struct PageState {
    CroFile grid{4, 3};
    EntryList entries;

    PageState() {
        // A block in the bottom right corner. Together with the given letter it lets the tests
        // check which cells refuse a letter.
        grid.cells[size_t(grid.index(3, 2))] = ' ';
        grid.cells[size_t(grid.index(0, 0))] = 0xC0;  // a given "А"
        // Copied after the block and the given letter are in, so both belong to the puzzle as it
        // was at the start. A blank that the user puts in later is not in this copy and can be
        // told from a block.
        grid.initialCells = grid.cells;
        for (int i = 0; i < 3; ++i) {
            Entry e;
            // Four words, the number included, so that word swaps have something to move and a
            // fifth word can be asked for in vain.
            e.text = wxString::Format(L"%d слово два три", i + 1);
            e.answer = L"++++";
            e.x = i;
            e.y = 0;
            entries.items.push_back(e);
        }
        // Entry 1 is the unplaced one, whose answer may be typed; entries 0 and 2 keep the default
        // and count as placed.
        entries.items[1].placed = 0;
    }
    // The history gets plain pointers and changes these objects in place; they stay owned by this
    // page state.
    void attach(tumDo& h) {
        h.grid = &grid;
        h.entries = &entries;
    }
    // Everything the history may change, as one comparable text.
    wxString snapshot(const tumDo& h) const {
        wxString s;
        // Bytes are widened one by one without decoding, so two different cell bytes can never
        // look the same in the text.
        for (uint8_t b : grid.cells) s << wchar_t(b);
        s << "|" << entries.current;
        for (const Entry& e : entries.items) {
            s << "|" << e.text << "/" << e.answer << "/" << int(e.across) << int(e.placed) << e.mark;
            s << "@" << e.x << "," << e.y;  // a taken-off entry keeps its last place
        }
        // Paths are kept by the history and not by the page, which is why the snapshot needs both.
        for (const Path& p : h.paths) {
            s << "|path";
            for (const GridPoint& pt : p) s << " " << pt.x << "," << pt.y;
        }
        return s;
    }
};

// Each test has a data folder of its own, and prompt collects the messages that a user would see
// in told, so tests can count them and read their text.
class History : public ::testing::Test {
protected:
    tumtest::TempHome home;
    tumtest::RecordingPrompt prompt;
    wxString issue;

    void SetUp() override {
        // Solution files are written into the data folder, so it must exist before a test or a
        // history writes there.
        ASSERT_TRUE(tum::ensureDataDir());
        issue = home.dataDir() + "/1-2-3.tumi";
    }
    // The solution lies beside its issue under the same base name, with the ending .tums in place
    // of .tumi.
    wxString solution() const { return home.dataDir() + "/1-2-3.tums"; }
};

// A 32-bit number as the solution file stores it, lowest byte first: 256 gives the bytes 00 01 00
// 00. The cast to unsigned makes -1 come out as four bytes FF, which the damaged file cases use as
// a negative count.
std::string word(int32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s.push_back(char((uint32_t(v) >> (8 * i)) & 0xFF));
    return s;
}
// One move as stored in the file: five bytes, the code first and then its four arguments.
std::string rec(uint8_t c, uint8_t a, uint8_t b, uint8_t d, uint8_t e) {
    return std::string{char(c), char(a), char(b), char(d), char(e)};
}

// Undo keeps the whole redo chain: redo walks forward group by group, and
// only a new move drops what was undone.
TEST_F(History, RedoWalksForwardOverEveryUndoneGroup) {
    PageState page;
    tumDo h(issue, 0, 1, 4);
    page.attach(h);
    const wxString empty = page.snapshot(h);
    const wchar_t letters[] = L"бвгд";
    // shown[i] is the page after i moves, so undo and redo can be compared with the exact state at
    // every step.
    std::vector<wxString> shown{empty};
    for (int i = 0; i < 4; ++i) {
        h.beginMove();
        // The letters go to (1, 0), (2, 0), (3, 0) and (1, 1). Column 0 is left out because its
        // top cell holds the given letter.
        ASSERT_TRUE(h.putGridLetter(i % 3 + 1, i / 3, letters[i]));
        shown.push_back(page.snapshot(h));
    }
    for (int i = 3; i >= 0; --i) {
        h.undo();
        EXPECT_EQ(page.snapshot(h), shown[size_t(i)]) << "undo back to step " << i;
    }
    EXPECT_FALSE(h.canUndo());
    for (int i = 1; i <= 4; ++i) {
        ASSERT_TRUE(h.canRedo());
        h.redo();
        EXPECT_EQ(page.snapshot(h), shown[size_t(i)]) << "redo to step " << i;
    }
    EXPECT_FALSE(h.canRedo());

    // Taking every move back at once is redone group by group too.
    h.undoAll();
    EXPECT_EQ(page.snapshot(h), empty);
    for (int i = 1; i <= 4; ++i) h.redo();
    EXPECT_EQ(page.snapshot(h), shown[4]);

    // A new move after undos drops the undone groups.
    h.undo();
    h.undo();
    h.beginMove();
    // Two groups are left at this point, the letters in (1, 0) and (2, 0). The new letter takes
    // the place of the third and fourth groups.
    ASSERT_TRUE(h.putGridLetter(3, 1, L'е'));
    EXPECT_FALSE(h.canRedo());
    h.undo();
    // Undoing the new move leads back to the state after two moves, not to anything from the
    // dropped groups.
    EXPECT_EQ(page.snapshot(h), shown[2]);
    h.redo();
    EXPECT_EQ(page.grid.cell(3, 1), 0xE5);
    EXPECT_EQ(page.grid.cell(1, 1), '+') << "the dropped group does not come back";
}

// A click or Tab that only opened a group is no undo step: undo and redo
// step over empty groups, and there is nothing to undo until a move.
TEST_F(History, EmptyGroupsAreSteppedOver) {
    PageState page;
    tumDo h(issue, 0, 1, 4);
    page.attach(h);
    h.beginMove();
    EXPECT_FALSE(h.canUndo()) << "an open group alone";
    h.putGridLetter(1, 1, L'д');
    h.beginMove();
    h.beginMove();  // no second marker in a row
    // Marker, letter, marker: the second beginMove() in a row added nothing.
    ASSERT_EQ(h.moves.size(), 3u);
    EXPECT_TRUE(h.canUndo());
    h.undo();
    // One undo passes the trailing marker, takes back the letter and passes the marker in front of
    // it, so the position ends at 0 and nothing is left to undo.
    EXPECT_EQ(h.position, 0u);
    EXPECT_EQ(page.grid.cell(1, 1), '+');
    EXPECT_FALSE(h.canUndo());
    h.redo();
    EXPECT_EQ(page.grid.cell(1, 1), 0xE4);
    EXPECT_FALSE(h.canRedo()) << "only an empty group is left ahead";

    // Groups of markers only, as a file may hold them, in the middle too.
    tumDo f(issue, 0, 1, 4);
    page.attach(f);
    // Two real moves on one cell, at index 1 and 5, with single and repeated markers before,
    // between and after them. Undo must give 0xE1, 0xE0 and '+' in two steps, without a step that
    // changes nothing.
    f.moves = {MoveRecord{}, MoveRecord{MOVE_GRID_LETTER, 2, 1, '+', 0xE0}, MoveRecord{}, MoveRecord{},
               MoveRecord{}, MoveRecord{MOVE_GRID_LETTER, 2, 1, 0xE0, 0xE1}, MoveRecord{}};
    f.replayAll();
    EXPECT_EQ(page.grid.cell(2, 1), 0xE1);
    f.undo();
    EXPECT_EQ(page.grid.cell(2, 1), 0xE0);
    f.undo();
    EXPECT_EQ(page.grid.cell(2, 1), '+');
    EXPECT_EQ(f.position, 0u);
    f.redo();
    EXPECT_EQ(page.grid.cell(2, 1), 0xE0);
    f.redo();
    EXPECT_EQ(page.grid.cell(2, 1), 0xE1);
}

// A file whose first group has no marker: opening a group after undoing
// everything keeps redo, and a move then opens a group of its own.
TEST_F(History, AFirstGroupWithoutMarkerStaysRedoable) {
    PageState page;
    tumDo h(issue, 0, 1, 4);
    page.attach(h);
    // Letter, marker, letter: two groups, of which only the second has a marker in front.
    h.moves = {MoveRecord{MOVE_GRID_LETTER, 2, 1, '+', 0xE0}, MoveRecord{},
               MoveRecord{MOVE_GRID_LETTER, 1, 1, '+', 0xE1}};
    h.replayAll();
    h.undoAll();
    // The position is 0 here, so this call must not cut off the records ahead; the redo below
    // still finds the first letter.
    h.beginMove();
    ASSERT_TRUE(h.canRedo());
    h.redo();
    EXPECT_EQ(page.grid.cell(2, 1), 0xE0);
    h.undo();
    h.beginMove();
    ASSERT_TRUE(h.putGridLetter(3, 1, L'в'));
    // The three old records are gone, and the new group consists of its marker and one letter.
    ASSERT_EQ(h.moves.size(), 2u);
    EXPECT_EQ(h.moves[0].code, MOVE_MARKER);
    h.undo();
    EXPECT_EQ(page.grid.cell(3, 1), '+');
    EXPECT_FALSE(h.canUndo());
}

// Pages re-select their word after an undo, which opens a group: the undone
// group must stay redoable, and a move made instead still starts a group of
// its own.
TEST_F(History, OpeningAGroupAfterAnUndoKeepsRedo) {
    PageState page;
    tumDo h(issue, 0, 1, 4);
    page.attach(h);
    h.beginMove();
    ASSERT_TRUE(h.putGridLetter(1, 0, L'б'));
    h.beginMove();
    ASSERT_TRUE(h.putGridLetter(2, 0, L'в'));
    h.undo();
    // The group is opened but stays empty, and so the undone letter in (2, 0) can still come back.
    h.beginMove();
    ASSERT_TRUE(h.canRedo());
    h.redo();
    EXPECT_EQ(page.grid.cell(2, 0), 0xE2);

    h.undo();
    h.beginMove();
    h.beginMove();
    // Now a letter is really recorded. That drops the undone group, and the new letter must not
    // join the group of the letter in (1, 0).
    ASSERT_TRUE(h.putGridLetter(1, 1, L'г'));
    EXPECT_FALSE(h.canRedo());
    EXPECT_EQ(page.grid.cell(2, 0), '+');
    h.undo();
    EXPECT_EQ(page.grid.cell(1, 1), '+');
    EXPECT_EQ(page.grid.cell(1, 0), 0xE1) << "the earlier group stays";
    // The first group fills the records 0 and 1. The new group starts at index 2, where its marker
    // must stand, or undo would take both letters back together.
    ASSERT_EQ(h.position, 2u);
    EXPECT_EQ(h.moves[2].code, MOVE_MARKER);
}

TEST_F(History, GridLettersFollowTheGridRules) {
    PageState page;
    tumDo h(issue, 0, 1, 4);
    page.attach(h);
    EXPECT_FALSE(h.putGridLetter(0, 0, L'я')) << "a given letter stays";
    EXPECT_FALSE(h.putGridLetter(4, 0, L'я')) << "outside the grid";
    EXPECT_FALSE(h.putGridLetter(3, 2, L'я')) << "a block of the puzzle";
    // The move is accepted and recorded although the cell keeps its '+', so a true result does not
    // mean that the grid changed.
    EXPECT_TRUE(h.putGridLetter(1, 0, L'Я'));
    EXPECT_EQ(page.grid.cell(1, 0), '+') << "capital letters are not grid letters";
    // The user may blank out a free cell; only the blanks that the puzzle itself has are refused.
    EXPECT_TRUE(h.putGridLetter(1, 1, L' '));
    EXPECT_EQ(page.grid.cell(1, 1), ' ');
    // Only the two accepted calls left a record; the three refusals above left none. No group was
    // opened, so there is no marker either.
    EXPECT_EQ(h.moves.size(), 2u);
}

// Every recording operation is undone exactly and redone exactly.
TEST_F(History, EveryMoveUndoesAndRedoesExactly) {
    // act does one recorded change and returns whether it was taken. setup prepares the page
    // before the first snapshot, so its changes are not part of the undo that is checked.
    struct Case {
        const char* name;
        std::function<bool(tumDo&)> act;
        std::function<void(tumDo&)> setup = [](tumDo&) {};
    };
    const Case cases[] = {
        {"grid letter", [](tumDo& h) { return h.putGridLetter(2, 1, L'ж'); }},
        {"select", [](tumDo& h) { return h.selectEntry(2); }},
        {"select none", [](tumDo& h) { return h.selectEntry(7); }},
        {"answer letter", [](tumDo& h) { return h.setEntryAnswerLetter(2, L'ё'); }},
        {"text letter", [](tumDo& h) { return h.setEntryTextLetter(0, L'Z'); }},
        {"place", [](tumDo& h) { return h.placeEntry(true, 2, 1); }},
        {"place turned", [](tumDo& h) { return h.placeEntry(false, 0, 2); }},
        {"unplace", [](tumDo& h) { h.selectEntry(0); return h.unplaceEntry(); }},
        {"mark", [](tumDo& h) { return h.toggleEntryMark(2); }},
        {"swap words", [](tumDo& h) { return h.swapEntryWords(0, 1); }},
        {"path", [](tumDo& h) { h.addPath({{1, 1}, {1, 2}, {2, 2}}); return true; }},
        {"remove path",
         [](tumDo& h) {
             h.removePath(0);
             // The removal is checked by its result: of two paths the second is left and has moved
             // to index 0.
             return h.paths.size() == 1 && h.paths[0][0] == GridPoint{3, 0};
         },
         [](tumDo& h) {
             h.addPath({{0, 0}, {0, 1}});
             h.addPath({{3, 0}, {3, 1}});
         }},
    };
    for (const Case& c : cases) {
        PageState page;
        tumDo h(issue, 0, 1, 4);
        page.attach(h);
        // Answer letters are refused for a placed entry, and several other cases need a current
        // entry as well.
        h.selectEntry(1);  // an unplaced current entry
        c.setup(h);
        const wxString before = page.snapshot(h);
        h.beginMove();
        ASSERT_TRUE(c.act(h)) << c.name;
        const wxString after = page.snapshot(h);
        // A case that changed nothing would pass the undo and redo checks without proving
        // anything.
        EXPECT_NE(before, after) << c.name;
        h.undo();
        EXPECT_EQ(page.snapshot(h), before) << c.name;
        h.redo();
        EXPECT_EQ(page.snapshot(h), after) << c.name;
        EXPECT_EQ(h.faults(), 0) << c.name;
        EXPECT_TRUE(prompt.told.empty()) << c.name;
    }
}

TEST_F(History, RefusedMovesRecordNothing) {
    PageState page;
    tumDo h(issue, 0, 1, 4);
    page.attach(h);
    EXPECT_FALSE(h.setEntryAnswerLetter(0, L'а')) << "no current entry";
    h.selectEntry(0);
    // Counted after the selection, which is itself a record, so the refused calls can be measured
    // from here.
    const size_t recorded = h.moves.size();
    EXPECT_FALSE(h.setEntryAnswerLetter(0, L'а')) << "a placed entry's answer";
    EXPECT_FALSE(h.selectEntry(0)) << "already current";
    page.entries.items[0].fixed = 1;
    EXPECT_FALSE(h.unplaceEntry()) << "a fixed entry";
    EXPECT_FALSE(h.swapEntryWords(0, 3)) << "no fifth word";
    // With 300 characters the position 256 lies inside the text, so the size of a byte is the only
    // reason to refuse it. Position 255 is the last one that fits.
    page.entries.items[0].text = wxString('x', 300);
    EXPECT_FALSE(h.setEntryTextLetter(256, L'а')) << "a position that does not fit a byte";
    EXPECT_TRUE(h.setEntryTextLetter(255, L'а'));
    EXPECT_EQ(h.moves.size(), recorded + 1);
}

TEST_F(History, LettersUseTheCodePage) {
    struct Case {
        wchar_t c;
        uint8_t b;
    };
    // Each pair is checked in both directions. Both forms of "ё" are included because their bytes
    // lie outside the run of the other Russian letters.
    for (Case c : {Case{L'ё', 0xB8}, Case{L'Ё', 0xA8}, Case{L'я', 0xFF}, Case{L'А', 0xC0}, Case{L'q', 'q'},
                   Case{L'+', '+'}}) {
        EXPECT_EQ(moveLetterByte(c.c), c.b) << int(c.c);
        EXPECT_EQ(moveLetterChar(c.b), c.c) << int(c.c);
    }
    // A character that the code page lacks becomes '?'.
    EXPECT_EQ(moveLetterByte(L'中'), '?');
}

TEST_F(History, EntrySelectionBytes) {
    PageState page;
    tumDo h(issue, 0, 1, 4);
    page.attach(h);
    h.selectEntry(2);
    // After the code come two bytes for the old entry and two for the new one, the high byte
    // first. On this small page "none" is 0, 255 and entry 2 is 0, 2.
    EXPECT_EQ(h.moves.back(), (MoveRecord{2, 0, 255, 0, 2}));
    h.selectEntry(-1);
    EXPECT_EQ(h.moves.back(), (MoveRecord{2, 0, 2, 0, 255}));

    // Entry 255 exists on a larger page, so "none" is stored in both bytes.
    PageState big;
    // With 300 entries the bytes 0, 255 would mean entry 255, so "none" is written as 255, 255
    // here and the two cannot be mixed up.
    big.entries.items.resize(300);
    tumDo hb(issue, 0, 1, 4);
    big.attach(hb);
    hb.beginMove();
    hb.selectEntry(3);
    EXPECT_EQ(hb.moves.back(), (MoveRecord{2, 255, 255, 0, 3}));
    // A group of its own, so that the two undos below take the selections back one at a time.
    hb.beginMove();
    hb.selectEntry(-1);
    EXPECT_EQ(hb.moves.back(), (MoveRecord{2, 0, 3, 255, 255}));
    hb.undo();
    EXPECT_EQ(big.entries.current, 3);
    hb.undo();
    EXPECT_EQ(big.entries.current, -1) << "not entry 255";
}

TEST_F(History, ReplayRestoresEveryPageExactly) {
    PageState end0, end1;
    wxString want0, want1;
    {
        // Two histories of one issue, each made without a shared file. Both write when the block
        // ends, h1 first and then h0, so the later write must keep the page that the earlier one
        // stored.
        tumDo h0(issue, 0, 2, 4), h1(issue, 1, 2, 4);
        end0.attach(h0);
        end1.attach(h1);
        h0.beginMove();
        h0.putGridLetter(1, 0, L'ё');
        h0.putGridLetter(2, 2, L'я');
        h0.selectEntry(1);
        h0.setEntryAnswerLetter(0, L'ё');
        h0.placeEntry(false, 1, 2);
        h0.beginMove();
        h0.toggleEntryMark(0);
        h1.beginMove();
        h1.addPath({{0, 1}, {1, 1}});
        h1.swapEntryWords(2, 2);
        h1.beginMove();
        h1.putGridLetter(2, 0, L'ф');
        h1.undo();  // the undone group is not saved
        // Taken after the undo, so the wanted state of page 1 has the path and the swapped words
        // but not the undone letter.
        want0 = end0.snapshot(h0);
        want1 = end1.snapshot(h1);
    }
    tumDo r0(issue, 0, 2, 4), r1(issue, 1, 2, 4);
    PageState p0, p1;
    p0.attach(r0);
    p1.attach(r1);
    // The constructor only reads the records. They are applied by replayAll(), which needs the
    // page to be attached first.
    EXPECT_EQ(r0.position, 0u) << "loaded, not applied";
    r0.replayAll();
    r1.replayAll();
    EXPECT_EQ(p0.snapshot(r0), want0);
    EXPECT_EQ(p1.snapshot(r1), want1);
    EXPECT_EQ(r0.position, r0.moves.size());
    // Only moves up to the position are written, so the undone letter of page 1 is not there to be
    // redone.
    EXPECT_FALSE(r1.canRedo());
    EXPECT_TRUE(prompt.told.empty());
}

TEST_F(History, ReplayAppliesAFirstRecordThatIsNotAMarker) {
    // One page with two records, neither of them a marker, and page 0 as the last page. A replay
    // that took the first record for a marker would lose the letter in (1, 0).
    tumtest::writeAll(solution(), word(1) + word(2) + rec(1, 1, 0, '+', 0xE0) + rec(1, 2, 0, '+', 0xE1) + word(0));
    PageState page;
    tumDo h(issue, 0, 1, 4);
    page.attach(h);
    h.replayAll();
    EXPECT_EQ(page.grid.cell(1, 0), 0xE0);
    EXPECT_EQ(page.grid.cell(2, 0), 0xE1);
}

TEST_F(History, BadRecordsAreSkippedWithOneMessage) {
    // All seven records belong to the one group that the marker opens. Five of them cannot be
    // applied, and the good one stands last to show that the replay goes on past the bad ones.
    const std::string records = rec(0, 0, 0, 0, 0) + rec(1, 9, 9, '+', 0xE0)  // outside the grid
                                + rec(13, 0, 0, 0, 0)                        // unknown code
                                + rec(11, 1, 1, 0, 0)                        // a point without a path
                                + rec(3, 0, '+', 0xE0, 0)                    // no current entry
                                + rec(12, 0, 5, 0, 0)                        // no such path
                                + rec(1, 1, 0, '+', 0xE2);                   // good
    tumtest::writeAll(solution(), word(1) + word(7) + records + word(0));
    PageState page;
    tumDo h(issue, 0, 1, 4);
    page.attach(h);
    h.replayAll();
    EXPECT_EQ(h.faults(), 5);
    EXPECT_EQ(page.grid.cell(1, 0), 0xE2);
    // Five faults, but one message for the whole replay.
    ASSERT_EQ(prompt.told.size(), 1u);
    EXPECT_EQ(prompt.told[0].text, L"Не удалось повторить ход");
    EXPECT_EQ(prompt.told[0].caption, L"Ошибка");
    // Undo walks back over the same bad records and again gives one message, with the text for
    // undoing this time.
    h.undo();
    EXPECT_EQ(page.grid.cell(1, 0), '+');
    ASSERT_EQ(prompt.told.size(), 2u);
    EXPECT_EQ(prompt.told[1].text, L"Не удалось отменить ход");
}

TEST_F(History, ClosingWritesTheSolutionFileLayout) {
    {
        // Nothing calls save() in this block; the history writes its moves when it is destroyed.
        PageState page;
        tumDo h(issue, 1, 3, 4);
        page.attach(h);
        h.beginMove();
        h.putGridLetter(1, 0, L'а');
    }
    // The file layout from front to back: the page count 3, then for each page a record count and
    // its records (0, 2 and 0 of them), and at the end the index of the last page, 1.
    EXPECT_EQ(tumtest::readAll(solution()),
              word(3) + word(0) + word(2) + rec(0, 0, 0, 0, 0) + rec(1, 1, 0, '+', 0xE0) + word(0) + word(1));
    // Opening and closing without changes keeps the moves and records the
    // page as the last one.
    {
        PageState page;
        tumDo h(issue, 1, 3, 4);
        page.attach(h);
        h.replayAll();
        // Undo and redo end at the same position, so the two records must be written back
        // unchanged.
        h.undo();
        h.redo();
    }
    SolutionFile file(solution(), 3);
    EXPECT_EQ(file.movesOf(1).size(), 2u);
    EXPECT_EQ(file.lastPage(), 1);
}

TEST_F(History, ReadOnlyHistoriesNeverWrite) {
    {
        PageState page;
        // The last argument makes the history read-only. The letter is still taken in memory,
        // save() reports success, and neither save() nor the destructor creates a file.
        tumDo h(issue, 0, 2, 4, nullptr, true);
        page.attach(h);
        h.putGridLetter(1, 0, L'а');
        EXPECT_TRUE(h.save());
    }
    EXPECT_FALSE(wxFileExists(solution()));
}

TEST_F(History, HistoriesOfOneIssueShareOneParsedFile) {
    // Both histories get the same object and so share one parsed state, instead of each reading
    // the file for itself.
    auto file = std::make_shared<SolutionFile>(solution(), 2);
    {
        PageState p0, p1;
        tumDo h0(issue, 0, 2, 4, file), h1(issue, 1, 2, 4, file);
        p0.attach(h0);
        p1.attach(h1);
        h0.putGridLetter(1, 0, L'а');
        h1.putGridLetter(2, 0, L'б');
        ASSERT_TRUE(h0.save());
        // The file changes behind the shared object's back: the next write
        // serialises what was parsed, without reading the file again.
        tumtest::writeAll(solution(), "junk");
        ASSERT_TRUE(h1.save());
    }
    SolutionFile again(solution(), 2);
    EXPECT_FALSE(again.damaged());
    // The move of page 0 survives the junk on disk because the second save wrote it again from the
    // shared object.
    EXPECT_EQ(again.movesOf(0).size(), 1u);
    EXPECT_EQ(again.movesOf(1).size(), 1u);
    EXPECT_EQ(again.lastPage(), 1);
}

TEST_F(History, SaveKeepsTheRedoTailInMemory) {
    PageState page;
    tumDo h(issue, 0, 1, 4);
    page.attach(h);
    h.beginMove();
    h.putGridLetter(1, 0, L'а');
    h.undo();
    ASSERT_TRUE(h.save());
    EXPECT_FALSE(h.modified);
    // The undone letter is left out of the file, although h still holds it and can redo it.
    EXPECT_TRUE(SolutionFile(solution(), 1).movesOf(0).empty());
    h.redo();
    EXPECT_EQ(page.grid.cell(1, 0), 0xE0) << "redo still possible after an autosave";
}

TEST_F(History, AFailedWriteKeepsTheOldFileIsToldAndRetries) {
    // The save only hands the bytes over; the worker's failure comes back
    // to this thread, where the user is told and the history marked again.
    const std::string old = word(1) + word(1) + rec(1, 1, 0, '+', 0xE0) + word(0);
    // One page with a single record, which the history loads and adds to. The same bytes serve
    // later to show that the refused write left the file as it was.
    tumtest::writeAll(solution(), old);
    ::chmod(tum::nativePath(solution()).c_str(), 0444);  // refused even for root
    PageState page;
    tumDo h(issue, 0, 1, 4);
    page.attach(h);
    h.replayAll();
    h.putGridLetter(2, 0, L'б');
    // True only means that the bytes were handed over. At this point the history does not yet know
    // that the write will fail.
    EXPECT_TRUE(h.save());
    EXPECT_TRUE(prompt.told.empty()) << "told on this thread once the write is done, not before";
    // Waits for the writer and delivers its results on this thread, so the flag and the message
    // can be checked straight after it.
    tum::finishWrites();
    EXPECT_TRUE(h.modified) << "a later save retries";
    EXPECT_EQ(tumtest::readAll(solution()), old);
    ASSERT_EQ(prompt.told.size(), 1u);
    EXPECT_EQ(prompt.told[0].text, L"Не могу сохранить решение: " + solution());
    EXPECT_EQ(prompt.told[0].caption, L"Ошибка");
    // Every autosave tries again, quietly.
    h.putGridLetter(3, 0, L'в');
    h.save();
    tum::finishWrites();
    EXPECT_TRUE(h.modified);
    // The second failure marks the history as modified again but adds no message, because no write
    // has succeeded in between.
    EXPECT_EQ(prompt.told.size(), 1u) << "a failure is told once";

    ::chmod(tum::nativePath(solution()).c_str(), 0644);
    h.save();
    tum::finishWrites();
    EXPECT_FALSE(h.modified);
    // The record that was in the file and the two letters typed while it could not be written.
    EXPECT_EQ(SolutionFile(solution(), 1).movesOf(0).size(), 3u);

    // After a write that succeeded, a new failure is told again, also for
    // a history that is gone by the time the write fails (a page change).
    ::chmod(tum::nativePath(solution()).c_str(), 0444);
    h.putGridLetter(3, 1, L'г');
    h.save();
    tum::finishWrites();
    // The successful save above ended the first run of failures, so this failure is news and
    // brings the second message.
    EXPECT_EQ(prompt.told.size(), 2u);
    {
        tumDo gone(issue, 0, 1, 4);
        // Set by hand so that the destructor writes although no move was made. Its failure comes
        // back when this history no longer exists.
        gone.modified = true;
    }
    tum::finishWrites();
    // The failure belongs to the run that was already told, so the count stays at two.
    EXPECT_EQ(prompt.told.size(), 2u);
    ::chmod(tum::nativePath(solution()).c_str(), 0644);
    // The letter from the refused save is still in memory and goes out now, which makes four
    // records.
    h.save();
    tum::finishWrites();
    EXPECT_EQ(SolutionFile(solution(), 1).movesOf(0).size(), 4u);
}

TEST_F(History, ADataFolderRemovedMeanwhileIsMadeAgainByTheNextSave) {
    PageState page;
    tumDo h(issue, 0, 1, 4);
    page.attach(h);
    h.beginMove();
    h.putGridLetter(1, 0, L'а');
    ASSERT_TRUE(h.save());
    // The first write must be finished before the folder is removed, otherwise the writer could
    // still be working in it.
    tum::finishWrites();
    tumtest::removeTree(home.dataDir());
    ASSERT_FALSE(wxDirExists(home.dataDir()));

    h.beginMove();
    h.putGridLetter(2, 0, L'б');
    EXPECT_TRUE(h.save());
    tum::finishWrites();
    struct stat st;
    ASSERT_EQ(::stat(tum::nativePath(home.dataDir()).c_str(), &st), 0);
    // The folder made again is open to its owner only, with no rights for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A save writes all moves of the page and not just those added since the last one, so the new
    // file also has the letter typed before the removal.
    EXPECT_EQ(SolutionFile(solution(), 1).movesOf(0), h.moves) << "every move, also those before the removal";
    ASSERT_EQ(prompt.told.size(), 1u);
    // The user is told about the missing folder by its path, even though the save itself
    // succeeded.
    EXPECT_NE(prompt.told[0].text.Find(home.dataDir()), wxNOT_FOUND) << prompt.told[0].text;

    // Told once: later saves just write.
    h.beginMove();
    h.putGridLetter(1, 1, L'в');
    EXPECT_TRUE(h.save());
    tum::finishWrites();
    EXPECT_EQ(SolutionFile(solution(), 1).movesOf(0), h.moves);
    EXPECT_EQ(prompt.told.size(), 1u);
}

TEST_F(History, AWriteKeepsPagesBeyondTheFilesCount) {
    // The file knows two pages; the issue has five and page 4 is written.
    tumtest::writeAll(solution(), word(2) + word(1) + rec(1, 1, 0, '+', 0xE0) + word(1) +
                                      rec(1, 2, 0, '+', 0xE1) + word(1));
    {
        PageState page;
        // Page index 4 of an issue with five pages, while the file on disk counts only two.
        tumDo h(issue, 4, 5, 4);
        page.attach(h);
        EXPECT_EQ(h.pageCount, 5);
        h.putGridLetter(1, 1, L'в');
    }
    SolutionFile file(solution(), 5);
    ASSERT_FALSE(file.damaged());
    // The file grew to five pages. Pages 2 and 3 had no records and are stored as empty, so that
    // page 4 lands at its own index.
    ASSERT_EQ(file.filePageCount(), 5);
    EXPECT_EQ(file.movesOf(0), (std::vector<MoveRecord>{{1, 1, 0, '+', 0xE0}}));
    EXPECT_EQ(file.movesOf(1), (std::vector<MoveRecord>{{1, 2, 0, '+', 0xE1}}));
    EXPECT_TRUE(file.movesOf(2).empty());
    EXPECT_TRUE(file.movesOf(3).empty());
    EXPECT_EQ(file.movesOf(4).size(), 1u);
    EXPECT_EQ(file.lastPage(), 4);

    // A history that believes the issue has one page keeps the others too.
    {
        PageState page;
        // A page count of 1 is smaller than the file's five, and the write must not cut the file
        // down to it.
        tumDo h(issue, 0, 1, 4);
        page.attach(h);
        h.putGridLetter(2, 2, L'г');
    }
    EXPECT_EQ(SolutionFile(solution(), 5).filePageCount(), 5);
}

TEST_F(History, ADamagedFileIsLoadedAsFarAsItParsesAndKept) {
    struct Case {
        const char* name;
        std::string bytes;
        // How many records of page 0 can still be read. A page is kept when its own part parses,
        // even if the damage follows right after it.
        size_t movesOfPage0;
        const wchar_t* why;
    };
    // Page 0 with one record, without the page count that stands at the front of a file. In the
    // case with word(5), page 1 promises five records but has one, so page 0 is kept and page 1 is
    // not.
    const std::string good0 = word(1) + rec(1, 1, 0, '+', 0xE0);
    const Case cases[] = {
        {"empty", "", 0, L"поврежден"},
        {"page count above 255", word(256) + word(0), 0, L"поврежден"},
        {"negative page count", word(-1), 0, L"поврежден"},
        {"record count past the end", word(2) + good0 + word(5) + rec(1, 1, 1, '+', 0xE0), 1, L"поврежден"},
        {"negative record count", word(2) + good0 + word(-1) + word(0), 1, L"поврежден"},
        {"no last word", word(1) + good0, 1, L"поврежден"},
        {"bytes after the last word", word(1) + good0 + word(0) + "x", 1, L"поврежден"},
        {"larger than the reader takes", word(1) + good0 + std::string(SolutionFile::kMaxFileSize, '\0'), 0,
         L"больше 64 МБ"},
    };
    for (const Case& c : cases) {
        tumtest::writeAll(solution(), c.bytes);
        {
            SolutionFile file(solution(), 3);
            EXPECT_TRUE(file.damaged()) << c.name;
            EXPECT_EQ(file.movesOf(0).size(), c.movesOfPage0) << c.name;
            // The last page is stored at the very end of the file, so a damaged file gives no
            // starting page.
            EXPECT_EQ(file.lastPage(), -1) << c.name;
        }
        // The messages of the case before are dropped, so the count of one below belongs to this
        // file alone.
        prompt.told.clear();
        {
            PageState page;
            tumDo h(issue, 2, 3, 4);
            page.attach(h);
            // Kept and told as soon as the page opens, before any move.
            EXPECT_EQ(tumtest::readAll(solution() + ".bad"), c.bytes) << c.name;
            ASSERT_EQ(prompt.told.size(), 1u) << c.name;
            EXPECT_NE(prompt.told[0].text.Find(c.why), wxNOT_FOUND) << c.name << ": " << prompt.told[0].text;
            EXPECT_NE(prompt.told[0].text.Find(solution() + ".bad"), wxNOT_FOUND) << c.name;
            // Adds a move on page 2. Closing then rewrites the damaged file, and this move must
            // end up beside what could be read of page 0.
            h.putGridLetter(1, 0, L'а');
        }
        {
            tumDo again(issue, 0, 3, 4);  // the same file read once more is kept once
            EXPECT_EQ(prompt.told.size(), 1u) << c.name;
        }
        EXPECT_FALSE(wxFileExists(solution() + ".bad2")) << c.name;
        EXPECT_EQ(tumtest::readAll(solution() + ".bad"), c.bytes) << c.name;
        SolutionFile rewritten(solution(), 3);
        EXPECT_FALSE(rewritten.damaged()) << c.name;
        // The rewritten file is whole again and still has the readable records of page 0.
        EXPECT_EQ(rewritten.movesOf(0).size(), c.movesOfPage0) << c.name;
        EXPECT_EQ(rewritten.movesOf(2).size(), 1u) << c.name;
        // The next case expects its copy under the plain name ".bad", which must be free again by
        // then.
        wxRemoveFile(solution() + ".bad");
    }
}

TEST_F(History, MovesStopAtTheSizeTheReaderTakesAndEverythingBeforeIsKept) {
    // Page 1 fills the file up to a few records below the cap; page 0 is
    // solved on.
    const size_t room = 6;  // records page 0 may still add
    const size_t page0 = 3;
    // 16 bytes are four numbers: the page count, two record counts and the last page. A record
    // takes 5 bytes, so page 1 gets what is left after page 0 with its 3 records and the 6 it may
    // still add.
    const size_t page1 = (SolutionFile::kMaxFileSize - 16 - 5 * (page0 + room)) / 5;
    std::string bytes = word(2) + word(int32_t(page0));
    for (size_t i = 0; i < page0; ++i) bytes += rec(MOVE_MARKER, 0, 0, 0, 0);
    bytes += word(int32_t(page1));
    // Space for page 1 and the last number is taken at once, because the loop below appends
    // millions of short strings.
    bytes.reserve(bytes.size() + 5 * page1 + 4);
    for (size_t i = 0; i < page1; ++i) bytes += rec(MOVE_MARKER, 0, 0, 0, 0);
    bytes += word(0);
    // Checks the arithmetic above: the file must be accepted now and still have room for six more
    // records.
    ASSERT_LE(bytes.size() + 5 * room, SolutionFile::kMaxFileSize);
    tumtest::writeAll(solution(), bytes);

    std::vector<MoveRecord> kept;
    {
        PageState page;
        tumDo h(issue, 0, 2, 4);
        page.attach(h);
        h.replayAll();
        int taken = 0;
        for (int i = 0; i < 8; ++i) {
            h.beginMove();
            // Letters alone would need eight records and only six fit, so some of the eight tries
            // must be refused. The cells (1, 1) to (3, 1) are used in turn and later letters
            // overwrite earlier ones.
            if (h.putGridLetter(1 + i % 3, 1, wchar_t(L'а' + i))) ++taken;
        }
        EXPECT_GT(taken, 0);
        EXPECT_LT(taken, 8) << "the file would be larger than its reader takes";
        ASSERT_EQ(prompt.told.size(), 1u) << "told once";
        EXPECT_NE(prompt.told[0].text.Find(L"64 МБ"), wxNOT_FOUND) << prompt.told[0].text;
        EXPECT_FALSE(h.canRedo());
        // Only the records up to the position count, since these are what a save writes.
        kept.assign(h.moves.begin(), h.moves.begin() + std::ptrdiff_t(h.position));
        // Undoing makes room again (the redo tail is not written).
        h.undo();
        h.beginMove();
        // The undone records no longer count towards the size, so this letter fits where the tries
        // before it were refused.
        EXPECT_TRUE(h.putGridLetter(3, 1, L'я'));
        // Taken again because the undo and the new letter changed the records that the file must
        // hold.
        kept.assign(h.moves.begin(), h.moves.begin() + std::ptrdiff_t(h.position));
        EXPECT_EQ(prompt.told.size(), 1u);
        EXPECT_TRUE(h.save());
    }
    tum::finishWrites();
    EXPECT_EQ(prompt.told.size(), 1u) << "and it was saved";
    SolutionFile written(solution(), 2);
    ASSERT_FALSE(written.damaged());
    // The reader accepts the file that was written and finds exactly the moves that were taken,
    // with none lost at the limit.
    EXPECT_EQ(written.movesOf(0), kept);
    EXPECT_EQ(written.movesOf(1).size(), page1);
    EXPECT_FALSE(wxFileExists(solution() + ".bad"));
}

TEST_F(History, AnOlderKeptCopyIsNotOverwritten) {
    tumtest::writeAll(solution() + ".bad", "older");
    // These bytes are no solution file, so opening the page must keep a copy. The plain name is
    // taken, and the copy goes to ".bad2".
    tumtest::writeAll(solution(), "newer");
    {
        PageState page;
        tumDo h(issue, 0, 1, 4);
        page.attach(h);
        h.putGridLetter(1, 0, L'а');
    }
    EXPECT_EQ(tumtest::readAll(solution() + ".bad"), "older");
    EXPECT_EQ(tumtest::readAll(solution() + ".bad2"), "newer");
}

TEST_F(History, StartingPageNeedsAPageOfTheFileAndOfTheIssue) {
    // Three empty pages and 2 as the last page. Pages count from 0, so 2 is the third page and
    // valid for a file of three.
    tumtest::writeAll(solution(), word(3) + word(0) + word(0) + word(0) + word(2));
    EXPECT_EQ(SolutionFile(solution(), 3).lastPage(), 2);
    EXPECT_EQ(SolutionFile(solution(), 2).lastPage(), -1) << "the issue has two pages";
    // The same last page with only two pages in the file: the valid indexes are 0 and 1, so 2 is
    // refused even though the issue has three pages.
    tumtest::writeAll(solution(), word(2) + word(0) + word(0) + word(2));
    EXPECT_EQ(SolutionFile(solution(), 3).lastPage(), -1) << "the file has two pages";
}

}  // namespace
