// A scanword page that its kind's rule refuses is refused alike by every
// place that builds it: the page itself, its thumbnail and solved share in
// the page chooser (built from the rules-level state), and `tumi check`;
// a sound page is shown by all of them.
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

bool samePixels(const wxBitmap& a, const wxBitmap& b) {
    const wxImage x = a.ConvertToImage(), y = b.ConvertToImage();
    return x.GetSize() == y.GetSize() &&
           std::equal(x.GetData(), x.GetData() + size_t(x.GetWidth()) * size_t(x.GetHeight()) * 3, y.GetData());
}

}  // namespace

TEST(PageValidity, EveryPlaceRefusesTheScanwordPagesItsRuleRefusesAndShowsTheOthers) {
    // A page of a kind no loader knows: the thumbnail of a refused page
    // (its name only).
    tumi::Json unknown = pageJson(200, kRows, tumi::Json::array());
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        PuzzleIssue issue({c.page, unknown});
        std::unique_ptr<tumNet> page(issue.buildPage(nullptr, 0));
        EXPECT_EQ(page != nullptr, c.stands) << "the page itself";

        EXPECT_EQ(buildPageState(issue.issue(), 0) != nullptr, c.stands) << "the rules-level state";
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
