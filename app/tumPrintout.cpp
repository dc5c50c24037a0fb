#include "app/tumPrintout.h"

#include "engine/GridGeometry.h"
#include "engine/tumCro.h"
#include "engine/tumNet.h"
#include "platform/UserPrompt.h"

#include <wx/dc.h>

#include <algorithm>

// The page is kept by reference and has to outlive the printout.
tumPrintout::tumPrintout(tumNet& page) : wxPrintout(L"Тумарь"), page_(page) {}

namespace {

printing::SheetLayout layOut(const std::vector<PrintPicture>& pictures, const printing::SheetArea& area) {
    std::vector<printing::PictureSize> sizes;
    sizes.reserve(pictures.size());
    for (const PrintPicture& p : pictures) sizes.push_back({p.GetWidth(), p.GetHeight()});
    return printing::layOutPictures(sizes, area);
}

// The page's grid alone is larger than the sheet at the cell size.
bool gridTiled(const tumNet& page, int cell, const printing::SheetArea& area) {
    const wxRect frame = GridGeometry::inPicture(cell, page.grid->width, page.grid->height).frame();
    return frame.width > area.width || frame.height > area.height;
}

}  // namespace

void tumPrintout::OnPreparePrinting() {
    int width = 0, height = 0, dpiX = 0, dpiY = 0;
    GetPageSizePixels(&width, &height);
    GetPPIPrinter(&dpiX, &dpiY);
    area_ = printing::sheetAreaFor(width, height, dpiX);
    pictures_ = page_.printPictureList(width, height, dpiX, area_.margin);
    layout_ = layOut(pictures_, area_);
    // A page that spills onto a second sheet at the cell that fills the
    // sheet prints on one at the largest cell that keeps it there, down to
    // a 5.5 mm cell; a grid larger than a sheet is tiled as it is.
    const int cell = page_.printedCell;
    if (layout_.sheets <= 1 || cell < 2 || gridTiled(page_, cell, area_)) return;
    int lo = std::max(1, std::min(cell - 1, dpiX * 55 / 254)), hi = cell - 1;  // the largest cell of one sheet lies in [lo, hi], if any
    std::vector<PrintPicture> best;
    printing::SheetLayout bestLayout;
    while (lo <= hi) {
        const int mid = (lo + hi + 1) / 2;
        std::vector<PrintPicture> pictures = page_.printPictureList(width, height, dpiX, area_.margin, mid);
        printing::SheetLayout layout = layOut(pictures, area_);
        if (layout.sheets == 1) {
            best = std::move(pictures);
            bestLayout = std::move(layout);
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    if (bestLayout.sheets == 1) {
        pictures_ = std::move(best);
        layout_ = std::move(bestLayout);
    }
}

// Three sheets give the range 1 to 3. No sheets give 0 to 0, which printWithoutPrinter takes as
// nothing to print.
void tumPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
    *minPage = *pageFrom = layout_.sheets > 0 ? 1 : 0;
    *maxPage = *pageTo = layout_.sheets;
}

bool tumPrintout::HasPage(int sheet) { return sheet >= 1 && sheet <= layout_.sheets; }

bool tumPrintout::OnBeginDocument(int startPage, int endPage) {
    if (!wxPrintout::OnBeginDocument(startPage, endPage)) return false;
    // Set only after the base class has started the document, so tellPrintOutcome can tell a job
    // cut short from one that never started.
    begun_ = true;
    return true;
}

bool tumPrintout::OnPrintPage(int sheet) {
    wxDC* dc = GetDC();
    if (!dc || !HasPage(sheet)) return false;
    // Placements count from the corner of the printable area, so the origin moves in by the
    // margin.
    dc->SetDeviceOrigin(area_.margin, area_.margin);
    for (const printing::Placement& p : layout_.placements) {
        // The toolkit counts sheets from 1 and the layout from 0: sheet 2 draws the placements
        // whose sheet is 1.
        if (p.sheet != sheet - 1 || p.picture >= pictures_.size()) continue;
        if (p.tile) {
            // A tile shows only its part of the printable area; text of a
            // tile is drawn as pixels, which the clip cuts cleanly.
            dc->SetClippingRegion(p.clipX, p.clipY, p.clipWidth, p.clipHeight);
            pictures_[p.picture].drawOn(*dc, p.x, p.y, true);
            dc->DestroyClippingRegion();
        } else {
            pictures_[p.picture].drawOn(*dc, p.x, p.y);
        }
    }
    dc->SetDeviceOrigin(0, 0);
    return true;
}

void tellPrintOutcome(bool printed, wxPrinterError error, bool begun) {
    if (printed) return;
    if (error == wxPRINTER_ERROR)
        tum::prompt().tell(L"Не удалось напечатать страницу: принтер сообщил об ошибке.", L"Ошибка",
                           tum::PromptIcon::Error);
    else if (begun)
        tum::prompt().tell(L"Печать прервана: страница напечатана не полностью.", L"Тумарь",
                           tum::PromptIcon::Warning);
}

bool printWithoutPrinter(wxPrintout& printout, wxDC& dc, wxSize pagePixels, int dpi,
                         const std::function<void()>& endSheet) {
    printout.SetDC(&dc);
    printout.SetPPIScreen(dpi, dpi);
    printout.SetPPIPrinter(dpi, dpi);
    printout.SetPageSizePixels(pagePixels.x, pagePixels.y);
    printout.SetPaperRectPixels(wxRect(wxPoint(0, 0), pagePixels));
    // Pixels to millimetres, rounded to the nearest: 2480 pixels at 300 dpi are 209.97 mm and give
    // 210.
    printout.SetPageSizeMM(int(pagePixels.x * 25.4 / dpi + 0.5), int(pagePixels.y * 25.4 / dpi + 0.5));
    printout.OnPreparePrinting();
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    if (from < 1 || to < from) {
        printout.SetDC(nullptr);
        return false;
    }
    printout.OnBeginPrinting();
    bool ok = printout.OnBeginDocument(from, to);
    for (int sheet = from; ok && sheet <= to && printout.HasPage(sheet); ++sheet) {
        ok = printout.OnPrintPage(sheet);
        // Called after a failed sheet too; the loop then stops.
        if (endSheet) endSheet();
    }
    if (ok) printout.OnEndDocument();
    // Pairs with OnBeginPrinting even after a failure, while OnEndDocument runs only when
    // everything succeeded.
    printout.OnEndPrinting();
    printout.SetDC(nullptr);
    return ok;
}
