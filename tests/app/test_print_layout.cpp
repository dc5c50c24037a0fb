// Packing and tiling of print pictures on sheets, as a table of cases.
#include "app/PrintLayout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <cctype>
#include <string>
#include <tuple>

namespace {

using printing::PictureSize;
using printing::Placement;
using printing::SheetArea;

// An A4 page at 600 dpi: margin 120, printable 4720 x 6776, overlap 150.
const SheetArea kA4 = printing::sheetAreaFor(4960, 7016, 600);

// What the case expects of one placement: sheet, picture, position and the
// visible size (the picture's own for packed ones).
struct Spot {
    // Sheets and pictures count from 0, and picture is an index into the case's own list. For a
    // tile, x and y are zero or negative: they place the corner of the whole picture, so x = -4570
    // shows it from its pixel column 4570 on.
    int sheet;
    size_t picture;
    int x, y, w, h;
    bool operator==(const Spot& o) const {
        return std::tie(sheet, picture, x, y, w, h) == std::tie(o.sheet, o.picture, o.x, o.y, o.w, o.h);
    }
};

// GoogleTest finds this through the argument's namespace and prints readable spots when a
// comparison fails.
std::ostream& operator<<(std::ostream& os, const Spot& s) {
    return os << "{sheet " << s.sheet << ", picture " << s.picture << " at " << s.x << "," << s.y << " showing "
              << s.w << "x" << s.h << "}";
}

struct Case {
    std::string name;
    SheetArea area;
    std::vector<PictureSize> pictures;
    int sheets;
    std::vector<Spot> spots;
};

// Neighbouring tiles share the overlap, so they advance by 4720 - 150 = 4570 across and 6776 - 150
// = 6626 down.
const int W = 4720, H = 6776, step = W - 150, stepY = H - 150;

// kA4 must stay defined above this table, because objects in one source file are initialised in
// order. 4000 + 2896 = 6896 is exactly the printable 6776 plus the margin of 120, so 2897 is one
// too many. A picture 7080 wide shows its remaining 7080 - 4570 = 2510 pixels in the second
// column. The 300 pixel sheet keeps 300 - 2 * 120 = 60 printable pixels, less than the overlap, so
// tiles could not advance.
const Case kCases[] = {
    {"two small pictures side by side", kA4, {{1000, 500}, {800, 400}}, 1,
     {{0, 0, 0, 0, 1000, 500}, {0, 1, 1000, 0, 800, 400}}},
    {"the next row starts below the tallest of a row", kA4, {{3000, 500}, {1000, 900}, {2000, 300}}, 1,
     {{0, 0, 0, 0, 3000, 500}, {0, 1, 3000, 0, 1000, 900}, {0, 2, 0, 900, 2000, 300}}},
    {"a picture taller than what is left starts a new sheet", kA4, {{W, 4000}, {1000, 3000}}, 2,
     {{0, 0, 0, 0, W, 4000}, {1, 1, 0, 0, 1000, 3000}}},
    {"a picture ending within one margin below stays on the sheet", kA4, {{W, 4000}, {1000, 2896}}, 1,
     {{0, 0, 0, 0, W, 4000}, {0, 1, 0, 4000, 1000, 2896}}},
    {"one pixel more than the margin goes to a new sheet", kA4, {{W, 4000}, {1000, 2897}}, 2,
     {{0, 0, 0, 0, W, 4000}, {1, 1, 0, 0, 1000, 2897}}},
    {"1.5 sheets wide: two columns of tiles overlapping by 150", kA4, {{W * 3 / 2, 1000}}, 2,
     {{0, 0, 0, 0, W, 1000}, {1, 0, -step, 0, W * 3 / 2 - step, 1000}}},
    {"a last column narrower than 450 is not printed", kA4, {{step + 449, 1000}}, 1, {{0, 0, 0, 0, W, 1000}}},
    {"a last column of 450 is printed", kA4, {{step + 450, 1000}}, 2,
     {{0, 0, 0, 0, W, 1000}, {1, 0, -step, 0, 450, 1000}}},
    {"tiles go down each column, then to the next column", kA4, {{W + 1000, H + 2000}}, 4,
     {{0, 0, 0, 0, W, H},
      {1, 0, 0, -stepY, W, H + 2000 - stepY},
      {2, 0, -step, 0, W + 1000 - step, H},
      {3, 0, -step, -stepY, W + 1000 - step, H + 2000 - stepY}}},
    {"a tiled picture between two small ones keeps sheets of its own", kA4,
     {{1000, 500}, {W * 3 / 2, 1000}, {800, 400}}, 4,
     {{0, 0, 0, 0, 1000, 500}, {1, 1, 0, 0, W, 1000}, {2, 1, -step, 0, W * 3 / 2 - step, 1000},
      {3, 2, 0, 0, 800, 400}}},
    {"a wide picture lower than three overlaps still prints its first row", kA4, {{W + 2000, 300}}, 2,
     {{0, 0, 0, 0, W, 300}, {1, 0, -step, 0, W + 2000 - step, 300}}},
    {"pictures without width or height are skipped", kA4, {{0, 500}, {1000, 0}, {0, 0}, {W * 2, 0}, {600, 200}}, 1,
     {{0, 4, 0, 0, 600, 200}}},
    {"a sheet narrower than the overlap tiles nothing", printing::sheetAreaFor(300, 300, 600), {{500, 500}}, 0, {}},
    {"nothing to print", kA4, {}, 0, {}},
};

class Layout : public ::testing::TestWithParam<Case> {};

TEST_P(Layout, PlacesEveryPictureAsExpected) {
    const Case& c = GetParam();
    const printing::SheetLayout got = printing::layOutPictures(c.pictures, c.area);
    std::vector<Spot> spots;
    // A Spot has no room for the clip's corner, so the corner is checked here and only the clip's
    // size goes into the Spot.
    for (const Placement& p : got.placements) {
        // Packed pictures show themselves whole; tiles start at the origin.
        if (p.tile) {
            EXPECT_EQ(p.clipX, 0);
            EXPECT_EQ(p.clipY, 0);
        } else {
            EXPECT_EQ(p.clipX, p.x);
            EXPECT_EQ(p.clipY, p.y);
        }
        spots.push_back({p.sheet, p.picture, p.x, p.y, p.clipWidth, p.clipHeight});
    }
    // Comparing whole vectors also fixes the order of the placements and catches extra ones.
    EXPECT_EQ(spots, c.spots);
    // The count needs its own check: the spots would not reveal a blank sheet at the end.
    EXPECT_EQ(got.sheets, c.sheets);
}

// GoogleTest takes only letters, digits and underscores in these names and wants them unique, so
// two cases must not differ in punctuation alone. "1.5 sheets" becomes 1_5_sheets. The cast is
// needed because isalnum is undefined for a negative char.
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string n;
    for (char ch : info.param.name) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Cases, Layout, ::testing::ValuesIn(kCases), caseName);

// The margin is a fifth of the dpi and the overlap a quarter; the margin comes off both sides:
// 2480 - 2 * 60 = 2360.
TEST(SheetArea, MarginOverlapAndPrintableSize) {
    const SheetArea a = printing::sheetAreaFor(2480, 3508, 300);
    EXPECT_EQ(a.margin, 60);
    EXPECT_EQ(a.overlap, 75);
    EXPECT_EQ(a.width, 2360);
    EXPECT_EQ(a.height, 3388);
}

// Many pictures of every size never overlap on a sheet and stay inside it
// (a margin's slack at the bottom).
TEST(PackingProperty, PackedPicturesNeverOverlap) {
    std::vector<PictureSize> pictures;
    // A fixed seed and wrapping unsigned arithmetic give the same 400 sizes on every run.
    unsigned seed = 7;
    for (int i = 0; i < 400; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The + 1 rules out empty pictures, which would be skipped. At most 2400 x 3000, each fits
        // a sheet whole, so none is tiled.
        pictures.push_back({int(seed % 2400) + 1, int((seed >> 12) % 3000) + 1});
    }
    const printing::SheetLayout got = printing::layOutPictures(pictures, kA4);
    // One placement per picture is a precondition of the pairwise check, hence the assert.
    ASSERT_EQ(got.placements.size(), pictures.size());
    for (size_t a = 0; a < got.placements.size(); ++a) {
        const Placement& p = got.placements[a];
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x + p.clipWidth, kA4.width);
        EXPECT_LE(p.y + p.clipHeight, kA4.height + kA4.margin);
        for (size_t b = 0; b < a; ++b) {
            const Placement& q = got.placements[b];
            if (q.sheet != p.sheet) continue;
            // Two rectangles are apart when one ends before the other starts on either axis.
            // Touching edges count as apart, as with a picture ending at x = 1000 and the next
            // starting there.
            const bool apart = p.x >= q.x + q.clipWidth || q.x >= p.x + p.clipWidth || p.y >= q.y + q.clipHeight ||
                               q.y >= p.y + p.clipHeight;
            EXPECT_TRUE(apart) << "pictures " << q.picture << " and " << p.picture << " on sheet " << p.sheet;
        }
    }
}

}  // namespace
