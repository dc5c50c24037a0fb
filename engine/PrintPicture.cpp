/*
 * Keeps a picture as pixels and, when made by drawn, also as the function that drew them. drawOn
 * runs that function again only where measuresLikeMemory finds matching text sizes; otherwise it
 * copies the pixels.
 */
#include "engine/PrintPicture.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

PrintPicture::PrintPicture(const wxBitmap& pixels) : pixels_(pixels) {}

PrintPicture PrintPicture::drawn(int width, int height, Drawing drawing) {
    wxBitmap bmp(std::max(1, width), std::max(1, height), 24);
    {
        wxMemoryDC dc(bmp);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        if (drawing) drawing(dc, 0, 0);
    }
    PrintPicture p(bmp);
    // Stored after the pixels are made; it outlives this call, so whatever the function captures
    // must stay valid as long as the picture.
    p.drawing_ = std::move(drawing);
    return p;
}

bool PrintPicture::measuresLikeMemory(wxDC& dc) {
    static const wxString sample = L"Шрифт на бумаге";
    const wxFont font(wxFontInfo(24).Family(wxFONTFAMILY_SWISS));
    wxBitmap scratch(1, 1, 24);
    wxMemoryDC memory(scratch);
    memory.SetFont(font);
    const wxSize want = memory.GetTextExtent(sample);
    const wxFont before = dc.GetFont();
    dc.SetFont(font);
    const wxSize got = dc.GetTextExtent(sample);
    dc.SetFont(before.IsOk() ? before : wxNullFont);
    // Within 5 %: the same fonts at the same scale.
    auto near = [](int a, int b) { return std::abs(a - b) * 20 <= std::max(a, b); };
    // With 200 wanted, 210 passes (10 * 20 <= 210) and 211 fails (220 > 211).
    return want.x > 0 && near(want.x, got.x) && near(want.y, got.y);
}

int PrintPicture::memoryPpi() {
    static const int ppi = [] {
        wxBitmap scratch(1, 1, 24);
        wxMemoryDC memory(scratch);
        const int y = memory.GetPPI().y;
        return y > 0 ? y : 96;
    }();
    return ppi;
}

int PrintPicture::pointsFor(int points, int dpi) {
    // 10 points at 300 dpi on a 96 ppi memory device: 31.25, rounded to 31.
    return std::max(1, int(std::lround(double(points) * dpi / memoryPpi())));
}

void PrintPicture::drawOn(wxDC& dc, int x, int y, bool asPixels) const {
    if (drawing_ && !asPixels && measuresLikeMemory(dc)) {
        drawing_(dc, x, y);
        return;
    }
    dc.DrawBitmap(pixels_, x, y);
}
