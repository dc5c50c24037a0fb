// A page of any registered type built from arbitrary data and history, then
// printed and pictured the ways the program does: its print pictures laid
// out on sheets of an arbitrary size and resolution and drawn onto them (as
// the printer and the PDF export draw them), the picture of `tumar --png`
// for an arbitrary window size, its page-chooser thumbnail, and now and then
// the PDF export of `tumar --pdf`.
//
// Input (PageInput.h), then: u16 sheet width and height in pixels, u8 dpi
// step, u16 window width and height, u8 thumbnail width and height, and a
// byte whose bit 1 prints a second time and whose bits 0, 4 and 5 all set
// ask for the PDF export.
#include "FuzzSupport.h"
#include "PageInput.h"

#include "app/PageExport.h"
#include "app/tumPrintout.h"
#include "engine/PageFactory.h"
#include "engine/tumNet.h"
#include "issue/tumDo.h"
#include "puzzles/PageTypes.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

using fuzzsupport::check;

namespace {

wxWindow* hiddenCanvas() { return fuzzsupport::hiddenCanvas(1100, 820); }

// The bits of the last byte that ask for the PDF export.
constexpr uint8_t kPdfBits = 0x31;

int within(unsigned v, int lo, int hi) { return lo + int(v % unsigned(hi - lo + 1)); }

// The page's printout on sheets of `sheet` pixels at `dpi`, each drawn onto
// one bitmap in turn.
void printOnSheets(tumNet& page, wxSize sheet, int dpi) {
    const int cellBefore = page.layout.cellSize;
    wxBitmap paper(sheet.x, sheet.y, 24);
    wxMemoryDC dc(paper);
    tumPrintout printout(page);
    int sheets = 0;
    const bool printed = printWithoutPrinter(printout, dc, sheet, dpi, [&] { ++sheets; });
    check(!printed || sheets == printout.sheets(), "every sheet of the layout is printed");
    check(printed == (printout.sheets() > 0), "a printout prints when it has a sheet");
    for (const printing::Placement& p : printout.layout().placements)
        check(p.sheet >= 0 && p.sheet < printout.sheets(), "every picture is placed on a sheet");
    check(page.layout.cellSize == cellBefore, "printing gives the screen its cell size back");
    check(page.printPictures.empty(), "printing keeps no pictures");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::initialiseWithDisplay();
    registerAllPageTypes();
    hiddenCanvas();
    fuzzsupport::announcePinnedType();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzzsupport::EndOfInput endOfInput;
    tum::ByteReader in(data, size);
    fuzzsupport::PageInput input;
    if (!fuzzsupport::readPageInput(in, input)) return 0;
    uint16_t sheetW = 0, sheetH = 0, windowW = 0, windowH = 0;
    uint8_t dpiStep = 0, thumbW = 0, thumbH = 0, what = 0;
    in.u16(sheetW);
    in.u16(sheetH);
    in.u8(dpiStep);
    in.u16(windowW);
    in.u16(windowH);
    in.u8(thumbW);
    in.u8(thumbH);
    in.u8(what);
    tumNumber issue;
    fuzzsupport::makePageIssue(input, issue);

    {
        std::unique_ptr<tumNet> page(createPage(hiddenCanvas(), issue));
        if (!page) return 0;
        page->history->readOnly = true;  // as the export builds it
        // Sheets from a label to A4 at 150 dpi; resolutions 24 to 300 dpi.
        printOnSheets(*page, wxSize(within(sheetW, 16, 1240), within(sheetH, 16, 1754)), 24 + dpiStep % 277);
        // Printed twice: the second printout is laid out from the same page.
        if (what & 2) printOnSheets(*page, wxSize(within(sheetH, 16, 1240), within(sheetW, 16, 1754)), 300);
    }

    // The picture of the page in a window of any size down to a pixel.
    wxString error;
    const int w = within(windowW, 1, 1600), h = within(windowH, 1, 1200);
    const wxBitmap picture = pageexport::pagePicture(issue, 0, w, h, error);
    check(picture.IsOk() && picture.GetWidth() == w && picture.GetHeight() == h, "the picture has the window's size");

    // The thumbnail, drawn anew (a new issue object is a new solution file).
    const int tw = within(thumbW, 1, 255), th = within(thumbH, 1, 255);
    const std::vector<wxBitmap> thumbnails = buildThumbnails(issue, tw, th);
    check(thumbnails.size() == 1 && thumbnails[0].IsOk(), "one thumbnail for the page");
    check((thumbnails[0].GetWidth() == tw || thumbnails[0].GetWidth() == 2 * tw) && thumbnails[0].GetHeight() == th,
          "the thumbnail has the size asked for");
    forgetThumbnails();

    // The export is the slowest part by far (a PDF surface, every sheet
    // drawn and compressed): one input in eight asks for it.
    if ((what & kPdfBits) == kPdfBits) {
        const std::string pdf = pageexport::pdfOfPages(issue, {0}, error);
        check(pdf.empty() || pdf.compare(0, 5, "%PDF-") == 0, "the export is a PDF or nothing");
    }
    return 0;
}
