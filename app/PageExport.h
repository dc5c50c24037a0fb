// Pages of an issue file written to files without the program's window: a
// PDF of the printed pages (the print layout on a cairo PDF surface, A4 at
// 300 dpi) and a PNG picture of a page as the canvas shows it. The issue
// is read where it lies; its solution file is read, never written.
#pragma once

#include <wx/bitmap.h>
#include <wx/string.h>

#include <cstddef>
#include <string>
#include <vector>

class tumNumber;

namespace pageexport {

// Reads an issue file named "n1-n2-n3.tumi" with its pages. False with a
// Russian message for a missing, unreadable, damaged or unknown file.
bool readIssue(const wxString& path, tumNumber& issue, wxString& error);

// The PDF of the printed `pages` (indexes from 0), each page starting on a
// new sheet. Empty with a message when a page cannot be built or printed.
std::string pdfOfPages(tumNumber& issue, const std::vector<size_t>& pages, wxString& error);

// The page as the canvas paints it in a window of `width` x `height`.
// Invalid with a message when the page cannot be built.
wxBitmap pagePicture(tumNumber& issue, size_t page, int width, int height, wxString& error);

// A4 at 300 dpi in device pixels.
constexpr int kPdfDpi = 300;
constexpr int kA4Width = 2480, kA4Height = 3508;

}  // namespace pageexport
