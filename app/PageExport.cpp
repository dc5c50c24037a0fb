/*
 * Builds pages of an issue without showing a window and draws them onto A4 sheets of a PDF held in
 * memory or into a bitmap. readIssue comes first: it checks the path, the name and the content and
 * fills the issue. pdfOfPages and pagePicture then make a hidden canvas, have buildPage create the
 * page on it, and drop the page before the canvas. Failure comes back as false or an empty result,
 * with the text in `error`.
 */
#include "app/PageExport.h"

#include "app/tumPrintout.h"
#include "engine/PageFactory.h"
#include "engine/tumNet.h"
#include "issue/IssueRecord.h"
#include "issue/tumDo.h"
#include "issue/tumNumber.h"
#include "platform/AtomicFile.h"

#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/graphics.h>

#include <cairo-pdf.h>
#include <cairo.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace pageexport {

namespace {

// The digit test comes first because strtol would also accept spaces and a sign. What follows the
// digits is ignored: "12b" gives 12, while "", "-3" and "b12" give -1.
long leadingNumber(const wxString& text) {
    const std::string s(text.utf8_str());
    if (s.empty() || s[0] < '0' || s[0] > '9') return -1;
    return std::strtol(s.c_str(), nullptr, 10);
}

// A window of the canvas's size that is never shown: pages measure their
// entry panel and lay themselves out for it as on the screen.
class HiddenCanvas {
public:
    HiddenCanvas(int width, int height) : frame_(new wxFrame(nullptr, wxID_ANY, wxEmptyString)) {
        canvas_ = new wxWindow(frame_, wxID_ANY, wxDefaultPosition, wxSize(width, height));
        canvas_->SetClientSize(width, height);
    }
    // Takes the canvas along, as a child of the frame. Destroy() would put the deletion off until
    // an event loop is idle. Pages built on the canvas must be gone by then.
    ~HiddenCanvas() { delete frame_; }
    HiddenCanvas(const HiddenCanvas&) = delete;
    HiddenCanvas& operator=(const HiddenCanvas&) = delete;
    wxWindow* window() const { return canvas_; }

private:
    wxFrame* frame_;
    wxWindow* canvas_ = nullptr;
};

// The page as the canvas builds it, with a history that never writes.
std::unique_ptr<tumNet> buildPage(tumNumber& issue, size_t index, wxWindow* canvas, wxString& error) {
    if (index >= issue.pages.size()) {
        error = wxString::Format(L"В номере %zu стр., страницы %zu нет", issue.pages.size(), index + 1);
        return nullptr;
    }
    // createPage is given no index: the page is chosen through issue.current, which keeps this
    // value after the return.
    issue.current = index;
    std::unique_ptr<tumNet> page(createPage(canvas, issue));
    if (page && page->history) page->history->readOnly = true;
    if (!page) {
        const IssuePage& record = issue.pages[index];
        const wxString named = wxString::Format(L"Страница %zu (\u00AB", index + 1) + record.name + L"\u00BB)";
        error = isPageTypeKnown(record.type) ? named + L": данные страницы повреждены" : unknownPageTypeText(named);
    }
    return page;
}

// A cairo-backed device context that reports the sheet's size and
// resolution (a bare cairo context knows neither).
class SheetDCImpl : public wxGCDCImpl {
public:
    SheetDCImpl(wxDC* owner, wxGraphicsContext* gc, wxSize pixels, int dpi)
        : wxGCDCImpl(owner, gc), pixels_(pixels), dpi_(dpi) {}
    void DoGetSize(int* w, int* h) const override {
        if (w) *w = pixels_.x;
        if (h) *h = pixels_.y;
    }
    void DoGetSizeMM(int* w, int* h) const override {
        // For A4 at 300 dpi, 2480 * 25.4 / 300 = 209.97 rounds to 210 mm, and 3508 gives 297.
        if (w) *w = wxRound(pixels_.x * 25.4 / dpi_);
        if (h) *h = wxRound(pixels_.y * 25.4 / dpi_);
    }
    wxSize GetPPI() const override { return wxSize(dpi_, dpi_); }

private:
    wxSize pixels_;
    int dpi_;
};

class SheetDC : public wxDC {
public:
    // wxDC owns the implementation it is given, and that in turn owns gc, so neither is freed
    // here.
    SheetDC(wxGraphicsContext* gc, wxSize pixels, int dpi) : wxDC(new SheetDCImpl(this, gc, pixels, dpi)) {}
};

// A PDF document of A4 sheets collected in memory.
class PdfDocument {
public:
    PdfDocument() {
        // cairo keeps `this` for its callback, so the document must not move or be copied.
        surface_ = cairo_pdf_surface_create_for_stream(&PdfDocument::write, this, 595.28, 841.89);
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, "Тумарь");
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "Тумарь");
        cr_ = cairo_create(surface_);
        // The surface is measured in points: 72 / 300 = 0.24, so 2480 pixels span 595.2 points.
        // Drawing code can then work in 300 dpi pixels.
        cairo_scale(cr_, 72.0 / kPdfDpi, 72.0 / kPdfDpi);
        wxGraphicsContext* gc = wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr_);
        if (gc) dc_ = std::make_unique<SheetDC>(gc, wxSize(kA4Width, kA4Height), kPdfDpi);
    }
    // Also cleans up when a page failed and finish was not reached. Destroying an unfinished
    // surface can still call `write`; bytes_ is alive then, since members go after this body.
    ~PdfDocument() {
        dc_.reset();
        if (cr_) cairo_destroy(cr_);
        if (surface_) cairo_surface_destroy(surface_);
    }
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    wxDC* dc() { return dc_.get(); }
    void endSheet() {
        // Flushed first, so that drawing still held by the wx context lands on this sheet and not
        // the next. Not to be called after finish, which clears cr_.
        if (wxGraphicsContext* gc = dc_ ? dc_->GetGraphicsContext() : nullptr) gc->Flush();
        cairo_show_page(cr_);
        ++sheets_;
    }
    int sheets() const { return sheets_; }
    // The finished file; empty when cairo failed.
    std::string finish() {
        // Released from user to used: dc_ draws through cr_, and cr_ on surface_. Finishing the
        // surface writes the end of the file through `write`, so the status and failed_ are read
        // after it. The null pointers keep the destructor from freeing twice.
        dc_.reset();
        cairo_destroy(cr_);
        cr_ = nullptr;
        cairo_surface_finish(surface_);
        const bool ok = cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS && !failed_;
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
        return ok ? std::move(bytes_) : std::string();
    }

private:
    static cairo_status_t write(void* self, const unsigned char* data, unsigned int length) {
        auto* doc = static_cast<PdfDocument*>(self);
        // A PDF of a few pages is a few megabytes; far more is a fault.
        if (doc->bytes_.size() + length > (size_t(512) << 20)) {
            doc->failed_ = true;
            return CAIRO_STATUS_WRITE_ERROR;
        }
        doc->bytes_.append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    }

    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    std::unique_ptr<SheetDC> dc_;
    std::string bytes_;
    int sheets_ = 0;
    bool failed_ = false;
};

}  // namespace

bool readIssue(const wxString& path, tumNumber& issue, wxString& error) {
    const wxFileName name(path);
    // What stands under the name first: a folder, a device or a pipe is
    // there, it is only not an issue file.
    struct stat st;
    // stat follows links, so a link to an issue file is accepted. ENOTDIR, where a part of the
    // path is no folder, is told as a missing file too.
    if (::stat(tum::nativePath(path).c_str(), &st) != 0) {
        error = errno == ENOENT || errno == ENOTDIR
                    ? L"Нет такого файла: " + path
                    : L"Не могу прочитать файл " + path + L": " + wxString::FromUTF8(std::strerror(errno));
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = path + L" \u2014 " + wxString::FromUTF8(tum::nonRegularFileKind(st.st_mode)) +
                L", а не файл номера";
        return false;
    }
    if (name.GetExt().CmpNoCase("tumi") != 0) {
        error = L"Неизвестный тип файла (нужен номер газеты, файл .tumi): " + path;
        return false;
    }
    // The '\0' turns off wxSplit's escape character. Empty parts are kept: "1--3" gives three
    // parts, and the empty middle one becomes -1 and is refused.
    const wxArrayString parts = wxSplit(name.GetName(), '-', '\0');
    long numbers[3] = {-1, -1, -1};
    for (size_t i = 0; i < 3 && i < parts.size(); ++i) numbers[i] = leadingNumber(parts[i]);
    if (parts.size() != 3 || numbers[0] < 0 || numbers[1] < 0 || numbers[2] < 0) {
        error = L"Имя файла номера должно быть вида n1-n2-n3.tumi: " + path;
        return false;
    }
    IssueRecord record;
    // Rebuilt from the numbers, so a part written "007" or "7b" is recorded as "7".
    record.n1 = wxString::Format("%ld", numbers[0]);
    record.n2 = wxString::Format("%ld", numbers[1]);
    record.n3 = wxString::Format("%ld", numbers[2]);
    record.ext = ".tumi";
    if (issue.readFrom(path, record, true, true)) {
        // An issue that reads well but has no pages is refused, so true means at least one page.
        if (!issue.pages.empty()) return true;
        error = issueWithoutPagesText() + L"\n" + path;
        return false;
    }
    switch (issue.status()) {
    case IssueReadStatus::Missing:
        error = L"Нет такого файла: " + path;
        break;
    case IssueReadStatus::NewerFormat:
        error = tumNumber::newerFormatMessage();
        break;
    case IssueReadStatus::IoError:
        error = L"Не могу прочитать файл: " + path;
        break;
    default:
        error = L"Файл повреждён или это не номер газеты: " + path;
        break;
    }
    return false;
}

std::string pdfOfPages(tumNumber& issue, const std::vector<size_t>& pages, wxString& error) {
    HiddenCanvas canvas(1280, 1024);
    PdfDocument pdf;
    if (!pdf.dc()) {
        error = L"Не могу создать документ PDF";
        return {};
    }
    for (size_t index : pages) {
        // Each page lives for one turn of the loop, while the PDF collects the sheets of them all.
        // One failing page discards the sheets drawn so far.
        std::unique_ptr<tumNet> page = buildPage(issue, index, canvas.window(), error);
        if (!page) return {};
        tumPrintout printout(*page);
        if (!printWithoutPrinter(printout, *pdf.dc(), wxSize(kA4Width, kA4Height), kPdfDpi,
                                 [&pdf] { pdf.endSheet(); })) {
            error = wxString::Format(L"Страница %zu: нечего печатать", index + 1);
            return {};
        }
    }
    std::string bytes = pdf.finish();
    if (bytes.empty()) error = L"Не могу создать документ PDF";
    return bytes;
}

wxBitmap pagePicture(tumNumber& issue, size_t index, int width, int height, wxString& error) {
    HiddenCanvas canvas(width, height);
    std::unique_ptr<tumNet> page = buildPage(issue, index, canvas.window(), error);
    if (!page) return wxNullBitmap;
    wxBitmap bmp(width, height, 24);
    {
        // The block ends the DC's hold on bmp before the bitmap is returned for use elsewhere.
        wxMemoryDC dc(bmp);
        // The canvas paints more than once before it rests (showing, then
        // the frame's final size): the second paint is what stays.
        page->paint(dc, width, height);
        page->paint(dc, width, height);
    }
    return bmp;
}

}  // namespace pageexport
