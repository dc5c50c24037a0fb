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

// Sizes below one pixel are raised to 1, because printWordList asks for a zero-width picture when
// the grid fills the page.
wxBitmap whitePicture(int width, int height) {
    wxBitmap bmp(std::max(1, width), std::max(1, height), 24);
    wxMemoryDC dc(bmp);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // The bitmap is released from the DC before it is returned, since a bitmap still selected into
    // a DC must not be used elsewhere.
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

int tumNet::maxPrintCell(int dpi) { return dpi * 200 / 254; }

int tumNet::printCellSize(int width, int height, int dpi) {
    return std::min({width / (grid->width + 1), height / (grid->height + 1), maxPrintCell(dpi)});
}

wxFont tumNet::paperTextFont(bool bold) const {
    wxFont font = style->textFont(PrintPicture::pointsFor(PageStyle::kPaperTextPoints, printDpi));
    if (bold) font.SetWeight(wxFONTWEIGHT_BOLD);
    return font;
}

std::vector<wxBitmap> tumNet::printPage(wxDC& printerDC, int margin) {
    wxSize size = printerDC.GetSize();
    return printPage(size.GetWidth(), size.GetHeight(), printerDC.GetPPI().GetWidth(), margin);
}

std::vector<wxBitmap> tumNet::printPage(int pageWidth, int pageHeight, int dpi, int margin) {
    std::vector<wxBitmap> out;
    // The pixels are made after printPictureList has returned and the screen's look is back, so a
    // deferred drawing must carry its own sizes and fonts rather than read them from the page.
    for (const PrintPicture& p : printPictureList(pageWidth, pageHeight, dpi, margin)) out.push_back(p.pixels());
    return out;
}

namespace {

// Puts the screen's look back when printing ends, however it ends: the
// paper palette, the print cell size, and the numbers the print renderers
// switch on.
class ScreenLook {
public:
    ScreenLook(tumNet& page, PageStyle& style) : page_(page), style_(style), screen_(style), cell_(page.layout.cellSize) {
        static_cast<PageColours&>(style_) = PageStyle::paperColours();
    }
    ~ScreenLook() {
        static_cast<PageColours&>(style_) = screen_;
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
    const PageColours screen_;
    const int cell_;
};

}  // namespace

std::vector<PrintPicture> tumNet::printPictureList(int pageWidth, int pageHeight, int dpi, int margin, int cellSize) {
    printPictures.clear();
    printDpi = dpi;
    printedCell = 0;
    const int width = pageWidth - 2 * margin, height = pageHeight - 2 * margin;
    if (!grid || grid->width < 1 || grid->height < 1 || width < 1 || height < 1 || dpi < 1) return {};
    const int cell = cellSize > 0 ? cellSize : printCellSize(width, height, printDpi);
    if (cell < 1) return {};

    ScreenLook restore(*this, *style);
    layout.cellSize = cell;
    layout.rebuildCellPictures();
    drawForPrint(width, height, cell);
    printedCell = cell;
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

int tumNet::headingHeight() const { return PrintPicture::pointsFor(PageStyle::kPaperTextPoints, printDpi) * 2; }

void tumNet::printHeading(bool across, int width) {
    const int h = headingHeight(), pad = h / 4;
    const wxFont font = paperTextFont(true);
    const int pen = std::max(1, printDpi / 150);
    const wxString title = across ? L"ПО ГОРИЗОНТАЛИ:" : L"ПО ВЕРТИКАЛИ:";
    printPictures.push_back(PrintPicture::drawn(width, h, [=](wxDC& dc, int x, int y) {
        dc.SetFont(font);
        dc.SetTextForeground(*wxBLACK);
        wxCoord tw = 0, th = 0;
        dc.GetTextExtent(title, &tw, &th);
        dc.DrawText(title, x, y + (h - th) / 2);
        dc.SetPen(wxPen(*wxBLACK, pen));
        dc.DrawLine(x + tw + pad, y + h / 2, x + width - pad, y + h / 2);
    }));
}

void tumNet::printGridAndLines(int width, int /*height*/) {
    // The printed clues begin with their numbers: the grid shows them too.
    printPictures.push_back(gridOnPaper(true));
    // The heading beside the grid when there is room, else below it.
    const int besideGrid = width - paperFrameOf(*grid, layout.cellSize).width;
    printHeading(true, besideGrid >= width / 3 ? besideGrid : width);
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
        // Only the text up to the first space is bold, and the rest keeps that space: "7 river"
        // becomes "<b>7</b> river. ". An entry neither placed nor fixed is bold throughout.
        const size_t sp = e.text.find(' ');
        const wxString label = sp == wxString::npos ? e.text : e.text.Left(sp);
        const wxString rest = sp == wxString::npos ? wxString() : e.text.Mid(sp);
        return "<b>" + escapeHtml(label) + "</b>" + escapeHtml(rest) + ". ";
    }
    return "<b>" + escapeHtml(e.text) + "</b>" + ". ";
}

namespace {

// Pictures of a list `width` wide below `used` pixels of a sheet: first
// what fits in the rest of the sheet, then sheet by sheet what fits in
// `height`; a part that fits nowhere is drawn whole (and tiled). Returns
// the pixels used of the last sheet.
int appendListPictures(std::vector<PrintPicture>& out, HtmlPictures& html, wxString text, int width, int used,
                       int height) {
    while (!text.empty()) {
        size_t fit = used < height ? html.fittingLength(text, width, height - used) : 0;
        if (fit == 0 && used > 0) {
            used = 0;  // on the next sheet
            continue;
        }
        if (fit == 0) fit = text.length();
        const wxString part = text.Left(fit);
        text = restAfter(text, fit);
        const int h = std::max(1, html.height(part, width));
        out.push_back(PrintPicture::drawn(width, h, html.drawing(part, 0, 0, width, height)));
        used += h;
    }
    return used;
}

}  // namespace

void tumNet::printCrossword(int width, int height) {
    HtmlPictures html(printDpi);
    wxString acrossText, downText;
    for (auto& [key, entry] : entriesByNumber()) {
        if (entry->across)
            acrossText += entryHtml(*entry, key % 100);
        else
            downText += entryHtml(*entry, key % 100);
    }
    const int head = headingHeight();

    // The grid as large as the sheet allows with both lists below it at the
    // sheet's width; lists longer than half the sheet leave the grid half.
    const int lists = 2 * head + html.height(acrossText, width) + html.height(downText, width);
    // A grid larger than the sheet keeps its cell (and is tiled).
    const int room = std::max(height - lists, height / 2);
    const wxRect whole = paperFrameOf(*grid, layout.cellSize);
    const bool fits = whole.width <= width && whole.height <= height;
    const int c = fits ? std::max(1, std::min(layout.cellSize, room / (grid->height + 1))) : layout.cellSize;
    if (c != layout.cellSize) {
        layout.cellSize = c;
        layout.rebuildCellPictures();
    }
    printPictures.push_back(gridOnPaper(true));
    const wxRect frame = paperFrameOf(*grid, c);
    const int besideGrid = width - frame.width;
    int used = 0;
    if (besideGrid >= width / 3) {
        // Across list beside the grid; what does not fit continues below it.
        printHeading(true, besideGrid);
        const int w = besideGrid, h = std::max(1, frame.height - head);
        const size_t fit = html.fittingLength(acrossText, w, h);
        const wxString part = acrossText.Left(fit), rest = restAfter(acrossText, fit);
        PrintPicture::Drawing across;
        if (!part.empty()) across = html.drawing(part, 0, 0, w, h);
        printPictures.push_back(PrintPicture::drawn(w, h, across));
        used = appendListPictures(printPictures, html, rest, width, frame.height, height);
    } else {
        printHeading(true, width);
        used = appendListPictures(printPictures, html, acrossText, width, frame.height + head, height);
    }
    if (used + head > height) used = 0;
    printHeading(false, width);
    appendListPictures(printPictures, html, downText, width, used + head, height);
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
            // Spaces before a plus were trimmed from the output, and this flag swallows those
            // after it, so "a  +  b" and "a+b" both give "a + b".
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
    HtmlPictures html(printDpi);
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
