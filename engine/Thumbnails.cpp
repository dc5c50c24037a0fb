// Thumbnails of an issue's pages for the page chooser: each page's letter
// grid, from its rules-level state (or, for a type without one, from the page
// built without a canvas), drawn small under its name.
#include "engine/PageFactory.h"

#include "engine/GridGeometry.h"
#include "engine/PageStyle.h"
#include "engine/rules/PageState.h"
#include "engine/tumNet.h"
#include "issue/tumNumber.h"
#include "options/tumOptions.h"
#include "platform/Cp1251.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <memory>

namespace {

const int kCaptionPoints = 9;
const int kWidePage = 40;  // more columns than this: a double-width thumbnail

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
            if (2 * s / 3 >= 1) dc.SetFont(PageStyle::makeFont(o.AnswerFont, o.AnswerFontBold, 2 * s / 3));
            dc.SetTextForeground(style.styleLetter[0]);
            for (int x = 0; x < grid->width; ++x)
                for (int y = 0; y < grid->height; ++y) {
                    const uint8_t b = grid->cell(x, y);
                    if (b == '-') continue;
                    const wxPoint p = cells.cellTopLeft(x, y);
                    dc.SetBrush(*wxTRANSPARENT_BRUSH);
                    dc.SetPen(wxPen(style.shadow));
                    dc.DrawRectangle(p.x + 1, p.y + 1, s, s);
                    dc.SetPen(wxPen(style.gridLine));
                    dc.SetBrush(wxBrush(b == ' ' ? style.styleMiddle[5] : style.styleLight[0]));
                    dc.DrawRectangle(p.x, p.y, s, s);
                    if (b != ' ' && b != '+' && 2 * s / 3 >= 1) {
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

std::vector<wxBitmap> buildThumbnails(tumNumber& issue, int width, int height) {
    saveShownPageOf(issue);
    std::vector<wxBitmap> thumbnails;
    const size_t remembered = issue.current;
    for (size_t i = 0; i < issue.pages.size(); ++i) {
        issue.current = i;
        std::unique_ptr<PageState> state;
        std::unique_ptr<tumNet> page;
        if (stateBuilderOf(issue.pages[i].type))
            state = buildPageState(issue);
        else
            page.reset(createPage(nullptr, issue));
        const CroFile* grid = state ? &state->grid : page ? page->letterGrid() : nullptr;
        thumbnails.push_back(drawThumbnail(issue.pages[i].name, grid, width, height));
    }
    issue.current = remembered;
    return thumbnails;
}
