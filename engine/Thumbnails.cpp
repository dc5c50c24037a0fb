// Thumbnails of an issue's pages for the page chooser: each page's letter
// grid, from its rules-level state (or, for a type without one, from the page
// built without a canvas), drawn small under its name.
#include "engine/PageFactory.h"

#include "engine/GridGeometry.h"
#include "engine/PageStyle.h"
#include "engine/rules/Filling.h"
#include "engine/rules/PageState.h"
#include "engine/tumNet.h"
#include "issue/SolutionFile.h"
#include "issue/tumNumber.h"
#include "options/tumOptions.h"
#include "platform/Cp1251.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <memory>

namespace {

// The caption: the page name in up to two lines of 9 points, else in up
// to three of 7 points; only a name that fits in neither is cut.
const struct {
    int points;
    size_t lines;
} kCaptionFonts[] = {{9, 2}, {7, 3}};
const int kCaptionTop = 3;     // above the caption, and between it and the grid
const int kCaptionMargin = 4;  // left and right of the caption
const int kGridEdge = 2;       // between the grid and the picture's edges
const int kWidePage = 40;  // more columns than this: a double-width thumbnail

// Letters smaller than this (in pixels) cannot be read on a thumbnail: the
// cells are drawn without them.
const int kSmallestLetter = 6;

wxBitmap drawThumbnail(const wxString& name, const CroFile* grid, int width, int height) {
    PageStyle& style = PageStyle::shared();
    const tumOptions& o = options();
    if (grid && grid->width > kWidePage) width *= 2;
    wxBitmap bmp(std::max(1, width), std::max(1, height), 24);
    wxMemoryDC dc(bmp);
    dc.SetBackground(wxBrush(style.background));
    dc.Clear();

    const ThumbnailCaption caption = thumbnailCaption(dc, name, width - 2 * kCaptionMargin);
    for (size_t i = 0; i < caption.lines.size(); ++i) {
        const wxString& line = caption.lines[i];
        const int cw = dc.GetTextExtent(line).GetWidth(), y = kCaptionTop + int(i) * caption.lineHeight;
        dc.SetTextForeground(style.tabOutline);  // the caption's shadow line
        dc.DrawText(line, (width - cw) / 2, y + 1);
        dc.SetTextForeground(style.tabText);
        dc.DrawText(line, (width - cw) / 2, y);
    }

    if (grid && grid->width > 0 && grid->height > 0) {
        // The grid with its shadow, centred below the caption: cells s
        // pixels square every s - 1 pixels (neighbours share their border
        // line), one more pixel for the last border and one for the shadow.
        // A band of kGridEdge pixels stays free along the picture's edges.
        const int top = kCaptionTop + int(caption.lines.size()) * caption.lineHeight + kCaptionTop;
        const int room = height - top - kGridEdge;
        const int s = std::min((room - 2) / grid->height, (width - 2 - 2 * kGridEdge) / grid->width) + 1;
        if (s >= 2 && room > 2) {
            const int spanX = (s - 1) * grid->width + 2, spanY = (s - 1) * grid->height + 2;
            const GridGeometry cells = GridGeometry::fromFirstCell(
                {(width - spanX) / 2, top + (room - spanY) / 2}, s - 1, grid->width, grid->height);
            const bool letters = 2 * s / 3 >= kSmallestLetter;
            if (letters) dc.SetFont(PageStyle::makeFont(o.AnswerFont, o.AnswerFontBold, 2 * s / 3));
            dc.SetTextForeground(style.letterColour(CellStyle::Plain));
            // One pen and brush per look, made once for the whole grid.
            const wxPen shadow(style.shadow), line(style.gridLine);
            const wxBrush block(style.middleOf(CellStyle::Dark)), open(style.lightOf(CellStyle::Plain));
            for (int x = 0; x < grid->width; ++x)
                for (int y = 0; y < grid->height; ++y) {
                    const uint8_t b = grid->cell(x, y);
                    if (b == '-') continue;
                    const wxPoint p = cells.cellTopLeft(x, y);
                    dc.SetBrush(*wxTRANSPARENT_BRUSH);
                    dc.SetPen(shadow);
                    dc.DrawRectangle(p.x + 1, p.y + 1, s, s);
                    dc.SetPen(line);
                    dc.SetBrush(b == ' ' ? block : open);
                    dc.DrawRectangle(p.x, p.y, s, s);
                    if (letters && b != ' ' && b != '+') {
                        const wxString letter(tum::cp1251::letterChar(b));
                        const wxSize t = dc.GetTextExtent(letter);
                        dc.DrawText(letter, p.x + (s - t.GetWidth()) / 2, p.y + (s - t.GetHeight()) / 2);
                    }
                }
        }
    }
    dc.SelectObject(wxNullBitmap);
    return bmp;
}

// The thumbnails of the open issue, each kept with what it was drawn from:
// the revision of its page's moves in the solution file, the size and the
// font. The solution file object stands for the issue as read: reading the
// issue again makes a new one, and every thumbnail is drawn again.
struct KeptThumbnails {
    std::weak_ptr<SolutionFile> file;
    wxString font;
    int width = 0, height = 0;
    struct Slot {
        bool drawn = false;
        uint64_t revision = 0;
        wxBitmap bitmap;
    };
    std::vector<Slot> slots;
};

KeptThumbnails& kept() {
    static KeptThumbnails k;
    return k;
}

size_t g_thumbnailsDrawn = 0;

}  // namespace

size_t g_captionCharsMeasured = 0;

namespace {

// `text` (measured: ext[k] is the width of its first k + 1 characters) in
// lines of at most `width` pixels, broken at spaces where a line has one;
// stops after `most` lines. `end` is where the last line ended.
std::vector<wxString> wrapped(const wxString& text, const wxArrayInt& ext, int width, size_t most, size_t& end) {
    auto span = [&](size_t from, size_t to) { return to == 0 ? 0 : ext[to - 1] - (from ? ext[from - 1] : 0); };
    std::vector<wxString> lines;
    size_t at = 0;
    const size_t n = text.length();
    while (at < n && lines.size() < most) {
        while (at < n && text[at] == ' ') ++at;
        if (at == n) break;
        size_t to = at + 1;  // a line holds at least one character
        while (to < n && span(at, to + 1) <= width) ++to;
        size_t cut = to;
        if (to < n && text[to] != ' ') {
            size_t space = to;
            while (space > at && text[space - 1] != ' ') --space;
            if (space > at) cut = space;
        }
        size_t last = cut;
        while (last > at && text[last - 1] == ' ') --last;
        lines.push_back(text.Mid(at, last - at));
        at = cut;
    }
    while (at < n && text[at] == ' ') ++at;
    end = at;
    return lines;
}

}  // namespace

ThumbnailCaption thumbnailCaption(wxDC& dc, const wxString& name, int width) {
    width = std::max(1, width);
    const tumOptions& o = options();
    ThumbnailCaption caption;
    for (const auto& font : kCaptionFonts) {
        dc.SetFont(PageStyle::makeFont(o.AnswerFont, o.AnswerFontBold, font.points));
        caption.points = font.points;
        caption.lineHeight = dc.GetCharHeight();
        // No character is narrower than a pixel: past `width` characters a
        // line is full, so longer names are cut before being measured, and
        // the rest is measured once for each font.
        const wxString shown = name.Left(font.lines * (size_t(width) + 1) + 1);
        g_captionCharsMeasured += shown.length();
        wxArrayInt ext;
        if (shown.empty() || !dc.GetPartialTextExtents(shown, ext) || ext.size() != shown.length()) {
            caption.lines = {shown};
            return caption;
        }
        size_t end = 0;
        caption.lines = wrapped(shown, ext, width, font.lines, end);
        if (end == name.length()) return caption;
        if (&font != &std::end(kCaptionFonts)[-1]) continue;
        // Too long for every font: the last line ends in "..." where it fits.
        wxString& last = caption.lines.back();
        const int dots = dc.GetTextExtent("...").GetWidth();
        while (!last.empty() && dc.GetTextExtent(last).GetWidth() + dots > width) last.RemoveLast();
        last += "...";
    }
    return caption;
}

size_t thumbnailCaptionCharsMeasured() { return g_captionCharsMeasured; }

size_t thumbnailsDrawn() { return g_thumbnailsDrawn; }

void forgetThumbnails() { kept() = KeptThumbnails(); }

std::vector<wxBitmap> buildThumbnails(tumNumber& issue, int width, int height, tumNet* shownPage) {
    saveShownPageOf(issue);
    const std::shared_ptr<SolutionFile> file = issue.solutionFile();
    const tumOptions& o = options();
    const wxString font = o.AnswerFont + wxString::Format("/%ld", o.AnswerFontBold);
    KeptThumbnails& k = kept();
    if (k.file.lock() != file || k.font != font || k.width != width || k.height != height) {
        k = KeptThumbnails();
        k.file = file;
        k.font = font;
        k.width = width;
        k.height = height;
    }
    k.slots.resize(issue.pages.size());

    std::vector<wxBitmap> thumbnails;
    for (size_t i = 0; i < issue.pages.size(); ++i) {
        KeptThumbnails::Slot& slot = k.slots[i];
        const uint64_t revision = file->revisionOf(int(i));
        if (!slot.drawn || slot.revision != revision) {
            // The shown page is drawn from itself: its moves are in the file
            // (saved above), and it needs no second build.
            const bool shown = shownPage && i == issue.current;
            std::unique_ptr<PageState> state;
            std::unique_ptr<tumNet> page;
            if (!shown) {
                if (stateBuilderOf(issue.pages[i].type))
                    state = buildPageState(issue, i);
                else
                    page.reset(createPage(nullptr, issue, i));
            }
            const CroFile* grid = shown ? shownPage->letterGrid()
                                  : state ? &state->grid
                                  : page  ? page->letterGrid()
                                          : nullptr;
            slot.bitmap = drawThumbnail(issue.pages[i].name, grid, width, height);
            slot.drawn = true;
            slot.revision = revision;
            ++g_thumbnailsDrawn;
            // The page was built anyway: its solved share comes with it.
            if (shown)
                issue.rememberPageShare(i, shownPage->completionPercent());
            else if (state)
                issue.rememberPageShare(i, rules::completionPercent(state->grid));
            else if (page)
                issue.rememberPageShare(i, page->completionPercent());
        }
        thumbnails.push_back(slot.bitmap);
    }
    return thumbnails;
}
