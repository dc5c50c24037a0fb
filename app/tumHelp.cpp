#include "app/tumHelp.h"

#include "widgets/CustomHtmlWindow.h"
#include "options/tumOptions.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/UserPrompt.h"
#include "widgets/Legibility.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_zip.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/settings.h>
#include <wx/treectrl.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <memory>

const wchar_t* const kRulesFileName = L"ContextHelp.xml";
const wchar_t* const kHelpBookName = L"TUM.htb";
const wxSize kHelpViewerSize(1000, 760);

namespace {

// The rules file is a few dozen kilobytes; anything far larger is not ours.
constexpr size_t kMaxRulesFileSize = size_t(4) << 20;

const wchar_t* const kIndent = L"&nbsp;&nbsp;&nbsp;&nbsp;";
// The rules' accent as drawn for a white page; the page shows it made
// legible on its own background (RulesColours).
const wchar_t* const kAccent = L"#80a0c0";

// Page type of an element: its "id" in decimal, -1 without one (or when it
// is not a number).
long elementType(const wxXmlNode* node) {
    wxString id;
    if (!node->GetAttribute("id", &id)) return -1;
    long value = -1;
    // The whole text has to be a number: "12a" counts as no id.
    if (!id.ToLong(&value)) return -1;
    return value;
}

}  // namespace

// ---------------------------------------------------------------- rules

wxString rulesMarkupToHtml(const wxString& text) {
    wxString s = text;
    if (s.EndsWith("\n")) s.RemoveLast();
    s.Replace("\n", wxString("<br />") + kIndent);
    s.Replace("[b]", wxString("<b><font color=\"") + kAccent + "\">");
    s.Replace("[/b]", "</font></b>");
    return s;
}

PuzzleRules parsePuzzleRules(const std::string& xml, int pageType) {
    PuzzleRules out;
    wxXmlDocument doc;
    {
        wxLogNull quiet;  // a broken file just shows an empty page
        // The stream reads the caller's bytes in place, without a copy, so xml has to stay alive
        // until Load returns.
        wxMemoryInputStream in(xml.data(), xml.size());
        if (xml.empty() || !doc.Load(in, "UTF-8") || !doc.GetRoot()) return out;
    }
    for (const wxXmlNode* type = doc.GetRoot()->GetChildren(); type; type = type->GetNext()) {
        // Text and comment nodes between the elements are skipped. A pageType of -1 would match
        // the elements that have no usable id.
        if (type->GetType() != wxXML_ELEMENT_NODE || elementType(type) != pageType) continue;
        for (const wxXmlNode* part = type->GetChildren(); part; part = part->GetNext()) {
            if (part->GetType() != wxXML_ELEMENT_NODE) continue;
            wxString content = rulesMarkupToHtml(part->GetNodeContent());
            // An empty section is passed over, so it does not wipe out the text of an earlier
            // section with the same name.
            if (content.empty()) continue;
            const wxString& name = part->GetName();
            // The title is taken before the indent is added, because it goes into a centred
            // heading.
            if (name == "title") out.title = content;
            content = kIndent + content;
            if (name == "rules")
                out.rules = content;
            else if (name == "solution")
                out.solution = content;
            else if (name == "control")
                out.control = content;
        }
    }
    return out;
}

PuzzleRules loadPuzzleRules(const wxString& path, int pageType) {
    std::string bytes;
    // Any result but Ok ends in empty sections, so the caller cannot tell an unreadable file from
    // a page type without rules.
    if (path.empty() || tum::readFileBounded(path, bytes, kMaxRulesFileSize) != tum::ReadResult::Ok)
        return PuzzleRules();
    return parsePuzzleRules(bytes, pageType);
}

// Said once under every kind's keys: letters are typed the same way everywhere.
const wchar_t* const kKeyboardSentence =
    L"Буквы вводятся по-русски; если русской раскладки у клавиатуры нет, латинские клавиши дают "
    L"буквы, которые стоят на них в русской раскладке, а ё вводится как е.";

RulesColours RulesColours::on(const wxColour& page, const wxColour& text) {
    // Titles and emphasis as legible as ordinary text should be; the
    // separator a faint line of the text's colour.
    const wxColour rule(wxColour::AlphaBlend(text.Red(), page.Red(), 0.2), wxColour::AlphaBlend(text.Green(), page.Green(), 0.2),
                        wxColour::AlphaBlend(text.Blue(), page.Blue(), 0.2));
    return {page, text, tum::legibleOn(wxColour(kAccent), page, 4.5), rule};
}

RulesColours RulesColours::ofDesktop() {
    return on(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW), wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
}

wxString rulesPageHtml(const PuzzleRules& r, const RulesColours& colours) {
    const wxString accent = colours.accent.GetAsString(wxC2S_HTML_SYNTAX);
    const wxString separator = "<hr color=\"" + colours.rule.GetAsString(wxC2S_HTML_SYNTAX) + "\" size=\"2\"/>";
    wxString html =
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">"
        "</head><body bgcolor=\"" + colours.page.GetAsString(wxC2S_HTML_SYNTAX) + "\" text=\"" +
        colours.text.GetAsString(wxC2S_HTML_SYNTAX) + "\"><h1 align=\"center\"><font color=\"" + accent + "\">";
    html << r.title << "</font></h1><p align=\"justify\">";
    if (!r.rules.empty()) html << "<b>" << r.rules << "</b>";
    if (!r.solution.empty()) {
        if (!r.rules.empty()) html << separator;
        html << "<i>" << r.solution << "</i>";
    }
    if (!r.control.empty()) {
        if (!r.rules.empty() || !r.solution.empty()) html << separator;
        html << r.control << L"<br>" << kKeyboardSentence;
    }
    html << "</p></body></html>";
    // The sections' emphasis in the page's accent.
    html.Replace(wxString("<font color=\"") + kAccent + "\">", "<font color=\"" + accent + "\">");
    return html;
}

const wxSize tumRulesDialog::kDefaultSize(640, 600);
const wxSize tumRulesDialog::kMinSize(320, 240);

tumRulesDialog::tumRulesDialog(wxWindow* parent, const wxString& html, wxSize size)
    : wxDialog(parent, wxID_ANY, L"Помощь по головоломке", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    view_ = new CustomHtmlWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO);
    view_->SetPage(html);
    auto* close = new wxButton(this, wxID_CLOSE, L"Закрыть");
    // The button closes, and so does Escape.
    SetAffirmativeId(wxID_CLOSE);
    SetEscapeId(wxID_CLOSE);
    close->SetDefault();

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(view_, 1, wxEXPAND);
    sizer->Add(close, 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizer(sizer);
    SetMinSize(kMinSize);
    if (size.x < kMinSize.x || size.y < kMinSize.y) size = kDefaultSize;
    SetSize(size);
    Centre(wxBOTH);
}

void showRulesDialog(wxWindow* parent, int pageType) {
    PuzzleRules rules = loadPuzzleRules(tum::findResource(kRulesFileName), pageType);
    tumOptions& opts = options();
    // The size the user gave it last time (a size of nothing: the default).
    tumRulesDialog dialog(parent, rulesPageHtml(rules), wxSize(int(opts.RulesWidth), int(opts.RulesHeight)));
    dialog.ShowModal();
    const wxSize size = dialog.GetSize();
    if (size.x != opts.RulesWidth || size.y != opts.RulesHeight) {
        opts.RulesWidth = size.x;
        opts.RulesHeight = size.y;
        opts.save();
    }
}

// ---------------------------------------------------------------- help book

namespace {

wxHtmlHelpController* g_help = nullptr;
wxWindow* g_helpOwner = nullptr;  // the window whose end frees the viewer
wxString g_helpBook;              // the book loaded into g_help
std::unique_ptr<wxFileConfig> g_helpSettings;  // the viewer's size and place

// Wide enough for the contents pane's three tabs.
constexpr int kHelpContentsWidth = 340;

// A help book is a zip archive, which the viewer opens through wxFileSystem. AddHandler takes
// ownership and keeps the handler for later calls, so a second registration would only add a
// duplicate.
void registerZipHandler() {
    static bool registered = false;
    if (registered) return;
    wxFileSystem::AddHandler(new wxZipFSHandler);
    registered = true;
}

// The viewer's frame is a child of the owner; free the controller while the
// owner still exists, so that it never points at a destroyed frame.
void onOwnerDestroyed(wxWindowDestroyEvent& event) {
    // Destroy events also travel up from child windows, so the sender is compared with the owner;
    // otherwise the end of any child would close the help.
    if (event.GetEventObject() == g_helpOwner) closeProgramHelp();
    event.Skip();
}

}  // namespace

wxHtmlHelpController* programHelpController() { return g_help; }

void closeProgramHelp() {
    if (g_helpOwner) g_helpOwner->Unbind(wxEVT_DESTROY, onOwnerDestroyed);
    g_helpOwner = nullptr;
    delete g_help;
    g_help = nullptr;
    g_helpSettings.reset();  // after the viewer, which writes its settings there at its end
    g_helpBook.clear();
}

wxRect helpViewerRect(const wxRect& owner) {
    wxSize size(std::min(kHelpViewerSize.x, owner.width * 9 / 10), std::min(kHelpViewerSize.y, owner.height * 9 / 10));
    size.IncTo(wxSize(std::min(640, owner.width), std::min(480, owner.height)));
    return wxRect(owner.x + (owner.width - size.x) / 2, owner.y + (owner.height - size.y) / 2, size.x, size.y);
}

bool showHelpBook(wxWindow* parent, const wxString& bookPath) {
    if (bookPath.empty() || !wxFileName::FileExists(bookPath)) {
        tum::prompt().tell(L"Не найден файл справки TUM.htb!", L"Ошибка", tum::PromptIcon::Error);
        return false;
    }
    registerZipHandler();
    if (g_help && g_helpBook != bookPath) closeProgramHelp();  // another book: start afresh
    if (!g_help) {
        // Without the index tab: the toolkit lays its list out at a size
        // below nothing before the viewer has its own, and GTK prints
        // warnings at every opening. The search tab finds the same words in
        // the pages, the contents list the chapters.
        g_help = new wxHtmlHelpController(wxHF_DEFAULT_STYLE & ~wxHF_INDEX, parent);
        g_help->SetTitleFormat(L"Тумарь: %s");
        // The viewer is made at its place: a readable size centred on the
        // owner, the contents pane wide enough for its tabs' names. Handed over as
        // the viewer's settings, kept in memory for the run.
        const wxRect at = helpViewerRect(parent ? parent->GetScreenRect() : wxRect(0, 0, 1280, 1024));
        g_helpSettings = std::make_unique<wxFileConfig>(wxEmptyString, wxEmptyString, wxEmptyString,
                                                        wxEmptyString, 0);
        g_helpSettings->Write("/help/hcX", at.x);
        g_helpSettings->Write("/help/hcY", at.y);
        g_helpSettings->Write("/help/hcW", at.width);
        g_helpSettings->Write("/help/hcH", at.height);
        g_helpSettings->Write("/help/hcSashPos", kHelpContentsWidth);
        g_help->UseConfig(g_helpSettings.get(), "/help");
        if (parent) {
            g_helpOwner = parent;
            parent->Bind(wxEVT_DESTROY, onOwnerDestroyed);
        }
        bool added;
        {
            wxLogNull quiet;  // our own message below replaces the toolkit's
            added = g_help->AddBook(wxFileName(bookPath));
        }
        if (!added) {
            closeProgramHelp();
            tum::prompt().tell(L"Файл справки TUM.htb повреждён!", L"Ошибка",
                               tum::PromptIcon::Error);
            return false;
        }
        g_helpBook = bookPath;
    }
    if (!g_help->DisplayContents()) return false;
    // The book's chapters in view at once, not a single closed line.
    wxHtmlHelpWindow* window = g_help->GetHelpWindow();
    wxTreeCtrl* contents = window ? window->GetTreeCtrl() : nullptr;
    if (contents && contents->GetRootItem().IsOk()) contents->ExpandAll();
    return true;
}

void showProgramHelp(wxWindow* parent) { showHelpBook(parent, tum::findResource(kHelpBookName)); }
