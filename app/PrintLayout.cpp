#include "app/PrintLayout.h"

namespace printing {

SheetArea sheetAreaFor(int pageWidth, int pageHeight, int dpi) {
    SheetArea a;
    a.margin = dpi / 5;
    a.width = pageWidth - 2 * a.margin;
    a.height = pageHeight - 2 * a.margin;
    a.overlap = dpi / 4;
    return a;
}

namespace {

struct Point {
    int x, y;
};

class Packer {
public:
    Packer(const SheetArea& area, SheetLayout& out) : area_(area), out_(out) {}

    void pack(size_t index, int w, int h) {
        if (fresh_) newSheet();
        for (;;) {
            if (free_.empty()) newSheet();  // cannot happen: the bottom holds x = 0
            Point p = free_.back();
            // A picture may end within one margin below the printable height.
            if (p.y + h > area_.height + area_.margin) {
                newSheet();
                p = free_.back();
            }
            if (p.x + w <= area_.width) {
                place(index, p.x, p.y, {p.x, p.y, w, h}, false);
                free_.pop_back();
                if (free_.empty()) {
                    free_.push_back({p.x, p.y + h});
                } else {
                    Point& below = free_.back();
                    if (p.y + h + h / 2 < below.y)
                        free_.push_back({p.x, p.y + h});
                    else if (below.y < p.y + h)
                        below.y = p.y + h;
                }
                free_.push_back({p.x + w, p.y});
                return;
            }
            free_.pop_back();
        }
    }

    void tile(size_t index, int w, int h) {
        const int stepX = area_.width - area_.overlap, stepY = area_.height - area_.overlap;
        if (stepX <= 0 || stepY <= 0) return;  // a sheet narrower than the overlap
        const int columns = (stepX + w - area_.overlap) / stepX;
        const int rows = (stepY + h - area_.overlap) / stepY;
        for (int j = 0; j < columns; ++j) {
            for (int i = 0; i < rows; ++i) {
                const int left = j * stepX, top = i * stepY;
                const int visibleW = left + area_.width - 1 < w ? area_.width : w - left;
                const int visibleH = top + area_.height - 1 < h ? area_.height : h - top;
                // A last column or row that adds less than a few overlaps
                // is left out; the first column and row always print, so a
                // picture never vanishes whole.
                if ((j > 0 && visibleW < 3 * area_.overlap) || (i > 0 && visibleH < 3 * area_.overlap)) continue;
                if (visibleW <= 0 || visibleH <= 0) continue;
                // Every tile on a sheet of its own: never over pictures
                // placed before it.
                newSheet();
                place(index, -left, -top, {0, 0, visibleW, visibleH}, true);
            }
        }
        // What follows starts on a new sheet, not over the last tile.
        fresh_ = true;
    }

private:
    struct Rect {
        int x, y, w, h;
    };

    void newSheet() {
        if (used_) ++sheet_;
        used_ = false;
        fresh_ = false;
        free_.assign(1, {0, 0});
    }

    void place(size_t index, int x, int y, Rect clip, bool tile) {
        Placement p;
        p.sheet = sheet_;
        p.picture = index;
        p.x = x;
        p.y = y;
        p.clipX = clip.x;
        p.clipY = clip.y;
        p.clipWidth = clip.w;
        p.clipHeight = clip.h;
        p.tile = tile;
        out_.placements.push_back(p);
        used_ = true;
        out_.sheets = sheet_ + 1;
    }

    const SheetArea& area_;
    SheetLayout& out_;
    std::vector<Point> free_{{0, 0}};
    int sheet_ = 0;
    bool used_ = false;   // something is drawn on the current sheet
    bool fresh_ = false;  // the next picture wants a sheet of its own
};

}  // namespace

SheetLayout layOutPictures(const std::vector<PictureSize>& pictures, const SheetArea& area) {
    SheetLayout out;
    if (area.width <= 0 || area.height <= 0) return out;
    Packer packer(area, out);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const int w = pictures[i].width, h = pictures[i].height;
        if (w <= 0 || h <= 0) continue;
        if (w > area.width || h > area.height)
            packer.tile(i, w, h);
        else
            packer.pack(i, w, h);
    }
    return out;
}

}  // namespace printing
