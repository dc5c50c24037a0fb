// The rules of the puzzle kinds: the mark-up, the rules page, the dialog and
// the rules file delivered with the program.
#include "TestSupport.h"
#include "widgets/CustomHtmlWindow.h"
#include "app/tumHelp.h"
#include "options/tumOptions.h"
#include "widgets/Legibility.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <set>
#include <utility>

namespace {

const wxString kIndent = "&nbsp;&nbsp;&nbsp;&nbsp;";
// The page in the desktop's colours (the tests' desktop is light).
wxString html(const wxColour& c) { return c.GetAsString(wxC2S_HTML_SYNTAX); }
// (Asked for once the toolkit runs, not before main.)
const RulesColours& desktop() {
    static const RulesColours colours = RulesColours::ofDesktop();
    return colours;
}
wxString separator() { return "<hr color=\"" + html(desktop().rule) + "\" size=\"2\"/>"; }
// Said under every kind's keys.
const wxString kKeys = wxString(L"<br>") +
                      L"Буквы вводятся по-русски; если русской раскладки у клавиатуры нет, латинские клавиши дают "
                      L"буквы, которые стоят на них в русской раскладке, а ё вводится как е.";
wxString emphasis() { return "<b><font color=\"" + html(desktop().accent) + "\">"; }

// The page around a title and the body of its paragraph.
wxString expectedPage(const wxString& title, const wxString& body) {
    return "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">"
           "</head><body bgcolor=\"" + html(desktop().page) + "\" text=\"" + html(desktop().text) +
           "\"><h1 align=\"center\"><font color=\"" + html(desktop().accent) + "\">" + title + "</font></h1><p align=\"justify\">" + body + "</p></body></html>";
}

// Takes the text of the t elements alone, puts the root element around it and runs the parser and
// the page builder in turn, so that a case needs no file. The type picks which t element is
// rendered.
wxString pageFor(const std::string& elements, int type) {
    return rulesPageHtml(parsePuzzleRules(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ContextHelp>" + elements + "</ContextHelp>",
        type));
}

// The literals are UTF-8 bytes, and a plain conversion from char* would depend on the locale the
// test runs in.
wxString u(const char* utf8) { return wxString::FromUTF8(utf8); }

wxString sourceRulesFile() { return wxString(TUMAR_SOURCE_DIR) + "/resources/ContextHelp.xml"; }

}  // namespace

TEST(RulesPage, BuildsTheMarkedUpSectionsExactly) {
    struct Case {
        const char* name;
        std::string elements;
        int type;
        wxString title, body;
    };
    const Case cases[] = {
        {"emphasis and line break in the rules",
         "<t id=\"3\"><title>Кодворд</title><rules>раз [b]два[/b]\nтри</rules></t>", 3,
         u("Кодворд"),
         "<b>" + kIndent + u("раз ") + emphasis() + u("два") + "</font></b><br />" + kIndent + u("три") +
             "</b>"},
        {"control alone has no separator",
         "<t id=\"7\"><title>Т</title><control>мышь</control></t>", 7, u("Т"), kIndent + u("мышь") + kKeys},
        {"two trailing line feeds keep one break",
         "<t id=\"1\"><solution>совет\n\n</solution></t>", 1, "",
         "<i>" + kIndent + u("совет") + "<br />" + kIndent + "</i>"},
        {"all three sections with separators",
         "<t id=\"2\"><title>A</title><rules>r</rules><solution>s</solution><control>c</control></t>",
         2, "A",
         "<b>" + kIndent + "r</b>" + separator() + "<i>" + kIndent + "s</i>" + separator() + kIndent +
             "c" + kKeys},
        {"solution then control without rules",
         "<t id=\"2\"><solution>s</solution><control>c</control></t>", 2, "",
         "<i>" + kIndent + "s</i>" + separator() + kIndent + "c" + kKeys},
        {"a section of one line feed is empty and skipped",
         "<t id=\"2\"><rules>\n</rules><control>c</control></t>", 2, "", kIndent + "c" + kKeys},
        {"emphasis in the title, other children ignored",
         "<t id=\"4\"><!-- note --><title>[b]X[/b]</title><other>y</other></t>", 4,
         emphasis() + "X</font></b>", ""},
        {"later elements and sections of the type replace earlier ones",
         "<t id=\"5\"><title>A</title><rules>one</rules></t><t id=\"6\"><rules>no</rules></t>"
         "<t id=\"5\"><rules>two</rules></t>",
         5, "A", "<b>" + kIndent + "two</b>"},
        {"no element for the type; one without id matches no type",
         "<t><title>none</title></t><t id=\"x\"><title>bad</title></t>", 0, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pageFor(c.elements, c.type), expectedPage(c.title, c.body)) << c.name;
}

// Bad input is not an error for the caller: XML cut off before its end tags, an empty text, a file
// that does not exist and an empty path each lead to the same page, with no title and no body. The
// title "x" read before the cut is not kept.
TEST(RulesPage, UnreadableRulesGiveAnEmptyPage) {
    EXPECT_EQ(rulesPageHtml(parsePuzzleRules("<ContextHelp><t id=\"1\"><title>x</t>", 1)),
              expectedPage("", ""));
    EXPECT_EQ(rulesPageHtml(parsePuzzleRules("", 1)), expectedPage("", ""));
    tumtest::TempHome home;
    EXPECT_EQ(rulesPageHtml(loadPuzzleRules(home.path() + "/missing.xml", 22)),
              expectedPage("", ""));
    EXPECT_EQ(rulesPageHtml(loadPuzzleRules("", 22)), expectedPage("", ""));
}

// Every page type has its title and all three sections; the shared
// crossword text serves both of its codes; other codes find nothing.
TEST(RulesFile, DescribesEveryPageType) {
    std::set<wxString> titles;
    // Codes 0 to 23 make 24 types, the same number of elements that the mark-up test below counts
    // in the file.
    for (int type = 0; type <= 23; ++type) {
        PuzzleRules r = loadPuzzleRules(sourceRulesFile(), type);
        EXPECT_FALSE(r.title.empty()) << type;
        EXPECT_FALSE(r.rules.empty()) << type;
        EXPECT_FALSE(r.solution.empty()) << type;
        EXPECT_FALSE(r.control.empty()) << type;
        // Type 16 shares the text of type 4, so its title is already in the set and the insert
        // would report a repeat.
        if (type != 16) {
            EXPECT_TRUE(titles.insert(r.title).second) << "title repeated: " << type;
        }
    }
    // Comparing whole pages covers all the sections at once, not just the title left out of the
    // set above.
    EXPECT_EQ(rulesPageHtml(loadPuzzleRules(sourceRulesFile(), 16)),
              rulesPageHtml(loadPuzzleRules(sourceRulesFile(), 4)));
    EXPECT_EQ(loadPuzzleRules(sourceRulesFile(), 22).title, u("Сканворд"));
    // The nearest codes on either side of the valid range, and one far above it.
    for (int type : {-1, 24, 255}) {
        PuzzleRules r = loadPuzzleRules(sourceRulesFile(), type);
        EXPECT_TRUE(r.title.empty() && r.rules.empty() && r.control.empty()) << type;
    }
}

// The raw text: valid UTF-8, balanced emphasis marks, and no blanks or line
// breaks at the edges of a section (they would show as stray indents).
TEST(RulesFile, IsCleanUtf8WithBalancedMarkUp) {
    // Works on the bytes of the file and not on parsed rules, because the parser could hide stray
    // blanks or a mark at the start.
    std::string bytes = tumtest::readAll(sourceRulesFile());
    ASSERT_FALSE(bytes.empty());
    // FromUTF8 returns an empty string for bytes that are not valid UTF-8. As the file was just
    // found not to be empty, an empty result can only mean a bad sequence.
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    ASSERT_FALSE(text.empty()) << "not valid UTF-8";
    EXPECT_FALSE(text.StartsWith(wxString(wxUniChar(0xFEFF))));

    // The stream reads straight from the buffer without copying it, so bytes must stay alive and
    // unchanged until the document is loaded.
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxXmlDocument doc;
    ASSERT_TRUE(doc.Load(in, "UTF-8"));
    int elements = 0;
    for (wxXmlNode* type = doc.GetRoot()->GetChildren(); type; type = type->GetNext()) {
        // Comments are nodes of the tree too and must not be counted as types.
        if (type->GetType() != wxXML_ELEMENT_NODE) continue;
        ++elements;
        for (wxXmlNode* part = type->GetChildren(); part; part = part->GetNext()) {
            if (part->GetType() != wxXML_ELEMENT_NODE) continue;
            wxString where = type->GetAttribute("id") + "/" + part->GetName();
            wxString s = part->GetNodeContent();
            // Has to stop the test here, as the next check reads the first and last characters,
            // which an empty string does not have.
            ASSERT_FALSE(s.empty()) << where;
            EXPECT_FALSE(wxIsspace(s[0]) || wxIsspace(s.Last())) << where;
            EXPECT_EQ(s.Find('\t'), wxNOT_FOUND) << where;
            // Depth may only go 0, 1, 0. In "[b]a[/b]" the opening mark finds 0 and the closing
            // one returns to 0; a second "[b]" inside would find 1, and a "[/b]" with no opening
            // mark would give -1, so nesting fails as well as imbalance.
            int depth = 0;
            for (size_t i = 0; i < s.length(); ++i) {
                // Near the end of the text compare() takes the shorter rest, so no check of the
                // length is needed.
                if (s.compare(i, 3, "[b]") == 0) {
                    EXPECT_EQ(depth++, 0) << where;
                }
                if (s.compare(i, 4, "[/b]") == 0) {
                    EXPECT_EQ(--depth, 0) << where;
                }
            }
            EXPECT_EQ(depth, 0) << where;
        }
    }
    EXPECT_EQ(elements, 24);
}

// The page takes the window's colours of a light or a dark desktop, its
// titles and emphasis legible on them (the accent drawn for white is too
// pale even there).
TEST(RulesPage, FollowsTheDesktopsWindowColours) {
    for (const auto& [page, text] : {std::pair(wxColour(0xff, 0xff, 0xff), wxColour(0, 0, 0)),
                                     std::pair(wxColour(0x2d, 0x2d, 0x2d), wxColour(0xff, 0xff, 0xff))}) {
        const RulesColours colours = RulesColours::on(page, text);
        EXPECT_GE(tum::contrastRatio(colours.accent, page), 4.5) << html(page);
        EXPECT_LT(tum::contrastRatio(colours.rule, page), 2) << html(page);
        const wxString shown = rulesPageHtml(parsePuzzleRules(
            "<ContextHelp><t id=\"1\"><title>Т</title><rules>раз [b]два[/b]</rules></t></ContextHelp>", 1), colours);
        EXPECT_NE(shown.Find("<body bgcolor=\"" + html(page) + "\" text=\"" + html(text) + "\">"), wxNOT_FOUND);
        // The title and the emphasis, and they alone, in the legible accent.
        EXPECT_NE(shown.Find("<h1 align=\"center\"><font color=\"" + html(colours.accent) + "\">"), wxNOT_FOUND);
        EXPECT_NE(shown.Find("<b><font color=\"" + html(colours.accent) + "\">"), wxNOT_FOUND);
        wxString fonts = shown;
        EXPECT_EQ(fonts.Replace("<font color=\"" + html(colours.accent) + "\">", ""), 2u) << html(page);
        EXPECT_EQ(fonts.Find("<font"), wxNOT_FOUND) << html(page);
    }
}

TEST(RulesDialog, ClosesWithItsButtonOrEscapeAndCanBeResized) {
    wxString html = rulesPageHtml(PuzzleRules{u("Кроссворд"), kIndent + u("правила"), "", ""});
    tumRulesDialog dialog(nullptr, html);
    EXPECT_EQ(dialog.GetTitle(), u("Помощь по головоломке"));
    EXPECT_TRUE(dialog.HasFlag(wxRESIZE_BORDER));
    EXPECT_EQ(dialog.GetSize(), tumRulesDialog::kDefaultSize);
    ASSERT_NE(dialog.htmlView(), nullptr);
    EXPECT_NE(dialog.htmlView()->ToText().Find(u("правила")), wxNOT_FOUND);
    // One button, «Закрыть», below the page; Escape stands for it.
    EXPECT_EQ(dialog.FindWindow(wxID_CANCEL), nullptr);
    auto* close = dynamic_cast<wxButton*>(dialog.FindWindow(wxID_CLOSE));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->GetLabel(), u("Закрыть"));
    EXPECT_EQ(dialog.GetEscapeId(), wxID_CLOSE);
    EXPECT_GT(close->GetPosition().y, dialog.htmlView()->GetRect().GetBottom());

    // The page takes what the window gains; a size too small for the page
    // and the button gives the default.
    dialog.SetSize(wxSize(800, 700));
    dialog.Layout();
    EXPECT_GT(dialog.htmlView()->GetSize().x, 700);
    EXPECT_GT(dialog.htmlView()->GetSize().y, 550);
    EXPECT_EQ(tumRulesDialog(nullptr, html, wxSize(700, 650)).GetSize(), wxSize(700, 650));
    EXPECT_EQ(tumRulesDialog(nullptr, html, wxSize(0, 0)).GetSize(), tumRulesDialog::kDefaultSize);
}

// The dialog of the tool finds the rules file beside the program (the test
// build puts a copy beside this binary) and closes with its Cancel button.
TEST(RulesDialog, ShowsTheRulesOfThePageTypeModally) {
    tumtest::TempHome home;
    wxString shownTitle, shownText;
    wxSize shownSize;
    bool wasModal = false;
    // Shows the dialog, resizes it to `resize` and closes it with «Закрыть».
    auto show = [&](wxSize resize) {
        wxTheApp->CallAfter([&, resize] {
            for (wxWindow* w : wxTopLevelWindows) {
                auto* dialog = dynamic_cast<tumRulesDialog*>(w);
                if (!dialog) continue;
                wasModal = dialog->IsModal();
                shownTitle = dialog->GetTitle();
                shownText = dialog->htmlView()->ToText();
                shownSize = dialog->GetSize();
                dialog->SetSize(resize);
                wxCommandEvent click(wxEVT_BUTTON, wxID_CLOSE);
                click.SetEventObject(dialog->FindWindow(wxID_CLOSE));
                dialog->FindWindow(wxID_CLOSE)->ProcessWindowEvent(click);
            }
        });
        showRulesDialog(nullptr, 22);
    };
    show(wxSize(640, 560));
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(shownTitle, u("Помощь по головоломке"));
    EXPECT_TRUE(shownText.Trim(false).StartsWith(u("Сканворд"))) << shownText;
    EXPECT_EQ(shownSize, tumRulesDialog::kDefaultSize);
    // The size the user left it at comes back next time, also after a restart.
    show(wxSize(600, 500));
    EXPECT_EQ(shownSize, wxSize(640, 560));
    destroyOptions();
    show(tumRulesDialog::kDefaultSize);
    EXPECT_EQ(shownSize, wxSize(600, 500));
    destroyOptions();
}
