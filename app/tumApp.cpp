#include "app/tumApp.h"

#include "app/ExportCommand.h"
#include "widgets/MessageBoxPrompt.h"
#include "app/tumFrm.h"
#include "options/tumOptions.h"
#include "issue/IssueRecord.h"
#include "platform/Folders.h"
#include "puzzles/PageTypes.h"
#include "platform/SingleInstance.h"

#include <wx/display.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/snglinst.h>

#include <clocale>
#include <cstdlib>
#include <vector>

#include "resources/icons/tumar.xpm"

wxIMPLEMENT_APP(tumApp);

tumApp::tumApp() { tum::setAppNames(); }

tumApp::~tumApp() = default;

bool tumApp::OnInit() {
    // Russian texts of the toolkit's own dialogs; a system without the
    // Russian locale just keeps the English ones, without a warning box.
    {
        wxLogNull quiet;
        locale_ = std::make_unique<wxLocale>();
        if (!locale_->Init(wxLANGUAGE_RUSSIAN, wxLOCALE_LOAD_DEFAULT)) {
            // Init may have failed only for the C library part: keep the
            // catalogues it loaded.
        }
    }
    // File formats and "%0.0f" texts use the C conventions.
    std::setlocale(LC_NUMERIC, "C");

    // Page export and help (tumar --pdf, --png, --help) run without a window
    // and beside a running copy; messages go to standard error.
    const wxArrayString all = argv.GetArguments();
    const std::vector<wxString> args(all.begin() + (all.empty() ? 0 : 1), all.end());
    if (exportcommand::wanted(args)) {
        registerAllPageTypes();
        commandResult_ = exportcommand::run(args);
        return true;
    }

    prompt_ = std::make_unique<MessageBoxPrompt>();
    tum::setPrompt(prompt_.get());

    checker_ = tum::makeInstanceChecker();
    if (checker_->IsAnotherRunning()) {
        wxMessageBox(L"Программа уже запущена!\nПрограмма не должна запускаться дважды\n"
                     L"во избежание потери данных!",
                     L"Ошибка", wxOK | wxICON_ERROR | wxCENTRE);
        checker_.reset();
        return false;
    }

    wxInitAllImageHandlers();
    registerAllPageTypes();
    frame_ = new tumFrm;
    frame_->SetIcon(wxIcon(tumar_xpm));
    frame_->showMaximized();
    SetTopWindow(frame_);

    // An issue file named on the command line goes into the data folder and
    // becomes the last issue. The options come first: setting them up makes
    // a new data folder with the issue file shipped with the program.
    if (argc > 1) {
        tumOptions& opts = options();
        const wxString imported = importIssueFile(argv[1]);
        if (!imported.empty()) {
            long number = roOptionsItem_Long::leadingNumber(imported.AfterLast('-').BeforeFirst('.'));
            if (number != 0) opts.LastNumber = number;
        }
    }

    frame_->chooseIssue();
    return true;
}

int tumApp::OnRun() { return commandResult_ >= 0 ? commandResult_ : wxApp::OnRun(); }

int tumApp::OnExit() {
    destroyOptions();
    tum::setPrompt(nullptr);
    checker_.reset();
    return wxApp::OnExit();
}
