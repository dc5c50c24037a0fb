// One picture of a printed page. Most are pixels (the grid at the print cell
// size); text pictures (headings, clue and word lists) also keep their
// drawing, so that on a device that measures text as the pictures were
// measured (a PDF surface) the text is drawn as text: sharp at any zoom and
// found by search. Any other device (a printer that scales fonts to its own
// resolution) gets the pixels, which always match the layout.
#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

#include <functional>

class wxDC;

class PrintPicture {
public:
    // Draws the picture's content with its top left corner at (x, y).
    using Drawing = std::function<void(wxDC& dc, int x, int y)>;

    // A picture of pixels only.
    PrintPicture(const wxBitmap& pixels);  // NOLINT: every bitmap is a picture
    // A white `width` x `height` picture made by `drawing`, which is run
    // once on a memory DC for the pixels and again on each vector device.
    static PrintPicture drawn(int width, int height, Drawing drawing);

    wxSize GetSize() const { return pixels_.GetSize(); }
    int GetWidth() const { return pixels_.GetWidth(); }
    int GetHeight() const { return pixels_.GetHeight(); }
    const wxBitmap& pixels() const { return pixels_; }
    bool hasDrawing() const { return bool(drawing_); }

    // Draws the picture at (x, y): as drawing when it has one, `asPixels`
    // is false and the device measures text as a memory DC does; else as
    // pixels.
    void drawOn(wxDC& dc, int x, int y, bool asPixels = false) const;

    // True when text on `dc` has the size it has on a memory DC.
    static bool measuresLikeMemory(wxDC& dc);
    // Pixels per inch of the memory device the pictures are made on: a
    // font of p points there is p * memoryPpi() / 72 pixels high.
    static int memoryPpi();
    // The point size on the memory device of text `points` high on a sheet
    // of `dpi` (at least 1).
    static int pointsFor(int points, int dpi);

private:
    wxBitmap pixels_;
    Drawing drawing_;
};
