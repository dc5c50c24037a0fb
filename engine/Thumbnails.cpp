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

const int kCaptionPoints = 9;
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

    dc.SetFont(PageStyle::makeFont(o.AnswerFont, o.AnswerFontBold, kCaptionPoints));
    const wxString caption = thumbnailCaption(dc, name, width);
    const int cw = dc.GetTextExtent(caption).GetWidth();
    dc.SetTextForeground(*wxWHITE);
    dc.DrawText(caption, (width - cw) / 2, 4);
    dc.SetTextForeground(style.tabText);
    dc.DrawText(caption, (width - cw) / 2, 3);

    if (grid && grid->width > 0 && grid->height > 0) {
        const int s = std::min((height - 10) / grid->height, width / grid->width);
        if (s >= 2) {
            // Cells s pixels square every s - 1 pixels: neighbours share
            // their border line.
            const GridGeometry cells = GridGeometry::fromFirstCell(
                {(width - (s - 1) * grid->width) / 2, (height - (s - 1) * grid->height) / 2 + 10}, s - 1,
                grid->width, grid->height);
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

wxString thumbnailCaption(wxDC& dc, const wxString& name, int width) {
    // No character is narrower than a pixel: past `width` characters nothing
    // more could be shown, so longer names are cut before being measured,
    // and the rest is measured once.
    const wxString shown = name.Left(size_t(std::max(1, width)) + 1);
    g_captionCharsMeasured += shown.length();
    wxArrayInt ext;
    if (shown.empty() || !dc.GetPartialTextExtents(shown, ext) || ext.size() != shown.length())
        return shown;
    if (shown.length() == name.length() && ext.Last() <= width) return name;
    const int dots = dc.GetTextExtent("...").GetWidth();
    size_t n = shown.length();
    while (n > 0 && ext[n - 1] + dots > width) --n;
    return shown.Left(n) + "...";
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
