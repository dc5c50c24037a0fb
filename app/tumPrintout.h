// The printout of the page shown on the canvas: the page's print pictures
// placed on sheets (packed, or tiled when larger than a sheet). The same
// printout goes to the printer through the system print dialog, into PDF
// files and onto bitmaps.
#pragma once

#include "app/PrintLayout.h"
#include "engine/PrintPicture.h"

#include <wx/prntbase.h>

#include <functional>
#include <vector>

class tumNet;

class tumPrintout : public wxPrintout {
public:
    explicit tumPrintout(tumNet& page);

    // Renders the page's pictures for the device's page size and resolution
    // and lays them out on sheets.
    void OnPreparePrinting() override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool HasPage(int sheet) override;
    bool OnBeginDocument(int startPage, int endPage) override;
    bool OnPrintPage(int sheet) override;

    int sheets() const { return layout_.sheets; }
    const printing::SheetArea& area() const { return area_; }
    const printing::SheetLayout& layout() const { return layout_; }
    const std::vector<PrintPicture>& pictures() const { return pictures_; }
    // A document was begun: the job reached the printer.
    bool begun() const { return begun_; }

private:
    tumNet& page_;
    std::vector<PrintPicture> pictures_;
    printing::SheetArea area_;
    printing::SheetLayout layout_;
    bool begun_ = false;
};

// Tells the user how a print job ended, once: nothing after a printed job
// or a dialog that was cancelled; the printer's error; a job stopped after
// it had begun.
void tellPrintOutcome(bool printed, wxPrinterError error, bool begun);

// Prints a printout onto a device context without a printer: the DC stands
// for sheets of `pagePixels` at `dpi`; `endSheet` is called after each
// sheet (a PDF surface starts its next page there). False when the printout
// refuses to print or has nothing to print.
bool printWithoutPrinter(wxPrintout& printout, wxDC& dc, wxSize pagePixels, int dpi,
                         const std::function<void()>& endSheet);
