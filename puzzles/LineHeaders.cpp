/*
 * Makes the printed rulers and word lists of the line puzzles as pictures. List text passes
 * through cutList, which splits the HTML by measured height, and appendList turns the parts into
 * pictures; appendLineLists does this for the row list and then the column list, carrying over how
 * much of the sheet is used. All sizes are in pixels, and a part after the first is measured
 * against a whole sheet.
 */
#include "puzzles/LineHeaders.h"

#include "engine/HtmlPictures.h"
#include "engine/PageStyle.h"
#include "engine/tumNet.h"
#include "issue/Entry.h"

#include <wx/dc.h>

#include <algorithm>

namespace lineheaders {

const wchar_t* const kAlphabet = L"АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЭЮЯ";

// The alphabet has 28 letters, so columns 0 to 27 get a letter and column 28 is labelled 29.
wxString columnLabel(int column) {
    const wxString letters(kAlphabet);
    if (column >= 0 && size_t(column) < letters.length()) return wxString(letters[size_t(column)]);
    return wxString::Format("%d", column + 1);
}

wxFont printFont(int pixels) {
    // A point is 4/3 of a pixel on the memory device the pictures are made on.
    return PageStyle::shared().textFont(std::max(1, pixels * 3 / 4));
}

PrintPicture columnLabels(int width, int height, int columns, int firstX, int step, int top, int pixels) {
    const wxFont font = printFont(pixels);
    // The font and all measures are captured by value, so the drawing depends on nothing local to
    // this call.
    return PrintPicture::drawn(width, height, [=](wxDC& dc, int x, int y) {
        dc.SetFont(font);
        dc.SetTextForeground(*wxBLACK);
        for (int i = 0; i < columns; ++i) {
            const wxString label = columnLabel(i);
            const int w = dc.GetTextExtent(label).GetWidth();
            dc.DrawText(label, x + firstX + i * step - w / 2, y + top);
        }
    });
}

PrintPicture rowNumbers(int rows, int u) {
    const wxFont font = printFont(u / 2);
    return PrintPicture::drawn(u, u * (rows + 1), [=](wxDC& dc, int x, int y) {
        dc.SetFont(font);
        dc.SetTextForeground(*wxBLACK);
        for (int i = 0; i < rows; ++i) {
            const wxString number = wxString::Format("%d", i + 1);
            const wxSize ext = dc.GetTextExtent(number);
            // Each number is right-aligned u / 8 short of the edge and centred in a band one cell
            // high that starts half a cell down. With u = 40 numbers end at x = 35, and the first
            // band runs from 20 to 60.
            dc.DrawText(number, x + u - ext.GetWidth() - u / 8, y + u / 2 + i * u + (u - ext.GetHeight()) / 2);
        }
    });
}

namespace {

// Counts matches that do not overlap. The searched string must not be empty, or the search would
// never move on.
int countOf(const wxString& text, const wxString& what) {
    int n = 0;
    for (size_t at = text.find(what); at != wxString::npos; at = text.find(what, at + what.length())) ++n;
    return n;
}

// The part cut off at `length` and what follows it, a bold run that the cut
// splits closed in the part and opened again in the rest.
void cutAt(const wxString& text, size_t length, wxString& part, wxString& rest) {
    part = text.Left(length);
    rest = text.Mid(length);
    // The space at the cut goes, so the next part starts with a word.
    rest.Trim(false);
    if (countOf(part, "<b>") > countOf(part, "</b>")) {
        part += "</b>";
        // An empty rest must stay empty, because cutList loops until it is; a lone opening tag
        // would add another part.
        if (!rest.empty()) rest = "<b>" + rest;
    }
}

// The first word of a text (at least one character).
size_t firstWord(const wxString& text) {
    // The search starts at 1 so that even a leading space gives a length above 0 and the cutting
    // moves on.
    const size_t space = text.find(' ', 1);
    return space == wxString::npos ? text.length() : space;
}

}  // namespace

std::vector<wxString> cutList(HtmlPictures& html, const wxString& text, int width, int firstRoom, int pageRoom) {
    width = std::max(1, width);
    pageRoom = std::max(1, pageRoom);
    wxString rest = text;
    rest.Trim(false);
    std::vector<wxString> parts;
    while (!rest.empty()) {
        const bool first = parts.empty();
        const int room = first ? firstRoom : pageRoom;
        size_t length = room > 0 ? html.fittingLength(rest, width, room) : 0;
        // The empty part uses up the first place, so the next pass measures the same text against
        // a whole sheet.
        if (length == 0 && first) {
            parts.emplace_back();  // not one word fits below what is above
            continue;
        }
        if (length == 0) length = firstWord(rest);  // wider than a sheet: a part of its own
        wxString part, after;
        cutAt(rest, length, part, after);
        parts.push_back(part);
        rest = after;
    }
    // Blank text still gives one part, so a caller that asks for a filled first picture gets it.
    if (parts.empty()) parts.emplace_back();
    return parts;
}

int appendList(std::vector<PrintPicture>& out, HtmlPictures& html, const wxString& text, int width,
               int firstRoom, int pageRoom, bool fillFirst) {
    width = std::max(1, width);
    const std::vector<wxString> parts = cutList(html, text, width, firstRoom, pageRoom);
    int total = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        const wxString& part = parts[i];
        if (i == 0 && fillFirst) {
            const int h = std::max(1, firstRoom);
            PrintPicture::Drawing drawing;
            // With a firstRoom of 100 and a part 70 high, the part starts at 30 when more follows,
            // and so ends at the bottom edge next to its continuation; a list that fits whole
            // starts at 0.
            if (!part.empty())
                drawing = html.drawing(part, 0, parts.size() == 1 ? 0 : h - html.height(part, width), width, h);
            out.push_back(PrintPicture::drawn(width, h, drawing));
            total += h;
            continue;
        }
        // Without fillFirst an empty first part makes no picture and adds nothing to the total.
        if (part.empty()) continue;
        const int h = std::max(1, html.height(part, width));
        out.push_back(PrintPicture::drawn(width, h, html.drawing(part, 0, 0, width, h)));
        total += h;
    }
    return total;
}

wxString listItemHtml(const Entry& e) {
    // Everything up to the first space is dropped, so "a b c" gives "b c". The text is escaped
    // before the bold tags go round it, so its own characters are not read as markup.
    const size_t space = e.text.find(' ');
    const wxString text = escapeHtml(space == wxString::npos ? e.text : e.text.Mid(space + 1));
    return e.fixed ? "<b>" + text + "</b>" : text;
}

void appendLineLists(tumNet& page, int width, int height, int used, const wxString& rows, const wxString& columns) {
    HtmlPictures html(page.printDpi);
    const int u = page.layout.cellSize;
    used += u / 2;  // the heading
    page.printHeading(true, width);
    // Counted after the heading, so that only the pictures of the list decide how the used height
    // is carried on. With a height of 1000, list pictures of 680 and 250 leave 250 used, as the
    // last one begins a sheet.
    const size_t before = page.printPictures.size();
    appendList(page.printPictures, html, rows, width, height - used, height);
    // What the row list leaves of its last sheet.
    if (page.printPictures.size() == before + 1)
        used += page.printPictures.back().GetHeight();
    else if (page.printPictures.size() > before + 1)
        used = page.printPictures.back().GetHeight();
    page.printHeading(false, width);
    used += u / 2;
    appendList(page.printPictures, html, columns, width, height - used, height);
}

}  // namespace lineheaders
