#include "puzzles/ClueTextRenderer.h"

#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/tokenzr.h>

#include <algorithm>

std::vector<wxString> ClueTextRenderer::lines(const wxString& text) {
    std::vector<wxString> out;
    wxStringTokenizer parts(text, "\n", wxTOKEN_STRTOK);  // drops empty pieces
    while (parts.HasMoreTokens()) out.push_back(parts.GetNextToken());
    return out;
}

int ClueTextRenderer::pointSize(int size, int dpi) {
    if (dpi < 1) dpi = 96;
    const double scale = 1.0;
    // The division is in integers: 60 pixels at 96 dpi give 840 / 96 = 8 points.
    return int(double(size * 14 / dpi) / scale);
}

std::vector<uint8_t> ClueTextRenderer::squeezeRow(const uint8_t* row, int from, int to) {
    std::vector<uint8_t> out(size_t(to) * 3, 0);
    squeezeRow(row, from, to, out.data());
    return out;
}

void ClueTextRenderer::squeezeRow(const uint8_t* row, int from, int to, uint8_t* out) {
    std::fill(out, out + size_t(to) * 3, uint8_t(0));
    for (int i = 0; i < from; ++i) {
        const long long r = (long long)i * to % from;
        const int target = int((long long)i * to / from);
        for (int c = 0; c < 3; ++c) {
            int v = row[i * 3 + c];
            if (i != 0 && i != from - 1)
                v = int((row[(i + 1) * 3 + c] * (from - r) + row[i * 3 + c] * r) / from);
            out[size_t(target) * 3 + size_t(c)] = uint8_t(v);
        }
    }
    // Sharpening in place: each byte moves away from its neighbours as they
    // were before sharpening (the left one is kept aside before it changes).
    for (int c = 0; c < 3; ++c) {
        int before = -1;
        for (int i = 0; i < to; ++i) {
            const int m = out[size_t(i) * 3 + size_t(c)];
            int p = before;
            int n = i + 1 < to ? out[size_t(i + 1) * 3 + size_t(c)] : -1;
            if (p < 0) p = n < 0 ? m : n;
            if (n < 0) n = p;
            const int v = m - ((n - m) / 4 + (p - m) / 4);
            before = m;
            out[size_t(i) * 3 + size_t(c)] = uint8_t(std::clamp(v, 0, 255));
        }
    }
}

const wxBitmap& ClueTextRenderer::render(const wxString& text, int size, const wxColour& textColour,
                                         const wxColour& background, bool highlighted) {
    if (last_.IsOk() && size == size_ && text == text_ && highlighted == highlighted_ &&
        background == background_ && textColour == textColour_)
        return last_;
    size_ = size;
    text_ = text;
    highlighted_ = highlighted;
    background_ = background;
    textColour_ = textColour;
    if (size < 2) {
        last_ = wxBitmap(1, 1, 24);
        return last_;
    }

    const int dpi = wxGetDisplayPPI().GetHeight();
    const wxFont font(wxFontInfo(std::max(1, pointSize(size, dpi)))
                          .Family(wxFONTFAMILY_SWISS)
                          .FaceName("Arial CYR"));
    const std::vector<wxString> rows = lines(text);

    wxBitmap scratch(1, 1, 24);
    wxMemoryDC measure(scratch);
    measure.SetFont(font);
    const int lineHeight = std::max(1, measure.GetTextExtent("Z").GetHeight() - 2);
    const int minWidth = size * 95 / 100;
    int width = std::max(1, minWidth);
    std::vector<int> widths;
    for (const wxString& row : rows) {
        widths.push_back(measure.GetTextExtent(row).GetWidth());
        width = std::max(width, widths.back());
    }
    measure.SelectObject(wxNullBitmap);
    const int height = rows.empty() ? 1 : int(rows.size()) * lineHeight;

    wxBitmap picture(width, height, 24);
    {
        wxMemoryDC dc(picture);
        const wxColour fill = background.IsOk() ? background
                              : highlighted     ? wxColour(255, 255, 175)
                                                : *wxWHITE;
        dc.SetBackground(wxBrush(fill));
        dc.Clear();
        dc.SetFont(font);
        dc.SetTextForeground(textColour);
        for (size_t i = 0; i < rows.size(); ++i)
            dc.DrawText(rows[i], (width - widths[i] + 1) / 2, -1 + int(i) * lineHeight);
    }

    if (width > minWidth && minWidth >= 1) {
        wxImage image = picture.ConvertToImage();
        if (minWidth >= 301) {
            image.Rescale(minWidth, height, wxIMAGE_QUALITY_NEAREST);
        } else {
            wxImage squeezed(minWidth, height, false);
            for (int y = 0; y < height; ++y)
                squeezeRow(image.GetData() + size_t(y) * size_t(width) * 3, width, minWidth,
                           squeezed.GetData() + size_t(y) * size_t(minWidth) * 3);
            image = squeezed;
        }
        picture = wxBitmap(image, 24);
    }
    last_ = picture;
    return last_;
}

namespace {

// The clue faces from the widest to the narrowest: a screen face with
// large small letters, its condensed cut, and a narrow one for long words.
const char* const kClueFaces[] = {"DejaVu Sans", "DejaVu Sans Condensed", "Liberation Sans Narrow"};
constexpr int kNarrowest = 2;

// A clue font of `pixels` pixels a line in face `face` of kClueFaces.
wxFont clueFont(int pixels, int face) {
    return wxFont(wxFontInfo(wxSize(0, std::max(1, pixels))).Family(wxFONTFAMILY_SWISS).FaceName(kClueFaces[face]));
}

}  // namespace

wxBitmap ClueTextRenderer::fitted(const wxString& text, wxSize area, const wxColour& ink, const wxColour& paper,
                                  int smallest, int largest) {
    const int W = std::max(1, area.x), H = std::max(1, area.y);
    wxBitmap picture(W, H, 24);
    wxMemoryDC dc(picture);
    dc.SetBackground(wxBrush(paper));
    dc.Clear();
    const std::vector<wxString> rows = lines(text);
    if (rows.empty()) return picture;
    // A margin of a sixteenth of the width (1 to 6 pixels) keeps the text
    // off the cell's lines.
    const int margin = std::clamp(W / 16, 1, 6), room = std::max(1, W - 2 * margin);
    const int n = int(rows.size());
    // Lines a font size apart: the glyphs of Cyrillic text (capitals and
    // descenders) take about one size, the leading is left out.
    const int tallest = std::max(1, std::min(largest, H / n));

    struct Choice {
        int pixels = 0;
        int face = kNarrowest;
        int widest = 1;
    } choice;
    auto widest = [&](const wxFont& font) {
        dc.SetFont(font);
        int w = 1;
        for (const wxString& row : rows) w = std::max(w, dc.GetTextExtent(row).GetWidth());
        return w;
    };
    // Each face at the largest size it fits; a narrower face is taken only
    // where it gives the text a size larger by two pixels or more, so that
    // the clues of a page mostly share one face.
    int best = -(1 << 20);
    for (int face = 0; face <= kNarrowest; ++face) {
        // A line may be narrowed a little (to nine tenths) at any size, and
        // to three quarters from the smallest size on. Widths grow with the
        // size and the room only shrinks: the sizes that fit are 1 up to
        // some largest, found by halving.
        auto fits = [&](int px, int& w) {
            w = widest(clueFont(px, face));
            return w <= (px <= smallest ? room * 4 / 3 : room * 10 / 9);
        };
        int w = 0, lo = 0, hi = tallest;  // lo fits (0 as none), hi + 1 does not
        if (fits(hi, w)) {
            lo = hi;
        } else {
            --hi;
            while (lo < hi) {
                const int mid = (lo + hi + 1) / 2;
                if (fits(mid, w))
                    lo = mid;
                else
                    hi = mid - 1;
            }
        }
        if (lo < 1 || lo - face <= best) continue;
        fits(lo, w);
        best = lo - face;
        choice = {lo, face, w};
    }
    if (choice.pixels == 0) choice = {1, kNarrowest, widest(clueFont(1, kNarrowest))};

    const wxFont font = clueFont(choice.pixels, choice.face);
    dc.SetFont(font);
    // The face's capitals start about a fifth of the size below the line's
    // top (its accents above them) and its descenders reach a fifth below
    // the next line's top: lines are lifted by a tenth, and the last line
    // gets a quarter more room.
    const int pitch = choice.pixels, lift = (pitch + 5) / 10;
    const int width = std::max(room, choice.widest);
    wxBitmap lines(width, n * pitch + pitch / 4, 24);
    {
        wxMemoryDC ldc(lines);
        ldc.SetBackground(wxBrush(paper));
        ldc.Clear();
        ldc.SetFont(font);
        ldc.SetTextForeground(ink);
        for (int i = 0; i < n; ++i) {
            const int w = ldc.GetTextExtent(rows[size_t(i)]).GetWidth();
            ldc.DrawText(rows[size_t(i)], (width - w) / 2, i * pitch - lift);
        }
    }
    if (width > room) {
        wxImage image = lines.ConvertToImage();
        wxImage squeezed(room, image.GetHeight(), false);
        for (int y = 0; y < image.GetHeight(); ++y)
            squeezeRow(image.GetData() + size_t(y) * size_t(width) * 3, width, room,
                       squeezed.GetData() + size_t(y) * size_t(room) * 3);
        lines = wxBitmap(squeezed, 24);
    }
    dc.DrawBitmap(lines, (W - lines.GetWidth()) / 2, (H - lines.GetHeight()) / 2);
    dc.SelectObject(wxNullBitmap);
    return picture;
}
