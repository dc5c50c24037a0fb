#include "puzzles/BBNet.h"

#include "engine/EntryPictures.h"
#include "engine/PageStyle.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <memory>

namespace {

const int kFragments = 6;

// The colours of a picture variant: 0 plain, 1 current, 2 marked.
struct Variant {
    wxColour band, edge, text;
};

Variant variant(const PageStyle& st, int k) {
    switch (k) {
    case 1: return {st.band2, st.tabActive, st.tabTextActive};
    case 2: return {st.band3, st.tab3, st.tabText3};
    default: return {st.bandLight, st.tab, st.tabText};
    }
}

// Three boxes of two words in a picture, the first box's left edge at
// `x0`, the boxes `d` wide and `h` high; the words centred, their tops
// `first` and `first + step` below the boxes' top. A word wider than its
// box is drawn in a smaller font so that it stays inside.
struct Boxes {
    int d = 0, h = 0, first = 0, step = 0;
};

void drawBoxes(wxDC& dc, PageStyle& st, int x0, int y0, const Boxes& b, const std::vector<wxString>& words,
               const wxColour& boxTop, const wxColour& boxBottom, const wxColour& outline,
               const wxColour& text, int pointSize, int penWidth) {
    const int d = b.d;
    for (int k = 0; k < 3; ++k) {
        const wxRect box(x0 + k * d, y0, d + 1, b.h);
        dc.GradientFillLinear(box, boxTop, boxBottom, wxSOUTH);
        dc.SetPen(wxPen(outline, penWidth));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(box);
        dc.SetTextForeground(text);
        const int room = std::max(1, d - 4);
        for (int line = 0; line < 2; ++line) {
            const wxString& w = words[size_t(2 * k + line)];
            if (w.empty()) continue;
            int size = std::max(1, pointSize);
            dc.SetFont(st.textFont(size));
            wxSize ext = dc.GetTextExtent(w);
            if (ext.GetWidth() > room) {
                size = std::max(1, size * room / ext.GetWidth());
                dc.SetFont(st.textFont(size));
                ext = dc.GetTextExtent(w);
            }
            dc.DrawText(w, box.x + (box.width - ext.GetWidth()) / 2, y0 + b.first + line * b.step);
        }
    }
}

// Square boxes as on paper: the first line d/8 below the top, the second
// 3d/8 lower.
Boxes squareBoxes(int d) { return {d, d, d / 8, 3 * d / 8}; }

}  // namespace

tumNet* BBNet::load(tumDo* history, tum::ByteReader& pageData, wxWindow* canvas, const PageTraits& traits) {
    std::unique_ptr<BBNet> page(new BBNet(history, pageData, canvas, traits));
    if (!page->loaded()) return nullptr;
    page->setUp();
    page->entries.numberedEntries = 0;
    page->layout.setScaledPanel(224);
    page->layOutEntries();
    BBNet* self = page.get();
    page->entryDrawer = [self](const Entry& e, int highlight) { return self->drawEntryPicture(e, highlight); };
    return page.release();
}

std::vector<wxString> BBNet::fragments(const wxString& text) {
    std::vector<wxString> out;
    wxString piece;
    auto flush = [&] {
        if (!piece.empty()) out.push_back(piece);
        piece.clear();
    };
    for (wxUniChar c : text) {
        if (c == ' ' || c == '-' || c == '\n')
            flush();
        else
            piece += c;
    }
    flush();
    // "12." is the clue number: it places the entry and is no fragment.
    if (!out.empty() && out.front().EndsWith(".")) {
        long n = 0;
        if (out.front().Left(out.front().length() - 1).ToLong(&n) && n > 0) out.erase(out.begin());
    }
    out.resize(kFragments);
    return out;
}

// Drawn when the panel first shows the entry (a page of thousands of clues
// draws only the screenful it shows).
BBNet::BoxRows BBNet::boxRows() const {
    // The boxes as wide as a third of the panel and as high as their two
    // lines of the panel's clue text need: the whole list fits beside the
    // grid far more often than with square boxes.
    const int w = std::max(14, layout.panelWidth);
    const int d = (w - 13) / 3;
    wxCoord tw = 0, lh = 0;
    {
        wxBitmap probe(1, 1, 24);
        wxMemoryDC dc(probe);
        dc.SetFont(style->textFont(layout.textPoints()));
        dc.GetTextExtent("1", &tw, &lh);
    }
    const int gap = std::max(2, int(lh) / 3);
    return {w, d, std::min(d, 2 * int(lh) + 3 * gap), gap, int(lh) + gap};
}

int BBNet::boxHeight() const { return boxRows().height; }

// Drawn when the panel first shows the entry (a page of thousands of clues
// draws only the screenful it shows).
wxBitmap BBNet::drawEntryPicture(const Entry& e, int highlight) const {
    const BoxRows r = boxRows();
    const int w = r.width, d = r.d, h = r.height;
    const std::vector<wxString> words = fragments(e.text);
    const Variant v = variant(*style, highlight);
    wxBitmap picture(w, h + 14, 24);
    {
        // The boxes on a plain band; the words in the panel's clue size
        // (smaller only where a word is wider than its box).
        wxMemoryDC dc(picture);
        dc.SetBackground(wxBrush(style->background));
        dc.Clear();
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(v.band));
        dc.DrawRectangle(0, 0, w, h + 12);
        drawBoxes(dc, *style, 6, 6, Boxes{d, h, (h - 2 * r.step + r.gap) / 2, r.step}, words, v.band, v.band,
                  style->gridLine, v.text, layout.textPoints(), 1);
    }
    // A solved clue dimmed, its words still readable.
    return e.mark == 1 ? dimmed(picture, v.band) : picture;
}

// On paper the grid carries the clue numbers, which the printed clues
// begin with (the screen links clue and word by clicking instead).
void BBNet::drawForPrint(int width, int height, int) {
    printGridAndLines(width, height);
}

// A printed clue: its number, then the three boxes, two cells each.
void BBNet::printEntry(Entry& entry, int number) {
    const int c = std::max(4, layout.cellSize);
    const int d = 2 * c;
    const int label = c;
    const wxFont font = style->textFont(std::max(1, c / 4));
    const wxString n = wxString::Format("%d.", number);
    const std::vector<wxString> words = fragments(entry.text);
    const int pen = std::max(1, printDpi / 150);
    PageStyle* st = style;
    // Drawn again on vector devices, so that the printed words stay text.
    printPictures.push_back(PrintPicture::drawn(label + 3 * d + c / 2, d + c / 2, [=](wxDC& dc, int x, int y) {
        dc.SetFont(font);
        dc.SetTextForeground(*wxBLACK);
        dc.DrawText(n, x + label - dc.GetTextExtent(n).GetWidth() - c / 8, y + c / 4 + d / 8);
        drawBoxes(dc, *st, x + label, y + c / 4, squareBoxes(d), words, *wxWHITE, *wxWHITE, *wxBLACK, *wxBLACK, c / 4, pen);
    }));
}
