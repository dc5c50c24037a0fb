/*
 * Turns a command line into a PDF or PNG of an issue's pages, or into help, version or error text,
 * and reports the outcome as an exit code. beforeToolkit settles what needs no display; for an
 * export it returns -1 once parseExport accepts the arguments, and run parses them again. run then
 * reads the issue, refuses an output that would replace the user's own files and builds the whole
 * result in memory. The output file is written last, so an earlier failure leaves a file of that
 * name as it was.
 */
#include "app/ExportCommand.h"

#include "app/PageExport.h"
#include "app/ProgramInfo.h"
#include "issue/tumDo.h"
#include "issue/tumNumber.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <cstdio>
#include <string>

namespace exportcommand {

namespace {

void say(FILE* to, const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    std::fwrite(utf8.data(), 1, utf8.length(), to);
    std::fflush(to);
}

int fail(const wxString& message) {
    say(stderr, L"tumar: " + message + "\n");
    return 1;
}

// Code 2 means the arguments are wrong in themselves; a well-formed request that cannot be carried
// out ends through fail with 1.
int usage(const wxString& message) {
    say(stderr, L"tumar: " + message + L"\nСправка: tumar --help\n");
    return 2;
}

// A whole decimal number from 1 to `max`; 0 when the text is anything else.
long positive(const wxString& text, long max) {
    // Nine digits keep the sum within 999999999, which fits even a 32-bit long, so the loop cannot
    // overflow. Leading zeros are accepted: "007" gives 7.
    if (text.empty() || text.length() > 9) return 0;
    long value = 0;
    for (wxUniChar c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    return value <= max ? value : 0;
}

// Filled by parseExport. The size matters for PNG alone; a PDF ignores it.
struct Request {
    bool pdf = false, png = false;
    wxString file, out;
    long page = 0;  // from 1; 0: every page
    long width = 1280, height = 1024;
};

constexpr long kMaxPictureSide = 8000;

// What the output would overwrite of the user's own files: the issue read,
// its solution file, or a file of the data folder that holds issues,
// solutions or settings, by whatever path it is named (links followed);
// empty when it is none of them.
wxString ownFileAt(const wxString& out, const wxString& issuePath) {
    const wxString target = tum::realTarget(out);
    if (target.empty()) return wxString();  // no such folder: the write fails by itself
    auto names = [&](const wxString& file) { return tum::sameFile(out, file) || tum::realTarget(file) == target; };
    if (names(issuePath)) return L"это сам номер " + issuePath;
    if (names(solutionPathFor(issuePath))) return L"это файл решения номера " + issuePath;
    const wxFileName where(target);
    // The rest concerns files lying directly in the data folder; a target in one of its subfolders
    // passes. The two checks above hold in any folder.
    if (!tum::sameFile(where.GetPath(), tum::dataDir())) return wxString();
    const wxString ext = where.GetExt().Lower(), name = where.GetFullName().Lower();
    if (ext == "tumi") return L"это номер газеты в папке данных программы";
    if (ext == "tums") return L"это файл решения в папке данных программы";
    if (name == "tum.ini") return L"это файл настроек программы";
    if (name == "solution.sav") return L"это список решенных номеров программы";
    return wxString();
}

}  // namespace

namespace {

bool isExportOption(const wxString& a) { return a == "--pdf" || a == "--png"; }
// parseExport refuses whatever is not listed here, so a new export option must be added here as
// well as there.
bool takesValue(const wxString& a) {
    return isExportOption(a) || a == "--page" || a == "--size" || a == "-o";
}

}  // namespace

bool wanted(const std::vector<wxString>& args) {
    for (const wxString& a : args)
        if (isExportOption(a) || a == "--help" || a == "-h") return true;
    return false;
}

wxString helpText() {
    return L"Тумарь: головоломки газеты на экране.\n"
           L"\n"
           L"  tumar [НОМЕР.tumi]\n"
           L"      открыть программу; названный номер добавляется в папку данных\n"
           L"  tumar --pdf НОМЕР.tumi [--page N] -o ФАЙЛ.pdf\n"
           L"      напечатать страницу N (счёт с 1; без --page все страницы)\n"
           L"      с сохранённым решением в PDF (A4, 300 точек на дюйм)\n"
           L"  tumar --png НОМЕР.tumi --page N [--size 1280x1024] -o ФАЙЛ.png\n"
           L"      нарисовать страницу N так, как её показывает окно такого размера\n"
           L"  tumar --help\n"
           L"      эта справка\n"
           L"  tumar --version\n"
           L"      версия программы\n"
           L"\n"
           L"При выводе в PDF и PNG номер не добавляется в папку данных, файл решения\n"
           L"не меняется и окно не открывается. Имя номера: n1-n2-n3.tumi, решение\n"
           L"читается из n1-n2-n3.tums рядом с ним.\n";
}

namespace {

// The export's arguments into `r`: -1 when they are right, else the exit
// code (2), the reason told on standard error.
int parseExport(const std::vector<wxString>& args, Request& r) {
    // Arguments are read in pairs: ++i steps over the value, which is taken as it stands even when
    // it looks like an option, so "-o --page" names a file "--page". A repeated --page, --size or
    // -o replaces the earlier one.
    for (size_t i = 0; i < args.size(); ++i) {
        const wxString& a = args[i];
        if (!takesValue(a)) return usage(L"непонятный аргумент: " + a);
        if (i + 1 >= args.size()) return usage(L"после " + a + L" нужно значение");
        const wxString& value = args[++i];
        if (a == "--pdf" || a == "--png") {
            if (r.pdf || r.png) return usage(L"можно только одно из --pdf и --png");
            (a == "--pdf" ? r.pdf : r.png) = true;
            r.file = value;
        } else if (a == "--page") {
            r.page = positive(value, 255);
            if (r.page == 0) return usage(L"номер страницы — целое число от 1: " + value);
        } else if (a == "--size") {
            // "1280x1024" splits into 1280 and 1024. Without an x the whole text lands in w and h
            // is empty; "1280x1024x2" leaves "1024x2" in h. positive gives 0 for both, so they are
            // refused.
            const wxString w = value.BeforeFirst('x'), h = value.AfterFirst('x');
            r.width = positive(w, kMaxPictureSide);
            r.height = positive(h, kMaxPictureSide);
            if (r.width == 0 || r.height == 0)
                return usage(wxString::Format(L"размер — ШИРИНАxВЫСОТА, от 1 до %ld точек: ", kMaxPictureSide) +
                             value);
        } else {
            r.out = value;
        }
    }
    // Also reached when the option was itself taken as a value, as in "-o --pdf".
    if (!r.pdf && !r.png) return usage(L"нужно --pdf или --png");
    if (r.out.empty()) return usage(L"нужно -o ФАЙЛ");
    if (r.png && r.page == 0) return usage(L"для --png нужно --page N");
    return -1;
}

}  // namespace

int run(const std::vector<wxString>& args) {
    for (const wxString& a : args)
        if (a == "--help" || a == "-h") {
            say(stdout, helpText());
            return 0;
        }
    Request r;
    if (const int wrong = parseExport(args, r); wrong >= 0) return wrong;

    // The PNG handler must be registered before SaveFile can encode the picture.
    wxInitAllImageHandlers();
    tumNumber issue;
    wxString error;
    if (!pageexport::readIssue(r.file, issue, error)) return fail(error);
    const wxString own = ownFileAt(r.out, r.file);
    if (!own.empty())
        return fail(L"Файл " + r.out + L" не перезаписан: " + own + L".\nВыберите для -o другое имя файла.");
    // Pages count from 1 here and from 0 in pageexport, hence the r.page - 1 below. Page 0,
    // meaning the whole issue, passes this test.
    if (r.page > long(issue.pages.size()))
        return fail(wxString::Format(L"в номере %zu стр., страницы %ld нет", issue.pages.size(), r.page));

    std::string bytes;
    if (r.pdf) {
        std::vector<size_t> pages;
        if (r.page > 0)
            pages.push_back(size_t(r.page - 1));
        else
            for (size_t i = 0; i < issue.pages.size(); ++i) pages.push_back(i);
        bytes = pageexport::pdfOfPages(issue, pages, error);
        if (bytes.empty()) return fail(error);
    } else {
        const wxBitmap picture =
            pageexport::pagePicture(issue, size_t(r.page - 1), int(r.width), int(r.height), error);
        if (!picture.IsOk()) return fail(error);
        wxMemoryOutputStream stream;
        if (!picture.ConvertToImage().SaveFile(stream, wxBITMAP_TYPE_PNG))
            return fail(L"Не могу создать картинку PNG");
        // CopyTo fills the string's own buffer, so the string must have the stream's full length
        // first.
        bytes.resize(stream.GetLength());
        stream.CopyTo(bytes.data(), bytes.size());
    }
    std::string why;
    if (!tum::writeFileAtomic(r.out, bytes, 0644, &why))
        return fail(L"Не могу записать файл " + r.out + (why.empty() ? wxString() : L": " + wxString::FromUTF8(why)));
    return 0;
}

int beforeToolkit(const std::vector<wxString>& args) {
    // Found out ahead of the main loop: in an export, file names and options are left to
    // parseExport, and the loop looks for help and version alone.
    bool exporting = false;
    for (const wxString& a : args) exporting = exporting || isExportOption(a);
    size_t files = 0;
    // Read from left to right, and the first verdict ends it: "a.tumi b.tumi --help" complains
    // about b.tumi and returns 2, while "--help a.tumi b.tumi" prints the help and returns 0.
    for (size_t i = 0; i < args.size(); ++i) {
        const wxString& a = args[i];
        if (a == "--help" || a == "-h") {
            say(stdout, helpText());
            return 0;
        }
        if (a == "--version") {
            say(stdout, programinfo::title() + "\n");
            return 0;
        }
        if (exporting) continue;
        // A lone "-" counts as a file name.
        if (a.StartsWith("-") && a != "-") {
            say(stderr, L"tumar: неизвестный параметр «" + a + L"»\n\n" + helpText());
            return 2;
        }
        if (++files > 1) {
            say(stderr, L"tumar: можно назвать только один номер, лишний: «" + a + L"»\n\n" + helpText());
            return 2;
        }
    }
    // An export's arguments are checked here too: a wrong one needs no display.
    Request request;
    // The parsed request is dropped; the verdict alone is wanted here.
    return exporting ? parseExport(args, request) : -1;
}

}  // namespace exportcommand
