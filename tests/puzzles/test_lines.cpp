// What the line puzzles share: column names, the printed lists cut over
// pictures, and black cells marked through the history.
#include "PuzzleFixture.h"

#include "engine/HtmlPictures.h"
#include "puzzles/AKNet.h"
#include "puzzles/ASNet.h"
#include "puzzles/LineHeaders.h"

#include <gtest/gtest.h>
#include <wx/tokenzr.h>

using namespace puzzletest;

namespace {

// The words of an HTML text, tags left out.
std::vector<wxString> wordsOf(const wxString& html) {
    // Only the bold tags are taken out; a tag of another kind would stay and be counted as part of
    // a word.
    wxString plain = html;
    plain.Replace("<b>", "");
    plain.Replace("</b>", "");
    std::vector<wxString> out;
    // With a blank as the only delimiter the tokenizer skips empty tokens, so doubled or trailing
    // blanks at a cut make no extra words.
    wxStringTokenizer t(plain, " ");
    while (t.HasMoreTokens()) out.push_back(t.GetNextToken());
    return out;
}

// Each row gives nine words, counting the number and the two stars, so 30 rows give 270. The bold
// phrase has two words, which lets a cut fall inside bold text.
wxString longList(int rows) {
    wxString text;
    for (int r = 0; r < rows; ++r)
        text += wxString::Format(L"<b>%d.</b> <b>Столица Франции</b> * Большая река * Хищная птица. ", r + 1);
    return text;
}

}  // namespace

TEST(LineHeaders, ColumnsBeyondTheAlphabetAreNamedByTheirNumbers) {
    // Columns count from 0. И at 8 is followed by К at 9, so Й is left out, and Я at 27 is the
    // twenty-eighth and last letter. Column 28 therefore gets its number counted from 1, "29".
    const std::vector<std::pair<int, const wchar_t*>> cases = {
        {0, L"А"}, {8, L"И"}, {9, L"К"}, {27, L"Я"}, {28, L"29"}, {29, L"30"}, {99, L"100"}};
    for (const auto& [column, label] : cases) EXPECT_EQ(lineheaders::columnLabel(column), wxString(label)) << column;
}

TEST(LineHeaders, ListsAreCutWithoutLosingAWordAndAlwaysEnd) {
    HtmlPictures html(300);
    const wxString list = longList(30);
    // One word of 405 letters that cannot be broken at a blank: it must still be put in some part,
    // or the cutting would never get past it.
    const wxString wide = L"Слово" + wxString(wxUniChar(L'ы'), 400) + L" и ещё";
    // firstRoom is the height left for the first part, and may be zero or negative; pageRoom is
    // the height for each later part.
    struct Case {
        const char* what;
        wxString text;
        int width, firstRoom, pageRoom;
    };
    const std::vector<Case> cases = {
        {"fits whole", longList(1), 2000, 1000, 1000},
        {"first room too small for a word", list, 1500, 1, 3000},
        {"no room left on the first sheet", list, 1500, -50, 3000},
        {"tiny sheets: a word a part", longList(2), 1500, 0, 1},
        {"a word wider than the sheet", wide, 200, 100, 100},
        {"empty", wxString(), 500, 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<wxString> parts = lineheaders::cutList(html, c.text, c.width, c.firstRoom, c.pageRoom);
        // Even an empty text gives one part, so callers may take the first without asking.
        ASSERT_FALSE(parts.empty());
        std::vector<wxString> words;
        for (size_t i = 0; i < parts.size(); ++i) {
            const wxString& p = parts[i];
            // Every opening tag needs its closing one within the same part, because each part is
            // rendered by itself; the number of "<" is then even.
            EXPECT_EQ(p.Freq('<') % 2, 0u);
            int open = 0;
            for (size_t at = p.find("<b>"); at != wxString::npos; at = p.find("<b>", at + 1)) ++open;
            int close = 0;
            for (size_t at = p.find("</b>"); at != wxString::npos; at = p.find("</b>", at + 1)) ++close;
            EXPECT_EQ(open, close) << "bold closed in part " << i;
            if (i > 0) {
                EXPECT_FALSE(p.empty()) << "only the first part may be empty";
            }
            for (const wxString& w : wordsOf(p)) words.push_back(w);
        }
        // Tags are left out of the comparison because a cut inside bold text adds a closing and an
        // opening tag. The words themselves must come back in order, none lost or doubled.
        EXPECT_EQ(words, wordsOf(c.text));
        // At worst each part holds one word and the first is empty, hence one more than the words.
        // For the empty text this allows exactly one part.
        EXPECT_LE(parts.size(), wordsOf(c.text).size() + 1);
    }
    // A part that fits is as long as it can be: the list of 30 rows on
    // sheets a few rows high takes several parts, each but the last full.
    const std::vector<wxString> parts = lineheaders::cutList(html, list, 1500, 120, 120);
    ASSERT_GT(parts.size(), 2u);
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        EXPECT_LT(html.height(parts[i], 1500), 120);
        // The first word of the next part is added without its bold tags, and even so the height
        // must reach the limit. The last part is left out of the loop since it may be short.
        const wxString longer = parts[i] + " " + wordsOf(parts[i + 1]).front();
        EXPECT_GE(html.height(longer, 1500), 120) << "part " << i << " could take one more word";
    }
}

TEST(LineHeaders, ListPicturesAreNeverEmptyAndTheFilledFirstKeepsItsHeight) {
    HtmlPictures html(300);
    std::vector<PrintPicture> out;
    // The arguments after the list are the width, the room on the first sheet, the room on later
    // sheets and whether the first picture fills its room. The result is the summed height of the
    // pictures added.
    const int total = lineheaders::appendList(out, html, longList(30), 1500, 250, 900, true);
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[0].GetHeight(), 250);
    int sum = 0;
    for (const PrintPicture& p : out) {
        EXPECT_GE(p.GetHeight(), 1);
        EXPECT_LE(p.GetHeight(), 900);
        EXPECT_EQ(p.GetWidth(), 1500);
        sum += p.GetHeight();
    }
    EXPECT_EQ(sum, total);

    out.clear();
    // No text and no room still give a picture one pixel high, since a picture of height 0 is not
    // allowed.
    EXPECT_EQ(lineheaders::appendList(out, html, wxString(), 800, 0, 900, true), 1);
    ASSERT_EQ(out.size(), 1u) << "a filled first picture is made even for an empty list";
    out.clear();
    // Without the fill flag an empty list adds nothing and returns 0, even though there is room.
    EXPECT_EQ(lineheaders::appendList(out, html, wxString(), 800, 100, 900), 0);
    EXPECT_TRUE(out.empty());
}

namespace {

// A page of 30 columns and 4 rows whose every line has three words with
// long clues: the headers run past the alphabet and the lists over several
// pictures.
tumi::Json widePage(int type) {
    std::vector<std::string> rows(4, std::string());
    // Columns 9, 19 and 29 are black, which leaves three runs of nine letters in each row, as long
    // as the answers below.
    for (auto& r : rows)
        for (int x = 0; x < 30; ++x) r += x % 10 == 9 ? "-" : "к";
    tumi::Json entries = tumi::Json::array();
    const std::string clue = " Очень длинное определение слова, которое занимает почти всю строку листа и ещё немного";
    // Type 1 gets the starts 0, 10 and 20; type 0 gets -1, so only the row of its words is known
    // and not their place on it.
    for (int y = 0; y < 4; ++y)
        for (int k = 0; k < 3; ++k)
            entries.push_back({{"x", type == 0 ? -1 : 10 * k}, {"y", y}, {"dir", 1}, {"answer", "ккккккккк"},
                               {"text", std::to_string(y + 1) + "." + clue}});
    // Two clues for each of the 30 columns make 60 entries, beside the 12 of the rows. For type 0
    // the y is -1 in the same way.
    for (int x = 0; x < 30; ++x)
        for (int k = 0; k < 2; ++k)
            entries.push_back({{"x", x}, {"y", type == 0 ? -1 : 0}, {"dir", 0}, {"answer", "кк"},
                               {"text", "А." + clue}});
    return pageJson(type, rows, entries);
}

}  // namespace

TEST(LineHeaders, WidePagesWithLongListsPrintWholeAndEnd) {
    for (int type : {0, 1}) {
        SCOPED_TRACE(type);
        PuzzleIssue issue({widePage(type)});
        TestCanvas canvas;
        std::unique_ptr<tumNet> page(issue.buildPage(canvas.window(), 0));
        ASSERT_TRUE(page);
        // The sheet is kept low so that the long lists have to be cut over several pictures.
        const int width = 2480, height = 1400;
        const std::vector<PrintPicture> pictures = page->printPictureList(width, height, 300, 0);
        ASSERT_FALSE(pictures.empty());
        // The bound catches a cutting that goes on making pictures without using up the text.
        ASSERT_LT(pictures.size(), 60u);
        int listHeight = 0;
        for (const PrintPicture& p : pictures) {
            EXPECT_GE(p.GetHeight(), 1);
            EXPECT_LE(p.GetHeight(), height);
            EXPECT_LE(p.GetWidth(), width);
            // Only pictures of the full sheet width with a drawing are counted as list; narrower
            // ones are passed over.
            if (p.GetWidth() == width && p.hasDrawing()) listHeight += p.GetHeight();
        }
        // Everything of both lists is on paper: their pictures are as high
        // as the lists render (less what the cuts between parts save).
        HtmlPictures html(300);
        // The list methods are called on the concrete classes, and just one of the two casts
        // succeeds for each type.
        auto* ak = dynamic_cast<AKNet*>(page.get());
        auto* as = dynamic_cast<ASNet*>(page.get());
        ASSERT_TRUE(ak || as);
        const wxString rows = ak ? ak->rowListHtml() : as->rowListHtml();
        const wxString columns = ak ? ak->columnListHtml() : as->columnListHtml();
        // Multiplied before dividing, as 9 / 10 in whole numbers would be 0. Lists of 3000 and
        // 5000 pixels need at least 7200 on paper.
        EXPECT_GE(listHeight, (html.height(rows, width) + html.height(columns, width)) * 9 / 10);
        EXPECT_NE(columns.find("<b>29.</b>"), wxString::npos) << "column 29 is named by its number";
        EXPECT_NE(columns.find("<b>30.</b>"), wxString::npos);
    }
}
