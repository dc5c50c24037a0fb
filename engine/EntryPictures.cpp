#include "engine/EntryPictures.h"

#include "engine/EntryPictureCache.h"
#include "engine/PageStyle.h"
#include "issue/Entry.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

const wchar_t kEmDash = 0x2014;
// Space left and right of the text inside the panel.
const int kTextMargin = 8;
// Space between the label column and the text.
const int kLabelGap = 5;

// A DC for measuring texts outside painting.
class MeasureDC {
public:
    MeasureDC() : bitmap_(1, 1, 24), dc_(bitmap_) {}
    wxDC& dc() { return dc_; }

private:
    wxBitmap bitmap_;
    wxMemoryDC dc_;
};

// The label of a numbered text (up to its first space) and where the rest
// starts; the whole text is the label when it has no space.
size_t labelEnd(const wxString& text) {
    size_t sp = text.find(' ');
    return sp == wxString::npos ? text.length() : sp;
}

// Splits a word wider than `width` between characters: each piece takes as
// many characters as fit, at least one, so no character is lost.
std::vector<wxString> splitWord(wxDC& dc, const wxString& word, int width) {
    wxArrayInt ext;
    if (word.empty() || !dc.GetPartialTextExtents(word, ext) || ext.empty() || ext.Last() <= width)
        return {word};
    std::vector<wxString> pieces;
    size_t start = 0;
    int offset = 0;
    while (start < word.length()) {
        size_t end = start + 1;  // at least one character a line
        while (end < word.length() && ext[end] - offset <= width) ++end;
        pieces.push_back(word.Mid(start, end - start));
        offset = ext[end - 1];
        start = end;
    }
    return pieces;
}

// wrapEntry on a DC whose font is the text font.
void wrapEntryOn(wxDC& dc, Entry& e, int width, bool numbered);

ptrdiff_t entryIndexKey(int highlight, int mark) { return highlight + 32 * mark; }

EntryPictureCache& cacheOf(Entry& e) {
    if (!e.pictureCache) e.pictureCache = std::make_shared<EntryPictureCache>();
    return *e.pictureCache;
}

}  // namespace

wxBitmap hatched(const wxBitmap& picture, int x0, int y0, int x1, int y1) {
    wxImage img = picture.ConvertToImage();
    unsigned char* data = img.GetData();
    const int w = img.GetWidth();
    x1 = std::min(x1, w);
    y1 = std::min(y1, img.GetHeight());
    for (int y = std::max(0, y0); y < y1; ++y)
        for (int x = std::max(0, x0); x < x1; ++x)
            if ((x + y) % 4 == 0) {
                unsigned char* p = data + (size_t(y) * size_t(w) + size_t(x)) * 3;
                p[0] ^= 0x60;
                p[1] ^= 0x60;
                p[2] ^= 0x60;
            }
    return wxBitmap(img, 24);
}

namespace {

// Wrapped texts of the entry lists laid out lately, by what decides the
// wrapping: the font, the panel width, the label column and the texts
// themselves. Building a page again (a page change, the page chooser) then
// measures no text.
struct WrappedList {
    wxString font;
    int panelWidth = 0;
    bool numbered = false;
    std::vector<wxString> texts;  // as read
    int lineHeight = 0, labelWidth = 0;
    std::vector<wxString> wrapped;
    std::vector<int> lineCounts;
};

std::vector<WrappedList>& wrappedLists() {
    static std::vector<WrappedList> lists;
    return lists;
}

const size_t kWrappedListsKept = 64;
size_t g_listsWrapped = 0;

}  // namespace

size_t entryListsWrapped() { return g_listsWrapped; }

void rewrapEntries(EntryList& list, int panelWidth, int points) {
    PageStyle& style = PageStyle::shared();
    const wxFont font = points > 0 ? style.textFont(points) : style.textFont();
    const wxString fontKey = font.GetNativeFontInfoDesc();
    const bool numbered = list.numberedEntries != 0;
    // Wrapped before at another width: the breaks are spaces again.
    for (Entry& e : list.items) e.text.Replace("\n", " ");
    std::vector<WrappedList>& kept = wrappedLists();
    auto same = [&](const WrappedList& w) {
        if (w.panelWidth != panelWidth || w.numbered != numbered || w.texts.size() != list.items.size() ||
            w.font != fontKey)
            return false;
        for (size_t i = 0; i < w.texts.size(); ++i)
            if (w.texts[i] != list.items[i].text) return false;
        return true;
    };
    auto found = std::find_if(kept.begin(), kept.end(), same);
    if (found == kept.end()) {
        WrappedList w;
        w.font = fontKey;
        w.panelWidth = panelWidth;
        w.numbered = numbered;
        w.texts.reserve(list.items.size());
        for (const Entry& e : list.items) w.texts.push_back(e.text);
        MeasureDC m;
        wxDC& dc = m.dc();
        dc.SetFont(font);
        wxCoord tw = 0, th = 0;
        dc.GetTextExtent("1", &tw, &th);
        w.lineHeight = th;
        // Each distinct label and each distinct text is measured once, all
        // on the one DC: a list of thousands of equal clues measures one.
        if (numbered) {
            std::set<wxString> labels;
            for (const Entry& e : list.items) {
                const wxString label = e.text.Left(labelEnd(e.text));
                if (!labels.insert(label).second) continue;
                dc.GetTextExtent(label, &tw, &th);
                w.labelWidth = std::max(w.labelWidth, int(tw) + kLabelGap);
            }
        }
        std::map<wxString, size_t> wrappedAt;  // a text and where its wrapping is
        w.wrapped.reserve(list.items.size());
        w.lineCounts.reserve(list.items.size());
        for (const Entry& e : list.items) {
            const auto [at, fresh] = wrappedAt.emplace(e.text, w.wrapped.size());
            if (!fresh) {
                w.wrapped.push_back(w.wrapped[at->second]);
                w.lineCounts.push_back(w.lineCounts[at->second]);
                continue;
            }
            Entry copy;
            copy.text = e.text;
            wrapEntryOn(dc, copy, panelWidth - w.labelWidth, numbered);
            w.wrapped.push_back(copy.text);
            w.lineCounts.push_back(copy.lineCount);
        }
        ++g_listsWrapped;
        if (kept.size() >= kWrappedListsKept) kept.erase(kept.begin());
        kept.push_back(std::move(w));
        found = kept.end() - 1;
    }
    const WrappedList& w = *found;
    list.lineHeight = w.lineHeight;
    list.labelWidth = w.labelWidth;
    list.panelWidth = panelWidth;
    list.textPoints = points;
    for (size_t i = 0; i < list.items.size(); ++i) {
        Entry& e = list.items[i];
        e.text = w.wrapped[i];
        e.lineCount = w.lineCounts[i];
        clearEntryPictures(e);
    }
}

void layoutEntries(EntryList& list, int panelWidth) {
    rewrapEntries(list, panelWidth, 0);
    for (Entry& e : list.items)
        if (e.fixed == 1) e.mark = 1 - e.mark;
}


void wrapEntry(Entry& e, int width, bool numbered) {
    MeasureDC m;
    m.dc().SetFont(PageStyle::shared().textFont());
    wrapEntryOn(m.dc(), e, width, numbered);
}

namespace {

void wrapEntryOn(wxDC& dc, Entry& e, int width, bool numbered) {
    e.lineCount = 1;
    wxString& text = e.text;
    const size_t len = text.length();
    size_t pos = 0;
    if (numbered) {
        pos = labelEnd(text);
        if (pos >= len) return;
        ++pos;
    }
    if (pos >= len) return;
    const int maxWidth = width - kTextMargin;

    // The text is measured once; a part's width is the difference of the
    // extents at its ends.
    wxArrayInt ext;
    dc.GetPartialTextExtents(text, ext);
    if (ext.size() != len) return;
    auto widthOf = [&](size_t a, size_t b) {
        if (b <= a) return 0;
        return ext[b - 1] - (a > 0 ? ext[a - 1] : 0);
    };

    for (;;) {
        // The longest part of the rest that fits, ending at a space or at the
        // end; a first word that does not fit stays whole.
        size_t end = len;
        if (widthOf(pos, len) > maxWidth) {
            // Forward from the line's start over the spaces while the part
            // before them fits: each line costs its own length only.
            end = wxString::npos;
            for (size_t sp = text.find(' ', pos); sp != wxString::npos && widthOf(pos, sp) <= maxWidth;
                 sp = text.find(' ', sp + 1))
                end = sp;
            if (end == wxString::npos) {
                end = text.find(' ', pos);
                if (end == wxString::npos) end = len;
            }
        }
        // No line ends with a one- or two-letter word while more than five
        // characters follow the break: the short word moves to the next
        // line. When the rest fits (end == len) nothing follows.
        while (end < len && end - pos > 3 && len - end - 1 > 5) {
            if (text[end - 2] == ' ' && text[end - 1] != kEmDash)
                end -= 2;
            else if (text[end - 3] == ' ')
                end -= 3;
            else
                break;
        }
        // A word wider than the line is split between characters when drawn.
        if (text.find(' ', pos) >= end && widthOf(pos, end) > maxWidth - 4)
            e.lineCount += int(splitWord(dc, text.Mid(pos, end - pos), maxWidth).size()) - 1;
        if (end >= len) return;
        text[end] = '\n';
        ++e.lineCount;
        pos = end + 1;
    }
}

}  // namespace

std::vector<wxString> entryLines(wxDC& dc, const Entry& e, int width, bool numbered) {
    wxString rest = e.text;
    if (numbered) {
        size_t end = labelEnd(rest);
        rest = end < rest.length() ? rest.Mid(end + 1) : wxString();
    }
    std::vector<wxString> lines;
    const int maxWidth = width - kTextMargin;
    size_t start = 0;
    for (;;) {
        size_t nl = rest.find('\n', start);
        wxString line = rest.Mid(start, nl == wxString::npos ? wxString::npos : nl - start);
        if (line.find(' ') == wxString::npos) {
            for (wxString& piece : splitWord(dc, line, maxWidth)) lines.push_back(piece);
        } else {
            lines.push_back(line);
        }
        if (nl == wxString::npos) break;
        start = nl + 1;
    }
    return lines;
}

const wxBitmap& entryPicture(const EntryList& list, Entry& e, int highlight, const EntryPictureDrawer& own) {
    EntryPictureCache& cache = cacheOf(e);
    const int key = int(entryIndexKey(highlight, e.mark));
    auto it = cache.pictures.find(key);
    if (it != cache.pictures.end()) return it->second;
    if (own) return cache.pictures[key] = own(e, highlight);

    PageStyle& style = PageStyle::shared();
    const wxFont& font = list.textPoints > 0 ? style.textFont(list.textPoints) : style.textFont();
    const int w = std::max(1, list.panelWidth), a = list.labelWidth;
    wxBitmap probe(1, 1, 24);
    wxMemoryDC dc(probe);
    dc.SetFont(font);
    const bool numbered = list.numberedEntries != 0;
    std::vector<wxString> lines = entryLines(dc, e, list.panelWidth - a, numbered);
    const int lineCount = std::max(e.lineCount, int(lines.size()));
    // A band of the lines with some room above and below them (22 pixels
    // for a line of the options' size, 3/8 of a line for larger text), and
    // a gap of the page's background to the next entry.
    const int lh = std::max(1, list.lineHeight), room = std::max(22 - lh, lh * 3 / 8), gap = 2;
    const int bandHeight = lineCount * lh + room, pad = std::max(0, (room - 2) / 2);
    const int h = bandHeight + gap;

    wxBitmap bmp(w, h, 24);
    dc.SelectObject(bmp);
    dc.SetBackground(wxBrush(style.background));
    dc.Clear();
    dc.SetFont(font);
    wxCoord tw = 0, th = 0;
    if (numbered) {
        wxString label = e.text.Left(labelEnd(e.text));
        if (!label.empty()) label.RemoveLast();
        dc.GetTextExtent(label, &tw, &th);
        dc.SetTextForeground(style.tabText);
        dc.DrawText(label, a - 4 - tw, pad);
    }
    const wxColour* band[3] = {&style.bandLight, &style.band2, &style.band3};
    const wxColour* ink[3] = {&style.tabText, &style.tabTextActive, &style.tabText3};
    const int k = highlight < 0 || highlight > 2 ? 0 : highlight;
    // Text on a plain band; a marked (solved) entry's text dimmed and
    // struck through, still readable.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(*band[k]));
    dc.DrawRectangle(a, 0, w - a, bandHeight);
    const bool marked = e.mark == 1;
    const wxColour text = marked ? PageStyle::dimmedColour(*ink[k], *band[k]) : *ink[k];
    dc.SetTextForeground(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        dc.GetTextExtent(lines[i].empty() ? wxString("1") : lines[i], &tw, &th);
        const int x = numbered ? a + 4 : (w - tw) / 2;
        const int y = pad + int(i) * lh;
        dc.DrawText(lines[i], x, y);
        if (marked && !lines[i].empty()) {
            dc.SetPen(wxPen(text, std::max(1, lh / 12)));
            dc.DrawLine(x, y + th / 2 + 1, x + tw, y + th / 2 + 1);
            dc.SetPen(*wxTRANSPARENT_PEN);
        }
    }
    dc.SelectObject(wxNullBitmap);
    return cache.pictures[key] = bmp;
}

wxBitmap dimmed(const wxBitmap& picture, const wxColour& paper) {
    wxImage img = picture.ConvertToImage();
    unsigned char* data = img.GetData();
    const size_t n = size_t(img.GetWidth()) * size_t(img.GetHeight());
    const unsigned char to[3] = {paper.Red(), paper.Green(), paper.Blue()};
    for (size_t i = 0; i < 3 * n; ++i) data[i] = static_cast<unsigned char>((data[i] + to[i % 3]) / 2);
    return wxBitmap(img, 24);
}

int entryPictureHeight(const EntryList& list, Entry& e) { return entryPicture(list, e, 0).GetHeight(); }

wxBitmap markedCopy(const wxBitmap& picture) {
    return hatched(picture, 0, 0, picture.GetWidth(), picture.GetHeight() - 2);
}

void cachePicture(Entry& e, int key, const wxBitmap& picture) { cachePicture(e, key, picture, markedCopy(picture)); }

void cachePicture(Entry& e, int key, const wxBitmap& picture, const wxBitmap& marked) {
    EntryPictureCache& cache = cacheOf(e);
    cache.pictures[key] = picture;
    cache.pictures[key + 32] = marked;
}

void clearEntryPictures(Entry& e) {
    if (e.pictureCache) e.pictureCache->pictures.clear();
}
