// The second sample issue: one page of each dragged kind, solved from empty
// to complete through the page's own operations (clicks, keys and drags as
// a player makes them), its pictures saved for a look.
#include "PageMoves.h"
#include "PuzzleFixture.h"

#include "TestSupport.h"
#include "issue/tumDo.h"
#include "puzzles/ANNet.h"
#include "puzzles/DNNet.h"
#include "puzzles/PPNet.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>

using namespace puzzletest;

namespace {

tumi::Json sampleIssue() {
    return tumi::parseSource(tumtest::readAll(TUMAR_SOURCE_DIR "/samples/sample2.json"));
}

const tumi::Json& pageOfType(const tumi::Json& issue, int type, size_t* index = nullptr) {
    for (size_t i = 0; i < issue["pages"].size(); ++i)
        if (issue["pages"][i]["type"].get<int>() == type) {
            if (index) *index = i;
            return issue["pages"][i];
        }
    throw std::runtime_error("no page of the type");
}

wxString text(const tumi::Json& v) { return wxString::FromUTF8(v.get<std::string>()); }

// Ink in the middle of a cell: the strokes of a letter.
int inkInCell(const wxImage& img, const tumNet& page, int x, int y) {
    const wxPoint p = page.layout.cellPixel(x, y);
    const int s = page.layout.cellSize;
    int n = 0;
    for (int py = p.y + s / 4; py < p.y + 3 * s / 4; ++py)
        for (int px = p.x + s / 4; px < p.x + 3 * s / 4; ++px)
            if (std::min({img.GetRed(px, py), img.GetGreen(px, py), img.GetBlue(px, py)}) < 170) ++n;
    return n;
}

void savePicture(tumNet& page, const char* name, const char* state) {
    paintPage(page, 1280, 1024).SaveFile(wxString::Format("%s/sample2-%s-%s.png", TUMAR_BINARY_DIR, name, state),
                                         wxBITMAP_TYPE_PNG);
}

// The grid is where the layout puts it, every letter of the solution is
// drawn in its cell, and the print pictures come out.
void lookAt(tumNet& page, const std::map<Cell, wchar_t>& solution, const char* name) {
    paintPage(page, 1920, 1080).SaveFile(wxString::Format("%s/sample2-%s-solved-1920.png", TUMAR_BINARY_DIR, name),
                                         wxBITMAP_TYPE_PNG);
    const wxImage img = paintPage(page, 1280, 1024).ConvertToImage();
    savePicture(page, name, "solved");
    ASSERT_GT(page.layout.cellSize, 20);
    for (const auto& [cell, letter] : solution)
        EXPECT_GT(inkInCell(img, page, cell.x, cell.y), 8) << name << ": letter at " << cell.x << "," << cell.y;
    // The places without a cell show the background.
    const tumCro& g = *page.grid;
    for (int x = 0; x < g.width; ++x)
        for (int y = 0; y < g.height; ++y)
            if (g.cell(x, y) == '-') {
                const wxPoint c = centreOf(page, x, y);
                EXPECT_EQ(pixelAt(img, c.x, c.y), 0xE0E4E8u) << name << ": no cell at " << x << "," << y;
            }
    const std::vector<wxBitmap> printed = page.printPage(1240, 1754, 150, 40);
    ASSERT_FALSE(printed.empty());
    for (size_t i = 0; i < printed.size(); ++i)
        printed[i].SaveFile(wxString::Format("%s/sample2-%s-print%zu.png", TUMAR_BINARY_DIR, name, i),
                            wxBITMAP_TYPE_PNG);
}

void expectSolution(const tumNet& page, const std::map<Cell, wchar_t>& solution) {
    tumNet& p = const_cast<tumNet&>(page);
    const tumCro* g = p.letterGrid();
    for (const auto& [cell, letter] : solution) {
        const uint8_t b = g->cell(cell.x, cell.y);
        EXPECT_EQ(b >= 0x80 ? wchar_t(b + 848) : wchar_t(b), letter) << cell.x << "," << cell.y;
    }
}

// The sample's page of a type, built on a canvas and laid out, with its
// first picture saved.
template <class T>
struct SamplePage {
    SamplePage(int type, const char* name)
        : json(sampleIssue()), description(pageOfType(json, type, &index)), issue(PuzzleIssue::Whole{}, json),
          page(issue.build<T>(canvas.window(), index)) {
        if (page) savePicture(*page, name, "start");
    }
    tumi::Json json;
    size_t index = 0;
    const tumi::Json& description;
    PuzzleIssue issue;
    TestCanvas canvas;
    std::unique_ptr<T> page;
};

}  // namespace

TEST(SecondSample, HoldsOneRealPageOfEachDraggedKind) {
    const tumi::Json issue = sampleIssue();
    EXPECT_EQ(text(issue["name"]), wxString(L"Пробный номер 2"));
    EXPECT_EQ(issue["n1"].get<int>() * 10000 + issue["n2"].get<int>() * 100 + issue["n3"].get<int>(), 10102);
    const tumi::Json& anagram = pageOfType(issue, 8);
    EXPECT_GE(anagram["grid"].size(), 9u);
    EXPECT_GE(text(anagram["grid"][0]).length(), 9u);
    int given = 0, grouped = 0;
    for (const auto& e : anagram["entries"]) {
        given += e["fixed"].get<int>();
        if (text(e["text"]).Contains(" + ")) ++grouped;
        // The letters of the clue are the answer's letters.
        wxString letters = ANNet::lettersOfClue(text(e["text"])), answer = text(e["answer"]);
        std::sort(letters.begin(), letters.end());
        std::sort(answer.begin(), answer.end());
        EXPECT_EQ(letters, answer) << e["answer"].get<std::string>();
    }
    EXPECT_EQ(given, 1);
    EXPECT_GE(grouped, 3);
    const tumi::Json& between = pageOfType(issue, 18);
    EXPECT_GE(between["grid"].size(), 9u);
    EXPECT_GE(text(between["grid"][0]).length(), 9u);
    const tumi::Json& phrases = pageOfType(issue, 12);
    EXPECT_GE(phrases["entries"].size(), 8u);
    int toMove = 0;
    for (const auto& e : phrases["entries"]) {
        // The phrase's missing letters, once its words are in order, spell the word.
        const wxString phrase = text(e["phrase"]), answer = text(e["answer"]);
        const wxString templ = text(e["text"]);
        EXPECT_EQ(templ.length(), phrase.length()) << e["answer"].get<std::string>();
        EXPECT_EQ(size_t(templ.Freq('+')), answer.length()) << e["answer"].get<std::string>();
        // Words out of place: the template does not match the phrase letter by letter.
        bool inOrder = templ.length() == phrase.length();
        for (size_t k = 0; inOrder && k < templ.length(); ++k)
            if (templ[k] != '+' && templ[k] != phrase[k]) inOrder = false;
        if (!inOrder) ++toMove;
    }
    EXPECT_GE(toMove, 4) << "phrases whose words must be moved";
}

TEST(SecondSample, TheAnagramCrosswordIsSolvedByTypingDraggingAndEnter) {
    SamplePage<ANNet> sample(8, "anagram");
    ASSERT_TRUE(sample.page);
    auto& page = sample.page;
    const tumi::Json& description = sample.description;
    const double start = page->completionPercent();
    EXPECT_EQ(start, 0.0);

    bool dragged = false;
    for (size_t i = 0; i < page->entries.items.size(); ++i) {
        const Entry& e = page->entries.items[i];
        if (e.fixed) continue;
        const wxString answer = text(description["entries"][i]["answer"]);
        // A cell of this word only: the second one.
        press(*page, centreOf(*page, e.x + (e.across ? 1 : 0), e.y + (e.across ? 0 : 1)));
        ASSERT_EQ(page->entries.current, int(i)) << answer;
        paintPage(*page, 1280, 1024);
        if (!dragged) {
            // The first word by dragging its letters into place.
            for (size_t k = 0; k < answer.length(); ++k) {
                const wxString strip = page->stripText();
                if (strip[k] == answer[k]) continue;
                const size_t from = strip.find(answer[k], k + 1);
                ASSERT_NE(from, wxString::npos);
                const int s = page->layout.cellSize;
                const wxPoint o = page->layout.stripOrigin(strip);
                dragMouse(*page, o + wxPoint(int(from) * s + s / 2, s / 2), o + wxPoint(int(k) * s + s / 2, s / 2));
            }
            dragged = true;
        } else {
            if (i == 1) savePicture(*page, "anagram", "strip");  // a word selected, the other one placed
            for (int k = 0; k < int(answer.length()); ++k) page->moveCursor(-1, 0);
            for (wxUniChar c : answer) typeKey(*page, wchar_t(c.GetValue()));
        }
        EXPECT_EQ(page->stripText(), answer);
        // Enter through the button left of the strip.
        press(*page, page->buttonArea().GetPosition() + wxPoint(2, 2));
        EXPECT_TRUE(page->entries.items[i].placed) << answer;
    }
    const std::map<Cell, wchar_t> solution = solutionOf(description);
    expectSolution(*page, solution);
    EXPECT_DOUBLE_EQ(page->completionPercent(), 100.0);
    page->history->beginMove();
    page->history->selectEntry(-1);
    page->selectWord(true, -1, -1, -1, -1);
    lookAt(*page, solution, "anagram");

    page->history->undoAll();
    page->syncFromHistory();
    EXPECT_DOUBLE_EQ(page->completionPercent(), start);
}

TEST(SecondSample, TheLettersBetweenCrossingsAreSolvedByTyping) {
    SamplePage<PPNet> sample(18, "between");
    ASSERT_TRUE(sample.page);
    auto& page = sample.page;
    const tumi::Json& description = sample.description;
    paintPage(*page, 1280, 1024);
    const double start = page->completionPercent();
    EXPECT_LT(start, 100.0);

    // Row by row: each letter is typed at its place, and is fetched there
    // from the rest of its run; the crossings are typed in.
    const std::map<Cell, wchar_t> solution = solutionOf(description);
    std::vector<std::pair<Cell, wchar_t>> byRow(solution.begin(), solution.end());
    std::sort(byRow.begin(), byRow.end(),
              [](const auto& a, const auto& b) { return std::make_pair(a.first.y, a.first.x) < std::make_pair(b.first.y, b.first.x); });
    for (const auto& [cell, letter] : byRow) {
        press(*page, centreOf(*page, cell.x, cell.y));
        typeKey(*page, letter);
    }
    expectSolution(*page, solution);
    EXPECT_DOUBLE_EQ(page->completionPercent(), 100.0);
    page->history->beginMove();
    page->onOtherClick(0, 0, false);
    lookAt(*page, solution, "between");

    page->history->undoAll();
    page->syncFromHistory();
    EXPECT_DOUBLE_EQ(page->completionPercent(), start);
    for (int y = 0; y < page->grid->height; ++y)
        EXPECT_EQ(cellLetter(*page, 0, y), wxString::FromUTF8(description["grid"][size_t(y)].get<std::string>())[0])
            << "the letters back in their first order, row " << y;
}

TEST(SecondSample, TheCluePhrasesAreSolvedByMovingWordsAndTyping) {
    SamplePage<DNNet> sample(12, "phrases");
    ASSERT_TRUE(sample.page);
    auto& page = sample.page;
    const tumi::Json& description = sample.description;
    EXPECT_EQ(page->completionPercent(), 0.0);

    for (size_t i = 0; i < page->entries.items.size(); ++i) {
        const tumi::Json& d = description["entries"][i];
        const wxString phrase = text(d["phrase"]), answer = text(d["answer"]);
        const Entry& e = page->entries.items[i];
        paintPage(*page, 1280, 1024);
        press(*page, centreOf(*page, e.x + (e.across ? 1 : 0), e.y + (e.across ? 0 : 1)));
        ASSERT_EQ(page->entries.current, int(i)) << phrase;
        paintPage(*page, 1280, 1024);

        // The words into the phrase's order, one neighbour swap at a time:
        // a click on the gap, then the animation.
        wxArrayString want = wxSplit(phrase, ' ');
        for (size_t guard = 0; guard < 40; ++guard) {
            const wxArrayString have = wxSplit(e.text, ' ');
            size_t j = 0;
            auto fits = [](const wxString& templ, const wxString& word) {
                if (templ.length() != word.length()) return false;
                for (size_t k = 0; k < word.length(); ++k)
                    if (templ[k] != '+' && templ[k] != word[k]) return false;
                return true;
            };
            while (j < have.size() && fits(have[j], want[j])) ++j;
            if (j == have.size()) break;
            // The first word out of place is the left one of a swap.
            size_t gap = 0;
            for (size_t k = 0; k <= j; ++k) gap += have[k].length() + (k ? 1 : 0);
            const int s = page->layout.stripCellSize();  // the phrase's cells
            const wxPoint o = page->layout.stripOrigin(page->stripText());
            press(*page, o + wxPoint(int(gap) * s + s / 2, s / 2));
            ASSERT_TRUE(page->swapping()) << phrase;
            for (int t = 0; t < 9; ++t) page->onTick();
        }
        for (size_t k = 0; k < phrase.length(); ++k) page->moveCursor(-1, 0);
        for (wxUniChar c : answer) typeKey(*page, wchar_t(c.GetValue()));
        EXPECT_EQ(e.answer.Lower(), phrase.Lower()) << phrase;
    }
    const std::map<Cell, wchar_t> solution = solutionOf(description);
    expectSolution(*page, solution);
    EXPECT_DOUBLE_EQ(page->completionPercent(), 100.0);
    page->history->beginMove();
    page->onOtherClick(0, 0, false);
    page->selectWord(true, -1, -1, -1, -1);
    lookAt(*page, solution, "phrases");
    // The current phrase as the player sees it.
    press(*page, centreOf(*page, 1, 2));
    savePicture(*page, "phrases", "phrase");

    page->history->undoAll();
    page->syncFromHistory();
    EXPECT_DOUBLE_EQ(page->completionPercent(), 0.0);
    for (size_t i = 0; i < page->entries.items.size(); ++i)
        EXPECT_EQ(page->entries.items[i].text, text(description["entries"][i]["text"]));
}
