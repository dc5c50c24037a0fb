// Printing of a page: the page renders itself into pictures at the print
// cell size; the grid, headings and clue lists (HTML rendered into bitmaps).
#include "engine/tumNet.h"

#include "engine/GridPicture.h"
#include "engine/HtmlPictures.h"
#include "engine/PageStyle.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <map>
#include <utility>

namespace {

wxBitmap whitePicture(int width, int height) {
    wxBitmap bmp(std::max(1, width), std::max(1, height), 24);
    wxMemoryDC dc(bmp);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SelectObject(wxNullBitmap);
    return bmp;
}

// The text after a cut at `length` (the space at the cut is dropped).
wxString restAfter(const wxString& text, size_t length) {
    if (length >= text.length()) return wxString();
    if (length > 0 && text[length] == ' ') ++length;
    return text.Mid(length);
}

}  // namespace

int tumNet::printCellSize(int width, int height, int dpi) {
    return std::min({width / (grid->width + 1), height / (grid->height + 1), dpi * 55 / 254});
}

std::vector<wxBitmap> tumNet::printPage(wxDC& printerDC, int margin) {
    wxSize size = printerDC.GetSize();
    return printPage(size.GetWidth(), size.GetHeight(), printerDC.GetPPI().GetWidth(), margin);
}

std::vector<wxBitmap> tumNet::printPage(int pageWidth, int pageHeight, int dpi, int margin) {
    std::vector<wxBitmap> out;
    for (const PrintPicture& p : printPictureList(pageWidth, pageHeight, dpi, margin)) out.push_back(p.pixels());
    return out;
}

namespace {

// Puts the screen's look back when printing ends, however it ends: black
// lines and numbers on paper, the print cell size, and the numbers the
// print renderers switch on.
class ScreenLook {
public:
    ScreenLook(tumNet& page, PageStyle& style)
        : page_(page),
          style_(style),
          gridLine_(style.gridLine),
          rulerShadow_(style.rulerShadow),
          cell_(page.layout.cellSize) {}
    ~ScreenLook() {
        style_.gridLine = gridLine_;
        style_.rulerShadow = rulerShadow_;
        page_.layout.cellSize = cell_;
        page_.printPictures.clear();
        try {
            page_.layout.rebuildCellPictures();
            page_.onLayoutChanged();
        } catch (...) {
            // The next paint lays the page out again.
        }
    }
    ScreenLook(const ScreenLook&) = delete;
    ScreenLook& operator=(const ScreenLook&) = delete;

private:
    tumNet& page_;
    PageStyle& style_;
    const wxColour gridLine_, rulerShadow_;
    const int cell_;
};

}  // namespace

std::vector<PrintPicture> tumNet::printPictureList(int pageWidth, int pageHeight, int dpi, int margin) {
    printPictures.clear();
    printDpi = dpi;
    const int width = pageWidth - 2 * margin, height = pageHeight - 2 * margin;
    if (!grid || grid->width < 1 || grid->height < 1 || width < 1 || height < 1 || dpi < 1) return {};
    const int cell = printCellSize(width, height, printDpi);
    if (cell < 1) return {};

    ScreenLook restore(*this, *style);
    style->gridLine = *wxBLACK;
    style->rulerShadow = *wxBLACK;
    layout.cellSize = cell;
    layout.rebuildCellPictures();
    drawForPrint(width, height, cell);
    return std::exchange(printPictures, {});
}

namespace {

// The grid picture's size on paper at a cell size.
wxRect paperFrameOf(const tumCro& grid, int cellSize) {
    return GridGeometry::inPicture(cellSize, grid.width, grid.height).frame();
}

}  // namespace

wxBitmap tumNet::gridOnPaper() { return gridOnPaper(traits().showNumbers); }

wxBitmap tumNet::gridOnPaper(bool numbers) {
    return GridPicture::render(layout, *letterGrid(), layout.cellSize, true, lettersOnPaper, numbers);
}

void tumNet::printHeading(bool across, int width) {
    const int c = layout.cellSize;
    const wxFont font = style->textFont(c / 3);
    const wxString title = across ? L"ПО ГОРИЗОНТАЛИ:" : L"ПО ВЕРТИКАЛИ:";
    printPictures.push_back(PrintPicture::drawn(width, c / 2, [=](wxDC& dc, int x, int y) {
        dc.SetFont(font);
        dc.SetTextForeground(*wxBLACK);
        wxCoord tw = 0, th = 0;
        dc.GetTextExtent(title, &tw, &th);
        dc.DrawText(title, x + c / 4, y);
        if (c / 8 > 0) {
            dc.SetPen(wxPen(wxColour(128, 128, 128), c / 8));
            dc.DrawLine(x + c / 2 + tw, y + c / 4, x + width, y + c / 4);
        }
    }));
}

void tumNet::printGridAndLines(int width, int /*height*/) {
    // The printed clues begin with their numbers: the grid shows them too.
    printPictures.push_back(gridOnPaper(true));
    printHeading(true, width - paperFrameOf(*grid, layout.cellSize).width);
    bool downHeading = false;
    for (auto& [key, entry] : entriesByNumber()) {
        if (key > 100 && !downHeading) {
            printHeading(false, width);
            downHeading = true;
        }
        printEntry(*entry, key % 100);
    }
}

wxString tumNet::entryHtml(const Entry& e, int /*number*/) {
    if (e.placed || e.fixed) {
        const size_t sp = e.text.find(' ');
        const wxString label = sp == wxString::npos ? e.text : e.text.Left(sp);
        const wxString rest = sp == wxString::npos ? wxString() : e.text.Mid(sp);
        return "<b>" + escapeHtml(label) + "</b>" + escapeHtml(rest) + ". ";
    }
    return "<b>" + escapeHtml(e.text) + "</b>" + ". ";
}

void tumNet::printCrossword(int width, int height) {
    const int c = layout.cellSize;
    HtmlPictures html(printDpi / 150);
    int y = c / 2;
    printPictures.push_back(gridOnPaper(true));
    const int besideGrid = width - paperFrameOf(*grid, layout.cellSize).width;
    printHeading(true, besideGrid);

    wxString acrossText, downText;
    for (auto& [key, entry] : entriesByNumber()) {
        if (entry->across)
            acrossText += entryHtml(*entry, key % 100);
        else
            downText += entryHtml(*entry, key % 100);
    }

    // Across list beside the grid; what does not fit continues below it.
    {
        const int w = std::max(1, besideGrid), h = std::max(1, c * grid->height + c / 2);
        const size_t fit = html.fittingLength(acrossText, w, h);
        const wxString part = acrossText.Left(fit), rest = restAfter(acrossText, fit);
        PrintPicture::Drawing across;
        if (!part.empty()) {
            const int top = rest.empty() ? 0 : h - html.height(part, w);
            across = html.drawing(part, 0, top, w, h);
        }
        printPictures.push_back(PrintPicture::drawn(w, h, across));
        y += h;
        if (!rest.empty()) {
            const int rh = html.height(rest, width);
            printPictures.push_back(PrintPicture::drawn(width, rh, html.drawing(rest, 0, 0, width, height)));
            y += rh;
        }
    }

    printHeading(false, width);
    y += c / 2;

    // Down list at full width: what fits on this sheet, then the rest.
    const size_t fit = html.fittingLength(downText, width, height - y);
    const wxString part = downText.Left(fit), rest = restAfter(downText, fit);
    for (const wxString& text : {part, rest})
        if (!text.empty())
            printPictures.push_back(
                PrintPicture::drawn(width, html.height(text, width), html.drawing(text, 0, 0, width, height)));
}

namespace {

// Every "+" reads " + ".
wxString spacedPluses(const wxString& text) {
    wxString out;
    bool skipSpaces = false;
    for (wxUniChar c : text) {
        if (c == '+') {
            while (out.EndsWith(" ")) out.RemoveLast();
            out += " + ";
            skipSpaces = true;
        } else if (c == ' ' && skipSpaces) {
            continue;
        } else {
            skipSpaces = false;
            out += c;
        }
    }
    return out;
}

}  // namespace

void tumNet::printWordList(bool columns, int width, int height, int (*lengthOf)(const Entry&)) {
    const int c = layout.cellSize;
    const wxRect frame = paperFrameOf(*grid, layout.cellSize);
    const int gridHeight = frame.height;
    printPictures.push_back(whitePicture((width - frame.width) / 2, gridHeight));
    printPictures.push_back(gridOnPaper());

    std::map<int, wxString> groups;  // by answer length
    for (const Entry& e : entries.items)
        if (!e.fixed) groups[lengthOf ? lengthOf(e) : int(e.answer.length())] += escapeHtml(e.text) + "|";

    const int listHeight = height - gridHeight;
    std::vector<PrintPicture::Drawing> drawings;
    HtmlPictures html(printDpi / 150);
    const int k = int(groups.size());
    const int columnWidth = k > 0 ? (width - c * (k - 1)) / k : width;
    int x = 0, y = 0;
    for (auto& [length, words] : groups) {
        wxString text = spacedPluses(words);
        wxString align;
        if (columns) {
            text.Replace("|", "<br />");
            align = "center";
        } else {
            if (text.EndsWith("|")) text.RemoveLast();
            text.Replace("|", " &ndash; ");
            align = "left";
        }
        const wxString page = "<p align=\"" + align + "\"><b>" + wxString::Format("%d", length) +
                              L"-буквенные слова:</b><br />\n" + text + "</p><br />";
        if (columns) {
            drawings.push_back(html.drawing(page, x, 0, columnWidth, std::max(1, listHeight)));
            x += columnWidth + c;
        } else {
            drawings.push_back(html.drawing(page, 0, y, width, std::max(1, listHeight)));
            y += html.height(page, width);
        }
    }
    printPictures.push_back(PrintPicture::drawn(width, listHeight, [drawings](wxDC& dc, int x, int y) {
        for (const PrintPicture::Drawing& d : drawings) d(dc, x, y);
    }));
}
