// tumar-half-solve ISSUE.tumi: writes beside the issue the solution file of
// every page about half solved, for pictures of pages at work. A page whose
// solution is known gets every second letter (or every second word or
// piece) revealed, as the reveal tool puts them in; a page whose solution
// is unknown gets a letter typed into every third open cell. Run it under a
// display; exit code 1 when the issue cannot be read.
#include "app/PageExport.h"
#include "engine/PageFactory.h"
#include "engine/PageSession.h"
#include "engine/RepaintTarget.h"
#include "engine/tumNet.h"
#include "engine/tumCro.h"
#include "issue/tumDo.h"
#include "issue/tumNumber.h"
#include "platform/Folders.h"
#include "puzzles/PageTypes.h"
#include "platform/WriteQueue.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/log.h>

#include <iostream>
#include <memory>

namespace {

class NoRepaints : public RepaintTarget {
public:
    void repaintAll() override {}
    void repaintArea(const wxRegion&) override {}
};

class HalfApp : public wxApp {
public:
    bool OnInit() override {
        delete wxLog::SetActiveTarget(new wxLogStderr);
        return true;
    }
};

const int kWidth = 1280, kHeight = 1024;

void layOut(PageSession& session) {
    wxBitmap bmp(kWidth, kHeight, 24);
    wxMemoryDC dc(bmp);
    session.paint(dc, kWidth, kHeight);
}

void halfSolve(PageSession& session, const rules::PageSolution& solution) {
    tumNet& page = session.page();
    tumDo& history = *page.history;
    if (solution.known && solution.reveal == rules::RevealWay::PlaceEntry) {
        // Every second word or piece into its place.
        for (size_t k = 0; k < solution.places.size(); k += 2) {
            if (solution.places[k].cells.empty()) continue;
            const GridPoint at = solution.places[k].cells.front();
            history.setSelection(at, at, solution.places[k].across);
            session.reveal(false);
            layOut(session);
        }
        return;
    }
    const tumCro* grid = page.letterGrid();
    if (!grid || (solution.known && solution.expected.size() != grid->cells.size())) return;
    const std::vector<uint8_t> before = grid->cells;
    int n = 0;
    for (int y = 0; y < grid->height; ++y)
        for (int x = 0; x < grid->width; ++x) {
            if (solution.known && solution.reveal != rules::RevealWay::None) {
                const uint8_t want = solution.expected[size_t(grid->index(x, y))];
                if (want == 0 || want == rules::kExpectedBlack || n++ % 2) continue;
                history.setSelection({x, y}, {x, y}, true);
                session.reveal(false);
            } else {
                // No solution to reveal: some letters typed.
                if (page.letterGrid()->cell(x, y) != '+' || n++ % 3) continue;
                page.setCursor(false, x, y);
                session.key(0, L"оаеи"[n % 4]);
            }
        }
    if (solution.known || page.letterGrid()->cells != before) return;
    // Words that are placed whole take no letter in a cell: every second
    // word is made current and typed, as the player types it before
    // choosing its place.
    for (int i = 0; i < page.entries.count(); i += 2) {
        const Entry& e = page.entries.items[size_t(i)];
        if (e.fixed) continue;
        history.beginMove();
        page.makeEntryCurrent(i);
        const wxString word = e.text.BeforeFirst(' ');
        for (size_t k = 0; k < word.length() && k < 3; ++k) session.key(0, wchar_t(word[k].GetValue()));
        layOut(session);
    }
}

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(HalfApp);

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tumar-half-solve ISSUE.tumi\n";
        return 2;
    }
    if (!wxEntryStart(argc, argv)) return 1;
    tum::setAppNames();
    registerAllPageTypes();
    int rc = 1;
    if (wxTheApp->CallOnInit()) {
        tumNumber issue;
        wxString error;
        if (!pageexport::readIssue(wxString::FromUTF8(argv[1]), issue, error)) {
            std::cerr << error.utf8_str() << "\n";
        } else {
            auto* frame = new wxFrame(nullptr, wxID_ANY, wxEmptyString);
            auto* canvas = new wxWindow(frame, wxID_ANY, wxDefaultPosition, wxSize(kWidth, kHeight));
            NoRepaints repaints;
            rc = 0;
            for (size_t i = 0; i < issue.pages.size(); ++i) {
                issue.current = i;
                std::unique_ptr<tumNet> page(createPage(canvas, issue, i));
                if (!page) {
                    std::cerr << "page " << i + 1 << " does not open\n";
                    rc = 1;
                    continue;
                }
                const rules::PageSolution solution = rules::solutionOfPage(issue.pages[i]);
                PageSession session(std::move(page), repaints, solution);
                layOut(session);
                halfSolve(session, solution);
                session.save();
            }
            frame->Destroy();
            tum::finishWrites();
        }
        wxTheApp->OnExit();
    }
    wxEntryCleanup();
    return rc;
}
