/*
 * Measures contrast from relative luminance and recolours colours and icon bitmaps until they
 * stand out from a given background. The search is in legibleOn, which iconOn runs on each pixel
 * that is not fully transparent when the background is dark. disabledIconOn starts from iconOn's
 * result, greys it and fades it into the background. The functions share no state and return new
 * values, so calls may come in any order.
 */
#include "widgets/Legibility.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>

namespace tum {

namespace {

double luminance(unsigned char r, unsigned char g, unsigned char b) {
    auto channel = [](unsigned char v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

double ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// What a dark background needs of an icon's pixel to be told from it.
constexpr double kLegibleContrast = 4.5;
// How much of a disabled icon's distance from the background is left.
constexpr double kDisabledStrength = 0.35;

// The icon's pixels with an alpha channel (an XPM's mask becomes alpha).
wxImage withAlpha(const wxBitmap& icon) {
    wxImage image = icon.ConvertToImage();
    if (!image.HasAlpha()) image.InitAlpha();
    return image;
}

// A share from 0 to 1 keeps the result within a byte; the difference is an int, so it may be
// negative: 200 towards 0 by 0.1 gives 180.
unsigned char towards(unsigned char from, unsigned char to, double share) {
    return static_cast<unsigned char>(std::lround(from + (to - from) * share));
}

}  // namespace

double contrastRatio(const wxColour& a, const wxColour& b) {
    return ratio(luminance(a.Red(), a.Green(), a.Blue()), luminance(b.Red(), b.Green(), b.Blue()));
}

wxColour legibleOn(const wxColour& colour, const wxColour& background, double contrast) {
    const double back = luminance(background.Red(), background.Green(), background.Blue());
    const unsigned char end = ratio(1.0, back) > ratio(0.0, back) ? 255 : 0;
    // Step 0 tests the colour unchanged, then each step blends in another tenth. If nine tenths
    // still fall short, pure black or white is returned, even when that misses a very high
    // contrast.
    for (int step = 0; step < 10; ++step) {
        const double share = step / 10.0;
        const wxColour c(towards(colour.Red(), end, share), towards(colour.Green(), end, share),
                         towards(colour.Blue(), end, share));
        if (contrastRatio(c, background) >= contrast) return c;
    }
    return wxColour(end, end, end);
}

wxBitmap iconOn(const wxBitmap& icon, const wxColour& background) {
    const double back = luminance(background.Red(), background.Green(), background.Blue());
    // A background on which light things stand out more than dark ones.
    if (!icon.IsOk() || ratio(1.0, back) <= ratio(0.0, back)) return icon;
    wxImage image = withAlpha(icon);
    unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.GetAlpha();
    const int pixels = image.GetWidth() * image.GetHeight();
    // The pointer advances in the loop header, so skipped transparent pixels stay in step with
    // alpha.
    for (int i = 0; i < pixels; ++i, rgb += 3) {
        if (alpha[i] == 0) continue;
        const wxColour lighter = legibleOn(wxColour(rgb[0], rgb[1], rgb[2]), background, kLegibleContrast);
        rgb[0] = lighter.Red(), rgb[1] = lighter.Green(), rgb[2] = lighter.Blue();
    }
    return wxBitmap(image);
}

wxBitmap disabledIconOn(const wxBitmap& icon, const wxColour& background) {
    if (!icon.IsOk()) return icon;
    wxImage image = withAlpha(iconOn(icon, background));
    unsigned char* rgb = image.GetData();
    const int pixels = image.GetWidth() * image.GetHeight();
    for (int i = 0; i < pixels; ++i, rgb += 3) {
        const auto grey = static_cast<unsigned char>(std::lround(0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2]));
        // Background 40 and grey 200 give 40 + 160 * 0.35 = 96.
        rgb[0] = towards(background.Red(), grey, kDisabledStrength);
        rgb[1] = towards(background.Green(), grey, kDisabledStrength);
        rgb[2] = towards(background.Blue(), grey, kDisabledStrength);
    }
    return wxBitmap(image);
}

}  // namespace tum
