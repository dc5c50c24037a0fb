#include "engine/rules/Solution.h"

#include "engine/rules/Filling.h"
#include "engine/rules/PageState.h"
#include "engine/rules/PieceRules.h"
#include "issue/PageCommon.h"
#include "platform/ByteReader.h"
#include "platform/Cp1251.h"

#include <algorithm>

namespace rules {

namespace {

// Where a type's data keeps its solution.
enum class Source {
    // The letter grid of the data is the solved grid; the page hides what
    // the player has to find when it is built.
    GridCells,
    // Each entry's answer is its word, laid from its start along its
    // direction; the other letter cells are black cells to find when
    // `uncoveredBlack`, else the data lacks them.
    EntryAnswers,
    // The data does not hold it.
    Unknown,
};

struct Kind {
    Source source = Source::Unknown;
    RevealWay reveal = RevealWay::None;
    const wchar_t* reason = L"";
    bool byNumber = false;        // entries are linked to their cells by clue number
    bool wordInText = false;      // the word is the entry's text, not its answer
    bool gridBlacks = false;      // "-" in the data's grid is a black cell to find
    bool uncoveredBlack = false;  // a letter cell no answer covers is a black cell to find
    bool blacksMarked = false;    // the player marks the black cells ("-")
    // Where each entry belongs, for the types that place entries.
    enum class Places { None, Slots, Lines, Regions } places = Places::None;
    bool placedMarked = false;  // see PageSolution
    bool answerFilled = false;
    bool answerArranged = false;
    int textPieceLetters = 0;
};

const wchar_t* const kNoAnswers = L"В данных страницы нет ответов ко всем словам: проверить её нельзя.";
const wchar_t* const kUnreadable = L"Данные страницы не читаются: проверить её нельзя.";

Kind kindOf(int pageType) {
    Kind k;
    switch (pageType) {
    case 0:  // words placed by rows and columns: the words' ends close them
        k.source = Source::GridCells;
        k.gridBlacks = true;
        k.reveal = RevealWay::PlaceEntry;
        k.places = Kind::Places::Lines;
        k.placedMarked = k.answerFilled = true;
        break;
    case 7:  // tetromino pieces
        k.source = Source::GridCells;
        k.reveal = RevealWay::PlaceEntry;
        k.places = Kind::Places::Regions;
        break;
    case 1:  // hidden black cells
        k.source = Source::GridCells;
        k.gridBlacks = true;
        k.blacksMarked = true;
        k.reveal = RevealWay::GridLetter;
        break;
    case 2:  // the vowels given
    case 6:  // neighbour letters
        k.source = Source::GridCells;
        k.reveal = RevealWay::GridLetter;
        break;
    case 4:
    case 16:
    case 11:  // crosswords by clue number
        k.source = Source::EntryAnswers;
        k.byNumber = true;
        k.reveal = RevealWay::GridLetter;
        break;
    case 8:  // anagrams: the letters of each word put in order
        k.source = Source::EntryAnswers;
        k.byNumber = true;
        k.reveal = RevealWay::PlaceEntry;
        k.places = Kind::Places::Slots;
        k.answerArranged = true;
        break;
    case 10:  // black cells to find, listed by line
        k.source = Source::EntryAnswers;
        k.uncoveredBlack = true;
        k.blacksMarked = true;
        k.reveal = RevealWay::GridLetter;
        break;
    case 5:  // fill-in words given as words
        k.source = Source::EntryAnswers;
        k.wordInText = true;
        k.reveal = RevealWay::PlaceEntry;
        k.places = Kind::Places::Slots;
        break;
    case 21:  // word snakes: the word traced is the answer
        k.source = Source::EntryAnswers;
        k.reveal = RevealWay::PlaceEntry;
        k.places = Kind::Places::Slots;
        k.placedMarked = k.answerFilled = true;
        break;
    case 17:
    case 19:  // two words from one set of pieces: pairs of letters, letters
        k.source = Source::EntryAnswers;
        k.reveal = RevealWay::PlaceEntry;
        k.places = Kind::Places::Slots;
        k.textPieceLetters = pageType == 17 ? 2 : 1;
        break;
    case 12:  // phrases with missing letters
        k.source = Source::EntryAnswers;
        k.reveal = RevealWay::EntryLetter;
        k.places = Kind::Places::Slots;
        break;
    case 13:
        // The player finds each word's slot by its crossings: the data holds
        // neither the words nor their places.
        k.reason = L"В данных страницы нет ни ответов, ни мест слов: проверить её нельзя.";
        break;
    case 22:
    case 23:
        // Every answer the data holds is written in as a given word.
        k.reason = L"Сканворд хранит только данные ответы, а не те, что надо найти: проверить его нельзя.";
        break;
    case 9:
        // A word whose letters the data holds is placed as given.
        k.reason = L"Слова этой страницы даны без букв: верных букв в данных страницы нет.";
        break;
    case 3:
        k.reason = L"В кодворде известны только номера букв: какая буква стоит за номером, в данных страницы не "
                   L"сказано.";
        break;
    case 14:
        k.reason = L"Карточки сканворда хранят только вопросы, а не ответы: проверить страницу нельзя.";
        break;
    case 15:
        k.reason = L"В данных страницы есть только коды букв, а не сами слова: проверить её нельзя.";
        break;
    case 18:
        k.reason = L"Буквы между пересечениями даны вперемешку, а их верный порядок в данных страницы не сказан.";
        break;
    case 20:
        k.reason = L"Какие буквы половинок идут в сетку, в данных страницы не сказано: проверить её нельзя.";
        break;
    default: k.reason = L"Страница неизвестного вида: проверить её нельзя."; break;
    }
    return k;
}

// A letter byte in lower case (ё kept); 0 for a byte that is no letter.
uint8_t lowerLetter(uint8_t b) {
    if (b >= 0xC0 && b <= 0xDF) return uint8_t(b + 0x20);
    if (b == 0xA8) return 0xB8;
    if (b >= 0xE0 || b == 0xB8) return b;
    return 0;
}

// A character as the check compares it (see checkedLetter).
uint8_t checkedChar(wxUniChar c) {
    return checkedLetter(tum::cp1251::gridByte(wchar_t(smallLetters(wxString(c))[0].GetValue())));
}

PageSolution unknown(PageSolution s, const wxString& reason) {
    s.known = false;
    s.reason = reason;
    s.expected.clear();
    s.places.clear();
    s.reveal = RevealWay::None;
    return s;
}

void fromGrid(const Kind& kind, const CroFile& grid, PageSolution& s) {
    for (size_t i = 0; i < grid.cells.size(); ++i) {
        const uint8_t b = grid.cells[i];
        if (const uint8_t l = lowerLetter(b)) s.expected[i] = l;
        else if (kind.gridBlacks && b == '-') s.expected[i] = kExpectedBlack;
    }
}

// False when a letter cell is left that no answer covers (and no black
// cell belongs there).
bool fromAnswers(const Kind& kind, const CroFile& grid, EntryList& entries, PageSolution& s) {
    if (kind.byNumber) placeEntriesByNumber(entries, grid);
    CroFile laid = grid;
    for (Entry e : entries.items) {
        e.answer = smallLetters(kind.wordInText ? e.text : e.answer);
        if (!grid.inside(e.x, e.y)) continue;
        writeAnswer(e, laid, UnknownLetters::InPlace, true);
    }
    bool complete = true;
    for (size_t i = 0; i < grid.cells.size(); ++i) {
        const uint8_t b = grid.cells[i];
        if (b == ' ' || b == '-') continue;
        if (const uint8_t l = lowerLetter(laid.cells[i])) s.expected[i] = l;
        else if (kind.uncoveredBlack) s.expected[i] = kExpectedBlack;
        else complete = false;
    }
    return complete;
}

// Each entry's word belongs at its own slot (its start and direction), as
// long as the word.
void slotPlaces(const CroFile& grid, const EntryList& entries, bool wordInText, PageSolution& s) {
    for (int i = 0; i < entries.count(); ++i) {
        const Entry& e = entries.items[size_t(i)];
        if (!grid.inside(e.x, e.y)) continue;
        wxString word = wordInText ? e.text : e.answer;
        while (word.EndsWith("+")) word.RemoveLast();
        EntryPlace place{i, {e.x, e.y}, e.across != 0, {}};
        for (int k = 0; k < int(word.length()); ++k)
            place.cells.push_back({e.x + (e.across ? k : 0), e.y + (e.across ? 0 : k)});
        s.places.push_back(std::move(place));
    }
}

// The words placed by rows and columns (0): an entry's word lies in its row
// (column) as a whole run of letter cells of its length whose letters agree
// with the letters the word shows ("+" an unknown one); the first such run
// that no earlier word took.
void linePlaces(const EntryList& entries, PageSolution& s) {
    // Runs taken, per direction: a row word and a column word may start in one cell.
    std::vector<uint8_t> taken[2] = {std::vector<uint8_t>(s.expected.size(), 0),
                                     std::vector<uint8_t>(s.expected.size(), 0)};
    auto letterAt = [&](int x, int y) {
        const uint8_t e = s.expectedAt(x, y);
        return e != kExpectedBlack ? e : uint8_t(0);
    };
    for (int i = 0; i < entries.count(); ++i) {
        const Entry& e = entries.items[size_t(i)];
        const bool across = e.across != 0;
        const int line = across ? e.y : e.x, lines = across ? s.height : s.width;
        const int length = across ? s.width : s.height;
        const wxString word = smallLetters(e.answer);
        if (line < 0 || line >= lines || word.empty()) continue;
        auto cellAt = [&](int k) { return across ? GridPoint{k, line} : GridPoint{line, k}; };
        for (int start = 0; start + int(word.length()) <= length; ++start) {
            const GridPoint before = cellAt(start - 1), after = cellAt(start + int(word.length()));
            if (letterAt(before.x, before.y) || letterAt(after.x, after.y)) continue;  // not a whole run
            bool fits = !taken[across][size_t(cellAt(start).x * s.height + cellAt(start).y)];
            for (int k = 0; k < int(word.length()) && fits; ++k) {
                const GridPoint c = cellAt(start + k);
                const uint8_t want = letterAt(c.x, c.y);
                fits = want && (word[size_t(k)] == '+' || checkedChar(word[size_t(k)]) == checkedLetter(want));
            }
            if (!fits) continue;
            EntryPlace place{i, cellAt(start), across, {}};
            for (int k = 0; k < int(word.length()); ++k) place.cells.push_back(cellAt(start + k));
            taken[across][size_t(place.start.x * s.height + place.start.y)] = 1;
            s.places.push_back(std::move(place));
            break;
        }
    }
}

// The tetromino pieces (7): the page's entries are its pieces in the order
// of their numbers (the own block holds each cell's piece number), and a
// piece belongs in the region it was cut from, placed by its first cell
// row by row.
bool regionPlaces(const CroFile& grid, tum::ByteReader& own, PageSolution& s) {
    const uint8_t* numbers = nullptr;
    if (!own.bytes(grid.cells.size(), numbers)) return false;
    std::vector<std::vector<GridPoint>> regions(256);
    for (int y = 0; y < grid.height; ++y)
        for (int x = 0; x < grid.width; ++x) regions[numbers[grid.index(x, y)]].push_back({x, y});
    for (std::vector<GridPoint>& cells : regions) {
        if (cells.empty()) continue;
        const GridPoint start = cells.front();
        s.places.push_back({int(s.places.size()), start, true, std::move(cells)});
    }
    return true;
}

// Two letters as the check compares them (capitals too).
bool sameLetter(wxUniChar a, wxUniChar b) { return checkedChar(a) == checkedChar(b); }

// The piece swaps that make a text of pieces begin with `word`, one piece
// after the other (as the player drags them); false when its pieces cannot
// make the word.
bool piecesInOrder(wxString text, const wxString& word, int perPiece,
                   std::vector<std::pair<int, wchar_t>>& changes) {
    auto pieceIs = [&](int q, int p) {
        for (int k = 0; k < perPiece; ++k) {
            const size_t at = size_t(q * perPiece + k), want = size_t(p * perPiece + k);
            if (at >= text.length() || want >= word.length() || !sameLetter(text[at], word[want])) return false;
        }
        return true;
    };
    const int pieces = int(text.length()) / perPiece, needed = (int(word.length()) + perPiece - 1) / perPiece;
    for (int p = 0; p < needed; ++p) {
        int q = p;
        while (q < pieces && !pieceIs(q, p)) ++q;
        if (q == pieces) return false;
        for (const auto& [position, letter] : pieceSwap(text, q, p, perPiece)) {
            text[size_t(position)] = letter;
            changes.emplace_back(position, letter);
        }
    }
    return true;
}

// The letter changes that put the letters of an answer (blanks kept) into
// the order of `word`; false when they are not the word's letters.
bool lettersInOrder(const wxString& answer, const wxString& word, std::vector<std::pair<int, wchar_t>>& changes) {
    std::vector<uint8_t> have, want;
    wxString target = answer;
    size_t k = 0;
    for (size_t i = 0; i < answer.length(); ++i) {
        if (answer[i] == ' ') continue;
        if (k == word.length()) return false;
        have.push_back(checkedChar(answer[i]));
        want.push_back(checkedChar(word[k]));
        target[i] = word[k++];
    }
    std::sort(have.begin(), have.end());
    std::sort(want.begin(), want.end());
    if (k != word.length() || have != want) return false;
    for (size_t i = 0; i < answer.length(); ++i)
        if (target[i] != answer[i]) changes.emplace_back(int(i), wchar_t(target[i].GetValue()));
    return true;
}

}  // namespace

uint8_t checkedLetter(uint8_t cellByte) {
    const uint8_t l = lowerLetter(cellByte);
    return l == 0xB8 ? uint8_t(0xE5) : l;
}

PageSolution solutionOfPage(int pageType, const uint8_t* data, size_t size) {
    PageSolution s;
    s.pageType = pageType;
    const Kind kind = kindOf(pageType);
    if (kind.source == Source::Unknown) return unknown(std::move(s), kind.reason);
    tum::ByteReader reader(data, size);
    CroFile grid;
    EntryList entries;
    if (!readPageCommon(reader, pageType, grid, entries)) return unknown(std::move(s), kUnreadable);
    s.width = grid.width;
    s.height = grid.height;
    s.expected.assign(grid.cells.size(), 0);
    if (kind.source == Source::GridCells) fromGrid(kind, grid, s);
    else if (!fromAnswers(kind, grid, entries, s)) return unknown(std::move(s), kNoAnswers);
    switch (kind.places) {
    case Kind::Places::None: break;
    case Kind::Places::Slots: slotPlaces(grid, entries, kind.wordInText, s); break;
    case Kind::Places::Lines: linePlaces(entries, s); break;
    case Kind::Places::Regions:
        if (!regionPlaces(grid, reader, s)) return unknown(std::move(s), kUnreadable);
        break;
    }
    s.placedMarked = kind.placedMarked;
    s.answerFilled = kind.answerFilled;
    s.answerArranged = kind.answerArranged;
    s.textPieceLetters = kind.textPieceLetters;
    s.known = true;
    s.reveal = kind.reveal;
    s.blacksMarked = kind.blacksMarked;
    return s;
}

std::vector<GridPoint> wrongCells(const PageSolution& solution, const CroFile& grid) {
    std::vector<GridPoint> wrong;
    if (!solution.known || grid.width != solution.width || grid.height != solution.height) return wrong;
    for (int x = 0; x < grid.width; ++x)
        for (int y = 0; y < grid.height; ++y) {
            const uint8_t e = solution.expectedAt(x, y);
            if (!e) continue;
            const uint8_t b = grid.cell(x, y);
            const uint8_t held = checkedLetter(b);
            // A "-" in a letter cell is wrong only where the player blackens
            // cells; elsewhere the page itself closes words with it.
            const bool bad = e == kExpectedBlack ? held != 0
                                                 : ((b == '-' && solution.blacksMarked) || (held && held != checkedLetter(e)));
            if (bad) wrong.push_back({x, y});
        }
    return wrong;
}

bool isSolvedCorrectly(const PageSolution& solution, const CroFile& grid) {
    if (!solution.known || grid.width != solution.width || grid.height != solution.height) return false;
    for (int x = 0; x < grid.width; ++x)
        for (int y = 0; y < grid.height; ++y) {
            const uint8_t e = solution.expectedAt(x, y);
            if (!e) continue;
            const uint8_t b = grid.cell(x, y);
            const bool right = e != kExpectedBlack            ? checkedLetter(b) == checkedLetter(e)
                               : solution.blacksMarked ? b == '-'
                                                       : checkedLetter(b) == 0;
            if (!right) return false;
        }
    return true;
}

bool currentPageSolvedCorrectly(tumNumber& issue, StateBuilder build) {
    const IssuePage* record = issue.currentPage();
    if (!record) return false;
    const PageSolution solution = solutionOfPage(*record);
    if (!solution.known) return false;
    const std::unique_ptr<PageState> state = buildPageState(issue, issue.current, build);
    return state && isSolvedCorrectly(solution, state->grid);
}

std::optional<RevealMove> revealCell(const PageSolution& solution, const CroFile& grid, int x, int y) {
    if (!solution.known || solution.reveal != RevealWay::GridLetter || grid.width != solution.width ||
        grid.height != solution.height)
        return std::nullopt;
    const uint8_t e = solution.expectedAt(x, y);
    if (!e || e == kExpectedBlack || checkedLetter(grid.cell(x, y)) == checkedLetter(e)) return std::nullopt;
    return RevealMove{{x, y}, tum::cp1251::letterChar(e)};
}

std::optional<PlacementReveal> revealPlacement(const PageSolution& solution, const EntryList& entries, int x, int y) {
    if (!solution.known || solution.reveal != RevealWay::PlaceEntry) return std::nullopt;
    auto standsAt = [](const Entry& e, const EntryPlace& p) {
        return (e.placed || e.fixed) && e.x == p.start.x && e.y == p.start.y && (e.across != 0) == p.across;
    };
    // Of the entries that belong at the cell (two where words cross), the
    // first that is not in its place yet.
    const EntryPlace* place = nullptr;
    for (const EntryPlace& p : solution.places) {
        if (place || !entries.valid(p.entry)) continue;
        const Entry& e = entries.items[size_t(p.entry)];
        if (e.fixed || standsAt(e, p)) continue;
        for (const GridPoint& c : p.cells)
            if (c == GridPoint{x, y}) place = &p;
    }
    if (!place) return std::nullopt;
    PlacementReveal reveal{{}, {}, {}, *place, solution.placedMarked};
    for (int i = 0; i < entries.count(); ++i) {
        const Entry& e = entries.items[size_t(i)];
        if (i == place->entry ? e.placed : (!e.fixed && standsAt(e, *place))) reveal.unplace.push_back(i);
    }
    wxString word;
    for (const GridPoint& c : place->cells) {
        const uint8_t e = solution.expectedAt(c.x, c.y);
        word += e && e != kExpectedBlack ? tum::cp1251::letterChar(e) : L'+';
    }
    const Entry& entry = entries.items[size_t(place->entry)];
    if (solution.textPieceLetters > 0 && !piecesInOrder(entry.text, word, solution.textPieceLetters, reveal.textLetters))
        return std::nullopt;
    if (solution.answerArranged && !lettersInOrder(entry.answer, word, reveal.answerLetters)) return std::nullopt;
    // The letters of the word its answer does not show yet.
    for (size_t k = 0; solution.answerFilled && k < word.length(); ++k)
        if (word[k] != '+' && (k >= entry.answer.length() || entry.answer[k] != word[k]))
            reveal.answerLetters.emplace_back(int(k), wchar_t(word[k].GetValue()));
    return reveal;
}

std::vector<EntryLetterReveal> revealEntryLetters(const PageSolution& solution, const EntryList& entries, int x, int y) {
    std::vector<EntryLetterReveal> out;
    if (!solution.known || solution.reveal != RevealWay::EntryLetter) return out;
    const uint8_t want = solution.expectedAt(x, y);
    if (!want || want == kExpectedBlack) return out;
    const wchar_t letter = tum::cp1251::letterChar(want);
    for (const EntryPlace& p : solution.places) {
        if (!entries.valid(p.entry) || entries.items[size_t(p.entry)].fixed) continue;
        const Entry& e = entries.items[size_t(p.entry)];
        size_t k = 0;
        while (k < p.cells.size() && p.cells[k] != GridPoint{x, y}) ++k;
        if (k == p.cells.size()) continue;
        // The k-th missing letter of the phrase as it stands.
        size_t at = 0, missing = 0;
        for (; at < e.text.length(); ++at)
            if (e.text[at] == '+' && missing++ == k) break;
        if (at >= e.text.length() || at >= e.answer.length()) continue;
        if (!sameLetter(e.answer[at], letter)) out.push_back({p.entry, int(at), letter});
    }
    return out;
}

bool recordReveal(tumDo& history, const std::vector<EntryLetterReveal>& letters) {
    bool recorded = false;
    for (const EntryLetterReveal& l : letters) {
        history.selectEntry(l.entry);
        recorded = history.setEntryAnswerLetter(l.position, l.letter) || recorded;
    }
    return recorded;
}

bool recordReveal(tumDo& history, const RevealMove& move) {
    return history.putGridLetter(move.cell.x, move.cell.y, move.letter);
}

bool recordReveal(tumDo& history, const PlacementReveal& reveal) {
    for (int i : reveal.unplace) {
        history.selectEntry(i);
        if (history.unplaceEntry() && reveal.marked) history.toggleEntryMark(i);
    }
    history.selectEntry(reveal.place.entry);
    for (const auto& [position, letter] : reveal.textLetters) history.setEntryTextLetter(position, letter);
    for (const auto& [position, letter] : reveal.answerLetters) history.setEntryAnswerLetter(position, letter);
    if (reveal.marked) history.toggleEntryMark(reveal.place.entry);
    const bool placed = history.placeEntry(reveal.place.across, reveal.place.start.x, reveal.place.start.y);
    history.selectEntry(-1);
    return placed;
}

std::vector<GridPoint> wordCells(const CroFile& grid, const Entry& entry) {
    std::vector<GridPoint> cells;
    const int dx = entry.across ? 1 : 0, dy = entry.across ? 0 : 1;
    for (int x = entry.x, y = entry.y; grid.isLetterCell(x, y); x += dx, y += dy) cells.push_back({x, y});
    return cells;
}

std::vector<RevealMove> revealWord(const PageSolution& solution, const CroFile& grid, const Entry& entry) {
    std::vector<RevealMove> moves;
    for (const GridPoint& c : wordCells(grid, entry))
        if (auto m = revealCell(solution, grid, c.x, c.y)) moves.push_back(*m);
    return moves;
}

int nextEntryWithEmptyCell(const CroFile& grid, const EntryList& entries, int from, bool forward,
                           const std::function<bool(int)>& shown) {
    const int n = entries.count();
    if (n == 0) return -1;
    const int start = entries.valid(from) ? from : (forward ? -1 : n);
    for (int step = 1; step <= n; ++step) {
        const int i = ((start + (forward ? step : -step)) % n + n) % n;
        if (shown && !shown(i)) continue;
        for (const GridPoint& c : wordCells(grid, entries.items[size_t(i)]))
            if (grid.cell(c.x, c.y) == '+') return i;
    }
    return -1;
}

}  // namespace rules
