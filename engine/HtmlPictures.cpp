/*
 * Measures and draws HTML text at the paper text size with wxHtmlDCRenderer. Measuring lays the
 * text out on the DC of a 1 x 1 scratch bitmap, while drawing returns a function that lays it out
 * afresh on the DC it is given. Fitting a text into a room is repeated measuring.
 */
#include "engine/HtmlPictures.h"

#include "options/tumOptions.h"
#include "engine/PageStyle.h"

#include <wx/html/htmprint.h>

#include <algorithm>
#include <vector>

// The renderer scales fonts and spacing alike: the standard size in points
// at a scale of the sheet's resolution over the memory device's.
HtmlPictures::HtmlPictures(int dpi)
    : scale_(double(dpi > 0 ? dpi : PrintPicture::memoryPpi()) / PrintPicture::memoryPpi()),
      scratch_(1, 1, 24),
      dc_(scratch_) {}

void HtmlPictures::prepare(wxHtmlDCRenderer& r, wxDC& dc, const wxString& html, int width, int pageHeight) {
    r.SetDC(&dc, scale_);
    r.SetStandardFonts(PageStyle::kPaperTextPoints, options().DefFont);
    r.SetSize(std::max(1, width), std::max(1, pageHeight));
    r.SetHtmlText(html);
    ++layouts_;
}

int HtmlPictures::height(const wxString& html, int width) {
    wxHtmlDCRenderer r;
    prepare(r, dc_, html, width, 1 << 30);
    return r.GetTotalHeight();
}

PrintPicture::Drawing HtmlPictures::drawing(const wxString& html, int left, int top, int width,
                                            int pageHeight) const {
    // Copied into locals so that the closure captures values, not this object: it may outlive it,
    // and it keeps the font of this moment.
    const double scale = scale_;
    const int size = PageStyle::kPaperTextPoints;
    const wxString face = options().DefFont;
    return [=](wxDC& dc, int x, int y) {
        wxHtmlDCRenderer r;
        r.SetDC(&dc, scale);
        r.SetStandardFonts(size, face);
        r.SetSize(std::max(1, width), std::max(1, pageHeight));
        r.SetHtmlText(html);
        r.Render(x + left, y + top);
    };
}

size_t HtmlPictures::fittingLength(const wxString& text, int width, int room) {
    if (text.empty()) return 0;
    if (height(text, width) < room) return text.length();
    std::vector<size_t> spaces;
    for (size_t i = 0; i < text.length(); ++i)
        if (text[i] == ' ') spaces.push_back(i);
    // Parts ending before spaces[0..lo) fit, those before spaces[hi..] do not.
    size_t lo = 0, hi = spaces.size();
    // With spaces at 3, 7 and 12 and room for 7 letters: mid 1 fits, lo is 2; mid 2 does not, hi
    // is 2; the result is spaces[1] = 7.
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (height(text.Left(spaces[mid]), width) < room)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo == 0 ? 0 : spaces[lo - 1];
}

wxString escapeHtml(const wxString& text) {
    wxString out;
    out.reserve(text.length());
    for (wxUniChar c : text) {
        // One pass over the source text, so the & of an entity just written is not escaped again.
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '\n')
            out += ' ';  // a line break of the panel is a space on paper
        else
            out += c;
    }
    return out;
}
