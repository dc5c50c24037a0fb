/*
 * Lends the page's grid and entry list to its history, and paints answer letters as a strip of
 * cells. The constructor fills both from the page data and gives the history raw pointers to them;
 * the destructor takes these back before it frees the grid.
 */
#include "engine/tumNetBase.h"

#include "engine/EntryPictures.h"
#include "engine/PageStyle.h"
#include "engine/ShownPages.h"
#include "issue/PageCommon.h"
#include "issue/tumDo.h"
#include "platform/ByteReader.h"

#include <wx/dc.h>

tumNetBase::tumNetBase(tumDo* h, tum::ByteReader& pageData, wxWindow* c, const PageTraits& traits)
    : history(h), grid(std::make_unique<tumCro>()), canvas(c), style(&PageStyle::shared()), traits_(traits) {
    // Texts are cut to what any page can show as they are read, before
    // anything measures them.
    loaded_ = history && readPageCommon(pageData, history->pageType, *grid, entries, kMaxShownEntryText);
    // A null history also ends here. The grid becomes 0 by 0 but still exists, so the pointer lent
    // below is valid.
    if (!loaded_) {
        pageData.fail();
        grid->resize(0, 0);
        entries.items.clear();
    }
    if (history) {
        history->grid = grid.get();
        history->entries = &entries;
    }
    if (canvas) ShownPages::add(history);
}

tumNetBase::~tumNetBase() {
    // Needs the history pointer, so it comes before the delete below.
    if (canvas) ShownPages::remove(history);
    if (history) {
        history->grid = nullptr;
        history->entries = nullptr;
    }
    grid.reset();
    if (ownsHistory_) delete history;  // saves the solution file when modified
    history = nullptr;
}

wxString tumNetBase::stripText() {
    const Entry* e = entries.currentEntry();
    if (!e) return wxString();
    if ((!e->placed && !e->fixed) || entries.editPlacedAnswers) return e->answer;
    return wxString();
}

void tumNetBase::drawWordStrip(wxDC& dc, const wxString& text) {
    if (text.empty()) return;
    const int n = int(text.length());
    // The index outlives a change of text: 6 with a four-letter text becomes 3.
    if (stripIndex >= n) stripIndex = n - 1;
    if (stripIndex < 0) stripIndex = 0;
    const int s = layout.cellSize;
    const wxPoint origin = layout.stripOrigin(text);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(style->shadow));
    for (int i = 0; i < n; ++i) {
        const wxUniChar c = text[size_t(i)];
        // A space draws nothing but keeps its cell's width: with s = 32, the character at i = 2
        // starts 64 pixels along either way.
        if (c == ' ') continue;
        const int x = origin.x + i * s;
        dc.DrawRectangle(x + s / 8, origin.y + s / 8, s + 1, s + 1);
        dc.DrawBitmap(layout.cellPicture(i == stripIndex ? CellStyle::Current : CellStyle::Selected), x, origin.y);
        if (c != '+') layout.drawLetter(dc, x, origin.y, s, CellStyle::Plain, int(c.GetValue()), 0);
    }
}
