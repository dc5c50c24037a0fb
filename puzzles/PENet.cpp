/*
 * Runs a page on which typed words are fitted into the grid's slots, after cutting each clue's
 * list of crossing clues out of its text at load. The entries hold the state and the grid letters
 * are derived from them: a click places or removes an entry through the history, then rebuild
 * rewrites the grid. The selected slot and the strip text together give the preview, and a click
 * applies the same length test before it places a word. Printing turns the crossing lists back
 * into numbers and flows the clues over sheet-high pictures.
 */
#include "puzzles/PENet.h"

#include "engine/HtmlPictures.h"
#include "engine/rules/Filling.h"
#include "issue/tumDo.h"
#include "puzzles/SlotPlacement.h"

#include <wx/dc.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <memory>
#include <set>

// The page is owned here until it has loaded and been built, so a failed load frees it and returns
// null.
tumNet* PENet::load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits) {
    std::unique_ptr<PENet> page(new PENet(history, pageData, canvas, traits));
    if (!page->loaded()) return nullptr;
    page->build();
    return page.release();
}

PENet::PENet(tumDo* h, tum::ByteReader& pageData, wxWindow* c, const PageTraits& t) : tumNet(h, pageData, c, t) {}

void PENet::build() {
    layout.marginLeft = 0;
    layout.marginTop = 2;  // room for the word strip
    layout.setScaledPanel(240);
    layout.tabTitles = {L"Слово и его пересечения"};
    entries.answerPadded = 1;

    // "<label> <clue> (<numbers of the crossing clues>)": the panel shows
    // the label and the clue, the numbers become the crossings.
    const int n = entries.count();
    crossings_.assign(size_t(n), {});
    for (int i = 0; i < n; ++i) {
        Entry& e = entries.items[size_t(i)];
        // With at least five clues, clue 3 reading "3 Река (5, 1, 5)" keeps the text "3 Река" and
        // gets the crossings 0 and 4. Without a parenthesis the whole text stays and the list is
        // empty.
        const size_t paren = e.text.find('(');
        const wxString head = paren == wxString::npos ? e.text : e.text.Left(paren);
        // The set sorts the indices and drops repeats; the binary search in isEntryShown depends
        // on that order.
        std::set<int> crossed;
        if (paren != wxString::npos) {
            wxStringTokenizer numbers(e.text.Mid(paren + 1), ", )", wxTOKEN_STRTOK);
            while (numbers.HasMoreTokens()) {
                long k = 0;
                // Numbers are 1-based; one past the clues names nothing.
                if (numbers.GetNextToken().ToLong(&k) && k > 0 && k <= n && k - 1 != i) crossed.insert(int(k - 1));
            }
        }
        crossings_[size_t(i)].assign(crossed.begin(), crossed.end());
        wxString text = head;
        text.Trim();
        e.text = text;
        if (!e.fixed) e.placed = 0;
        entries.padAnswer(e);
    }
    layoutEntries(layout.panelWidth);
    makeMarkerPicture();
    // The given words are part of the puzzle, not of the player's work.
    rebuild();
    grid->initialCells = grid->cells;
}

void PENet::rebuild() { rules::applyPlacedEntries(entries, *grid, rules::UnknownLetters::InPlace); }

bool PENet::isEntryShown(int i) {
    const int c = entries.current;
    if (!entries.valid(c) || i == c) return true;
    const std::vector<int>& list = crossings_[size_t(c)];
    return std::binary_search(list.begin(), list.end(), i);
}

void PENet::syncFromHistory() { rebuild(); }

// The current clue decides which clues the panel lists, so a scroll position from the former list
// would mean nothing in the new one.
void PENet::onEntrySelected(int) { firstShownEntry = 0; }

std::vector<slots::PreviewCell> PENet::preview() {
    const GridPoint start = history->selStart();
    if (start.x == -1 && start.y == -1) return {};
    const slots::Slot slot = slots::slotAt(*grid, start, history->across());
    const wxString t = stripText();
    // The strip text is one character longer than the word it stands for: a slot of 5 cells needs
    // a text of 6.
    const bool active = int(t.length()) == slot.length + 1;
    return slots::slotPreview(*grid, slot, t, active);
}

void PENet::drawPage(wxDC& dc) { slots::drawSlotPreview(dc, layout, preview()); }

void PENet::addShownPieces(ShownPieces& pieces) { slots::addPreviewPieces(pieces, layout, preview()); }

void PENet::onOtherClick(int, int, bool) {
    history->selectEntry(-1);
    refresh();
}

// The direction is compared as well, because an across word and a down word can start in the same
// cell.
int PENet::placedAtSelection() const {
    const GridPoint start = history->selStart();
    const bool across = history->across();
    for (int i = 0; i < entries.count(); ++i) {
        const Entry& e = entries.items[size_t(i)];
        if ((e.placed || e.fixed) && (e.across != 0) == across && e.x == start.x && e.y == start.y) return i;
    }
    return -1;
}

void PENet::onCellClick(int col, int row, bool right) {
    const GridPoint sel = history->selStart();
    if (sel.x == -1 && sel.y == -1) {
        history->selectEntry(-1);
        refresh();
        return;
    }
    // A click on the cursor cell turns to the crossing slot, except when the
    // word in the strip fits the slot shown: then it goes where the preview
    // showed it.
    bool keep = right;
    if (!right && history->cursor() == GridPoint{col, row}) {
        const slots::Slot shown = slots::slotAt(*grid, sel, history->across());
        keep = int(stripText().length()) == shown.length + 1;
    }
    setCursor(keep, col, row);
    // Looked up only after setCursor, since the search goes by the selection as this click leaves
    // it.
    const int found = placedAtSelection();
    if (right) {
        history->selectEntry(found);
        if (found >= 0) {
            scrollPanelToCurrent();
            onEntrySelected(found);
            // The mark flips only when unplaceEntry reports success, which reverses the flip made
            // when the word was placed.
            if (history->unplaceEntry()) history->toggleEntryMark(found);
            rebuild();
        }
        refresh();
        return;
    }
    if (found >= 0) {
        history->selectEntry(found);
        scrollPanelToCurrent();
        onEntrySelected(found);
        refresh();
        return;
    }
    const Entry* e = entries.currentEntry();
    if (!e) return;
    if (e->placed || e->fixed) {
        history->selectEntry(-1);
        refresh();
        return;
    }
    const int current = entries.current;
    const slots::Slot slot = slots::slotAt(*grid, history->selStart(), history->across());
    const wxString t = stripText();
    // The length is tested first, so wordFits gets a word exactly as long as the slot, with the
    // extra strip character cut off.
    if (slot.length < 1 || int(t.length()) != slot.length + 1 || !slots::wordFits(*grid, slot, t.Left(slot.length)))
        return;  // another length, or a clash: nothing changes
    history->placeEntry(history->across(), slot.start.x, slot.start.y);
    history->toggleEntryMark(current);
    rebuild();
    refresh();
}

// ---- printing ------------------------------------------------------------------

std::vector<wxString> PENet::clueParagraphs() const {
    std::vector<wxString> out;
    for (int i = 0; i < entries.count(); ++i) {
        const Entry& e = entries.items[size_t(i)];
        // The label up to the first space gives way to the entry's own number: "3 Река" with
        // crossings 0 and 4 prints as "3. Река (1, 5)". A fixed entry is bold throughout, others
        // only in their number.
        const size_t space = e.text.find(' ');
        const wxString clue = escapeHtml(space == wxString::npos ? wxString() : e.text.Mid(space + 1));
        wxString numbers;
        for (int k : crossings_[size_t(i)]) numbers += (numbers.empty() ? "" : ", ") + wxString::Format("%d", k + 1);
        wxString p = wxString::Format("<b>%d. ", i + 1);
        if (!e.fixed) p += "</b>";
        p += clue + " (" + numbers + ")";
        if (e.fixed) p += "</b>";
        out.push_back(p);
    }
    return out;
}

// The first clue picture gets the height left by the grid and one more cell: for height 1000,
// cells of 20 and 15 rows, 1000 - 320 = 680.
void PENet::drawForPrint(int a, int height, int cellSize) {
    printPictures.push_back(gridOnPaper());
    HtmlPictures html(printDpi);
    // Paragraph after paragraph, each whole in one picture: the first below
    // the grid, then as many sheet-high pictures as the rest needs.
    int room = std::max(1, height - cellSize * (grid->height + 1));
    std::vector<std::pair<wxString, int>> inPicture;  // paragraph and its top
    int y = 0;
    auto flush = [&](int pictureHeight) {
        std::vector<PrintPicture::Drawing> drawings;
        for (const auto& [text, top] : inPicture) drawings.push_back(html.drawing(text, 0, top, a, pictureHeight));
        // The drawings are captured by value because the list they come from is local to flush.
        printPictures.push_back(PrintPicture::drawn(a, pictureHeight, [drawings](wxDC& dc, int x, int yy) {
            for (const PrintPicture::Drawing& d : drawings) d(dc, x, yy);
        }));
        inPicture.clear();
        y = 0;
    };
    bool first = true;
    for (const wxString& p : clueParagraphs()) {
        const int h = std::max(1, html.height(p, a));
        if (y + h > room && !inPicture.empty()) {
            flush(first ? room : y);
            first = false;
            room = std::max(1, height);
        } else if (y + h > room && first) {
            printPictures.push_back(PrintPicture::drawn(a, room, {}));  // the first picture, empty
            first = false;
            room = std::max(1, height);
        }
        // A paragraph taller than a full sheet is still kept whole, and its picture grows past the
        // sheet height.
        inPicture.emplace_back(p, y);
        y += h;
    }
    // Without clues one empty picture still follows the grid. The first picture fills its room;
    // later ones end with their last paragraph.
    if (!inPicture.empty() || first) flush(first ? room : std::max(1, y));
}
