#include "issue/tumDo.h"

#include "issue/CroFile.h"
#include "issue/Entry.h"
#include "issue/SolutionFile.h"
#include "platform/Cp1251.h"
#include "platform/Folders.h"
#include "platform/UserPrompt.h"

#include <wx/debug.h>
#include <wx/filename.h>

#include <algorithm>
#include <set>

wxString solutionPathFor(const wxString& issuePath) {
    if (issuePath.empty()) return wxString();
    // The issue's name without its extension, whatever its case, and
    // ".tums": "9-9-33.TUMI" has its moves in "9-9-33.tums".
    const size_t slash = issuePath.find_last_of('/');
    const size_t dot = issuePath.find_last_of('.');
    const bool hasExtension = dot != wxString::npos && (slash == wxString::npos || dot > slash);
    return (hasExtension ? issuePath.Left(dot) : issuePath) + ".tums";
}

namespace {

uint8_t hi(int v) { return uint8_t((unsigned(v) >> 8) & 0xFF); }
uint8_t lo(int v) { return uint8_t(unsigned(v) & 0xFF); }
int word(uint8_t h, uint8_t l) { return (int(h) << 8) | int(l); }
// Coordinates are stored as their low byte; grids are narrower than 128
// cells, so the byte reads back signed and -1 (not placed) survives.
int coord(uint8_t b) { return int(int8_t(b)); }
bool fitsCoord(int v) { return v >= -128 && v <= 255; }

// Space-separated words; empty words between two blanks count.
std::vector<wxString> splitWords(const wxString& s) {
    std::vector<wxString> words;
    size_t start = 0;
    for (;;) {
        size_t blank = s.find(' ', start);
        if (blank == wxString::npos) {
            words.push_back(s.Mid(start));
            return words;
        }
        words.push_back(s.Mid(start, blank - start));
        start = blank + 1;
    }
}

wxString joinWords(const std::vector<wxString>& words) {
    wxString s;
    for (size_t i = 0; i < words.size(); ++i) {
        if (i) s += ' ';
        s += words[i];
    }
    return s;
}

bool hasWordPair(const wxString& s, int n) { return n >= 0 && size_t(n) + 1 < splitWords(s).size(); }

void swapWordPair(wxString& s, int n) {
    std::vector<wxString> words = splitWords(s);
    if (n < 0 || size_t(n) + 1 >= words.size()) return;
    std::swap(words[size_t(n)], words[size_t(n) + 1]);
    s = joinWords(words);
}

const Path kNoPath;

// Solution files whose failed write was told: a read-only folder or a full
// disk would otherwise bring one box per autosave. Told again only after a
// write to that file succeeded.
std::set<wxString>& failuresTold() {
    static std::set<wxString> told;
    return told;
}

// Solution files whose damage could not be kept aside, or which reached the
// size their reader takes, once told: once per run each, however often their
// pages are opened.
std::set<wxString>& damageTold() {
    static std::set<wxString> told;
    return told;
}
std::set<wxString>& fullTold() {
    static std::set<wxString> told;
    return told;
}

}  // namespace

tumDo::tumDo(const wxString& issuePath, int pageIndex_, int pageCount_, int pageType_,
             std::shared_ptr<SolutionFile> file, bool readOnly_)
    : pageType(pageType_),
      path(solutionPathFor(issuePath)),
      pageCount(pageCount_),
      pageIndex(pageIndex_),
      readOnly(readOnly_),
      file_(std::move(file)) {
    if (!file_) {
        file_ = std::make_shared<SolutionFile>(path, pageCount);
        ownsFile_ = true;
    }
    pageCount = std::max(pageCount, file_->filePageCount());
    moves = file_->movesOf(pageIndex);
    if (!readOnly && file_->damaged()) tellDamage();
}

void tumDo::tellDamage() {
    // Kept under its own name at once: the user is told where it is, and
    // the first save may come at any moment.
    wxString text = L"Не могу прочитать файл решения\n" + path + L"\n(" + file_->damageText() + L").\n";
    switch (file_->keepDamaged()) {
    case SolutionFile::Kept::Already:
        return;  // told when it was kept
    case SolutionFile::Kept::Now:
        text += L"Он сохранён без изменений как\n" + file_->keptDamagedAs() +
                L"\nРешение продолжается с того, что удалось прочитать.";
        break;
    case SolutionFile::Kept::Failed:
        if (!damageTold().insert(path).second) return;
        text += L"Сохранить его копию не удалось, поэтому изменения в этом номере не будут сохранены.";
        break;
    case SolutionFile::Kept::NothingToKeep:
        if (!damageTold().insert(path).second) return;
        text += L"Решение этого номера не может быть сохранено, пока на этом месте не будет обычного файла.";
        break;
    }
    tum::prompt().tell(text, L"Ошибка", tum::PromptIcon::Error);
}

bool tumDo::roomFor(size_t records) {
    if (readOnly) return true;  // never written
    // One more for the marker that a record may add to open its group.
    if (file_->sizeWith(pageIndex, position + records + 1, pageCount) <= SolutionFile::kMaxFileSize)
        return true;
    if (fullTold().insert(path).second)
        tum::prompt().tell(wxString::Format(L"Решение этого номера достигло предельного размера файла решения "
                                            L"(%d МБ):\nновые ходы больше не записываются.\n"
                                            L"Все сделанное до сих пор сохраняется.",
                                            int(SolutionFile::kMaxFileSize >> 20)),
                           L"Ошибка", tum::PromptIcon::Warning);
    return false;
}

tumDo::~tumDo() {
    if (modified && !readOnly) {
        moves.resize(position);
        save();
    }
    *self_ = nullptr;  // a write still under way finds no history to mark
}

bool tumDo::save() {
    if (readOnly || !modified) return true;
    // The redo tail is not part of the solution; it stays in memory so that
    // an autosave does not take redo away from the user.
    std::vector<MoveRecord> inEffect(moves.begin(), moves.begin() + std::ptrdiff_t(position));
    remakeDataFolder();
    if (ownsFile_) file_ = std::make_shared<SolutionFile>(path, pageCount);
    // Told on this thread once the worker has written (or failed to write)
    // the file: a failure marks the history again so that the next save
    // retries, and is told to the user once until a write succeeds.
    const std::shared_ptr<tumDo*> self = self_;
    const wxString where = path;
    auto written = [self, where](bool ok) {
        if (ok) {
            failuresTold().erase(where);
            return;
        }
        if (*self) (*self)->modified = true;
        if (failuresTold().insert(where).second)
            tum::prompt().tell(L"Не могу сохранить решение: " + where, L"Ошибка", tum::PromptIcon::Error);
    };
    if (!file_->writeLater(pageIndex, inEffect, pageCount, written)) {
        written(false);
        return false;
    }
    modified = false;
    return true;
}

void tumDo::remakeDataFolder() const {
    if (wxFileName(path).GetPath() != tum::dataDir()) return;
    bool made = false;
    if (!tum::ensureDataDir(&made) || !made) return;
    // Made again now: the solution of this issue is written into it in full
    // (the parsed file holds every page); the issue files are gone with it.
    tum::prompt().tell(L"Папка данных программы\n" + tum::dataDir() +
                           L"\nбыла удалена, пока программа работала. Она создана заново, "
                           L"и решение этого номера сохранено в ней.\n"
                           L"Файлы номеров удалены вместе с папкой: добавьте номер снова, "
                           L"и его решение найдется.",
                       L"Ошибка", tum::PromptIcon::Warning);
}

void tumDo::beginMove() {
    if (position < moves.size()) {
        // Undone groups can still be redone: the group is opened by the
        // next record, which is what drops them.
        groupOpenAtTail_ = true;
        return;
    }
    if (position != 0 && moves[position - 1].code == MOVE_MARKER) return;
    record(MOVE_MARKER, 0, 0, 0, 0);
}

bool tumDo::record(uint8_t code, uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4) {
    // A selection shown unrecorded goes in before the first move after it.
    const bool owes = code != MOVE_MARKER && owedEntry_ >= 0 && entries && entries->current == owedEntry_;
    if (!roomFor(owes ? 2 : 1)) return false;
    if (groupOpenAtTail_ && code != MOVE_MARKER && position < moves.size()) {
        if (moves[position].code == MOVE_MARKER) {
            ++position;  // the undone group's marker opens the new group
        } else if (position == 0 || moves[position - 1].code != MOVE_MARKER) {
            moves.resize(position);
            moves.push_back(MoveRecord{});
            ++position;
        }
    }
    groupOpenAtTail_ = false;
    moves.resize(position);
    if (owes) {
        moves.push_back(MoveRecord{MOVE_SELECT_ENTRY, noSelectionHigh(), 0xFF, hi(owedEntry_), lo(owedEntry_)});
        ++position;
    }
    if (code != MOVE_MARKER) owedEntry_ = -1;
    moves.push_back(MoveRecord{code, b1, b2, b3, b4});
    ++position;
    modified = true;
    return true;
}

// ---- applying and reverting one record ------------------------------------
// Records come from files as well as from play, so every precondition is
// checked; a record that fails one changes nothing and counts as a fault.

namespace {

int selectionIndex(const MoveRecord& m, bool forward, int count) {
    int v = forward ? word(m.b3, m.b4) : word(m.b1, m.b2);
    return v < count ? v : -1;
}

}  // namespace

bool tumDo::apply(const MoveRecord& m, bool forward) {
    Entry* cur = entries ? entries->currentEntry() : nullptr;
    switch (m.code) {
    case MOVE_MARKER:
        return true;
    case MOVE_GRID_LETTER: {
        if (!grid || !grid->inside(m.b1, m.b2)) return false;
        uint8_t letter = forward ? m.b4 : m.b3;
        grid->setCell(m.b1, m.b2, tum::cp1251::gridByte(moveLetterChar(letter)));
        return true;
    }
    case MOVE_SELECT_ENTRY:
        if (!entries) return false;
        entries->current = selectionIndex(m, forward, entries->count());
        return true;
    case MOVE_ANSWER_LETTER:
    case MOVE_TEXT_LETTER: {
        if (!cur) return false;
        wxString& s = m.code == MOVE_ANSWER_LETTER ? cur->answer : cur->text;
        if (m.b1 >= s.length()) return false;
        s[m.b1] = moveLetterChar(forward ? m.b3 : m.b2);
        if (m.code == MOVE_ANSWER_LETTER) entries->padAnswer(*cur);
        return true;
    }
    case MOVE_PLACE:
    case MOVE_PLACE_TURNED:
        if (!cur) return false;
        if (forward) {
            cur->x = coord(m.b3);
            cur->y = coord(m.b4);
            cur->placed = 1;
        } else {
            // Back where it was before: a page may read an unplaced entry's
            // place (the line of a word still to be placed), and a page
            // rebuilt from the moves in effect has it there too.
            cur->x = coord(m.b1);
            cur->y = coord(m.b2);
            cur->placed = 0;
        }
        if (m.code == MOVE_PLACE_TURNED) cur->across = cur->across ? 0 : 1;
        return true;
    case MOVE_UNPLACE:
        if (!cur) return false;
        if (forward) {
            cur->placed = 0;
        } else {
            cur->x = coord(m.b1);
            cur->y = coord(m.b2);
            cur->placed = 1;
        }
        return true;
    case MOVE_TOGGLE_MARK: {
        int i = word(m.b1, m.b2);
        if (!entries || !entries->valid(i)) return false;
        Entry& e = entries->items[size_t(i)];
        e.mark = 1 - e.mark;
        return true;
    }
    case MOVE_SWAP_WORDS: {
        int i = word(m.b1, m.b2), n = word(m.b3, m.b4);
        if (!entries || !entries->valid(i)) return false;
        Entry& e = entries->items[size_t(i)];
        if (!hasWordPair(e.text, n)) return false;
        swapWordPair(e.text, n);
        if (hasWordPair(e.answer, n)) {
            swapWordPair(e.answer, n);
            entries->padAnswer(e);
        }
        return true;
    }
    case MOVE_PATH_START:
        if (forward) {
            paths.push_back(Path{GridPoint{coord(m.b1), coord(m.b2)}});
            return true;
        }
        if (paths.empty()) return false;
        paths.pop_back();
        return true;
    case MOVE_PATH_POINT:
        if (!forward) return true;  // the path start takes the whole path away
        if (paths.empty()) return false;
        paths.back().push_back(GridPoint{coord(m.b1), coord(m.b2)});
        return true;
    case MOVE_PATH_REMOVE: {
        size_t i = size_t(word(m.b1, m.b2));
        if (forward) {
            if (i >= paths.size()) return false;
            removedPaths.push_back(paths[i]);
            paths.erase(paths.begin() + std::ptrdiff_t(i));
            return true;
        }
        if (removedPaths.empty() || i > paths.size()) return false;
        paths.insert(paths.begin() + std::ptrdiff_t(i), removedPaths.back());
        removedPaths.pop_back();
        return true;
    }
    default:
        return false;
    }
}

// ---- recording operations -------------------------------------------------

bool tumDo::recordAndApply(uint8_t code, uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4) {
    if (!record(code, b1, b2, b3, b4)) return false;
    bool ok = apply(moves[position - 1], true);
    wxASSERT_MSG(ok, "tumDo::recordAndApply: a checked move failed");
    return ok;
}

bool tumDo::putGridLetter(int x, int y, wchar_t letter) {
    if (!grid || !grid->inside(x, y)) return false;
    uint8_t initial = grid->initialCell(x, y), now = grid->cell(x, y);
    if (initial != '+' && initial == now) return false;  // a given letter
    return recordAndApply(MOVE_GRID_LETTER, uint8_t(x), uint8_t(y), now, moveLetterByte(letter));
}

uint8_t tumDo::noSelectionHigh() const {
    // Entry 255 exists on larger pages, so "none" then needs both bytes.
    return entries && entries->count() > 255 ? 0xFF : 0x00;
}

bool tumDo::selectEntry(int index) {
    if (!entries) return false;
    int count = entries->count();
    int to = index >= 0 && index < count ? index : -1;
    int from = entries->valid(entries->current) ? entries->current : -1;
    if (to == from) return false;
    auto high = [&](int v) { return v < 0 ? noSelectionHigh() : hi(v); };
    auto low = [&](int v) { return v < 0 ? uint8_t(0xFF) : lo(v); };
    return recordAndApply(MOVE_SELECT_ENTRY, high(from), low(from), high(to), low(to));
}

void tumDo::showEntryUnrecorded(int index) {
    if (!entries || entries->valid(entries->current) || !entries->valid(index)) return;
    entries->current = index;
    owedEntry_ = index;
}

void tumDo::withdrawOwedEntry() {
    if (owedEntry_ >= 0 && entries && entries->current == owedEntry_) entries->current = -1;
    owedEntry_ = -1;
}

bool tumDo::setEntryAnswerLetter(int pos, wchar_t letter) {
    Entry* e = entries ? entries->currentEntry() : nullptr;
    if (!e) return false;
    if ((e->placed || e->fixed) && !entries->editPlacedAnswers) return false;
    // Positions are one byte: a longer answer cannot be recorded faithfully.
    if (pos < 0 || pos > 255 || size_t(pos) >= e->answer.length()) return false;
    return recordAndApply(MOVE_ANSWER_LETTER, uint8_t(pos), moveLetterByte(e->answer[size_t(pos)]),
                          moveLetterByte(letter), 0);
}

bool tumDo::setEntryTextLetter(int pos, wchar_t letter) {
    Entry* e = entries ? entries->currentEntry() : nullptr;
    if (!e || pos < 0 || pos > 255 || size_t(pos) >= e->text.length()) return false;
    return recordAndApply(MOVE_TEXT_LETTER, uint8_t(pos), moveLetterByte(e->text[size_t(pos)]),
                          moveLetterByte(letter), 0);
}

bool tumDo::placeEntry(bool acrossNow, int x, int y) {
    Entry* e = entries ? entries->currentEntry() : nullptr;
    if (!e || !fitsCoord(x) || !fitsCoord(y)) return false;
    uint8_t code = (e->across != 0) != acrossNow ? MOVE_PLACE_TURNED : MOVE_PLACE;
    return recordAndApply(code, lo(e->x), lo(e->y), lo(x), lo(y));
}

bool tumDo::unplaceEntry() {
    Entry* e = entries ? entries->currentEntry() : nullptr;
    if (!e || e->fixed) return false;
    return recordAndApply(MOVE_UNPLACE, lo(e->x), lo(e->y), lo(e->x), lo(e->y));
}

bool tumDo::toggleEntryMark(int index) {
    if (!entries || !entries->valid(index) || index > 0xFFFF) return false;
    return recordAndApply(MOVE_TOGGLE_MARK, hi(index), lo(index), 0, 0);
}

bool tumDo::swapEntryWords(int index, int n) {
    if (!entries || !entries->valid(index) || index > 0xFFFF || n > 0xFFFF) return false;
    if (!hasWordPair(entries->items[size_t(index)].text, n)) return false;
    return recordAndApply(MOVE_SWAP_WORDS, hi(index), lo(index), hi(n), lo(n));
}

void tumDo::addPath(const Path& points) {
    if (!roomFor(points.size())) return;  // a path is stored whole or not at all
    for (size_t i = 0; i < points.size(); ++i)
        recordAndApply(i == 0 ? MOVE_PATH_START : MOVE_PATH_POINT, lo(points[i].x), lo(points[i].y), 0,
                       0);
}

void tumDo::removePath(size_t n) {
    wxCHECK_RET(n < paths.size(), "tumDo::removePath: n < path.size()");
    recordAndApply(MOVE_PATH_REMOVE, hi(int(n)), lo(int(n)), 0, 0);
}

const Path& tumDo::getPath(size_t n) const {
    wxCHECK_MSG(n < paths.size(), kNoPath, "tumDo::getPath: n < path.size()");
    return paths[n];
}

// ---- undo, redo, replay -----------------------------------------------------

// A group is empty when it holds no record but its marker: a click or a
// Tab that only opened a group. Undo and redo step over such groups, so
// that every step the user takes changes something.

bool tumDo::canUndo() const {
    for (size_t i = position; i > 0; --i)
        if (moves[i - 1].code != MOVE_MARKER) return true;
    return false;
}

bool tumDo::canRedo() const {
    for (size_t i = position; i < moves.size(); ++i)
        if (moves[i].code != MOVE_MARKER) return true;
    return false;
}

bool tumDo::redoStep() {
    groupOpenAtTail_ = false;
    if (position == moves.size()) return false;
    modified = true;
    bool changed = false;
    if (moves[position].code == MOVE_MARKER) ++position;
    while (position < moves.size() && moves[position].code != MOVE_MARKER) {
        if (!apply(moves[position], true)) ++faults_;
        ++position;
        changed = true;
    }
    return changed;
}

void tumDo::redo() {
    faults_ = 0;
    withdrawOwedEntry();
    // Empty groups are stepped over, and so is an empty group that follows
    // the redone one: it was opened by the click that came after.
    while (position != moves.size() && !redoStep()) {
    }
    if (!canRedo()) {
        while (position != moves.size() && moves[position].code == MOVE_MARKER) ++position;
    }
    reportFaults(L"Не удалось повторить ход");
}

void tumDo::replayAll() {
    faults_ = 0;
    withdrawOwedEntry();
    // Replaying what the file holds leaves nothing new to save: a page only
    // looked at does not write its solution file again.
    const bool wasModified = modified;
    position = 0;
    while (position != moves.size()) redoStep();
    modified = wasModified;
    reportFaults(L"Не удалось повторить ход");
}

// The redo tail stays: only recording a new move drops it.
bool tumDo::undoStep() {
    groupOpenAtTail_ = false;
    if (position == 0) return false;
    modified = true;
    --position;
    if (moves[position].code == MOVE_MARKER) return false;
    for (;;) {
        if (!apply(moves[position], false)) ++faults_;
        if (position == 0) return true;
        --position;
        if (moves[position].code == MOVE_MARKER) return true;
    }
}

void tumDo::undo() {
    faults_ = 0;
    withdrawOwedEntry();
    while (position != 0 && !undoStep()) {
    }
    reportFaults(L"Не удалось отменить ход");
}

void tumDo::undoAll() {
    faults_ = 0;
    withdrawOwedEntry();
    while (position != 0) undoStep();
    reportFaults(L"Не удалось отменить ход");
}

void tumDo::reportFaults(const wxString& text) {
    if (faults_ > 0) tum::prompt().tell(text, L"Ошибка", tum::PromptIcon::Error);
}
