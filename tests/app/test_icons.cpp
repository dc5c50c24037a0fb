/*
 * Decodes the PNG data of each listed icon into a bitmap and checks its size and its transparency.
 * One table pairs every bitmap with the size it should have, and one loop takes each entry through
 * the same steps: decoded at all, right width and height, an alpha channel, then a count of clear
 * and painted pixels.
 */
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/image.h>

#include "icons/check_page.png.h"
#include "icons/check_word.png.h"
#include "icons/delete_solution.png.h"
#include "icons/fonts.png.h"
#include "icons/help.png.h"
#include "icons/open_issue.png.h"
#include "icons/page.png.h"
#include "icons/print.png.h"
#include "icons/redo.png.h"
#include "icons/reveal_letter.png.h"
#include "icons/reveal_word.png.h"
#include "icons/rules.png.h"
#include "icons/tree_flag.png.h"
#include "icons/tree_folder.png.h"
#include "icons/tree_folder_new.png.h"
#include "icons/tree_globe.png.h"
#include "icons/tree_padlock.png.h"
#include "icons/tree_pictures.png.h"
#include "icons/tumar.png.h"
#include "icons/undo.png.h"

// The icons the build compiles in read back as pictures of their size, with
// a transparent background around an opaque picture.
TEST(Icons, EveryCompiledInIconIsAPictureOfItsSize) {
    // The macro adds _png to its argument to find the byte array, so the name beside it is plain
    // text for failure messages and has to be kept in step by hand.
    const struct {
        const char* name;
        wxBitmap bitmap;
        int width, height;
    } icons[] = {
        {"check_page", wxBITMAP_PNG_FROM_DATA(check_page), 32, 32},
        {"check_word", wxBITMAP_PNG_FROM_DATA(check_word), 32, 32},
        {"delete_solution", wxBITMAP_PNG_FROM_DATA(delete_solution), 32, 32},
        {"fonts", wxBITMAP_PNG_FROM_DATA(fonts), 32, 32},
        {"help", wxBITMAP_PNG_FROM_DATA(help), 32, 32},
        {"open_issue", wxBITMAP_PNG_FROM_DATA(open_issue), 32, 32},
        {"page", wxBITMAP_PNG_FROM_DATA(page), 32, 32},
        {"print", wxBITMAP_PNG_FROM_DATA(print), 32, 32},
        {"redo", wxBITMAP_PNG_FROM_DATA(redo), 32, 32},
        {"reveal_letter", wxBITMAP_PNG_FROM_DATA(reveal_letter), 32, 32},
        {"reveal_word", wxBITMAP_PNG_FROM_DATA(reveal_word), 32, 32},
        {"rules", wxBITMAP_PNG_FROM_DATA(rules), 32, 32},
        {"tumar", wxBITMAP_PNG_FROM_DATA(tumar), 32, 32},
        {"undo", wxBITMAP_PNG_FROM_DATA(undo), 32, 32},
        {"tree_flag", wxBITMAP_PNG_FROM_DATA(tree_flag), 16, 24},
        {"tree_folder", wxBITMAP_PNG_FROM_DATA(tree_folder), 16, 24},
        {"tree_folder_new", wxBITMAP_PNG_FROM_DATA(tree_folder_new), 16, 24},
        {"tree_globe", wxBITMAP_PNG_FROM_DATA(tree_globe), 16, 24},
        {"tree_padlock", wxBITMAP_PNG_FROM_DATA(tree_padlock), 16, 24},
        {"tree_pictures", wxBITMAP_PNG_FROM_DATA(tree_pictures), 16, 24},
    };
    for (const auto& icon : icons) {
        SCOPED_TRACE(icon.name);
        // An ASSERT ends the whole test, so icons after a broken one are not looked at, whereas a
        // wrong size lets the loop go on.
        ASSERT_TRUE(icon.bitmap.IsOk());
        EXPECT_EQ(icon.bitmap.GetWidth(), icon.width);
        EXPECT_EQ(icon.bitmap.GetHeight(), icon.height);
        const wxImage image = icon.bitmap.ConvertToImage();
        ASSERT_TRUE(image.HasAlpha());
        // Any alpha above zero counts as opaque, half-transparent edges included.
        int opaque = 0, clear = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x) (image.GetAlpha(x, y) == 0 ? clear : opaque) += 1;
        // More than an eighth must be painted: over 128 of 1024 pixels at 32x32, over 48 of 384 at
        // 16x24.
        EXPECT_GT(opaque, image.GetWidth() * image.GetHeight() / 8);
        EXPECT_GT(clear, 0);
    }
}
