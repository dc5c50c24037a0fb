/*
 * Lets the user set fonts, theme and two switches, with each choice written into options() by the
 * handler that receives it, so closing the dialog has nothing left to apply or roll back. Font
 * choices go through a replaceable chooser into three option fields (face, weight code, size). The
 * samples are then drawn from fonts built back out of those fields, so they show what was stored,
 * not what the chooser returned. The theme alone has a later step: showFontDialog() applies the
 * palette once the modal loop has ended.
 */
#include "app/tumFontDialog.h"

#include "engine/PageFactory.h"
#include "engine/PageStyle.h"
#include "options/tumOptions.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/fontdata.h>
#include <wx/fontdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

const wchar_t* const kCellCaption = L"Шрифт в клетках";
const wchar_t* const kClueCaption = L"Шрифт определений";

// In points. Serves both the defaults button and any stored size below 1.
constexpr long kDefaultSize = 9;
constexpr long kDefaultWeight = 92;
constexpr long kMaxSize = 200;  // the options file accepts no more

// Turns stored option values into a usable font whatever they hold. The codes 90, 91 and 92 become
// the toolkit's weights 400, 300 and 700; other numbers pass through, and those outside 1 to 1000
// fall back to normal.
wxFont fontFromOptions(const wxString& face, long size, long weightCode) {
    int weight = wxFont::ConvertFromLegacyWeightIfNecessary(int(weightCode));
    if (weight < 1 || weight > 1000) weight = wxFONTWEIGHT_NORMAL;
    return wxFont(wxFontInfo(size >= 1 ? int(size) : int(kDefaultSize))
                      .Family(wxFONTFAMILY_DEFAULT)
                      .Style(wxFONTSTYLE_NORMAL)
                      .Weight(weight)
                      .Underlined(false)
                      .FaceName(face));
}

// Writes `chosen` only when the user confirms; on cancel it stays as the caller made it.
bool systemFontChooser(wxWindow* parent, const wxFont& initial, const wxString& caption,
                       wxFont* chosen) {
    wxFontData data;
    data.SetInitialFont(initial);
    wxFontDialog dialog(parent, data);
    dialog.SetTitle(caption);
    if (dialog.ShowModal() != wxID_OK) return false;
    *chosen = dialog.GetFontData().GetChosenFont();
    return true;
}

// Holds the one chooser shared by all dialogs, made on first use. The reference lets
// setFontChooser() replace it in place.
tumFontDialog::FontChooser& fontChooser() {
    static tumFontDialog::FontChooser chooser = systemFontChooser;
    return chooser;
}

// Asks for a font and, when the user confirms a valid one, stores it in the
// three option fields.
void chooseInto(wxWindow* parent, const wxFont& current, const wxString& caption, wxString& face,
                long& weight, long& size) {
    wxFont chosen;
    // A cancelled chooser or an invalid font leaves all three fields as they were, never a mix of
    // old and new.
    if (!fontChooser()(parent, current, caption, &chosen) || !chosen.IsOk()) return;
    face = chosen.GetFaceName();
    weight = tumFontDialog::weightCode(chosen);
    // A font given in pixels has no point size; keep the old size then.
    int points = chosen.GetPointSize();
    // Keeps the stored size within 1 to kMaxSize: a choice of 250 points is stored as 200.
    if (points >= 1) size = points > kMaxSize ? kMaxSize : points;
}

}  // namespace

tumFontDialog::tumFontDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, L"Выбор шрифтов", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
    auto* samples = new wxFlexGridSizer(2, 4, 4);
    samples->AddGrowableCol(0, 1);
    cellSample_ = new wxTextCtrl(this, wxID_ANY, kCellCaption, wxDefaultPosition,
                                 wxSize(260, -1), wxTE_READONLY);
    clueSample_ = new wxTextCtrl(this, wxID_ANY, kClueCaption, wxDefaultPosition,
                                 wxSize(260, -1), wxTE_READONLY);
    samples->Add(cellSample_, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    samples->Add(new wxButton(this, ID_CELL_FONT, "...", wxDefaultPosition, wxDefaultSize,
                              wxBU_EXACTFIT),
                 0, wxALIGN_CENTER_VERTICAL);
    samples->Add(clueSample_, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    samples->Add(new wxButton(this, ID_CLUE_FONT, "...", wxDefaultPosition, wxDefaultSize,
                              wxBU_EXACTFIT),
                 0, wxALIGN_CENTER_VERTICAL);

    // The pages' colours, in the order of the option's values.
    auto* themeRow = new wxBoxSizer(wxHORIZONTAL);
    themeRow->Add(new wxStaticText(this, wxID_ANY, L"Тема:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    const wxString themes[] = {L"как в системе", L"светлая", L"тёмная"};
    theme_ = new wxChoice(this, ID_THEME, wxDefaultPosition, wxDefaultSize, 3, themes);
    const long chosen = options().Theme;
    // The list index is the option's value. One outside 0 to 2 shows as the first entry, but the
    // option keeps it until the user picks a theme.
    theme_->SetSelection(chosen >= 0 && chosen <= 2 ? int(chosen) : 0);
    themeRow->Add(theme_, 1, wxEXPAND);

    showTimer_ = new wxCheckBox(this, ID_SHOW_TIMER, L"Показывать время решения");
    showTimer_->SetValue(options().ShowTimer != 0);
    skipFilled_ = new wxCheckBox(this, ID_SKIP_FILLED, L"Следующее слово — незаполненное");
    skipFilled_->SetValue(options().SkipFilledWords != 0);
    skipFilled_->SetToolTip(L"Page Down и Page Up переходят к следующему слову, в котором есть пустая клетка");

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, ID_DEFAULT_FONTS, L"По умолчанию"), 1, wxEXPAND);
    buttons->AddSpacer(8);
    auto* close = new wxButton(this, wxID_OK, L"Закрыть");
    close->SetDefault();
    buttons->Add(close, 1, wxEXPAND);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(samples, 1, wxEXPAND | wxALL, 8);
    column->Add(themeRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    column->Add(showTimer_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    column->Add(skipFilled_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    column->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    // Must come before showSamples(), which uses GetSizer() without a null check.
    SetSizer(column);

    Bind(wxEVT_BUTTON, &tumFontDialog::onChooseCellFont, this, ID_CELL_FONT);
    Bind(wxEVT_BUTTON, &tumFontDialog::onChooseClueFont, this, ID_CLUE_FONT);
    Bind(wxEVT_BUTTON, &tumFontDialog::onDefaults, this, ID_DEFAULT_FONTS);
    // Only the option changes here; the palette in use stays until the dialog has closed.
    theme_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { options().Theme = theme_->GetSelection(); });
    showTimer_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { options().ShowTimer = showTimer_->GetValue(); });
    skipFilled_->Bind(wxEVT_CHECKBOX,
                      [this](wxCommandEvent&) { options().SkipFilledWords = skipFilled_->GetValue(); });
    // "Закрыть" (wxID_OK) is left to the dialog's own handler, which ends it.

    showSamples();
    close->SetFocus();  // not the read-only samples
    Centre(wxBOTH);
}

wxFont tumFontDialog::cellFont() {
    tumOptions& o = options();
    return fontFromOptions(o.AnswerFont, o.AnswerFontSize, o.AnswerFontBold);
}

wxFont tumFontDialog::clueFont() {
    tumOptions& o = options();
    return fontFromOptions(o.DefFont, o.DefFontSize, o.DefFontBold);
}

// Reduces a numeric weight to three codes, so the round trip loses detail: 500 is stored as 90 and
// comes back as 400, 800 is stored as 92 and comes back as 700.
long tumFontDialog::weightCode(const wxFont& font) {
    int weight = font.GetNumericWeight();
    if (weight >= wxFONTWEIGHT_SEMIBOLD) return 92;
    if (weight <= wxFONTWEIGHT_LIGHT) return 91;
    return 90;
}

void tumFontDialog::setFontChooser(FontChooser chooser) {
    fontChooser() = chooser ? std::move(chooser) : FontChooser(systemFontChooser);
}

// Run after every change to the font options. The fonts are set first, since the measuring that
// follows depends on them.
void tumFontDialog::showSamples() {
    cellSample_->SetFont(cellFont());
    clueSample_->SetFont(clueFont());
    // A larger font needs taller fields: let the sizer measure them again.
    cellSample_->InvalidateBestSize();
    clueSample_->InvalidateBestSize();
    // Fits the dialog to its new contents and makes that its minimum size, so a large font does
    // not cut off the fields.
    GetSizer()->SetSizeHints(this);
    Layout();
    Refresh();
}

void tumFontDialog::onChooseCellFont(wxCommandEvent&) {
    tumOptions& o = options();
    // The weight goes before the size here; both are long references, so swapping them would still
    // compile.
    chooseInto(this, cellFont(), kCellCaption, o.AnswerFont, o.AnswerFontBold, o.AnswerFontSize);
    showSamples();
}

void tumFontDialog::onChooseClueFont(wxCommandEvent&) {
    tumOptions& o = options();
    chooseInto(this, clueFont(), kClueCaption, o.DefFont, o.DefFontBold, o.DefFontSize);
    showSamples();
}

// Resets the two fonts only; the theme and the check boxes keep their values.
void tumFontDialog::onDefaults(wxCommandEvent&) {
    tumOptions& o = options();
    o.AnswerFont = o.DefFont = "Arial";
    o.AnswerFontBold = o.DefFontBold = kDefaultWeight;
    o.AnswerFontSize = o.DefFontSize = kDefaultSize;
    showSamples();
}

int showFontDialog(wxWindow* parent) {
    tumFontDialog dialog(parent);
    // The handlers have stored the theme by the time this returns, so the palette step below runs
    // whatever the result.
    const int result = dialog.ShowModal();
    // Thumbnails drawn in the other palette are drawn again.
    if (PageStyle::shared().applyTheme()) forgetThumbnails();
    return result;
}
