// A page that its kind's rule refuses is refused alike by every place that
// builds it: the page itself, its thumbnail and solved share in the page
// chooser (built from the rules-level state, or as a whole page for a kind
// without one), and `tumi check`; a sound page is shown by all of them. One
// table for the scanwords, one for the other kinds with a rule of their own.
#include "PuzzleFixture.h"

#include "engine/PageFactory.h"
#include "engine/SolvedShare.h"
#include "engine/rules/PageState.h"
#include "issue/tumNumber.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <memory>

using namespace puzzletest;

namespace {

tumi::Json clue(int x, int y, int code, const std::string& text) {
    return {{"x", x}, {"y", y}, {"dir", code}, {"fixed", 0}, {"answer", ""}, {"text", text}};
}

// Two clues in the clue cell at (0, 0) of a 3 x 2 grid: "→" into (1, 0)
// and "↓" into (0, 1).
tumi::Json twoClues() { return tumi::Json::array({clue(1, 0, 18, "а"), clue(0, 1, 37, "б")}); }

// Seven clues, one more than the 3 x 2 grid has cells.
tumi::Json sevenClues() {
    tumi::Json clues = twoClues();
    for (int i = 0; i < 5; ++i) clues.push_back(clue(2, 1, 37, "в"));
    return clues;
}

const std::vector<std::string> kRows = {" ++", "+++"};

tumi::Json item(const char* kind, const tumi::Json& value) { return tumi::Json{{kind, value}}; }

tumi::Json pathGrid() { return item("grid", tumi::Json::array({"ки", "то"})); }

struct Case {
    const char* what;
    tumi::Json page;
    bool stands;
};

std::vector<Case> cases() {
    const tumi::Json keyword = item("str", "+*");
    return {
        {"a scanword", pageJson(22, kRows, twoClues(), tumi::Json::array({keyword})), true},
        {"a scanword with more clues than cells", pageJson(22, kRows, sevenClues(), tumi::Json::array({keyword})), false},
        {"a scanword without its keyword template", pageJson(22, kRows, twoClues()), false},
        {"a letter-path scanword", pageJson(23, kRows, twoClues(), tumi::Json::array({pathGrid(), keyword})), true},
        {"a letter-path scanword with an empty path grid", pageJson(23, kRows, twoClues(),
                                                                    tumi::Json::array({item("u8", 0), item("u8", 0), keyword})),
         true},
        {"a letter-path scanword with more clues than cells",
         pageJson(23, kRows, sevenClues(), tumi::Json::array({pathGrid(), keyword})), false},
        {"a letter-path scanword without its path grid", pageJson(23, kRows, twoClues()), false},
        {"a letter-path scanword with only the path grid's width", pageJson(23, kRows, twoClues(), tumi::Json::array({item("u8", 2)})),
         false},
        {"a letter-path scanword with a short path grid",
         pageJson(23, kRows, twoClues(), tumi::Json::array({item("u8", 2), item("u8", 2), item("hex", "e0e1e2")})), false},
        {"a letter-path scanword without its keyword template", pageJson(23, kRows, twoClues(), tumi::Json::array({pathGrid()})),
         false},
    };
}

// ---- the other kinds with a rule of their own

tumi::Json withMarks(tumi::Json page, const tumi::Json& marks) {
    page["marks"] = marks;
    return page;
}

// A codeword of two letter cells and a block, each with its code.
tumi::Json codeword(int firstCode, int secondCode, int blockCode) {
    return withMarks(pageJson(3, {"++ "}, tumi::Json::array()),
                     tumi::Json::array({tumi::Json::array({firstCode, secondCode, blockCode})}));
}

// A tetromino page of `rows` whose cells have the piece numbers `pieces`
// (column-major).
tumi::Json tetrominoes(const std::vector<std::string>& rows, const std::vector<int>& pieces) {
    tumi::Json own = tumi::Json::array();
    for (int n : pieces) own.push_back(item("u8", n));
    return pageJson(7, rows, tumi::Json::array(), own);
}

tumi::Json entry(int x, int y, int dir, const std::string& answer, const std::string& text) {
    return {{"x", x}, {"y", y}, {"dir", dir}, {"fixed", 0}, {"answer", answer}, {"text", text}};
}

// Two words from one set of pieces in a row of four cells: one pair across
// at (0, 0).
tumi::Json trayPair(int type) {
    return pageJson(type, {"++++"}, tumi::Json::array({entry(0, 0, 1, "++++", "лиракоса")}));
}

// The same row with 32768 empty pairs, one more than the history numbers,
// given as the page's bytes (so many entries of the builder would take long
// to build): W, H, the cells, the marks, the count, the entries.
tumi::Json tooManyTrayPairs(int type) {
    std::string bytes = "0401 2b2b2b2b 00000000 0080";
    for (int i = 0; i < 0x8000; ++i) bytes += "0000010000000000";
    return {{"type", type}, {"name", "Тест"}, {"data", bytes}};
}

// A word snake whose square is `square`.
tumi::Json snake(const std::string& square) {
    return pageJson(21, {"+++++"}, tumi::Json::array({entry(0, 0, 1, "лампа", square)}));
}

std::vector<Case> otherKinds() {
    const std::vector<std::string> row = {"слон"};
    return {
        {"a codeword", codeword(0, 32, 0), true},
        {"a codeword with a code the table has no place for", codeword(0, 33, 0), false},
        {"a codeword with a large number on a block, which has no code", codeword(0, 1, 200), true},
        {"a tetromino page", tetrominoes(row, {0, 0, 0, 0}), true},
        {"a tetromino page without the last cell's piece number", tetrominoes(row, {0, 0, 0}), false},
        {"a tetromino page with a piece of two cells", tetrominoes(row, {0, 0, 1, 1}), false},
        {"a tetromino page with a piece of five cells", tetrominoes({"слоны"}, {0, 0, 0, 0, 0}), false},
        {"a tetromino page with a piece of four cells apart (the corners around a square)",
         tetrominoes({"слон", "коты"}, {0, 0, 1, 1, 1, 1, 0, 0}), false},
        {"two words from pieces of two letters", trayPair(17), true},
        {"two words from pieces of two letters, more pairs than the history numbers", tooManyTrayPairs(17), false},
        {"two words from pieces of one letter", trayPair(19), true},
        {"two words from pieces of one letter, more pairs than the history numbers", tooManyTrayPairs(19), false},
        {"a word snake", snake("бвгдламежопазикр"), true},
        {"a word snake with a square one letter short", snake("бвгдламежопазик"), false},
        {"a page of vowels given with bytes after its common part, which it does not read",
         pageJson(2, row, tumi::Json::array(), tumi::Json::array({item("hex", "ffff")})), true},
    };
}

bool samePixels(const wxBitmap& a, const wxBitmap& b) {
    const wxImage x = a.ConvertToImage(), y = b.ConvertToImage();
    return x.GetSize() == y.GetSize() &&
           std::equal(x.GetData(), x.GetData() + size_t(x.GetWidth()) * size_t(x.GetHeight()) * 3, y.GetData());
}

void expectTheSameEverywhere(const std::vector<Case>& table) {
    // A page of a kind no loader knows: the thumbnail of a refused page
    // (its name only).
    tumi::Json unknown = pageJson(200, kRows, tumi::Json::array());
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        PuzzleIssue issue({c.page, unknown});
        std::unique_ptr<tumNet> page(issue.buildPage(nullptr, 0));
        EXPECT_EQ(page != nullptr, c.stands) << "the page itself";

        if (stateBuilderOf(c.page["type"].get<int>())) {
            EXPECT_EQ(buildPageState(issue.issue(), 0) != nullptr, c.stands) << "the rules-level state";
        }
        EXPECT_EQ(pageSolvedShare(issue.issue(), 0) >= 0, c.stands) << "the solved share";
        forgetThumbnails();
        const std::vector<wxBitmap> thumbnails = buildThumbnails(issue.issue(), 120, 120);
        ASSERT_EQ(thumbnails.size(), 2u);
        EXPECT_EQ(samePixels(thumbnails[0], thumbnails[1]), !c.stands) << "the thumbnail";

        tumi::Json file = {{"n1", 1}, {"n2", 1}, {"n3", 1}, {"date", "01.01.2027"}, {"name", "Тест"},
                           {"pages", tumi::Json::array({c.page})}};
        bool checkerRefuses = false;
        for (const tumi::Finding& f : tumi::checkIssueFile(tumi::buildIssueFile(file), "1-1-1.tumi"))
            if (f.error) checkerRefuses = f.text.find("page 0") == 0;
        EXPECT_EQ(!checkerRefuses, c.stands) << "tumi check";
    }
}

}  // namespace

TEST(PageValidity, EveryPlaceRefusesTheScanwordPagesItsRuleRefusesAndShowsTheOthers) { expectTheSameEverywhere(cases()); }

TEST(PageValidity, EveryPlaceRefusesThePagesOfTheOtherKindsTheirRulesRefuseAndShowsTheOthers) {
    expectTheSameEverywhere(otherKinds());
}
