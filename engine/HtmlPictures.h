// Lays out HTML texts (the clue lists of printed pages) in the paper text
// size (PageStyle::kPaperTextPoints on a sheet of the printer's resolution),
// measures them and draws them into pictures and onto vector devices.
#pragma once

#include "engine/PrintPicture.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/string.h>

class wxHtmlDCRenderer;

// A text made safe to put into HTML: & < > as entities, a line break as a
// space.
wxString escapeHtml(const wxString& text);

class HtmlPictures {
public:
    // For a sheet of `dpi` dots per inch (below 1 taken as the memory
    // device's own).
    explicit HtmlPictures(int dpi);

    // Height of a text laid out `width` pixels wide.
    int height(const wxString& html, int width);

    // The drawing of a text at (left, top) of a picture, laid out with a
    // `width` x `pageHeight` renderer at this size and the fonts of now:
    // for PrintPicture::drawn, on a memory DC and on vector devices alike.
    PrintPicture::Drawing drawing(const wxString& html, int left, int top, int width, int pageHeight) const;

    // The length of the longest part of `text` that ends before a space (or
    // is the whole text) and is laid out less than `room` high; 0 when no
    // part is. A binary search over the spaces: the same cut as shortening
    // the text space by space, in a few layouts.
    size_t fittingLength(const wxString& text, int width, int room);

    // Layouts made so far.
    int layouts() const { return layouts_; }

private:
    void prepare(wxHtmlDCRenderer& r, wxDC& dc, const wxString& html, int width, int pageHeight);

    double scale_;
    wxBitmap scratch_;
    wxMemoryDC dc_;
    int layouts_ = 0;
};
