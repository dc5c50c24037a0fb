// Renders the text of a scanword clue into a picture for a square of S
// pixels: centred lines in a small sans-serif font, squeezed horizontally to
// 95% of S when a line is wider. One renderer keeps its last result and
// hands it back while size, text, highlight and background stay the same.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

class ClueTextRenderer {
public:
    // `background` not Ok means white, or light yellow when highlighted.
    const wxBitmap& render(const wxString& text, int size, const wxColour& textColour,
                           const wxColour& background, bool highlighted);

    // The clue's lines in a picture of exactly `area`, on `paper`: centred,
    // in the largest sans-serif size (in pixels, at most `largest`) at which
    // every line fits the area less a margin, in the regular face or, when
    // only that fits a size, a condensed or narrow one. A line may be
    // squeezed to nine tenths of its width, and from `smallest` pixels on to
    // three quarters, before the font gets smaller still.
    static wxBitmap fitted(const wxString& text, wxSize area, const wxColour& ink, const wxColour& paper,
                           int smallest, int largest);

    // The lines of a clue: the pieces between "\n", empty ones dropped.
    static std::vector<wxString> lines(const wxString& text);
    // Point size of the clue font for a square of `size` pixels on a screen
    // of `dpi` pixels per inch (below 1 counts as 96).
    static int pointSize(int size, int dpi);
    // Squeezes one row of 24-bit pixels from `from` to `to` pixels wide
    // (to < from): weighted resampling, then a light sharpening.
    static std::vector<uint8_t> squeezeRow(const uint8_t* row, int from, int to);
    // The same into `out` (to * 3 bytes), with no allocation.
    static void squeezeRow(const uint8_t* row, int from, int to, uint8_t* out);

private:
    wxBitmap last_;
    wxString text_;
    int size_ = -1;
    bool highlighted_ = false;
    wxColour background_, textColour_;
};
