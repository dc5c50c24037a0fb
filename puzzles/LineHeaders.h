// What printed pages of the line puzzles share: the letters over the
// columns, the numbers beside the rows, and the lists of words by row and by
// column, cut over as many pictures as they need.
#pragma once

#include "engine/PrintPicture.h"

#include <wx/font.h>
#include <wx/string.h>

#include <vector>

class HtmlPictures;

namespace lineheaders {

// The letters that name the columns, in order.
extern const wchar_t* const kAlphabet;
// The name of column i (from 0): its letter; a column beyond the alphabet
// is named by its number.
wxString columnLabel(int column);
// The clue font at about `pixels` pixels high (at least 1).
wxFont printFont(int pixels);

// A white picture with the column names in black, name i centred on
// x = firstX + i * step at `top`, in a font `pixels` high.
PrintPicture columnLabels(int width, int height, int columns, int firstX, int step, int top, int pixels);
// A white picture u wide and u * (rows + 1) high with the row numbers from
// 1 in black, font u / 2, number i ending at x = u with its top at
// 5u/8 + i * u.
PrintPicture rowNumbers(int rows, int u);

// Cuts an HTML list into parts: the first is the longest beginning that
// ends before a space and renders less than `firstRoom` high (empty when not
// one word does), every further part the longest that fits `pageRoom`. A
// word that fits nowhere is a part of its own, so the cutting always ends.
// A bold run cut in two stays bold in both parts.
std::vector<wxString> cutList(HtmlPictures& html, const wxString& text, int width, int firstRoom, int pageRoom);
// The parts of cutList as pictures `width` wide, each as high as it
// renders (at least 1). With `fillFirst` the first picture is `firstRoom` high (at least 1) and always
// made, its part at the top when nothing was cut off, else at the bottom.
// Returns the height of the pictures appended.
int appendList(std::vector<PrintPicture>& out, HtmlPictures& html, const wxString& text, int width,
               int firstRoom, int pageRoom, bool fillFirst = false);

}  // namespace lineheaders
