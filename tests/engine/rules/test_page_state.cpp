// Pages built as their rules see them, without drawing: the sample issue's
// pages and a scanword with given answers, with moves replayed from the
// solution file, and the pages a state refuses.
#include "TestSupport.h"
#include "engine/rules/Filling.h"
#include "engine/rules/PageState.h"
#include "issue/PageCommon.h"
#include "issue/SolutionFile.h"
#include "issue/tumNumber.h"
#include "platform/ByteReader.h"
#include "platform/Folders.h"
#include "tools/tumi/Tumi.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

IssuePage pageOf(const tumi::Json& description) {
    IssuePage page;
    const std::string bytes = tumi::pageData(description);
    page.data.assign(bytes.begin(), bytes.end());
    page.type = uint8_t(description.at("type").get<int>());
    return page;
}

// A page of two by two empty cells without entries.
tumi::Json smallPage(int type) {
    tumi::Json page;
    page["type"] = type;
    page["grid"] = {"++", "++"};
    page["entries"] = tumi::Json::array();
    return page;
}

// The builder of a page of the sample issue: its crosswords (4, 11) and its
// scanword (22).
StateBuilder sampleBuilder(int type) { return type == 22 ? &rules::state::scanword : &rules::state::crossword; }

// An issue in memory whose solution file is in the temporary home.
std::unique_ptr<tumNumber> issueOf(const tumi::Json& pages) {
    tum::ensureDataDir();
    auto issue = std::make_unique<tumNumber>();
    issue->path = tum::dataDir() + "/7-7-1.tumi";
    issue->issueNumber = 1;
    for (const tumi::Json& p : pages) issue->pages.push_back(pageOf(p));
    return issue;
}

// Types one letter into the first cell the user fills on the current page,
// through a history of its own that writes the solution file.
void typeOneLetter(tumNumber& issue) {
    const IssuePage& record = *issue.currentPage();
    tum::ByteReader reader(record.data.data(), record.data.size());
    CroFile grid;
    EntryList entries;
    ASSERT_TRUE(readPageCommon(reader, record.type, grid, entries));
    std::unique_ptr<tumDo> history(issue.historyForCurrentPage());
    history->grid = &grid;
    history->entries = &entries;
    history->replayAll();
    history->beginMove();
    bool typed = false;
    for (int x = 0; x < grid.width && !typed; ++x)
        for (int y = 0; y < grid.height && !typed; ++y)
            if (grid.cell(x, y) == '+') typed = history->putGridLetter(x, y, L'ж');
    ASSERT_TRUE(typed);
    ASSERT_TRUE(history->save());
}

TEST(PageState, SamplePagesReplayTheirMoves) {
    tumtest::TempHome home;
    const tumi::Json json = tumi::parseSource(tumtest::readAll(TUMAR_SOURCE_DIR "/samples/sample.json"));
    auto issue = issueOf(json.at("pages"));
    for (size_t i = 0; i < issue->pages.size(); ++i) {
        SCOPED_TRACE(i);
        issue->current = i;
        const StateBuilder build = sampleBuilder(issue->pages[i].type);
        std::unique_ptr<PageState> state = buildPageState(*issue, i, build);
        ASSERT_TRUE(state);
        EXPECT_EQ(state->pageType, issue->pages[i].type);
        EXPECT_GT(state->grid.width, 0);
        EXPECT_DOUBLE_EQ(rules::completionPercent(state->grid), 0.0);

        typeOneLetter(*issue);
        state = buildPageState(*issue, i, build);
        ASSERT_TRUE(state);
        EXPECT_EQ(state->history->moves.size(), 2u) << "a group marker and the letter";
        EXPECT_GT(rules::completionPercent(state->grid), 0.0);
        EXPECT_TRUE(state->history->readOnly) << "measuring never writes the solution file";
    }
}

TEST(PageState, ScanwordAnswersAreGivenLetters) {
    tumtest::TempHome home;
    tumi::Json page;
    page["type"] = 22;
    page["grid"] = {" +++", "++++"};
    // A fixed answer from (1, 0) across (arrow code 5), and a placed one
    // down from (0, 1); its "+" keeps a cell empty.
    page["entries"] = tumi::Json::parse(R"([
        {"x": 1, "y": 0, "dir": 5, "fixed": 1, "answer": "кот", "text": "Зверь"},
        {"x": 0, "y": 1, "dir": 37, "fixed": 0, "answer": "+", "text": "Пусто"}])");
    page["own"] = tumi::Json::parse(R"([{"str": "**"}])");
    auto issue = issueOf(tumi::Json::array({page}));
    std::unique_ptr<PageState> state = buildPageState(*issue, 0, &rules::state::scanword);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->grid.cell(1, 0), 0xEA);
    EXPECT_EQ(state->grid.cell(3, 0), 0xF2);
    EXPECT_TRUE(state->grid.isGiven(2, 0)) << "an answer written when the page is built is given";
    EXPECT_EQ(state->grid.cell(0, 1), '+');
    // Four empty cells of the second row are the user's: none is filled.
    EXPECT_DOUBLE_EQ(rules::completionPercent(state->grid), 0.0);
    typeOneLetter(*issue);
    EXPECT_DOUBLE_EQ(rules::completionPercent(buildPageState(*issue, 0, &rules::state::scanword)->grid), 25.0);

    const struct {
        const char* what;
        int bytesCut;  // from the end of the page data
    } refused[] = {{"no keyword template", 1}, {"a cut entry", 12}};
    for (const auto& c : refused) {
        issue->pages[0] = pageOf(page);
        issue->pages[0].data.resize(issue->pages[0].data.size() - size_t(c.bytesCut));
        EXPECT_FALSE(buildPageState(*issue, 0, &rules::state::scanword)) << c.what;
    }
}

TEST(PageState, NoBuilderOrNoPageBuildsNothing) {
    tumtest::TempHome home;
    auto issue = issueOf(tumi::Json::array({smallPage(4)}));
    EXPECT_TRUE(buildPageState(*issue, 0, &rules::state::crossword));
    EXPECT_FALSE(buildPageState(*issue, 0, nullptr)) << "a kind built as a whole page";
    EXPECT_FALSE(buildPageState(*issue, 1, &rules::state::crossword)) << "no such page";
}

TEST(PageState, ReplayFaultsAreNotTold) {
    tumtest::TempHome home;
    tumtest::RecordingPrompt prompt;
    auto issue = issueOf(tumi::Json::array({smallPage(16)}));
    // A letter for a cell the grid does not have, then one that fits.
    ASSERT_TRUE(issue->solutionFile()->write(
        0, {MoveRecord{MOVE_MARKER}, MoveRecord{MOVE_GRID_LETTER, 9, 9, '+', 0xE0}, MoveRecord{MOVE_GRID_LETTER, 1, 1, '+', 0xE0}},
        1));
    std::unique_ptr<PageState> state = buildPageState(*issue, 0, &rules::state::crossword);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->history->faults(), 1);
    EXPECT_EQ(state->grid.cell(1, 1), 0xE0) << "the rest of the group is replayed";
    EXPECT_TRUE(prompt.told.empty()) << "a walk over the pages talks to no one";
}

}  // namespace
