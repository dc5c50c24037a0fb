#include "app/tumPrintout.h"

#include "engine/tumNet.h"
#include "platform/UserPrompt.h"

#include <wx/dc.h>

tumPrintout::tumPrintout(tumNet& page) : wxPrintout(L"Тумарь"), page_(page) {}

void tumPrintout::OnPreparePrinting() {
    int width = 0, height = 0, dpiX = 0, dpiY = 0;
    GetPageSizePixels(&width, &height);
    GetPPIPrinter(&dpiX, &dpiY);
    area_ = printing::sheetAreaFor(width, height, dpiX);
    pictures_ = page_.printPictureList(width, height, dpiX, area_.margin);
    std::vector<printing::PictureSize> sizes;
    sizes.reserve(pictures_.size());
    for (const PrintPicture& p : pictures_) sizes.push_back({p.GetWidth(), p.GetHeight()});
    layout_ = printing::layOutPictures(sizes, area_);
}

void tumPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
    *minPage = *pageFrom = layout_.sheets > 0 ? 1 : 0;
    *maxPage = *pageTo = layout_.sheets;
}

bool tumPrintout::HasPage(int sheet) { return sheet >= 1 && sheet <= layout_.sheets; }

bool tumPrintout::OnBeginDocument(int startPage, int endPage) {
    if (!wxPrintout::OnBeginDocument(startPage, endPage)) return false;
    begun_ = true;
    return true;
}

bool tumPrintout::OnPrintPage(int sheet) {
    wxDC* dc = GetDC();
    if (!dc || !HasPage(sheet)) return false;
    dc->SetDeviceOrigin(area_.margin, area_.margin);
    for (const printing::Placement& p : layout_.placements) {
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
        if (endSheet) endSheet();
    }
    if (ok) printout.OnEndDocument();
    printout.OnEndPrinting();
    printout.SetDC(nullptr);
    return ok;
}
