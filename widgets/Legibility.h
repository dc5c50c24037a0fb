#pragma once
// The program's icons and accent colours are drawn for a light desktop. These
// give them as they read on the colour they are shown on (the tool bar, a
// window), and the pale picture of a disabled tool, for a light or a dark
// desktop alike.

class wxBitmap;
class wxColour;
class wxImage;

namespace tum {

// The contrast of two colours by their relative luminance: 1 for the same
// light, 21 for black on white.
double contrastRatio(const wxColour& a, const wxColour& b);

// `colour` as it reads on `background`: as it is when it has at least
// `contrast` against it, else blended towards black or white (whichever
// stands out more there) just as far as it takes.
wxColour legibleOn(const wxColour& colour, const wxColour& background, double contrast);

// The icon as shown on `background`. On a light background it is the icon as
// drawn. On a dark one (light stands out on it more than black) each pixel
// that would melt into the background is lightened, keeping its hue, just
// as far as it takes to stand out: a dark letter turns light, and no icon
// vanishes.
wxBitmap iconOn(const wxBitmap& icon, const wxColour& background);

// The icon of a disabled tool on `background`: grey, and most of the way to
// the background colour, so it is still seen but is plainly fainter than the
// enabled one, on a light tool bar and on a dark one.
wxBitmap disabledIconOn(const wxBitmap& icon, const wxColour& background);

}  // namespace tum
