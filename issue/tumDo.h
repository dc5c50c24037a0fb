// The solution history of one page: every change a page makes to its state
// is a 5-byte move record, replayed to rebuild the state, undone and redone
// in groups, and stored per page in the issue's solution file.
#pragma once

#include "issue/MoveRecord.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

class CroFile;
struct EntryList;
class SolutionFile;

struct GridPoint {
    int x = -1, y = -1;
    bool operator==(const GridPoint& o) const { return x == o.x && y == o.y; }
    bool operator!=(const GridPoint& o) const { return !(*this == o); }
};
using Path = std::vector<GridPoint>;

// The solution file path of an issue file: beside it, its name with the
// extension ".tums" in place of its own.
wxString solutionPathFor(const wxString& issuePath);

class tumDo {
public:
    // Loads this page's moves from the issue's solution file (position 0:
    // loaded, not applied). `file` is the issue's shared parsed solution
    // file; when null the history opens the file itself, and reads it again
    // before each write since no one else keeps that copy current. A
    // read-only history never writes.
    tumDo(const wxString& issuePath, int pageIndex, int pageCount, int pageType,
          std::shared_ptr<SolutionFile> file = nullptr, bool readOnly = false);
    // Writes the solution file when modified.
    ~tumDo();
    tumDo(const tumDo&) = delete;
    tumDo& operator=(const tumDo&) = delete;

    // Attached by the page while it is built.
    CroFile* grid = nullptr;
    EntryList* entries = nullptr;

    std::vector<MoveRecord> moves;
    size_t position = 0;
    int pageType = 0;
    wxString path;  // the solution file
    int pageCount = 0;
    int pageIndex = 0;
    bool modified = false;
    bool readOnly = false;
    // The selection kept with the history (not a move, never saved): where
    // the selected word starts, the cursor cell and the direction.
    const GridPoint& selStart() const { return selStart_; }
    const GridPoint& cursor() const { return cursor_; }
    bool across() const { return across_; }
    // The one way they change.
    void setSelection(GridPoint start, GridPoint cursorCell, bool acrossNow) {
        selStart_ = start;
        cursor_ = cursorCell;
        across_ = acrossNow;
    }
    std::vector<Path> paths;
    std::vector<Path> removedPaths;

    // Appends a group marker unless the position is not 0 and the last
    // stored record is already a marker. While undone groups lie ahead the
    // group is opened by the next record instead (reusing the undone
    // group's marker), so that a selection change, which opens a group,
    // does not take redo away.
    void beginMove();
    // Drops the redo tail (the only thing that does: undo keeps it, so that
    // redo walks forward over every undone group), appends the record,
    // advances. False (nothing recorded) when the solution file would grow
    // past what its reader takes: the user is told once, and what is
    // recorded so far stays and is saved.
    bool record(uint8_t code, uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4);

    // Recording operations: each changes the page's structures and records
    // the move; false when nothing was done (nothing is then recorded). The
    // caller does not make the change itself (toggleEntryMark flips the
    // mark, putGridLetter stores the letter, and so on).
    bool putGridLetter(int x, int y, wchar_t letter);
    bool selectEntry(int index);
    // Makes an entry current as a page just opened shows it, with nothing
    // recorded (the solution stays as it was) while no entry is current.
    // The selection is owed to the history: the next move records it first,
    // so that a replay finds the entry current where that move needs it.
    // Undo, redo and a replay take an owed selection back first.
    void showEntryUnrecorded(int index);
    // The entry shown by showEntryUnrecorded and not recorded yet; -1 none.
    int owedEntry() const { return owedEntry_; }
    bool setEntryAnswerLetter(int position, wchar_t letter);
    bool placeEntry(bool across, int x, int y);
    bool unplaceEntry();
    bool toggleEntryMark(int index);
    bool swapEntryWords(int index, int n);
    bool setEntryTextLetter(int position, wchar_t letter);
    void addPath(const Path& points);
    void removePath(size_t n);
    const Path& getPath(size_t n) const;

    void undo();
    void redo();
    void undoAll();
    // Applies every loaded record from the start; leaves `modified` as it was.
    void replayAll();
    // Whether undo / redo would change something: a group that holds a
    // record lies before / after the position.
    bool canUndo() const;
    bool canRedo() const;

    // Hands this page's moves to the write queue now (autosave, before
    // dialogs): the file's bytes are made here, the worker writes them
    // (platform/WriteQueue.h). True when handed over or nothing needed
    // writing. A write that fails sets `modified` again when its completion
    // runs, so a later save retries; the user is told of the first failure
    // only, and again once a write to the file has succeeded. A data folder
    // removed meanwhile is made again first.
    bool save();

    // Faults met by the last replay, undo or redo (records skipped).
    int faults() const { return faults_; }

private:
    // Applies (forward) or reverts one record; false when its preconditions
    // fail (then nothing changed).
    bool apply(const MoveRecord& m, bool forward);
    bool recordAndApply(uint8_t code, uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4);
    // One group; false when the group held no record.
    bool redoStep();
    bool undoStep();
    void reportFaults(const wxString& text);
    // A damaged solution file met by a history that writes: kept under a
    // second name and told once.
    void tellDamage();
    // A data folder removed while the program runs is made again (mode
    // 0700) before a solution is written into it; told once per removal.
    void remakeDataFolder() const;
    // Whether the solution file can take `records` more records of this
    // page (told once when it cannot).
    bool roomFor(size_t records);
    uint8_t noSelectionHigh() const;
    // An owed selection taken back: no entry current, as the history has it.
    void withdrawOwedEntry();

    std::shared_ptr<SolutionFile> file_;
    bool ownsFile_ = false;
    // This history while it lives, for completions of its writes.
    std::shared_ptr<tumDo*> self_ = std::make_shared<tumDo*>(this);
    bool groupOpenAtTail_ = false;  // beginMove while a redo tail lies ahead
    int owedEntry_ = -1;            // see showEntryUnrecorded
    GridPoint selStart_, cursor_;
    bool across_ = true;
    int faults_ = 0;
};
