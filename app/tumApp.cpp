#include "app/tumApp.h"

#include "app/DialogsOnTop.h"
#include "app/ExportCommand.h"
#include "app/IssueHandOver.h"
#include "app/ToolkitTexts.h"
#include "app/tumCanvas.h"
#include "widgets/MessageBoxPrompt.h"
#include "app/tumFrm.h"
#include "engine/PageStyle.h"
#include "options/tumOptions.h"
#include "issue/IssueRecord.h"
#include "platform/Folders.h"
#include "platform/HandOver.h"
#include "puzzles/PageTypes.h"
#include "platform/SingleInstance.h"
#include "platform/UserPrompt.h"
#include "platform/WriteQueue.h"

#include <wx/display.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include <clocale>
#include <cstdlib>
#include <vector>

#include "icons/tumar.png.h"

wxIMPLEMENT_APP_NO_MAIN(tumApp);

// --help, --version and a wrong option are answered before the toolkit opens
// the display: they work without one and never show a window.
int main(int argc, char** argv) {
    std::vector<wxString> args;
    for (int i = 1; i < argc; ++i) args.push_back(wxString::FromUTF8(argv[i]));
    const int answered = exportcommand::beforeToolkit(args);
    if (answered >= 0) return answered;
    return wxEntry(argc, argv);
}

namespace {

// The program draws with cairo only. Left to itself, the toolkit probes
// OpenGL when it opens the display (loading the GL driver stack, which on
// software rendering is the largest library on the system) before the
// first window can show. The probe is skipped for this program alone: the
// variable is dropped again once the toolkit has started, so programs
// started from here (a browser for the site) keep their own GL.
bool g_glProbeSkipped = false;

void skipGlProbe() {
    if (std::getenv("GDK_GL")) return;  // the user's own choice stands
    g_glProbeSkipped = ::setenv("GDK_GL", "disable", 1) == 0;
}

void restoreGlProbe() {
    if (g_glProbeSkipped) ::unsetenv("GDK_GL");
    g_glProbeSkipped = false;
}

}  // namespace

tumApp::tumApp() {
    skipGlProbe();  // before the toolkit opens the display
    tum::setAppNames();
}

tumApp::~tumApp() = default;

bool tumApp::OnInit() {
    restoreGlProbe();
    // Russian texts of the toolkit's own dialogs; a system without the
    // Russian locale just keeps the English ones, without a warning box.
    // The catalogue of those texts is read while the program starts (it
    // is in force before the first window), and even when Init failed for
    // the C library part.
    {
        wxLogNull quiet;
        locale_ = std::make_unique<wxLocale>();
        locale_->Init(wxLANGUAGE_RUSSIAN, 0);
    }
    // File formats and "%0.0f" texts use the C conventions.
    std::setlocale(LC_NUMERIC, "C");
    toolkittexts::startReading(wxLANGUAGE_RUSSIAN);

    // Page export and help (tumar --pdf, --png, --help) run without a window
    // and beside a running copy; messages go to standard error.
    const wxArrayString all = argv.GetArguments();
    const std::vector<wxString> args(all.begin() + (all.empty() ? 0 : 1), all.end());
    if (exportcommand::wanted(args)) {
        toolkittexts::putInForce();
        PageStyle::shared().applyTheme();  // pictures of pages as the window shows them
        registerAllPageTypes();
        commandResult_ = exportcommand::run(args);
        return true;
    }

    prompt_ = std::make_unique<MessageBoxPrompt>();
    tum::setPrompt(prompt_.get());
    // Solution files are written by a worker; what it has to tell (a failed
    // write) is told here, on the GUI thread, from the event loop.
    installWriteWaker();

    checker_ = tum::makeInstanceChecker();
    if (checker_->anotherRunning()) {
        checker_.reset();
        toolkittexts::putInForce();
        // A file for the running copy: it imports and shows it; without a
        // file it brings its window to the front.
        if (handOverToRunningCopy()) {
            commandResult_ = 0;
            return true;
        }
        if (!commandLineFile().empty()) {
            commandResult_ = importWithoutRunningCopy() ? 0 : 1;
            return true;
        }
        // The box only when the running copy could not be reached.
        wxMessageBox(L"Программа уже запущена!\nПрограмма не должна запускаться дважды\n"
                     L"во избежание потери данных!",
                     L"Ошибка", wxOK | wxICON_ERROR | wxCENTRE);
        return false;
    }
    listenForHandOver();
    dialogsOnTop_ = std::make_unique<DialogsOnTop>();

    wxInitAllImageHandlers();
    registerAllPageTypes();
    PageStyle::shared().applyTheme();
    toolkittexts::putInForce();
    frame_ = new tumFrm;
    wxIcon icon;
    icon.CopyFromBitmap(wxBITMAP_PNG_FROM_DATA(tumar));
    frame_->SetIcon(icon);
    frame_->showMaximized();
    SetTopWindow(frame_);

    // An issue file named on the command line (or opened from the file
    // manager) is imported and opened; without one, or when it cannot be
    // opened, the issue chooser comes first.
    if (argc > 1 && frame_->openIssueFile(commandLineFile())) return true;
    frame_->chooseIssue();
    return true;
}

wxString tumApp::commandLineFile() const {
    if (argc < 2) return wxString();
    // Relative to the folder the program was started in: the running copy
    // that receives it has a folder of its own.
    wxFileName file(argv[1]);
    file.MakeAbsolute();
    return file.GetFullPath();
}

bool tumApp::handOverToRunningCopy() const {
    const wxString file = commandLineFile();
    if (file.empty()) return tum::askToRaise(tum::handOverSocketPath());
    return tum::handOver(tum::handOverSocketPath(), file);
}

bool tumApp::importWithoutRunningCopy() const {
    const wxString file = commandLineFile();
    const wxString caption = L"Программа уже запущена";
    // The import tells why it cannot take the file (its name, its
    // contents, a failed copy).
    const wxString imported = importIssueFile(file);
    if (imported.empty()) {
        tum::prompt().tell(L"Программа уже запущена, но запущенная копия не отвечает,\n"
                           L"и номер не удалось добавить в папку данных.\n"
                           L"Чтобы открыть файл\n" + file + L"\nзакройте программу и откройте его снова.",
                           caption, tum::PromptIcon::Error);
        return false;
    }
    tum::prompt().tell(L"Программа уже запущена, но запущенная копия не отвечает,\n"
                       L"поэтому номер не открыт в ней. Он добавлен в папку данных:\n" + imported +
                       L"\nНомер появится в списке номеров, когда список будет открыт заново (Ctrl+O).",
                       caption, tum::PromptIcon::Warning);
    return true;
}

void tumApp::listenForHandOver() {
    // Never into a frame that is closing.
    auto liveFrame = [this] {
        auto* frame = dynamic_cast<tumFrm*>(GetTopWindow());
        return frame && !frame->IsBeingDeleted() ? frame : nullptr;
    };
    handOver_ = std::make_unique<IssueHandOver>(
        [liveFrame](const wxString& path) {
            if (tumFrm* frame = liveFrame()) frame->openIssueFile(path);
        },
        [liveFrame] {
            if (tumFrm* frame = liveFrame()) frame->bringToFront();
        });
    // Without a listener a second copy shows the "already running" message.
    handOver_->listen(tum::handOverSocketPath());
}

int tumApp::OnRun() { return commandResult_ >= 0 ? commandResult_ : wxApp::OnRun(); }

int tumApp::OnExit() {
    // Every pending write reaches the disk before the program ends; a
    // failure is still told.
    tum::finishWrites();
    tum::setWriteWaker(nullptr);
    handOver_.reset();
    dialogsOnTop_.reset();
    destroyOptions();
    tum::setPrompt(nullptr);
    checker_.reset();
    return wxApp::OnExit();
}
