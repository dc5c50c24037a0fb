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
