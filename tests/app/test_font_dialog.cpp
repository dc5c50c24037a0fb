// The font dialog: its controls, the system chooser's answers and the
// defaults, all seen through the options.
#include "TestSupport.h"
#include "app/tumFontDialog.h"
#include "options/tumOptions.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

namespace {

// The test strings are UTF-8 bytes, and FromUTF8 decodes them the same way whatever the locale of
// the test run.
wxString u(const char* utf8) { return wxString::FromUTF8(utf8); }

// What the dialog handed to the system chooser in one call. The tests use it to see which font and
// caption each button passes on.
struct ChooserCall {
    wxFont initial;
    wxString caption;
};

// Gives each test known options and a scripted chooser in place of the system one. The two fonts
// differ in face, size and weight, so a dialog that mixed them up would fail a comparison.
class FontDialogTest : public ::testing::Test {
protected:
    // Only assigns options, so a test may call it again to put the starting values back in the
    // middle of a loop.
    void SetUp() override {
        tumOptions& o = options();
        o.AnswerFont = "DejaVu Serif";
        o.AnswerFontSize = 14;
        o.AnswerFontBold = 92;
        o.DefFont = "DejaVu Sans";
        o.DefFontSize = 11;
        o.DefFontBold = 91;
    }
    void TearDown() override {
        // The installed chooser holds a pointer to this fixture and outlives the test body, so it
        // has to be dropped before the fixture is destroyed.
        tumFontDialog::setFontChooser(nullptr);
        destroyOptions();
    }

    // Answers the system chooser with `answer`, or cancels when `confirm` is false.
    void answerChooser(bool confirm, const wxFont& answer) {
        // The font is captured by value because the lambda runs later, from a click, when the
        // argument is gone. It fills the chosen font even when it then returns false, so a dialog
        // that ignored the return value would be caught.
        tumFontDialog::setFontChooser([this, confirm, answer](wxWindow*, const wxFont& initial,
                                                              const wxString& caption,
                                                              wxFont* chosen) {
            calls.push_back({initial, caption});
            *chosen = answer;
            return confirm;
        });
    }

    // Sends the button's event directly. Handlers run before ProcessWindowEvent returns, the event
    // passing up to the dialog if the button does not take it, so a caller can check the result at
    // once. A missing button ends only this helper, not the calling test.
    static void click(wxDialog& dialog, int id) {
        wxWindow* button = dialog.FindWindow(id);
        ASSERT_NE(button, nullptr) << id;
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
    }

    // As a member it is built before SetUp and destroyed after TearDown, so the options are first
    // filled and finally destroyed within its lifetime.
    tumtest::TempHome home;
    std::vector<ChooserCall> calls;
};

}  // namespace

TEST_F(FontDialogTest, ShowsBothSamplesInTheirFonts) {
    tumFontDialog dialog(nullptr);
    EXPECT_EQ(dialog.GetTitle(), u("Выбор шрифтов"));
    const struct {
        int id;
        const char* label;
    } buttons[] = {{ID_CELL_FONT, "..."},
                   {ID_CLUE_FONT, "..."},
                   {ID_DEFAULT_FONTS, "По умолчанию"},
                   {wxID_OK, "Закрыть"}};
    for (const auto& b : buttons) {
        auto* button = dynamic_cast<wxButton*>(dialog.FindWindow(b.id));
        ASSERT_NE(button, nullptr) << b.id;
        EXPECT_EQ(button->GetLabel(), u(b.label)) << b.id;
    }
    EXPECT_EQ(dialog.cellSample()->GetValue(), u("Шрифт в клетках"));
    EXPECT_EQ(dialog.clueSample()->GetValue(), u("Шрифт определений"));
    EXPECT_FALSE(dialog.cellSample()->IsEditable());
    EXPECT_FALSE(dialog.clueSample()->IsEditable());

    wxFont cell = dialog.cellSample()->GetFont();
    EXPECT_EQ(cell.GetFaceName(), "DejaVu Serif");
    EXPECT_EQ(cell.GetPointSize(), 14);
    // The stored code 92 comes back as bold here, and 91 as light for the clue font below.
    EXPECT_EQ(cell.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(cell.GetStyle(), wxFONTSTYLE_NORMAL);
    EXPECT_FALSE(cell.GetUnderlined());
    wxFont clue = dialog.clueSample()->GetFont();
    EXPECT_EQ(clue.GetFaceName(), "DejaVu Sans");
    EXPECT_EQ(clue.GetPointSize(), 11);
    EXPECT_EQ(clue.GetWeight(), wxFONTWEIGHT_LIGHT);
}

// Each "..." opens the chooser on its own font and caption and stores the
// confirmed font in its own three options only.
TEST_F(FontDialogTest, AConfirmedFontGoesIntoItsOwnOptions) {
    tumOptions& o = options();
    const wxFont answer(wxFontInfo(15).FaceName("Liberation Serif").Weight(wxFONTWEIGHT_NORMAL));
    for (int id : {ID_CELL_FONT, ID_CLUE_FONT}) {
        // The first pass leaves Liberation Serif, 15 and 90 in the cell options. Without this
        // reset the second pass, on the clue font, would fail its check that the other font is
        // untouched.
        SetUp();
        calls.clear();
        answerChooser(true, answer);
        tumFontDialog dialog(nullptr);
        click(dialog, id);

        const bool cell = id == ID_CELL_FONT;
        ASSERT_EQ(calls.size(), 1u) << id;
        EXPECT_EQ(calls[0].caption, cell ? u("Шрифт в клетках") : u("Шрифт определений"));
        EXPECT_EQ(calls[0].initial.GetFaceName(), cell ? "DejaVu Serif" : "DejaVu Sans");
        EXPECT_EQ(calls[0].initial.GetPointSize(), cell ? 14 : 11);

        EXPECT_EQ(cell ? o.AnswerFont : o.DefFont, "Liberation Serif") << id;
        EXPECT_EQ(cell ? o.AnswerFontSize : o.DefFontSize, 15) << id;
        // The chooser answered with normal weight, which is stored as 90. Neither font starts with
        // that code, so the value can only come from the answer.
        EXPECT_EQ(cell ? o.AnswerFontBold : o.DefFontBold, 90) << id;
        // The other font is untouched.
        EXPECT_EQ(cell ? o.DefFont : o.AnswerFont, cell ? "DejaVu Sans" : "DejaVu Serif") << id;
        EXPECT_EQ(cell ? o.DefFontSize : o.AnswerFontSize, cell ? 11 : 14) << id;
        EXPECT_EQ(cell ? o.DefFontBold : o.AnswerFontBold, cell ? 91 : 92) << id;
        // The sample follows at once.
        wxTextCtrl* sample = cell ? dialog.cellSample() : dialog.clueSample();
        EXPECT_EQ(sample->GetFont().GetFaceName(), "Liberation Serif") << id;
        EXPECT_EQ(sample->GetFont().GetPointSize(), 15) << id;
    }
}

TEST_F(FontDialogTest, ACancelledOrInvalidChoiceChangesNothing) {
    tumOptions& o = options();
    for (bool confirm : {false, true}) {
        // Cancel hands back a real font that must be ignored; confirm hands
        // back an invalid one.
        answerChooser(confirm, confirm ? wxFont() : wxFont(wxFontInfo(30).FaceName("DejaVu Sans")));
        tumFontDialog dialog(nullptr);
        click(dialog, ID_CELL_FONT);
        click(dialog, ID_CLUE_FONT);
        // The calls are not cleared between passes: two clicks make 2 after the cancelled pass and
        // 4 after the invalid one. This shows that the chooser was really asked, so the unchanged
        // options below are not due to a dead button.
        EXPECT_EQ(calls.size(), confirm ? 4u : 2u);
        EXPECT_EQ(o.AnswerFont, "DejaVu Serif");
        EXPECT_EQ(o.AnswerFontSize, 14);
        EXPECT_EQ(o.AnswerFontBold, 92);
        EXPECT_EQ(o.DefFont, "DejaVu Sans");
        EXPECT_EQ(o.DefFontSize, 11);
        EXPECT_EQ(o.DefFontBold, 91);
        EXPECT_EQ(dialog.cellSample()->GetFont().GetPointSize(), 14);
    }
}

TEST_F(FontDialogTest, DefaultsRestoreBothFonts) {
    tumFontDialog dialog(nullptr);
    click(dialog, ID_DEFAULT_FONTS);
    tumOptions& o = options();
    EXPECT_EQ(o.AnswerFont, "Arial");
    EXPECT_EQ(o.DefFont, "Arial");
    EXPECT_EQ(o.AnswerFontSize, 9);
    EXPECT_EQ(o.DefFontSize, 9);
    // This weight was 92 from the start; the clue font's is the one that moves, from 91 to 92.
    EXPECT_EQ(o.AnswerFontBold, 92);
    EXPECT_EQ(o.DefFontBold, 92);
    EXPECT_EQ(dialog.cellSample()->GetFont().GetPointSize(), 9);
    EXPECT_EQ(dialog.clueSample()->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
}

TEST_F(FontDialogTest, TheThemeChoiceShowsAndSetsTheOption) {
    tumOptions& o = options();
    const struct {
        long stored;
        int shown;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}};
    for (const auto& c : cases) {
        o.Theme = c.stored;
        tumFontDialog dialog(nullptr);
        ASSERT_NE(dialog.theme(), nullptr);
        EXPECT_EQ(dialog.theme()->GetCount(), 3u);
        EXPECT_EQ(dialog.theme()->GetString(2), u("тёмная"));
        EXPECT_EQ(dialog.theme()->GetSelection(), c.shown);
        // Picks a value other than the stored one: 0 gives 1, 1 gives 2 and 2 wraps to 0. Over the
        // three passes each theme is both shown and set once.
        const int other = (c.shown + 1) % 3;
        dialog.theme()->SetSelection(other);
        // SetSelection sends no event, so the one a user's choice would cause is built by hand,
        // with the new index as its int.
        wxCommandEvent event(wxEVT_CHOICE, ID_THEME);
        event.SetEventObject(dialog.theme());
        event.SetInt(other);
        dialog.theme()->ProcessWindowEvent(event);
        EXPECT_EQ(o.Theme, other);
        EXPECT_EQ(o.AnswerFont, "DejaVu Serif") << "the fonts stay";
    }
}

TEST_F(FontDialogTest, TheTimerAndNextWordBoxesShowAndSetTheirOptions) {
    tumOptions& o = options();
    // Both starting states are tried, so each box is seen going from ticked to clear and from
    // clear to ticked.
    for (long stored : {1L, 0L}) {
        o.ShowTimer = o.SkipFilledWords = stored;
        tumFontDialog dialog(nullptr);
        const struct {
            wxCheckBox* box;
            // A reference to the live option, not a copy, so reading it after the event gives what
            // the dialog has just stored.
            long& option;
            const wchar_t* label;
        } boxes[] = {{dialog.showTimer(), o.ShowTimer, L"Показывать время решения"},
                     {dialog.skipFilled(), o.SkipFilledWords, L"Следующее слово — незаполненное"}};
        for (const auto& b : boxes) {
            ASSERT_NE(b.box, nullptr);
            EXPECT_EQ(b.box->GetLabel(), wxString(b.label));
            EXPECT_EQ(b.box->GetValue(), stored != 0);
            // Flips the box without sending an event; the event below carries the same new state.
            // With 1 stored, the box is cleared and the option must become 0.
            b.box->SetValue(stored == 0);
            wxCommandEvent event(wxEVT_CHECKBOX, b.box->GetId());
            event.SetEventObject(b.box);
            event.SetInt(stored == 0);
            b.box->ProcessWindowEvent(event);
            EXPECT_EQ(b.option, stored == 0 ? 1 : 0) << b.label;
        }
    }
    o.ShowTimer = o.SkipFilledWords = 1;
}

// The options file keeps the toolkit's old weight codes.
TEST(FontWeightCode, MapsWeightsToTheStoredCodes) {
    // The neighbouring weights fix where the code changes: light is still 91 and normal 90, medium
    // is still 90 and semibold already 92.
    const struct {
        wxFontWeight weight;
        long code;
    } cases[] = {{wxFONTWEIGHT_THIN, 91},   {wxFONTWEIGHT_LIGHT, 91},    {wxFONTWEIGHT_NORMAL, 90},
                 {wxFONTWEIGHT_MEDIUM, 90}, {wxFONTWEIGHT_SEMIBOLD, 92}, {wxFONTWEIGHT_BOLD, 92},
                 {wxFONTWEIGHT_HEAVY, 92}};
    for (const auto& c : cases)
        EXPECT_EQ(tumFontDialog::weightCode(wxFont(wxFontInfo(10).Weight(c.weight))), c.code)
            << c.weight;
}

TEST_F(FontDialogTest, CloseEndsTheModalDialogWithOk) {
    bool wasModal = false;
    // Queued before the dialog opens because showFontDialog blocks until it is closed. The modal
    // event loop runs the queued call, and without its click the test would hang.
    wxTheApp->CallAfter([&] {
        // The dialog is created inside showFontDialog, so it is looked up among the application's
        // top-level windows.
        for (wxWindow* w : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<tumFontDialog*>(w);
            if (!dialog) continue;
            // Read before the click, since closing the dialog ends its modal state.
            wasModal = dialog->IsModal();
            click(*dialog, wxID_OK);
        }
    });
    EXPECT_EQ(showFontDialog(nullptr), wxID_OK);
    EXPECT_TRUE(wasModal);
}
